// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoTransform.h"

namespace Evo {

namespace {

using Extended = long double;

// Maps points and sizes by a scale followed by an offset, and combines such mappings. Apply uses
// both parts and ScaleSize the scale alone, computed in long double and rounded to float once per
// result. Later moves and scalings act on the already mapped point. TEvoTransformAction stores the
// three numbers and rebuilds a transform from them for undo and redo.
float Mapped(float value, float scale, float offset) {
    return static_cast<float>(static_cast<Extended>(value) * scale + offset);
}

float Scaled(float value, float scale) {
    return static_cast<float>(static_cast<Extended>(value) * scale);
}

}  // namespace

TEvoTransform::TEvoTransform(float dx, float dy, float scale)
    : fDX(dx), fDY(dy), fScale(scale > 0 ? scale : 1.0f) {}

void TEvoTransform::Translate(float dx, float dy) {
    fDX = static_cast<float>(static_cast<Extended>(fDX) + dx);
    fDY = static_cast<float>(static_cast<Extended>(fDY) + dy);
}

// The offsets are scaled too, since k applies to the mapped point: scale 2 and offset 3 with k 2
// become 4 and 6, so 1 maps to 10 instead of 5.
void TEvoTransform::Scale(float k) {
    if (!(k > 0)) return;
    fScale = Scaled(fScale, k);
    fDX = Scaled(fDX, k);
    fDY = Scaled(fDY, k);
}

void TEvoTransform::Reset() {
    *this = TEvoTransform();
}

void TEvoTransform::Invert() {
    // The new scale must come first, as both offsets use it: scale 2 and offset 6 become 0.5 and
    // -3, which takes 8 back to 1.
    fScale = static_cast<float>(1.0L / fScale);
    fDX = Scaled(-fDX, fScale);
    fDY = Scaled(-fDY, fScale);
}

void TEvoTransform::Apply(float& x, float& y) const {
    x = Mapped(x, fScale, fDX);
    y = Mapped(y, fScale, fDY);
}

void TEvoTransform::ScaleSize(float& size) const {
    size = Scaled(size, fScale);
}

void TEvoTransform::Assign(const TEvoTransform* other) {
    *this = *other;
}

void TEvoTransformEx::Scale(float kx, float ky) {
    if (!(kx > 0 && ky > 0)) return;
    fScaleX = Scaled(fScaleX, kx);
    fDX = Scaled(fDX, kx);
    fScaleY = Scaled(fScaleY, ky);
    fDY = Scaled(fDY, ky);
}

void TEvoTransformEx::Reset() {
    *this = TEvoTransformEx();
}

void TEvoTransformEx::Apply(float& x, float& y) const {
    x = Mapped(x, fScaleX, fDX);
    y = Mapped(y, fScaleY, fDY);
}

void TEvoTransformEx::ScaleSize(float (&size)[2]) const {
    size[0] = Scaled(size[0], fScaleX);
    size[1] = Scaled(size[1], fScaleY);
}

void TEvoTransformAction::SetTransform(const TEvoTransform* transform) {
    fDX = transform->fDX;
    fDY = transform->fDY;
    fScale = transform->fScale;
}

TEvoTransform TEvoTransformAction::RestoreTransform(bool backward) const {
    TEvoTransform transform(fDX, fDY, fScale);
    if (backward) transform.Invert();
    return transform;
}

}  // namespace Evo
