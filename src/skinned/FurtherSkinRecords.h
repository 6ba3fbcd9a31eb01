// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/skin/PackRecords.h"
#include "platform/skin/SkinRecord.h"

// The skin records of controls the program does not draw itself: a storyboard,
// a relation frame, a device picture, a thumbnail browser, a traffic graph,
// two tree views, a panel list view, a simple diagram and a tree combo box.
// Skins carry them, so a skin loaded and saved again keeps them with all their
// keys. Images are rects in the record's skin picture; points are relative to
// their image. The texts Skin...Name and ...SkinDataName are the IDNames of
// other records. Owned by the skin data; GUI thread.

// A storyboard cell: frame, transition and caption images in the normal,
// active, selected and disabled state, each with its inner corner points.
class TNCTStoryBoardSkinData : public Skin::KeyedSkinRecord<TNCTStoryBoardSkinData, Skin::SkinCustomRecord> {
public:
    explicit TNCTStoryBoardSkinData(std::string idName);

    Platform::RECT EmptyTransImage;
    Platform::RECT FrameRect;
    Platform::POINT FrameLTPoint;
    Platform::POINT FrameRBPoint;
    Platform::RECT TransRect;
    Platform::POINT TransLTPoint;
    Platform::POINT TransRBPoint;
    Platform::RECT CaptionRect;
    Platform::POINT CaptionLTPoint;
    Platform::POINT CaptionRBPoint;
    Platform::RECT ActFrameRect;
    Platform::POINT ActFrameLTPoint;
    Platform::POINT ActFrameRBPoint;
    Platform::RECT ActTransRect;
    Platform::POINT ActTransLTPoint;
    Platform::POINT ActTransRBPoint;
    Platform::RECT ActCaptionRect;
    Platform::POINT ActCaptionLTPoint;
    Platform::POINT ActCaptionRBPoint;
    Platform::RECT SelFrameRect;
    Platform::POINT SelFrameLTPoint;
    Platform::POINT SelFrameRBPoint;
    Platform::RECT SelTransRect;
    Platform::POINT SelTransLTPoint;
    Platform::POINT SelTransRBPoint;
    Platform::RECT SelCaptionRect;
    Platform::POINT SelCaptionLTPoint;
    Platform::POINT SelCaptionRBPoint;
    Platform::RECT DisFrameRect;
    Platform::POINT DisFrameLTPoint;
    Platform::POINT DisFrameRBPoint;
    Platform::RECT DisTransRect;
    Platform::POINT DisTransLTPoint;
    Platform::POINT DisTransRBPoint;
    Platform::RECT DisCaptionRect;
    Platform::POINT DisCaptionLTPoint;
    Platform::POINT DisCaptionRBPoint;
    std::string TextFontName;
    Platform::TFontStyles TextFontStyle;
    int32_t TextFontHeight;
    Platform::TColor TextFontColor;
    std::string CaptionFontName;
    Platform::TFontStyles CaptionFontStyle;
    int32_t CaptionFontHeight;
    Platform::TColor CaptionFontColor;
    Platform::TColor TransparentColor;

    static constexpr std::string_view kKeyword = "storyboard";
    static std::span<const Skin::SkinKey<TNCTStoryBoardSkinData>> Keys();
};

// A frame of four stretched sides, each with its client rect and corner
// points, and a foot.
class TNCTRelationTVSkinData : public Skin::KeyedSkinRecord<TNCTRelationTVSkinData, Skin::SkinCustomRecord> {
public:
    explicit TNCTRelationTVSkinData(std::string idName);

    Platform::RECT LeftRect;
    Platform::RECT LeftClRect;
    Platform::POINT LTLPoint;
    Platform::POINT RTLPoint;
    Platform::POINT LBLPoint;
    Platform::POINT RBLPoint;
    Platform::RECT TopRect;
    Platform::RECT TopClRect;
    Platform::POINT LTTPoint;
    Platform::POINT RTTPoint;
    Platform::POINT LBTPoint;
    Platform::POINT RBTPoint;
    Platform::RECT RightRect;
    Platform::RECT RightClRect;
    Platform::POINT LTRPoint;
    Platform::POINT RTRPoint;
    Platform::POINT LBRPoint;
    Platform::POINT RBRPoint;
    Platform::RECT BottomRect;
    Platform::RECT BottomClRect;
    Platform::POINT LTBPoint;
    Platform::POINT RTBPoint;
    Platform::POINT LBBPoint;
    Platform::POINT RBBPoint;
    Platform::RECT FootRect;
    Platform::TColor TransparentColor;

    static constexpr std::string_view kKeyword = "relationTV";
    static std::span<const Skin::SkinKey<TNCTRelationTVSkinData>> Keys();
};

// The picture of a video device and the screen area in it, with the screen's
// aspect ratio.
class TNCTDeviceSkinData : public Skin::KeyedSkinRecord<TNCTDeviceSkinData, Skin::SkinCustomRecord> {
public:
    explicit TNCTDeviceSkinData(std::string idName);

    Platform::RECT DeviceRect;
    Platform::RECT ScreenRect;
    int32_t AspectX;
    int32_t AspectY;
    Platform::TColor TransparentColor;

    static constexpr std::string_view kKeyword = "videodevice";
    static std::span<const Skin::SkinKey<TNCTDeviceSkinData>> Keys();
};

// A thumbnail browser: item and text images of its PT and PL layouts and item
// images of its PWI layout, normal, selected and active; its fonts and the
// records of its left and right buttons.
class TNCTThumbnailBrowserData
    : public Skin::KeyedSkinRecord<TNCTThumbnailBrowserData, Skin::SkinCustomRecord> {
public:
    explicit TNCTThumbnailBrowserData(std::string idName);

    Platform::RECT PTItemRect;
    Platform::POINT PTLTIPoint;
    Platform::POINT PTRBIPoint;
    Platform::RECT PTSelectItemRect;
    Platform::POINT PTLTSIPoint;
    Platform::POINT PTRBSIPoint;
    Platform::RECT PTActiveItemRect;
    Platform::POINT PTLTSAPoint;
    Platform::POINT PTRBSAPoint;
    Platform::RECT PTTextRect;
    Platform::POINT PTLTTPoint;
    Platform::POINT PTRBTPoint;
    Platform::RECT PTSelectTextRect;
    Platform::POINT PTLTSTPoint;
    Platform::POINT PTRBSTPoint;
    Platform::RECT PTActiveTextRect;
    Platform::POINT PTLTATPoint;
    Platform::POINT PTRBATPoint;
    Platform::RECT PLItemRect;
    Platform::POINT PLLTIPoint;
    Platform::POINT PLRBIPoint;
    Platform::RECT PLSelectItemRect;
    Platform::POINT PLLTSIPoint;
    Platform::POINT PLRBSIPoint;
    Platform::RECT PLActiveItemRect;
    Platform::POINT PLLTSAPoint;
    Platform::POINT PLRBSAPoint;
    Platform::RECT PLTextRect;
    Platform::POINT PLLTTPoint;
    Platform::POINT PLRBTPoint;
    Platform::RECT PLSelectTextRect;
    Platform::POINT PLLTSTPoint;
    Platform::POINT PLRBSTPoint;
    Platform::RECT PLActiveTextRect;
    Platform::POINT PLLTATPoint;
    Platform::POINT PLRBATPoint;
    Platform::RECT PWIItemRect;
    Platform::POINT PWILTIPoint;
    Platform::POINT PWIRBIPoint;
    Platform::RECT PWISelectItemRect;
    Platform::POINT PWILTSIPoint;
    Platform::POINT PWIRBSIPoint;
    Platform::RECT PWIActiveItemRect;
    Platform::POINT PWILTSAPoint;
    Platform::POINT PWIRBSAPoint;
    std::string PTFontName;
    Platform::TFontStyles PTFontStyle;
    int32_t PTFontHeight;
    Platform::TColor PTFontColor;
    std::string PLFontName;
    Platform::TFontStyles PLFontStyle;
    int32_t PLFontHeight;
    Platform::TColor PLFontColor;
    std::string PLFontName1;
    Platform::TFontStyles PLFontStyle1;
    int32_t PLFontHeight1;
    Platform::TColor PLFontColor1;
    int32_t FirstTextInterval;
    int32_t SecondTextInterval;
    std::string LeftButtonSkinDataName;
    std::string RightButtonSkinDataName;

    static constexpr std::string_view kKeyword = "thumbnailbrowser";
    static std::span<const Skin::SkinKey<TNCTThumbnailBrowserData>> Keys();
};

// A traffic graph: its axis, grid and label font.
class TNCTTraffGraphicSkinData
    : public Skin::KeyedSkinRecord<TNCTTraffGraphicSkinData, Skin::SkinCustomRecord> {
public:
    explicit TNCTTraffGraphicSkinData(std::string idName);

    Platform::TColor AxisColor;
    int32_t AxisWidth;
    Platform::TColor GridColor;
    int32_t GridWidth;
    std::string FontName;
    Platform::TFontStyles FontStyle;
    int32_t FontHeight;
    Platform::TColor FontColor;

    static constexpr std::string_view kKeyword = "traffgraphic";
    static std::span<const Skin::SkinKey<TNCTTraffGraphicSkinData>> Keys();
};

// A tree view record with the records of its header and scroll bars, its line
// and text colours and the images of its expand signs and check states.
class TNCTTreeViewSkinData : public Skin::KeyedSkinRecord<TNCTTreeViewSkinData, Skin::SkinTreeViewRecord> {
public:
    explicit TNCTTreeViewSkinData(std::string idName);

    std::string SkinHeaderName;
    std::string SkinVScrollName;
    std::string SkinHScrollName;
    Platform::TColor LineColor;
    Platform::TColor ActiveLineColor;
    Platform::TColor GridColor;
    Platform::TColor LevelDrawColor;
    Platform::TColor Transparent;
    Platform::TColor FontActiveColor;
    Platform::TColor FontSelectedColor;
    Platform::RECT Expand;
    Platform::RECT NotExpand;
    Platform::RECT SelectExpand;
    Platform::RECT SelectNotExpand;
    Platform::RECT NotChecked;
    Platform::RECT AllChecked;
    Platform::RECT Checked;
    Platform::RECT ClickNotChecked;
    Platform::RECT ClickAllChecked;
    Platform::RECT ClickChecked;
    Platform::RECT ActiveNotChecked;
    Platform::RECT ActiveAllChecked;
    Platform::RECT ActiveChecked;

    static constexpr std::string_view kKeyword = "exttreeview";
    static std::span<const Skin::SkinKey<TNCTTreeViewSkinData>> Keys();
};

// A tree view drawn from colours: item and root item fonts, the records of
// its header, check box and scroll bars, item colours and expand signs. Not a
// tree view record, despite the name.
class TNCTExtTreeViewSkinData : public Skin::KeyedSkinRecord<TNCTExtTreeViewSkinData, Skin::SkinRecord> {
public:
    explicit TNCTExtTreeViewSkinData(std::string idName);

    std::string FontName;
    Platform::TFontStyles FontStyle;
    int32_t FontHeight;
    Platform::TColor FontColor;
    std::string RootItemFontName;
    Platform::TFontStyles RootItemFontStyle;
    int32_t RootItemFontHeight;
    Platform::TColor RootItemFontColor;
    std::string SkinHeaderName;
    std::string SkinCheckBoxName;
    std::string SkinVScrollName;
    std::string SkinHScrollName;
    Platform::TColor ItemColor;
    Platform::TColor ItemSecondColor;
    Platform::TColor ItemActiveColor;
    Platform::TColor GridColor;
    Platform::TColor LevelDrawColor;
    Platform::TColor TransparentColor;
    Platform::TColor FontActiveColor;
    Platform::TColor FontSelectedColor;
    Platform::RECT Expand;
    Platform::RECT NotExpand;

    static constexpr std::string_view kKeyword = "ncttreeview";
    static std::span<const Skin::SkinKey<TNCTExtTreeViewSkinData>> Keys();
};

// A list view of panels: the records of its header, check box and vertical
// scroll bar, its font and item colours.
class TNCTPanelListViewSkinData
    : public Skin::KeyedSkinRecord<TNCTPanelListViewSkinData, Skin::SkinCustomRecord> {
public:
    explicit TNCTPanelListViewSkinData(std::string idName);

    std::string SkinHeaderName;
    std::string SkinCheckBoxName;
    std::string SkinVScrollName;
    std::string FontName;
    Platform::TFontStyles FontStyle;
    int32_t FontHeight;
    Platform::TColor FontColor;
    Platform::TColor ItemColor;
    Platform::TColor ItemSecondColor;
    Platform::TColor ItemActiveColor;
    Platform::TColor GridColor;

    static constexpr std::string_view kKeyword = "panellistview";
    static std::span<const Skin::SkinKey<TNCTPanelListViewSkinData>> Keys();
};

// A simple diagram: its font, background, grid, axis and section colours.
class TNCTSimpleDiagramSkinData
    : public Skin::KeyedSkinRecord<TNCTSimpleDiagramSkinData, Skin::SkinCustomRecord> {
public:
    explicit TNCTSimpleDiagramSkinData(std::string idName);

    std::string FontName;
    Platform::TFontStyles FontStyle;
    int32_t FontHeight;
    Platform::TColor FontColor;
    Platform::TColor BGColor;
    Platform::TColor GridColor;
    Platform::TColor AxisColor;
    Platform::TColor ActiveSectionColor;
    Platform::TColor LineSectionColor;

    static constexpr std::string_view kKeyword = "simplediagram";
    static std::span<const Skin::SkinKey<TNCTSimpleDiagramSkinData>> Keys();
};

// A combo box that drops down a tree: "skinrect" with LTPoint and RBPoint is
// the box, stretched between the points; the box when focused and disabled,
// the records of the drop-down tree (an "ncttreeview"), its panel and button,
// the font and the drop-down triangle.
class TNCTTreeComboBoxSkinData : public Skin::KeyedSkinRecord<TNCTTreeComboBoxSkinData, Skin::SkinRecord> {
public:
    explicit TNCTTreeComboBoxSkinData(std::string idName);

    Platform::POINT LTPoint;
    Platform::POINT RBPoint;
    Platform::RECT FocusedSkinRect;
    Platform::RECT DisabledSkinRect;
    std::string SkinExtTreeViewName;
    std::string SkinPanelName;
    std::string SkinButtonName;
    std::string FontName;
    Platform::TFontStyles FontStyle;
    int32_t FontHeight;
    Platform::TColor FontColor;
    int32_t LeftOffset;
    Platform::RECT TriangleSkinRect;
    Platform::TColor TriangleTransparentColor;

    static constexpr std::string_view kKeyword = "treecombobox";
    static std::span<const Skin::SkinKey<TNCTTreeComboBoxSkinData>> Keys();
};
