// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "evo/EvoShareObject.h"
#include "evo/EvoXMLError.h"
#include "platform/PictureBudget.h"
#include "platform/XmlDom.h"

// One level the parser has descended through: the node it exploded and the
// child list it was walking there, iterator included.
struct TEvoParserState {
    Dom::Node Node;
    Dom::NodeList NodeList;
};

namespace Evo {

// The strict reader of every model document. It walks a loaded document with
// a cursor and a stack of levels so that each object can check its element:
// expected child count, expected names in a fixed order, typed values. Every
// deviation raises TEvoXMLError. Made for one load; main thread only.
class TEvoXMLParser : public virtual IEvoShareObject {
public:
    TEvoXMLParser() = default;
    ~TEvoXMLParser() override;

    // Loading. The cursor starts on the document's first node, whatever it is.
    void BeginParseFile(const std::string& path);
    void BeginParseStr(const std::string& text);
    // Documents written by other tools open with an XML declaration, which
    // the loading has honoured; from it the cursor moves to the next node.
    // Readers of whole documents call it after loading.
    void SkipDeclaration();
    void EndParse();

    // What the pictures kept in the document may still decode to. A document
    // users exchange (page, style, preset, template) has one file's budget;
    // the project reader lifts it, as a project keeps every page made.
    Platform::PictureBudget& Pictures() { return fPictures; }
    void LiftPictureBudget();

    // Moving.
    void SelectNextNode();
    void SelectNode(std::string_view name);
    bool TrySelectNode(std::string_view name);
    void Explode();
    void Raise();

    // Attributes.
    void SelectFirstAttribute();
    void SelectNextAttribute();
    bool TrySelectAttribute(std::string_view name);
    void DeselectAttribute();

    // Inspecting.
    std::string GetNodeName();
    void CheckNodeName(std::string_view name);
    int32_t GetChildNodeCount();
    void CheckChildNodeCount(int32_t count);
    bool HasChildNodes();
    int32_t GetAttributeCount();
    void CheckAttributeCount(int32_t count);
    std::string GetNodeXML();

    // Values of the cursor node.
    std::string GetStrNodeValue();
    int32_t GetIntNodeValue();
    // Signed or unsigned 32-bit: files from elsewhere and older saves hold
    // colours in either form.
    int32_t GetColorNodeValue();
    bool GetBoolNodeValue();
    // Tries the model's decimal separator, then the other one.
    long double GetFloatNodeValue();
    std::string GetStrNodeValueDef(std::string_view name, const std::string& def);
    int32_t GetIntNodeValueDef(std::string_view name, int32_t def);
    long double GetFloatNodeValueDef(std::string_view name, float def);

private:
    void Begin(bool loaded, const char* function);
    void StepAttribute(bool fromFirst, const char* function);
    void EnterAttribute(const Dom::Node& owner, const Dom::AttributeMap& map, const Dom::Node& attribute);
    void LeaveAttributeMode();
    // The element whose attributes are read: the cursor, or in attribute mode the saved element.
    const Dom::Node& AttributeOwner() const;
    void RequireCursor(const char* function) const;
    int32_t GetNumberNodeValue(bool (*parse)(std::string_view, int32_t&), const char* function);

    Dom::Document fDocument;
    Dom::AttributeMap fAttributes;
    Dom::NodeList fNodeList;
    Dom::Node fNode;
    Dom::Node fElement;
    std::vector<TEvoParserState> fStack;
    int32_t fDepth = 0;
    bool fAttributeMode = false;
    Platform::PictureBudget fPictures;
};

}  // namespace Evo
