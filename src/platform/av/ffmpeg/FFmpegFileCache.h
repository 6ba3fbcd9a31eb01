// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <string>

#include "platform/av/FileCache.h"
#include "platform/av/ffmpeg/FFmpegMediaFile.h"

// The file cache over FFmpeg. Probe results are kept per path, size and
// modification time; idle open files are kept up to the limit, the least
// recently used closed first. Every call may come from any thread; probing
// and scanning run outside the cache's own lock, so a progress receiver may
// call back into the cache.
namespace AV::FFmpeg {

class FFmpegFileCache final : public FileCache {
public:
    FFmpegFileCache();

    void setMaxFilesCount(int32_t count) override;
    std::shared_ptr<FileSetting> getFileSetting(const std::string& path) override;
    std::shared_ptr<MediaFile> lockVideoFile(const std::string& path, int32_t& result) override;
    int32_t unlockVideoFile(const std::shared_ptr<MediaFile>& file) override;
    void setProgressCallback(ProgressCallback callback) override;

    // The number of files open and not lent.
    int32_t IdleFilesCount() const;

private:
    struct Probed {
        uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        std::shared_ptr<const MediaInfo> info;
    };

    // The probe of the file as it is now; a file opened to probe it comes
    // back in opened. Null with the failure in result.
    std::shared_ptr<const MediaInfo> InfoOf(const std::string& path, FormatContextPtr& opened,
                                            int32_t& result);
    bool ReportProgress(int32_t id, int32_t percent);
    void AddIdle(std::shared_ptr<FFmpegMediaFile> file);

    mutable std::mutex fMutex;
    std::map<std::string, Probed> fProbed;
    // Most recently used first.
    std::list<std::shared_ptr<FFmpegMediaFile>> fIdle;
    std::map<const MediaFile*, std::weak_ptr<FFmpegMediaFile>> fLent;
    int32_t fMaxFilesCount = 10;
    ProgressCallback fProgress;
    int32_t fNextWorkId = 1;
};

}  // namespace AV::FFmpeg
