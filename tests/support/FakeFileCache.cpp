// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FakeFileCache.h"

#include <algorithm>
#include <cmath>

#include "platform/av/Result.h"
#include "support/Frames.h"

namespace TestSupport {
namespace {

// Serves media files from a table of probe results and makes the fake components of a backend.
// FakeFileCache looks a path up and lends a new file, whose reads take the picture size from the
// selected video track through FormatOf. FakeMediaFile answers for the position last sought, while
// RecyclingMediaFile counts frames and reuses its pool. FakeBackend gives the components it makes
// to the caller and keeps weak pointers to them for the test.
const AV::VideoFormat* FormatOf(const AV::VideoTrack* track) {
    return track ? dynamic_cast<const AV::VideoFormat*>(track->format.get()) : nullptr;
}

}  // namespace

int32_t FakeMediaFile::seek(double milliseconds) {
    // Reading does not move the position, so repeated reads without a seek give the same time
    // stamp.
    position = milliseconds;
    return AV::S_OK;
}

std::shared_ptr<AV::Frame> FakeMediaFile::readVideoFrame() {
    // Recorded before the checks below, so a read that yields no picture is listed too.
    fFrameReads->push_back(position);
    const AV::VideoTrack* track = SelectedVideoTrack();
    const AV::VideoFormat* format = FormatOf(track);
    if (format == nullptr || format->Width < 1 || format->Height < 1) return nullptr;
    auto frame = std::make_shared<AV::Frame>();
    frame->SetWidth(format->Width);
    frame->SetHeight(format->Height);
    frame->SetAspectRatioX(format->AspectRatioX);
    frame->SetAspectRatioY(format->AspectRatioY);
    frame->SetColorSpace(AV::ColorSpaceBGRA);
    frame->SetTimeStamp(position);
    if (!frame->DerivePlanes() || !frame->Allocate(-1)) return nullptr;
    // Alpha is the fourth byte of each BGRA pixel, so bytes 3, 7, 11 and so on are made opaque.
    for (int32_t at = 3; at < frame->BufferSize(); at += 4) frame->Buffer()[at] = 255;
    return frame;
}

int32_t RecyclingMediaFile::seek(double milliseconds) {
    const AV::VideoFormat* format = FormatOf(SelectedVideoTrack());
    if (format == nullptr) return AV::E_FAIL;
    // Rounds down to the frame showing at that time: at 25 fps, 100 ms gives 2.5 and so frame 2,
    // which starts at 80 ms. Negative times go to frame 0.
    fNext = std::max<int64_t>(0, static_cast<int64_t>(std::floor(milliseconds * format->FrameRate / 1000.0)));
    return AV::S_OK;
}

std::shared_ptr<AV::Frame> RecyclingMediaFile::readVideoFrame() {
    const AV::VideoTrack* track = SelectedVideoTrack();
    const AV::VideoFormat* format = FormatOf(track);
    // Written as a negated comparison so that a NaN rate is refused along with zero and negative
    // ones, before the division.
    if (format == nullptr || !(format->FrameRate > 0)) return nullptr;
    const double time = static_cast<double>(fNext) * 1000.0 / format->FrameRate;
    // The end is exclusive: a 1000 ms track at 25 fps ends with frame 24 at 960 ms. The counter
    // stays put here, so reads keep giving null until a seek goes back.
    if (time >= track->durationMs) return nullptr;
    // A use count of 1 means that only the pool still holds the frame. Anyone who wants to keep a
    // picture must hold its shared pointer, or a later read overwrites it.
    auto idle =
        std::find_if(fPool.begin(), fPool.end(), [](const auto& frame) { return frame.use_count() == 1; });
    // The pool grows only while all its frames are held elsewhere; insert returns the new frame's
    // position, so idle is valid either way.
    if (idle == fPool.end())
        idle = fPool.insert(fPool.end(), MakeFrame(format->Width, format->Height, AV::ColorSpaceBGRA));
    AV::Frame& frame = **idle;
    frame.SetAspectRatioX(format->AspectRatioX);
    frame.SetAspectRatioY(format->AspectRatioY);
    frame.SetTimeStamp(time);
    frame.SetDuration(1000.0 / format->FrameRate);
    // The level wraps at 256: frame 63 has 252 and frame 64 has 0 again.
    const auto level = static_cast<uint8_t>(4 * fNext);
    for (int32_t at = 0; at < frame.BufferSize(); ++at) frame.Buffer()[at] = at % 4 == 3 ? 255 : level;
    ++fNext;
    // Returning copies the shared pointer, which marks the frame as held until the caller lets go.
    return *idle;
}

std::shared_ptr<AV::MediaInfo> FakeMediaInfo(int32_t videoTracks, int32_t audioTracks, double durationMs,
                                             int32_t width, int32_t height, int32_t dataTracks) {
    auto info = std::make_shared<AV::MediaInfo>();
    info->seekable = true;
    for (int32_t i = 0; i < audioTracks; ++i) {
        auto format = std::make_shared<AV::AudioFormat>();
        format->SampleRate = 48000;
        format->SampleSize = 16;
        format->Channels = 2;
        AV::Track& track = info->audio.emplace_back();
        track.format = format;
        track.durationMs = durationMs;
    }
    info->data.resize(static_cast<size_t>(dataTracks));
    for (int32_t i = 0; i < videoTracks; ++i) {
        auto format = std::make_shared<AV::VideoFormat>();
        format->Width = width;
        format->Height = height;
        format->AspectRatioX = width;
        format->AspectRatioY = height;
        format->FrameRate = 25;
        AV::VideoTrack& track = info->video.emplace_back();
        track.format = format;
        track.durationMs = durationMs;
        // Asked once the audio and data tracks are in place, so that the lists can include them.
        track.audioTracks = info->AudioTracksOf(-1);
        track.dataTracks = info->DataTracksOf(-1);
    }
    return info;
}

FakeFileCache::FakeFileCache(std::string name, EventLog log) : fName(std::move(name)), fLog(std::move(log)) {
    fLog->push_back(fName + " cache made");
}

FakeFileCache::~FakeFileCache() {
    fLog->push_back(fName + " cache gone");
}

void FakeFileCache::setMaxFilesCount(int32_t count) {
    fLog->push_back(fName + " cache keeps " + std::to_string(count) + " files");
}

std::shared_ptr<AV::FileSetting> FakeFileCache::getFileSetting(const std::string& path) {
    const auto found = files.find(path);
    // Each call makes a new FileSetting, so two calls for one path give separate objects.
    return found == files.end() ? nullptr : std::make_shared<AV::FileSetting>(found->second);
}

std::shared_ptr<AV::MediaFile> FakeFileCache::lockVideoFile(const std::string& path, int32_t& result) {
    const auto found = files.find(path);
    result = found == files.end() ? AV::E_FAIL : AV::S_OK;
    if (found == files.end()) return nullptr;
    // Only successful loans count, so the number is back at 0 when each file has been returned
    // once.
    ++lentCount;
    if (recyclingFiles) return std::make_shared<RecyclingMediaFile>(found->second);
    // The list of reads is shared with the file, so it goes on filling for as long as the file
    // lives. Recycling files do not get it and record nothing there.
    return std::make_shared<FakeMediaFile>(found->second, frameReads);
}

int32_t FakeFileCache::unlockVideoFile(const std::shared_ptr<AV::MediaFile>& file) {
    if (!file) return AV::E_POINTER;
    --lentCount;
    return AV::S_OK;
}

int16_t FakeFileCache::ReportProgress(int32_t id, int32_t percent) {
    // Stays 0, meaning no cancel, when no callback is set or the receiver leaves it alone.
    int16_t cancel = 0;
    if (fProgress) fProgress(id, percent, cancel);
    return cancel;
}

std::shared_ptr<AV::FileCache> FakeBackend::CreateVideoFilesCache() {
    if (!videoAvailable) return nullptr;
    auto cache = std::make_shared<FakeFileCache>("video", log);
    // Held weakly, so the cache dies, and logs that it is gone, when its last user releases it.
    video = cache;
    return cache;
}

std::shared_ptr<AV::FileCache> FakeBackend::CreateImageFilesCache() {
    if (!imageAvailable) return nullptr;
    auto cache = std::make_shared<FakeFileCache>("image", log);
    image = cache;
    return cache;
}

std::shared_ptr<AV::ImagePaint> FakeBackend::CreateImagePaint() {
    auto made = std::make_shared<FakeImagePaint>(log);
    paint = made;
    return made;
}

std::shared_ptr<AV::ImageTextStatic> FakeBackend::CreateImageTextStatic() {
    auto made = std::make_shared<FakeImageTextStatic>(log);
    text = made;
    return made;
}

std::shared_ptr<AV::ImageFile> FakeBackend::CreateImageFile() {
    auto made = std::make_shared<FakeImageFile>(log);
    file = made;
    return made;
}

std::shared_ptr<AV::XmlVideoSource> FakeBackend::CreateXmlVideoSource(std::shared_ptr<AV::FileCache> files) {
    log->push_back("source made");
    auto made = std::make_shared<FakeXmlVideoSource>(sourcePlay, log, std::move(files));
    source = made;
    return made;
}

std::shared_ptr<AV::DriveService> FakeBackend::CreateDriveService() {
    // The service gets its own copy of drivesFound; later changes to the table reach only services
    // made afterwards.
    auto made = std::make_shared<FakeDriveService>(drivesFound, log);
    drives = made;
    return made;
}

std::shared_ptr<AV::Converter> FakeBackend::CreateConverter() {
    log->push_back("converter made");
    auto made = std::make_shared<FakeConverter>(log);
    converter = made;
    return made;
}

std::shared_ptr<AV::DvdMenuBuilder> FakeBackend::CreateDvdMenuBuilder() {
    auto made = std::make_shared<FakeDvdMenuBuilder>();
    menuBuilder = made;
    return made;
}

std::shared_ptr<AV::TitlesetFinalizer> FakeBackend::CreateTitlesetFinalizer() {
    auto made = std::make_shared<FakeTitlesetFinalizer>();
    finalizer = made;
    return made;
}

std::shared_ptr<AV::AudioEditor> FakeBackend::CreateAudioEditor() {
    auto made = std::make_shared<FakeAudioEditor>(sounds, log);
    // audioEditor names just the newest editor; this list also takes in the earlier ones.
    sounds->made.push_back(made);
    audioEditor = made;
    return made;
}

std::unique_ptr<AV::AudioFileWriter> FakeBackend::CreateAudioFileWriter() {
    return nullptr;
}

std::shared_ptr<AV::VideoPlayer> FakeBackend::CreateVideoPlayer() {
    // Checked before logging, so a refused request leaves no line in the log.
    if (!playerAvailable) return nullptr;
    log->push_back("player made");
    auto made = std::make_shared<FakeVideoPlayer>(log, playerScript);
    player = made;
    return made;
}

std::shared_ptr<AV::MediaFile> FakeBackend::OpenMediaFile(const std::string&, int32_t& result) {
    // Fails for whatever path is given, with the result set as well as the null pointer.
    result = AV::E_FAIL;
    return nullptr;
}

std::shared_ptr<AV::SceneDetector> FakeBackend::CreateSceneDetector() {
    if (!sceneDetectorAvailable) return nullptr;
    // Writes neither the log nor a member, because detectors may be made on any thread and the log
    // has no lock.
    return std::make_shared<FakeSceneDetector>(scenes);
}

}  // namespace TestSupport
