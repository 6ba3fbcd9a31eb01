// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QCursor>
#include <cstdint>
#include <string>

class QWidget;

// The program's table of mouse cursors by number: controls register the
// cursors their skins draw under numbers of their own and set them by number.
// GUI thread only.
namespace Skin {

// The number of the arrow, which every unregistered number gives as well.
constexpr int32_t crDefault = 0;
// The pointing hand, which the table starts with; a registration may replace it.
constexpr int32_t crHandPoint = -22;

// Registers cursor under number, replacing what it had; crDefault stays the arrow.
void RegisterScreenCursor(int32_t number, const QCursor& cursor);
// Registers under number the program's own cursor picture name (compiled in
// as ":/cursors/<name>.png") with its hot spot; false, and nothing
// registered, when there is no such picture.
bool RegisterResourceCursor(int32_t number, const std::string& name, int hotX, int hotY);
// The cursor registered under number; the arrow for crDefault and for a
// number nothing is registered under.
QCursor ScreenCursor(int32_t number);
// Gives widget the cursor of number and keeps the number with it.
void SetScreenCursor(QWidget& widget, int32_t number);
// The number SetScreenCursor gave widget last; crDefault before the first.
int32_t ScreenCursorNumber(const QWidget& widget);

}  // namespace Skin
