// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include <QBrush>
#include <QImage>
#include <QRectF>
#include <QTransform>

#include "platform/Types.h"
#include "platform/av/ImageBrush.h"

namespace AV::QtGui {

// The brush properties of a Qt drawing component and the QBrush they make.
// Gradients run over the bounds of what is filled; hatches and textures tile
// from the page origin. Owned by its component; one thread at a time.
class BrushState {
public:
    void SetType(int32_t code) { fType = code; }
    void SetColor1(Platform::TColor color) { fColor1 = color; }
    void SetAlpha1(uint8_t alpha) { fAlpha1 = alpha; }
    void SetColor2(Platform::TColor color) { fColor2 = color; }
    void SetAlpha2(uint8_t alpha) { fAlpha2 = alpha; }
    // A texture file or array replaces the one set before.
    void SetTexturePath(const std::string& path);
    void SetTexture(const std::string& name, const Platform::SafeArray* texture);
    void SetTextureAlpha(uint8_t alpha) { fTextureAlpha = alpha; }

    uint8_t Alpha1() const { return fAlpha1; }

    // What fills a shape with these page bounds; turn, about the page origin,
    // also turns a gradient with the shape. Qt::NoBrush for an unknown code
    // or a texture that is not there.
    QBrush Make(const QRectF& bounds, const QTransform& turn = QTransform()) const;

private:
    QBrush Gradient(int index, const QRectF& bounds, const QTransform& turn) const;
    QBrush Hatch(int index) const;
    QBrush Texture() const;

    int32_t fType = kBrushSolid;
    Platform::TColor fColor1 = 0xFFFFFF;
    Platform::TColor fColor2 = 0;
    uint8_t fAlpha1 = 255;
    uint8_t fAlpha2 = 255;
    uint8_t fTextureAlpha = 255;
    // The texture's picture, top line first, under the path or name it came from.
    std::string fTextureKey;
    QImage fTexture;
};

// A drawing component whose brush properties go to a BrushState.
template <class Component>
class WithBrushState : public Component {
public:
    void SetBrushType(int32_t code) override { fBrush.SetType(code); }
    void SetBrushColor1(Platform::TColor color) override { fBrush.SetColor1(color); }
    void SetBrushAlpha1(uint8_t alpha) override { fBrush.SetAlpha1(alpha); }
    void SetBrushColor2(Platform::TColor color) override { fBrush.SetColor2(color); }
    void SetBrushAlpha2(uint8_t alpha) override { fBrush.SetAlpha2(alpha); }
    void SetBrushTexturePath(const std::string& path) override { fBrush.SetTexturePath(path); }
    void SetBrushTexture(const std::string& name, const Platform::SafeArray* texture) override {
        fBrush.SetTexture(name, texture);
    }
    void SetBrushTextureAlpha(uint8_t alpha) override { fBrush.SetTextureAlpha(alpha); }

protected:
    BrushState fBrush;
};

}  // namespace AV::QtGui
