// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include "platform/av/AudioEditor.h"
#include "platform/av/AudioFileWriter.h"
#include "platform/av/Converter.h"
#include "platform/av/DriveService.h"
#include "platform/av/DvdMenuBuilder.h"
#include "platform/av/FileCache.h"
#include "platform/av/FormatCatalog.h"
#include "platform/av/ImageFile.h"
#include "platform/av/ImagePaint.h"
#include "platform/av/ImageTextStatic.h"
#include "platform/av/SceneDetector.h"
#include "platform/av/TitlesetFinalizer.h"
#include "platform/av/VideoPlayer.h"
#include "platform/av/XmlVideoSource.h"

// Makes the media components. One backend serves the process: FFmpeg and Qt
// Gui unless a test put another in its place. Callable from any thread.
namespace AV {

class Backend {
public:
    virtual ~Backend() = default;
    // Null when the component is not there.
    virtual std::shared_ptr<FileCache> CreateVideoFilesCache() = 0;
    virtual std::shared_ptr<FileCache> CreateImageFilesCache() = 0;
    virtual std::shared_ptr<FormatCatalog> CreateFormatCatalog() = 0;
    // A closed multi-video source that probes and borrows its files through
    // the cache; null: through a cache of its own.
    virtual std::shared_ptr<XmlVideoSource> CreateXmlVideoSource(std::shared_ptr<FileCache> files) = 0;
    // The drawing components and the picture file reader; always there.
    virtual std::shared_ptr<ImagePaint> CreateImagePaint() = 0;
    virtual std::shared_ptr<ImageTextStatic> CreateImageTextStatic() = 0;
    virtual std::shared_ptr<ImageFile> CreateImageFile() = 0;
    // The optical drives, none detected yet; always there.
    virtual std::shared_ptr<DriveService> CreateDriveService() = 0;
    // An idle title converter.
    virtual std::shared_ptr<Converter> CreateConverter() = 0;
    // An idle menu builder and title-set finaliser; null when not there.
    virtual std::shared_ptr<DvdMenuBuilder> CreateDvdMenuBuilder() = 0;
    virtual std::shared_ptr<TitlesetFinalizer> CreateTitlesetFinalizer() = 0;
    // A closed audio editor and an MP3 writer; null when not there.
    virtual std::shared_ptr<AudioEditor> CreateAudioEditor() = 0;
    virtual std::unique_ptr<AudioFileWriter> CreateAudioFileWriter() = 0;
    // A stopped video player with no source and no surface; null when not there.
    virtual std::shared_ptr<VideoPlayer> CreateVideoPlayer() = 0;
    // A media file of the caller's own, lent by no cache; null with the
    // failure in result.
    virtual std::shared_ptr<MediaFile> OpenMediaFile(const std::string& path, int32_t& result) = 0;
    // A scene detector with threshold 0.5, not yet initialised; null when not there.
    virtual std::shared_ptr<SceneDetector> CreateSceneDetector() = 0;
};

// The backend in use; null when there is none (no media components at all).
std::shared_ptr<Backend> CurrentBackend();
// Puts a backend in place and returns the previous one.
std::shared_ptr<Backend> SetBackend(std::shared_ptr<Backend> backend);

}  // namespace AV
