// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/av/DvdMenuBuilder.h"
#include "platform/av/ImagePaint.h"
#include "platform/av/ImageTextStatic.h"
#include "platform/av/MenuStream.h"
#include "platform/av/MenusManifest.h"

// The menu builder: each page drawn frame by frame on the calling thread
// with the drawing components it is given, encoded with its sound into a
// stream that its maker makes, its buttons' highlight muxed in by spumux,
// all into the staging folder with the menus' manifest. Owned by its user;
// one thread at a time.
namespace AV::Dvdauthor {

class DvdauthorMenuBuilder final : public DvdMenuBuilder {
public:
    DvdauthorMenuBuilder(MenuStreamMaker makeStream, std::shared_ptr<ImagePaint> paint,
                         std::shared_ptr<ImageTextStatic> text)
        : fMakeStream(std::move(makeStream)), fPaint(std::move(paint)), fText(std::move(text)) {}

    bool setStandard(const std::string& standard) override;
    std::string frameRateText() const override;
    int32_t videoWidth() const override { return fWidth; }
    int32_t videoHeight() const override { return fHeight; }
    void setVideoWidth(int32_t width) override { fWidth = width; }
    void setVideoHeight(int32_t height) override { fHeight = height; }

    bool build(const std::string& outputFolder, const MenuSetup& setup, const std::vector<MenuPage>& pages,
               MenuRequests& requests) override;
    std::string lastErrorText() const override { return fErrorText; }

private:
    // Each step false, with fErrorText, when the build ends.
    bool Stage(const std::string& staging, const MenuSetup& setup, const std::vector<MenuPage>& pages,
               MenuRequests& requests);
    bool BuildPage(const std::string& staging, const MenuSetup& setup, const std::vector<MenuPage>& pages,
                   int32_t index, MenuRequests& requests, StagedMenuPage& staged);
    bool EncodePage(const std::string& path, const MenuSetup& setup, const MenuPage& page, int32_t index,
                    MenuRequests& requests);

    MenuStreamMaker fMakeStream;
    std::shared_ptr<ImagePaint> fPaint;
    std::shared_ptr<ImageTextStatic> fText;
    bool fNtsc = false;
    int32_t fWidth = 720;
    int32_t fHeight = 576;
    std::string fErrorText;
};

}  // namespace AV::Dvdauthor
