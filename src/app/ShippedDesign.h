// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include "evo/EvoContent.h"
#include "evo/EvoPainter.h"
#include "evo/EvoStyles.h"

// What the writers of the shipped presets share: the page, colours, fills
// and the model's drawing globals. Main thread only.
namespace ShippedDesign {

constexpr int32_t kPageWidth = 720;
constexpr int32_t kPageHeight = 576;
constexpr const char* kFontName = "DejaVu Sans";

// TColor: red in the low byte.
constexpr int32_t Rgb(int32_t red, int32_t green, int32_t blue) {
    return red | green << 8 | blue << 16;
}

// Gradient directions of the brush.
enum TGradient : uint8_t { kAcross = 0, kDown = 1, kDiagonal = 2, kRadial = 4 };

struct TFill {
    Evo::TEvoBrushType type;
    int32_t color1;
    int32_t color2 = 0;
    uint8_t gradient = kDown;
    uint8_t alpha = 255;
    uint8_t hatch = 0;
};

inline void Paint(Evo::TEvoBrush& brush, const TFill& fill) {
    brush.SetType(fill.type);
    brush.SetColor1(fill.color1);
    brush.SetColor2(fill.color2);
    brush.SetGradient(fill.gradient);
    brush.SetHatch(fill.hatch);
    brush.SetAlpha1(fill.alpha);
    brush.SetAlpha2(fill.alpha);
}

// The painter and the content allocator the model draws and reads with,
// set for the life of the scope.
class TModelGlobals {
public:
    TModelGlobals() {
        Evo::GlobalPainter = fPainter.Get();
        Evo::GlobalCA = fAllocator.Get();
    }
    ~TModelGlobals() {
        Evo::GlobalCA = nullptr;
        Evo::GlobalPainter = nullptr;
    }
    TModelGlobals(const TModelGlobals&) = delete;
    TModelGlobals& operator=(const TModelGlobals&) = delete;

private:
    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
};

}  // namespace ShippedDesign
