// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoXMLParser.h"

#include <limits>

#include "evo/EvoNumberText.h"

namespace Evo {

// Walks a loaded XML document with a single cursor, fNode, that readers move and take values from.
// BeginParseFile or BeginParseStr must come first; Explode then goes down to the children and
// Raise comes back up, with fStack holding the node and list of each level above. In attribute
// mode the cursor is an attribute and fElement remembers its element. A mismatch raises
// TEvoXMLError, while the Try methods return false for a name that is not there. The destructor
// ends the parse.
TEvoXMLParser::~TEvoXMLParser() {
    EndParse();
}

void TEvoXMLParser::BeginParseFile(const std::string& path) {
    EndParse();
    Begin(fDocument.LoadFile(path), "TEvoXMLParser::BeginParseFile");
}

void TEvoXMLParser::BeginParseStr(const std::string& text) {
    EndParse();
    Begin(fDocument.LoadText(text), "TEvoXMLParser::BeginParseStr");
}

void TEvoXMLParser::LiftPictureBudget() {
    fPictures = Platform::PictureBudget(std::numeric_limits<int64_t>::max());
}

void TEvoXMLParser::Begin(bool loaded, const char* function) {
    // The caller's function name is passed down so that the error's location names the public
    // method, and Refusal adds the document's own reason.
    if (!loaded) RaiseXMLError(xeNotWellFormed, __FILE__, function, __LINE__, fDocument.Refusal());
    Dom::NodeList list = fDocument.ChildNodes();
    list.Reset();
    Dom::Node first = list.NextNode();
    if (!first) {
        fDocument = {};
        EvoXMLRaise(xeUnknown, function);
    }
    // The list is kept after its first step, so SelectNextNode goes on with the second node.
    fNodeList = list;
    fNode = first;
}

// A document that holds just a declaration fails here, because SelectNextNode raises when no node
// follows.
void TEvoXMLParser::SkipDeclaration() {
    RequireCursor("TEvoXMLParser::SkipDeclaration");
    if (fDepth == 0 && !fAttributeMode && fNode.Type() == Dom::NodeType::Declaration) SelectNextNode();
}

void TEvoXMLParser::EndParse() {
    // A second call does nothing, which lets both Begin methods and the destructor call this
    // without asking whether a parse is open.
    if (!fDocument.IsLoaded()) return;
    while (fDepth > 0) Raise();
    LeaveAttributeMode();
    fNode = {};
    fElement = {};
    fNodeList = {};
    fAttributes = {};
    fDocument = {};
}

// Steps along fNodeList, which SelectNode and TrySelectNode do not move. With children a, b, c and
// the cursor on a, selecting c by name and then stepping gives b.
void TEvoXMLParser::SelectNextNode() {
    if (fNodeList.IsNull()) EvoXMLRaise(xeCannotProcessNow, "TEvoXMLParser::SelectNextNode");
    LeaveAttributeMode();
    Dom::Node next = fNodeList.NextNode();
    if (!next) EvoXMLRaise(xeNodeNotFound, "TEvoXMLParser::SelectNextNode");
    fNode = std::move(next);
}

// Searches from the parent's first child, so it also finds siblings before the cursor and takes
// the first of several with the same name. On failure the cursor stays.
void TEvoXMLParser::SelectNode(std::string_view name) {
    if (fAttributeMode || !fNode) EvoXMLRaise(xeCannotProcessNow, "TEvoXMLParser::SelectNode");
    const Dom::Node parent = fNode.Parent();
    if (!parent) EvoXMLRaise(xeGeneral, "TEvoXMLParser::SelectNode");
    Dom::Node found = parent.FirstChildElement(name);
    if (!found) EvoXMLRaise(xeInvalidStructure, "TEvoXMLParser::SelectNode");
    fNode = std::move(found);
}

bool TEvoXMLParser::TrySelectNode(std::string_view name) {
    if (fAttributeMode) return false;
    RequireCursor("TEvoXMLParser::TrySelectNode");
    const Dom::Node parent = fNode.Parent();
    if (!parent) EvoXMLRaise(xeGeneral, "TEvoXMLParser::TrySelectNode");
    Dom::Node found = parent.FirstChildElement(name);
    if (!found) return false;
    fNode = std::move(found);
    return true;
}

void TEvoXMLParser::Explode() {
    RequireCursor("TEvoXMLParser::Explode");
    // Checked before attribute mode is left, so a failure here does not disturb the cursor.
    if (!AttributeOwner().HasChildNodes()) EvoXMLRaise(xeInvalidStructure, "TEvoXMLParser::Explode");
    LeaveAttributeMode();
    // Taken before the node is moved onto the stack, after which fNode can no longer supply its
    // children.
    Dom::NodeList children = fNode.ChildNodes();
    fStack.push_back(TEvoParserState{std::move(fNode), std::move(fNodeList)});
    ++fDepth;
    fNodeList = std::move(children);
    fNode = fNodeList.NextNode();
}

void TEvoXMLParser::Raise() {
    if (fDepth == 0) EvoXMLRaise(xeCannotProcessNow, "TEvoXMLParser::Raise");
    // Has to come before the restore: it writes the element into fNode and would overwrite the
    // node taken from the stack.
    LeaveAttributeMode();
    TEvoParserState state = std::move(fStack.back());
    fStack.pop_back();
    fNode = std::move(state.Node);
    fNodeList = std::move(state.NodeList);
    --fDepth;
}

void TEvoXMLParser::SelectFirstAttribute() {
    StepAttribute(true, "TEvoXMLParser::SelectFirstAttribute");
}

void TEvoXMLParser::SelectNextAttribute() {
    StepAttribute(false, "TEvoXMLParser::SelectNextAttribute");
}

void TEvoXMLParser::StepAttribute(bool fromFirst, const char* function) {
    RequireCursor(function);
    const Dom::Node owner = AttributeOwner();
    if (!owner.HasAttributeMap()) EvoXMLRaise(xeInvalidStructure, function);
    // Outside attribute mode a fresh map starts before its first attribute.
    Dom::AttributeMap map = fAttributeMode ? fAttributes : owner.Attributes();
    if (fromFirst) map.Reset();
    Dom::Node attribute = map.NextNode();
    if (!attribute) EvoXMLRaise(xeNodeNotFound, function);
    EnterAttribute(owner, map, attribute);
}

bool TEvoXMLParser::TrySelectAttribute(std::string_view name) {
    RequireCursor("TEvoXMLParser::TrySelectAttribute");
    const Dom::Node owner = AttributeOwner();
    if (!owner.HasAttributeMap()) return false;
    Dom::AttributeMap map = fAttributeMode ? fAttributes : owner.Attributes();
    Dom::Node found = map.NamedItem(name);
    if (!found) return false;
    EnterAttribute(owner, map, found);
    return true;
}

void TEvoXMLParser::EnterAttribute(const Dom::Node& owner, const Dom::AttributeMap& map,
                                   const Dom::Node& attribute) {
    // The element is stored so that LeaveAttributeMode can put the cursor back on it.
    fElement = owner;
    fAttributes = map;
    fAttributeMode = true;
    fNode = attribute;
}

void TEvoXMLParser::DeselectAttribute() {
    if (!fAttributeMode) EvoXMLRaise(xeCannotProcessNow, "TEvoXMLParser::DeselectAttribute");
    LeaveAttributeMode();
}

std::string TEvoXMLParser::GetNodeName() {
    RequireCursor("TEvoXMLParser::GetNodeName");
    return fNode.Name();
}

void TEvoXMLParser::CheckNodeName(std::string_view name) {
    RequireCursor("TEvoXMLParser::GetNodeName");
    if (!fNode.NameIs(name)) EvoXMLRaise(xeNodeNotFound, "TEvoXMLParser::CheckNodeName");
}

int32_t TEvoXMLParser::GetChildNodeCount() {
    RequireCursor("TEvoXMLParser::GetChildNodeCount");
    return fNode.ChildCount();
}

void TEvoXMLParser::CheckChildNodeCount(int32_t count) {
    if (GetChildNodeCount() != count) EvoXMLRaise(xeInvalidStructure, "TEvoXMLParser::CheckChildNodeCount");
}

bool TEvoXMLParser::HasChildNodes() {
    RequireCursor("TEvoXMLParser::GetChildNodeCount");
    return fNode.HasChildNodes();
}

int32_t TEvoXMLParser::GetAttributeCount() {
    RequireCursor("TEvoXMLParser::GetAttributeCount");
    if (!fNode.HasAttributeMap()) EvoXMLRaise(xeUnknown, "TEvoXMLParser::GetAttributeCount");
    return fNode.Attributes().Length();
}

void TEvoXMLParser::CheckAttributeCount(int32_t count) {
    if (GetAttributeCount() != count) EvoXMLRaise(xeInvalidStructure, "TEvoXMLParser::CheckAttributeCount");
}

std::string TEvoXMLParser::GetNodeXML() {
    RequireCursor("TEvoXMLParser::GetNodeXML");
    return fNode.Xml();
}

std::string TEvoXMLParser::GetStrNodeValue() {
    RequireCursor("TEvoXMLParser::GetStrNodeValue");
    return fNode.Text();
}

int32_t TEvoXMLParser::GetIntNodeValue() {
    return GetNumberNodeValue(TryStrToInt, "TEvoXMLParser::GetIntNodeValue");
}

int32_t TEvoXMLParser::GetColorNodeValue() {
    return GetNumberNodeValue(TryStrToColor, "TEvoXMLParser::GetColorNodeValue");
}

// The callers pass TryStrToInt or TryStrToColor as parse, and their own name as function so that
// the error names the getter that was called.
int32_t TEvoXMLParser::GetNumberNodeValue(bool (*parse)(std::string_view, int32_t&), const char* function) {
    RequireCursor(function);
    int32_t value = 0;
    if (!parse(fNode.Text(), value)) EvoXMLRaise(xeInvalidValue, function);
    return value;
}

bool TEvoXMLParser::GetBoolNodeValue() {
    RequireCursor("TEvoXMLParser::GetBoolNodeValue");
    const std::string text = fNode.Text();
    if (text == "1") return true;
    if (text == "0") return false;
    // No return is needed after this, as RaiseXMLError always throws. A word such as true ends
    // here too.
    EvoXMLRaise(xeInvalidValue, "TEvoXMLParser::GetBoolNodeValue");
}

long double TEvoXMLParser::GetFloatNodeValue() {
    RequireCursor("TEvoXMLParser::GetFloatNodeValue");
    const std::string text = fNode.Text();
    const char other = DecimalSeparator == '.' ? ',' : '.';
    long double value = 0;
    // The set separator is tried first, then the other: with a comma set, 1,5 is read at once and
    // 1.5 on the second try, both as one and a half.
    if (TryStrToFloat(text, DecimalSeparator, value) || TryStrToFloat(text, other, value)) return value;
    EvoXMLRaise(xeInvalidValue, "TEvoXMLParser::GetFloatNodeValue");
}

// The default stands in for a missing node, and in attribute mode for every name. A node that is
// found becomes the cursor and stays so after the call.
std::string TEvoXMLParser::GetStrNodeValueDef(std::string_view name, const std::string& def) {
    return TrySelectNode(name) ? GetStrNodeValue() : def;
}

// A node that is there but holds no valid number raises; the default does not cover it.
int32_t TEvoXMLParser::GetIntNodeValueDef(std::string_view name, int32_t def) {
    return TrySelectNode(name) ? GetIntNodeValue() : def;
}

long double TEvoXMLParser::GetFloatNodeValueDef(std::string_view name, float def) {
    return TrySelectNode(name) ? GetFloatNodeValue() : def;
}

void TEvoXMLParser::LeaveAttributeMode() {
    if (!fAttributeMode) return;
    fNode = std::move(fElement);
    fElement = {};
    fAttributes = {};
    fAttributeMode = false;
}

const Dom::Node& TEvoXMLParser::AttributeOwner() const {
    return fAttributeMode ? fElement : fNode;
}

// Stops a read or move outside a parse, when fNode is empty.
void TEvoXMLParser::RequireCursor(const char* function) const {
    if (!fNode) EvoXMLRaise(xeCannotProcessNow, function);
}

}  // namespace Evo
