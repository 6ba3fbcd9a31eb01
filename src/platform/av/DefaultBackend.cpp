// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/DefaultBackend.h"

#include <utility>

#include "platform/av/HistogramSceneDetector.h"
#include "platform/av/NullAudioOutput.h"
#include "platform/av/dvdauthor/Dvdauthor.h"
#include "platform/av/dvdauthor/DvdauthorFinalizer.h"
#include "platform/av/dvdauthor/DvdauthorMenuBuilder.h"
#include "platform/av/ffmpeg/FFmpegAudioEditor.h"
#include "platform/av/ffmpeg/FFmpegAudioFileWriter.h"
#include "platform/av/ffmpeg/FFmpegConverter.h"
#include "platform/av/ffmpeg/FFmpegFileCache.h"
#include "platform/av/ffmpeg/FFmpegFormatCatalog.h"
#include "platform/av/ffmpeg/FFmpegFrameTransform.h"
#include "platform/av/ffmpeg/FFmpegMediaFile.h"
#include "platform/av/ffmpeg/FFmpegMenuStream.h"
#include "platform/av/ffmpeg/FFmpegXmlVideoSource.h"
#include "platform/av/linux/SysfsDriveService.h"
#include "platform/av/player/SourceVideoPlayer.h"
#include "platform/av/qt/QtImageFile.h"
#include "platform/av/qt/QtImagePaint.h"
#include "platform/av/qt/QtImageTextStatic.h"

namespace AV {
namespace {

// FFmpeg reads still pictures as one-frame video, so both caches are the same
// kind. Drawing and picture files are Qt Gui's; drives are the kernel's.
class DefaultBackend final : public Backend {
public:
    // The factory is kept for CreateVideoPlayer; MakeDefaultBackend has already replaced an empty
    // one.
    explicit DefaultBackend(AudioOutputFactory sound) : fSound(std::move(sound)) {}

    std::shared_ptr<FileCache> CreateVideoFilesCache() override {
        // Each call makes a new cache, so users share its files only by passing the same pointer
        // around.
        return std::make_shared<FFmpeg::FFmpegFileCache>();
    }
    std::shared_ptr<FileCache> CreateImageFilesCache() override {
        return std::make_shared<FFmpeg::FFmpegFileCache>();
    }
    std::shared_ptr<FormatCatalog> CreateFormatCatalog() override { return FFmpeg::MakeFormatCatalog(); }
    std::shared_ptr<XmlVideoSource> CreateXmlVideoSource(std::shared_ptr<FileCache> files) override {
        // A null cache, which the interface allows, is passed on unchecked; the source has to deal
        // with it.
        return std::make_shared<FFmpeg::FFmpegXmlVideoSource>(std::move(files));
    }
    std::shared_ptr<ImagePaint> CreateImagePaint() override {
        return std::make_shared<QtGui::QtImagePaint>();
    }
    std::shared_ptr<ImageTextStatic> CreateImageTextStatic() override {
        return std::make_shared<QtGui::QtImageTextStatic>();
    }
    std::shared_ptr<ImageFile> CreateImageFile() override { return std::make_shared<QtGui::QtImageFile>(); }
    std::shared_ptr<DriveService> CreateDriveService() override {
        return std::make_shared<Linux::SysfsDriveService>();
    }
    std::shared_ptr<Converter> CreateConverter() override {
        // This joins the FFmpeg converter to dvdauthor: it gets the check and the authoring step
        // as two functions, matched by position, so their order matters.
        return std::make_shared<FFmpeg::FFmpegConverter>(
            TitlesetAuthoring{Dvdauthor::CanAuthorAs, Dvdauthor::AuthorTitleset});
    }
    std::shared_ptr<DvdMenuBuilder> CreateDvdMenuBuilder() override {
        // MakeMenuStream is passed as a function, not called here, so the builder decides when a
        // stream is made. The two drawing components are new ones made for this builder, not
        // shared with other callers of the backend.
        return std::make_shared<Dvdauthor::DvdauthorMenuBuilder>(FFmpeg::MakeMenuStream, CreateImagePaint(),
                                                                 CreateImageTextStatic());
    }
    std::shared_ptr<TitlesetFinalizer> CreateTitlesetFinalizer() override {
        return std::make_shared<Dvdauthor::DvdauthorFinalizer>();
    }
    std::shared_ptr<AudioEditor> CreateAudioEditor() override {
        return std::make_shared<FFmpeg::FFmpegAudioEditor>();
    }
    std::unique_ptr<AudioFileWriter> CreateAudioFileWriter() override {
        return std::make_unique<FFmpeg::FFmpegAudioFileWriter>();
    }
    std::shared_ptr<VideoPlayer> CreateVideoPlayer() override {
        // fSound is passed without a move because the same factory must serve the next player too.
        // Each player gets its own clock object, yet all of these read the same system clock.
        return std::make_shared<SourceVideoPlayer>(SteadyClock(), fSound);
    }
    std::shared_ptr<MediaFile> OpenMediaFile(const std::string& path, int32_t& result) override {
        // result is handed through by reference and not set here, so its value on success or
        // failure comes from the FFmpeg function alone.
        return FFmpeg::OpenMediaFile(path, result);
    }
    std::shared_ptr<SceneDetector> CreateSceneDetector() override {
        return std::make_shared<HistogramSceneDetector>();
    }

private:
    AudioOutputFactory fSound;
};

}  // namespace

std::shared_ptr<Backend> MakeDefaultBackend(AudioOutputFactory sound) {
    if (!sound) sound = [] { return std::make_unique<NullAudioOutput>(SteadyClock()); };
    return std::make_shared<DefaultBackend>(std::move(sound));
}

std::unique_ptr<FrameTransformEngine> MakeDefaultFrameTransformEngine() {
    // Made apart from any backend: SetBackend has no effect on it, and the caller is its only
    // owner.
    return std::make_unique<FFmpeg::FFmpegFrameTransform>();
}

}  // namespace AV
