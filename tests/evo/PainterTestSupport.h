// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "evo/EvoPainter.h"
#include "support/FakeDrawing.h"

namespace EvoTest {

using Lines = std::vector<std::string>;

// A painter over the recording drawing components, with the log they share
// and a small target to paint into.
class FakePainter {
protected:
    // The lines logged since the last call.
    Lines Logged();
    // Each line reduced to its component and the group of state it belongs
    // to ("paint.pen", "text.brush", "text.settings") or its call, with
    // repeats folded: the order in which state reaches the components.
    // Calls keep their arguments when asked to.
    Lines Groups(bool withArguments = false);

    TestSupport::EventLog fLog = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<TestSupport::FakeImagePaint> fPaint = std::make_shared<TestSupport::FakeImagePaint>(fLog);
    std::shared_ptr<TestSupport::FakeImageTextStatic> fText =
        std::make_shared<TestSupport::FakeImageTextStatic>(fLog);
    std::shared_ptr<TestSupport::FakeImageFile> fFile = std::make_shared<TestSupport::FakeImageFile>(fLog);
    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>(fPaint, fText, fFile);
    Evo::Ref<Evo::TEvoBitmap> fTarget = Evo::MakeRef<Evo::TEvoBitmap>(8, 4);
    size_t fSeen = 0;
};

// Whether every pixel of the bitmap is the 0xAARRGGBB value.
bool AllPixels(const Evo::TEvoBitmap& bitmap, uint32_t argb);

}  // namespace EvoTest
