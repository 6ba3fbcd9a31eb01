// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/TimeLineEditing.h"
#include "platform/av/FileCache.h"

// Brackets for the shared media caches, so that a lock is given back however
// the code in between ends; AV::LentFile does the same for a lent file. Used
// on the calling thread.
namespace TimeLineEditing {

// Holds a cache's lock for its life. Files() is null, and nothing is locked,
// when there is no cache (no Init yet) or the cache is not available.
class CacheLock {
public:
    explicit CacheLock(MediaCache* cache);
    ~CacheLock();
    CacheLock(const CacheLock&) = delete;
    CacheLock& operator=(const CacheLock&) = delete;

    const std::shared_ptr<AV::FileCache>& Files() const { return fFiles; }

private:
    MediaCache* fCache;
    std::shared_ptr<AV::FileCache> fFiles;
};

// The video-files cache; null before the first Init.
inline MediaCache* VideoFiles() {
    return VideoFilesCacheInstance.get();
}

// The cache's answers about the file; null when the video-files cache is not
// available or cannot read the file. The lock is held only for the asking.
std::shared_ptr<AV::FileSetting> FileSettingOf(const std::string& path);

}  // namespace TimeLineEditing
