// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "platform/Variant.h"
#include "platform/XmlDom.h"

// Thin value classes over the platform DOM for the output profiles and the
// profile file. Nothing here throws on bad input: every operation reports
// failure through its result (false, 0, an empty node). Texts are UTF-8.
// Main thread only.
namespace XML {

class XMLNodeWrapper;

// One document; lives on the stack of the operation that fills and reads it.
class XMLDocumentWrapper {
public:
    XMLDocumentWrapper() = default;
    XMLDocumentWrapper(const XMLDocumentWrapper&) = delete;
    XMLDocumentWrapper& operator=(const XMLDocumentWrapper&) = delete;

    // False, leaving the document empty, when the file cannot be read or is
    // not one well-formed document.
    bool LoadFile(const std::string& path);
    // An empty text empties the document and succeeds.
    bool LoadXML(const std::string& text);
    // The whole document as unformatted UTF-8, with its declaration only
    // when it had one.
    bool GetXML(std::string& xml) const;
    // Removes the document element, when there is one.
    void Clear();
    XMLNodeWrapper GetRoot() const;
    // Empty when the document has a root already.
    XMLNodeWrapper CreateRoot(const std::string& name);

private:
    Dom::Document fDocument;
};

// One node, or none (empty). Copies share the node; every copy keeps the
// node's document alive, also after the document wrapper is gone.
class XMLNodeWrapper {
public:
    XMLNodeWrapper() = default;
    explicit XMLNodeWrapper(Dom::Node node) : fNode(std::move(node)) {}

    bool IsEmpty() const { return fNode.IsNull(); }

    // Children of every kind: elements, text, comments, processing instructions.
    int GetChildCount() const;
    XMLNodeWrapper GetChild(int index) const;
    // The name without a namespace prefix; empty for text and comments.
    bool GetName(std::string& name) const;
    // The first node an XPath query finds from here; a plain name finds the
    // first child element of that name.
    XMLNodeWrapper SelectNode(const std::string& query) const;
    // The node with its own tags and all its descendants.
    bool GetXML(std::string& xml) const;

    // A new element appended as the last child.
    XMLNodeWrapper AppendChild(const std::string& name);
    // A deep copy of the other node, from any document, appended as the last child.
    XMLNodeWrapper AppendCopy(const XMLNodeWrapper& node);

    // True with the attribute's text; false with exactly the default when
    // there is no such attribute.
    bool GetAttribute(const std::string& name, std::string& value, const std::string& defaultValue) const;
    // Creates or replaces the attribute; false for a node that is not an element.
    bool SetAttribute(const std::string& name, const Platform::Variant& value);
    bool SetAttribute(const std::string& name, int32_t value);
    bool SetAttribute(const std::string& name, const std::string& value);

private:
    Dom::Node fNode;
};

// The attribute's text, or the default when the node has no such attribute.
std::string GetAttributeText(XMLNodeWrapper node, const std::string& name, const std::string& defaultValue);
// The attribute read as a decimal integer: leading blanks are skipped, an
// optional sign and digits are read, and the rest is ignored. The default
// when the attribute is missing, has no digits there, or leaves 32 bits.
int32_t GetAttributeInt(XMLNodeWrapper node, const std::string& name, int32_t defaultValue);

}  // namespace XML
