// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>

#include <QStringList>

// The font faces a text may use: the installed families that scale to any
// size, sorted without regard to case. GUI thread (the font database).
namespace FontList {

using Source = std::function<QStringList()>;

QStringList ScalableFamilies();

}  // namespace FontList
