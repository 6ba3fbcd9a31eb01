// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>

#include <QPoint>

#include "app/CanvasScene.h"
#include "app/MainWindowFixture.h"
#include "evo/EvoPainter.h"

namespace AppTest {

// The shown window on a 720 x 576 page at 100 % with two rectangles: a blue
// one, saved as the user's brush preset "Blue", and a red one to drop it on.
// The Brushes tab is chosen, its one tile selected. The program's painter
// draws the page.
class PresetDragScene : public ShownMainWindow {
protected:
    PresetDragScene();
    ~PresetDragScene() override;
    void SetUp() override;

    // The red rectangle's middle, in the canvas's pixels.
    QPoint TargetInCanvas() const;
    // The colour of the red rectangle's brush.
    int32_t TargetColor() const;

    static constexpr int32_t kBlue = 0xC05020;
    static constexpr int32_t kRed = 0x2020D0;
    std::unique_ptr<CanvasScene> fScene;
    Evo::TEvoLayer* fTarget = nullptr;

private:
    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
};

}  // namespace AppTest
