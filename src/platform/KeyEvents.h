// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <functional>

// The key events controls offer their owners, raised from Qt's key presses.
namespace Platform {

// The handler may change the key.
using KeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
// The character a key press typed.
using KeyPressEvent = std::function<void(QObject* sender, char32_t& key)>;

// onKeyDown with the pressed key, then onKeyPress with the first character
// the press typed, when it typed one.
inline void RaiseKeyDown(QObject* sender, const QKeyEvent& event, const KeyEvent& onKeyDown,
                         const KeyPressEvent& onKeyPress) {
    int key = event.key();
    if (onKeyDown) onKeyDown(sender, key, event.modifiers());
    const QList<uint> text = event.text().toUcs4();
    if (onKeyPress && !text.isEmpty()) {
        char32_t character = text.front();
        onKeyPress(sender, character);
    }
}

}  // namespace Platform
