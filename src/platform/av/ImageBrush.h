// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"

namespace AV {

// Codes of the brushType property. A gradient or hatch code is the first
// code plus the index of the gradient (0 to 4) or hatch (0 to 50). The
// user picks hatches 0 to 49; 50 is the program's own backdrop behind
// preset thumbnails.
constexpr int32_t kBrushSolid = 1000;
constexpr int32_t kBrushGradient = 2001;
constexpr int32_t kGradientCount = 5;
constexpr int32_t kBrushTexture = 3008;
constexpr int32_t kBrushHatch = 4009;
constexpr int32_t kHatchCount = 51;

// The brush of a drawing component: what fills shapes, images' surroundings
// and text. Both drawing components take the same properties. Colours are
// 0x00BBGGRR, alphas 0 (transparent) to 255. One thread at a time.
class ImageBrush {
public:
    virtual ~ImageBrush() = default;

    virtual void SetBrushType(int32_t code) = 0;
    virtual void SetBrushColor1(Platform::TColor color) = 0;
    virtual void SetBrushAlpha1(uint8_t alpha) = 0;
    virtual void SetBrushColor2(Platform::TColor color) = 0;
    virtual void SetBrushAlpha2(uint8_t alpha) = 0;
    // An image file to tile; "" for none.
    virtual void SetBrushTexturePath(const std::string& path) = 0;
    // A picture array to tile. The name is the same for as long as the array's
    // owner lives, so a component may keep what it made of it under that name.
    // The array stays alive while it is the brush's texture.
    virtual void SetBrushTexture(const std::string& name, const Platform::SafeArray* texture) = 0;
    virtual void SetBrushTextureAlpha(uint8_t alpha) = 0;
};

}  // namespace AV
