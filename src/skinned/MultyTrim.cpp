// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/MultyTrim.h"

#include <QCursor>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/skin/ScreenCursors.h"
#include "skinned/ControlSkinRecords.h"

using Platform::RECT;

namespace {

// The range where a rounded double still converts to int64_t exactly.
constexpr double kRoundLimit = 9007199254740992.0;

int32_t Saturate(int64_t value) {
    // Values out of range stop at the nearest 32-bit limit instead of wrapping.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Truncates, then rounds a fraction beyond one half away from zero: exact
// halves go toward zero, for either sign.
int64_t RoundHalfTowardZero(double x) {
    // Converting a double outside the range of int64_t is undefined, so it is limited before the
    // cast. Then 2.5 gives 2, 2.6 gives 3, -2.5 gives -2 and -2.6 gives -3.
    x = std::clamp(x, -kRoundLimit, kRoundLimit);
    auto r = static_cast<int64_t>(std::trunc(x));
    const double rest = x - static_cast<double>(r);
    if (rest > 0.5) ++r;
    if (rest < -0.5) --r;
    return r;
}

// Unlike std::clamp it stays defined for lo > hi (lo wins).
int64_t ClampInto(int64_t value, int64_t lo, int64_t hi) {
    // With lo 10 and hi 5, a value of 7 gives 10.
    return std::max(lo, std::min(value, hi));
}

bool InBand(int64_t y, TNCTMTBand band) {
    // The bottom row is outside, so two bands that touch never both claim a point.
    return y >= band.Top && y < band.Bottom;
}

// A band of the given height centred on middle.
TNCTMTBand Centred(int32_t middle, int32_t height) {
    // An odd height puts the spare row below: middle 20 and height 5 give 18 to 23.
    const int32_t top = middle - height / 2;
    return {top, top + height};
}

// Within (-inward, inward] of xv.
bool Within(int64_t value, int64_t xv, int64_t inward) {
    // With xv 100 and inward 3, values from 98 to 103 match.
    return -inward < value - xv && value - xv <= inward;
}

bool Contains(const RECT& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

void Raise(const TNCTMTNotifyEvent& event, QObject* sender) {
    if (event) event(sender);
}

}  // namespace

TNCTMultyTrim::TNCTMultyTrim(QWidget* parent)
    : SkinCustomControl(parent),
      fSelections(std::make_unique<TNCTMTSelections>()),
      fMarkers(std::make_unique<TNCTMTMarkers>()) {
    // One below MinValue stands for no hover. It is held in 64 bits, so it exists even when
    // MinValue is the smallest 32-bit number.
    fHoverValue = int64_t{fMinValue} - 1;
    // Both lists live outside the widget's own setters, so they ask for the repaint through these
    // hooks.
    fSelections->OnChange = [this] { update(); };
    fMarkers->OnChange = [this] { update(); };
    setFocusPolicy(Qt::NoFocus);
    // The hover zones change the cursor without a button held.
    setMouseTracking(true);
    RegisterCursors();
    SetSkinDataName("VUZMultyTrim");
}

TNCTMultyTrim::~TNCTMultyTrim() {
    // The lists clear themselves on the way out; the bar is past repainting.
    fSelections->OnChange = nullptr;
    fMarkers->OnChange = nullptr;
}

void TNCTMultyTrim::RegisterCursors() {
    static constexpr std::pair<int32_t, Qt::CursorShape> kShapes[] = {
        {crMTMoveV, Qt::SizeVerCursor},        {crMTMoveR, Qt::SizeHorCursor}, {crMTMoveL, Qt::SizeHorCursor},
        {crMTMoveH, Qt::SizeHorCursor},        {crMTMoveLB, Qt::SplitHCursor}, {crMTMoveRB, Qt::SplitHCursor},
        {crMTCloseHand, Qt::ClosedHandCursor}, {crMTMove2, Qt::SizeAllCursor},
    };
    // Several numbers share one shape, yet each is registered under its own, so code that sets a
    // cursor can go by the number alone.
    for (const auto& [number, shape] : kShapes) Skin::RegisterScreenCursor(number, QCursor(shape));
    // The hand and the move cross are the timeline's pictures, hot spots and all.
    Skin::RegisterResourceCursor(crMTHand, "IDC_HAND", 16, 12);
    Skin::RegisterResourceCursor(crMTMove, "IDC_MOVE", 15, 15);
}

void TNCTMultyTrim::SetValue(int32_t value) {
    // MinValue is applied last, so it wins when the two bounds cross. OnChange runs only when the
    // clamped value differs from the one held, and after it is stored, so a handler reads the new
    // value.
    value = std::max(std::min(value, fMaxValue), fMinValue);
    if (value == fValue) return;
    fValue = value;
    update();
    Raise(OnChange, this);
}

void TNCTMultyTrim::SetMinValue(int32_t value) {
    // Stored before SetValue is called, because SetValue clamps against it.
    fMinValue = value;
    if (fValue < value) SetValue(value);
    // The hover mark is relative to MinValue and has to move with it; a hover in progress ends
    // here.
    fHoverValue = int64_t{value} - 1;
    update();
}

void TNCTMultyTrim::SetMaxValue(int32_t value) {
    fMaxValue = value;
    if (fValue > value) SetValue(value);
    update();
}

void TNCTMultyTrim::SetRange(int32_t a, int32_t b) {
    if (b < a) std::swap(a, b);
    // "No hover" is any value below MinValue; it must stay below the new one.
    const bool hovering = fHoverValue >= fMinValue;
    fMinValue = a;
    fMaxValue = b;
    if (!hovering) fHoverValue = int64_t{a} - 1;
    // Both bounds are in place by now, so the old value is clamped once against the final range.
    // Going from 0..100 to 200..300, a value of 50 becomes 200 and OnChange runs.
    SetValue(fValue);
    // A view wholly outside the new range shrinks to one point, 0..100 becoming 200..200 in
    // 200..300. ScaleRange treats such an empty view as the whole range.
    fStartView = static_cast<int32_t>(ClampInto(fStartView, a, b));
    fEndView = static_cast<int32_t>(ClampInto(fEndView, a, b));
    UpdateLayout();
}

void TNCTMultyTrim::SetStartView(int32_t value) {
    // Goes through SetView, which also puts the ends in order: a start of 80 with an end of 50
    // gives the view 50..80.
    if (value != fStartView) SetView(value, fEndView);
}

void TNCTMultyTrim::SetEndView(int32_t value) {
    if (value != fEndView) SetView(fStartView, value);
}

void TNCTMultyTrim::SetView(int32_t a, int32_t b) {
    fStartView = static_cast<int32_t>(ClampInto(a, fMinValue, fMaxValue));
    fEndView = static_cast<int32_t>(ClampInto(b, fMinValue, fMaxValue));
    if (fEndView < fStartView) std::swap(fStartView, fEndView);
    UpdateLayout();
}

void TNCTMultyTrim::SetSizeSelectBar(uint32_t value) {
    fSizeSelectBar = value;
    update();
}

void TNCTMultyTrim::SetUseFade(bool value) {
    fUseFade = value;
    fSelections->SetUseFade(value);
    update();
}

void TNCTMultyTrim::SetShowThumb(bool value) {
    fShowThumb = value;
    update();
}

void TNCTMultyTrim::SetMoveThumbIfMoveSelection(bool value) {
    fMoveThumbIfMoveSelection = value;
}

void TNCTMultyTrim::SetMoveThumbIfMoveMarker(bool value) {
    fMoveThumbIfMoveMarker = value;
}

void TNCTMultyTrim::SetShowBoundaryThumb(bool value) {
    fShowBoundaryThumb = value;
    update();
}

void TNCTMultyTrim::SetShowZoom(bool value) {
    fShowZoom = value;
    // The zoom adds a second scale and changes the height a skin asks for. GetSkinData therefore
    // applies the new height before the layout is computed, and the cached background is dropped
    // because it was made for the old look.
    fBackground = QImage();
    GetSkinData();
    UpdateLayout();
    Raise(OnChangeLinesCount, this);
}

void TNCTMultyTrim::SetJumpWhenClick(bool value) {
    fJumpWhenClick = value;
}

void TNCTMultyTrim::SetCanFocused(bool value) {
    fCanFocused = value;
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

void TNCTMultyTrim::SetMouseSupport(bool value) {
    fMouseSupport = value;
}

void TNCTMultyTrim::SetMoveZoomAreaByMouse(bool value) {
    fMoveZoomAreaByMouse = value;
}

void TNCTMultyTrim::SetMoveMarkerByMouse(bool value) {
    fMoveMarkerByMouse = value;
}

void TNCTMultyTrim::SetThumbType(TNCTMTThumbType value) {
    fThumbType = value;
    // The thumb's width and band depend on its type, and without a record the track's ends depend
    // on that width.
    UpdateLayout();
}

void TNCTMultyTrim::SetPopupMenu(QMenu* menu) {
    fPopupMenu = menu;
}

void TNCTMultyTrim::SelectMarker(int index) {
    // OnSelectMarker runs only when the index changes, while the repaint is asked for either way.
    if (index != fSelectedMarker) {
        fSelectedMarker = index;
        if (OnSelectMarker) OnSelectMarker(this, index);
    }
    update();
}

void TNCTMultyTrim::ScaleRange(bool upper, int64_t& lo, int64_t& hi) const {
    // The upper scale always spans the whole range and the lower one spans the view. An empty view
    // has no width to divide by, so the lower scale then spans the whole range too.
    if (upper || fStartView == fEndView) {
        lo = fMinValue;
        hi = fMaxValue;
        return;
    }
    lo = std::min(fStartView, fEndView);
    hi = std::max(fStartView, fEndView);
}

// Maps a value to a pixel on the chosen scale. With offset the result is a position: a track from
// 10 that is 200 wide, over 0..1000, puts 250 at 50 + 10 = 60. Without offset the value is a
// length, and 250 gives 50 pixels. Without clamp a value outside the scale lands outside the
// track.
int32_t TNCTMultyTrim::ValueToPixel(int64_t value, bool upper, bool clamp, bool offset) const {
    int64_t lo = 0;
    int64_t hi = 0;
    ScaleRange(upper, lo, hi);
    // An empty scale would divide by zero below.
    if (hi == lo) return Saturate(value);
    if (clamp) value = ClampInto(value, lo, hi);
    const int64_t trackWidth = Platform::RectWidth(fTrack);
    int64_t pixel = 0;
    // A track under one pixel has no positions to divide among.
    if (trackWidth >= 1) {
        const double f = static_cast<double>(offset ? value - lo : value) / static_cast<double>(hi - lo);
        pixel = RoundHalfTowardZero(static_cast<double>(trackWidth) * f);
    }
    if (offset) pixel += fTrack.left;
    if (fMaxValue == 0) return 0;
    return Saturate(pixel);
}

int32_t TNCTMultyTrim::PixelToValue(int32_t x, int32_t y, bool offset) const {
    // With the zoom shown, the lower half of the bar reads the lower scale; HitTest chooses the
    // scale through LowerScaleAt instead.
    return PixelToScaleValue(x, !(fShowZoom && y >= height() / 2), offset);
}

// The inverse of ValueToPixel: x 60 on a track from 10 that is 200 wide, over 0..1000, gives 50 *
// 1000 / 200 = 250. Without offset x is a distance, which is how HitTest turns its pixel
// tolerances into values.
int32_t TNCTMultyTrim::PixelToScaleValue(int32_t x, bool upper, bool offset) const {
    int64_t lo = 0;
    int64_t hi = 0;
    ScaleRange(upper, lo, hi);
    int64_t pixel = x;
    if (offset) pixel -= fTrack.left;
    if (width() == 0) return Saturate(pixel);
    const int64_t trackWidth = Platform::RectWidth(fTrack);
    // A track under one pixel gives the scale's start, or 0 for a distance.
    int64_t value = offset ? lo : 0;
    if (trackWidth >= 1) {
        double v =
            static_cast<double>(pixel) * static_cast<double>(hi - lo) / static_cast<double>(trackWidth);
        if (offset) v += static_cast<double>(lo);
        value = RoundHalfTowardZero(v);
    }
    if (fMaxValue == fMinValue) return 0;
    if (GetThumbWidth() == width()) return fMaxValue / 2;
    return Saturate(value);
}

int32_t TNCTMultyTrim::GetThumbWidth() const {
    if (const TNCTMultyTrimSkinData* record = SkinRecord())
        return Platform::RectWidth(fThumbType == ttCenter ? record->ButtonRect : record->SmallButtonRect);
    // Without a record the width follows the height: 48 gives a thumb of 24, or of 8 with the zoom
    // shown.
    return fShowZoom ? height() / 6 : height() / 2;
}

// The order matters: the track is laid out inside the upper scale, and the zoom area and both
// bands read the track or the upper scale. A setter that changes one of their inputs calls this as
// a whole.
void TNCTMultyTrim::UpdateLayout() {
    CalcScaleRects();
    CalcTrackRect();
    // The zoom area maps the view through the track just laid out.
    CalcZoomArea();
    CalcThumbBand();
    CalcMarkerBand();
    update();
}

void TNCTMultyTrim::CalcScaleRects() {
    const int32_t w = width();
    const int32_t h = height();
    fLowerScale = {};
    if (!fShowZoom) {
        fUpperScale = {0, 0, w, h};
    } else if (const TNCTMultyTrimSkinData* record = SkinRecord()) {
        fUpperScale = {0, 0, w, record->TrackArea.bottom};
        // The lower scale is a second skin image flush with the bottom, without the part above its
        // track. With a skin 40 high, a track area of 10 to 30 and a bar of 70, the upper scale is
        // 0 to 30 and the lower 40 to 70.
        fLowerScale = {0, h + record->TrackArea.top - Platform::RectHeight(record->SkinRect), w, h};
    } else {
        // Without a record each scale gets a third and the zoom area lies between: a height of 90
        // gives 0 to 30 and 60 to 90.
        fUpperScale = {0, 0, w, h / 3};
        fLowerScale = {0, h * 2 / 3, w, h};
    }
}

void TNCTMultyTrim::CalcTrackRect() {
    if (const TNCTMultyTrimSkinData* record = SkinRecord()) {
        const RECT& area = record->TrackArea;
        const int32_t margins = Platform::RectWidth(record->SkinRect) - Platform::RectWidth(area);
        // Half of the skin's side margins is kept on the right at any width. With a skin 100 wide,
        // a track area of 8 to 92 and a bar 300 wide, the track runs from 8 to 292.
        fTrack = {area.left, area.top, width() - margins / 2, area.bottom};
        return;
    }
    const int64_t h = Platform::RectHeight(fUpperScale);
    // Half a thumb is left free at both ends, so a thumb centred on the smallest or largest value
    // stays inside the bar.
    const int32_t halfThumb = GetThumbWidth() / 2;
    const int64_t bar = fSizeSelectBar;
    fTrack = {halfThumb + 2, Saturate((h - bar) / 2), width() - halfThumb - 2, Saturate((h + bar) / 2)};
}

void TNCTMultyTrim::CalcZoomArea() {
    if (!fShowZoom) {
        fZoomArea = {};
        return;
    }
    const TNCTMultyTrimSkinData* record = SkinRecord();
    const int32_t bottom = record != nullptr ? fUpperScale.bottom + Platform::RectHeight(record->ZoomMoveRect)
                                             : Platform::RectHeight(fUpperScale) * 4 / 3;
    // The view is mapped on the upper scale, so the area shows which stretch of the whole range
    // the lower scale enlarges. Without a record it hangs a third of the upper scale's height
    // below it: 30 gives 30 to 40.
    fZoomArea = {ValueToPixel(fStartView, true, false, true), fUpperScale.bottom,
                 ValueToPixel(fEndView, true, false, true), bottom};
}

bool TNCTMultyTrim::SkinThumb() const {
    const TNCTMultyTrimSkinData* record = SkinRecord();
    // True implies a record, which is what lets CalcThumbBand use the record without a test of its
    // own.
    return record != nullptr && !Platform::IsRectEmpty(record->SmallButtonRect);
}

void TNCTMultyTrim::CalcThumbBand() {
    const int32_t h = Platform::RectHeight(fUpperScale);
    const TNCTMultyTrimSkinData* record = SkinRecord();
    if (fThumbType == ttCenter) {
        // A centred thumb sits on the middle of the track, the other types at the height the
        // record names. Without skin images the thumb takes nearly the whole upper scale or its
        // upper half.
        fThumbBand = SkinThumb() ? Centred(fTrack.top + Platform::RectHeight(fTrack) / 2,
                                           Platform::RectHeight(record->ButtonRect))
                                 : TNCTMTBand{2, h - 2};
    } else {
        fThumbBand = SkinThumb() ? Centred(record->YForThumb, Platform::RectHeight(record->SmallButtonRect))
                                 : TNCTMTBand{2, h / 2};
    }
}

void TNCTMultyTrim::CalcMarkerBand() {
    const TNCTMultyTrimSkinData* record = SkinRecord();
    // Without a marker image the markers can be grabbed over the track's own height.
    if (record != nullptr && !Platform::IsRectEmpty(record->MarkerRect)) {
        fMarkerBand = Centred(record->YForMarker, Platform::RectHeight(record->MarkerRect));
    } else {
        fMarkerBand = {fTrack.top, fTrack.bottom};
    }
}

bool TNCTMultyTrim::LowerScaleAt(int32_t y) const {
    // The marker band may reach below the upper scale, and points in it still count as upper.
    return fShowZoom && y >= fUpperScale.bottom && y >= fMarkerBand.Bottom;
}

TNCTMTHit TNCTMultyTrim::HitTest(int32_t x, int32_t y) const {
    // The first match wins, in the order thumb, selections, markers, view handles, zoom area. A
    // negative code reports a hit of the first three on the lower scale; the last two are never
    // negated.
    const bool upper = !LowerScaleAt(y);
    // The bands are the upper scale's; a lower point is moved up into them.
    const int64_t y1 = upper ? int64_t{y} : int64_t{y} + fTrack.top - fLowerScale.top;
    const int64_t xv = PixelToScaleValue(x, upper, true);
    // Tolerances are fixed in pixels, so their worth in values depends on the scale: with 1000
    // values over 200 pixels, 3 pixels are 15. On the zoomed scale the same pixels cover fewer
    // values.
    const int64_t inward = PixelToScaleValue(kInwardTolerance, upper, false);
    const int64_t outward = PixelToScaleValue(kOutwardTolerance, upper, false);
    const int32_t sign = upper ? 1 : -1;

    // The thumb's place is not clamped, so on the lower scale a value outside the view lies beyond
    // the track's ends.
    if (InBand(y1, fThumbBand) &&
        std::abs(int64_t{ValueToPixel(fValue, upper, false, true)} - x) <= GetThumbWidth() / 2)
        return {sign * htThumb, 0};
    if (y1 >= fTrack.top && y1 < fTrack.bottom) {
        const TNCTMTHit hit = HitSelections(xv, inward, outward);
        if (hit.Code != htNone) return {sign * hit.Code, hit.Index};
    }
    if (InBand(y1, fMarkerBand)) {
        const TNCTMTHit hit = HitMarkers(xv, inward);
        if (hit.Code != htNone) return {sign * hit.Code, hit.Index};
    }
    if (upper && fShowZoom) {
        const int32_t code = HitViewHandles(xv, inward, y1);
        if (code != htNone) return {code, 0};
    }
    // Tested last because it fills the space between the view handles, and with the plain y
    // because its rectangle is in the bar's own coordinates.
    if (fShowZoom && fMouseSupport && fMoveZoomAreaByMouse && Contains(fZoomArea, x, y))
        return {htZoomArea, 0};
    return {};
}

TNCTMTHit TNCTMultyTrim::HitSelections(int64_t xv, int64_t inward, int64_t outward) const {
    // Inward tolerance toward the range's inside, outward away from it.
    const auto atLeftEdge = [=](int64_t v) { return xv >= v - outward && xv <= v + inward; };
    const auto atRightEdge = [=](int64_t v) { return xv >= v - inward && xv <= v + outward; };
    for (int i = 0; i < fSelections->GetCount(); ++i) {
        const TNCTMTSelection& s = *fSelections->GetSelection(i);
        // Fades come before the edges, so where a fade point lies on its edge the fade is grabbed.
        // A locked fade is passed over and leaves the edge reachable.
        if (s.UseFade && !s.FadeLocked) {
            if (atLeftEdge(s.FadeIn())) return {htFadeIn, i};
            if (atRightEdge(s.FadeOut())) return {htFadeOut, i};
        }
        if (!s.StartLocked && atLeftEdge(s.Start())) return {htSelStart, i};
        if (!s.EndLocked && atRightEdge(s.End())) return {htSelEnd, i};
    }
    return {};
}

TNCTMTHit TNCTMultyTrim::HitMarkers(int64_t xv, int64_t inward) const {
    for (int i = 0; i < fMarkers->GetCount(); ++i) {
        const TNCTMTMarker& marker = *fMarkers->GetMarker(i);
        // Where markers overlap, the one with the lowest index is hit. A fixed marker has its own
        // code, so callers can tell it from one that moves.
        if (Within(marker.Value(), xv, inward)) return {marker.Fixed() ? htFixedMarker : htMarker, i};
    }
    return {};
}

int32_t TNCTMultyTrim::HitViewHandles(int64_t xv, int64_t inward, int64_t y) const {
    // Without a record the handles are drawn over the whole upper scale.
    TNCTMTBand startBand{fUpperScale.top, fUpperScale.bottom};
    TNCTMTBand endBand = startBand;
    if (const TNCTMultyTrimSkinData* record = SkinRecord()) {
        startBand = Centred(record->YForChangeZoomArea, Platform::RectHeight(record->ZoomRectLeft));
        endBand = Centred(record->YForChangeZoomArea, Platform::RectHeight(record->ZoomRectRight));
    }
    // The start handle is tested first but gives up points at or past the view's end, so a narrow
    // view still leaves its end handle to grab.
    if (Within(fStartView, xv, inward) && xv < fEndView && InBand(y, startBand)) return htZoomStart;
    if (Within(fEndView, xv, inward) && InBand(y, endBand)) return htZoomEnd;
    return htNone;
}

const TNCTMultyTrimSkinData* TNCTMultyTrim::SkinRecord() const {
    return SkinRecordAs<TNCTMultyTrimSkinData>();
}

int32_t TNCTMultyTrim::GetSkinData() {
    // Resizing to the skin's height may come back here.
    if (fInGetSkinData) return SkinIndex();
    fInGetSkinData = true;
    const int32_t index = GetSkinDataOf<TNCTMultyTrimSkinData>();
    if (SkinRecord() != nullptr) {
        int32_t w = width();
        int32_t h = height();
        // CalcSize changes the height only where the record asks for one, so the current height
        // goes in as the default.
        CalcSize(w, h);
        h = std::max(h, 0);
        // A layout keeps the height the skin asks for.
        fSkinHeight = h;
        setMinimumHeight(h);
        updateGeometry();
        if (h != height()) resize(width(), h);
    } else if (fSkinHeight != 0) {
        fSkinHeight = 0;
        setMinimumHeight(0);
        updateGeometry();
    }
    fInGetSkinData = false;
    return index;
}

void TNCTMultyTrim::ChangeSkinData() {
    SkinCustomControl::ChangeSkinData();
    // The cached background was made from the old skin.
    fBackground = QImage();
    UpdateLayout();
}

void TNCTMultyTrim::CalcSize(int32_t& width, int32_t& height) const {
    (void)width;
    const TNCTMultyTrimSkinData* record = SkinRecord();
    if (record == nullptr) return;
    // A skinned control is as tall as its skin image.
    const int32_t skinHeight = Platform::RectHeight(record->SkinRect);
    if (!Platform::IsRectEmpty(record->SkinRect)) height = skinHeight;
    // A second image joins the first from its track downwards, YBetweenScale below the first one's
    // track. With a skin 40 high, a track area of 10 to 30 and a gap of 10, the height is 40 + 30
    // + 10 - 10 = 70.
    if (fShowZoom)
        height = skinHeight + record->TrackArea.bottom + record->YBetweenScale - record->TrackArea.top;
}

QSize TNCTMultyTrim::sizeHint() const {
    QSize hint = SkinCustomControl::sizeHint();
    // Layouts read the skin's height here; 0 means that no skin has set one.
    if (fSkinHeight > 0) hint.setHeight(fSkinHeight);
    return hint;
}

void TNCTMultyTrim::resizeEvent(QResizeEvent* event) {
    SkinCustomControl::resizeEvent(event);
    // The background was made for the old size; the layout is done before OnResize, so a handler
    // finds the new rectangles.
    fBackground = QImage();
    UpdateLayout();
    Raise(OnResize, this);
}

bool TNCTMultyTrim::SkinDrawn() const {
    const TNCTMultyTrimSkinData* record = SkinRecord();
    // A record may come without a skin image, so the two are tested apart; SelectionsSkinDrawn
    // asks for the record alone.
    return record != nullptr && !Platform::IsRectEmpty(record->SkinRect);
}

bool TNCTMultyTrim::SelectionsSkinDrawn() const {
    return SkinRecord() != nullptr;
}

Platform::TColor TNCTMultyTrim::FaceColor() const {
    const Skin::SkinData* skin = SkinData();
    // An empty skin counts as none, and the system's face colour is used.
    return skin != nullptr && !skin->Empty() ? skin->cBtnFace : Platform::clBtnFace;
}

QImage TNCTMultyTrim::SkinPicture() const {
    const TNCTMultyTrimSkinData* record = SkinRecord();
    // The skin data is touched only once a record has been found.
    return record != nullptr ? SkinData()->Picture(record->PictureIndex) : QImage();
}

TNCTMultyTrim::ImageGroup TNCTMultyTrim::SelectionGroup() const {
    const TNCTMultyTrimSkinData* r = SkinRecord();
    if (r == nullptr) return {};
    // Filled by position: the image's rectangle, its client rectangle, then the left top, right
    // top, left bottom and right bottom points. FadeGroup has to keep the same order.
    return {r->SelectionRect, r->ClSelRect, r->LTSelPoint, r->RTSelPoint, r->LBSelPoint, r->RBSelPoint};
}

TNCTMultyTrim::ImageGroup TNCTMultyTrim::FadeGroup() const {
    const TNCTMultyTrimSkinData* r = SkinRecord();
    if (r == nullptr) return {};
    return {r->FadeRect, r->ClFadeRect, r->LTFadePoint, r->RTFadePoint, r->LBFadePoint, r->RBFadePoint};
}

bool TNCTMultyTrim::CustomDraw(MTTypeDraw type, int index, bool upScale, QPainter& Cnv,
                               const RECT& rc) const {
    // Stays true when there is no handler, so the bar then does its own drawing.
    bool defaultDraw = true;
    // The handler gets the bar as its sender, as from any other event.
    if (OnCustomDraw)
        OnCustomDraw(const_cast<TNCTMultyTrim*>(this), type, index, upScale, Cnv, rc, defaultDraw);
    return defaultDraw;
}
