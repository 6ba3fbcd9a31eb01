// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/FFmpegFileCache.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/av/Result.h"
#include "platform/av/ffmpeg/Log.h"
#include "platform/av/ffmpeg/Probe.h"

namespace AV::FFmpeg {

// Tells what media files hold and lends them out open, probing a file again only when its size or
// modification time has changed. getFileSetting and lockVideoFile both go through InfoOf, which
// hands back the context it had to open so that it can be used further. A file moves between
// fIdle, which owns it, and fLent, which only watches it until unlockVideoFile brings it back.
// fMutex guards these lists but isn't held while a file is opened, probed or reset.
FFmpegFileCache::FFmpegFileCache() {
    RouteLog();
}

void FFmpegFileCache::setMaxFilesCount(int32_t count) {
    // Declared before the lock and so destroyed after it: the files taken out are closed once the
    // mutex is free.
    std::list<std::shared_ptr<FFmpegMediaFile>> closing;
    const std::lock_guard lock(fMutex);
    fMaxFilesCount = std::max(count, 0);
    while (fIdle.size() > static_cast<size_t>(fMaxFilesCount))
        closing.splice(closing.begin(), fIdle, --fIdle.end());
}

void FFmpegFileCache::setProgressCallback(ProgressCallback callback) {
    const std::lock_guard lock(fMutex);
    fProgress = std::move(callback);
}

int32_t FFmpegFileCache::IdleFilesCount() const {
    const std::lock_guard lock(fMutex);
    return static_cast<int32_t>(fIdle.size());
}

// Calls a copy of the receiver with the mutex released. The receiver cancels the probe by setting
// cancel to -1; without a receiver the probe goes on.
bool FFmpegFileCache::ReportProgress(int32_t id, int32_t percent) {
    ProgressCallback callback;
    {
        const std::lock_guard lock(fMutex);
        callback = fProgress;
    }
    int16_t cancel = 0;
    if (callback) callback(id, percent, cancel);
    return cancel != -1;
}

std::shared_ptr<const MediaInfo> FFmpegFileCache::InfoOf(const std::string& path, FormatContextPtr& opened,
                                                         int32_t& result) {
    std::error_code error;
    // Read before the probe: if the file changes meanwhile, the stored values no longer match and
    // the next call probes again.
    const uintmax_t size = std::filesystem::file_size(path, error);
    const auto modified =
        error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, error);
    // Catches a failure of either call; the time isn't asked for after a failed size, as its
    // success would clear the error.
    if (error) {
        result = E_FAIL;
        return nullptr;
    }
    int32_t id = 0;
    {
        const std::lock_guard lock(fMutex);
        const auto found = fProbed.find(path);
        if (found != fProbed.end() && found->second.size == size && found->second.modified == modified) {
            result = S_OK;
            // opened stays null here, which tells the caller that the answer came from the cache.
            return found->second.info;
        }
        // Each probe gets its own number, so a receiver can tell apart the reports of probes that
        // run at once.
        id = fNextWorkId++;
    }
    opened = OpenInput(path, result);
    if (!opened) return nullptr;
    std::shared_ptr<const MediaInfo> info = Probe(
        *opened, [&](int32_t percent) { return ReportProgress(id, percent); }, result);
    if (!info) {
        opened.reset();
        return nullptr;
    }
    const std::lock_guard lock(fMutex);
    fProbed[path] = Probed{size, modified, info};
    return info;
}

// With a limit of 0, the file added is taken out again at once and closed when the lock is gone.
void FFmpegFileCache::AddIdle(std::shared_ptr<FFmpegMediaFile> file) {
    std::list<std::shared_ptr<FFmpegMediaFile>> closing;
    const std::lock_guard lock(fMutex);
    fIdle.push_front(std::move(file));
    while (fIdle.size() > static_cast<size_t>(fMaxFilesCount))
        closing.splice(closing.begin(), fIdle, --fIdle.end());
}

std::shared_ptr<FileSetting> FFmpegFileCache::getFileSetting(const std::string& path) {
    FormatContextPtr opened;
    int32_t result = S_OK;
    std::shared_ptr<const MediaInfo> info = InfoOf(path, opened, result);
    if (!info) return nullptr;
    // The file opened for the probe is kept idle, so a lockVideoFile that follows can take it
    // without opening it again.
    if (opened) AddIdle(std::make_shared<FFmpegMediaFile>(path, info, std::move(opened)));
    return std::make_shared<FileSetting>(info);
}

std::shared_ptr<MediaFile> FFmpegFileCache::lockVideoFile(const std::string& path, int32_t& result) {
    FormatContextPtr opened;
    std::shared_ptr<const MediaInfo> info = InfoOf(path, opened, result);
    if (!info) return nullptr;
    std::shared_ptr<FFmpegMediaFile> file;
    if (opened) {
        file = std::make_shared<FFmpegMediaFile>(path, info, std::move(opened));
    } else {
        {
            const std::lock_guard lock(fMutex);
            // A file opened before the file on disk changed describes what it was.
            const auto idle = std::find_if(fIdle.begin(), fIdle.end(), [&](const auto& idleFile) {
                return idleFile->Path() == path && &idleFile->Snapshot() == info.get();
            });
            if (idle != fIdle.end()) {
                file = *idle;
                fIdle.erase(idle);
            }
        }
        // The probe is known but no open file fits, for example because it is lent already:
        // another is opened with the same info.
        if (!file) {
            FormatContextPtr context = OpenInput(path, result);
            if (!context) return nullptr;
            file = std::make_shared<FFmpegMediaFile>(path, info, std::move(context));
        }
    }
    const std::lock_guard lock(fMutex);
    // Clears out files that borrowers let go without unlocking; the keys are bare addresses, which
    // a later file may get again.
    std::erase_if(fLent, [](const auto& lent) { return lent.second.expired(); });
    fLent[file.get()] = file;
    result = S_OK;
    return file;
}

int32_t FFmpegFileCache::unlockVideoFile(const std::shared_ptr<MediaFile>& file) {
    if (!file) return E_POINTER;
    std::shared_ptr<FFmpegMediaFile> returned;
    {
        const std::lock_guard lock(fMutex);
        const auto lent = fLent.find(file.get());
        if (lent == fLent.end()) return E_FAIL;
        returned = lent->second.lock();
        // Removed at once, so unlocking the same file twice fails the second time.
        fLent.erase(lent);
    }
    if (!returned) return E_FAIL;
    // Done before the file is idle, so the next borrower finds no track, position or decoder of
    // the last one.
    returned->Reset();
    AddIdle(std::move(returned));
    return S_OK;
}

}  // namespace AV::FFmpeg
