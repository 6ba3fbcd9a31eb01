// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/av/FileSetting.h"
#include "platform/av/MediaFile.h"

// A cache of media files: probes each file once (per path, size and
// modification time), answers questions about it through file settings, and
// lends open files. Shared between its users through a shared pointer; every
// call may come from any thread.
namespace AV {

class FileCache {
public:
    // Reports the progress of long work on a file (a duration scan): an id
    // for the work, the percent done, and a cancel flag that the receiver
    // sets to -1 to stop it. Called on the thread that asked for the work.
    using ProgressCallback = std::function<void(int32_t id, int32_t percent, int16_t& cancel)>;

    virtual ~FileCache() = default;

    // At most this many files stay open while no one borrows them.
    virtual void setMaxFilesCount(int32_t count) = 0;
    // Null when the file cannot be read as media.
    virtual std::shared_ptr<FileSetting> getFileSetting(const std::string& path) = 0;
    // A file lent until unlockVideoFile; null with the failure in result. A
    // path already lent gives a second, independent file.
    virtual std::shared_ptr<MediaFile> lockVideoFile(const std::string& path, int32_t& result) = 0;
    virtual int32_t unlockVideoFile(const std::shared_ptr<MediaFile>& file) = 0;
    // Replaces the receiver of progress reports; an empty function removes it.
    virtual void setProgressCallback(ProgressCallback callback) = 0;
};

}  // namespace AV
