// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/ScaleSlider.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/GdiShapes.h"
#include "platform/skin/ScreenCursors.h"
#include "skinned/TimelineSkinRecords.h"
#include "timeline/Marker.h"
#include "timeline/TimelineCursors.h"

namespace {

using Real = long double;

using Platform::SaturateToInt64;

// The nearest integer, ties toward zero.
int64_t RoundTiesToZero(Real value) {
    // Truncation drops the fraction toward zero and the remainder then decides whether to step one
    // further from it. 2.5 leaves exactly 0.5, which is not above 0.5, and stays 2; 2.6 becomes 3;
    // -2.5 stays -2.
    Real rounded = std::trunc(value);
    if (value - rounded > 0.5L) {
        rounded += 1;
    } else if (value - rounded < -0.5L) {
        rounded -= 1;
    }
    return SaturateToInt64(rounded);
}

// The least height of one band in pixels; CalcMinHeight doubles the result for two bands, so a
// small font gives 24 or 48.
constexpr int kMinHeight = 24;
// The double nearest 0.001 lies just above it, so a whole number of frames'
// time converts back to that whole number; 0.001L lies below.
constexpr Real kPerMillisecond = 0.001;

}  // namespace

TORBScaleSlider2::TORBScaleSlider2(QWidget* parent) : Skin::SkinCustomControl(parent) {
    SetSkinDataName("ORBScaleSlider");
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the whole widget with one image, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hovering shows the zones' cursors and the markers' hints.
    setMouseTracking(true);
    // Events name the ruler itself until an owner puts its own object here. The QPointer turns
    // null if that object is destroyed, and Sender() then falls back to the ruler.
    EventSender = this;
    RegisterTimelineCursors();
}

TORBScaleSlider2::~TORBScaleSlider2() {
    // The hooks are emptied before EndUpdate, whose AskParent would otherwise call into the
    // timeline while the ruler is being destroyed.
    EventSender = nullptr;
    OnGetParentParametr = nullptr;
    OnGetParentColor = nullptr;
    OnChangeArea = nullptr;
    OnChangeFullLine = nullptr;
    OnScrollingScale = nullptr;
    EndUpdate();
}

QObject* TORBScaleSlider2::Sender() const {
    return EventSender ? EventSender.data() : const_cast<TORBScaleSlider2*>(this);
}

void TORBScaleSlider2::AskParent(TORBTLIntParam code, int64_t value) const {
    if (OnGetParentParametr) OnGetParentParametr(code, value);
}

void TORBScaleSlider2::CallChangeFullLine() const {
    if (OnChangeFullLine) OnChangeFullLine();
}

void TORBScaleSlider2::SelectionNotify() const {
    // With two bands but no OnChangeArea hook, the weaker notification is still sent.
    if (fMultiLine && OnChangeArea) {
        OnChangeArea();
    } else {
        CallChangeFullLine();
    }
}

void TORBScaleSlider2::RaisePosChange() const {
    if (fOnPosChange) fOnPosChange(Sender());
}

// Conversions.

TORBScaleSlider2::Range TORBScaleSlider2::MappingRange(bool View) const {
    // An empty selection cannot be mapped, so it falls back to the view. The ends are ordered here
    // because SetSelectionEnd lets them cross while a button is down.
    if (View || fStartSelect == fEndSelect) return {fStartView, fEndView};
    return {std::min(fStartSelect, fEndSelect), std::max(fStartSelect, fEndSelect)};
}

int64_t TORBScaleSlider2::LengthSpan() const {
    // Unlike MappingRange, this asks for two bands and keeps the sign: a selection dragged from
    // 300 back to 100 gives -200, and converted lengths change sign with it.
    if (fMultiLine && fStartSelect != fEndSelect) return fEndSelect - fStartSelect;
    return fEndView - fStartView;
}

int64_t TORBScaleSlider2::LimitToRange(int64_t value) const {
    // The upper limit is applied last and so wins if MinPos has been set above MaxPos, a case
    // std::clamp does not allow.
    if (value < fMinPos) value = fMinPos;
    if (value > fMaxPos) value = fMaxPos;
    return value;
}

int64_t TORBScaleSlider2::PosToPixel(int64_t Pos, bool Clip, bool View) const {
    const Range range = MappingRange(View);
    // An empty range would divide by zero. Otherwise the product is formed in floating point,
    // where it cannot overflow 64 bits. With a view of 0 to 9000 on 900 pixels, position 4505 lies
    // at 450.5 and gives pixel 450.
    if (range.End == range.Start) return Pos;
    const int64_t x = RoundTiesToZero((Real(Pos) - range.Start) * width() / (Real(range.End) - range.Start));
    return Clip ? std::clamp<int64_t>(x, 0, width()) : x;
}

int64_t TORBScaleSlider2::PixelToPos(int64_t X, bool Clip, bool View) const {
    if (width() == 0) return X;
    const Range range = MappingRange(View);
    // The start is added before rounding, so the tie rule applies to the final position. Clip
    // limits to MinPos and MaxPos, not to the mapped range: a pixel outside the control can still
    // give a position outside the view.
    const int64_t pos = RoundTiesToZero(Real(X) * (Real(range.End) - range.Start) / width() + range.Start);
    return Clip ? LimitToRange(pos) : pos;
}

int64_t TORBScaleSlider2::dPosTodPixel(int64_t Length) const {
    const int64_t span = LengthSpan();
    if (span == 0) return Length;
    return RoundTiesToZero(Real(Length) * width() / span);
}

int64_t TORBScaleSlider2::dPixelTodPos(int64_t Length) const {
    const int64_t span = LengthSpan();
    if (width() == 0 || span == 0) return Length;
    return RoundTiesToZero(Real(Length) * span / width());
}

float TORBScaleSlider2::FloatPosToPixel(int64_t Pos, bool Clip, bool View) const {
    const Range range = MappingRange(View);
    if (range.End == range.Start) return static_cast<float>(Pos);
    Real x = (Real(Pos) - range.Start) * width() / (Real(range.End) - range.Start);
    if (Clip) x = std::clamp<Real>(x, 0, width());
    return static_cast<float>(x);
}

float TORBScaleSlider2::FloatPixelToPos(int64_t X, bool Clip, bool View) const {
    if (width() == 0) return static_cast<float>(X);
    const Range range = MappingRange(View);
    Real pos = Real(X) * (Real(range.End) - range.Start) / width() + range.Start;
    if (Clip) {
        if (pos < fMinPos) pos = fMinPos;
        if (pos > fMaxPos) pos = fMaxPos;
    }
    return static_cast<float>(pos);
}

float TORBScaleSlider2::FloatdPosTodPixel(int64_t Length) const {
    const int64_t span = LengthSpan();
    if (span == 0) return static_cast<float>(Length);
    return static_cast<float>(Real(Length) * width() / span);
}

float TORBScaleSlider2::FloatdPixelTodPos(int64_t Length) const {
    if (width() == 0) return static_cast<float>(Length);
    // Only the width is a divisor here, so an empty span needs no test of its own.
    return static_cast<float>(Real(Length) * LengthSpan() / width());
}

int64_t TORBScaleSlider2::FrameToTime(int64_t Frame) const {
    if (fRecalcFramerate == 0) return Frame;
    // At 25 frames per second frame 50 gives 2000 ms, and TimeToFrame turns 2000 ms back into 50.
    return SaturateToInt64(Real(Frame) * 1000 / fRecalcFramerate);
}

int64_t TORBScaleSlider2::TimeToFrame(int64_t Milliseconds) const {
    return SaturateToInt64(Real(Milliseconds) * fRecalcFramerate * kPerMillisecond);
}

int64_t TORBScaleSlider2::PixelToFrame(Platform::POINT P) const {
    // MainRect is set by drawing, so the point is judged against the bands as last drawn. In the
    // zoom band the selection is mapped instead of the view.
    const bool zoomBand = fMultiLine && P.y >= MainRect.bottom;
    return PixelToPos(P.x, false, !zoomBand);
}

int64_t TORBScaleSlider2::FrameToX(int64_t Frame, bool View) const {
    // Without clipping, a frame outside the mapped range gives an x below 0 or beyond the width.
    return PosToPixel(Frame, false, View);
}

// View, zoom and scrolling.

void TORBScaleSlider2::SetViewRange(int64_t Start, int64_t End) {
    // Each end is limited on its own, so a request wholly outside the range becomes an empty view:
    // 9500 to 9800 with MaxPos 9000 gives 9000 to 9000.
    Start = std::max(Start, fMinPos);
    End = std::max(End, fMinPos);
    Start = std::min(Start, fMaxPos);
    End = std::min(End, fMaxPos);
    if (End < Start) std::swap(Start, End);
    fStartView = Start;
    fEndView = End;
    repaint();
    if (OnChangeArea) OnChangeArea();
    if (fOnViewRangeChange) fOnViewRangeChange(Sender());
}

void TORBScaleSlider2::SetStartView(int64_t value) {
    // The test belongs here because SetViewRange notifies even for an unchanged view.
    if (value != fStartView) SetViewRange(value, fEndView);
}

void TORBScaleSlider2::SetEndView(int64_t value) {
    if (value != fEndView) SetViewRange(fStartView, value);
}

void TORBScaleSlider2::Zoomed(int Kind) {
    const int64_t quarter = std::abs((fEndView - fStartView) / 4);
    switch (Kind) {
        case 0:
            // A selection of 10 frames or more becomes the view. A shorter one only centres a view
            // of half the present width on its start: with a view of 0 to 9000 and the start at
            // 4000, the quarter is 2250 and the view becomes 1750 to 6250.
            if (std::abs(fStartSelect - fEndSelect) >= 10) {
                SetViewRange(std::min(fStartSelect, fEndSelect), std::max(fStartSelect, fEndSelect));
            } else if (quarter == 0) {
                // A view under 4 frames has no quarter left, so it shrinks to a single frame
                // instead of an empty view.
                SetViewRange(fStartSelect, fStartSelect + 1);
            } else {
                SetViewRange(fStartSelect - quarter, fStartSelect + quarter);
            }
            break;
        case 1: {
            // At least 1, so that an empty or one-frame view can still grow. A view of 1750 to
            // 6250 widens by 2250 on each side to -500 and 8500, and SetViewRange raises the start
            // to MinPos.
            const int64_t half = std::max<int64_t>((fEndView - fStartView) / 2, 1);
            SetViewRange(fStartView - half, SaturateToInt64(Real(fEndView) + half));
            break;
        }
        case 2:
            SetViewRange(fMinPos, fMaxPos);
            break;
        default:
            break;
    }
}

void TORBScaleSlider2::ZoomIn() {
    Zoomed(0);
}

void TORBScaleSlider2::ZoomOut() {
    Zoomed(1);
}

void TORBScaleSlider2::ZoomFull() {
    Zoomed(2);
}

void TORBScaleSlider2::Scrolling(int64_t Delta, bool Enabled) {
    if (!Enabled) return;
    int64_t delta = Delta;
    // Compared as differences, so a large Delta cannot overflow.
    if (delta > fMaxPos - fEndView) delta = fMaxPos - fEndView;
    // Limiting the shift rather than the ends keeps the view's width: 8000 to 8500 moved by 1000
    // under a MaxPos of 9000 moves by 500, to 8500 to 9000.
    if (delta < fMinPos - fStartView) delta = fMinPos - fStartView;
    SetViewRange(fStartView + delta, fEndView + delta);
}

// Range.

void TORBScaleSlider2::SetMinPos(int64_t value) {
    value = std::max<int64_t>(value, 0);
    if (value == fMinPos) return;
    fMinPos = value;
    if (fStartView < fMinPos) fStartView = fMinPos;
    // An end left below the new minimum goes to MaxPos, not to the minimum, which would leave an
    // empty view. A view of 0 to 1000 with a new minimum of 2000 becomes 2000 to 9000 when MaxPos
    // is 9000.
    if (fEndView < fMinPos) fEndView = fMaxPos;
    SelectionRange(fStartSelect, fEndSelect);
    if (OnChangeArea) OnChangeArea();
    update();
}

void TORBScaleSlider2::SetMaxPos(int64_t value) {
    value = std::max<int64_t>(value, 0);
    if (value == fMaxPos) return;
    fMaxPos = value;
    if (fEndView > fMaxPos) fEndView = fMaxPos;
    // The mirror of SetMinPos: a view of 5000 to 8000 under a new maximum of 4000 becomes MinPos
    // to 4000.
    if (fStartView > fMaxPos) fStartView = fMinPos;
    SelectionRange(fStartSelect, fEndSelect);
    if (OnChangeArea) OnChangeArea();
    update();
}

double TORBScaleSlider2::LimitFramerate(double value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}

void TORBScaleSlider2::SetRecalcFramerate(double value) {
    // Limited before the comparison, since a NaN equals nothing and would count as a change on
    // each call.
    value = LimitFramerate(value);
    if (value == fRecalcFramerate) return;
    fRecalcFramerate = value;
    update();
    if (OnChangeArea) OnChangeArea();
}

// Selection and cursor.

void TORBScaleSlider2::CorrectSelect(int64_t& A, int64_t& B) {
    if (B < A) std::swap(A, B);
}

void TORBScaleSlider2::SelectionRange(int64_t Start, int64_t End) {
    Start = LimitToRange(Start);
    End = LimitToRange(End);
    CorrectSelect(Start, End);
    if (Start == fStartSelect && End == fEndSelect) return;
    fStartSelect = Start;
    fEndSelect = End;
    fSelectPos = Start;
    // While a button is down OnPosChange is held back, as in SetSelectionEnd and SetSelectPos.
    if (!ButtonDown()) RaisePosChange();
    SelectionNotify();
    repaint();
}

void TORBScaleSlider2::SetSelectionEnd(int64_t& end, int64_t value, int64_t changeType) {
    value = LimitToRange(value);
    if (value == end) return;
    // The reference is fStartSelect or fEndSelect itself, so this line already changes the
    // selection that the code below reads.
    end = value;
    if (!fMultiLine) fSelectPos = std::min(fStartSelect, fEndSelect);
    if (ButtonDown()) {
        if (fOnPosChanging)
            fOnPosChanging(Sender(), changeType, PosToPixel(fEndSelect, false, true), MainRect.bottom);
    } else {
        // Without a button down the ends are put in order: with 100 to 200 selected,
        // SetStartSelect(300) gives 200 to 300. During a press they may stay crossed.
        CorrectSelect(fStartSelect, fEndSelect);
        RaisePosChange();
    }
    SelectionNotify();
    repaint();
}

void TORBScaleSlider2::SetStartSelect(int64_t value) {
    SetSelectionEnd(fStartSelect, value, 1);
}

void TORBScaleSlider2::SetEndSelect(int64_t value) {
    SetSelectionEnd(fEndSelect, value, 2);
}

void TORBScaleSlider2::SetSelectPos(int64_t value) {
    if (value == fSelectPos) return;
    fSelectPos = value;
    // An empty selection travels with the cursor; a real one stays where it is.
    if (fStartSelect == fEndSelect) {
        fStartSelect = value;
        fEndSelect = value;
    }
    if (OnChangeFullLine && OnGetParentParametr) OnChangeFullLine();
    repaint();
    if (!ButtonDown()) RaisePosChange();
}

void TORBScaleSlider2::SetPos(int64_t value) {
    if (fMultiLine) {
        SetSelectPos(value);
    } else {
        SelectionRange(value, value);
    }
}

// Updates and the moving cursor.

void TORBScaleSlider2::BeginUpdate() {
    ++fUpdateCount;
    // Only the outermost update freezes a picture. One is rendered here only if nothing has been
    // painted yet.
    if (fUpdateCount == 1 && !fUpdateBitmap) {
        fUpdateBitmap = fLastPicture.isNull() ? RenderSkinImage() : fLastPicture;
    }
    AskParent(ipCommand, TimelineCommand::BeginUpdate);
}

void TORBScaleSlider2::EndUpdate() {
    // A surplus call does nothing and sends no command, which lets the destructor call this
    // unconditionally.
    if (fUpdateCount < 1) return;
    --fUpdateCount;
    if (fUpdateCount == 0) {
        fUpdateBitmap.reset();
        update();
    }
    AskParent(ipCommand, TimelineCommand::EndUpdate);
}

const QImage* TORBScaleSlider2::UpdateBitmap() const {
    // The pointer holds only until the outermost EndUpdate discards the picture.
    return fUpdateBitmap ? &*fUpdateBitmap : nullptr;
}

void TORBScaleSlider2::paintEvent(QPaintEvent* /*event*/) {
    // Kept so that BeginUpdate can freeze what was last shown without rendering again.
    fLastPicture = RenderSkinImage();
    QPainter painter(this);
    painter.drawImage(0, 0, fLastPicture);
}

void TORBScaleSlider2::BeginMoveCursor() {
    fMoveCursorMode = 1;
    Skin::SetScreenCursor(*this, Skin::crDefault);
    AskParent(ipCommand, TimelineCommand::BeginMoveCursor);
}

void TORBScaleSlider2::EndMoveCursor() {
    fMoveCursorMode = 0;
    repaint();
    AskParent(ipCommand, TimelineCommand::EndMoveCursor);
}

void TORBScaleSlider2::DrawMoveCursor(int64_t Pos) {
    if (Pos > fEndView) {
        // The page width as the 32-bit value the paging has always used.
        const auto page = static_cast<int32_t>(fEndView - fStartView);
        // Pages by one view width per call: past a view of 0 to 1000 comes 1000 to 2000. At the
        // end of the range the last page is shown again.
        if (fEndView < fMaxPos) {
            SetViewRange(fEndView, SaturateToInt64(Real(fEndView) + page));
        } else {
            SetViewRange(SaturateToInt64(Real(fMaxPos) - page), fMaxPos);
        }
    }
    fMoveCursorPos = Pos;
    AskParent(ipCommand, TimelineCommand::DrawMoveCursor);
    if (isVisible()) repaint();
}

// Settings.

template <class Value>
void TORBScaleSlider2::SetAndInvalidate(Value& field, const Value& value) {
    if (field == value) return;
    field = value;
    update();
}

void TORBScaleSlider2::SetMultiLine(bool value) {
    if (value == fMultiLine) return;
    fMultiLine = value;
    // The flag decides both the span used by LengthSpan and the doubling in CalcMinHeight, so
    // lines, mapping and head are all reported as changed.
    CallChangeFullLine();
    if (OnChangeArea) OnChangeArea();
    AskParent(ipHeadChanged, 0);
    update();
}

void TORBScaleSlider2::SetWantSelectArea(bool value) {
    if (value == fWantSelectArea) return;
    fWantSelectArea = value;
    // Collapsed through the setter, so that the usual selection events and hooks run.
    if (!value && fStartSelect != fEndSelect) SetEndSelect(fStartSelect);
}

void TORBScaleSlider2::SetShowThumb(bool value) {
    SetAndInvalidate(fShowThumb, value);
}

void TORBScaleSlider2::SetMainScaleTicks(bool value) {
    SetAndInvalidate(fMainScaleTicks, value);
}

void TORBScaleSlider2::SetZoomScaleTicks(bool value) {
    SetAndInvalidate(fZoomScaleTicks, value);
}

void TORBScaleSlider2::SetStyle(TNCTBorderStyle value) {
    if (value == fStyle) return;
    fStyle = value;
    if (fStyle == sFlatRoundRect) {
        // Rounded by 5 x 5 ellipses, one pixel beyond the control.
        setMask(Platform::RoundRectRegion({0, 0, width() + 1, height() + 1}, 5));
    } else {
        clearMask();
    }
    update();
}

void TORBScaleSlider2::SetCursorStyle(int value) {
    if (value == fCursorStyle) return;
    fCursorStyle = value;
    AskParent(ipCommand, TimelineCommand::RedrawFullCursor);
    update();
}

void TORBScaleSlider2::SetScaleType(int32_t value) {
    // Limited before the comparison, so a negative value while 0 is set causes no repaint.
    SetAndInvalidate(fScaleType, std::max<int32_t>(value, 0));
}

void TORBScaleSlider2::SetStringAddition(const std::string& value) {
    SetAndInvalidate(fStringAddition, value);
}

void TORBScaleSlider2::SetEnabled(bool value) {
    if (value == isEnabled()) return;
    setEnabled(value);
    update();
    AskParent(ipCommand, TimelineCommand::RedrawFullCursor);
}

void TORBScaleSlider2::SetFont(const TimelineFont& value) {
    fFont = value;
    AskParent(ipHeadChanged, 0);
}

int TORBScaleSlider2::CalcMinHeight() {
    // MinHeight() returns this stored result, so a new font or band count shows there only after
    // another call. A 30-pixel font with two bands gives 60.
    fMinHeight = std::max(fFont.PixelSize(), kMinHeight);
    if (fMultiLine) fMinHeight *= 2;
    return fMinHeight;
}

// Marker lists.

void TORBScaleSlider2::BindMarkers(TORBMarker2*& field, QMetaObject::Connection& gone, TORBMarker2* value,
                                   void (TORBScaleSlider2::*setter)(TORBMarker2*)) {
    if (value == field) return;
    // Without this, destroying a list that has been replaced would clear the field of its
    // successor.
    QObject::disconnect(gone);
    field = value;
    if (value != nullptr) {
        value->SetParent(this);
        value->OnMarkerEventForParent = [this] { MarkerChange(); };
        // By the time destroyed is emitted the list's own part is already gone; the setter, called
        // with null, only drops the pointer and does not touch the list.
        gone = connect(value, &QObject::destroyed, this, [this, setter] { (this->*setter)(nullptr); });
    }
    CallChangeFullLine();
    update();
}

void TORBScaleSlider2::SetMarkers(TORBMarker2* value) {
    // The setter passes itself along so that a destroyed list clears this field and not that of
    // the fixed markers.
    BindMarkers(fMarkers, fMarkersGone, value, &TORBScaleSlider2::SetMarkers);
}

void TORBScaleSlider2::SetFixedMarker(TORBMarker2* value) {
    BindMarkers(fFixedMarkers, fFixedMarkersGone, value, &TORBScaleSlider2::SetFixedMarker);
}

void TORBScaleSlider2::MarkerChange() {
    // Both lists reach this through the OnMarkerEventForParent callback that BindMarkers installs.
    CallChangeFullLine();
    repaint();
}

// Skin.

int32_t TORBScaleSlider2::GetSkinData() {
    return GetSkinDataOf<TORBScaleSliderSkinData>();
}

const TORBScaleSliderSkinData* TORBScaleSlider2::SkinRecord() const {
    return SkinRecordAs<TORBScaleSliderSkinData>();
}
