// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include "evo/EvoContent.h"
#include "evo/EvoPainter.h"

// What the writers of the shipped presets share: colours, gradient
// directions and the model's drawing globals. Main thread only.
namespace ShippedDesign {

// TColor: red in the low byte.
constexpr int32_t Rgb(int32_t red, int32_t green, int32_t blue) {
    return red | green << 8 | blue << 16;
}

// Gradient directions of the brush.
enum TGradient : uint8_t { kAcross = 0, kDown = 1, kDiagonal = 2, kRadial = 4 };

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
