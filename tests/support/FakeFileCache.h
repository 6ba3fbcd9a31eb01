// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/av/Backend.h"
#include "platform/av/FileCache.h"
#include "support/FakeAudioEditor.h"
#include "support/FakeConverter.h"
#include "support/FakeDrawing.h"
#include "support/FakeDriveService.h"
#include "support/FakeDvdAuthoring.h"
#include "support/FakeSceneDetector.h"
#include "support/FakeVideoPlayer.h"
#include "support/FakeXmlVideoSource.h"

// Stand-ins for the media components: a file cache that answers from a table
// of probe results, and a backend that makes such caches, fake sources and the
// recording drawing components, and writes what happens to them into a log.
// One thread at a time.
namespace TestSupport {

// A lent file of the fake cache: tracks and durations from the table, no
// sound, and black pictures of the video track's size (none for a size of 0).
// It writes the position of every picture read into the cache's list.
class FakeMediaFile : public AV::MediaFile {
public:
    FakeMediaFile(std::shared_ptr<const AV::MediaInfo> info, std::shared_ptr<std::vector<double>> frameReads)
        : AV::MediaFile(std::move(info)), fFrameReads(std::move(frameReads)) {}
    int32_t seek(double milliseconds) override;
    std::shared_ptr<AV::Frame> readVideoFrame() override;
    std::shared_ptr<AV::AudioBuffer> readAudio(int32_t) override { return nullptr; }
    double audioCurrentTime() const override { return 0; }

    double position = 0;

private:
    std::shared_ptr<std::vector<double>> fFrameReads;
};

// A lent file of the fake cache whose pictures play on: frame n of the video
// track shows from n / frame rate s to the track's end, grey of level 4n. As
// a decoder with a pool of frames does, it hands a frame out again as soon as
// nobody else holds it.
class RecyclingMediaFile : public AV::MediaFile {
public:
    explicit RecyclingMediaFile(std::shared_ptr<const AV::MediaInfo> info) : AV::MediaFile(std::move(info)) {}
    int32_t seek(double milliseconds) override;
    std::shared_ptr<AV::Frame> readVideoFrame() override;
    std::shared_ptr<AV::AudioBuffer> readAudio(int32_t) override { return nullptr; }
    double audioCurrentTime() const override { return 0; }

private:
    int64_t fNext = 0;
    std::vector<std::shared_ptr<AV::Frame>> fPool;
};

// A probe result for the fake cache: video tracks of the size at 25 fps and
// audio tracks of 48 kHz 16-bit stereo (each in every video track's program),
// all of the duration, and data tracks; seekable.
std::shared_ptr<AV::MediaInfo> FakeMediaInfo(int32_t videoTracks, int32_t audioTracks, double durationMs,
                                             int32_t width = 64, int32_t height = 48, int32_t dataTracks = 0);

class FakeFileCache : public AV::FileCache {
public:
    // name: how the log calls this cache ("video", "image").
    FakeFileCache(std::string name, EventLog log);
    ~FakeFileCache() override;

    void setMaxFilesCount(int32_t count) override;
    std::shared_ptr<AV::FileSetting> getFileSetting(const std::string& path) override;
    std::shared_ptr<AV::MediaFile> lockVideoFile(const std::string& path, int32_t& result) override;
    int32_t unlockVideoFile(const std::shared_ptr<AV::MediaFile>& file) override;
    void setProgressCallback(ProgressCallback callback) override { fProgress = std::move(callback); }

    // Reports progress as a scan would and gives the cancel flag the receiver left.
    int16_t ReportProgress(int32_t id, int32_t percent);

    // The files the cache knows, by path.
    std::map<std::string, std::shared_ptr<const AV::MediaInfo>> files;
    int32_t lentCount = 0;
    // Lends RecyclingMediaFile instead of FakeMediaFile.
    bool recyclingFiles = false;
    // Where the lent files read pictures, in order.
    std::shared_ptr<std::vector<double>> frameReads = std::make_shared<std::vector<double>>();

private:
    std::string fName;
    EventLog fLog;
    ProgressCallback fProgress;
};

class FakeBackend : public AV::Backend {
public:
    explicit FakeBackend(EventLog log = std::make_shared<std::vector<std::string>>()) : log(std::move(log)) {}

    std::shared_ptr<AV::FileCache> CreateVideoFilesCache() override;
    std::shared_ptr<AV::FileCache> CreateImageFilesCache() override;
    std::shared_ptr<AV::ImagePaint> CreateImagePaint() override;
    std::shared_ptr<AV::ImageTextStatic> CreateImageTextStatic() override;
    std::shared_ptr<AV::ImageFile> CreateImageFile() override;
    // The fake has no format catalogue: profiles made under it get no formats.
    std::shared_ptr<AV::FormatCatalog> CreateFormatCatalog() override { return nullptr; }
    std::shared_ptr<AV::XmlVideoSource> CreateXmlVideoSource(std::shared_ptr<AV::FileCache> files) override;
    std::shared_ptr<AV::DriveService> CreateDriveService() override;
    // Logs "converter made".
    std::shared_ptr<AV::Converter> CreateConverter() override;
    std::shared_ptr<AV::DvdMenuBuilder> CreateDvdMenuBuilder() override;
    std::shared_ptr<AV::TitlesetFinalizer> CreateTitlesetFinalizer() override;
    std::shared_ptr<AV::AudioEditor> CreateAudioEditor() override;
    std::unique_ptr<AV::AudioFileWriter> CreateAudioFileWriter() override;
    // Logs "player made"; null when playerAvailable is false.
    std::shared_ptr<AV::VideoPlayer> CreateVideoPlayer() override;
    // The fake opens no files of a caller's own.
    std::shared_ptr<AV::MediaFile> OpenMediaFile(const std::string& path, int32_t& result) override;
    // A fake detector of the scenes; null when sceneDetectorAvailable is false.
    // Any thread: what it reads does not change while detectors may be made.
    std::shared_ptr<AV::SceneDetector> CreateSceneDetector() override;

    EventLog log;
    // False: the component is not there, its cache is null.
    bool videoAvailable = true;
    bool imageAvailable = true;
    // The caches made last, while anyone holds them.
    std::weak_ptr<FakeFileCache> video;
    std::weak_ptr<FakeFileCache> image;
    // The drawing components and file reader made last, while anyone holds them.
    std::weak_ptr<FakeImagePaint> paint;
    std::weak_ptr<FakeImageTextStatic> text;
    std::weak_ptr<FakeImageFile> file;
    // What the sources it makes play, and the last one made.
    FakeSourcePlay sourcePlay;
    std::weak_ptr<FakeXmlVideoSource> source;
    // What the drive services it makes find, and the last one made.
    FakeDrives drivesFound;
    std::weak_ptr<FakeDriveService> drives;
    // The last converter, menu builder and finaliser made.
    std::weak_ptr<FakeConverter> converter;
    std::weak_ptr<FakeDvdMenuBuilder> menuBuilder;
    std::weak_ptr<FakeTitlesetFinalizer> finalizer;
    // What the audio editors it makes serve, every one made, and the last one it made.
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();
    std::weak_ptr<FakeAudioEditor> audioEditor;
    // Whether it makes players, the script each new one answers by, and the last one made.
    bool playerAvailable = true;
    std::map<std::string, FakeAnswer> playerScript;
    std::weak_ptr<FakeVideoPlayer> player;
    // Whether it makes scene detectors, and what they report and record.
    bool sceneDetectorAvailable = true;
    std::shared_ptr<FakeScenes> scenes = std::make_shared<FakeScenes>();
};

// Puts a backend in place for the life of the object, then the one before.
class ScopedBackend {
public:
    explicit ScopedBackend(std::shared_ptr<AV::Backend> backend)
        : fPrevious(AV::SetBackend(std::move(backend))) {}
    ~ScopedBackend() { AV::SetBackend(fPrevious); }
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    std::shared_ptr<AV::Backend> fPrevious;
};

}  // namespace TestSupport
