// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QSize>
#include <string>

#include "platform/skin/SkinCustomControl.h"
#include "platform/skin/SkinData.h"
#include "support/TempFolder.h"

namespace TestSupport {

// A skin made for one test in a folder of its own: the picture as
// "atlas.png" (none for a null image) and the ini text, loaded and handed to
// a control of the given size for the items to take as their parent.
class TestSkin {
public:
    TestSkin(const QImage& picture, const std::string& ini, QSize controlSize);

    bool Loaded() const { return fLoaded; }
    Skin::SkinCustomControl* Control() { return &fControl; }

private:
    TempFolder fFolder;
    Skin::SkinData fSkin;
    Skin::SkinCustomControl fControl;
    bool fLoaded = false;
};

}  // namespace TestSupport
