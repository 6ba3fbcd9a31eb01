// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/MultyTrimLists.h"

#include <cstddef>
#include <utility>

namespace {

// Applies edits to the bar's ranges and markers and reports each accepted one through a callback.
// A setter drops a value that is unchanged or, for a range, out of order; otherwise it stores the
// value and notifies. Both lists own their items through unique_ptr and share the templates below
// for bounds-checked lookup, removal and insertion. An inserted item gets a copy of the list's
// callback, so that callback has to be set before the inserts. A pointer handed out stays valid
// until its item is deleted or the list is cleared.
template <class T>
T* ItemAt(const std::vector<std::unique_ptr<T>>& items, int index) {
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
    return items[static_cast<size_t>(index)].get();
}

template <class T>
bool RemoveAt(std::vector<std::unique_ptr<T>>& items, int index) {
    // ItemAt serves as the bounds test; the lists hold no null entries, so null means a bad index.
    if (ItemAt(items, index) == nullptr) return false;
    items.erase(items.begin() + index);
    return true;
}

template <class T>
T* InsertAt(std::vector<std::unique_ptr<T>>& items, int index, std::unique_ptr<T> item) {
    // An index equal to the size appends: with 3 items, 0 to 3 are accepted. A refused item is
    // destroyed on return.
    if (index < 0 || static_cast<size_t>(index) > items.size()) return nullptr;
    return items.insert(items.begin() + index, std::move(item))->get();
}

void Notify(const TNCTMTChangeEvent& onChange) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (onChange) onChange();
}

}  // namespace

void TNCTMTSelection::SetStart(int32_t value) {
    if (value == fStart || value > (UseFade ? fFadeIn : fEnd)) return;
    fStart = value;
    if (!UseFade) fFadeIn = value;
    Changed();
}

void TNCTMTSelection::SetEnd(int32_t value) {
    if (value == fEnd || value < (UseFade ? fFadeOut : fStart)) return;
    fEnd = value;
    if (!UseFade) fFadeOut = value;
    Changed();
}

void TNCTMTSelection::SetFadeIn(int32_t value) {
    if (!UseFade || value == fFadeIn || value > fFadeOut) return;
    fFadeIn = value;
    Changed();
}

void TNCTMTSelection::SetFadeOut(int32_t value) {
    if (!UseFade || value == fFadeOut || value < fFadeIn) return;
    fFadeOut = value;
    Changed();
}

void TNCTMTSelection::SetPositions(int32_t start, int32_t end, int32_t fadeIn, int32_t fadeOut) {
    // Checking the four values together allows moves that single setters refuse: from 0..10 to
    // 20..30, SetStart(20) alone would fail against the end at 10.
    if (start > fadeIn || fadeIn > fadeOut || fadeOut > end) return;
    if (start == fStart && end == fEnd && fadeIn == fFadeIn && fadeOut == fFadeOut) return;
    fStart = start;
    fEnd = end;
    fFadeIn = fadeIn;
    fFadeOut = fadeOut;
    Changed();
}

void TNCTMTSelection::Changed() const {
    Notify(OnChange);
}

TNCTMTSelections::TNCTMTSelections() = default;

TNCTMTSelections::~TNCTMTSelections() {
    // This runs the callback once more, so whatever it refers to must outlive the list.
    Clear();
}

TNCTMTSelection* TNCTMTSelections::GetSelection(int index) const {
    return ItemAt(fItems, index);
}

void TNCTMTSelections::SetUseFade(bool value) {
    if (value == fUseFade) return;
    fUseFade = value;
    for (const auto& item : fItems) item->UseFade = value;
}

TNCTMTSelection* TNCTMTSelections::Add(int index) {
    auto item = std::make_unique<TNCTMTSelection>();
    item->UseFade = fUseFade;
    item->OnChange = OnChange;
    return InsertAt(fItems, index, std::move(item));
}

TNCTMTSelection* TNCTMTSelections::Insert(int index) {
    TNCTMTSelection* item = Add(index);
    if (item != nullptr) Changed();
    return item;
}

// For a range 0..100 with fades at 20 and 80, a cut at 50 gives 0..50 with fades 20 and 50, and
// 50..100 with fades 50 and 80. A cut at 10 leaves the second part's fades at 20 and 80.
bool TNCTMTSelections::Split(int index, int32_t pos) {
    TNCTMTSelection* cut = GetSelection(index);
    if (cut == nullptr || pos <= cut->Start() || pos >= cut->End()) return false;
    const int32_t start = cut->Start();
    const int32_t end = cut->End();
    const int32_t fadeIn = cut->FadeIn();
    const int32_t fadeOut = cut->FadeOut();
    // The insert shifts the old range to index + 1, but cut stays valid because the vector moves
    // the unique_ptr, not the object.
    TNCTMTSelection* before = Add(index);
    if (pos < fadeIn) {
        before->SetPositions(start, pos, pos, pos);
        cut->SetStart(pos);
    } else if (pos < fadeOut) {
        before->SetPositions(start, pos, fadeIn, pos);
        cut->SetPositions(pos, end, pos, fadeOut);
    } else {
        before->SetPositions(start, pos, fadeIn, fadeOut);
        cut->SetPositions(pos, end, pos, pos);
    }
    Changed();
    return true;
}

void TNCTMTSelections::Delete(int index) {
    if (RemoveAt(fItems, index)) Changed();
}

void TNCTMTSelections::Clear() {
    fItems.clear();
    Changed();
}

void TNCTMTSelections::Changed() const {
    Notify(OnChange);
}

void TNCTMTMarker::SetValue(int32_t value) {
    if (value == fValue) return;
    fValue = value;
    Changed();
}

void TNCTMTMarker::SetFixed(bool value) {
    if (value == fFixed) return;
    fFixed = value;
    Changed();
}

void TNCTMTMarker::Changed() const {
    Notify(OnChange);
}

TNCTMTMarkers::TNCTMTMarkers() = default;

TNCTMTMarkers::~TNCTMTMarkers() {
    Clear();
}

TNCTMTMarker* TNCTMTMarkers::GetMarker(int index) const {
    return ItemAt(fItems, index);
}

TNCTMTMarker* TNCTMTMarkers::Insert(int index) {
    auto marker = std::make_unique<TNCTMTMarker>();
    marker->OnChange = OnChange;
    TNCTMTMarker* item = InsertAt(fItems, index, std::move(marker));
    if (item != nullptr) Changed();
    return item;
}

void TNCTMTMarkers::Delete(int index) {
    if (RemoveAt(fItems, index)) Changed();
}

void TNCTMTMarkers::Clear() {
    fItems.clear();
    Changed();
}

void TNCTMTMarkers::Changed() const {
    Notify(OnChange);
}
