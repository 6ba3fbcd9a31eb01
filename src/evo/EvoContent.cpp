// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoContent.h"

#include "evo/EvoImage.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "evo/EvoXMLParser.h"

namespace Evo {
namespace {

// Writes menu content to XML, reads it back, makes it by numeric id and draws it under the
// painter's lock. Reading takes the id from the wrapper, asks GlobalCA for an object and lets that
// object read its own element. GlobalCA must therefore be set before content with an id other than
// 0 is read. Style parts and rectangles are found by dynamic_cast, so the functions for them do
// not depend on content ids.
template <class T>
TEvoContentFactory Maker() {
    return [](uint32_t) -> TEvoContent* { return new T(); };
}

}  // namespace

TEvoCA* GlobalCA = nullptr;

void TEvoContent::Draw() {
    // The global is read once, so that the test, the lock and Paint all use the same painter.
    TEvoPainter* const painter = GlobalPainter;
    if (painter == nullptr) return;
    const TEvoPainterLock lock(painter);
    Paint(*painter);
}

TEvoBaseRect* RectOf(TEvoContent* content) {
    auto* const rectangular = dynamic_cast<IEvoRectangularContent*>(content);
    return rectangular != nullptr ? rectangular->GetRect() : nullptr;
}

std::string TEvoContent::ContentToXML(TEvoContent* content, const std::string& nodeName) {
    const uint32_t id = content != nullptr ? content->GetContentID() : 0;
    std::string xml = "<" + nodeName + " content_id=\"" + std::to_string(id) + "\" >\r\n";
    if (content != nullptr) xml += content->GetXML("");
    return xml + "</" + nodeName + ">\r\n";
}

Ref<TEvoContent> TEvoContent::XMLToContent(TEvoXMLParser& parser) {
    parser.SelectFirstAttribute();
    parser.CheckNodeName("content_id");
    const auto id = static_cast<uint32_t>(parser.GetIntNodeValue());
    parser.DeselectAttribute();
    // ContentToXML writes id 0 for null content, so this returns before Explode and needs no
    // allocator.
    if (id == 0) return {};

    parser.Explode();
    EvoAssert(GlobalCA != nullptr, "GlobalCA!=NULL", "TEvoContent::XMLToContent");
    // An id nobody makes comes from a damaged or foreign document.
    const Ref<TEvoContent> content = GlobalCA->Create(id);
    if (!content) EvoXMLRaise(xeCorruptValue, "TEvoContent::XMLToContent");
    content->SetXML(parser);
    parser.Raise();
    return content;
}

Ref<TEvoContent> TEvoContent::XMLTextToContent(const std::string& text) {
    Ref<TEvoContent> content;
    // A content may already be stored when the read fails; returning an empty Ref drops it.
    if (!ReadXMLText(text, [&](TEvoXMLParser& parser) { content = XMLToContent(parser); })) return {};
    return content;
}

TEvoDCA::TEvoDCA() {
    fFactories[1] = Maker<TEvoLine>();
    fFactories[2] = Maker<TEvoRect>();
    fFactories[3] = Maker<TEvoEllipse>();
    fFactories[4] = Maker<TEvoImage>();
    fFactories[5] = Maker<TEvoText>();
    fFactories[6] = Maker<TEvoSector>();
}

Ref<TEvoContent> TEvoDCA::Create(uint32_t id) {
    // Ids from 255 up share the last slot, but the factory still gets the real id: 300 uses slot
    // 255 and is called with 300. Ids 0 and 7 to 254 have empty slots and give none.
    const TEvoContentFactory& factory = fFactories[id < kFallbackSlot ? id : kFallbackSlot];
    if (!factory) return {};
    // Adopt takes over the reference that the new object starts with, so none is left over.
    return Ref<TEvoContent>::Adopt(factory(id));
}

void TEvoDCA::SetDefaultAllocator(TEvoContentFactory factory) {
    fFactories[kFallbackSlot] = std::move(factory);
}

namespace {

struct TStyleParts {
    TEvoPen* pen = nullptr;
    TEvoBrush* brush = nullptr;
    TEvoTextSettings* settings = nullptr;
};

// Null content stays null through both casts and gives three null parts.
TStyleParts StyleParts(TEvoContent* content) {
    TStyleParts parts;
    if (auto* vector = dynamic_cast<IEvoVectorContent*>(content)) {
        parts.pen = vector->GetPen();
        parts.brush = vector->GetBrush();
    }
    if (auto* text = dynamic_cast<IEvoTextContent*>(content)) parts.settings = text->GetTextSettings();
    return parts;
}

}  // namespace

std::string ContentStyleToXML(TEvoContent* content) {
    const TStyleParts parts = StyleParts(content);
    return StyleToXML(parts.pen, parts.brush, parts.settings);
}

void ReadContentStyle(TEvoXMLParser& parser, TEvoContent* content, uint8_t flags) {
    const TStyleParts parts = StyleParts(content);
    StyleFromXML(parser, parts.pen, parts.brush, parts.settings, flags);
}

bool XMLToContentStyle(const std::string& text, TEvoContent* content, uint8_t flags) {
    return ReadXMLText(text, [&](TEvoXMLParser& parser) { ReadContentStyle(parser, content, flags); });
}

}  // namespace Evo
