// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/DVDProject.h"

#include <algorithm>

#include "dvd/DVDButton.h"
#include "dvd/FrameContent.h"
#include "evo/EvoContent.h"
#include "evo/EvoXMLText.h"
#include "media/EncodedRates.h"

using namespace Evo;

// Keeps the document of one DVD, points the model's globals at it, estimates its size and reads
// and writes its project file. MakeCurrent has to come before SetXML, which refuses a project that
// is not current. Reading drops the old links and history, takes the children in the order GetXML
// writes them, and hands the page size down to the pages last. For the estimates, GetDurations
// adds up media and visible menu pages, EstimateDiscSize turns those seconds into bytes, and
// EstimateBuildSpace doubles the result.
TDVDProject* CurrentProject = nullptr;

namespace {

// Page sizes a project file may give; larger ones come only from damaged
// files and would size every page image beyond reason.
constexpr int32_t kMaxPageSide = 4096;

// Milliseconds a menu page takes on the disc: a still page is shown for 20 s,
// a page with background video or music plays for 30 s.
double GetMenuPageDuration(const TDVDPage& page) {
    return page.fClipParams->fFilePath.empty() ? 20000.0 : 30000.0;
}

}  // namespace

TDVDProject::TDVDProject()
    : fHistory(MakeRef<TEvoHistory>()),
      fLinkManager(MakeRef<TEvoLinkManager>()),
      fTitleSets(MakeRef<TDVDTitleSetList>()),
      fFirstPlayFiles(MakeRef<TMediaFileComposite>()),
      fButtonMask(MakeRef<TButtonMask>()) {}

TDVDProject::~TDVDProject() {
    fMainPage.Reset();
    fHistory.Reset();
    fTitleSets.Reset();
    fFirstPlayFiles.Reset();
    // Let go after the main page and the title sets, whose pages own link targets.
    fLinkManager.Reset();
    fButtonMask.Reset();
    // When another project is current, the globals point at that one and must be left alone.
    if (!IsCurrent()) return;
    CurrentProject = nullptr;
    LinkManager = nullptr;
    History = nullptr;
    if (auto* allocator = dynamic_cast<TEvoDCA*>(GlobalCA)) allocator->SetDefaultAllocator(nullptr);
}

void TDVDProject::MakeCurrent() {
    CurrentProject = this;
    LinkManager = fLinkManager.Get();
    History = fHistory.Get();
    // The fallback is set only when the global allocator is a TEvoDCA; with none, or one of
    // another type, the cast gives NULL and this step is skipped.
    if (auto* allocator = dynamic_cast<TEvoDCA*>(GlobalCA)) allocator->SetDefaultAllocator(&CreateContent);
}

bool TDVDProject::IsCurrent() const {
    return CurrentProject == this;
}

// Static, so that MakeCurrent can pass its address without tying the allocator to one project
// object.
TEvoContent* TDVDProject::CreateContent(uint32_t id) {
    switch (id) {
        case 256:
            return new TFrameContent();
        case 257:
            return new TDVDButton();
        case 258:
            return new TButtonDefaultRect();
        default:
            return nullptr;
    }
}

void TDVDProject::SetMainPage(TDVDPage* page) {
    fMainPage = Ref<TDVDPage>::Share(page);
}

void TDVDProject::SetPageSize(int32_t width, int32_t height) {
    fPageWidth = width;
    fPageHeight = height;
    if (fMainPage) fMainPage->SetSize(width, height);
    fTitleSets->SetPageSize(width, height);
}

void TDVDProject::SetAspectIndex(int32_t index) {
    // An index out of range is moved to the nearest row instead of failing the read: 5 becomes 1
    // and -3 becomes 0.
    fAspectIndex = std::clamp(index, 0, 1);
}

void TDVDProject::SetDiskFormatIndex(int32_t index) {
    fDiskFormatIndex = std::clamp(index, 0, 1);
}

void TDVDProject::GetDurations(double& titleSeconds, double& menuSeconds) {
    double titles = 0.0;
    double menus = 0.0;
    for (int32_t i = 0; i < fTitleSets->GetCount(); ++i) {
        TDVDTitleSet& titleSet = *fTitleSets->GetTitleSet(i);
        titles += titleSet.fMediaFiles->GetDuration();
        for (int32_t j = 0; j < titleSet.fPageList->GetCount(); ++j) {
            const TDVDPage& page = *titleSet.fPageList->GetPage(j);
            if (page.fVisible) menus += GetMenuPageDuration(page);
        }
    }
    titles += fFirstPlayFiles->GetDuration();
    if (fMainPage && fMainPage->fVisible) menus += GetMenuPageDuration(*fMainPage);
    // The sums are in milliseconds up to here. One visible silent page and one visible page with a
    // background file give 20000 + 30000, so 50 seconds of menus.
    titleSeconds = titles * 0.001;
    menuSeconds = menus * 0.001;
}

double TDVDProject::EstimateDiscSize(const QM3::AVProfile& profile) {
    double titleSeconds = 0.0;
    double menuSeconds = 0.0;
    GetDurations(titleSeconds, menuSeconds);
    // The rates the titles are encoded at, summed in 64 bits: no profile's
    // bitrates can overflow the sum. The factor is the program stream's
    // packet overhead (2048 / 2015).
    const QM3::EncodedRates rates = QM3::DvdEncodedRates(profile);
    const int64_t bitrate = int64_t{rates.video} + rates.audio;
    // With video and audio together at 8,000,000 bits per second, this gives about 1,016,377 +
    // 2048 = 1,018,425 bytes per second.
    const double bytesPerSecond = static_cast<double>(bitrate) * 1.016377171215881 * 0.125 + 2048;
    // Menus count at a fixed rate whatever the profile, so a silent page of 20 seconds adds about
    // 25 million bytes.
    return bytesPerSecond * titleSeconds + 1250667.3548387096 * menuSeconds;
}

double TDVDProject::EstimateBuildSpace(const QM3::AVProfile& profile) {
    return 2 * EstimateDiscSize(profile);
}

void TDVDProject::SetXML(TEvoXMLParser& parser) {
    if (!IsCurrent()) EvoXMLRaise(xeCannotProcessNow, "TDVDProject::SetXML");
    // The old ids have to be gone before the pages below claim theirs. The history goes too,
    // because the lists replace their items unrecorded and old steps would no longer match them.
    fLinkManager->Clear();
    fHistory->Clear();

    // Seven children are always expected: two sizes, the custom mode, the button mask, the
    // profile, the first-play files and the title sets. An eighth is the main page.
    const int32_t count = parser.GetChildNodeCount();
    ChildReader children(parser);
    const int32_t width = children.Int("page_width");
    const int32_t height = children.Int("page_height");
    // Tested before the members are assigned: 1 and 4096 pass, 0 and 4097 raise.
    if (width < 1 || width > kMaxPageSide || height < 1 || height > kMaxPageSide)
        EvoXMLRaise(xeCorruptValue, "TDVDProject::SetXML");
    fPageWidth = width;
    fPageHeight = height;
    fCustomMode = children.Bool("custom_mode");
    fButtonMask->SetXML(children.Next());

    ChildReader profile(children.Next("output_profile"));
    fProfileVersion = profile.Int("profile_version");
    fProfileIndex = profile.Int("profile_index");
    SetAspectIndex(profile.Int("aspect_index"));
    SetDiskFormatIndex(profile.Int("disk_format_index"));
    profile.Done();

    ChildReader firstPlay(children.Next("first_play_video_files"));
    fFirstPlayFiles->SetXML(firstPlay.Next());
    firstPlay.Done();

    fTitleSets->SetXML(children.Next());
    // A project without a main page ends with its title sets; it then keeps
    // none, whatever it held before.
    if (count > 7) {
        // A main page already held is filled again instead of being replaced, so other references
        // to it see the new content.
        if (!fMainPage) fMainPage = MakeRef<TDVDPage>();
        fMainPage->SetXML(children.Next());
    } else {
        fMainPage.Reset();
    }
    // The page elements carry no size of their own, so this must follow the reading of both the
    // title sets and the main page.
    SetPageSize(fPageWidth, fPageHeight);
    children.Done();
}

std::string TDVDProject::GetXML(const std::string& nodeName) {
    const std::string profile = Leaf("profile_version", std::to_string(fProfileVersion)) +
                                Leaf("profile_index", std::to_string(fProfileIndex)) +
                                Leaf("aspect_index", std::to_string(fAspectIndex)) +
                                Leaf("disk_format_index", std::to_string(fDiskFormatIndex));
    // The order must match SetXML. The main page has to stay last, because its presence is told
    // only by the number of children.
    return Element(nodeName.empty() ? "dvd_project" : nodeName,
                   Leaf("page_width", std::to_string(fPageWidth)) +
                       Leaf("page_height", std::to_string(fPageHeight)) +
                       Leaf("custom_mode", Flag(fCustomMode)) + fButtonMask->GetXML("") +
                       Element("output_profile", profile) +
                       Element("first_play_video_files", fFirstPlayFiles->GetXML("")) +
                       fTitleSets->GetXML("") + (fMainPage ? fMainPage->GetXML("") : std::string()));
}
