// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "platform/Types.h"
#include "timeline/BaseLine.h"

class QPainter;
class TORBGroupLineSkinData;
class TORBLine2;
class TORBLineGroup2;

using TORBTLGroupEvent = std::function<void(TORBLineGroup2* group)>;
// Makes a line of group from element, at indexInGroup; withContent also
// reads its selections.
using TORBTLReadLineEvent = std::function<TORBLine2*(const Dom::Node& element, TORBLineGroup2* group,
                                                     int indexInGroup, bool withContent)>;
using TORBTLExpandCollapseEvent = std::function<void(int globalIndex, bool expand)>;
using TORBTLDeleteLineEvent = std::function<void(int lineIndex)>;

// A row that heads a run of lines: a bar with a caption and, while it has
// lines, a button that opens and closes it. The group keeps no list: its
// lines are the LineCount rows after it in the container's row list, which
// it reaches through RowList. The container creates it, keeps GlobalIndex and
// LineCount, binds its hooks and does the actual opening and closing. Not a
// QObject; GUI thread only.
class TORBLineGroup2 : public TORBBaseLine2 {
public:
    // Hit codes of HitTest.
    static constexpr int kHitStrip = 4;
    static constexpr int kHitButton = 5;
    static constexpr int kHitElsewhere = 6;
    // What the mouse operations answer.
    static constexpr int kMouseAnswer = 5;
    // The bits of ColorMask for the button colours.
    static constexpr uint32_t kImageBackColorBit = 0x80;
    static constexpr uint32_t kImageSelectColorBit = 0x100;
    static constexpr uint32_t kImageColorBit = 0x200;

    TORBLineGroup2();
    ~TORBLineGroup2() override;

    // The drop-target highlight of the header.
    void SelectHeader(bool selected);
    // Null without a row list, outside 0 … LineCount-1, past the end of the
    // list, or where the list holds no line.
    TORBLine2* GetLine(int indexInGroup) const;
    int32_t LineCount() const { return fLineCount; }
    void SetLineCount(int32_t count);
    bool HideLineIfHideGroup() const { return fHideLineIfHideGroup; }
    void SetHideLineIfHideGroup(bool hide);
    // Where the button was last laid out, in the row picture's coordinates.
    const Platform::RECT& ExpandButtonRect() const { return fExpandButtonRect; }

    // The button colours: the skin's while the parent has a non-empty skin,
    // else the fields. Each setter stores a differing colour, marks it in
    // ColorMask and redraws.
    Platform::TColor GetImageBackColor() const;
    Platform::TColor GetImageSelectColor() const;
    Platform::TColor GetImageColor() const;
    void SetImageBackColor(Platform::TColor color);
    void SetImageSelectColor(Platform::TColor color);
    void SetImageColor(Platform::TColor color);
    // The colour set's nine item colours and three button colours, as the
    // container hands them out: no ColorMask bit, no redraw.
    using TORBDrawItem2::AssignColors;
    void AssignColors(const TORBLineGroupColor2& colors);

    // Item operations.
    void GetSkinData() override;
    void DrawSkinImageRect(QImage* image, const Platform::RECT& rect) override;
    // False when the record has no usable body picture; the caller then
    // draws without the skin.
    bool DrawSkinned(QImage* image, const Platform::RECT& rect);
    Platform::TColor GetSelectedColor() const override;
    // The group's lines first, then the group.
    void SetEnabled(bool enabled) override;
    // Points in the container's client coordinates.
    int HitTest(Platform::POINT point, TORBDrawItem2* item) override;
    // A press on the header column only flips Expanded; the container does
    // the real opening and closing.
    int MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    int MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    int MouseMove(Qt::KeyboardModifiers modifiers, int x, int y,
                  const TORBTLTryChangeCursorEvent& tryChangeCursor) override;
    // The "LineGroup" element; flags is the depth: 0 the group alone, 1 also
    // its lines, 2 also their selections.
    void GetXMLString(Dom::Node node, int flags, bool full) const override;
    void SetXMLString(const Dom::Node& node, int flags) override;
    void DrawItem(QImage* image) override;
    void DrawInternalArea(QImage* image, const Platform::RECT& rect) override;
    // Rebuilds RowPicture when it is out of date, then copies it to image.
    void Draw(QImage* image, int mode) override;
    void SetHeight(int32_t height) override;
    // Asks the container to open or close the group; Expanded is its to set.
    void ExpandCollapse(bool expanded) override;

    // The container's rows; not owned.
    TORBRowList* RowList = nullptr;

    TORBTLGroupEvent OnEnableGroup;
    TORBTLReadLineEvent OnReadLine;
    TORBTLExpandCollapseEvent OnExpandCollapse;
    TORBTLDeleteLineEvent OnDeleteLine;

private:
    struct ImageColorField {
        const char* name;
        Platform::TColor TORBLineGroup2::*field;
        uint32_t bit;
        void (TORBLineGroup2::*set)(Platform::TColor);
    };
    // The button colours in the order the XML writes them.
    static std::span<const ImageColorField> ImageColorFields();

    void StoreImageColor(Platform::TColor& field, Platform::TColor color, uint32_t bit);
    // The border colour field of the current state.
    Platform::TColor StateBorderColor() const;
    // The fill of the current state through the getters: first and end
    // colour.
    std::pair<Platform::TColor, Platform::TColor> StateFill() const;
    // The button's place without its width: no lines, nothing to hit.
    void ResetButtonRect();
    void DrawButton(QPainter& painter);
    void DrawCaption(QPainter& painter, const Platform::RECT& rect);
    // The record at SkinIndex; null when it is not a group record.
    const TORBGroupLineSkinData* GroupSkinRecord() const;
    // The skin's button picture for the state; an empty rect when it has none.
    Platform::RECT SkinButtonPart(const TORBGroupLineSkinData& record) const;
    void DeleteLines();

    bool fHideLineIfHideGroup = true;
    int32_t fLineCount = 0;
    Platform::RECT fExpandButtonRect;
    Platform::TColor fImageBackColor;
    Platform::TColor fImageSelectColor;
    Platform::TColor fImageColor;
};
