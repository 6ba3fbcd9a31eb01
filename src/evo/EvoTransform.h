// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "evo/EvoHistory.h"

namespace Evo {

// An offset and a uniform scale: a point maps to (x * fScale + fDX,
// y * fScale + fDY), a size to size * fScale. Moves and resizes content and
// maps drawing coordinates. Values are kept as floats and computed in long
// double. Owned by whoever made it; main thread only.
class TEvoTransform : public virtual IEvoShareObject {
public:
    // The identity.
    TEvoTransform() = default;
    // A scale that is not above 0 becomes 1.
    TEvoTransform(float dx, float dy, float scale);

    void Translate(float dx, float dy);
    // Scales about the origin after the present mapping; k <= 0 is ignored.
    void Scale(float k);
    void Reset();
    // Becomes the inverse mapping.
    void Invert();
    void Apply(float& x, float& y) const;
    void ScaleSize(float& size) const;
    void Assign(const TEvoTransform* other);

    float fDX = 0;
    float fDY = 0;
    // Always above 0.
    float fScale = 1.0f;
};

// An offset and separate x and y scales: maps page coordinates to the pixels
// of an output frame. Owned by whoever made it.
class TEvoTransformEx : public virtual IEvoShareObject {
public:
    // Ignored unless both factors are above 0.
    void Scale(float kx, float ky);
    void Reset();
    void Apply(float& x, float& y) const;
    void ScaleSize(float (&size)[2]) const;

    float fDX = 0;
    float fDY = 0;
    float fScaleX = 1.0f;
    float fScaleY = 1.0f;
};

// A transform applied to the owner's geometry, recorded so it can be undone
// by its inverse.
class TEvoTransformAction : public TEvoAction {
public:
    using TEvoAction::TEvoAction;

    void SetTransform(const TEvoTransform* transform);
    // What the owner applies on replay: the recorded transform going forward,
    // its inverse going backward.
    TEvoTransform RestoreTransform(bool backward) const;

    float fDX = 0;
    float fDY = 0;
    float fScale = 1.0f;
};

}  // namespace Evo
