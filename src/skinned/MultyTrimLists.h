// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The ranges and point markers of the multi-trim position bar, in bar values.
// Every change of an item or a list calls the OnChange the owner set (the bar
// repaints). The lists own their items; GUI thread only, like the bar.

// Called after every change.
using TNCTMTChangeEvent = std::function<void()>;

// One range with an optional fade-in and fade-out. The setters keep
// Start <= FadeIn <= FadeOut <= End with fades on, Start <= End with them off,
// and refuse (silently, without OnChange) what would break it.
class TNCTMTSelection {
public:
    int32_t Start() const { return fStart; }
    int32_t End() const { return fEnd; }
    // Where the fade-in ends; equals Start while fades are off.
    int32_t FadeIn() const { return fFadeIn; }
    // Where the fade-out begins; equals End while fades are off.
    int32_t FadeOut() const { return fFadeOut; }

    // With fades off the fade moves along. A fade setter checks the other
    // fade only, so that a drag may move a fade before its end.
    void SetStart(int32_t value);
    void SetEnd(int32_t value);
    // Only with fades on.
    void SetFadeIn(int32_t value);
    void SetFadeOut(int32_t value);
    // Sets all four, the fades even with fades off; only when they are in order.
    void SetPositions(int32_t start, int32_t end, int32_t fadeIn, int32_t fadeOut);

    bool UseFade = false;
    TNCTMTChangeEvent OnChange;
    // The bar's hit testing skips the start handle, the end handle, or both fades.
    bool StartLocked = false;
    bool EndLocked = false;
    bool FadeLocked = false;

private:
    void Changed() const;

    int32_t fStart = 0;
    int32_t fEnd = 0;
    int32_t fFadeIn = 0;
    int32_t fFadeOut = 0;
};

// The bar's ranges, kept in ascending order by the callers: a range's
// neighbours bound its drag. Indices are 0-based; one out of range gives
// null and changes nothing.
class TNCTMTSelections {
public:
    TNCTMTSelections();
    virtual ~TNCTMTSelections();
    TNCTMTSelections(const TNCTMTSelections&) = delete;
    TNCTMTSelections& operator=(const TNCTMTSelections&) = delete;

    int GetCount() const { return static_cast<int>(fItems.size()); }
    TNCTMTSelection* GetSelection(int index) const;
    bool UseFade() const { return fUseFade; }
    // Switches every range's fades; positions stay, so a range made without
    // fades gets fades of length 0.
    void SetUseFade(bool value);
    // A zeroed range with the list's UseFade and OnChange, at index
    // (0..count).
    TNCTMTSelection* Insert(int index);
    // Cuts range index at pos into two (the new one before it), fades shared
    // out; false when pos is not strictly inside the range.
    bool Split(int index, int32_t pos);
    void Delete(int index);
    // Notifies even when the list was empty.
    void Clear();

    // Given to every range inserted from now on.
    TNCTMTChangeEvent OnChange;

private:
    void Changed() const;
    TNCTMTSelection* Add(int index);

    std::vector<std::unique_ptr<TNCTMTSelection>> fItems;
    bool fUseFade = false;
};

// A single value on the bar; a fixed marker is never dragged.
class TNCTMTMarker {
public:
    int32_t Value() const { return fValue; }
    void SetValue(int32_t value);
    bool Fixed() const { return fFixed; }
    void SetFixed(bool value);

    TNCTMTChangeEvent OnChange;

private:
    void Changed() const;

    int32_t fValue = 0;
    bool fFixed = false;
};

// The bar's markers, in any order. Indices as for TNCTMTSelections.
class TNCTMTMarkers {
public:
    TNCTMTMarkers();
    ~TNCTMTMarkers();
    TNCTMTMarkers(const TNCTMTMarkers&) = delete;
    TNCTMTMarkers& operator=(const TNCTMTMarkers&) = delete;

    int GetCount() const { return static_cast<int>(fItems.size()); }
    TNCTMTMarker* GetMarker(int index) const;
    // A marker at 0, not fixed, with the list's OnChange, at index (0..count).
    TNCTMTMarker* Insert(int index);
    void Delete(int index);
    // Notifies even when the list was empty.
    void Clear();

    // Given to every marker inserted from now on.
    TNCTMTChangeEvent OnChange;

private:
    void Changed() const;

    std::vector<std::unique_ptr<TNCTMTMarker>> fItems;
};
