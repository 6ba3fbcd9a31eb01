// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "evo/EvoContent.h"

// The look of menu buttons: the highlight mask every button is outlined
// with, and the grey placeholder that buttons without a picture or text of
// their own show.

// The project-wide button highlight: its kind, size, colour (0x00BBGGRR) and
// opacity. The project owns one and writes it as its "button_mask" element;
// the editor outlines buttons with it and the build hands it on. Changes are
// plain stores; the main window records the user's in its history. Reference
// counted; main thread, read by a build's worker.
class TButtonMask : public Evo::IEvoXMLObject {
public:
    void SetSize(int32_t value) { size = value; }
    void SetColor(int32_t value) { color = value; }
    void SetAlpha(int32_t value) { alpha = value; }

    using IEvoXMLObject::SetXML;
    // The children type, size, color and alpha, in this order.
    void SetXML(Evo::TEvoXMLParser& parser) override;
    // The element "button_mask" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;

    // Passed on to the menu build as it is; only reading a project changes it.
    int32_t type = 1;
    // The outline width in page units.
    int32_t size = 5;
    int32_t color = 0xFFFFFF;
    // 0 transparent to 255 opaque.
    int32_t alpha = 159;
};

// The mask with the defaults, for drawing buttons while no project is current.
const TButtonMask& DefaultButtonMask();

// A grey, half-transparent filled rectangle: the content of buttons that
// have no picture or text of their own. Every instance shares one brush,
// made with the first and forgotten with the last. Main thread; a build's
// worker draws it.
class TButtonDefaultRect : public Evo::TEvoContent, public Evo::IEvoRectangularContent {
public:
    TButtonDefaultRect();
    ~TButtonDefaultRect() override;
    TButtonDefaultRect(const TButtonDefaultRect&) = delete;
    TButtonDefaultRect& operator=(const TButtonDefaultRect&) = delete;

    bool HitTest(float x, float y) override;
    uint32_t GetContentID() override { return 258; }
    void GetBounds(Evo::TEvoBoundRect* bounds) override;
    void ApplyTransform(const Evo::TEvoTransform* transform) override;
    using IEvoXMLObject::SetXML;
    // The rectangle from the element's first child.
    void SetXML(Evo::TEvoXMLParser& parser) override;
    // The element "button_default_rect" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;
    Evo::TEvoBaseRect* GetRect() override { return fRect.Get(); }

    // The brush all default rectangles share.
    Evo::TEvoBrush* GetBrush() const { return fBrush.Get(); }

    Evo::Ref<Evo::TEvoBaseRect> fRect = Evo::MakeRef<Evo::TEvoBaseRect>();

protected:
    void Paint(Evo::TEvoPainter& painter) override;

private:
    Evo::Ref<Evo::TEvoBrush> fBrush;
};
