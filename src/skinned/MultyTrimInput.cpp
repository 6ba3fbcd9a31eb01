// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/skin/ScreenCursors.h"
#include "skinned/MultyTrim.h"

void TNCTMultyTrim::MouseDown(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/, int32_t /*x*/,
                              int32_t /*y*/) {
    // filled in by the input work
}

void TNCTMultyTrim::MouseMove(Qt::KeyboardModifiers /*shift*/, int32_t /*x*/, int32_t /*y*/) {
    // filled in by the input work
}

void TNCTMultyTrim::MouseUp(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/, int32_t /*x*/,
                            int32_t /*y*/) {
    // filled in by the input work
}

void TNCTMultyTrim::MouseWheel(int /*delta*/) {
    // filled in by the input work
}

void TNCTMultyTrim::mousePressEvent(QMouseEvent* event) {
    // filled in by the input work
    SkinCustomControl::mousePressEvent(event);
}

void TNCTMultyTrim::mouseMoveEvent(QMouseEvent* event) {
    // filled in by the input work
    SkinCustomControl::mouseMoveEvent(event);
}

void TNCTMultyTrim::mouseReleaseEvent(QMouseEvent* event) {
    // filled in by the input work
    SkinCustomControl::mouseReleaseEvent(event);
}

void TNCTMultyTrim::wheelEvent(QWheelEvent* event) {
    // filled in by the input work
    SkinCustomControl::wheelEvent(event);
}

void TNCTMultyTrim::leaveEvent(QEvent* event) {
    // filled in by the input work
    SkinCustomControl::leaveEvent(event);
}

void TNCTMultyTrim::focusInEvent(QFocusEvent* event) {
    // filled in by the input work
    SkinCustomControl::focusInEvent(event);
}

void TNCTMultyTrim::focusOutEvent(QFocusEvent* event) {
    // filled in by the input work
    SkinCustomControl::focusOutEvent(event);
}

void TNCTMultyTrim::contextMenuEvent(QContextMenuEvent* event) {
    // filled in by the input work
    SkinCustomControl::contextMenuEvent(event);
}

void TNCTMultyTrim::keyPressEvent(QKeyEvent* event) {
    // filled in by the input work
    SkinCustomControl::keyPressEvent(event);
}

void TNCTMultyTrim::keyReleaseEvent(QKeyEvent* event) {
    // filled in by the input work
    SkinCustomControl::keyReleaseEvent(event);
}

int32_t TNCTMultyTrim::DragValue(int32_t /*x*/) const {
    // filled in by the input work
    return fValue;
}

void TNCTMultyTrim::DragStep(int32_t /*x*/) {
    // filled in by the input work
}

void TNCTMultyTrim::DragThumb(int32_t /*x*/) {
    // filled in by the input work
}

void TNCTMultyTrim::DragFadeIn(int32_t /*v*/) {
    // filled in by the input work
}

void TNCTMultyTrim::DragFadeOut(int32_t /*v*/) {
    // filled in by the input work
}

void TNCTMultyTrim::DragStart(int32_t /*v*/) {
    // filled in by the input work
}

void TNCTMultyTrim::DragEnd(int32_t /*v*/) {
    // filled in by the input work
}

void TNCTMultyTrim::DragMarker(int32_t /*v*/) {
    // filled in by the input work
}

void TNCTMultyTrim::DragViewEdge(int32_t /*x*/) {
    // filled in by the input work
}

void TNCTMultyTrim::DragZoomArea(int32_t /*x*/) {
    // filled in by the input work
}

void TNCTMultyTrim::FollowHandle(int32_t /*v*/, bool /*accepted*/) {
    // filled in by the input work
}

int32_t TNCTMultyTrim::PreviousEnd(int /*index*/) const {
    // filled in by the input work
    return fMinValue;
}

int32_t TNCTMultyTrim::NextStart(int /*index*/) const {
    // filled in by the input work
    return fMaxValue;
}

void TNCTMultyTrim::Hover(int32_t /*x*/, int32_t /*y*/) {
    // filled in by the input work
}

int32_t TNCTMultyTrim::ClickValue(int32_t /*h*/, int32_t /*x*/, int32_t /*y*/) const {
    // filled in by the input work
    return fValue;
}

void TNCTMultyTrim::ApplyCursor(int32_t number) {
    // filled in by the input work
    Skin::SetScreenCursor(*this, number);
}
