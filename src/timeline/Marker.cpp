// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/Marker.h"

#include <algorithm>

using Platform::RECT;
using Platform::TColor;

namespace {

// The tooltip's one tool: the active marker's hint.
constexpr int kHintTool = 1;

// The entry at from goes to to; those between close up.
template <typename List>
void MoveEntry(List& list, int from, int to) {
    // With A B C D, moving 3 to 1 rotates the range 1..3 and gives A D B C; moving 0 to 2 rotates
    // 0..2 the other way and gives B C A D.
    const auto at = [&list](int index) { return list.begin() + index; };
    if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
    else
        std::rotate(at(from), at(from + 1), at(to + 1));
}

// For indexes already checked: a negative one would turn into a huge unsigned value.
size_t At(int64_t index) {
    return static_cast<size_t>(index);
}

}  // namespace

TORBMarker2::TORBMarker2(QObject* owner) : QObject(owner), fTooltip(std::make_unique<TTooltipWnd>()) {}

// The control is neither told nor repainted: the list's end reaches it
// through destroyed.
TORBMarker2::~TORBMarker2() = default;

// The lists differ in element type, so f must be generic. A further per-marker list has to be
// added here, in Add and in CheckConsistency, or the entries of one marker drift apart.
template <typename F>
void TORBMarker2::ForEachList(F&& f) {
    f(fFrames);
    f(fHints);
    f(fColors);
    f(fFixedFlags);
    f(fDigitFlags);
    f(fStyles);
}

// Takes 64 bits so that Delete and Sort can test their index before narrowing it to int. The
// values -1 and -2 for no active marker count as outside.
bool TORBMarker2::Inside(int64_t Index) const {
    return Index >= 0 && Index < GetCount();
}

int TORBMarker2::GetCount() const {
    return static_cast<int>(fFrames.size());
}

// Used in pairs: callers subtract the affected pairs before a change and add them after it. With
// frames 10, 30, 20 the indexes 0 and 1 give 1, for 30 before 20. The indexes must be distinct, or
// a descent would count twice.
int64_t TORBMarker2::DescentsAt(std::initializer_list<int> pairs) const {
    int64_t descents = 0;
    for (const int i : pairs)
        if (i >= 0 && i + 1 < GetCount() && fFrames[At(i)] > fFrames[At(i + 1)]) ++descents;
    return descents;
}

int64_t TORBMarker2::Add(int64_t Frame) {
    fFrames.push_back(Frame);
    // Appending creates one new pair, that of the former last marker and the new one; for the
    // first marker the index is -1 and counts nothing.
    fDescents += DescentsAt({GetCount() - 2});
    fHints.emplace_back();
    fColors.push_back(fColorDefault);
    fFixedFlags.push_back(false);
    fDigitFlags.push_back(fShowDigitDefault);
    fStyles.push_back(fStyleDefault);
    // Sort moves entries in all six lists, so each must have its new entry by now. OnMarkerAdd
    // then receives the final index.
    const int64_t index = Sort(GetCount() - 1);
    if (OnMarkerEventForParent) OnMarkerEventForParent();
    if (OnMarkerAdd) OnMarkerAdd(Frame, index);
    FireViewChange2();
    return index;
}

void TORBMarker2::Delete(int64_t Index) {
    if (!Inside(Index)) return;
    const auto index = static_cast<int>(Index);
    // Both pairs touching the marker vanish and its neighbours form a new one. Deleting 30 from
    // 10, 30, 20 takes off one descent and adds none for 10, 20.
    fDescents -= DescentsAt({index - 1, index});
    ForEachList([index](auto& list) { list.erase(list.begin() + index); });
    fDescents += DescentsAt({index - 1});
    if (index < fActivedMarker) {
        --fActivedMarker;
    } else if (index == fActivedMarker) {
        fActivedMarker = -1;
        if (fTooltip) fTooltip->SetToolText(kHintTool, std::string());
    }
    if (fFrames.empty() && fTooltip) fTooltip->DelTool(kHintTool);
    ChangeNotification();
    // Called after the removal: the index tells where the marker was, and may now belong to its
    // successor.
    if (OnMarkerRemove) OnMarkerRemove(Index);
}

// Unlike Delete, this does not call OnMarkerRemove for the markers dropped.
void TORBMarker2::Clear() {
    fActivedMarker = -1;
    ForEachList([](auto& list) { list.clear(); });
    fDescents = 0;
    fTooltip.reset();
    ChangeNotification();
}

int64_t TORBMarker2::Sort(int64_t Index) {
    if (!fSorted || !Inside(Index)) return Index;
    const auto from = static_cast<int>(Index);
    const int64_t frame = fFrames[At(from)];
    const auto at = fFrames.begin() + from;
    // True when every descent involves the moved marker and its two neighbours are in order with
    // each other. In 10, 50, 20, 30 with Index 1, the only descent is 50 before 20, and 10 <= 20
    // holds.
    const bool othersInOrder = fDescents == DescentsAt({from - 1, from}) &&
                               (from == 0 || from + 1 >= GetCount() || *(at - 1) <= *(at + 1));
    int to = 0;
    // The halving sums the other markers at or before the frame on both sides, which is the final
    // index: for 50 in 10, 50, 20, 30 that is 1 + 2 = 3. Halving needs ordered ranges, so a
    // disordered list, possible after sorting was off, is walked instead.
    if (othersInOrder) {
        // After every other marker at or before the frame: halving on each side.
        to = static_cast<int>((std::upper_bound(fFrames.begin(), at, frame) - fFrames.begin()) +
                              (std::upper_bound(at + 1, fFrames.end(), frame) - (at + 1)));
    } else {
        // Before the first later one, the moved marker itself not counted.
        to = static_cast<int>(
            std::find_if(fFrames.begin(), fFrames.end(), [frame](int64_t f) { return f > frame; }) -
            fFrames.begin());
        // Past the end only when none is greater, and then the last place.
        if (to > from) --to;
    }
    // Noted before the move, because MoveMarker leaves the index alone when the moved marker
    // itself is active.
    const bool wasActive = from == fActivedMarker;
    MoveMarker(from, to);
    ChangeNotification();
    if (wasActive) SetActivedMarker(to);
    return to;
}

void TORBMarker2::MoveMarker(int from, int to) {
    if (from == to) return;
    // Only the pairs at both ends of the move change.
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    // Moving 1 to 3 breaks the pairs starting at 0, 1 and 3 and creates new ones at 0, 2 and 3.
    // Pairs wholly inside the shifted block keep their order and need no count.
    fDescents -= DescentsAt({low - 1, from == low ? low : high - 1, high});
    ForEachList([from, to](auto& list) { MoveEntry(list, from, to); });
    fDescents += DescentsAt({low - 1, to == low ? low : high - 1, high});
    // An active marker in the block that closes up keeps its hint and moves
    // with it; the moved marker's own activity is the caller's.
    if (to < from && fActivedMarker >= to && fActivedMarker < from) ++fActivedMarker;
    // If marker 1 moves to 3 while 2 is active, the active marker slides down to 1.
    if (to > from && fActivedMarker > from && fActivedMarker <= to) --fActivedMarker;
}

// Walks the list, since the markers need not be in order.
int TORBMarker2::Find(int64_t Frame) const {
    const auto found = std::find(fFrames.begin(), fFrames.end(), Frame);
    return found == fFrames.end() ? -1 : static_cast<int>(found - fFrames.begin());
}

// Searches from the back: for frame 25 in 10, 20, 30 it stops at 20 and returns 1. In a disordered
// list the result is the last such marker by position, not the one nearest to Frame.
int TORBMarker2::GetIndexByFrame(int64_t Frame) const {
    if (fFrames.empty()) return -1;
    const auto last =
        std::find_if(fFrames.rbegin(), fFrames.rend(), [Frame](int64_t f) { return f <= Frame; });
    return last == fFrames.rend() ? 0 : static_cast<int>(fFrames.rend() - last) - 1;
}

int64_t TORBMarker2::GetMarker(int Index) const {
    return Inside(Index) ? fFrames[At(Index)] : -1;
}

int TORBMarker2::SetMarker(int Index, int64_t Frame) {
    if (!Inside(Index) || fFixedFlags[At(Index)]) return Index;
    // A new frame can change the order against both neighbours. The count must be right again
    // before Sort, which bases its choice of search on it.
    fDescents -= DescentsAt({Index - 1, Index});
    fFrames[At(Index)] = Frame;
    fDescents += DescentsAt({Index - 1, Index});
    const auto index = static_cast<int>(Sort(Index));
    // Sort returns without notifying when sorting is off, so the change is announced here.
    ChangeNotification();
    return index;
}

TColor TORBMarker2::GetMarkerColor(int Index) const {
    return Inside(Index) ? fColors[At(Index)] : Platform::clNone;
}

void TORBMarker2::SetMarkerColor(int Index, TColor color) {
    if (!Inside(Index)) return;
    fColors[At(Index)] = color;
    FireViewChange2();
}

std::string TORBMarker2::GetHint(int Index) const {
    return Inside(Index) ? fHints[At(Index)] : std::string();
}

void TORBMarker2::SetHint(int Index, const std::string& hint) {
    if (!Inside(Index)) return;
    fHints[At(Index)] = hint;
    // Clear drops the tooltip. BindTooltip registers the tool with empty text, so the hint is set
    // only afterwards.
    if (!fTooltip) {
        fTooltip = std::make_unique<TTooltipWnd>();
        BindTooltip();
    }
    if (Index == fActivedMarker) fTooltip->SetToolText(kHintTool, hint);
}

bool TORBMarker2::GetFixed(int Index) const {
    return Inside(Index) && fFixedFlags[At(Index)];
}

void TORBMarker2::SetFixed(int Index, bool fixed) {
    if (!Inside(Index)) return;
    // Keeps the rule that a fixed marker is not active; releasing the marker later does not make
    // it active again.
    if (fixed && Index == fActivedMarker) fActivedMarker = -1;
    fFixedFlags[At(Index)] = fixed;
    ChangeNotification();
}

bool TORBMarker2::GetDigit(int Index) const {
    return Inside(Index) && fDigitFlags[At(Index)];
}

void TORBMarker2::SetDigit(int Index, bool digit) {
    if (!Inside(Index)) return;
    fDigitFlags[At(Index)] = digit;
    ChangeNotification();
}

int TORBMarker2::GetStyle(int Index) const {
    return Inside(Index) ? fStyles[At(Index)] : -1;
}

void TORBMarker2::SetStyle(int Index, int style) {
    if (!Inside(Index)) return;
    fStyles[At(Index)] = style;
    ChangeNotification();
}

// Neither notifies nor repaints; a caller that needs the change shown must see to it.
void TORBMarker2::SetActivedMarker(int Index) {
    // Every outside index becomes -1, so the initial -2 does not come back once this has been
    // called.
    if (!Inside(Index)) Index = -1;
    if (Index == fActivedMarker) return;
    fActivedMarker = GetFixed(Index) ? -1 : Index;
    if (fTooltip && Index >= 0) fTooltip->SetToolText(kHintTool, fHints[At(Index)]);
}

void TORBMarker2::SetToolRect(const RECT& rect) {
    if (rect == fToolRect) return;
    fToolRect = rect;
    if (fTooltip) fTooltip->SetToolRect(kHintTool, rect);
}

void TORBMarker2::SetParent(QWidget* parent) {
    // The old connection must go first, or the end of the former control would make the list
    // forget its new one.
    disconnect(fParentGone);
    fParent = parent;
    if (parent != nullptr)
        fParentGone = connect(parent, &QObject::destroyed, this, &TORBMarker2::ForgetParent);
    if (fTooltip) BindTooltip();
}

void TORBMarker2::ForgetParent() {
    fParent = nullptr;
    if (fTooltip) fTooltip->SetParent(nullptr);
    // The handler is dropped with the control it served; later changes then go through
    // FireViewChange2, which does nothing without a parent.
    OnMarkerEventForParent = nullptr;
}

// Needs an existing tooltip, which callers check or create. The parent may be null.
void TORBMarker2::BindTooltip() {
    fTooltip->SetParent(fParent.data());
    fTooltip->SetVisible(fShowHint);
    fTooltip->AddTool(kHintTool, RECT{}, std::string());
}

void TORBMarker2::FireViewChange2() {
    // update() only schedules painting, and Qt merges repeated requests, so several calls for one
    // change cost little.
    if (fParent) fParent->update();
}

// A set handler replaces the repaint, so it has to bring about any redrawing itself.
void TORBMarker2::ChangeNotification() {
    if (OnMarkerEventForParent)
        OnMarkerEventForParent();
    else
        FireViewChange2();
}

void TORBMarker2::SetShowHint(bool showHint) {
    fShowHint = showHint;
    if (fTooltip) fTooltip->SetVisible(showHint);
}

// A changed default overwrites individual settings, an unchanged one spares them. With default
// style 0 and one marker at 3, setting 0 again keeps the 3, while setting 2 makes every marker 2.
template <typename Value, typename List>
void TORBMarker2::ApplyDefault(Value& field, List& list, Value value) {
    if (value == field) return;
    field = value;
    std::fill(list.begin(), list.end(), value);
    ChangeNotification();
}

void TORBMarker2::SetShowDigitDefault(bool digit) {
    ApplyDefault(fShowDigitDefault, fDigitFlags, digit);
}

void TORBMarker2::SetColorDefault(TColor color) {
    ApplyDefault(fColorDefault, fColors, color);
}

void TORBMarker2::SetStyleDefault(int style) {
    ApplyDefault(fStyleDefault, fStyles, style);
}

void TORBMarker2::SetColorActived(TColor color) {
    if (color == fColorActived) return;
    fColorActived = color;
    ChangeNotification();
}

// Besides the parallel lists and the active marker, this recounts the descents from scratch and
// compares them with the running count that Sort relies on.
bool TORBMarker2::CheckConsistency() const {
    const size_t count = fFrames.size();
    const bool parallel = fHints.size() == count && fColors.size() == count && fFixedFlags.size() == count &&
                          fDigitFlags.size() == count && fStyles.size() == count;
    const bool active = fActivedMarker == -2 || fActivedMarker == -1 ||
                        (Inside(fActivedMarker) && !fFixedFlags[At(fActivedMarker)]);
    int64_t descents = 0;
    for (size_t i = 1; i < count; ++i)
        if (fFrames[i - 1] > fFrames[i]) ++descents;
    return parallel && active && fDescents == descents;
}
