// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/FontList.h"

#include <QFontDatabase>

namespace FontList {

// Filters the installed font families down to the scalable ones and sorts them for display; the
// list is built anew on every call.
QStringList ScalableFamilies() {
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family)) families.append(family);
    families.sort(Qt::CaseInsensitive);
    return families;
}

}  // namespace FontList
