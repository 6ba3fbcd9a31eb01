// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/av/FileCache.h"

namespace AV {

// A file borrowed from a cache and given back however the code that uses it
// ends: when this goes, or at Close. A file that cannot be lent or set up is
// not asked for again until Close. Owned by its user; one thread at a time.
class LentFile {
public:
    // Borrows nothing until Get.
    LentFile(std::shared_ptr<FileCache> files, std::string path);
    ~LentFile();
    LentFile(const LentFile&) = delete;
    LentFile& operator=(const LentFile&) = delete;

    // The file, lent and given to setUp (when there is one) on first use;
    // null when either fails.
    MediaFile* Get(const std::function<bool(MediaFile&)>& setUp = nullptr);
    // Gives the file back.
    void Close();
    // The file could not be lent or set up since the last Close.
    bool Failed() const { return fFailed; }
    // The cache's answer to the last lending; E_FAIL before the first.
    int32_t Result() const { return fResult; }

private:
    std::shared_ptr<FileCache> fFiles;
    std::string fPath;
    std::shared_ptr<MediaFile> fFile;
    int32_t fResult;
    bool fFailed = false;
};

}  // namespace AV
