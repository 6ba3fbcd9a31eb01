// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/ControlSkinRecords.h"

#include <vector>

using Skin::Key;
using Skin::PixelKey;
using Skin::SkinKey;

TNCTMultyTrimSkinData::TNCTMultyTrimSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    // This has to run in the derived constructor: the fields below the base do not exist yet while
    // the base is being constructed, and writing them from there would be undefined. The plain
    // integers have no initialiser of their own, so until this call they hold no defined value.
    SetMadeValues();
}

// The table ties each key name to the member it fills. It lists only what this class adds to the
// track bar record. A new field needs an entry here as well as a declaration, or nothing in this
// file gives it a name to be loaded by or a starting value.
std::span<const SkinKey<TNCTMultyTrimSkinData>> TNCTMultyTrimSkinData::Keys() {
    using R = TNCTMultyTrimSkinData;
    // Built once, on the first call, and kept for the life of the program. The returned span only
    // points into this vector, so a plain local would leave the caller with dangling memory.
    // Distances in pixels are entered through PixelKey, all other fields through Key.
    static const std::vector<SkinKey<R>> keys = {
        Key("SmallButtonRect", &R::SmallButtonRect),
        PixelKey("YForThumb", &R::YForThumb),
        Key("ActiveSmallButtonRect", &R::ActiveSmallButtonRect),
        Key("ResizeBorderRect", &R::ResizeBorderRect),
        Key("SelectionRect", &R::SelectionRect),
        Key("ClSelRect", &R::ClSelRect),
        Key("LTSelPoint", &R::LTSelPoint),
        Key("RTSelPoint", &R::RTSelPoint),
        Key("LBSelPoint", &R::LBSelPoint),
        Key("RBSelPoint", &R::RBSelPoint),
        Key("FadeRect", &R::FadeRect),
        Key("ClFadeRect", &R::ClFadeRect),
        Key("LTFadePoint", &R::LTFadePoint),
        Key("RTFadePoint", &R::RTFadePoint),
        Key("LBFadePoint", &R::LBFadePoint),
        Key("RBFadePoint", &R::RBFadePoint),
        Key("LeftBoundaryRect", &R::LeftBoundaryRect),
        Key("RightBoundaryRect", &R::RightBoundaryRect),
        Key("ZoomRectLeft", &R::ZoomRectLeft),
        Key("ZoomRectRight", &R::ZoomRectRight),
        Key("ZoomMoveRect", &R::ZoomMoveRect),
        PixelKey("YForChangeZoomArea", &R::YForChangeZoomArea),
        Key("ClZMRect", &R::ClZMRect),
        Key("LTZMPoint", &R::LTZMPoint),
        Key("RTZMPoint", &R::RTZMPoint),
        Key("LBZMPoint", &R::LBZMPoint),
        Key("RBZMPoint", &R::RBZMPoint),
        Key("MarkerRect", &R::MarkerRect),
        Key("ActiveMarkerRect", &R::ActiveMarkerRect),
        Key("FixedMarkerRect", &R::FixedMarkerRect),
        PixelKey("YForMarker", &R::YForMarker),
        Key("TriangleColor", &R::TriangleColor),
        Key("TriangleBorderColor", &R::TriangleBorderColor),
        Key("TransparentColor", &R::TransparentColor),
        PixelKey("YBetweenScale", &R::YBetweenScale),
    };
    return keys;
}

TNCTDiskInfoViewSkinData::TNCTDiskInfoViewSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    // Called here and not in the base for the same reason as in the multi-trim record: the members
    // must exist first.
    SetMadeValues();
}

std::span<const SkinKey<TNCTDiskInfoViewSkinData>> TNCTDiskInfoViewSkinData::Keys() {
    using R = TNCTDiskInfoViewSkinData;
    // The two rects do not weigh the same for the gauge: TNCTDiskInfoView takes the size of both
    // discs from FreeRect and only the top-left corner from UsedRect. An empty FreeRect therefore
    // leaves the gauge without an image.
    static const std::vector<SkinKey<R>> keys = {
        Key("FreeRect", &R::FreeRect),
        Key("UsedRect", &R::UsedRect),
    };
    return keys;
}

TNCTDiskInfoSkinData::TNCTDiskInfoSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTDiskInfoSkinData>> TNCTDiskInfoSkinData::Keys() {
    using R = TNCTDiskInfoSkinData;
    // The height is the one entry with two defaults: 12 is the value of a record made in code, 14
    // that of a record loaded from a section without the key. Swapping them would change both
    // cases. The other entries give one default or none.
    static const std::vector<SkinKey<R>> keys = {
        Key("fontname", &R::fontname, "Arial"),    Key("fontstyle", &R::fontstyle),
        Key("fontheight", &R::fontheight, 12, 14), Key("fontcolor", &R::fontcolor),
        Key("UsedLRect", &R::UsedLRect),           Key("UsedMRect", &R::UsedMRect),
        Key("UsedRRect", &R::UsedRRect),           Key("FreeLRect", &R::FreeLRect),
        Key("FreeMRect", &R::FreeMRect),           Key("FreeRRect", &R::FreeRRect),
        Key("RemainingLRect", &R::RemainingLRect), Key("RemainingMRect", &R::RemainingMRect),
        Key("RemainingRRect", &R::RemainingRRect), Key("LegendUsedRect", &R::LegendUsedRect),
        Key("LegendFreeRect", &R::LegendFreeRect), Key("LegendRemainingRect", &R::LegendRemainingRect),
    };
    return keys;
}

TNCTBoundlessSliderSkinData::TNCTBoundlessSliderSkinData(std::string idName)
    : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTBoundlessSliderSkinData>> TNCTBoundlessSliderSkinData::Keys() {
    using R = TNCTBoundlessSliderSkinData;
    // The points and the area are measured from different origins, the thumb's image and
    // "skinrect", so they cannot be compared without shifting one of them.
    static const std::vector<SkinKey<R>> keys = {
        Key("ThumbRect", &R::ThumbRect),
        Key("ThumbLT", &R::ThumbLT),
        Key("ThumbRB", &R::ThumbRB),
        Key("ProgressArea", &R::ProgressArea),
    };
    return keys;
}

TNCTFormShadowSkinData::TNCTFormShadowSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTFormShadowSkinData>> TNCTFormShadowSkinData::Keys() {
    using R = TNCTFormShadowSkinData;
    // The index must start at -1, which stands for no second picture; a default of 0 would be a
    // picture number. The spacings are pixel distances and so use PixelKey.
    static const std::vector<SkinKey<R>> keys = {
        Key("FormImageIndex", &R::FormImageIndex, -1), PixelKey("LeftSpacing", &R::LeftSpacing),
        PixelKey("TopSpacing", &R::TopSpacing),        PixelKey("RightSpacing", &R::RightSpacing),
        PixelKey("BottomSpacing", &R::BottomSpacing),
    };
    return keys;
}

TNCTMaskSpinSkinData::TNCTMaskSpinSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTMaskSpinSkinData>> TNCTMaskSpinSkinData::Keys() {
    using R = TNCTMaskSpinSkinData;
    // These are names of other records, not images. A section that leaves them out still refers to
    // "vupdown" and "resizebutton", so renaming a default here changes which records such a spin
    // edit asks for.
    static const std::vector<SkinKey<R>> keys = {
        Key("SkinUpDownName", &R::SkinUpDownName, "vupdown"),
        Key("SkinButtonName", &R::SkinButtonName, "resizebutton"),
    };
    return keys;
}

TORBSliderSkinData::TORBSliderSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TORBSliderSkinData>> TORBSliderSkinData::Keys() {
    using R = TORBSliderSkinData;
    // Both -1 defaults mark a value that was not given. OrientationType is a plain number and goes
    // through Key, while FrameSize is a length and goes through PixelKey.
    static const std::vector<SkinKey<R>> keys = {
        Key("MaskButtonPicture", &R::MaskButtonPicture, -1),
        Key("LeftTrackFrame", &R::LeftTrackFrame),
        Key("RightTrackFrame", &R::RightTrackFrame),
        Key("ButtonRect", &R::ButtonRect),
        Key("DisabledLeftTrackFrame", &R::DisabledLeftTrackFrame),
        Key("DisabledRightTrackFrame", &R::DisabledRightTrackFrame),
        Key("DisabledButtonRect", &R::DisabledButtonRect),
        PixelKey("FrameSize", &R::FrameSize),
        Key("OrientationType", &R::OrientationType, -1),
    };
    return keys;
}
