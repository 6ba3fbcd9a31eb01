// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/FurtherSkinRecords.h"

#include <vector>

using Skin::Key;
using Skin::PixelKey;
using Skin::SkinKey;

namespace {

// Ties the fields of ten skin record classes to the key texts that stand for them in a skin. Each
// class has two parts here: a constructor that hands the IDName to KeyedSkinRecord and then calls
// SetMadeValues, and a static Keys() that returns a table of key text, member pointer and, for
// some keys, a value. A table belongs to the class, not to an object, so all records of one kind
// share it. It is built on the first call of Keys() and stays unchanged afterwards. The colours
// that follow are the values the tables use for their colour keys.
constexpr Platform::TColor kWhite = Platform::RGB(255, 255, 255);
constexpr Platform::TColor kSilver = Platform::RGB(192, 192, 192);
constexpr Platform::TColor kGrey = Platform::RGB(128, 128, 128);
constexpr Platform::TColor kGreen = Platform::RGB(0, 128, 0);
constexpr Platform::TColor kBlue = Platform::RGB(0, 0, 255);
constexpr Platform::TColor kYellow = Platform::RGB(255, 255, 0);
// Serves as the value of the transparent colour keys in both tree views and in the tree combo box
// triangle. The storyboard, relation frame and device tables give their TransparentColor no value.
constexpr Platform::TColor kMagenta = Platform::RGB(255, 0, 255);
// Index 19 is the Windows system colour for the text of an inactive caption. Being constexpr, this
// cannot hold the colour the user has set on the desktop, only a constant that stands for it, so
// it must be resolved before its red, green and blue parts mean anything.
constexpr Platform::TColor kInactiveCaptionText = Platform::SystemColor(19);

}  // namespace

// The IDName is moved into the base, so idName must not be read in the constructor body.
TNCTStoryBoardSkinData::TNCTStoryBoardSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    // Called from the body and not from the base constructor, because the fields of this class,
    // among them the std::string ones, are constructed only after the base. The other nine
    // constructors follow the same order.
    SetMadeValues();
}

// Static, so the table can be read without a record at hand. The span only views the entries and
// owns nothing.
std::span<const SkinKey<TNCTStoryBoardSkinData>> TNCTStoryBoardSkinData::Keys() {
    using R = TNCTStoryBoardSkinData;
    // Each key text equals the name of its field, and the entries follow the order of the
    // declarations in the class. A new field needs an entry here as well, or no key stands for it.
    // The compiler checks neither the spelling nor the pairing: "SelTransRect" with
    // &R::ActTransRect would still build, since both are rects. The pattern is nine keys for each
    // of four states, with no prefix, Act, Sel and Dis, which makes 36, plus EmptyTransImage, two
    // fonts of four keys and the transparent colour, 46 in all.
    static const std::vector<SkinKey<R>> keys = {
        Key("EmptyTransImage", &R::EmptyTransImage),
        Key("FrameRect", &R::FrameRect),
        Key("FrameLTPoint", &R::FrameLTPoint),
        Key("FrameRBPoint", &R::FrameRBPoint),
        Key("TransRect", &R::TransRect),
        Key("TransLTPoint", &R::TransLTPoint),
        Key("TransRBPoint", &R::TransRBPoint),
        Key("CaptionRect", &R::CaptionRect),
        Key("CaptionLTPoint", &R::CaptionLTPoint),
        Key("CaptionRBPoint", &R::CaptionRBPoint),
        Key("ActFrameRect", &R::ActFrameRect),
        Key("ActFrameLTPoint", &R::ActFrameLTPoint),
        Key("ActFrameRBPoint", &R::ActFrameRBPoint),
        Key("ActTransRect", &R::ActTransRect),
        Key("ActTransLTPoint", &R::ActTransLTPoint),
        Key("ActTransRBPoint", &R::ActTransRBPoint),
        Key("ActCaptionRect", &R::ActCaptionRect),
        Key("ActCaptionLTPoint", &R::ActCaptionLTPoint),
        Key("ActCaptionRBPoint", &R::ActCaptionRBPoint),
        Key("SelFrameRect", &R::SelFrameRect),
        Key("SelFrameLTPoint", &R::SelFrameLTPoint),
        Key("SelFrameRBPoint", &R::SelFrameRBPoint),
        Key("SelTransRect", &R::SelTransRect),
        Key("SelTransLTPoint", &R::SelTransLTPoint),
        Key("SelTransRBPoint", &R::SelTransRBPoint),
        Key("SelCaptionRect", &R::SelCaptionRect),
        Key("SelCaptionLTPoint", &R::SelCaptionLTPoint),
        Key("SelCaptionRBPoint", &R::SelCaptionRBPoint),
        Key("DisFrameRect", &R::DisFrameRect),
        Key("DisFrameLTPoint", &R::DisFrameLTPoint),
        Key("DisFrameRBPoint", &R::DisFrameRBPoint),
        Key("DisTransRect", &R::DisTransRect),
        Key("DisTransLTPoint", &R::DisTransLTPoint),
        Key("DisTransRBPoint", &R::DisTransRBPoint),
        Key("DisCaptionRect", &R::DisCaptionRect),
        Key("DisCaptionLTPoint", &R::DisCaptionLTPoint),
        Key("DisCaptionRBPoint", &R::DisCaptionRBPoint),
        Key("TextFontName", &R::TextFontName, "Arial"),
        Key("TextFontStyle", &R::TextFontStyle),
        Key("TextFontHeight", &R::TextFontHeight, 14),
        Key("TextFontColor", &R::TextFontColor),
        Key("CaptionFontName", &R::CaptionFontName, "Arial"),
        Key("CaptionFontStyle", &R::CaptionFontStyle),
        Key("CaptionFontHeight", &R::CaptionFontHeight, 14),
        Key("CaptionFontColor", &R::CaptionFontColor),
        Key("TransparentColor", &R::TransparentColor),
    };
    // Converts the vector to a span without copying. This is valid after the return only because
    // the vector is static; with a plain local one the span would point at freed memory. The
    // vector is also const, so it cannot grow and move its entries under a span that a caller
    // still holds.
    return keys;
}

TNCTRelationTVSkinData::TNCTRelationTVSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTRelationTVSkinData>> TNCTRelationTVSkinData::Keys() {
    using R = TNCTRelationTVSkinData;
    // Six keys for each side, two rects and then four points. The letter before "Point" tells
    // which side a point belongs to, so LBTPoint goes with TopRect and LTBPoint with BottomRect.
    // The two are easily swapped, and as both are points the compiler would not notice.
    static const std::vector<SkinKey<R>> keys = {
        Key("LeftRect", &R::LeftRect),     Key("LeftClRect", &R::LeftClRect),
        Key("LTLPoint", &R::LTLPoint),     Key("RTLPoint", &R::RTLPoint),
        Key("LBLPoint", &R::LBLPoint),     Key("RBLPoint", &R::RBLPoint),
        Key("TopRect", &R::TopRect),       Key("TopClRect", &R::TopClRect),
        Key("LTTPoint", &R::LTTPoint),     Key("RTTPoint", &R::RTTPoint),
        Key("LBTPoint", &R::LBTPoint),     Key("RBTPoint", &R::RBTPoint),
        Key("RightRect", &R::RightRect),   Key("RightClRect", &R::RightClRect),
        Key("LTRPoint", &R::LTRPoint),     Key("RTRPoint", &R::RTRPoint),
        Key("LBRPoint", &R::LBRPoint),     Key("RBRPoint", &R::RBRPoint),
        Key("BottomRect", &R::BottomRect), Key("BottomClRect", &R::BottomClRect),
        Key("LTBPoint", &R::LTBPoint),     Key("RTBPoint", &R::RTBPoint),
        Key("LBBPoint", &R::LBBPoint),     Key("RBBPoint", &R::RBBPoint),
        Key("FootRect", &R::FootRect),     Key("TransparentColor", &R::TransparentColor),
    };
    return keys;
}

TNCTDeviceSkinData::TNCTDeviceSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTDeviceSkinData>> TNCTDeviceSkinData::Keys() {
    using R = TNCTDeviceSkinData;
    // No key here carries a value of its own, not even AspectX and AspectY. Code that divides by
    // one of them has to consider zero, as nothing in this table rules it out.
    static const std::vector<SkinKey<R>> keys = {
        Key("DeviceRect", &R::DeviceRect),
        Key("ScreenRect", &R::ScreenRect),
        Key("AspectX", &R::AspectX),
        Key("AspectY", &R::AspectY),
        Key("TransparentColor", &R::TransparentColor),
    };
    return keys;
}

TNCTThumbnailBrowserData::TNCTThumbnailBrowserData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTThumbnailBrowserData>> TNCTThumbnailBrowserData::Keys() {
    using R = TNCTThumbnailBrowserData;
    // PT and PL have 18 keys each, three item images and three text images with two points apiece.
    // PWI has 9, as it has no text images. The point names are not regular: those of an active
    // item end in SAPoint, as in PTLTSAPoint, but those of an active text end in ATPoint, as in
    // PTLTATPoint. PL has a second font, whose keys end in 1. Both button keys carry the same
    // text, "button", so by these values left and right refer to one and the same record.
    static const std::vector<SkinKey<R>> keys = {
        Key("PTItemRect", &R::PTItemRect),
        Key("PTLTIPoint", &R::PTLTIPoint),
        Key("PTRBIPoint", &R::PTRBIPoint),
        Key("PTSelectItemRect", &R::PTSelectItemRect),
        Key("PTLTSIPoint", &R::PTLTSIPoint),
        Key("PTRBSIPoint", &R::PTRBSIPoint),
        Key("PTActiveItemRect", &R::PTActiveItemRect),
        Key("PTLTSAPoint", &R::PTLTSAPoint),
        Key("PTRBSAPoint", &R::PTRBSAPoint),
        Key("PTTextRect", &R::PTTextRect),
        Key("PTLTTPoint", &R::PTLTTPoint),
        Key("PTRBTPoint", &R::PTRBTPoint),
        Key("PTSelectTextRect", &R::PTSelectTextRect),
        Key("PTLTSTPoint", &R::PTLTSTPoint),
        Key("PTRBSTPoint", &R::PTRBSTPoint),
        Key("PTActiveTextRect", &R::PTActiveTextRect),
        Key("PTLTATPoint", &R::PTLTATPoint),
        Key("PTRBATPoint", &R::PTRBATPoint),
        Key("PLItemRect", &R::PLItemRect),
        Key("PLLTIPoint", &R::PLLTIPoint),
        Key("PLRBIPoint", &R::PLRBIPoint),
        Key("PLSelectItemRect", &R::PLSelectItemRect),
        Key("PLLTSIPoint", &R::PLLTSIPoint),
        Key("PLRBSIPoint", &R::PLRBSIPoint),
        Key("PLActiveItemRect", &R::PLActiveItemRect),
        Key("PLLTSAPoint", &R::PLLTSAPoint),
        Key("PLRBSAPoint", &R::PLRBSAPoint),
        Key("PLTextRect", &R::PLTextRect),
        Key("PLLTTPoint", &R::PLLTTPoint),
        Key("PLRBTPoint", &R::PLRBTPoint),
        Key("PLSelectTextRect", &R::PLSelectTextRect),
        Key("PLLTSTPoint", &R::PLLTSTPoint),
        Key("PLRBSTPoint", &R::PLRBSTPoint),
        Key("PLActiveTextRect", &R::PLActiveTextRect),
        Key("PLLTATPoint", &R::PLLTATPoint),
        Key("PLRBATPoint", &R::PLRBATPoint),
        Key("PWIItemRect", &R::PWIItemRect),
        Key("PWILTIPoint", &R::PWILTIPoint),
        Key("PWIRBIPoint", &R::PWIRBIPoint),
        Key("PWISelectItemRect", &R::PWISelectItemRect),
        Key("PWILTSIPoint", &R::PWILTSIPoint),
        Key("PWIRBSIPoint", &R::PWIRBSIPoint),
        Key("PWIActiveItemRect", &R::PWIActiveItemRect),
        Key("PWILTSAPoint", &R::PWILTSAPoint),
        Key("PWIRBSAPoint", &R::PWIRBSAPoint),
        Key("PTFontName", &R::PTFontName, "Arial"),
        Key("PTFontStyle", &R::PTFontStyle),
        Key("PTFontHeight", &R::PTFontHeight, 14),
        Key("PTFontColor", &R::PTFontColor),
        Key("PLFontName", &R::PLFontName, "Arial"),
        Key("PLFontStyle", &R::PLFontStyle),
        Key("PLFontHeight", &R::PLFontHeight, 14),
        Key("PLFontColor", &R::PLFontColor),
        Key("PLFontName1", &R::PLFontName1, "Arial"),
        Key("PLFontStyle1", &R::PLFontStyle1),
        Key("PLFontHeight1", &R::PLFontHeight1, 14),
        Key("PLFontColor1", &R::PLFontColor1),
        PixelKey("FirstTextInterval", &R::FirstTextInterval),
        PixelKey("SecondTextInterval", &R::SecondTextInterval),
        Key("LeftButtonSkinDataName", &R::LeftButtonSkinDataName, "button"),
        Key("RightButtonSkinDataName", &R::RightButtonSkinDataName, "button"),
    };
    return keys;
}

TNCTTraffGraphicSkinData::TNCTTraffGraphicSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTTraffGraphicSkinData>> TNCTTraffGraphicSkinData::Keys() {
    using R = TNCTTraffGraphicSkinData;
    // The two widths use PixelKey while FontHeight uses Key, although all three fields are
    // int32_t. Key accepts such a field too, so the compiler does not point out a wrong choice
    // between them.
    static const std::vector<SkinKey<R>> keys = {
        Key("AxisColor", &R::AxisColor, kGreen), PixelKey("AxisWidth", &R::AxisWidth, 1),
        Key("GridColor", &R::GridColor, kGrey),  PixelKey("GridWidth", &R::GridWidth, 1),
        Key("FontName", &R::FontName, "Arial"),  Key("FontStyle", &R::FontStyle),
        Key("FontHeight", &R::FontHeight, 14),   Key("FontColor", &R::FontColor),
    };
    return keys;
}

// The class names and the keywords of the two tree views cross over. This class,
// TNCTTreeViewSkinData, has the keyword "exttreeview", while TNCTExtTreeViewSkinData has
// "ncttreeview". Go by kKeyword when matching a class to a record in a skin.
TNCTTreeViewSkinData::TNCTTreeViewSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTTreeViewSkinData>> TNCTTreeViewSkinData::Keys() {
    using R = TNCTTreeViewSkinData;
    // Lists only the fields this class declares itself; it derives from SkinTreeViewRecord, not
    // from SkinCustomRecord as most of the others do. The transparent colour has the key
    // "Transparent" here, not "TransparentColor" as in the other tree view, so the two tables
    // cannot exchange that entry.
    static const std::vector<SkinKey<R>> keys = {
        Key("SkinHeaderName", &R::SkinHeaderName, "resizebutton"),
        Key("SkinVScrollName", &R::SkinVScrollName, "vscrollbar"),
        Key("SkinHScrollName", &R::SkinHScrollName, "hscrollbar"),
        Key("LineColor", &R::LineColor, kGrey),
        Key("ActiveLineColor", &R::ActiveLineColor, kInactiveCaptionText),
        Key("GridColor", &R::GridColor),
        Key("LevelDrawColor", &R::LevelDrawColor),
        Key("Transparent", &R::Transparent, kMagenta),
        Key("FontActiveColor", &R::FontActiveColor, kBlue),
        Key("FontSelectedColor", &R::FontSelectedColor),
        Key("Expand", &R::Expand),
        Key("NotExpand", &R::NotExpand),
        Key("SelectExpand", &R::SelectExpand),
        Key("SelectNotExpand", &R::SelectNotExpand),
        Key("NotChecked", &R::NotChecked),
        Key("AllChecked", &R::AllChecked),
        Key("Checked", &R::Checked),
        Key("ClickNotChecked", &R::ClickNotChecked),
        Key("ClickAllChecked", &R::ClickAllChecked),
        Key("ClickChecked", &R::ClickChecked),
        Key("ActiveNotChecked", &R::ActiveNotChecked),
        Key("ActiveAllChecked", &R::ActiveAllChecked),
        Key("ActiveChecked", &R::ActiveChecked),
    };
    return keys;
}

TNCTExtTreeViewSkinData::TNCTExtTreeViewSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTExtTreeViewSkinData>> TNCTExtTreeViewSkinData::Keys() {
    using R = TNCTExtTreeViewSkinData;
    // Two fonts with the same four keys, the second set prefixed RootItem. Both have height 12,
    // whereas the storyboard, thumbnail browser and traffic graph fonts have 14. The item colours
    // are white, grey for the second and the inactive caption text colour for the active one.
    static const std::vector<SkinKey<R>> keys = {
        Key("FontName", &R::FontName, "Arial"),
        Key("FontStyle", &R::FontStyle),
        Key("FontHeight", &R::FontHeight, 12),
        Key("FontColor", &R::FontColor),
        Key("RootItemFontName", &R::RootItemFontName, "Arial"),
        Key("RootItemFontStyle", &R::RootItemFontStyle),
        Key("RootItemFontHeight", &R::RootItemFontHeight, 12),
        Key("RootItemFontColor", &R::RootItemFontColor),
        Key("SkinHeaderName", &R::SkinHeaderName, "resizebutton"),
        Key("SkinCheckBoxName", &R::SkinCheckBoxName, "checkbox"),
        Key("SkinVScrollName", &R::SkinVScrollName, "vscrollbar"),
        Key("SkinHScrollName", &R::SkinHScrollName, "hscrollbar"),
        Key("ItemColor", &R::ItemColor, kWhite),
        Key("ItemSecondColor", &R::ItemSecondColor, kGrey),
        Key("ItemActiveColor", &R::ItemActiveColor, kInactiveCaptionText),
        Key("GridColor", &R::GridColor),
        Key("LevelDrawColor", &R::LevelDrawColor),
        Key("TransparentColor", &R::TransparentColor, kMagenta),
        Key("FontActiveColor", &R::FontActiveColor, kBlue),
        Key("FontSelectedColor", &R::FontSelectedColor),
        Key("Expand", &R::Expand),
        Key("NotExpand", &R::NotExpand),
    };
    return keys;
}

TNCTPanelListViewSkinData::TNCTPanelListViewSkinData(std::string idName)
    : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTPanelListViewSkinData>> TNCTPanelListViewSkinData::Keys() {
    using R = TNCTPanelListViewSkinData;
    // Gives the three item colours the same values as the "ncttreeview" table, and a change to one
    // does not reach the other. There is a key for the vertical scroll bar only.
    static const std::vector<SkinKey<R>> keys = {
        Key("SkinHeaderName", &R::SkinHeaderName, "resizebutton"),
        Key("SkinCheckBoxName", &R::SkinCheckBoxName, "checkbox"),
        Key("SkinVScrollName", &R::SkinVScrollName, "vscrollbar"),
        Key("FontName", &R::FontName, "Arial"),
        Key("FontStyle", &R::FontStyle),
        Key("FontHeight", &R::FontHeight, 12),
        Key("FontColor", &R::FontColor),
        Key("ItemColor", &R::ItemColor, kWhite),
        Key("ItemSecondColor", &R::ItemSecondColor, kGrey),
        Key("ItemActiveColor", &R::ItemActiveColor, kInactiveCaptionText),
        Key("GridColor", &R::GridColor),
    };
    return keys;
}

TNCTSimpleDiagramSkinData::TNCTSimpleDiagramSkinData(std::string idName)
    : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTSimpleDiagramSkinData>> TNCTSimpleDiagramSkinData::Keys() {
    using R = TNCTSimpleDiagramSkinData;
    // The one table that gives FontColor a value, white. BGColor has none, so the contrast between
    // text and background is not settled here. The active section colour, 50 in each part, is much
    // darker than the grey of the grid at 128; it is written out in place because no other table
    // uses it.
    static const std::vector<SkinKey<R>> keys = {
        Key("FontName", &R::FontName, "Arial"),
        Key("FontStyle", &R::FontStyle),
        Key("FontHeight", &R::FontHeight, 12),
        Key("FontColor", &R::FontColor, kWhite),
        Key("BGColor", &R::BGColor),
        Key("GridColor", &R::GridColor, kGrey),
        Key("AxisColor", &R::AxisColor, kYellow),
        Key("ActiveSectionColor", &R::ActiveSectionColor, Platform::RGB(50, 50, 50)),
        Key("LineSectionColor", &R::LineSectionColor, kSilver),
    };
    return keys;
}

TNCTTreeComboBoxSkinData::TNCTTreeComboBoxSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TNCTTreeComboBoxSkinData>> TNCTTreeComboBoxSkinData::Keys() {
    using R = TNCTTreeComboBoxSkinData;
    // "VUZExtTreeView" is the IDName of one particular record, not a keyword; the record it refers
    // to is of the kind "ncttreeview". Renaming that record in a skin therefore means changing
    // this key in the skin too. LeftOffset is a PixelKey like the widths of the traffic graph,
    // with the value 1. The triangle has a transparent colour of its own, apart from the images of
    // the box.
    static const std::vector<SkinKey<R>> keys = {
        Key("LTPoint", &R::LTPoint),
        Key("RBPoint", &R::RBPoint),
        Key("FocusedSkinRect", &R::FocusedSkinRect),
        Key("DisabledSkinRect", &R::DisabledSkinRect),
        Key("SkinExtTreeViewName", &R::SkinExtTreeViewName, "VUZExtTreeView"),
        Key("SkinPanelName", &R::SkinPanelName, "panel"),
        Key("SkinButtonName", &R::SkinButtonName, "button"),
        Key("FontName", &R::FontName, "Arial"),
        Key("FontStyle", &R::FontStyle),
        Key("FontHeight", &R::FontHeight, 12),
        Key("FontColor", &R::FontColor),
        PixelKey("LeftOffset", &R::LeftOffset, 1),
        Key("TriangleSkinRect", &R::TriangleSkinRect),
        Key("TriangleTransparentColor", &R::TriangleTransparentColor, kMagenta),
    };
    return keys;
}
