// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include "evo/EvoActions.h"
#include "evo/EvoContent.h"

namespace Evo {

// A block of text on a menu page, laid out in its rectangle and turned by
// angle degrees about the rectangle's centre; hit-tested and bounded as the
// turned rectangle. Owns its pen (edge), brush (fill), rectangle and text
// settings. Records its own text and angle changes. Main thread; a build's
// worker draws it.
class TEvoText : public TEvoContent,
                 public TEvoHistoryObject,
                 public IEvoVectorContent,
                 public IEvoRectangularContent,
                 public IEvoTextContent {
public:
    // A text edit that later edits of the same operation to the same text
    // extend instead of adding actions of their own.
    class TEvoAdvTextAction : public TEvoValueAction {
    public:
        using TEvoValueAction::TEvoValueAction;
        void SetNewValue(const std::string& text) { fNewValue = text; }
    };

    bool HitTest(float x, float y) override;
    uint32_t GetContentID() override { return 5; }
    void GetBounds(TEvoBoundRect* bounds) override;
    // Pen, rectangle and text settings; the angle stays.
    void ApplyTransform(const TEvoTransform* transform) override;
    using IEvoXMLObject::SetXML;
    // A missing angle reads as 0.
    void SetXML(TEvoXMLParser& parser) override;
    std::string GetXML(const std::string& nodeName) override;

    void OnRestoreAction(TEvoAction* action, bool backward) override;
    TEvoPen* GetPen() override { return fPen.Get(); }
    TEvoBrush* GetBrush() override { return fBrush.Get(); }
    TEvoBaseRect* GetRect() override { return fRect.Get(); }
    void SetText(const std::string& value) override;
    std::string GetText() override { return text; }
    TEvoTextSettings* GetTextSettings() override { return fTextSettings.Get(); }
    // For typing: the edits of one operation become one action.
    virtual void SetTextMerged(const std::string& value);
    void SetAngle(double value);

    // UTF-8.
    std::string text;
    Ref<TEvoPen> fPen = MakeRef<TEvoPen>();
    Ref<TEvoBrush> fBrush = MakeRef<TEvoBrush>();
    // The layout rectangle before turning.
    Ref<TEvoBaseRect> fRect = MakeRef<TEvoBaseRect>();
    Ref<TEvoTextSettings> fTextSettings = MakeRef<TEvoTextSettings>();
    // Degrees.
    double angle = 0.0;

protected:
    void Paint(TEvoPainter& painter) override;

private:
    // The point turned by the angle about the rectangle's centre; backwards
    // when inverse.
    void Turn(float& x, float& y, bool inverse) const;
};

}  // namespace Evo
