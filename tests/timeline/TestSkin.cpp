// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TestSkin.h"

#include <QString>

namespace TestSupport {

// Saves the picture before loading the ini, so the loader can find it. The control gets the skin
// even if loading failed; Loaded tells which.
TestSkin::TestSkin(const QImage& picture, const std::string& ini, QSize controlSize) {
    if (!picture.isNull()) picture.save(QString::fromStdString((fFolder.Path() / "atlas.png").string()));
    fLoaded = fSkin.LoadFromFile(fFolder.WriteFile("skin.ini", ini));
    fControl.resize(controlSize);
    fControl.SetSkinData(&fSkin);
}

}  // namespace TestSupport
