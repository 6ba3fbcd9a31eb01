// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/Selection.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/skin/SkinData.h"
#include "skinned/TimelineSkinRecords.h"
#include "timeline/Line.h"
#include "timeline/TimelineDrawing.h"

using Platform::RECT;
using Platform::TColor;

namespace {

// How much lighter a selected clip is than a plain one.
constexpr int kSelectedLighten = 30;

// Clip rectangles count x from the right side of the line's header. Adding the header width turns
// them into x on the line's image.
RECT Shifted(RECT rect, int32_t dx) {
    rect.left += dx;
    rect.right += dx;
    return rect;
}

}  // namespace

TORBSelection2::TORBSelection2() : TORBSelection2(ikSelection, "SimpleSelection") {}

TORBSelection2::TORBSelection2(TORBTLItemKind kind, std::string xmlName, std::string skinName)
    : TORBDrawItem2(kind, std::move(xmlName), std::move(skinName)) {
    // The base version is named on purpose: the override below would also set positions, clipping
    // and envelopes. The rectangle starts out empty.
    TORBDrawItem2::SetDrawRect({0, -1, 0, -1}, false);
    fBorderColor = Platform::clBtnShadow;
    fBackColor = Platform::clBtnFace;
    fEndBackColor = Platform::clBtnFace;
    fDisabledColor = Platform::clBtnFace;
    fEndDisabledColor = Platform::clBtnFace;
    fSelectedColor = ChangeColor(Platform::clBtnFace, kSelectedLighten);
    fEndSelectedColor = fSelectedColor;
    NeedRedraw = true;
    // Calls made in a constructor do not reach overrides of a derived class, so a derived clip has
    // to load its own skin data.
    TORBSelection2::GetSkinData();
}

TORBSelection2::~TORBSelection2() {
    ClearEnvelope();
}

// Null when the clip has no owner or the owner is of another type; the same goes for Line().
TORBLine2* TORBSelection2::OwningLine() const {
    return dynamic_cast<TORBLine2*>(OwnerItem);
}

const TORBSelectionLine* TORBSelection2::Line() const {
    return dynamic_cast<const TORBSelectionLine*>(OwnerItem);
}

// ---- Range ----

void TORBSelection2::SetViewRect(int64_t start, int64_t end, bool updatePixels) {
    if (start == fStartPos && end == fEndPos) return;
    // Records which end moved: the start unchanged means scEnd, the end unchanged means scStart,
    // and both moved means scBeginChange. ReportChange passes it on later.
    fPendingChange = start == fStartPos ? scEnd : (end == fEndPos ? scStart : scBeginChange);
    if (MouseAction != 0 && OnItemSelectionChangeing) {
        // A copy is kept, because a correction of both ends calls SetViewRect again and overwrites
        // fPendingChange.
        const TORBTLSelChanging kind = fPendingChange;
        const int answer = SendSelectionChanging(kind, start, end, fFadeInLen, fFadeOutLen, 1);
        // The caller's wish is replaced here. During a drag the rectangle is already where the
        // mouse put it, and it is placed anew just when the handler changed the range.
        updatePixels = (answer & kRangeCorrected) != 0;
        // A correction of both ends has been applied by the call itself;
        // going on would put the requested range back.
        if (updatePixels && kind != scStart && kind != scEnd) return;
    }
    // Read after the handler, which may have changed the fades. Their sum is the shortest length
    // the clip can have.
    const int64_t fades = fFadeInLen + fFadeOutLen;
    // The end being dragged gives way. For a clip from 100 to 300 with fades of 50 and 30,
    // dragging the start to 260 leaves 40, less than 80, so the start becomes 220. Dragging the
    // end to 150 makes it 180.
    if (end - start != fEndPos - fStartPos && end - start < fades) {
        if (start != fStartPos && end - fades < start)
            start = end - fades;
        else if (end != fEndPos && start + fades > end)
            end = start + fades;
    }
    fStartPos = start;
    fEndPos = end;
    // A last check for the cases the block above did not handle: the start moves back until the
    // fades fit.
    if (fEndPos - fades < fStartPos) fStartPos = fEndPos - fades;
    if (updatePixels) SnapDrawRectToPositions();
}

// The handler gets copies, and whatever differs afterwards is its correction. Corrected fades are
// applied at once. A corrected range goes back through start and end when one end is moving, and
// is applied here for other kinds. The returned bits tell the caller what has been dealt with.
int TORBSelection2::SendSelectionChanging(TORBTLSelChanging kind, int64_t& start, int64_t& end,
                                          int64_t& fadeIn, int64_t& fadeOut, int priority) {
    if (!OnItemSelectionChangeing) return 0;
    int64_t newStart = start;
    int64_t newEnd = end;
    int64_t newFadeIn = fadeIn;
    int64_t newFadeOut = fadeOut;
    OnItemSelectionChangeing(EventSender, kind, OwningLine(), this, newStart, newEnd, newFadeIn, newFadeOut);
    int answer = 0;
    const auto apply = [this, &answer](bool toFadeIn, int64_t length) {
        SetFade(toFadeIn, length);
        // The bit is set even if SetFade turns the length down, so DragFade does not then apply
        // the length the handler replaced.
        answer |= toFadeIn ? kFadeInSet : kFadeOutSet;
        if (!fSynchroFade) return;
        SetFade(!toFadeIn, length);
        answer |= kFadeInSet | kFadeOutSet;
    };
    // With linked fades and priority 2, a corrected fade-out wins and the fade-in correction is
    // dropped, since both cannot hold at once.
    if (newFadeIn != fadeIn && !(priority == 2 && fSynchroFade && newFadeOut != fadeOut))
        apply(true, newFadeIn);
    // Read after the fade-in: with SynchroFade that may have moved both.
    if (newFadeOut != fadeOut && !(priority == 1 && fSynchroFade && newFadeIn != fadeIn))
        apply(false, newFadeOut);
    if (newStart == start && newEnd == end) return answer;
    answer |= kRangeCorrected;
    if (kind == scStart || kind == scEnd) {
        start = newStart;
        end = newEnd;
        return answer;
    }
    // Detached, so that applying the correction does not ask again.
    TORBTLSelectionChangingEvent hook = std::move(OnItemSelectionChangeing);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly. The
    // handler must be put back afterwards, or later changes would go unasked.
    OnItemSelectionChangeing = nullptr;
    SetViewRect(newStart, newEnd, true);
    OnItemSelectionChangeing = std::move(hook);
    return answer;
}

// The positions are the source here. Passing false keeps SetDrawRect from turning the rounded
// pixels back into positions, which would make them drift.
void TORBSelection2::SnapDrawRectToPositions() {
    RECT rect = DrawRect();
    rect.left = static_cast<int32_t>(Ask(ipPosToPixel, fStartPos));
    rect.right = static_cast<int32_t>(Ask(ipPosToPixel, fEndPos));
    SetDrawRect(rect, false);
}

void TORBSelection2::SetStartPos(int64_t start) {
    if (start == fStartPos) return;
    SetViewRect(start, fEndPos, true);
    RedrawMe();
}

void TORBSelection2::SetEndPos(int64_t end) {
    if (end == fEndPos) return;
    SetViewRect(fStartPos, end, true);
    RedrawMe();
}

void TORBSelection2::SetPos(int64_t start, int64_t end) {
    if (start == fStartPos && end == fEndPos) return;
    SetViewRect(start, end, true);
    RedrawMe();
}

// Both ends move by the same amount, so the length stays: 100 to 300 moved to 500 becomes 500 to
// 700.
void TORBSelection2::Move(int64_t start) {
    SetViewRect(start, start + (fEndPos - fStartPos), true);
    RedrawMe();
}

// Reports the values reached and the kind of the last change, then resets the kind so that it is
// not reported again for a later, different change.
void TORBSelection2::ReportChange() {
    if (OnItemSelectionChange)
        OnItemSelectionChange(EventSender, fPendingChange, OwningLine(), this, fStartPos, fEndPos, fFadeInLen,
                              fFadeOutLen);
    fPendingChange = scBeginChange;
}

void TORBSelection2::BeginExternChange(bool fromRight) {
    // A MouseAction other than 0 makes SetViewRect ask the handler, and keeps PlaceEnvelopes from
    // opening and closing a change of its own on each step.
    MouseAction = kActionExtern;
    SendSelectionChanging(scBeginChange, fStartPos, fEndPos, fFadeInLen, fFadeOutLen, 1);
    for (const auto& envelope : fEnvelopes) envelope->BeginExternChange(fromRight);
}

void TORBSelection2::EndExternChange() {
    // Cleared first, so that a range corrected in answer to scEndChange is applied outside the
    // action. The final values are then reported, and the envelopes close their change last.
    MouseAction = 0;
    SendSelectionChanging(scEndChange, fStartPos, fEndPos, fFadeInLen, fFadeOutLen, 1);
    ReportChange();
    for (const auto& envelope : fEnvelopes) envelope->EndExternChange();
}

// ---- Fades ----

void TORBSelection2::SetFade(bool fadeIn, int64_t length) {
    int64_t& own = fadeIn ? fFadeInLen : fFadeOutLen;
    const int64_t other = fadeIn ? fFadeOutLen : fFadeInLen;
    if (length < 0 || length > fEndPos - fStartPos - other || length == own) return;
    own = length;
    (fadeIn ? fFadeInPixels : fFadeOutPixels) = static_cast<int32_t>(Ask(ipLenToPixel, length));
    // The lock stops the mirrored call from mirroring back, and leaves the redraw to the outer
    // call. The mirrored length is checked too: in a clip of 200 without fades, 120 fits the first
    // fade, but just 80 is left for the other, which then stays as it was.
    if (fSynchroFade && !fFadeLock) {
        fFadeLock = true;
        SetFade(!fadeIn, length);
        fFadeLock = false;
    }
    if (!fFadeLock) RedrawMe();
}

void TORBSelection2::SetFadeIn(int64_t length) {
    SetFade(true, length);
}

void TORBSelection2::SetFadeOut(int64_t length) {
    SetFade(false, length);
}

void TORBSelection2::DragFade(bool fadeIn, int64_t pixels) {
    // The two fades may meet but not cross: with a width of 200 pixels and the other fade at 50,
    // the drag is held between 0 and 150.
    const int64_t bound = DrawWidth() - (fadeIn ? fFadeOutPixels : fFadeInPixels);
    pixels = std::min(std::max<int64_t>(pixels, 0), bound);
    // Compared in pixels, so a mouse move that does not change the visible fade does not call the
    // handler.
    if (pixels == (fadeIn ? fFadeInPixels : fFadeOutPixels)) return;
    const int64_t length = Ask(ipPixelToLen, pixels);
    int64_t newFadeIn = fadeIn ? length : fFadeInLen;
    int64_t newFadeOut = fadeIn ? fFadeOutLen : length;
    const int answer = fadeIn
                           ? SendSelectionChanging(scFadeIn, fStartPos, fEndPos, newFadeIn, fFadeOutLen, 1)
                           : SendSelectionChanging(scFadeOut, fStartPos, fEndPos, fFadeInLen, newFadeOut, 2);
    // Skipped when the handler corrected this fade, because SendSelectionChanging has then applied
    // its length. fPendingChange is set afterwards, since a range correction in that call would
    // have overwritten it.
    if ((answer & (fadeIn ? kFadeInSet : kFadeOutSet)) == 0) SetFade(fadeIn, length);
    fPendingChange = fadeIn ? scFadeIn : scFadeOut;
}

void TORBSelection2::SetFadeInFromScr(int64_t pixels) {
    DragFade(true, pixels);
}

void TORBSelection2::SetFadeOutFromScr(int64_t pixels) {
    DragFade(false, pixels);
}

void TORBSelection2::SerFadeEnabled(bool enabled) {
    if (enabled == fFadeEnabled) return;
    fFadeEnabled = enabled;
    RedrawMe();
}

// ---- Geometry ----

void TORBSelection2::SetHeaderWidth(int64_t width) {
    const auto low = static_cast<int32_t>(width);
    if (low == fHeaderWidth) return;
    fHeaderWidth = low;
    for (const auto& envelope : fEnvelopes) envelope->SetHeaderWidth(low);
}

// Takes a rectangle from the mouse (fromPixels) or from known positions. With fromPixels the
// positions are worked out from the pixels first, then the rectangle, its visible part and the
// tooltip are set, and after that SetViewRect may correct the range and place the rectangle again.
// The envelopes come last, so they get the final rectangle.
void TORBSelection2::SetDrawRect(const RECT& rect, bool fromPixels) {
    const RECT old = DrawRect();
    if (rect == old) return;
    int edge = 0;
    const bool widthChanged = rect.right - rect.left != old.right - old.left;
    if (widthChanged || rect.bottom - rect.top != old.bottom - old.top) {
        // From 100..300, a change to 120..300 gives -1 (left edge), 100..350 gives 1 (right edge),
        // and 120..320 gives 0, as the clip merely moved.
        if (rect.left != old.left && rect.right == old.right)
            edge = -1;
        else if (widthChanged)
            edge = 1;
    }
    int64_t newStart = fStartPos;
    int64_t newEnd = fEndPos;
    if (fromPixels) {
        // Without a parent to ask, pixels and positions are the same numbers.
        if (!OnGetParentParametr) {
            newStart = rect.left;
            newEnd = rect.right;
        } else {
            // An edge that did not move keeps its exact position; converting its pixel back would
            // lose what rounding had cut off.
            if (rect.left != old.left) newStart = Ask(ipPixelToPos, rect.left);
            if (rect.right != old.right) newEnd = Ask(ipPixelToPos, rect.right);
        }
    }
    TORBDrawItem2::SetDrawRect(rect, fromPixels);
    // -1 stands for no known right limit, and the visible part is then not cut on the right.
    VisibleEndPixel =
        OnGetParentParametr ? Ask(ipPosToPixel, Ask(ipScalePoint, RulerPoint::EndView)) : int64_t{-1};
    RECT visible = rect;
    // A clip from -50 to 900 with VisibleEndPixel 800 has the visible part 0 to 800. Drawing uses
    // this part, while DrawRect keeps the full extent.
    visible.left = std::max(visible.left, 0);
    if (VisibleEndPixel > 0 && visible.right > VisibleEndPixel)
        visible.right = static_cast<int32_t>(VisibleEndPixel);
    SetLastDrawRect(visible);
    SetToolRect();
    // If no position changed, as when zooming, the width differs in pixels alone, and the
    // envelopes must not treat it as a dragged edge.
    if (!fromPixels || (newStart == fStartPos && newEnd == fEndPos)) edge = 0;
    if (fromPixels) SetViewRect(newStart, newEnd, false);
    SetEnvelopeRect(edge);
}

void TORBSelection2::SetEnvelopeRect(int edge) {
    PlaceEnvelopes(edge, DrawRect().top + 1, 0);
}

void TORBSelection2::PlaceEnvelopes(int edge, int32_t top, int32_t clipTop) {
    const RECT& rect = DrawRect();
    for (const auto& envelope : fEnvelopes) {
        // A resize outside a mouse action is opened here for the envelope, with true for the right
        // edge. During an action BeginExternChange has done this already.
        if (MouseAction == 0 && edge != 0) envelope->BeginExternChange(edge == 1);
        // The top is lowered by the point radius, so that a point at the highest value has room
        // for its upper half.
        envelope->SetDrawRect({rect.left, top + envelope->PointRadius(), rect.right, rect.bottom - 1});
        envelope->SetClipTop(clipTop);
        if (MouseAction == 0) envelope->EndExternChange();
    }
}

bool TORBSelection2::IsVisible() const {
    if (!Visible() || DrawRect().right <= 0) return false;
    if (OwnerItem == nullptr) return true;
    const TORBSelectionLine* line = Line();
    // LastDrawRect counts from the header's right side, so the header is taken off the line's
    // width before the two are compared.
    const int32_t trackWidth = OwnerItem->DrawWidth() - (line != nullptr ? line->LineHeaderWidth() : 0);
    return OwnerItem->IsVisible() && LastDrawRect().left <= trackWidth;
}

// The left and right sides come from the clip, the full extent or the visible part. On a selection
// line the top and bottom come from the line instead, less its paragraphs and moved by its
// container's offset.
RECT TORBSelection2::GetItemRect(bool whole) {
    const TORBSelectionLine* line = Line();
    RECT rect = Shifted(whole ? DrawRect() : LastDrawRect(), line != nullptr ? line->LineHeaderWidth() : 0);
    if (OwnerItem != nullptr && line != nullptr) {
        rect.top = OwnerItem->DrawRect().top + line->TopParagraph() + line->ContainerTop();
        rect.bottom = OwnerItem->DrawRect().bottom - line->BottomParagraph() + line->ContainerTop();
    }
    return rect;
}

RECT TORBSelection2::GetRectForPaint() {
    return Shifted(DrawRect(), fHeaderWidth);
}

void TORBSelection2::SetToolRect() {
    if (Tooltip() == nullptr) return;
    RECT rect = Shifted(LastDrawRect(), fHeaderWidth);
    const TORBSelectionLine* line = Line();
    if (OwnerItem != nullptr && line != nullptr) {
        rect.top = OwnerItem->DrawRect().top + line->TopParagraph();
        rect.bottom = OwnerItem->DrawRect().bottom - line->BottomParagraph();
    }
    Tooltip()->SetToolRect(1, rect);
}

void TORBSelection2::Zoom() {
    if (!OnGetParentParametr) return;
    const auto x1 = static_cast<int32_t>(Ask(ipPosToPixel, fStartPos));
    const auto x2 = static_cast<int32_t>(Ask(ipPosToPixel, fEndPos));
    // A difference of one pixel comes from rounding the two ends and does not count as a zoom: a
    // width of 200 becoming 201 leaves the envelopes alone, 202 zooms them. This has to precede
    // SetDrawRect, which replaces the old width.
    if (std::abs(x2 - x1 - DrawWidth()) > 1)
        for (const auto& envelope : fEnvelopes) envelope->Zoom();
    SetDrawRect({x1, DrawRect().top, x2, DrawRect().bottom}, false);
    fFadeInPixels = static_cast<int32_t>(Ask(ipLenToPixel, fFadeInLen));
    fFadeOutPixels = static_cast<int32_t>(Ask(ipLenToPixel, fFadeOutLen));
}

// ---- Envelopes ----

TORBEnvelope2* TORBSelection2::GetEnvelope(int index) const {
    // Null for an index outside the list, including the -1 of "no envelope"; the callers use this
    // as their range check.
    return index >= 0 && index < GetEnvelopeCount() ? fEnvelopes[static_cast<size_t>(index)].get() : nullptr;
}

TORBEnvelope2* TORBSelection2::AddEnvelope(TORBTLEnvelopeType type, float startValue, float endValue) {
    auto envelope = std::make_unique<TORBEnvelope2>(type);
    // Connected before the points go in, so that both callbacks are in place while the envelope is
    // being filled.
    SetEvent(envelope.get());
    envelope->AddPoint(0, startValue);
    // Points count from the clip's start: a clip from 100 to 300 gets its two points at 0 and 200.
    envelope->AddPoint(fEndPos - fStartPos, endValue);
    if (Colors != nullptr) {
        const TORBEnvelopeColor2& set = Colors->Envelope;
        envelope->SetColor(set.Color);
        envelope->SetDisabledColor(set.ColorDisabled);
        envelope->SetSelectedColor(set.ColorSelected);
        envelope->SetPointColor(set.ColorPoint);
        envelope->SetDisabledPointColor(set.ColorPointDisabled);
        envelope->SetSelectedPointColor(set.ColorPointSelected);
    }
    envelope->SetHeaderWidth(fHeaderWidth);
    // The pointer stays valid after the move and when the vector grows, because the envelope
    // itself stays where it is on the heap.
    TORBEnvelope2* added = envelope.get();
    fEnvelopes.push_back(std::move(envelope));
    SetEnvelopeRect(0);
    SetActiveEnvelopeIndex(GetEnvelopeCount() - 1);
    return added;
}

void TORBSelection2::SetActiveEnvelopeIndex(int index) {
    if (index == fActiveEnvelopeIndex || GetEnvelope(index) == nullptr) return;
    if (fActiveEnvelope != nullptr) fActiveEnvelope->SetSelected(false);
    fActiveEnvelopeIndex = index;
    fActiveEnvelope = GetEnvelope(index);
    // Just the active envelope shows as selected, and just while the clip itself is selected.
    fActiveEnvelope->SetSelected(Selected());
}

void TORBSelection2::DeleteEnvelope(int index) {
    if (GetEnvelope(index) == nullptr) return;
    const bool wasActive = index == fActiveEnvelopeIndex;
    fEnvelopes.erase(fEnvelopes.begin() + index);
    if (wasActive) {
        // A drag of a point or curve in the deleted envelope has lost its target, so it ends here.
        if (MouseAction == kActionPoint || MouseAction == kActionCurve) MouseAction = 0;
        // The next envelope has moved up into the freed index and becomes active. If the last was
        // deleted, the one before it follows: with three envelopes, deleting active index 2 makes
        // 1 active. With none left the index is -1.
        if (index < GetEnvelopeCount()) {
            fActiveEnvelope = GetEnvelope(index);
        } else if (GetEnvelopeCount() > 0) {
            index = GetEnvelopeCount() - 1;
            fActiveEnvelope = GetEnvelope(index);
            fActiveEnvelope->SetSelected(Selected());
        } else {
            index = -1;
            fActiveEnvelope = nullptr;
        }
        fActiveEnvelopeIndex = index;
    } else if (index < fActiveEnvelopeIndex) {
        // The active envelope is the same object as before, just one place lower, so its pointer
        // needs no change.
        --fActiveEnvelopeIndex;
    }
    RedrawMe();
}

void TORBSelection2::ClearEnvelope() {
    while (!fEnvelopes.empty()) fEnvelopes.pop_back();
    fActiveEnvelopeIndex = -1;
    fActiveEnvelope = nullptr;
}

// x and y count from the clip's upper left corner and are moved to the clip's place for HitTest. A
// hit on a point gives its index twice, a hit on the curve gives the points on either side, and
// otherwise both stay -1 and the result is null.
TORBEnvelope2* TORBSelection2::GetEnvelopeByCoordinate(int x, int y, int& first, int& second) {
    first = -1;
    second = -1;
    const int hit = HitTest({DrawRect().left + x, DrawRect().top + y}, nullptr);
    TORBEnvelope2* envelope = GetEnvelope(fHitEnvelopeIndex);
    if (envelope == nullptr) return nullptr;
    if (hit == TORBEnvelope2::kHitPoint) {
        first = second = envelope->HitIndex();
        return envelope;
    }
    if (hit == TORBEnvelope2::kHitCurve) {
        second = envelope->FindIndex(x, false);
        first = second - 1;
        return envelope;
    }
    return nullptr;
}

void TORBSelection2::DrawEnvelope(TORBEnvelope2* /*envelope*/) {
    RedrawMe();
}

void TORBSelection2::SetEvent(TORBEnvelope2* envelope) {
    // The callbacks hold this clip and the envelope by address, so an envelope must not be used
    // after its clip is gone.
    envelope->OnRedraw = [this, envelope] { DrawEnvelope(envelope); };
    envelope->OnParentParam = [this](TORBTLIntParam code, int64_t value) { return Ask(code, value); };
}

void TORBSelection2::SetEvents() {
    for (const auto& envelope : fEnvelopes) SetEvent(envelope.get());
}

// ---- States ----

void TORBSelection2::SetSelected(bool selected) {
    if (selected == Selected()) return;
    if (fActiveEnvelope != nullptr) fActiveEnvelope->SetSelected(selected);
    TORBDrawItem2::SetSelected(selected);
}

void TORBSelection2::SetEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    TORBDrawItem2::SetEnabled(enabled);
    for (const auto& envelope : fEnvelopes) envelope->SetEnabled(enabled);
}

// The first call copies the owner's font. From then on the clip has its own, and later changes to
// the owner's font no longer reach it.
TimelineFont* TORBSelection2::GetFont() {
    if (!fOwnFont)
        fOwnFont =
            std::make_unique<TimelineFont>(OwnerItem != nullptr ? *OwnerItem->GetFont() : TimelineFont());
    return fOwnFont.get();
}

void TORBSelection2::SetFont(const TimelineFont* font) {
    // Even a null font gives the clip a font of its own, with default values.
    if (!fOwnFont) fOwnFont = std::make_unique<TimelineFont>();
    if (font == nullptr || font == fOwnFont.get()) return;
    *fOwnFont = *font;
    RedrawMe();
}

// Unlike GetFont this creates nothing, so drawing a clip does not cut it off from its owner's
// font.
const TimelineFont* TORBSelection2::CaptionFont() {
    if (fOwnFont) return fOwnFont.get();
    return OwnerItem != nullptr ? OwnerItem->GetFont() : nullptr;
}

// ---- Drawing ----

void TORBSelection2::GetSkinData() {
    TORBDrawItem2::GetSkinData();
    if (SkinIndex() == -1) return;
    const auto& record = Parent()->SkinData()->Controls()[static_cast<size_t>(SkinIndex())];
    // A record of another type is useless for a clip, so the index is cleared and DrawItem paints
    // with plain colours.
    if (dynamic_cast<const TORBSelectionSkinData*>(record.get()) == nullptr) ClearSkinIndex();
}

void TORBSelection2::DrawSkinImageRect(QImage* image, const RECT& rect) {
    DrawSkinned(image, rect);
}

// False means that nothing was painted, and DrawItem then falls back to the plain colours.
bool TORBSelection2::DrawSkinned(QImage* image, const RECT& rect) {
    if (image == nullptr || SkinIndex() == -1 || Parent() == nullptr) return false;
    const auto* record = dynamic_cast<const TORBSelectionSkinData*>(
        Parent()->SkinData()->Controls()[static_cast<size_t>(SkinIndex())].get());
    if (record == nullptr) return false;
    const RECT source =
        SkinRectOfState(Enabled(), Selected(), record->DisabledRect, record->ActivedRect, record->SkinRect);
    if (IsEmptyRect(source)) return false;
    const std::optional<QImage> picture = StretchSkinPart(
        SkinPicture(),
        {source, record->ClRect, record->LTPoint, record->RTPoint, record->LBPoint, record->RBPoint},
        QSize(rect.right - rect.left, DrawHeight()));
    if (!picture) return false;
    {
        // This painter must be gone before DrawInternalArea opens its own, as Qt allows one active
        // painter on an image at a time.
        QPainter painter(image);
        painter.drawImage(QPoint(rect.left, rect.top), *picture);
        DrawCaption(painter, rect);
    }
    DrawInternalArea(image, rect);
    return true;
}

void TORBSelection2::DrawItem(QImage* image) {
    if (!DrawAccepted || image == nullptr) return;
    const RECT rect = Shifted(LastDrawRect(), fHeaderWidth);
    if (SkinIndex() != -1 && DrawSkinned(image, rect)) return;
    TColor first = 0;
    TColor second = 0;
    // Disabled goes before selected, so a disabled clip looks the same whether or not it is
    // selected.
    if (!Enabled()) {
        first = GetDisabledColor();
        second = Gradient() ? GetEndDisabledColor() : 0;
    } else if (Selected()) {
        first = GetSelectedColor();
        second = Gradient() ? GetEndSelectedColor() : 0;
    } else {
        first = GetBackColor();
        second = Gradient() ? GetEndBackColor() : 0;
    }
    DrawItemRect(image, rect, first, second, 0);
    QPainter painter(image);
    DrawCaption(painter, rect);
    DrawFrame3D(painter, fBorderColor, Style() != sRect3D, rect);
}

void TORBSelection2::DrawCaption(QPainter& painter, const RECT& rect) {
    DrawAlignedText(&painter, Caption(), CaptionFont(), rect, TLTextAlign());
}

void TORBSelection2::DrawInternalArea(QImage* image, const RECT& rect) {
    if (image == nullptr) return;
    QPainter painter(image);
    TColor lineColor = Platform::clBtnShadow;
    if (Style() != sRect3D)
        lineColor = !Enabled() ? GetDisabledBorderColor()
                               : (Selected() ? GetSelectedBorderColor() : GetBorderColor());
    const RECT& whole = DrawRect();
    const RECT& visible = LastDrawRect();
    if (fFadeEnabled) {
        // rect covers the visible part, while fades count from the clip's real ends. For a clip
        // from -50 to 200 visible from 0, with a header of 40 and a fade-in of 80, the line is at
        // 40 + 80 - 50 - 0 = 70. A fade-out of 60 gives 40 + 200 - 0 - 60 - 1 = 179. A line
        // outside the visible part is left out.
        int32_t x = rect.left + fFadeInPixels + whole.left - visible.left;
        if (fFadeInPixels > 0 && x > rect.left && x < rect.right)
            DrawDashedLine(painter, lineColor, x, rect.top + FadeInLineInset, visible.bottom, 0);
        x = rect.left + whole.right - visible.left - fFadeOutPixels - 1;
        if (fFadeOutPixels > 0 && x > rect.left && x < rect.right)
            DrawDashedLine(painter, lineColor, x, rect.top + FadeOutLineInset, visible.bottom, 0);
    }
    if (fEnvelopes.empty()) return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& envelope : fEnvelopes) envelope->Draw(painter, visible.left + fHeaderWidth);
}

// Works in two passes: mode 1 saves what the image holds under the clip, and mode 2 paints that
// over the image with Transparency as its opacity. Mode 2 without a saved picture does nothing.
void TORBSelection2::DrawTransparent(QImage* image, int mode) {
    if (!DrawAccepted || image == nullptr) return;
    const RECT& visible = LastDrawRect();
    const QRect area(visible.left + fHeaderWidth, visible.top, visible.right - visible.left,
                     visible.bottom - visible.top);
    if (mode == 1) {
        // Only the visible part, into the buffer of the last redraw when it
        // fits: two-pass drawing of many clips stays cheap.
        if (fCaptured.size() == area.size() && fCaptured.format() == image->format() &&
            image->rect().contains(area)) {
            QPainter painter(&fCaptured);
            // Source mode overwrites the old pixels along with their alpha; blending would let the
            // last capture show through. The buffer is reused just when the area lies inside the
            // image, since otherwise old pixels would remain along the uncovered sides.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), *image, area);
        } else {
            fCaptured = image->copy(area);
        }
        fCaptureReady = true;
    } else if (mode == 2 && fCaptureReady) {
        QPainter painter(image);
        painter.setOpacity(Transparency);
        painter.drawImage(area.topLeft(), fCaptured);
        // One capture serves one blend, so a second mode 2 cannot paint an outdated picture.
        fCaptureReady = false;
    }
}
