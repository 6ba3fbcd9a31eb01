// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "build/BuildTempFolder.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDProject.h"
#include "evo/EvoTransform.h"
#include "platform/av/DvdMenuBuilder.h"
#include "platform/av/ImageFile.h"

namespace Evo {
class TEvoBrush;
class TEvoText;
}  // namespace Evo

// The menu pages of a project as the menu build takes them: the visible
// pages in menu order, each button's link, neighbours and highlight key,
// the video loop and music lengths, and the buttons' rectangles and texts
// scaled from the page to the menu video. Filled for one menu step on the
// builder's worker and cleared after it.
class TMenuPageDescription {
public:
    // One entry of a menu page: 0 the background, then the buttons.
    struct RectInfo {
        // The button, or for entry 0 the background layer's content.
        Evo::Ref<Evo::TEvoContent> fContent;
        // Index into kButtonTypeNames; -1 none.
        int32_t fKind = -1;
        // The entry's medium in the builder's source cache; -1 none.
        int32_t fSourceIndex = -1;
        // A play point for kind 1, a page info for kind 2; -1 none.
        int32_t fLink = -1;
        int32_t fLeft = -1;
        int32_t fUp = -1;
        int32_t fRight = -1;
        int32_t fDown = -1;
        int32_t fActionKey = -1;
        bool fIsBackground = false;
    };

    // One menu page to build.
    struct PageInfo {
        // None for the main menu page.
        Evo::Ref<TDVDTitleSet> fTitleSet;
        Evo::Ref<TDVDPage> fPage;
        std::vector<RectInfo> fEntries;
        // Milliseconds of the page's video loop; 0 a still menu.
        double fDuration = 0.0;
        // Milliseconds of the background music clip; 0 none.
        double fBackgroundLength = 0.0;
        int32_t fFirstSelected = -1;
    };

    // The play point a button gave; -1 none.
    using PlayPointFinder = std::function<int32_t(const TDVDButton* button)>;

    // Built-in textures are saved as files in the temporary folder, through
    // the image file component (none: such a texture gives no file).
    TMenuPageDescription(std::shared_ptr<AV::ImageFile> imageFile, TBuildTempFolder& tempFolder,
                         PlayPointFinder playPointOfButton);

    // The scale from page to menu video coordinates.
    void SetPageToMenu(float scaleX, float scaleY);

    // Describes the project's visible pages; the project outlives the description.
    void Collect(TDVDProject& project, int32_t firstPlayOffset, double menuFrameRate);
    void Clear();
    std::vector<PageInfo>& Pages() { return fPages; }
    const std::vector<PageInfo>& Pages() const { return fPages; }
    // The page at index in the menu build's terms.
    AV::MenuPage DescribePage(int32_t index);
    AV::MenuSetup MakeMenuSetup() const;

    // The first page of the type and title set from start on; -1 none.
    int32_t FindPage(int32_t start, int32_t pageType, const TDVDTitleSet* titleSet, bool backwards) const;
    int32_t FindPageIndex(const TDVDPage* page) const;

private:
    void AddPageEntries(int32_t index);
    void LinkEntry(int32_t index, RectInfo& entry, TDVDButton& button);
    static void MeasureMenu(PageInfo& info);
    void DescribeText(Evo::TEvoText& text, AV::MenuButton& button);
    std::string TextureFile(Evo::TEvoBrush& brush);

    const std::shared_ptr<AV::ImageFile> fImageFile;
    TBuildTempFolder& fTempFolder;
    const PlayPointFinder fPlayPointOfButton;
    Evo::Ref<Evo::TEvoTransformEx> fPageToMenu = Evo::MakeRef<Evo::TEvoTransformEx>();
    TDVDProject* fProject = nullptr;
    int32_t fFirstPlayOffset = 0;
    double fMenuFrameRate = 25.0;
    std::vector<PageInfo> fPages;
};
