// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/OwnSkinRecordFactory.h"

#include <array>

#include "skinned/ControlSkinRecords.h"
#include "skinned/FurtherSkinRecords.h"
#include "skinned/TimelineSkinRecords.h"
#include "skinned/UcpSkinData.h"

namespace {

using Maker = std::unique_ptr<Skin::SkinRecord> (*)(std::string idName);

// Maps a skin keyword to a function that builds the matching record. Create searches a
// compile-time table of the program's own kinds and hands a keyword it does not find there to the
// pack's factory.
struct OwnKind {
    std::string_view keyword;
    Maker make;
};

template <class Record>
constexpr OwnKind Kind() {
    // The lambda captures nothing, so it converts to a plain function pointer and the table can be
    // constexpr. A new record type needs a kKeyword and a constructor that takes the id name.
    return {Record::kKeyword, [](std::string idName) -> std::unique_ptr<Skin::SkinRecord> {
                return std::make_unique<Record>(std::move(idName));
            }};
}

constexpr std::array kOwnKinds = {
    Kind<TORBTimelineSkinData>(),      Kind<TORBEnvelopeSkinData>(),
    Kind<TNCTMaskSpinSkinData>(),      Kind<TNCTDiskInfoViewSkinData>(),
    Kind<TNCTMultyTrimSkinData>(),     Kind<TNCTDiskInfoSkinData>(),
    Kind<TORBScaleSliderSkinData3>(),  Kind<TORBScaleSliderSkinData>(),
    Kind<TORBSelectionSkinData>(),     Kind<TORBAudioSelectionSkinData>(),
    Kind<TORBGroupLineSkinData>(),     Kind<TNCTFormShadowSkinData>(),
    Kind<TORBLineSkinData>(),          Kind<TNCTBoundlessSliderSkinData>(),
    Kind<TORBSliderSkinData>(),        Kind<TNCTStoryBoardSkinData>(),
    Kind<TNCTRelationTVSkinData>(),    Kind<TNCTDeviceSkinData>(),
    Kind<TNCTThumbnailBrowserData>(),  Kind<TNCTTraffGraphicSkinData>(),
    Kind<TNCTTreeViewSkinData>(),      Kind<TNCTExtTreeViewSkinData>(),
    Kind<TNCTPanelListViewSkinData>(), Kind<TNCTSimpleDiagramSkinData>(),
    Kind<TNCTTreeComboBoxSkinData>(),  Kind<UcpSkinData>(),
};

const Skin::PackRecordFactory kPackFactory;

}  // namespace

std::unique_ptr<Skin::SkinRecord> OwnSkinRecordFactory::Create(std::string_view keyword,
                                                               std::string idName) const {
    // The comparison is exact, including case, and the first match wins, so a keyword listed here
    // takes precedence over the pack's factory.
    for (const OwnKind& kind : kOwnKinds)
        if (kind.keyword == keyword) return kind.make(std::move(idName));
    // idName is still intact here, since the loop moves it only when it returns.
    return kPackFactory.Create(keyword, std::move(idName));
}
