// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/skin/PackRecords.h"
#include "platform/skin/SkinRecord.h"

// The skin records of the program's skinned controls: the multi-trim position
// bar, the disc-usage gauge, the disc information bar, the boundless slider,
// the form shadow, the time spin edit and a slider of the pack's maker. Images
// are rects in the record's skin picture; client rects and corner points are
// relative to their image. Owned by the skin data; GUI thread.

// The multi-trim bar: a track bar record with its ranges, zoom area and markers.
class TNCTMultyTrimSkinData : public Skin::KeyedSkinRecord<TNCTMultyTrimSkinData, Skin::SkinTrackBarRecord> {
public:
    explicit TNCTMultyTrimSkinData(std::string idName);

    Platform::RECT SmallButtonRect;
    int32_t YForThumb;
    Platform::RECT ActiveSmallButtonRect;
    Platform::RECT ResizeBorderRect;
    Platform::RECT SelectionRect;
    Platform::RECT ClSelRect;
    Platform::POINT LTSelPoint;
    Platform::POINT RTSelPoint;
    Platform::POINT LBSelPoint;
    Platform::POINT RBSelPoint;
    Platform::RECT FadeRect;
    Platform::RECT ClFadeRect;
    Platform::POINT LTFadePoint;
    Platform::POINT RTFadePoint;
    Platform::POINT LBFadePoint;
    Platform::POINT RBFadePoint;
    Platform::RECT LeftBoundaryRect;
    Platform::RECT RightBoundaryRect;
    Platform::RECT ZoomRectLeft;
    Platform::RECT ZoomRectRight;
    Platform::RECT ZoomMoveRect;
    int32_t YForChangeZoomArea;
    Platform::RECT ClZMRect;
    Platform::POINT LTZMPoint;
    Platform::POINT RTZMPoint;
    Platform::POINT LBZMPoint;
    Platform::POINT RBZMPoint;
    Platform::RECT MarkerRect;
    Platform::RECT ActiveMarkerRect;
    Platform::RECT FixedMarkerRect;
    int32_t YForMarker;
    Platform::TColor TriangleColor;
    Platform::TColor TriangleBorderColor;
    Platform::TColor TransparentColor;
    int32_t YBetweenScale;

    static constexpr std::string_view kKeyword = "multytrim";
    static std::span<const Skin::SkinKey<TNCTMultyTrimSkinData>> Keys();
};

// The disc-usage gauge: its image as free and as used space.
class TNCTDiskInfoViewSkinData
    : public Skin::KeyedSkinRecord<TNCTDiskInfoViewSkinData, Skin::SkinCustomRecord> {
public:
    explicit TNCTDiskInfoViewSkinData(std::string idName);

    Platform::RECT FreeRect;
    Platform::RECT UsedRect;

    static constexpr std::string_view kKeyword = "diskinfoview";
    static std::span<const Skin::SkinKey<TNCTDiskInfoViewSkinData>> Keys();
};

// A disc information bar: used, free and remaining parts, each from a left,
// a middle and a right image, and a legend. Made in code its font height is
// 12; loaded from a section without one it is 14.
class TNCTDiskInfoSkinData : public Skin::KeyedSkinRecord<TNCTDiskInfoSkinData, Skin::SkinCustomRecord> {
public:
    explicit TNCTDiskInfoSkinData(std::string idName);

    std::string fontname;
    Platform::TFontStyles fontstyle;
    int32_t fontheight;
    Platform::TColor fontcolor;
    Platform::RECT UsedLRect;
    Platform::RECT UsedMRect;
    Platform::RECT UsedRRect;
    Platform::RECT FreeLRect;
    Platform::RECT FreeMRect;
    Platform::RECT FreeRRect;
    Platform::RECT RemainingLRect;
    Platform::RECT RemainingMRect;
    Platform::RECT RemainingRRect;
    Platform::RECT LegendUsedRect;
    Platform::RECT LegendFreeRect;
    Platform::RECT LegendRemainingRect;

    static constexpr std::string_view kKeyword = "diskinfo";
    static std::span<const Skin::SkinKey<TNCTDiskInfoSkinData>> Keys();
};

// The boundless slider: its thumb, with inner points relative to the thumb's
// image, and the area the thumb runs in, relative to "skinrect".
class TNCTBoundlessSliderSkinData
    : public Skin::KeyedSkinRecord<TNCTBoundlessSliderSkinData, Skin::SkinCustomRecord> {
public:
    explicit TNCTBoundlessSliderSkinData(std::string idName);

    Platform::RECT ThumbRect;
    Platform::POINT ThumbLT;
    Platform::POINT ThumbRB;
    Platform::RECT ProgressArea;

    static constexpr std::string_view kKeyword = "boundlessslider";
    static std::span<const Skin::SkinKey<TNCTBoundlessSliderSkinData>> Keys();
};

// The form shadow: a second picture (-1 for none) and the spacing at each side.
class TNCTFormShadowSkinData : public Skin::KeyedSkinRecord<TNCTFormShadowSkinData, Skin::SkinCustomRecord> {
public:
    explicit TNCTFormShadowSkinData(std::string idName);

    int32_t FormImageIndex;
    int32_t LeftSpacing;
    int32_t TopSpacing;
    int32_t RightSpacing;
    int32_t BottomSpacing;

    static constexpr std::string_view kKeyword = "formshadow";
    static std::span<const Skin::SkinKey<TNCTFormShadowSkinData>> Keys();
};

// The time spin edit: an edit record naming the records of its up-down and of
// the up-down's buttons.
class TNCTMaskSpinSkinData : public Skin::KeyedSkinRecord<TNCTMaskSpinSkinData, Skin::SkinEditRecord> {
public:
    explicit TNCTMaskSpinSkinData(std::string idName);

    std::string SkinUpDownName;
    std::string SkinButtonName;

    static constexpr std::string_view kKeyword = "maskspin";
    static std::span<const Skin::SkinKey<TNCTMaskSpinSkinData>> Keys();
};

// A slider of the pack's maker, which the program does not draw: its track
// and button images, normal and disabled, a mask picture (-1 for none), a
// frame size and an orientation (-1 unless given).
class TORBSliderSkinData : public Skin::KeyedSkinRecord<TORBSliderSkinData, Skin::SkinCustomRecord> {
public:
    explicit TORBSliderSkinData(std::string idName);

    int32_t MaskButtonPicture;
    Platform::RECT LeftTrackFrame;
    Platform::RECT RightTrackFrame;
    Platform::RECT ButtonRect;
    Platform::RECT DisabledLeftTrackFrame;
    Platform::RECT DisabledRightTrackFrame;
    Platform::RECT DisabledButtonRect;
    int32_t FrameSize;
    int32_t OrientationType;

    static constexpr std::string_view kKeyword = "orbslider";
    static std::span<const Skin::SkinKey<TORBSliderSkinData>> Keys();
};
