// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// A small XML DOM over pugixml, shaped after what the model's readers expect
// of a DOM: documents loaded from a file or a text, nodes of every kind
// (comments, declarations and processing instructions included), child lists
// and attribute maps that carry their own iterator, and node text that joins
// all descendant text. White-space-only text between elements is dropped.
// Documents can also be built: a root, elements, attributes, text and copies
// of nodes from other documents; and saved to a file. Nothing is ever removed from a pugixml
// document (clearing starts a new one), so no handle dangles. Every handle keeps its document alive. Handles
// are values; one document and its handles belong to one thread at a time.
namespace Dom {

enum class NodeType {
    Null,
    Document,
    Element,
    Text,
    CData,
    Comment,
    ProcessingInstruction,
    Declaration,
    Doctype,
    Attribute,
};

class NodeList;
class AttributeMap;

// A handle on one node, or on one attribute, of a loaded document.
class Node {
public:
    Node() = default;

    bool IsNull() const { return fDocument == nullptr; }
    explicit operator bool() const { return !IsNull(); }

    NodeType Type() const;
    // "#document", "#text", "#cdata-section", "#comment", an element's tag,
    // an attribute's or a processing instruction's name, "xml" for a declaration.
    std::string Name() const;
    bool NameIs(std::string_view name) const;
    // An element's text is all its descendant text and CDATA, in order; an
    // attribute's text is its value; other nodes give their own value.
    std::string Text() const;
    // The node and its subtree as unformatted XML.
    std::string Xml() const;

    // The parent node; the root element's parent is the document node.
    // Attributes and the document have none.
    Node Parent() const;
    NodeList ChildNodes() const;
    int ChildCount() const;
    bool HasChildNodes() const;
    // The child at the index in document order, or a null node.
    Node Child(int index) const;
    // The first child element with exactly this name, or a null node.
    Node FirstChildElement(std::string_view name) const;
    // The first node an XPath query finds from this node; a null node when
    // it finds none or the query is not a valid node-set query.
    Node SelectSingleNode(std::string_view query) const;

    // Elements and declarations have an attribute map; other nodes do not.
    bool HasAttributeMap() const;
    AttributeMap Attributes() const;

    // Building works on elements only; a name that is not an XML name is
    // refused (null, false).
    // A new element appended as the last child.
    Node AppendElement(std::string_view name);
    // A deep copy of an element, text, comment or processing instruction,
    // from any document, appended as the last child.
    Node AppendCopy(const Node& source);
    // Creates the attribute or replaces its value.
    bool SetAttribute(std::string_view name, std::string_view value);
    // A new text node appended as the last child.
    Node AppendText(std::string_view text);

    friend bool operator==(const Node& a, const Node& b);

private:
    friend class Document;
    friend class NodeSequence;
    friend class AttributeMap;

    Node(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node);
    Node(std::shared_ptr<pugi::xml_document> document, pugi::xml_node owner, pugi::xml_attribute attribute);

    std::shared_ptr<pugi::xml_document> fDocument;
    pugi::xml_node fNode;
    pugi::xml_attribute fAttribute;
};

// The children or the attributes of one node, in document order, with an
// iterator. The sequence is live: what is appended to the node later shows.
// Copies share the iterator, so a sequence put aside and taken up again
// continues where it was.
class NodeSequence {
public:
    enum class Kind { Children, Attributes };

    NodeSequence() = default;

    bool IsNull() const { return fState == nullptr; }
    int Length() const;
    // The next node of the iterator, or a null node past the end.
    Node NextNode();
    void Reset();

protected:
    NodeSequence(const Node& owner, Kind kind);
    const Node& Owner() const;

private:
    struct State {
        Node owner;
        Kind kind;
        pugi::xml_node child;
        pugi::xml_attribute attribute;
    };
    std::shared_ptr<State> fState;
};

// The children of one node.
class NodeList : public NodeSequence {
public:
    NodeList() = default;

private:
    friend class Node;
    using NodeSequence::NodeSequence;
};

// The attributes of one element.
class AttributeMap : public NodeSequence {
public:
    AttributeMap() = default;
    // The attribute with exactly this name, or a null node.
    Node NamedItem(std::string_view name) const;

private:
    friend class Node;
    using NodeSequence::NodeSequence;
};

// One loaded document. A failed load leaves it empty. Loading refuses a file
// larger than Platform::kMaxReadFileSize, or a text that converted to UTF-8
// would be (before it is converted), a document whose tree could have more
// than kMaxNodes nodes (before any of it is built) and one whose elements
// nest deeper than kMaxDepth, and says why.
class Document {
public:
    static constexpr int kMaxDepth = 256;
    // The most nodes a document's tree may have: elements, text, attributes,
    // comments and the like. The program's largest documents hold a fraction
    // of it; the tree of a document at the limit takes from under half a GiB
    // to about one, as its nodes are elements, attributes or text.
    static constexpr size_t kMaxNodes = size_t{8} << 20;

    // Reads UTF-8 or UTF-16 (with or without byte order mark); a file that is
    // neither is read as Windows-1252. A declared encoding is honoured: UTF-8
    // and US-ASCII read as above, ISO-8859-1 and Windows-1252 as Windows-1252,
    // and any other in a file of single bytes or a text is refused.
    bool LoadFile(const std::string& path);
    bool LoadText(std::string_view text);
    // Why the last load was refused for the size, the tags or the depth of
    // what it read; empty when it loaded or failed for another reason.
    const std::string& Refusal() const { return fRefusal; }

    bool IsLoaded() const { return fDocument != nullptr; }
    Node AsNode() const;
    NodeList ChildNodes() const;
    // The document element, or a null node.
    Node Root() const;

    // A new document element; refused (null) when there is one already or
    // the name is not an XML name. An empty document becomes loaded.
    Node CreateRoot(std::string_view name);
    // Writes the document as UTF-8 under an XML declaration, one element a
    // line indented by two spaces, replacing the file whole; false, and the
    // file as it was, when the document is empty or the file cannot be written.
    bool SaveFile(const std::string& path) const;
    // The document as UTF-8 text on one line: the XML declaration, then the
    // tree with no whitespace between elements. Empty for an empty document.
    std::string RawText() const;
    // Drops the document element and keeps what stands outside it (the
    // declaration, comments). Handles taken before keep the old content.
    void Clear();

private:
    void Unload();
    bool LoadStoredText(std::shared_ptr<pugi::xml_document> document, std::string_view text);
    bool LoadWindows1252(std::shared_ptr<pugi::xml_document> document, std::string_view text);
    // False, saying why, when the tree of the bytes could have more nodes than a document may.
    bool NodesWithinBound(std::string_view bytes);
    // False, saying why, when the bytes read as Windows-1252 would take more than a file may.
    bool ConvertedWithinBound(std::string_view bytes);
    bool Accept(std::shared_ptr<pugi::xml_document> document, const pugi::xml_parse_result& result);
    std::shared_ptr<pugi::xml_document> fDocument;
    std::string fRefusal;
};

}  // namespace Dom
