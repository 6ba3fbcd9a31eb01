// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/skin/SkinRecord.h"

// The skin records of the timeline family: the timeline, the envelope, the
// two rulers, the selection and the records built on it (audio selection,
// line, line group). Images are rects in the record's skin picture; client
// rects and corner points are relative to their image. Every value is zero
// until the skin gives it. Owned by the skin data; GUI thread.

class TORBTimelineSkinData : public Skin::KeyedSkinRecord<TORBTimelineSkinData, Skin::SkinCustomRecord> {
public:
    explicit TORBTimelineSkinData(std::string idName);

    Platform::TColor CursorColor;
    Platform::TColor MoveCursorColor;
    Platform::TColor FullLineColor;
    Platform::TColor MarkerColor;
    Platform::TColor ActivedMarkerColor;
    Platform::TColor FixedMarkerColor;
    Platform::TColor MoveRectColor;

    static constexpr std::string_view kKeyword = "timeline";
    static std::span<const Skin::SkinKey<TORBTimelineSkinData>> Keys();
};

class TORBEnvelopeSkinData : public Skin::KeyedSkinRecord<TORBEnvelopeSkinData, Skin::SkinCustomRecord> {
public:
    explicit TORBEnvelopeSkinData(std::string idName);

    Platform::TColor LineColor;
    Platform::TColor DisabledLineColor;
    Platform::TColor SelectedLineColor;
    Platform::TColor PointColor;
    Platform::TColor DisabledPointColor;
    Platform::TColor SelectedPointColor;

    static constexpr std::string_view kKeyword = "envelope";
    static std::span<const Skin::SkinKey<TORBEnvelopeSkinData>> Keys();
};

// The ruler: its selected area (a stretched image), cursors and markers.
class TORBScaleSliderSkinData
    : public Skin::KeyedSkinRecord<TORBScaleSliderSkinData, Skin::SkinCustomRecord> {
public:
    explicit TORBScaleSliderSkinData(std::string idName);

    Platform::RECT SelectAreaRect;
    Platform::RECT ClSARect;
    Platform::POINT LTSAPoint;
    Platform::POINT RTSAPoint;
    Platform::POINT LBSAPoint;
    Platform::POINT RBSAPoint;
    Platform::RECT CursorRect;
    Platform::RECT MoveCursorRect;
    Platform::RECT MarkerRect;
    Platform::RECT ActivedMarkerRect;
    Platform::RECT FixedMarkerRect;
    Platform::TColor TransparentColor;

    static constexpr std::string_view kKeyword = "scaleslider";
    static std::span<const Skin::SkinKey<TORBScaleSliderSkinData>> Keys();
};

// The version-3 ruler; not a TORBScaleSliderSkinData, though it has its keys.
class TORBScaleSliderSkinData3
    : public Skin::KeyedSkinRecord<TORBScaleSliderSkinData3, Skin::SkinCustomRecord> {
public:
    explicit TORBScaleSliderSkinData3(std::string idName);

    Platform::RECT SelectAreaRect;
    Platform::RECT ClSARect;
    Platform::POINT LTSAPoint;
    Platform::POINT RTSAPoint;
    Platform::POINT LBSAPoint;
    Platform::POINT RBSAPoint;
    Platform::RECT BigSelectAreaRect;
    Platform::RECT ClBSRect;
    Platform::POINT LTBSPoint;
    Platform::POINT RTBSPoint;
    Platform::POINT LBBSPoint;
    Platform::POINT RBBSPoint;
    Platform::RECT CriticalSelectAreaRect;
    Platform::RECT ClCSRect;
    Platform::POINT LTCSPoint;
    Platform::POINT RTCSPoint;
    Platform::POINT LBCSPoint;
    Platform::POINT RBCSPoint;
    Platform::RECT CriticalLabelRect;
    Platform::RECT CursorRect;
    Platform::RECT SmallCursorRect;
    int32_t YForSmallCursor;
    Platform::RECT MoveCursorRect;
    Platform::RECT SmallMoveCursorRect;
    int32_t YForMoveCursor;
    Platform::RECT MarkerRect;
    Platform::RECT ActivedMarkerRect;
    Platform::RECT FixedMarkerRect;
    int32_t YForMarker;
    Platform::TColor TransparentColor;

    static constexpr std::string_view kKeyword = "scaleslider3";
    static std::span<const Skin::SkinKey<TORBScaleSliderSkinData3>> Keys();
};

// A timeline selection: "skinrect" is its normal image. The base of the audio
// selection, line and line group records. Each class of the family checks its
// data before a save and writes nothing when the check fails.
class TORBSelectionSkinData : public Skin::KeyedSkinRecord<TORBSelectionSkinData, Skin::SkinCustomRecord> {
public:
    explicit TORBSelectionSkinData(std::string idName);

    bool CheckDataCorrect() const { return true; }

    Platform::RECT ActivedRect;
    Platform::RECT DisabledRect;
    Platform::TColor FadeColor;
    Platform::TColor SelectFadeColor;
    Platform::TColor DisabledFadeColor;

    static constexpr std::string_view kKeyword = "selection";
    static std::span<const Skin::SkinKey<TORBSelectionSkinData>> Keys();
};

// An audio selection in its three shapes: open to the left, closed, open to
// the right.
class TORBAudioSelectionSkinData
    : public Skin::KeyedSkinRecord<TORBAudioSelectionSkinData, TORBSelectionSkinData> {
public:
    explicit TORBAudioSelectionSkinData(std::string idName);

    bool CheckDataCorrect() const { return true; }

    Platform::RECT LeftOpenRect;
    Platform::RECT LeftOpenClientRect;
    Platform::RECT LeftOpenSelectedRect;
    Platform::RECT LeftOpenDisabledRect;
    Platform::RECT ClosedRect;
    Platform::RECT ClosedClientRect;
    Platform::RECT ClosedSelectedRect;
    Platform::RECT ClosedDisabledRect;
    Platform::RECT RightOpenRect;
    Platform::RECT RightOpenClientRect;
    Platform::RECT RightOpenSelectedRect;
    Platform::RECT RightOpenDisabledRect;
    Platform::POINT LTLOPoint;
    Platform::POINT RTLOPoint;
    Platform::POINT LBLOPoint;
    Platform::POINT RBLOPoint;
    Platform::POINT LTCPoint;
    Platform::POINT RTCPoint;
    Platform::POINT LBCPoint;
    Platform::POINT RBCPoint;
    Platform::POINT LTROPoint;
    Platform::POINT RTROPoint;
    Platform::POINT LBROPoint;
    Platform::POINT RBROPoint;
    Platform::TColor WaveColor;

    static constexpr std::string_view kKeyword = "audioselection";
    static std::span<const Skin::SkinKey<TORBAudioSelectionSkinData>> Keys();
};

// A timeline line: its header and its left and right line images.
class TORBLineSkinData : public Skin::KeyedSkinRecord<TORBLineSkinData, TORBSelectionSkinData> {
public:
    explicit TORBLineSkinData(std::string idName);

    bool CheckDataCorrect() const { return true; }

    Platform::RECT HeaderRect;
    Platform::RECT HeaderClientRect;
    Platform::RECT HeaderSelectedRect;
    Platform::RECT HeaderDisabledRect;
    Platform::POINT LTHPoint;
    Platform::POINT RTHPoint;
    Platform::POINT LBHPoint;
    Platform::POINT RBHPoint;
    Platform::RECT LeftLineRect;
    Platform::POINT LLLTPoint;
    Platform::POINT LLRBPoint;
    Platform::RECT DisLeftLineRect;
    Platform::RECT SelLeftLineRect;
    Platform::RECT RightLineRect;
    Platform::POINT RLLTPoint;
    Platform::POINT RLRBPoint;
    Platform::RECT DisRightLineRect;
    Platform::RECT SelRightLineRect;
    int32_t TopSelectionOffset;
    int32_t BottomSelectionOffset;
    int32_t DrawOffset;

    static constexpr std::string_view kKeyword = "line";
    static std::span<const Skin::SkinKey<TORBLineSkinData>> Keys();
};

// A line group: its header closed and open.
class TORBGroupLineSkinData : public Skin::KeyedSkinRecord<TORBGroupLineSkinData, TORBSelectionSkinData> {
public:
    explicit TORBGroupLineSkinData(std::string idName);

    bool CheckDataCorrect() const { return true; }

    Platform::RECT HeaderRect;
    Platform::RECT HeaderSelectedRect;
    Platform::RECT HeaderDisabledRect;
    Platform::RECT OpenHeaderRect;
    Platform::RECT OpenHeaderSelectedRect;
    Platform::RECT OpenHeaderDisabledRect;
    int32_t DrawOffset;

    static constexpr std::string_view kKeyword = "groupline";
    static std::span<const Skin::SkinKey<TORBGroupLineSkinData>> Keys();
};
