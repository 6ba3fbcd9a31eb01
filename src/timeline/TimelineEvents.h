// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Types.h"

class QObject;
class QPainter;
class TORBDrawItem2;

// The zone under the mouse for which an item asks the timeline whether it may
// change the cursor: the container's header width and row heights, a
// selection's edges, fades and envelope.
enum TORBTLTryChangeCursor : uint8_t {
    tccHeadWidth = 0,
    tccLineHeight = 1,
    tccGroupHeight = 2,
    tccSelectionStart = 3,
    tccSelectionEnd = 4,
    tccFadeIn = 5,
    tccFadeOut = 6,
    tccEnvelopeLine = 7,
    tccEnvelopePoint = 8,
};

// The hooks through which the owners of timeline items hear of them. Sender is
// the timeline control (the item's EventSender), or null where the item has
// none to give.
using TORBTLItemNotify = std::function<void(TORBDrawItem2* item)>;
using TORBTLItemEvent = std::function<void(QObject* sender, TORBDrawItem2* item)>;
using TORBTLItemParamEvent = std::function<void(QObject* sender, TORBDrawItem2* item, int param)>;
// canvas is active on the item's picture for the call only; a handler that
// clears accept draws the background itself.
using TORBTLBeginDrawEvent = std::function<void(QObject* sender, TORBDrawItem2* item, QPainter* canvas,
                                                const Platform::RECT& rect, bool& accept)>;
using TORBTLEndDrawEvent =
    std::function<void(QObject* sender, TORBDrawItem2* item, QPainter* canvas, const Platform::RECT& rect)>;
// A handler that clears accept keeps the cursor as it is.
using TORBTLTryChangeCursorEvent =
    std::function<void(QObject* sender, TORBDrawItem2* item, TORBTLTryChangeCursor zone, bool& accept)>;
