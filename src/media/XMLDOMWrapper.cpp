// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/XMLDOMWrapper.h"

#include <charconv>
#include <string_view>

namespace XML {

// Forwards document and node calls to the platform DOM and wraps each node that comes back in a
// new XMLNodeWrapper. A document is filled by LoadFile, LoadXML or CreateRoot; GetRoot then gives
// the node from which children, queries and attributes are reached. The typed SetAttribute forms
// meet in the Variant one, which writes the value as text. GetAttributeText and GetAttributeInt
// both read through GetAttribute and add only their handling of the default.
bool XMLDocumentWrapper::LoadFile(const std::string& path) {
    return fDocument.LoadFile(path);
}

bool XMLDocumentWrapper::LoadXML(const std::string& text) {
    // An empty string is not a well-formed document, so it is answered here and does not reach the
    // parser.
    if (text.empty()) {
        Clear();
        return true;
    }
    return fDocument.LoadText(text);
}

bool XMLDocumentWrapper::GetXML(std::string& xml) const {
    xml = fDocument.AsNode().Xml();
    // There is no failure case here, so true does not tell that the document has a root.
    return true;
}

void XMLDocumentWrapper::Clear() {
    fDocument.Clear();
}

XMLNodeWrapper XMLDocumentWrapper::GetRoot() const {
    return XMLNodeWrapper(fDocument.Root());
}

XMLNodeWrapper XMLDocumentWrapper::CreateRoot(const std::string& name) {
    return XMLNodeWrapper(fDocument.CreateRoot(name));
}

int XMLNodeWrapper::GetChildCount() const {
    return fNode.ChildCount();
}

XMLNodeWrapper XMLNodeWrapper::GetChild(int index) const {
    return XMLNodeWrapper(fNode.Child(index));
}

bool XMLNodeWrapper::GetName(std::string& name) const {
    // An empty node leaves name as it was, while a text or comment node clears it and still
    // returns true. The result tells whether there is a node, not whether it has a name.
    if (fNode.IsNull()) return false;
    switch (fNode.Type()) {
        case Dom::NodeType::Element:
        case Dom::NodeType::Attribute:
        case Dom::NodeType::ProcessingInstruction: {
            const std::string qualified = fNode.Name();
            const size_t colon = qualified.find(':');
            // "a:title" has its colon at 1 and gives "title"; "title" has none and is kept whole.
            name = colon == std::string::npos ? qualified : qualified.substr(colon + 1);
            break;
        }
        default:
            name.clear();
            break;
    }
    return true;
}

XMLNodeWrapper XMLNodeWrapper::SelectNode(const std::string& query) const {
    return XMLNodeWrapper(fNode.SelectSingleNode(query));
}

bool XMLNodeWrapper::GetXML(std::string& xml) const {
    if (fNode.IsNull()) return false;
    xml = fNode.Xml();
    return true;
}

XMLNodeWrapper XMLNodeWrapper::AppendChild(const std::string& name) {
    return XMLNodeWrapper(fNode.AppendElement(name));
}

XMLNodeWrapper XMLNodeWrapper::AppendCopy(const XMLNodeWrapper& node) {
    return XMLNodeWrapper(fNode.AppendCopy(node.fNode));
}

bool XMLNodeWrapper::GetAttribute(const std::string& name, std::string& value,
                                  const std::string& defaultValue) const {
    const Dom::Node attribute = fNode.Attributes().NamedItem(name);
    // Written in both cases, which lets GetAttributeText ignore the result.
    value = attribute ? attribute.Text() : defaultValue;
    return !attribute.IsNull();
}

bool XMLNodeWrapper::SetAttribute(const std::string& name, const Platform::Variant& value) {
    return fNode.SetAttribute(name, value.ToText());
}

bool XMLNodeWrapper::SetAttribute(const std::string& name, int32_t value) {
    return SetAttribute(name, Platform::Variant(value));
}

bool XMLNodeWrapper::SetAttribute(const std::string& name, const std::string& value) {
    // The explicit Variant picks the other overload; passing value itself would call this one
    // again without end.
    return SetAttribute(name, Platform::Variant(value));
}

std::string GetAttributeText(XMLNodeWrapper node, const std::string& name, const std::string& defaultValue) {
    std::string value;
    node.GetAttribute(name, value, defaultValue);
    return value;
}

int32_t GetAttributeInt(XMLNodeWrapper node, const std::string& name, int32_t defaultValue) {
    std::string text;
    if (!node.GetAttribute(name, text, {})) return defaultValue;
    std::string_view rest = text;
    // from_chars skips no blanks itself, so they are dropped first.
    const size_t start = rest.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos) return defaultValue;
    rest.remove_prefix(start);
    // from_chars takes a minus but not a plus.
    if (rest.starts_with('+')) {
        rest.remove_prefix(1);
        // A digit must follow the plus, or "+-5" would be read as -5 once the plus is gone.
        if (rest.empty() || rest.front() < '0' || rest.front() > '9') return defaultValue;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // " +42px" gives 42, as reading stops at the "p". "2147483648" is out of range and "-" has no
    // digits; both set error and give the default.
    return error == std::errc() ? value : defaultValue;
}

}  // namespace XML
