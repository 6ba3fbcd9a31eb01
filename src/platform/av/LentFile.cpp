// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/LentFile.h"

#include <utility>

#include "platform/av/Result.h"

namespace AV {

// Borrows a file on the first Get, keeps it for later calls and remembers a failure, so the cache
// is not asked again until Close.
LentFile::LentFile(std::shared_ptr<FileCache> files, std::string path)
    : fFiles(std::move(files)), fPath(std::move(path)), fResult(E_FAIL) {}

LentFile::~LentFile() {
    Close();
}

MediaFile* LentFile::Get(const std::function<bool(MediaFile&)>& setUp) {
    if (fFile || fFailed) return fFile.get();
    fResult = E_FAIL;
    fFile = fFiles->lockVideoFile(fPath, fResult);
    if (fFile && (!setUp || setUp(*fFile))) return fFile.get();
    // Gives back a file that setUp refused. Close clears fFailed, so the flag has to be set after
    // it.
    Close();
    fFailed = true;
    return nullptr;
}

void LentFile::Close() {
    if (fFile) fFiles->unlockVideoFile(fFile);
    fFile.reset();
    fFailed = false;
}

}  // namespace AV
