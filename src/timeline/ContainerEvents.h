// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <functional>

#include "platform/Types.h"

class QObject;
class TORBBaseLine2;
class TORBDrawItem2;
class TORBLine2;
class TORBLineGroup2;
class TORBSelection2;

// The kind of a move that OnMoveItem reports: before and after a group, a
// line or a selection changes its place.
enum TORBTLItemMoveType : uint8_t {
    imtBeforeGroup = 0,
    imtBeforeLineInGroup = 1,
    imtBeforeLine = 2,
    imtBeforeSelectionInLine = 3,
    imtBeforeSelectionToLine = 4,
    imtAfterGroup = 5,
    imtAfterLineInGroup = 6,
    imtAfterLine = 7,
    imtAfterSelectionInLine = 8,
    imtAfterSelectionToLine = 9,
};

// Where a platform drag stands, in the order the platform numbers it.
enum TDragState : uint8_t {
    dsDragEnter = 0,
    dsDragLeave = 1,
    dsDragMove = 2,
};

// Where a clip of Length positions dropped at (X, Y) would land: on the line
// under the point and on an optional second line. Points are in the
// container's client coordinates; the output fields keep what the caller put
// in them unless a placement fills them.
struct TORBDragDrop {
    int32_t X = 0;
    int32_t Y = 0;
    int64_t Length = 0;
    TORBLine2* SecondLine = nullptr;
    int64_t SecondStart = 0;
    int64_t SecondEnd = 0;
    TORBLine2* HitLine = nullptr;
    int64_t HitStart = 0;
    int64_t HitEnd = 0;
};

// The timeline's handlers that the container raises from its input. Sender
// is the container's EventSender (the timeline), except for the context menu
// and the keys, whose sender is the container. Points are in the timeline's
// coordinates.
using TORBTLMoveSelDragEvent =
    std::function<void(QObject* sender, TORBSelection2* selection, TORBLine2* newLine, int64_t& start,
                       int64_t& end, bool& accept)>;
using TORBTLStartSelDragEvent =
    std::function<void(QObject* sender, TORBLine2* line, TORBSelection2* selection, bool& accept)>;
using TORBTLEndSelDragEvent =
    std::function<void(QObject* sender, TORBLine2* line, TORBSelection2* selection, TORBLine2* oldLine)>;
using TORBTLMoveLineDragEvent =
    std::function<void(QObject* sender, TORBLine2* line, TORBLineGroup2* group, int newIndex,
                       int indexInGroup, int globalIndex, bool& accept)>;
using TORBTLStartLineDragEvent = std::function<void(QObject* sender, TORBLine2* line, bool& accept)>;
using TORBTLEndLineDragEvent =
    std::function<void(QObject* sender, TORBLine2* line, TORBLineGroup2* oldGroup, int oldIndexInGroup)>;
using TORBTLRowResizingEvent = std::function<void(QObject* sender, TORBBaseLine2* row, int32_t& height)>;
using TORBTLMoveGroupDragEvent = std::function<void(QObject* sender, TORBLineGroup2* group, int newIndex,
                                                    int newGlobalIndex, bool& accept)>;
using TORBTLStartGroupDragEvent = std::function<void(QObject* sender, TORBLineGroup2* group, bool& accept)>;
using TORBTLEndGroupDragEvent =
    std::function<void(QObject* sender, TORBLineGroup2* group, int oldIndex, int oldGlobalIndex)>;
// source is the dragging widget, or null for a drag from outside the program.
using TORBTLDragDropEvent = std::function<void(QObject* sender, QObject* source, int x, int y)>;
using TORBTLDragOverEvent =
    std::function<void(QObject* sender, QObject* source, int x, int y, TDragState state, bool& accept)>;
using TORBTLEndDragEvent = std::function<void(QObject* sender, QObject* target, int x, int y)>;
using TORBTLMouseEvent = std::function<void(QObject* sender, Qt::MouseButton button,
                                            Qt::KeyboardModifiers shift, int x, int y, TORBDrawItem2* item)>;
using TORBTLMouseMoveEvent =
    std::function<void(QObject* sender, Qt::KeyboardModifiers shift, int x, int y, TORBDrawItem2* item)>;
using TORBTLMoveItemEvent = std::function<void(QObject* sender, TORBTLItemMoveType moveType,
                                               TORBDrawItem2* item, TORBDrawItem2* subItem)>;
// (-1, -1) for a menu asked for from the keyboard.
using TORBTLContextPopupEvent = std::function<void(QObject* sender, Platform::POINT& mousePos)>;
// key is Qt's key code; a handler may change it.
using TORBTLKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using TORBTLKeyPressEvent = std::function<void(QObject* sender, char32_t& key)>;
