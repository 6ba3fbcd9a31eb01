// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/BaseLine.h"

#include <algorithm>
#include <utility>

using Platform::RECT;

// Supplies the default behaviour that derived timeline rows share. A press is only noted in
// MouseAction until the release clears it, and the mouse methods answer -1. Two coordinate systems
// meet here: GetRectForPaint counts from the top of the row's own picture, while GetItemRect adds
// the indent and the container's offset, so a DrawRect spanning 40 to 60 down becomes 45 to 65 in
// a container at 5.
TORBBaseLine2::TORBBaseLine2(TORBTLItemKind kind, std::string xmlName, std::string skinName)
    : TORBDrawItem2(kind, std::move(xmlName), std::move(skinName)) {
    TORBDrawItem2::SetStyle(sRect3D);
}

TORBBaseLine2::~TORBBaseLine2() = default;

void TORBBaseLine2::SetToolRect() {
    if (Tooltip() != nullptr) Tooltip()->SetToolRect(1, DrawRect());
}

int TORBBaseLine2::HitTest(Platform::POINT /*point*/, TORBDrawItem2* /*item*/) {
    return 0;
}

void TORBBaseLine2::Zoom() {}

int TORBBaseLine2::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers /*modifiers*/, int /*x*/,
                             int /*y*/) {
    MouseAction = button == Qt::RightButton ? 2 : 7;
    return -1;
}

int TORBBaseLine2::MouseUp(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*modifiers*/, int /*x*/,
                           int /*y*/) {
    MouseAction = 0;
    return -1;
}

int TORBBaseLine2::MouseMove(Qt::KeyboardModifiers /*modifiers*/, int /*x*/, int /*y*/,
                             const TORBTLTryChangeCursorEvent& /*tryChangeCursor*/) {
    return -1;
}

RECT TORBBaseLine2::GetRectForPaint() {
    return {DrawRect().left, 0, DrawRect().right, DrawHeight()};
}

RECT TORBBaseLine2::GetItemRect(bool /*flag*/) {
    const int32_t top = ContainerTop();
    const RECT& rect = DrawRect();
    return {rect.left + Indent, rect.top + top, rect.right + Indent, rect.bottom + top};
}

void TORBBaseLine2::SetParagraph(int32_t /*paragraph*/) {}

void TORBBaseLine2::BeginUpdate() {
    Updating = 1;
}

// Clears the mark instead of counting down, so one call ends the bracket however many BeginUpdate
// calls came before.
void TORBBaseLine2::EndUpdate() {
    Updating = 0;
}

RECT TORBBaseLine2::CreateBitmap(int32_t width, int32_t height) {
    // A QImage without width or height is null and cannot be painted on, hence at least one pixel
    // each way; the answered rectangle keeps the size asked for.
    RowPicture = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    return {0, 0, width, height};
}

void TORBBaseLine2::MakeVisible() {
    if (auto* view = dynamic_cast<TORBRowView*>(Parent())) view->MakeVisible(this);
}

int32_t TORBBaseLine2::ContainerTop() const {
    return Parent() != nullptr ? Parent()->y() : 0;
}
