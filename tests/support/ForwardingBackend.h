// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>

#include "platform/av/Backend.h"

namespace TestSupport {

// Makes every component through another backend; a test overrides what it
// makes itself. Callable from any thread when the base is.
class ForwardingBackend : public AV::Backend {
public:
    // Each call goes to fBase and its result comes back untouched, so a subclass that overrides
    // one method still gets the base's components from the others. The base must not be null,
    // since the calls use it unchecked.
    explicit ForwardingBackend(std::shared_ptr<AV::Backend> base) : fBase(std::move(base)) {}

    std::shared_ptr<AV::FileCache> CreateVideoFilesCache() override { return fBase->CreateVideoFilesCache(); }
    std::shared_ptr<AV::FileCache> CreateImageFilesCache() override { return fBase->CreateImageFilesCache(); }
    std::shared_ptr<AV::FormatCatalog> CreateFormatCatalog() override { return fBase->CreateFormatCatalog(); }
    std::shared_ptr<AV::XmlVideoSource> CreateXmlVideoSource(std::shared_ptr<AV::FileCache> files) override {
        // The caller's handle is moved on to the base, so an override that wants to keep the cache
        // has to copy it before calling this one.
        return fBase->CreateXmlVideoSource(std::move(files));
    }
    std::shared_ptr<AV::ImagePaint> CreateImagePaint() override { return fBase->CreateImagePaint(); }
    std::shared_ptr<AV::ImageTextStatic> CreateImageTextStatic() override {
        return fBase->CreateImageTextStatic();
    }
    std::shared_ptr<AV::ImageFile> CreateImageFile() override { return fBase->CreateImageFile(); }
    std::shared_ptr<AV::DriveService> CreateDriveService() override { return fBase->CreateDriveService(); }
    std::shared_ptr<AV::Converter> CreateConverter() override { return fBase->CreateConverter(); }
    std::shared_ptr<AV::DvdMenuBuilder> CreateDvdMenuBuilder() override {
        return fBase->CreateDvdMenuBuilder();
    }
    std::shared_ptr<AV::TitlesetFinalizer> CreateTitlesetFinalizer() override {
        return fBase->CreateTitlesetFinalizer();
    }
    std::shared_ptr<AV::AudioEditor> CreateAudioEditor() override { return fBase->CreateAudioEditor(); }
    // Unlike the shared components, the writer comes back with sole ownership, which passes
    // through to the caller.
    std::unique_ptr<AV::AudioFileWriter> CreateAudioFileWriter() override {
        return fBase->CreateAudioFileWriter();
    }
    std::shared_ptr<AV::VideoPlayer> CreateVideoPlayer() override { return fBase->CreateVideoPlayer(); }
    // The base writes its code straight into the caller's result; an override that does not call
    // this one has to set it itself.
    std::shared_ptr<AV::MediaFile> OpenMediaFile(const std::string& path, int32_t& result) override {
        return fBase->OpenMediaFile(path, result);
    }
    std::shared_ptr<AV::SceneDetector> CreateSceneDetector() override { return fBase->CreateSceneDetector(); }

private:
    // Shared, so the base lives at least as long as this wrapper. It is set once and private:
    // subclasses reach it through the methods above.
    std::shared_ptr<AV::Backend> fBase;
};

}  // namespace TestSupport
