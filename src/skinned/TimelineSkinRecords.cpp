// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/TimelineSkinRecords.h"

#include <vector>

using Skin::Key;
using Skin::PixelKey;
using Skin::SkinKey;

// The id name is taken by value and moved on to the base, so the body must not read idName.
// SetMadeValues runs in the body, after the base and all members have been constructed.
TORBTimelineSkinData::TORBTimelineSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

// Pairs each key's text with a pointer to the member it stands for. Such pointers name a member
// and not an object, so one table serves every record of this type.
std::span<const SkinKey<TORBTimelineSkinData>> TORBTimelineSkinData::Keys() {
    using R = TORBTimelineSkinData;
    // Static, because the returned span only borrows the elements: a plain local would be gone
    // when the caller reads them. It is built on the first call, and being const it never moves
    // its storage.
    static const std::vector<SkinKey<R>> keys = {
        Key("CursorColor", &R::CursorColor),
        Key("MoveCursorColor", &R::MoveCursorColor),
        Key("FullLineColor", &R::FullLineColor),
        Key("MarkerColor", &R::MarkerColor),
        Key("ActivedMarkerColor", &R::ActivedMarkerColor),
        Key("FixedMarkerColor", &R::FixedMarkerColor),
        Key("MoveRectColor", &R::MoveRectColor),
    };
    return keys;
}

// As in the other records, the made values are set while constructing, so no caller sees the
// record before SetMadeValues has run.
TORBEnvelopeSkinData::TORBEnvelopeSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TORBEnvelopeSkinData>> TORBEnvelopeSkinData::Keys() {
    using R = TORBEnvelopeSkinData;
    // Two runs of three, for the line and for the point, each in the order plain, disabled,
    // selected. A new state needs an entry in both runs and a member for each.
    static const std::vector<SkinKey<R>> keys = {
        Key("LineColor", &R::LineColor),
        Key("DisabledLineColor", &R::DisabledLineColor),
        Key("SelectedLineColor", &R::SelectedLineColor),
        Key("PointColor", &R::PointColor),
        Key("DisabledPointColor", &R::DisabledPointColor),
        Key("SelectedPointColor", &R::SelectedPointColor),
    };
    return keys;
}

TORBScaleSliderSkinData::TORBScaleSliderSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

// All twelve of these keys appear again in TORBScaleSliderSkinData3. The two tables share nothing,
// so renaming a key here leaves the other one as it was.
std::span<const SkinKey<TORBScaleSliderSkinData>> TORBScaleSliderSkinData::Keys() {
    using R = TORBScaleSliderSkinData;
    // The text is not checked against the member by the compiler: a misspelt key or a pointer to a
    // neighbour of the same type still builds. Compare both halves of an entry when editing, above
    // all among the four corner points, which differ by one letter.
    static const std::vector<SkinKey<R>> keys = {
        Key("SelectAreaRect", &R::SelectAreaRect),
        Key("ClSARect", &R::ClSARect),
        Key("LTSAPoint", &R::LTSAPoint),
        Key("RTSAPoint", &R::RTSAPoint),
        Key("LBSAPoint", &R::LBSAPoint),
        Key("RBSAPoint", &R::RBSAPoint),
        Key("CursorRect", &R::CursorRect),
        Key("MoveCursorRect", &R::MoveCursorRect),
        Key("MarkerRect", &R::MarkerRect),
        Key("ActivedMarkerRect", &R::ActivedMarkerRect),
        Key("FixedMarkerRect", &R::FixedMarkerRect),
        Key("TransparentColor", &R::TransparentColor),
    };
    return keys;
}

// Built on KeyedSkinRecord and not on TORBScaleSliderSkinData, so the members the two have in
// common are separate ones.
TORBScaleSliderSkinData3::TORBScaleSliderSkinData3(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TORBScaleSliderSkinData3>> TORBScaleSliderSkinData3::Keys() {
    using R = TORBScaleSliderSkinData3;
    // Three areas repeat one pattern of a rect, a Cl rect and the points LT, RT, LB and RB, told
    // apart by the endings SA, BS and CS: 3 times 6 gives the first 18 entries. The three YFor
    // entries go through PixelKey, unlike the rects beside them, and have to keep doing so when
    // entries are moved or copied.
    static const std::vector<SkinKey<R>> keys = {
        Key("SelectAreaRect", &R::SelectAreaRect),
        Key("ClSARect", &R::ClSARect),
        Key("LTSAPoint", &R::LTSAPoint),
        Key("RTSAPoint", &R::RTSAPoint),
        Key("LBSAPoint", &R::LBSAPoint),
        Key("RBSAPoint", &R::RBSAPoint),
        Key("BigSelectAreaRect", &R::BigSelectAreaRect),
        Key("ClBSRect", &R::ClBSRect),
        Key("LTBSPoint", &R::LTBSPoint),
        Key("RTBSPoint", &R::RTBSPoint),
        Key("LBBSPoint", &R::LBBSPoint),
        Key("RBBSPoint", &R::RBBSPoint),
        Key("CriticalSelectAreaRect", &R::CriticalSelectAreaRect),
        Key("ClCSRect", &R::ClCSRect),
        Key("LTCSPoint", &R::LTCSPoint),
        Key("RTCSPoint", &R::RTCSPoint),
        Key("LBCSPoint", &R::LBCSPoint),
        Key("RBCSPoint", &R::RBCSPoint),
        Key("CriticalLabelRect", &R::CriticalLabelRect),
        Key("CursorRect", &R::CursorRect),
        Key("SmallCursorRect", &R::SmallCursorRect),
        PixelKey("YForSmallCursor", &R::YForSmallCursor),
        Key("MoveCursorRect", &R::MoveCursorRect),
        Key("SmallMoveCursorRect", &R::SmallMoveCursorRect),
        PixelKey("YForMoveCursor", &R::YForMoveCursor),
        Key("MarkerRect", &R::MarkerRect),
        Key("ActivedMarkerRect", &R::ActivedMarkerRect),
        Key("FixedMarkerRect", &R::FixedMarkerRect),
        PixelKey("YForMarker", &R::YForMarker),
        Key("TransparentColor", &R::TransparentColor),
    };
    return keys;
}

TORBSelectionSkinData::TORBSelectionSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TORBSelectionSkinData>> TORBSelectionSkinData::Keys() {
    using R = TORBSelectionSkinData;
    // The two rects cover the actived and disabled states only, while the fade colours have a
    // plain, a selected and a disabled one, so the groups do not match one to one.
    static const std::vector<SkinKey<R>> keys = {
        Key("ActivedRect", &R::ActivedRect),
        Key("DisabledRect", &R::DisabledRect),
        Key("FadeColor", &R::FadeColor),
        Key("SelectFadeColor", &R::SelectFadeColor),
        Key("DisabledFadeColor", &R::DisabledFadeColor),
    };
    return keys;
}

TORBAudioSelectionSkinData::TORBAudioSelectionSkinData(std::string idName)
    : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TORBAudioSelectionSkinData>> TORBAudioSelectionSkinData::Keys() {
    using R = TORBAudioSelectionSkinData;
    // Three shapes, LeftOpen, Closed and RightOpen, with four rects each, then four corner points
    // each with the endings LO, C and RO, then one colour: 12 + 12 + 1 gives 25 entries. A further
    // shape would need eight entries, in two places.
    static const std::vector<SkinKey<R>> keys = {
        Key("LeftOpenRect", &R::LeftOpenRect),
        Key("LeftOpenClientRect", &R::LeftOpenClientRect),
        Key("LeftOpenSelectedRect", &R::LeftOpenSelectedRect),
        Key("LeftOpenDisabledRect", &R::LeftOpenDisabledRect),
        Key("ClosedRect", &R::ClosedRect),
        Key("ClosedClientRect", &R::ClosedClientRect),
        Key("ClosedSelectedRect", &R::ClosedSelectedRect),
        Key("ClosedDisabledRect", &R::ClosedDisabledRect),
        Key("RightOpenRect", &R::RightOpenRect),
        Key("RightOpenClientRect", &R::RightOpenClientRect),
        Key("RightOpenSelectedRect", &R::RightOpenSelectedRect),
        Key("RightOpenDisabledRect", &R::RightOpenDisabledRect),
        Key("LTLOPoint", &R::LTLOPoint),
        Key("RTLOPoint", &R::RTLOPoint),
        Key("LBLOPoint", &R::LBLOPoint),
        Key("RBLOPoint", &R::RBLOPoint),
        Key("LTCPoint", &R::LTCPoint),
        Key("RTCPoint", &R::RTCPoint),
        Key("LBCPoint", &R::LBCPoint),
        Key("RBCPoint", &R::RBCPoint),
        Key("LTROPoint", &R::LTROPoint),
        Key("RTROPoint", &R::RTROPoint),
        Key("LBROPoint", &R::LBROPoint),
        Key("RBROPoint", &R::RBROPoint),
        Key("WaveColor", &R::WaveColor),
    };
    return keys;
}

TORBLineSkinData::TORBLineSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

// The alias R ties the table to this type, so a copied entry is looked up among this record's own
// members and fails to build if there is none of that name.
std::span<const SkinKey<TORBLineSkinData>> TORBLineSkinData::Keys() {
    using R = TORBLineSkinData;
    // The state is spelt in two ways: the header has it inside the name, as in HeaderDisabledRect,
    // while the side lines have it short and in front, as in DisLeftLineRect. The side lines also
    // have just two corner points, LT and RB, where the header has four. The three offsets at the
    // end use PixelKey.
    static const std::vector<SkinKey<R>> keys = {
        Key("HeaderRect", &R::HeaderRect),
        Key("HeaderClientRect", &R::HeaderClientRect),
        Key("HeaderSelectedRect", &R::HeaderSelectedRect),
        Key("HeaderDisabledRect", &R::HeaderDisabledRect),
        Key("LTHPoint", &R::LTHPoint),
        Key("RTHPoint", &R::RTHPoint),
        Key("LBHPoint", &R::LBHPoint),
        Key("RBHPoint", &R::RBHPoint),
        Key("LeftLineRect", &R::LeftLineRect),
        Key("LLLTPoint", &R::LLLTPoint),
        Key("LLRBPoint", &R::LLRBPoint),
        Key("DisLeftLineRect", &R::DisLeftLineRect),
        Key("SelLeftLineRect", &R::SelLeftLineRect),
        Key("RightLineRect", &R::RightLineRect),
        Key("RLLTPoint", &R::RLLTPoint),
        Key("RLRBPoint", &R::RLRBPoint),
        Key("DisRightLineRect", &R::DisRightLineRect),
        Key("SelRightLineRect", &R::SelRightLineRect),
        PixelKey("TopSelectionOffset", &R::TopSelectionOffset),
        PixelKey("BottomSelectionOffset", &R::BottomSelectionOffset),
        PixelKey("DrawOffset", &R::DrawOffset),
    };
    return keys;
}

TORBGroupLineSkinData::TORBGroupLineSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<TORBGroupLineSkinData>> TORBGroupLineSkinData::Keys() {
    using R = TORBGroupLineSkinData;
    // HeaderRect, HeaderSelectedRect, HeaderDisabledRect and DrawOffset are spelt as in
    // TORBLineSkinData but point to this record's own members, so the same text stands for a
    // different value in each type. The open header repeats the three header rects; there are no
    // client rects or corner points here.
    static const std::vector<SkinKey<R>> keys = {
        Key("HeaderRect", &R::HeaderRect),
        Key("HeaderSelectedRect", &R::HeaderSelectedRect),
        Key("HeaderDisabledRect", &R::HeaderDisabledRect),
        Key("OpenHeaderRect", &R::OpenHeaderRect),
        Key("OpenHeaderSelectedRect", &R::OpenHeaderSelectedRect),
        Key("OpenHeaderDisabledRect", &R::OpenHeaderDisabledRect),
        PixelKey("DrawOffset", &R::DrawOffset),
    };
    // The vector converts to a span of its address and size, here 7 elements. Nothing is copied,
    // and the span stays valid as long as the static table does.
    return keys;
}
