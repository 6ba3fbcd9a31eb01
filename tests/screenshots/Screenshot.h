// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

class QImage;
class QWidget;

namespace Screenshots {

// Grabs the window as it shows now and writes it to <name>.png in the
// build's screenshots folder; a failure of the test when the picture is blank.
void Save(QWidget& window, const std::string& name);
// The same for a picture drawn without a window.
void Save(const QImage& image, const std::string& name);
// Whether the widget shows anything but black.
bool ShowsAPicture(QWidget& panel);

}  // namespace Screenshots
