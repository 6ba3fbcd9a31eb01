// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "evo/EvoBitmap.h"
#include "evo/EvoHistory.h"
#include "evo/EvoTransform.h"
#include "evo/EvoXMLObject.h"

// The drawing attributes of every visible menu object: outline, fill and
// text. Each change through a setter is recorded for undo while the history
// records; readers and undo set the fields directly. Colours are 0x00BBGGRR,
// alphas 0 (transparent) to 255. Reference counted; main thread, or the
// painter's own copies under the painter's lock.
namespace Evo {

// The kinds of fill; other values are kept and read back, and draw nothing new.
using TEvoBrushType = uint8_t;
constexpr TEvoBrushType btSolid = 0;
constexpr TEvoBrushType btGradient = 1;
constexpr TEvoBrushType btHatch = 2;
constexpr TEvoBrushType btTexture = 3;

class TEvoPen : public TEvoHistoryObject, public IEvoXMLObject {
public:
    void OnRestoreAction(TEvoAction* action, bool backward) override;
    using IEvoXMLObject::SetXML;
    void SetXML(TEvoXMLParser& parser) override;
    // The element "pen" when nodeName is empty; the width as a whole number.
    std::string GetXML(const std::string& nodeName) override;
    // Scales the width; recorded when the scale is not 1.
    virtual void ApplyTransform(const TEvoTransform* transform);
    // Colour, alpha, width through the setters.
    virtual void Assign(const TEvoPen* source);

    void SetColor(int32_t color);
    void SetAlpha(uint8_t alpha);
    // Page units.
    void SetWidth(float width);

    int32_t fColor = 0;
    uint8_t fAlpha = 255;
    float fWidth = 1.0f;
};

class TEvoBrush : public TEvoHistoryObject, public IEvoXMLObject {
public:
    void OnRestoreAction(TEvoAction* action, bool backward) override;
    using IEvoXMLObject::SetXML;
    // A built-in texture that fails to read leaves the one there was.
    void SetXML(TEvoXMLParser& parser) override;
    // The element "brush" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;
    // Every field through the setters, the gradient before the hatch; the
    // built-in texture is shared, not copied.
    virtual void Assign(const TEvoBrush* source);

    void SetType(TEvoBrushType type);
    void SetColor1(int32_t color);
    void SetColor2(int32_t color);
    void SetAlpha1(uint8_t alpha);
    void SetAlpha2(uint8_t alpha);
    // 0 to 49 from the user; 50 is the backdrop of preset thumbnails.
    void SetHatch(uint8_t hatch);
    // 0 to 4.
    void SetGradient(uint8_t gradient);
    // Nothing when it is the texture there is; the brush holds a reference.
    void SetBuiltInTexture(TEvoBitmap* texture);
    // Nothing when the path is the same.
    void SetTexturePath(const std::string& path);

    int32_t fColor1 = 0xFFFFFF;
    int32_t fColor2 = 0;
    uint8_t fAlpha1 = 255;
    uint8_t fAlpha2 = 255;
    uint8_t fHatch = 0;
    uint8_t fGradient = 0;
    TEvoBrushType fType = btSolid;
    Ref<TEvoBitmap> fBuiltInTexture;
    // A texture file; it wins over the built-in texture when set.
    std::string fTexturePath;
};

class TEvoTextSettings : public TEvoHistoryObject, public IEvoXMLObject {
public:
    void OnRestoreAction(TEvoAction* action, bool backward) override;
    using IEvoXMLObject::SetXML;
    void SetXML(TEvoXMLParser& parser) override;
    // The element "text_content" when nodeName is empty; the face in base64.
    std::string GetXML(const std::string& nodeName) override;
    // Scales size, shadow offsets and blur; recorded when the scale is not 1.
    virtual void ApplyTransform(const TEvoTransform* transform);
    // Every field through the setters.
    virtual void Assign(const TEvoTextSettings* source);

    void SetFontName(const std::string& name);
    void SetFontSize(float size);
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetUnderline(bool on);
    void SetStrikeout(bool on);
    void SetShadowOn(bool on);
    void SetShadowX(float x);
    void SetShadowY(float y);
    void SetShadowColor(int32_t color);
    void SetShadowAlpha(uint8_t alpha);
    void SetShadowBlur(float blur);
    // 0 left, 1 centre, 2 right.
    void SetAlignH(uint8_t align);
    // 0 top, 1 centre, 2 bottom.
    void SetAlignV(uint8_t align);

    std::string fFontName = "Arial";
    float fFontSize = 24.0f;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    bool fShadowOn = false;
    float fShadowX = 2.0f;
    float fShadowY = 2.0f;
    int32_t fShadowColor = 0;
    uint8_t fShadowAlpha = 255;
    float fShadowBlur = 0.0f;
    uint8_t fAlignH = 1;
    uint8_t fAlignV = 1;

private:
    // Size, shadow offsets and blur.
    void ScaleLengths(const TEvoTransform& transform);
};

// StyleFromXML flags.
constexpr int32_t kStyleKeepFontSize = 1;
constexpr int32_t kStyleKeepAlignment = 2;

// The "style" element of whichever of the three are given.
std::string StyleToXML(TEvoPen* pen, TEvoBrush* brush, TEvoTextSettings* settings);
// Reads the "style" element under the cursor and assigns each part it holds
// to the target given for it, through the targets' setters, so the change is
// recorded in the open history operation. Nothing is assigned when the
// element cannot be read; the TEvoXMLError passes on.
void StyleFromXML(TEvoXMLParser& parser, TEvoPen* pen, TEvoBrush* brush, TEvoTextSettings* settings,
                  int32_t flags);

}  // namespace Evo
