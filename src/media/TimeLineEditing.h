// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "media/EventsDispatcher.h"
#include "platform/av/FileCache.h"

// The media services every media module shares: the video-files cache with
// its progress receivers, the image-files cache, and a process-wide events
// dispatcher. The first Init object starts them and the last one stops them;
// each module that uses them holds a static Init. Start-up opens no file and
// starts no thread, so it may run during static initialisation.
namespace TimeLineEditing {

// Told of the video-files cache's progress on a file; set *Cancel to -1 to stop the work.
class IVideoFilesCacheEventsReceiver {
public:
    virtual ~IVideoFilesCacheEventsReceiver() = default;
    virtual void ProcessVideoFile(int32_t ID, int32_t Percent, int16_t* Cancel) = 0;
};

class IGlobalEventsReceiver {
public:
    virtual ~IGlobalEventsReceiver() = default;
    virtual void GlobalEvent(int32_t a, int32_t b) = 0;
};

// Forwards each progress report to every registered receiver, on the
// thread that reported it.
class VideoFilesCacheEventsDispatcher : public EventsDispatcher<IVideoFilesCacheEventsReceiver>,
                                        public IVideoFilesCacheEventsReceiver {
public:
    void ProcessVideoFile(int32_t ID, int32_t Percent, int16_t* Cancel) override;
};

class GlobalEventsDispatcher : public EventsDispatcher<IGlobalEventsReceiver>, public IGlobalEventsReceiver {
public:
    void GlobalEvent(int32_t a, int32_t b) override;
};

// One media cache behind its own lock. Lock and Unlock bracket every use of
// the cache, on any thread, and nest on one thread. Files and settings
// obtained inside the bracket may be used after it.
class MediaCache {
public:
    explicit MediaCache(std::shared_ptr<AV::FileCache> cache) : fCache(std::move(cache)) {}
    virtual ~MediaCache() = default;
    MediaCache(const MediaCache&) = delete;
    MediaCache& operator=(const MediaCache&) = delete;

    // False when the media component is not there, for the cache's whole life.
    bool IsAvailable() const { return fCache != nullptr; }
    // Locks and gives the cache; null, without locking, when it is not available.
    std::shared_ptr<AV::FileCache> Lock();
    void Unlock() { fSection.unlock(); }

private:
    std::shared_ptr<AV::FileCache> fCache;
    std::recursive_mutex fSection;
};

class VideoFilesCache : public MediaCache {
public:
    VideoFilesCache();
    ~VideoFilesCache() override;

    // Receivers of the cache's progress reports are added here and removed here.
    VideoFilesCacheEventsDispatcher* GetEventsDispatcher() { return &fDispatcher; }

private:
    VideoFilesCacheEventsDispatcher fDispatcher;
};

// Picture files; only handed on to the sources that read them.
class ImageFilesCache : public MediaCache {
public:
    ImageFilesCache();
};

// Starts the services when the first one is made and stops them when the last one goes.
class Init {
public:
    Init();
    ~Init();
    Init(const Init&) = delete;
    Init& operator=(const Init&) = delete;
};

// Made by the first Init (main thread), destroyed by the last.
extern int32_t InitCount;
extern std::unique_ptr<VideoFilesCache> VideoFilesCacheInstance;
extern std::unique_ptr<ImageFilesCache> ImageFilesCacheInstance;
extern std::unique_ptr<GlobalEventsDispatcher> GlobalEventsDispatcherInstance;

}  // namespace TimeLineEditing
