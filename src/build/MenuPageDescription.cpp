// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/MenuPageDescription.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dvd/ButtonMask.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDConstants.h"
#include "dvd/FrameContent.h"
#include "evo/EvoImage.h"
#include "evo/EvoText.h"
#include "evo/EvoUtils.h"
#include "media/TimeConversions.h"
#include "media/TimedSources.h"
#include "platform/av/FailureReport.h"
#include "platform/av/Result.h"
#include "utils/FileHelpers.h"

namespace {

using namespace ButtonTypes;

// Page types.
constexpr int32_t kUserPage = 0;
constexpr int32_t kMainPage = 1;
constexpr int32_t kTitleSetMenu = 2;
constexpr int32_t kChaptersPage = 3;

// These kinds index kButtonTypeNames in DescribePage, so their numbers have to follow the order of
// that table.
constexpr int32_t kKindBackground = 0;
constexpr int32_t kKindPlay = 1;
constexpr int32_t kKindPage = 2;

// Background music shorter than this gives a still menu.
constexpr double kShortestMusic = 3000.0;
// The length in milliseconds at which repeating the video stops, and the loop of a page that has
// music but no video.
constexpr double kLongestLoop = 30000.0;
// Music taken beyond the loop. ValidateSourceCache gives the clip a fade of the same length, so
// the two change together.
constexpr double kMusicLead = 1000.0;

const char* ResizeName(int32_t inscribeType) {
    switch (inscribeType) {
        case 1:
            return "shrink";
        case 2:
            return "crop";
        default:
            return "stretch";
    }
}

}  // namespace

// The finder turns a button into its play point index for LinkEntry. The image file may be null;
// built-in textures are then left out of the text description.
TMenuPageDescription::TMenuPageDescription(std::shared_ptr<AV::ImageFile> imageFile,
                                           TBuildTempFolder& tempFolder, PlayPointFinder playPointOfButton)
    : fImageFile(std::move(imageFile)),
      fTempFolder(tempFolder),
      fPlayPointOfButton(std::move(playPointOfButton)) {}

// The reset makes a later call replace the scale instead of multiplying it. DescribePage and
// MakeMenuSetup read this transform, so it is set before them.
void TMenuPageDescription::SetPageToMenu(float scaleX, float scaleY) {
    fPageToMenu->Reset();
    fPageToMenu->Scale(scaleX, scaleY);
}

// Releases the references to pages and title sets. MakeMenuSetup and DescribePage need the
// project, so they must not be called again until the next Collect.
void TMenuPageDescription::Clear() {
    fPages.clear();
    fProject = nullptr;
}

AV::MenuSetup TMenuPageDescription::MakeMenuSetup() const {
    AV::MenuSetup setup;
    const TButtonMask& mask = fProject->fButtonMask ? *fProject->fButtonMask : DefaultButtonMask();
    setup.MaskColor = static_cast<uint32_t>(mask.color);
    setup.MaskAlpha = mask.alpha;
    setup.MaskType = mask.type;
    setup.MaskSize = mask.size;
    setup.Wide = fProject->fAspectIndex == 1;
    setup.ScaleX = fPageToMenu->fScaleX;
    setup.ScaleY = fPageToMenu->fScaleY;
    setup.FirstPlayTitleset = fFirstPlayOffset;
    return setup;
}

// Lists the visible pages, the main page first and then those of each title set, and afterwards
// fills their entries. A page's position in this list is the index that links, callbacks and
// descriptions use.
void TMenuPageDescription::Collect(TDVDProject& project, int32_t firstPlayOffset, double menuFrameRate) {
    fPages.clear();
    fProject = &project;
    fFirstPlayOffset = firstPlayOffset;
    fMenuFrameRate = menuFrameRate;
    if (project.fMainPage && project.fMainPage->fVisible) {
        PageInfo info;
        info.fPage = project.fMainPage;
        fPages.push_back(std::move(info));
    }
    TDVDTitleSetList& titleSets = *project.fTitleSets;
    for (int32_t i = 0; i < titleSets.GetCount(); ++i) {
        TDVDTitleSet* titleSet = titleSets.GetTitleSet(i);
        // Title-set menus first, then chapters pages, then the rest.
        size_t menus = fPages.size();
        // Both numbers are insertion points at the end of their group, so pages of one type keep
        // their order. Pages in the order user, chapters A, menu, chapters B come out as menu,
        // chapters A, chapters B, user. A menu pushes the chapters back, hence both counters move.
        size_t chapters = menus;
        TDVDPageList& pages = *titleSet->fPageList;
        for (int32_t p = 0; p < pages.GetCount(); ++p) {
            TDVDPage* page = pages.GetPage(p);
            if (!page->fVisible) continue;
            PageInfo info;
            info.fTitleSet = Evo::Ref<TDVDTitleSet>::Share(titleSet);
            info.fPage = Evo::Ref<TDVDPage>::Share(page);
            if (page->fType == kTitleSetMenu) {
                fPages.insert(fPages.begin() + static_cast<std::ptrdiff_t>(menus), std::move(info));
                ++menus;
                ++chapters;
            } else if (page->fType == kChaptersPage) {
                fPages.insert(fPages.begin() + static_cast<std::ptrdiff_t>(chapters), std::move(info));
                ++chapters;
            } else {
                fPages.push_back(std::move(info));
            }
        }
    }
    // A second pass, because links are stored as page indexes: the list must be complete and no
    // longer shift before LinkEntry searches it.
    for (size_t i = 0; i < fPages.size(); ++i) AddPageEntries(static_cast<int32_t>(i));
}

// Gives the page its entries, the background as entry 0 and the buttons from 1 on, then resolves
// neighbours, links and lengths.
void TMenuPageDescription::AddPageEntries(int32_t index) {
    PageInfo& info = fPages[index];
    TDVDPage& page = *info.fPage;
    RectInfo background;
    // The entry is made even for a page without a background, with null content, so that button
    // numbers do not depend on it.
    background.fContent = page.fBackground ? page.fBackground->fContent : Evo::Ref<Evo::TEvoContent>();
    background.fKind = kKindBackground;
    background.fIsBackground = true;
    info.fEntries.push_back(std::move(background));
    for (int32_t b = 0; b < page.fButtons->GetCount(); ++b) {
        auto* button = dynamic_cast<TDVDButton*>(page.fButtons->GetItem(b)->fContent.Get());
        if (!button) continue;
        RectInfo entry;
        entry.fContent = Evo::Ref<Evo::TEvoContent>::Share(button);
        info.fEntries.push_back(std::move(entry));
        // The first button of these types is selected when the menu opens. Without one the value
        // stays -1 and DescribePage leaves the builder's default.
        if (info.fFirstSelected == -1 && (button->fType == kChapterButton || button->fType == kPlayTitleSet ||
                                          button->fType == kShowTitleSetPage))
            info.fFirstSelected = static_cast<int32_t>(info.fEntries.size()) - 1;
    }
    // Finds a neighbour's entry number. It runs after the buttons are listed, since a button may
    // point to a later one. No neighbour, or one that is not on this page, gives -1.
    const auto entryOf = [&info](const TDVDButton* neighbour) {
        if (!neighbour) return -1;
        for (size_t e = 0; e < info.fEntries.size(); ++e) {
            if (info.fEntries[e].fContent.Get() == neighbour) return static_cast<int32_t>(e);
        }
        return -1;
    };
    for (RectInfo& entry : info.fEntries) {
        if (entry.fIsBackground) {
            // The page lasts as long as its longest video, whether that is behind the page or in a
            // button.
            if (auto* frame = dynamic_cast<TFrameContent*>(entry.fContent.Get()))
                info.fDuration = std::fmax(info.fDuration, frame->fClipParams->GetDurationWithoutFade());
            continue;
        }
        auto& button = dynamic_cast<TDVDButton&>(*entry.fContent);
        entry.fActionKey = button.fActionKey;
        entry.fLeft = entryOf(button.GetLeftButton());
        entry.fUp = entryOf(button.GetUpButton());
        entry.fRight = entryOf(button.GetRightButton());
        entry.fDown = entryOf(button.GetDownButton());
        LinkEntry(index, entry, button);
        if (auto* frame = dynamic_cast<TFrameContent*>(button.GetContent()))
            info.fDuration = std::fmax(info.fDuration, frame->fClipParams->GetDurationWithoutFade());
    }
    // Comes last because the music is fitted to the video length found above.
    MeasureMenu(info);
}

// Settles what pressing the button does. fLink is a play point index for the play kind and a page
// index for the page kind, with -1 when the target was not found. An action goes before the
// button's type, and an action of another class leaves kind and link as they were.
void TMenuPageDescription::LinkEntry(int32_t index, RectInfo& entry, TDVDButton& button) {
    const TDVDTitleSet* titleSet = fPages[index].fTitleSet.Get();
    if (button.GetAction()) {
        if (dynamic_cast<TPlayAction*>(button.GetAction())) {
            entry.fKind = kKindPlay;
            entry.fLink = fPlayPointOfButton(&button);
        } else if (auto* go = dynamic_cast<TGotoPageAction*>(button.GetAction())) {
            entry.fKind = kKindPage;
            // A target page that is hidden was not collected, so its link becomes -1 as well.
            entry.fLink = go->GetPage() ? FindPageIndex(go->GetPage()) : -1;
        }
        return;
    }
    const auto first = [&](int32_t type) { return FindPage(0, type, titleSet, false); };
    switch (button.fType) {
        case kChapterButton:
            // Without its chapter it stays on its page.
            entry.fKind = kKindPage;
            entry.fLink = index;
            return;
        case kPlayTitleSet:
            entry.fKind = kKindPlay;
            entry.fLink = fPlayPointOfButton(&button);
            return;
        case kShowChapters:
            entry.fKind = kKindPage;
            entry.fLink = first(kChaptersPage);
            return;
        case kShowMenuPage:
            entry.fKind = kKindPage;
            entry.fLink = first(kTitleSetMenu);
            return;
        case kPreviousChapters: {
            entry.fKind = kKindPage;
            // Searches back from the page before this one. From the first chapters page nothing is
            // found and the button leads to the title set's menu; from page 0 the search starts at
            // -1 and ends at once.
            const int32_t previous = FindPage(index - 1, kChaptersPage, titleSet, true);
            entry.fLink = previous >= 0 ? previous : first(kTitleSetMenu);
            return;
        }
        case kNextChapters: {
            entry.fKind = kKindPage;
            // Tries the next chapters page, then a later user page, then wraps to the first
            // chapters page. With chapters on pages 2, 3 and 4 and no user page after them, page 4
            // leads to 2. A lone chapters page would wrap to itself and leads to the title set's
            // menu instead.
            int32_t next = FindPage(index + 1, kChaptersPage, titleSet, false);
            if (next < 0) next = FindPage(index + 1, kUserPage, titleSet, false);
            if (next < 0) next = first(kChaptersPage);
            entry.fLink = next == index ? first(kTitleSetMenu) : next;
            return;
        }
        case kShowMainPage:
            entry.fKind = kKindPage;
            // The main page was collected without a title set, so it is searched with null. A
            // hidden one gives -1.
            entry.fLink = FindPage(0, kMainPage, nullptr, false);
            return;
        default:
            return;
    }
}

// Chooses how much of the page's music to play and for how long the menu loops. It expects
// fDuration to hold the video length, 0 for a still page, and may lengthen it to whole repeats of
// the video.
void TMenuPageDescription::MeasureMenu(PageInfo& info) {
    const TClipParams& clip = *info.fPage->fClipParams;
    if (ZEZEVIVE::FileExists(clip.fFilePath) == 1) {
        int32_t result = AV::E_FAIL;
        const std::unique_ptr<TimeLineEditing::AudioSource> source =
            TimeLineEditing::AudioSource::CreateFromFile(clip.fFilePath, result);
        if (source) {
            source->SetAudioTrack(clip.fAudioTrack);
            const double length = source->GetDuration();
            // A reference, so the repeats added below lengthen the page itself.
            double& duration = info.fDuration;
            if (length >= kShortestMusic) {
                double loop = kLongestLoop;
                if (duration != 0) {
                    // Repeat the video until the loop nears 30 s or the music's end.
                    const double step = duration;
                    // The loop runs one repeat ahead of the duration, so a repeat is taken only
                    // while it stays under 30 s and the music covers it. An 8000 ms video with
                    // 60000 ms of music: the loop goes 16000, 24000, 32000 and the duration ends
                    // at 24000. With 20000 ms of music it ends at 16000.
                    loop = 2 * duration;
                    while (loop < kLongestLoop && loop + kMusicLead < length) {
                        duration += step;
                        loop += step;
                    }
                    loop = duration;
                }
                // The music must outlast the loop by the extra second: a loop of 24000 takes 25000
                // ms of music.
                if (loop + kMusicLead < length) {
                    info.fBackgroundLength = loop + kMusicLead;
                } else {
                    // The music is too short for the whole loop, so the largest fraction of the
                    // loop that it covers is used. A loop of 30000 with 10000 ms of music tries
                    // 16000, 11000 and then takes 8500. Fractions under one second end the search.
                    for (int32_t n = 2;; ++n) {
                        const double piece = std::trunc(loop / n) + kMusicLead;
                        if (piece < 2 * kMusicLead) break;
                        if (piece <= length) {
                            info.fBackgroundLength = piece;
                            break;
                        }
                    }
                }
            }
        }
    }
    // A still page with music lasts as long as the music without its extra second: 31000 gives
    // 30000. With neither video nor music it stays 0.
    if (info.fDuration == 0 && info.fBackgroundLength != 0)
        info.fDuration = info.fBackgroundLength - kMusicLead;
}

// Turns a collected page into the builder's form. Buttons are added in entry order, so their
// positions match the neighbour numbers and the entry numbers that the request callbacks receive.
AV::MenuPage TMenuPageDescription::DescribePage(int32_t index) {
    const PageInfo& info = fPages[index];
    const TDVDPage& page = *info.fPage;
    AV::MenuPage menu;
    // A page without length becomes a single still frame. The count is capped before it is
    // narrowed to 32 bits, so a very long page cannot wrap to a negative number.
    const int64_t frames = TimeToFrame(info.fDuration, fMenuFrameRate);
    const int32_t pageFrames =
        info.fDuration == 0.0 ? 1 : static_cast<int32_t>(std::min<int64_t>(frames, INT32_MAX));
    menu.Frames = pageFrames;
    // Set on the main page, and on a title-set menu when the project has a single title set. With
    // offset 0 it keeps its default.
    if (fFirstPlayOffset >= 1 &&
        (page.fType == kMainPage || (page.fType == kTitleSetMenu && fProject->fTitleSets->GetCount() == 1)))
        menu.Introduction = fFirstPlayOffset;
    // 0 for the main page. Otherwise the numbering of CollectPlayPoints, which it has to match:
    // with offset 1 the title set at index 0 is 2.
    menu.Domain = info.fTitleSet ? fFirstPlayOffset + info.fTitleSet->GetIndex() + 1 : 0;
    menu.Type = page.fType;
    for (const RectInfo& entry : info.fEntries) {
        AV::MenuButton button;
        button.Link = entry.fLink;
        // An entry without a kind, as left by an unknown button type, keeps the type text's
        // default. at() throws for a kind beyond the table.
        if (entry.fKind != -1) button.Type = std::string(kButtonTypeNames.at(entry.fKind));
        button.ActionLeft = entry.fLeft;
        button.ActionUp = entry.fUp;
        button.ActionRight = entry.fRight;
        button.ActionDown = entry.fDown;
        button.ActionKey = entry.fActionKey;
        Evo::TEvoContent* visual = entry.fIsBackground
                                       ? entry.fContent.Get()
                                       : dynamic_cast<TDVDButton&>(*entry.fContent).GetContent();
        // A null background or content without a rectangle leaves HasRect unset.
        if (auto* rectangular = dynamic_cast<Evo::IEvoRectangularContent*>(visual)) {
            const Evo::TEvoBaseRect& rect = *rectangular->GetRect();
            float left = static_cast<float>(rect.GetLeft());
            float top = static_cast<float>(rect.GetTop());
            float right = static_cast<float>(rect.GetRight());
            float bottom = static_cast<float>(rect.GetBottom());
            // Two opposite corners are enough, because the transform is set up as a scale alone
            // and keeps the sides parallel to the axes. A left edge of 101 at scale 0.5 is 50.5
            // and is cut to 50.
            fPageToMenu->Apply(left, top);
            fPageToMenu->Apply(right, bottom);
            button.HasRect = true;
            button.Left = Evo::TruncToInt32(left);
            button.Top = Evo::TruncToInt32(top);
            button.Right = Evo::TruncToInt32(right);
            button.Bottom = Evo::TruncToInt32(bottom);
        }
        if (auto* frame = dynamic_cast<TFrameContent*>(visual)) {
            // A video runs for the whole page, even when its own clip is shorter than the longest
            // one.
            button.Frames = pageFrames;
            button.Text = "VIDEO";
            button.ImageResize = ResizeName(frame->fInscribeType);
        } else if (entry.fIsBackground) {
            button.Frames = pageFrames;
        } else {
            // Images and the placeholder count as one still picture. Other content has no frames:
            // text is described below, and shapes are already in the page picture.
            button.Frames =
                dynamic_cast<Evo::TEvoImage*>(visual) || dynamic_cast<TButtonDefaultRect*>(visual) ? 1 : 0;
        }
        if (auto* text = dynamic_cast<Evo::TEvoText*>(visual)) DescribeText(*text, button);
        menu.Buttons.push_back(std::move(button));
    }
    if (info.fFirstSelected >= 0) menu.FirstSelectedButton = info.fFirstSelected;
    return menu;
}

// Passes the text's look on in the menu's scale: font size and vertical shadow distance follow
// scaleY, blur and horizontal distance scaleX. A 24 point font at scaleY 0.5 becomes 12.
void TMenuPageDescription::DescribeText(Evo::TEvoText& text, AV::MenuButton& button) {
    const float scaleX = fPageToMenu->fScaleX;
    const float scaleY = fPageToMenu->fScaleY;
    const Evo::TEvoTextSettings& settings = *text.fTextSettings;
    button.Text = text.text;
    button.TextFontName = settings.fFontName;
    button.TextFontSize = static_cast<double>(settings.fFontSize) * scaleY;
    button.TextFontBold = settings.fBold;
    button.TextFontItalic = settings.fItalic;
    button.TextFontUnderline = settings.fUnderline;
    button.TextFontStrikeout = settings.fStrikeout;
    button.TextAlignHorizontal = settings.fAlignH;
    button.TextAlignVertical = settings.fAlignV;
    button.TextAngle = text.angle;
    button.TextShadowVisible = settings.fShadowOn;
    button.TextShadowColor = static_cast<uint32_t>(settings.fShadowColor);
    button.TextShadowAlpha = settings.fShadowAlpha;
    button.TextShadowBlur = Evo::TruncToInt32(settings.fShadowBlur * scaleX);
    button.TextShadowDistanceX = Evo::TruncToInt32(settings.fShadowX * scaleX);
    button.TextShadowDistanceY = Evo::TruncToInt32(settings.fShadowY * scaleY);

    Evo::TEvoBrush& brush = *text.fBrush;
    switch (brush.fType) {
        case Evo::btSolid:
            button.TextBrushType = 1000;
            button.TextBrushColor1 = static_cast<uint32_t>(brush.fColor1);
            button.TextBrushAlpha1 = brush.fAlpha1;
            break;
        case Evo::btGradient:
        case Evo::btHatch:
            // Gradient and hatch numbers are added to a base of their own: gradient 3 gives 2004,
            // hatch 3 gives 4012.
            button.TextBrushType =
                brush.fType == Evo::btGradient ? 2001 + brush.fGradient : 4009 + brush.fHatch;
            button.TextBrushColor1 = static_cast<uint32_t>(brush.fColor1);
            button.TextBrushAlpha1 = brush.fAlpha1;
            button.TextBrushColor2 = static_cast<uint32_t>(brush.fColor2);
            button.TextBrushAlpha2 = brush.fAlpha2;
            break;
        case Evo::btTexture:
            button.TextBrushType = 3008;
            button.TextBrushTexturePath = TextureFile(brush);
            button.TextBrushTextureAlpha = brush.fAlpha1;
            break;
        default:
            break;
    }
    const Evo::TEvoPen& pen = *text.fPen;
    button.TextEdgeColor = static_cast<uint32_t>(pen.fColor);
    button.TextEdgeAlpha = pen.fAlpha;
    button.TextEdgeVisible = true;
    button.TextEdgeDistance = Evo::TruncToInt32(pen.fWidth);
}

// Gives the builder a file for the texture, as it takes a path. A brush with its own path returns
// that; a built-in texture is written as a new BMP in the temp folder on each call. Without
// texture, image file or pixels the result is empty.
std::string TMenuPageDescription::TextureFile(Evo::TEvoBrush& brush) {
    if (!brush.fTexturePath.empty()) return brush.fTexturePath;
    if (!brush.fBuiltInTexture || !fImageFile) return {};
    const std::shared_ptr<const Platform::SafeArray> pixels = brush.fBuiltInTexture->Pixels();
    if (pixels == nullptr) return {};
    const std::string path = fTempFolder.NextFileName();
    bool success = false;
    const int32_t result = fImageFile->SaveAsBmp(*pixels, path, success);
    AVCheck(result, "this->SaveAsBmp(Image, Path, (VARIANT_BOOL*)&Success)");
    // The path counts only when both the result code and the success flag agree that the file was
    // written.
    return result == AV::S_OK && success ? path : std::string();
}

// Looks from start, itself included, for a page of the type in the title set. A null title set
// matches pages that belong to none, and -1 means not found.
int32_t TMenuPageDescription::FindPage(int32_t start, int32_t pageType, const TDVDTitleSet* titleSet,
                                       bool backwards) const {
    const int32_t count = static_cast<int32_t>(fPages.size());
    for (int32_t i = start; backwards ? i >= 0 : i < count; i += backwards ? -1 : 1) {
        // Covers a start outside the list, such as a forward search from -1 or a backward one from
        // the page count, before fPages is indexed.
        if (i < 0 || i >= count) break;
        if (fPages[i].fTitleSet.Get() == titleSet && fPages[i].fPage->fType == pageType) return i;
    }
    return -1;
}

// Compares by identity, so a page that was hidden when the pages were collected gives -1.
int32_t TMenuPageDescription::FindPageIndex(const TDVDPage* page) const {
    for (size_t i = 0; i < fPages.size(); ++i) {
        if (fPages[i].fPage.Get() == page) return static_cast<int32_t>(i);
    }
    return -1;
}
