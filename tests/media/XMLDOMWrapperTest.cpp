// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/XMLDOMWrapper.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

// Loads, reads, builds and copies XML through the document and node wrappers. Many checks turn a
// node or document back into text, so that structure, order and attributes are compared as one
// string. Failure shows as false or as an empty node, and an empty node can be asked further
// questions, which fail in the same way. A document gets its content from loading or from
// CreateRoot, and loses it on Clear, on empty text or on a failed load.
std::string XmlOf(const XML::XMLNodeWrapper& node) {
    std::string xml;
    EXPECT_TRUE(node.GetXML(xml));
    return xml;
}

std::string XmlOf(const XML::XMLDocumentWrapper& document) {
    std::string xml;
    EXPECT_TRUE(document.GetXML(xml));
    return xml;
}

std::string NameOf(const XML::XMLNodeWrapper& node) {
    // GetName() leaves its argument alone when it fails, so this word in a result means that there
    // was no node, while an empty name belongs to a node such as text or a comment.
    std::string name = "unchanged";
    node.GetName(name);
    return name;
}

TEST(XMLDOMWrapper, LoadsTextAndFilesAndEmptiesOnEmptyText) {
    XML::XMLDocumentWrapper document;
    ASSERT_TRUE(document.LoadXML("<?xml version=\"1.0\"?><a x=\"1\"><b/></a>"));
    EXPECT_EQ(XmlOf(document), "<?xml version=\"1.0\"?><a x=\"1\"><b/></a>");
    // Empty text counts as a successful load. It leaves a document without a root that still
    // prints a declaration.
    EXPECT_TRUE(document.LoadXML(""));
    EXPECT_TRUE(document.GetRoot().IsEmpty());
    EXPECT_EQ(XmlOf(document), "<?xml version=\"1.0\"?>");

    for (const char* bad : {"<a>", "<a/><b/>", "text", "<a></b>"}) {
        XML::XMLDocumentWrapper refused;
        // A root is loaded first, so that the check after the bad text shows that a failed load
        // also drops the former content.
        ASSERT_TRUE(refused.LoadXML("<old/>"));
        EXPECT_FALSE(refused.LoadXML(bad)) << bad;
        EXPECT_TRUE(refused.GetRoot().IsEmpty()) << bad;
    }

    TestSupport::TempFolder folder;
    XML::XMLDocumentWrapper fromFile;
    // The file has no declaration and holds a two-byte UTF-8 character; without a declaration XML
    // is read as UTF-8.
    EXPECT_TRUE(fromFile.LoadFile(folder.WriteFile("a.xml", "<a>caf\xC3\xA9</a>")));
    EXPECT_EQ(NameOf(fromFile.GetRoot()), "a");
    EXPECT_FALSE(fromFile.LoadFile((folder.Path() / "missing.xml").string()));
    EXPECT_TRUE(fromFile.GetRoot().IsEmpty());
}

TEST(XMLDOMWrapper, CountsAndReturnsChildrenOfEveryKindButBlankText) {
    XML::XMLDocumentWrapper document;
    ASSERT_TRUE(document.LoadXML("<a>\r\n  <b/>\r\n  <!-- note -->\r\n  <?pi go?>text<x:c/></a>"));
    const XML::XMLNodeWrapper a = document.GetRoot();
    // The line breaks and indents between the nodes are not counted. What remains is the element,
    // the comment, the processing instruction, the text and the last element.
    ASSERT_EQ(a.GetChildCount(), 5);
    // Comments and text have an empty name, a processing instruction gives its target, and x:c
    // gives its name without the prefix.
    const char* names[] = {"b", "", "pi", "", "c"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(NameOf(a.GetChild(i)), names[i]) << i;
    EXPECT_EQ(XmlOf(a.GetChild(1)), "<!-- note -->");
    // Valid indexes run from 0 to 4. Those just outside, 5 and -1, give an empty node.
    EXPECT_TRUE(a.GetChild(a.GetChildCount()).IsEmpty());
    EXPECT_TRUE(a.GetChild(-1).IsEmpty());

    const XML::XMLNodeWrapper empty;
    EXPECT_EQ(empty.GetChildCount(), 0);
    EXPECT_TRUE(empty.GetChild(0).IsEmpty());
    std::string untouched = "kept";
    EXPECT_FALSE(empty.GetName(untouched));
    EXPECT_FALSE(empty.GetXML(untouched));
    EXPECT_EQ(untouched, "kept");
}

TEST(XMLDOMWrapper, SelectsTheFirstMatchingNodeAndNothingForBadQueries) {
    XML::XMLDocumentWrapper document;
    ASSERT_TRUE(document.LoadXML("<a><b n=\"1\"/><c/><b n=\"2\"/></a>"));
    const XML::XMLNodeWrapper a = document.GetRoot();
    // The attribute tells the two b elements apart and shows that the first in document order is
    // taken.
    EXPECT_EQ(XML::GetAttributeText(a.SelectNode("b"), "n", ""), "1");
    EXPECT_EQ(NameOf(a.SelectNode("c")), "c");
    // No match, an empty query, broken syntax and expressions that yield a number instead of a
    // node all give the same empty node.
    for (const char* none : {"d", "", "b[", "count(b)", "1 + 1"})
        EXPECT_TRUE(a.SelectNode(none).IsEmpty()) << none;
    EXPECT_TRUE(XML::XMLNodeWrapper().SelectNode("b").IsEmpty());
}

TEST(XMLDOMWrapper, ReadsAttributesWithExactlyTheDefaultWhenMissing) {
    XML::XMLDocumentWrapper document;
    ASSERT_TRUE(document.LoadXML("<a empty=\"\" full=\"x &amp; y\">text</a>"));
    const XML::XMLNodeWrapper a = document.GetRoot();
    const struct {
        XML::XMLNodeWrapper node;
        const char* name;
        bool found;
        const char* value;
    } cases[] = {
        {a, "full", true, "x & y"},
        {a, "empty", true, ""},
        {a, "missing", false, "the default"},
        {a.GetChild(0), "full", false, "the default"},
        {XML::XMLNodeWrapper(), "full", false, "the default"},
    };
    for (const auto& c : cases) {
        // Unlike GetName() and GetXML(), GetAttribute() always overwrites its argument, with the
        // default when nothing is found. An attribute that is present but empty counts as found
        // and does not get the default.
        std::string value = "stale";
        EXPECT_EQ(c.node.GetAttribute(c.name, value, "the default"), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        EXPECT_EQ(XML::GetAttributeText(c.node, c.name, "the default"), c.value) << c.name;
    }
}

// Leading blanks and one sign are accepted, then digits up to the first other character, so "12.9"
// gives 12. Without a digit, or outside the 32-bit range, the default comes back: 2147483647 is
// read, 2147483648 is not clamped but refused.
TEST(XMLDOMWrapper, ReadsIntegerAttributesAsALeadingDecimalNumber) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"3", 3},
        {"-12", -12},
        {"+7", 7},
        {" \t5", 5},
        {"3x", 3},
        {"12.9", 12},
        {"x3", -1},
        {"", -1},
        {"   ", -1},
        {"+", -1},
        {"+-5", -1},
        {"- 5", -1},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", -1},
        {"99999999999", -1},
    };
    for (const auto& c : cases) {
        XML::XMLDocumentWrapper document;
        ASSERT_TRUE(document.LoadXML("<a/>"));
        XML::XMLNodeWrapper a = document.GetRoot();
        // Set directly, the tab in " \t5" survives; in loaded text the parser would turn it into a
        // space.
        ASSERT_TRUE(a.SetAttribute("v", std::string(c.text)));
        // No row spells the number -1, so this value can only be the default.
        EXPECT_EQ(XML::GetAttributeInt(a, "v", -1), c.value) << '"' << c.text << '"';
    }
    XML::XMLDocumentWrapper document;
    ASSERT_TRUE(document.LoadXML("<a/>"));
    EXPECT_EQ(XML::GetAttributeInt(document.GetRoot(), "missing", 42), 42);
}

TEST(XMLDOMWrapper, BuildsDocumentsWithOneRoot) {
    XML::XMLDocumentWrapper document;
    XML::XMLNodeWrapper root = document.CreateRoot("profile");
    ASSERT_FALSE(root.IsEmpty());
    // A second root is refused with an empty node and the first stays, as the text printed below
    // shows.
    EXPECT_TRUE(document.CreateRoot("second").IsEmpty());
    EXPECT_TRUE(document.CreateRoot("bad name").IsEmpty());

    XML::XMLNodeWrapper info = root.AppendChild("videoinfo");
    EXPECT_TRUE(info.SetAttribute("filetype", 2));
    EXPECT_TRUE(root.SetAttribute("name", std::string("A & <B>")));
    // Setting a name again replaces its value. An empty variant writes an attribute with empty
    // text; it does not leave the attribute out.
    EXPECT_TRUE(root.SetAttribute("name", Platform::Variant(std::string("second"))));
    EXPECT_TRUE(root.SetAttribute("none", Platform::Variant()));
    // An empty element name and an attribute name that starts with a digit are refused, and
    // neither leaves a trace in the printed text.
    EXPECT_TRUE(root.AppendChild("").IsEmpty());
    EXPECT_FALSE(root.SetAttribute("1st", 1));
    EXPECT_EQ(XmlOf(document), "<profile name=\"second\" none=\"\"><videoinfo filetype=\"2\"/></profile>");
    // A node's text includes its own tags.
    EXPECT_EQ(XmlOf(info), "<videoinfo filetype=\"2\"/>");

    XML::XMLDocumentWrapper text;
    ASSERT_TRUE(text.LoadXML("<a>t</a>"));
    XML::XMLNodeWrapper textNode = text.GetRoot().GetChild(0);
    // Text nodes and empty nodes take neither attributes nor children, and the refused calls leave
    // the document as it was.
    EXPECT_FALSE(textNode.SetAttribute("x", 1));
    EXPECT_TRUE(textNode.AppendChild("b").IsEmpty());
    EXPECT_FALSE(XML::XMLNodeWrapper().SetAttribute("x", 1));
    EXPECT_TRUE(XML::XMLNodeWrapper().AppendChild("b").IsEmpty());
    EXPECT_EQ(XmlOf(text), "<a>t</a>");

    document.Clear();
    EXPECT_TRUE(document.GetRoot().IsEmpty());
    // Once cleared, the document accepts a new root; the limit is one at a time.
    EXPECT_FALSE(document.CreateRoot("again").IsEmpty());
    EXPECT_EQ(XmlOf(document), "<again/>");
}

TEST(XMLDOMWrapper, CopiesSubtreesBetweenDocuments) {
    XML::XMLDocumentWrapper target;
    XML::XMLNodeWrapper root = target.CreateRoot("profile");
    {
        XML::XMLDocumentWrapper scratch;
        ASSERT_TRUE(scratch.LoadXML("<AdditionalParam a=\"1\"><x><y>t</y></x><!--c--></AdditionalParam>"));
        // The scratch document is gone before the target is printed, so the copy has to be
        // complete, with attributes, nested text and comments.
        EXPECT_FALSE(root.AppendCopy(scratch.GetRoot()).IsEmpty());
    }
    EXPECT_TRUE(root.AppendCopy(XML::XMLNodeWrapper()).IsEmpty());
    EXPECT_TRUE(XML::XMLNodeWrapper().AppendCopy(root).IsEmpty());
    EXPECT_EQ(XmlOf(target),
              "<profile><AdditionalParam a=\"1\"><x><y>t</y></x><!--c--></AdditionalParam></profile>");
}

TEST(XMLDOMWrapper, NodesOutliveTheirWrappersAndDocument) {
    XML::XMLNodeWrapper copy;
    {
        XML::XMLDocumentWrapper document;
        ASSERT_TRUE(document.LoadXML("<a><b k=\"v\"><c/></b></a>"));
        const XML::XMLNodeWrapper source = document.GetRoot().GetChild(0);
        // The copied wrapper is all that remains after this block. It must keep its node readable
        // and open to change without the document.
        copy = source;
    }
    EXPECT_EQ(NameOf(copy), "b");
    EXPECT_EQ(XML::GetAttributeText(copy, "k", ""), "v");
    EXPECT_FALSE(copy.AppendChild("d").IsEmpty());
    EXPECT_EQ(XmlOf(copy), "<b k=\"v\"><c/><d/></b>");

    XML::XMLDocumentWrapper cleared;
    ASSERT_TRUE(cleared.LoadXML("<a><b/></a>"));
    const XML::XMLNodeWrapper before = cleared.GetRoot();
    // Clear() empties the document, not the nodes already taken from it: the old root still prints
    // with its child.
    cleared.Clear();
    EXPECT_EQ(XmlOf(before), "<a><b/></a>");
}

}  // namespace
