// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/TimeLineEditing.h"

#include "platform/av/Backend.h"

namespace TimeLineEditing {

// Constant-initialised, so they are ready before any static Init runs and
// gone only after the last one.
constinit int32_t InitCount = 0;
constinit std::unique_ptr<VideoFilesCache> VideoFilesCacheInstance;
constinit std::unique_ptr<ImageFilesCache> ImageFilesCacheInstance;
constinit std::unique_ptr<GlobalEventsDispatcher> GlobalEventsDispatcherInstance;

namespace {

// The largest number of idle files the video-files cache keeps open.
constexpr int32_t kMaxOpenFiles = 10;

template <class Make>
std::shared_ptr<AV::FileCache> CreateCache(Make make) {
    const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend();
    return backend ? ((*backend).*make)() : nullptr;
}

}  // namespace

void VideoFilesCacheEventsDispatcher::ProcessVideoFile(int32_t ID, int32_t Percent, int16_t* Cancel) {
    Dispatch(
        [&](IVideoFilesCacheEventsReceiver* receiver) { receiver->ProcessVideoFile(ID, Percent, Cancel); });
}

void GlobalEventsDispatcher::GlobalEvent(int32_t a, int32_t b) {
    Dispatch([&](IGlobalEventsReceiver* receiver) { receiver->GlobalEvent(a, b); });
}

std::shared_ptr<AV::FileCache> MediaCache::Lock() {
    if (!fCache) return nullptr;
    fSection.lock();
    return fCache;
}

VideoFilesCache::VideoFilesCache() : MediaCache(CreateCache(&AV::Backend::CreateVideoFilesCache)) {
    if (const std::shared_ptr<AV::FileCache> cache = Lock()) {
        cache->setProgressCallback([this](int32_t id, int32_t percent, int16_t& cancel) {
            fDispatcher.ProcessVideoFile(id, percent, &cancel);
        });
        Unlock();
    }
}

VideoFilesCache::~VideoFilesCache() {
    // Others may still hold the cache; it must stop reporting to this dispatcher.
    if (const std::shared_ptr<AV::FileCache> cache = Lock()) {
        cache->setProgressCallback({});
        Unlock();
    }
}

ImageFilesCache::ImageFilesCache() : MediaCache(CreateCache(&AV::Backend::CreateImageFilesCache)) {}

Init::Init() {
    if (InitCount++ > 0) return;
    VideoFilesCacheInstance = std::make_unique<VideoFilesCache>();
    if (const std::shared_ptr<AV::FileCache> cache = VideoFilesCacheInstance->Lock()) {
        cache->setMaxFilesCount(kMaxOpenFiles);
        VideoFilesCacheInstance->Unlock();
    }
    ImageFilesCacheInstance = std::make_unique<ImageFilesCache>();
    GlobalEventsDispatcherInstance = std::make_unique<GlobalEventsDispatcher>();
}

Init::~Init() {
    if (--InitCount > 0) return;
    GlobalEventsDispatcherInstance.reset();
    VideoFilesCacheInstance.reset();
    ImageFilesCacheInstance.reset();
}

}  // namespace TimeLineEditing
