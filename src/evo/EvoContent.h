// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "evo/EvoRect.h"
#include "evo/EvoStyles.h"
#include "evo/EvoXMLObject.h"

namespace Evo {

class TEvoLayer;
class TEvoPainter;

// What every object of a page does, content and layers alike: write and
// read itself, draw through the global painter, widen a bounding box, move
// and scale undoably.
class IEvoVectorObject : public IEvoXMLObject {
public:
    // Nothing without a global painter, or outside a paint.
    virtual void Draw() = 0;
    virtual void GetBounds(TEvoBoundRect* bounds) = 0;
    virtual void ApplyTransform(const TEvoTransform* transform) = 0;
};

// The facets of content, reached by dynamic_cast from the content object.
// The objects they return belong to the content: no reference is added.

// Content drawn with a pen and/or a brush; either may be NULL.
class IEvoVectorContent : public virtual IEvoShareObject {
public:
    virtual TEvoPen* GetPen() = 0;
    virtual TEvoBrush* GetBrush() = 0;
};

// Content placed by a rectangle.
class IEvoRectangularContent : public virtual IEvoShareObject {
public:
    virtual TEvoBaseRect* GetRect() = 0;
};

// Content that shows a text (UTF-8).
class IEvoTextContent : public virtual IEvoShareObject {
public:
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
    virtual TEvoTextSettings* GetTextSettings() = 0;
};

// Anything placed on a menu page. Stored in XML inside a wrapper element that
// names its content id, and made again from that id by the global allocator.
// Held by at most one layer at a time (Owner). Made and changed on the main
// thread; a build's worker also draws it.
class TEvoContent : public IEvoVectorObject {
public:
    // Locks the global painter and paints; nothing without one.
    void Draw() final;
    virtual bool HitTest(float x, float y) = 0;
    virtual uint32_t GetContentID() = 0;

    // `<name content_id="ID" >\r\n`, the content's own element, `</name>\r\n`;
    // id 0 and nothing inside for NULL.
    static std::string ContentToXML(TEvoContent* content, const std::string& nodeName);
    // Reads the wrapper under the cursor: a new content, or none for id 0.
    // An id the allocator cannot make raises TEvoXMLError 10.
    static Ref<TEvoContent> XMLToContent(TEvoXMLParser& parser);
    // The same for a whole document; none when it cannot be read.
    static Ref<TEvoContent> XMLTextToContent(const std::string& text);

    // The layer that holds the content, not referenced; set by the layer.
    TEvoLayer* Owner = nullptr;

protected:
    // Draws with the painter, which the caller holds locked.
    virtual void Paint(TEvoPainter& painter) = 0;
};

// The rectangle of content placed by one; null for other content and null.
TEvoBaseRect* RectOf(TEvoContent* content);

// Makes content by its id. Reference counted.
class TEvoCA : public virtual IEvoShareObject {
public:
    // A new content, or none for an id nobody makes.
    virtual Ref<TEvoContent> Create(uint32_t id) = 0;
};

// Makes the content of one id or id range: a new object with one reference
// for the caller, or NULL.
using TEvoContentFactory = std::function<TEvoContent*(uint32_t id)>;

// The allocator of the program. Ids 1 to 6 make the shapes, pictures and
// texts of the menu model; every id from 255 up goes to one fallback factory
// that the current project sets (its buttons, frames and placeholders).
class TEvoDCA : public TEvoCA {
public:
    TEvoDCA();

    Ref<TEvoContent> Create(uint32_t id) override;
    // The fallback for ids from 255 up; an empty function removes it.
    void SetDefaultAllocator(TEvoContentFactory factory);

private:
    static constexpr uint32_t kFallbackSlot = 255;
    std::array<TEvoContentFactory, 256> fFactories;
};

// The process's allocator, made at start-up before the forms and released
// after the message loop; NULL before.
extern TEvoCA* GlobalCA;

// The style element of the content's pen, brush and text settings, those it has.
std::string ContentStyleToXML(TEvoContent* content);
// Reads the style element under the cursor into the parts the content has,
// through their setters; flags as StyleFromXML.
void ReadContentStyle(TEvoXMLParser& parser, TEvoContent* content, uint8_t flags);
// The same from a text; false when it cannot be read.
bool XMLToContentStyle(const std::string& text, TEvoContent* content, uint8_t flags);

}  // namespace Evo
