// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "skinned/TooltipWnd.h"

// A list of markers: timeline positions (chapter points) with a colour, a
// hint, a fixed flag, a show-number flag and a line style each, and one active
// marker whose hint its tooltip shows. The ruler draws lists and drags their
// markers; the application fills them. Whoever creates a list owns it (a
// QObject parent may); a control showing it hears of its end through
// destroyed. It knows one control, not owned, which it repaints after changes
// and which hosts its tooltip. GUI thread only.
class TORBMarker2 : public QObject {
    Q_OBJECT

public:
    using TMarkerNotify = std::function<void()>;
    using TMarkerAddEvent = std::function<void(int64_t Frame, int64_t nIndex)>;
    using TMarkerRemoveEvent = std::function<void(int64_t mIndex)>;

    explicit TORBMarker2(QObject* owner = nullptr);
    ~TORBMarker2() override;

    int GetCount() const;
    // A new marker with the default colour, show-number flag and style, put in
    // place when Sorted; its index.
    int64_t Add(int64_t Frame);
    // Later markers move down by one; so does the active index, which becomes
    // -1 when the active marker goes. Outside the list nothing happens.
    void Delete(int64_t Index);
    // Also ends the tooltip, until the next SetHint.
    void Clear();
    // Moves one marker to its place in an otherwise ordered list, after those
    // at the same position; its new index. Without Sorted, or outside the
    // list, Index as it is.
    int64_t Sort(int64_t Index);
    // The first marker at exactly Frame; -1 when none.
    int Find(int64_t Frame) const;
    // -1 for an empty list; otherwise the last marker at or before Frame, 0
    // when none is.
    int GetIndexByFrame(int64_t Frame) const;

    // Getters outside the list give a neutral value: position -1, clNone, "",
    // false, style -1. Setters outside the list do nothing.
    int64_t GetMarker(int Index) const;
    // Moves a marker that is not fixed; its index afterwards.
    int SetMarker(int Index, int64_t Frame);
    Platform::TColor GetMarkerColor(int Index) const;
    void SetMarkerColor(int Index, Platform::TColor color);
    std::string GetHint(int Index) const;
    // Re-creates the tooltip after Clear.
    void SetHint(int Index, const std::string& hint);
    bool GetFixed(int Index) const;
    // A fixed marker is never the active one.
    void SetFixed(int Index, bool fixed);
    bool GetDigit(int Index) const;
    void SetDigit(int Index, bool digit);
    // The dash length of the marker's line; -1 lets the ruler use its own.
    int GetStyle(int Index) const;
    void SetStyle(int Index, int style);

    // -1 (or -2 before the first SetActivedMarker) when none is.
    int ActivedMarker() const { return fActivedMarker; }
    // An index outside the list means none; a fixed marker leaves none
    // active. The tooltip's text becomes the marker's hint.
    void SetActivedMarker(int Index);

    // Tool 1 of the tooltip shows the active marker's hint over this
    // rectangle of the control.
    Platform::RECT GetToolRect() const { return fToolRect; }
    void SetToolRect(const Platform::RECT& rect);
    // Null after Clear, until the next SetHint.
    TTooltipWnd* Tooltip() const { return fTooltip.get(); }

    QWidget* Parent() const { return fParent.data(); }
    // Binds the tooltip to the control. When the control goes, the list
    // forgets it and its OnMarkerEventForParent.
    void SetParent(QWidget* parent);
    // Asks the control, if any, to repaint.
    void FireViewChange2();

    bool Sorted() const { return fSorted; }
    // Switching it on does not re-sort the list.
    void SetSorted(bool sorted) { fSorted = sorted; }
    bool ShowHint() const { return fShowHint; }
    void SetShowHint(bool showHint);
    // The defaults of new markers; a change also applies to every marker.
    bool ShowDigitDefault() const { return fShowDigitDefault; }
    void SetShowDigitDefault(bool digit);
    Platform::TColor ColorDefault() const { return fColorDefault; }
    void SetColorDefault(Platform::TColor color);
    int StyleDefault() const { return fStyleDefault; }
    void SetStyleDefault(int style);
    // How the ruler draws the active marker.
    Platform::TColor ColorActived() const { return fColorActived; }
    void SetColorActived(Platform::TColor color);

    // The six lists have one entry per marker and the active marker, if any,
    // is in the list and not fixed.
    bool CheckConsistency() const;

    // Told of every change; while unset, the control repaints instead.
    TMarkerNotify OnMarkerEventForParent;
    TMarkerAddEvent OnMarkerAdd;
    TMarkerRemoveEvent OnMarkerRemove;

private:
    bool Inside(int64_t Index) const;
    // Applies f to each of the six lists, which every move, removal and
    // clearing must treat alike.
    template <typename F>
    void ForEachList(F&& f);
    void MoveMarker(int from, int to);
    // Stores a changed default and gives it to every marker.
    template <typename Value, typename List>
    void ApplyDefault(Value& field, List& list, Value value);
    void ChangeNotification();
    // The descents among the pairs (i, i + 1) of the distinct indexes; an
    // index without a pair counts nothing.
    int64_t DescentsAt(std::initializer_list<int> pairs) const;
    void BindTooltip();
    void ForgetParent();

    QPointer<QWidget> fParent;
    QMetaObject::Connection fParentGone;
    bool fShowHint = false;
    bool fShowDigitDefault = true;
    bool fSorted = true;
    std::unique_ptr<TTooltipWnd> fTooltip;
    Platform::RECT fToolRect;
    int fActivedMarker = -2;
    int fStyleDefault = 0;
    std::vector<int64_t> fFrames;
    // Neighbours out of order in fFrames (the earlier at a later frame), kept
    // with every change, so that Sort finds a place in an ordered list by
    // halving instead of a walk.
    int64_t fDescents = 0;
    std::vector<std::string> fHints;
    std::vector<Platform::TColor> fColors;
    std::vector<bool> fFixedFlags;
    std::vector<bool> fDigitFlags;
    std::vector<int> fStyles;
    Platform::TColor fColorDefault = Platform::clGreen;
    Platform::TColor fColorActived = Platform::clGreen;
};
