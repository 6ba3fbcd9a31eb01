// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/CacheAccess.h"

namespace TimeLineEditing {

// Ties a media cache's lock to a scope; what Lock returned, not the cache pointer, decides whether
// the destructor unlocks, so a failed lock is never given back.
CacheLock::CacheLock(MediaCache* cache) : fCache(cache) {
    if (fCache != nullptr) fFiles = fCache->Lock();
}

CacheLock::~CacheLock() {
    if (fFiles) fCache->Unlock();
}

std::shared_ptr<AV::FileSetting> FileSettingOf(const std::string& path) {
    const CacheLock lock(VideoFiles());
    return lock.Files() ? lock.Files()->getFileSetting(path) : nullptr;
}

}  // namespace TimeLineEditing
