// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/XmlDom.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/FileSizeLimit.h"
#include "platform/RegularFile.h"
#include "platform/ReplaceFile.h"
#include "platform/TextEncoding.h"

namespace Dom {
namespace {

// Parsed as a fragment so that text outside the root is kept, and refused.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_declaration | pugi::parse_doctype | pugi::parse_fragment;

// pugixml walks a subtree without recursion, so no nesting runs out of stack.
class TextCollector : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override {
        // CDATA counts as text like any other, while comments and processing instructions add
        // nothing. Returning true keeps the walk going; false would end it early.
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
        return true;
    }
    std::string text;
};

// A walk without recursion, so no nesting runs out of stack.
bool NestsDeeperThan(const pugi::xml_document& document, int limit) {
    pugi::xml_node node = document.first_child();
    // The document's own children, the root element among them, are level 1.
    int depth = 1;
    while (node) {
        // Only elements count. With a limit of 2, the text in <a><b>x</b></a> lies on level 3 and
        // passes, while the element c in <a><b><c/></b></a> is too deep.
        if (depth > limit && node.type() == pugi::node_element) return true;
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        pugi::xml_node next;
        // At the end of a branch, climbs to the nearest ancestor with a sibling still to visit.
        // Reaching the document means that the whole tree has been seen; depth drops once for each
        // level climbed, so it stays in step with node.
        while (!(next = node.next_sibling())) {
            node = node.parent();
            if (node == document) return false;
            --depth;
        }
        node = next;
    }
    return false;
}

// Most elements hold text alone; the walk is for those with child elements.
std::string DescendantText(pugi::xml_node node) {
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
            case pugi::node_element: {
                // The collector starts again from the first child of node, so the text gathered so
                // far is dropped and not taken twice: <a>x<b>y</b>z</a> gives "xyz".
                TextCollector collector;
                node.traverse(collector);
                return std::move(collector.text);
            }
            case pugi::node_pcdata:
            case pugi::node_cdata:
                text += child.value();
                break;
            default:
                break;
        }
    }
    return text;
}

// Built from the parsed attributes, so the spacing and quotes of the source are lost:
// version='1.0' comes out as version="1.0", with one space between attributes.
std::string DeclarationText(pugi::xml_node declaration) {
    std::string text;
    for (pugi::xml_attribute attribute : declaration.attributes()) {
        if (!text.empty()) text += ' ';
        text += attribute.name();
        text += "=\"";
        text += attribute.value();
        text += '"';
    }
    return text;
}

// How a document of single bytes is read, by the encoding its declaration names.
enum class ByteEncoding { AsStored, Windows1252, Unknown };

// Folds A to Z only, whatever the locale. The sizes are compared first because std::equal would
// otherwise read past the end of a shorter b.
bool SameLetters(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Names are case-blind. ISO-8859-1 is read as Windows-1252, which differs
// only in control characters no document holds.
ByteEncoding EncodingNamed(std::string_view name) {
    // ASCII is a part of UTF-8, so a document that declares it needs no reading of its own.
    for (const std::string_view asStored : {"UTF-8", "US-ASCII", "ASCII"})
        if (SameLetters(name, asStored)) return ByteEncoding::AsStored;
    for (const std::string_view windows : {"windows-1252", "cp1252", "ISO-8859-1", "ISO_8859-1", "latin1"})
        if (SameLetters(name, windows)) return ByteEncoding::Windows1252;
    return ByteEncoding::Unknown;
}

// What the declaration that opens the document asks for; for an encoding
// read neither way, also why the document is refused.
ByteEncoding DeclaredEncoding(const pugi::xml_document& document, std::string& refusal) {
    const pugi::xml_node first = document.first_child();
    // Only the very first node counts as the declaration. Without one, or without an encoding in
    // it, the text is taken as stored.
    const pugi::xml_attribute encoding =
        first.type() == pugi::node_declaration ? first.attribute("encoding") : pugi::xml_attribute();
    if (!encoding) return ByteEncoding::AsStored;
    const ByteEncoding named = EncodingNamed(encoding.value());
    if (named == ByteEncoding::Unknown)
        refusal = std::string("The document declares the encoding \"") + encoding.value() +
                  "\", which is not read: documents are read in UTF-8, US-ASCII, ISO-8859-1 or Windows-1252, "
                  "and files also in UTF-16.";
    return named;
}

pugi::xml_parse_result ParseUtf8(pugi::xml_document& document, std::string_view text) {
    // Naming the encoding keeps pugixml from guessing one. load_buffer parses a copy of its own,
    // so the text, which may be a temporary as in LoadWindows1252, can go once this returns.
    return document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
}

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The model's documents have exactly one root element and no text outside it.
bool HasSingleRoot(const pugi::xml_document& document) {
    int elements = 0;
    for (pugi::xml_node child : document.children()) {
        switch (child.type()) {
            case pugi::node_element:
                ++elements;
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                // Line breaks between the top-level nodes do not end up here, as the parse options
                // leave out text that is only white space.
                return false;
            default:
                break;
        }
    }
    // Also refuses a document without a root, which a fragment parse accepts.
    return elements == 1;
}

// Compares without measuring the stored name first.
bool HasName(const char* stored, std::string_view name) {
    for (const char c : name) {
        // The end of the stored name is tested before the character, so a longer name stops at the
        // terminator and reads no further.
        if (*stored == '\0' || *stored != c) return false;
        ++stored;
    }
    // The stored name must end here too: "item" does not match a stored "items".
    return *stored == '\0';
}

bool IsNameStart(unsigned char c) {
    // Bytes from 0x80 up are parts of multi-byte UTF-8 characters. They are all let through,
    // without a check of which character they form.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

// pugixml writes any name it is given; a DOM refuses what would not read back.
bool IsXmlName(std::string_view name) {
    // The test for empty comes first, as an empty view has no front(). Digits, "-" and "." may
    // follow but not lead: "a1" is a name, "1a" is not.
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name.front()))) return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // A zero byte fails here too, so no accepted name is cut short when it is passed on as a C
        // string.
        if (!IsNameStart(byte) && !(byte >= '0' && byte <= '9') && byte != '-' && byte != '.') return false;
    }
    return true;
}

// How often the byte occurs, counted no further than one past the limit.
size_t CountUpTo(std::string_view bytes, char byte, size_t limit) {
    size_t count = 0;
    const char* const end = bytes.data() + bytes.size();
    // Each round finds one byte, then steps past it and counts it. With a limit of 2 and five
    // matches the loop ends at 3, enough to tell that the limit is passed. After a match on the
    // last byte the search has length 0 and finds nothing.
    for (const char* at = bytes.data(); count <= limit; ++at, ++count) {
        at = static_cast<const char*>(std::memchr(at, byte, static_cast<size_t>(end - at)));
        if (at == nullptr) return count;
    }
    return count;
}

bool LooksLikeWideText(const std::string& bytes) {
    if (bytes.size() < 2) return false;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    // Markup opens with an ASCII character such as "<", which UTF-16 stores with a zero byte, as
    // 3C 00 or 00 3C. The other two pairs are the byte order marks of UTF-16.
    return b0 == 0 || b1 == 0 || (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF);
}

}  // namespace

// A handle to nothing does not hold on to the document, so the methods below can wrap the result
// of a search without testing it first.
Node::Node(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node)
    : fDocument(node ? std::move(document) : nullptr), fNode(node) {}

// The owner element is kept because a pugixml attribute does not know its element, and
// SelectSingleNode needs it as the context of a query.
Node::Node(std::shared_ptr<pugi::xml_document> document, pugi::xml_node owner, pugi::xml_attribute attribute)
    : fDocument(attribute ? std::move(document) : nullptr), fNode(owner), fAttribute(attribute) {}

NodeType Node::Type() const {
    if (IsNull()) return NodeType::Null;
    // Tested before fNode, which holds the owner in an attribute's handle and would make it look
    // like an element.
    if (fAttribute) return NodeType::Attribute;
    switch (fNode.type()) {
        case pugi::node_document:
            return NodeType::Document;
        case pugi::node_element:
            return NodeType::Element;
        case pugi::node_pcdata:
            return NodeType::Text;
        case pugi::node_cdata:
            return NodeType::CData;
        case pugi::node_comment:
            return NodeType::Comment;
        case pugi::node_pi:
            return NodeType::ProcessingInstruction;
        case pugi::node_declaration:
            return NodeType::Declaration;
        case pugi::node_doctype:
            return NodeType::Doctype;
        case pugi::node_null:
            break;
    }
    return NodeType::Null;
}

std::string Node::Name() const {
    switch (Type()) {
        case NodeType::Null:
            return {};
        case NodeType::Document:
            return "#document";
        case NodeType::Text:
            return "#text";
        case NodeType::CData:
            return "#cdata-section";
        case NodeType::Comment:
            return "#comment";
        case NodeType::Attribute:
            return fAttribute.name();
        case NodeType::Doctype: {
            const std::string value = fNode.value();
            // The value starts with the name of the root: note SYSTEM "note.dtd" gives "note".
            // When nothing follows the name, the search finds no end and the whole value is taken.
            return value.substr(0, value.find_first_of(" \t\r\n["));
        }
        case NodeType::Element:
        case NodeType::ProcessingInstruction:
        case NodeType::Declaration:
            return fNode.name();
    }
    return {};
}

// Elements and attributes, the names a reader checks, are compared in place.
bool Node::NameIs(std::string_view name) const {
    if (fAttribute) return HasName(fAttribute.name(), name);
    if (Type() == NodeType::Element) return HasName(fNode.name(), name);
    return Name() == name;
}

std::string Node::Text() const {
    switch (Type()) {
        case NodeType::Null:
            return {};
        case NodeType::Attribute:
            return fAttribute.value();
        case NodeType::Document:
        case NodeType::Element:
            return DescendantText(fNode);
        case NodeType::Declaration:
            return DeclarationText(fNode);
        default:
            return fNode.value();
    }
}

std::string Node::Xml() const {
    if (IsNull()) return {};
    if (fAttribute) {
        pugi::xml_document scratch;
        // pugixml prints nodes but no lone attribute, so a scratch element carries it and the
        // printer does the escaping.
        scratch.append_child("a").append_attribute(fAttribute.name()) = fAttribute.value();
        std::ostringstream out;
        scratch.first_child().print(out, "", pugi::format_raw);
        const std::string element = out.str();  // <a name="value"/>
        // Cuts off the 3 characters of "<a " and the 2 of "/>": <a x="1"/> has 10 characters, and
        // the 5 from position 3 are x="1". This relies on the raw format, as the default one puts
        // a space before "/>".
        return element.substr(3, element.size() - 5);
    }
    std::ostringstream out;
    fNode.print(out, "", pugi::format_raw);
    return out.str();
}

Node Node::Parent() const {
    // An attribute has no parent here, though its fNode holds the owner element. The document's
    // parent is null, which gives a null node as well.
    if (IsNull() || fAttribute) return {};
    return Node(fDocument, fNode.parent());
}

NodeList Node::ChildNodes() const {
    // An attribute's list is made over a null node; its own handle would list the children of the
    // owner element.
    return NodeList(fAttribute ? Node() : *this, NodeSequence::Kind::Children);
}

int Node::ChildCount() const {
    if (IsNull()) return 0;
    if (fAttribute) return *fAttribute.value() != '\0' ? 1 : 0;  // its text node
    int count = 0;
    for (pugi::xml_node child = fNode.first_child(); child; child = child.next_sibling()) ++count;
    return count;
}

bool Node::HasChildNodes() const {
    if (IsNull()) return false;
    if (fAttribute) return *fAttribute.value() != '\0';
    return static_cast<bool>(fNode.first_child());
}

Node Node::Child(int index) const {
    if (IsNull() || fAttribute || index < 0) return {};
    pugi::xml_node child = fNode.first_child();
    // Walks from the first child on every call, so a loop over all indexes takes quadratic time
    // where NextNode takes one step each. An index past the end runs out at a null child and gives
    // a null node.
    for (; child && index > 0; --index) child = child.next_sibling();
    return Node(fDocument, child);
}

Node Node::FirstChildElement(std::string_view name) const {
    if (IsNull() || fAttribute) return {};
    // A text child's name is empty, so the cheaper name test goes first.
    for (pugi::xml_node child = fNode.first_child(); child; child = child.next_sibling()) {
        if (HasName(child.name(), name) && child.type() == pugi::node_element) return Node(fDocument, child);
    }
    return {};
}

Node Node::SelectSingleNode(std::string_view query) const {
    if (IsNull()) return {};
    try {
        const pugi::xpath_query compiled(std::string(query).c_str());
        // An attribute goes in with its owner, so that a query can step from it to the element
        // around it.
        const pugi::xpath_node context =
            fAttribute ? pugi::xpath_node(fAttribute, fNode) : pugi::xpath_node(fNode);
        const pugi::xpath_node found = compiled.evaluate_node(context);
        // A query may end at an attribute, as "item/@id" does; parent() is then the element that
        // holds it.
        if (found.attribute()) return Node(fDocument, found.parent(), found.attribute());
        return Node(fDocument, found.node());
    } catch (const std::exception&) {
        // A query that does not parse, or gives no node set, finds nothing.
        return {};
    }
}

bool Node::HasAttributeMap() const {
    const NodeType type = Type();
    return type == NodeType::Element || type == NodeType::Declaration;
}

AttributeMap Node::Attributes() const {
    if (!HasAttributeMap()) return {};
    return AttributeMap(*this, NodeSequence::Kind::Attributes);
}

Node Node::AppendElement(std::string_view name) {
    if (Type() != NodeType::Element || !IsXmlName(name)) return {};
    // The string supplies the terminator that pugixml needs and a view may lack.
    return Node(fDocument, fNode.append_child(std::string(name).c_str()));
}

Node Node::AppendCopy(const Node& source) {
    // An attribute as source is refused, because its fNode is the owner and the whole element
    // would be copied.
    if (Type() != NodeType::Element || source.IsNull() || source.fAttribute) return {};
    // pugixml refuses what an element cannot hold (a document, a declaration).
    return Node(fDocument, fNode.append_copy(source.fNode));
}

bool Node::SetAttribute(std::string_view name, std::string_view value) {
    if (Type() != NodeType::Element || !IsXmlName(name)) return false;
    const std::string key(name);
    // An attribute already there gets the new value in its old place; only a missing one is
    // appended, so no call adds a second attribute of the same name.
    pugi::xml_attribute attribute = fNode.attribute(key.c_str());
    if (!attribute) attribute = fNode.append_attribute(key.c_str());
    return attribute.set_value(std::string(value).c_str());
}

Node Node::AppendText(std::string_view text) {
    if (Type() != NodeType::Element) return {};
    // Always a new text node, also next to another one. The text is stored as given and escaped on
    // writing: "a<b" is saved as a&lt;b.
    pugi::xml_node child = fNode.append_child(pugi::node_pcdata);
    child.set_value(std::string(text).c_str());
    return Node(fDocument, child);
}

bool operator==(const Node& a, const Node& b) {
    // Equal means the same node in the same tree, not equal contents: the roots of two loads of
    // one file differ. Two null nodes are equal.
    return a.fNode == b.fNode && a.fAttribute == b.fAttribute;
}

NodeSequence::NodeSequence(const Node& owner, Kind kind)
    : fState(std::make_shared<State>(State{owner, kind, {}, {}})) {
    Reset();
}

// Counted anew on each call, so nodes appended since the sequence was made are included.
int NodeSequence::Length() const {
    if (!fState) return 0;
    if (fState->kind == Kind::Children) return fState->owner.ChildCount();
    const pugi::xml_node owner = fState->owner.fNode;
    return static_cast<int>(std::distance(owner.attributes_begin(), owner.attributes_end()));
}

// The state holds the node to hand out next and moves on before this one is returned. At the end
// it stays null until Reset, so a sibling appended after the last node was handed out is not seen.
Node NodeSequence::NextNode() {
    if (!fState) return {};
    const Node& owner = fState->owner;
    if (fState->kind == Kind::Attributes) {
        const pugi::xml_attribute attribute = fState->attribute;
        if (!attribute) return {};
        fState->attribute = attribute.next_attribute();
        return Node(owner.fDocument, owner.fNode, attribute);
    }
    const pugi::xml_node child = fState->child;
    if (!child) return {};
    fState->child = child.next_sibling();
    return Node(owner.fDocument, child);
}

// Sets both positions whatever the kind; NextNode reads only the one that belongs to it.
void NodeSequence::Reset() {
    if (!fState) return;
    fState->child = fState->owner.fNode.first_child();
    fState->attribute = fState->owner.fNode.first_attribute();
}

const Node& NodeSequence::Owner() const {
    // Gives the reference something to refer to when there is no state, as in the empty map that
    // Attributes returns for a node without one.
    static const Node kNone;
    return fState ? fState->owner : kNone;
}

Node AttributeMap::NamedItem(std::string_view name) const {
    const Node& owner = Owner();
    // A null owner has no first attribute, so the loop does not run and the result is null.
    for (pugi::xml_attribute attribute = owner.fNode.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (HasName(attribute.name(), name)) return Node(owner.fDocument, owner.fNode, attribute);
    }
    return {};
}

bool Document::LoadFile(const std::string& path) {
    // Done before anything can fail: after a failed load the document is empty and does not show
    // the previous contents or the previous refusal.
    Unload();
    Platform::RegularFile file(path);
    if (!file.IsOpen()) return false;
    // A file that is too large is refused before any of it is read into memory.
    if (std::optional<std::string> refusal = Platform::OversizeRefusal(file.Size())) {
        fRefusal = std::move(*refusal);
        return false;
    }
    // Read whole in one go: the size was checked above.
    std::optional<std::string> read = file.ReadAll();
    if (!read) return false;
    const std::string& bytes = *read;

    // Checked on the bytes, before the parser builds a tree from them. In UTF-16 every "<" and "="
    // still contains its ASCII byte, so the count cannot come out too low.
    if (!NodesWithinBound(bytes)) return false;
    auto document = std::make_shared<pugi::xml_document>();
    if (LooksLikeWideText(bytes)) {
        // The pointer is copied, not moved: the order in which arguments are evaluated is open,
        // and a moved pointer could be empty by the time load_buffer is called through it. The
        // declared encoding is not looked at here, as EncodingNamed does not know UTF-16.
        return Accept(document,
                      document->load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto));
    }
    std::string_view text = bytes;
    // Read as Windows-1252, the mark would turn into three characters of text before the root, and
    // HasSingleRoot would refuse the document.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return LoadStoredText(document, text);
}

bool Document::LoadText(std::string_view text) {
    Unload();
    if (!NodesWithinBound(text)) return false;
    return LoadStoredText(std::make_shared<pugi::xml_document>(), text);
}

// Text that is not UTF-8 is Windows-1252, and so is text that declares it;
// UTF-8 is parsed without a copy of its own.
bool Document::LoadStoredText(std::shared_ptr<pugi::xml_document> document, std::string_view text) {
    // Comes before the declaration is looked at: bytes that are not valid UTF-8 go to Windows-1252
    // even when the document claims UTF-8.
    if (!Platform::IsValidUtf8(text)) return LoadWindows1252(std::move(document), text);
    const pugi::xml_parse_result result = ParseUtf8(*document, text);
    if (!result) return false;
    const ByteEncoding encoding = DeclaredEncoding(*document, fRefusal);
    // ASCII reads the same both ways and needs no second parse. Otherwise the declaration wins
    // over the look of the bytes: C3 A9 is "é" in UTF-8 but becomes the two characters "Ã©" here.
    // The second parse replaces the tree of the first.
    if (encoding == ByteEncoding::Windows1252 && !IsAscii(text))
        return LoadWindows1252(std::move(document), text);
    return encoding != ByteEncoding::Unknown && Accept(std::move(document), result);
}

bool Document::LoadWindows1252(std::shared_ptr<pugi::xml_document> document, std::string_view text) {
    // The size is tested again because the text can grow: the single byte 0x80, the euro sign,
    // takes three bytes in UTF-8.
    if (!ConvertedWithinBound(text)) return false;
    const pugi::xml_parse_result result = ParseUtf8(*document, Platform::Windows1252ToUtf8(text));
    return result && DeclaredEncoding(*document, fRefusal) != ByteEncoding::Unknown &&
           Accept(std::move(document), result);
}

bool Document::NodesWithinBound(std::string_view bytes) {
    // A tag and the text before it are two nodes at most; an attribute is
    // one, and each needs its own "=".
    const size_t tags = CountUpTo(bytes, '<', kMaxNodes / 2);
    // The first test guards the subtraction in the second, which would otherwise go below zero.
    // The estimate errs on the high side, as closing tags count too: <a b="1">x</a> has two "<"
    // and one "=", which makes 5 for a tree of 3.
    if (2 * tags <= kMaxNodes && 2 * tags + CountUpTo(bytes, '=', kMaxNodes - 2 * tags) <= kMaxNodes)
        return true;
    fRefusal = "The document holds too many elements and attributes: its tree would have more than " +
               std::to_string(kMaxNodes) + " nodes.";
    return false;
}

bool Document::ConvertedWithinBound(std::string_view bytes) {
    std::optional<std::string> refusal = Platform::ConvertedOversizeRefusal(bytes);
    if (!refusal) return true;
    fRefusal = std::move(*refusal);
    return false;
}

void Document::Unload() {
    // Gives up only this object's share; nodes handed out earlier keep the old tree alive.
    fDocument.reset();
    fRefusal.clear();
}

bool Document::Accept(std::shared_ptr<pugi::xml_document> document, const pugi::xml_parse_result& result) {
    // The wide text branch of LoadFile passes its parse result on untested, so it has to be
    // checked here.
    if (!result || !HasSingleRoot(*document)) return false;
    if (NestsDeeperThan(*document, kMaxDepth)) {
        fRefusal = "The document is nested too deeply: its elements go more than " +
                   std::to_string(kMaxDepth) + " levels deep.";
        return false;
    }
    // Set last, so a refused document never becomes visible through Root or AsNode.
    fDocument = std::move(document);
    return true;
}

Node Document::AsNode() const {
    if (!fDocument) return {};
    return Node(fDocument, *fDocument);
}

NodeList Document::ChildNodes() const {
    return AsNode().ChildNodes();
}

Node Document::Root() const {
    if (!fDocument) return {};
    // Takes the first element, past any declaration, comment or doctype before it.
    return Node(fDocument, fDocument->document_element());
}

Node Document::CreateRoot(std::string_view name) {
    // There can be only one root. After Clear the document still exists with its comments and
    // declaration, and the new root goes behind them.
    if (Root() || !IsXmlName(name)) return {};
    if (!fDocument) fDocument = std::make_shared<pugi::xml_document>();
    return Node(fDocument, fDocument->append_child(std::string(name).c_str()));
}

bool Document::SaveFile(const std::string& path) const {
    // Without a root nothing is written, and a file already at the path stays as it is.
    if (!Root()) return false;
    std::ostringstream text;
    fDocument->save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    // The whole text is ready in memory before the file is touched.
    return Platform::ReplaceFile(path, text.view());
}

std::string Document::RawText() const {
    if (!Root()) return {};
    std::ostringstream text;
    fDocument->save(text, "", pugi::format_raw, pugi::encoding_utf8);
    return text.str();
}

void Document::Clear() {
    if (!Root()) return;
    // A fresh document, so that handles into the old one stay valid.
    auto cleared = std::make_shared<pugi::xml_document>();
    for (pugi::xml_node child : fDocument->children()) {
        // The declaration, doctype, comments and processing instructions at the top level are
        // carried over. Only the root is left out, which lets CreateRoot add another.
        if (child.type() != pugi::node_element) cleared->append_copy(child);
    }
    // Assigned after the loop, which still reads the old tree; that could be freed here if no node
    // holds it.
    fDocument = std::move(cleared);
}

}  // namespace Dom
