// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include "platform/av/DvdMenuBuilder.h"
#include "platform/av/MenusManifest.h"

// The menu builder: each page drawn frame by frame on the calling thread,
// encoded with its sound by the DVD stream writer, its buttons' highlight
// muxed in by spumux, all into the staging folder with the menus'
// manifest. Owned by its user; one thread at a time.
namespace AV::Dvdauthor {

class DvdauthorMenuBuilder final : public DvdMenuBuilder {
public:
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

    bool fNtsc = false;
    int32_t fWidth = 720;
    int32_t fHeight = 576;
    std::string fErrorText;
};

}  // namespace AV::Dvdauthor
