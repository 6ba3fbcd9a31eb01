// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "timeline/DrawItem.h"

class TORBBaseLine2;

// The rows of the timeline in their order; the container owns them.
using TORBRowList = std::vector<std::unique_ptr<TORBBaseLine2>>;

// The control that lists the rows; it scrolls a row into view on request.
class TORBRowView {
public:
    virtual void MakeVisible(TORBBaseLine2* row) = 0;

protected:
    ~TORBRowView() = default;
};

// Asked before a row takes a new height; the handler decides and sets it.
using TORBTLHeightChangeEvent = std::function<void(QObject* sender, TORBBaseLine2* row, int32_t height)>;

// What every row of the timeline has besides an item: height, header width,
// indent inside a group, the open state, its place in the container's list,
// the cached picture of the row and the update bracket. Lines and line groups
// derive from it. The container creates, places and draws the rows.
class TORBBaseLine2 : public TORBDrawItem2 {
public:
    ~TORBBaseLine2() override;

    void SetToolRect() override;
    int HitTest(Platform::POINT point, TORBDrawItem2* item) override;
    void Zoom() override;
    // Only note the button: 2 for the right one, else 7; the answer is -1.
    int MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    int MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    int MouseMove(Qt::KeyboardModifiers modifiers, int x, int y,
                  const TORBTLTryChangeCursorEvent& tryChangeCursor) override;
    // The "BaseLine" element: "Height" and the common "ORBRect" part.
    void GetXMLString(Dom::Node node, int flags, bool full) const override;
    void SetXMLString(const Dom::Node& node, int flags) override;
    Platform::RECT GetRectForPaint() override;
    // DrawRect moved right by Indent and down by the container's top.
    Platform::RECT GetItemRect(bool flag) override;

    virtual void SetHeight(int32_t height) = 0;
    virtual void SetParagraph(int32_t paragraph);
    virtual void ExpandCollapse(bool expanded) = 0;
    virtual void BeginUpdate();
    virtual void EndUpdate();

    // A new RowPicture of that size in place of the old; answers its
    // rectangle.
    Platform::RECT CreateBitmap(int32_t width, int32_t height);
    // Asks the row view holding the row to scroll it into view.
    void MakeVisible();
    // Stores the height alone, for a row the container does not lay out.
    void KeepHeight(int32_t height) { StoreDrawHeight(height); }
    // Where the container lies in the timeline; 0 without a parent.
    int32_t ContainerTop() const;

    bool Expanded = true;
    // The group header is the drop target of a dragged line.
    bool HeaderSelected = false;
    int32_t Updating = 0;
    int32_t HeadWidth = 0;
    // Kept by the container.
    int32_t GlobalIndex = 0;
    // The left indent in effect: Paragraph inside a group, else 0.
    int32_t Indent = 0;
    // The indent a line gets inside a group.
    int32_t Paragraph = 0;
    // The least height a drag may give the row; set by the container.
    int32_t MinHeight = 0;
    // The row as last drawn; null before the first drawing.
    QImage RowPicture;
    TORBTLHeightChangeEvent OnHeightChange;

protected:
    TORBBaseLine2(TORBTLItemKind kind, std::string xmlName, std::string skinName);
};
