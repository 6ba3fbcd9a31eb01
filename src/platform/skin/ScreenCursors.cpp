// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/ScreenCursors.h"

#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <map>

namespace Skin {
namespace {

// Keeps one table of cursors by number for the whole process, filled by the two register functions
// and read by ScreenCursor. Setting a cursor on a widget also stores its number there as a dynamic
// property under this name, which ScreenCursorNumber reads back.
constexpr const char* kNumberProperty = "tessalyScreenCursor";

std::map<int32_t, QCursor>& Cursors() {
    // Never destroyed: a cursor made from a pixmap must not outlive the application.
    static auto* const cursors =
        new std::map<int32_t, QCursor>{{crHandPoint, QCursor(Qt::PointingHandCursor)}};
    return *cursors;
}

}  // namespace

void RegisterScreenCursor(int32_t number, const QCursor& cursor) {
    // As 0 never enters the table, looking it up misses and gives the arrow.
    if (number != crDefault) Cursors().insert_or_assign(number, cursor);
}

bool RegisterResourceCursor(int32_t number, const std::string& name, int hotX, int hotY) {
    const QPixmap picture(QStringLiteral(":/cursors/%1.png").arg(QString::fromStdString(name)));
    if (picture.isNull()) return false;
    RegisterScreenCursor(number, QCursor(picture, hotX, hotY));
    return true;
}

QCursor ScreenCursor(int32_t number) {
    const auto found = Cursors().find(number);
    return found != Cursors().end() ? found->second : QCursor(Qt::ArrowCursor);
}

void SetScreenCursor(QWidget& widget, int32_t number) {
    // The widget gets the cursor registered now; a later registration under the same number shows
    // only after another call.
    widget.setCursor(ScreenCursor(number));
    widget.setProperty(kNumberProperty, number);
}

int32_t ScreenCursorNumber(const QWidget& widget) {
    const QVariant number = widget.property(kNumberProperty);
    return number.isValid() ? number.toInt() : crDefault;
}

}  // namespace Skin
