// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/XmlDom.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileSizeLimit.h"
#include "support/NestedXml.h"
#include "support/TempFolder.h"

namespace {

TEST(XmlDom, RefusesWhatIsNotOneWellFormedDocument) {
    const char* bad[] = {"", "   ", "<a>", "<a></b>", "<a/><b/>", "text<a/>", "<a/>text", "no xml"};
    for (const char* text : bad) {
        // A fresh document for each text makes sure that IsLoaded answers for this load and not
        // for an earlier one. The list covers no root, an unclosed or mismatched root, two roots
        // and text beside the root.
        Dom::Document document;
        EXPECT_FALSE(document.LoadText(text)) << text;
        EXPECT_FALSE(document.IsLoaded());
    }
    Dom::Document document;
    // Around the one root a declaration, a comment and line breaks are allowed, which sets this
    // apart from the refused text before or after it.
    EXPECT_TRUE(document.LoadText("<?xml version=\"1.0\"?>\r\n<!-- note --><a/>\r\n"));
}

TEST(XmlDom, KeepsEveryNodeKindButBlankText) {
    Dom::Document document;
    ASSERT_TRUE(
        document.LoadText("<?xml version=\"1.0\"?><?app go?><a>\r\n<b>x</b>\r\n<!--c--><![CDATA[d]]>e</a>"));
    Dom::NodeList top = document.ChildNodes();
    // The declaration counts as a node like the processing instruction, so the top level holds the
    // declaration, the instruction and the root.
    EXPECT_EQ(top.Length(), 3);
    EXPECT_EQ(top.NextNode().Name(), "xml");
    EXPECT_EQ(top.NextNode().Name(), "app");
    const Dom::Node a = top.NextNode();
    EXPECT_EQ(a.Name(), "a");
    // A list that has run out answers with a null node and does not start again.
    EXPECT_TRUE(top.NextNode().IsNull());

    Dom::NodeList children = a.ChildNodes();
    std::vector<std::string> names;
    // The null node at the end converts to false and stops the loop. The two line breaks inside
    // the root are blank text and must not appear among the names, while the text e does.
    for (Dom::Node n = children.NextNode(); n; n = children.NextNode()) names.push_back(n.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "#comment", "#cdata-section", "#text"}));
    EXPECT_EQ(a.ChildCount(), 4);
    // The text is joined from all depths in document order: x from inside b, d from the CDATA
    // section and e. The comment's c is left out.
    EXPECT_EQ(a.Text(), "xde");
}

TEST(XmlDom, ListsShareTheirIteratorAcrossCopies) {
    Dom::Document document;
    ASSERT_TRUE(document.LoadText("<a><b/><c/><d/></a>"));
    Dom::NodeList list = document.AsNode().FirstChildElement("a").ChildNodes();
    EXPECT_EQ(list.NextNode().Name(), "b");
    // The copy is made after one step and shares the position from then on: the copy moves to c,
    // so the first list goes on to d and does not repeat c.
    Dom::NodeList saved = list;
    EXPECT_EQ(saved.NextNode().Name(), "c");
    EXPECT_EQ(list.NextNode().Name(), "d");
    // Rewinding through one copy rewinds the other too.
    list.Reset();
    EXPECT_EQ(saved.NextNode().Name(), "b");

    // Lists are live: a child appended later is listed.
    Dom::Node a = document.Root();
    // This list is taken while the root has three children; the fourth is appended afterwards and
    // must be counted without asking for the list again.
    Dom::NodeList live = a.ChildNodes();
    ASSERT_FALSE(a.AppendElement("e").IsNull());
    EXPECT_EQ(live.Length(), 4);
    EXPECT_EQ(a.ChildCount(), 4);
}

TEST(XmlDom, NavigatesParentsAndAttributes) {
    Dom::Document document;
    ASSERT_TRUE(document.LoadText("<a x=\"1\" y=\"&lt;2\"><b/><c>t</c><c>u</c></a>"));
    const Dom::Node a = document.AsNode().FirstChildElement("a");
    // The root's parent is the document node, not a null node.
    EXPECT_EQ(a.Parent().Type(), Dom::NodeType::Document);
    EXPECT_EQ(a.Parent().Name(), "#document");
    EXPECT_EQ(a.FirstChildElement("c").Text(), "t");
    EXPECT_TRUE(a.FirstChildElement("z").IsNull());
    // Handles reached by different routes compare equal when they stand for the same node.
    EXPECT_EQ(a.FirstChildElement("b").Parent(), a);

    Dom::AttributeMap attributes = a.Attributes();
    EXPECT_EQ(attributes.Length(), 2);
    const Dom::Node x = attributes.NextNode();
    EXPECT_EQ(x.Name(), "x");
    EXPECT_EQ(x.Text(), "1");
    // As in the DOM, an attribute has no parent node, though it is listed by its element.
    EXPECT_TRUE(x.Parent().IsNull());
    // Text gives the value decoded, while Xml gives it as markup again, so the same attribute
    // reads as <2 here and as &lt;2 in the next check.
    EXPECT_EQ(attributes.NamedItem("y").Text(), "<2");
    EXPECT_EQ(attributes.NamedItem("y").Xml(), "y=\"&lt;2\"");
    EXPECT_TRUE(attributes.NamedItem("z").IsNull());
    // Names match whole: no prefix, no longer name, no embedded NUL.
    for (const std::string_view name :
         {std::string_view(""), std::string_view("xx"), std::string_view("x\0", 2), std::string_view("X")}) {
        // The explicit length of 2 keeps the NUL inside the name; a comparison that stopped at a
        // NUL would take it for x. The capital X shows that case counts.
        EXPECT_TRUE(attributes.NamedItem(name).IsNull()) << name;
        EXPECT_FALSE(x.NameIs(name)) << name;
    }
    EXPECT_TRUE(x.NameIs("x"));
    EXPECT_TRUE(a.FirstChildElement("c").NameIs("c"));
    EXPECT_TRUE(a.FirstChildElement("cc").IsNull());
    EXPECT_TRUE(a.FirstChildElement(std::string_view("c\0", 2)).IsNull());
    EXPECT_TRUE(document.AsNode().NameIs("#document"));
    // The first child of c is its text node, which has no attribute map.
    EXPECT_FALSE(a.FirstChildElement("c").ChildNodes().NextNode().HasAttributeMap());
    EXPECT_EQ(a.FirstChildElement("c").Xml(), "<c>t</c>");
}

TEST(XmlDom, NodesKeepTheirDocumentAlive) {
    Dom::Node b;
    {
        Dom::Document document;
        ASSERT_TRUE(document.LoadText("<a><b>kept</b></a>"));
        // Once this scope ends, b is the one handle left, so it alone has to keep the tree alive.
        b = document.AsNode().FirstChildElement("a").FirstChildElement("b");
    }
    EXPECT_EQ(b.Text(), "kept");
}

TEST(XmlDom, LoadsFilesInTheirEncoding) {
    TestSupport::TempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // All four files hold the same word. The lone E9 byte in ansi.xml is not valid UTF-8 and has
    // to be read as a single-byte character. The UTF-16 text contains NUL bytes, so its length is
    // given: two bytes of mark and eleven characters of two bytes make 24.
    const Case cases[] = {
        {"utf8.xml", "<a>caf\xC3\xA9</a>"},
        {"bom.xml", "\xEF\xBB\xBF<a>caf\xC3\xA9</a>"},
        {"ansi.xml", "<a>caf\xE9</a>"},
        {"utf16.xml", std::string("\xFF\xFE<\0a\0>\0c\0a\0f\0\xE9\0<\0/\0a\0>\0", 24)},
    };
    for (const Case& c : cases) {
        Dom::Document document;
        ASSERT_TRUE(document.LoadFile(folder.WriteFile(c.name, c.bytes))) << c.name;
        EXPECT_EQ(document.AsNode().FirstChildElement("a").Text(), "caf\xC3\xA9") << c.name;
    }
    Dom::Document missing;
    // A missing file makes the load answer false.
    EXPECT_FALSE(missing.LoadFile((folder.Path() / "missing.xml").string()));
}

// The encoding a declaration names is honoured, in files and texts alike:
// ISO-8859-1 and Windows-1252 are read as Windows-1252 even where the bytes
// would pass for UTF-8; an encoding read neither way is refused, by name.
TEST(XmlDom, HonoursTheDeclaredEncoding) {
    TestSupport::TempFolder folder;
    // The root's bytes are joined on unchanged, so the declared encoding and the actual bytes can
    // disagree.
    const auto declaring = [](const std::string& encoding, const std::string& root) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n" + root;
    };
    struct Case {
        std::string encoding;
        std::string root;
        // The root's text; empty when the document is refused.
        std::string text;
    };
    // In the second row a lone E9 under a UTF-8 declaration still reads as é. Under ISO-8859-1 the
    // bytes C3 A9 become two characters, each two bytes long in UTF-8: C3 83 and C2 A9. Byte 80
    // becomes the euro sign, E2 82 AC, which Windows-1252 has there and ISO-8859-1 does not.
    // UTF-16 is refused because these bytes are not in two-byte units.
    const Case cases[] = {
        {"UTF-8", "<a>caf\xC3\xA9</a>", "caf\xC3\xA9"},
        {"UTF-8", "<a>caf\xE9</a>", "caf\xC3\xA9"},
        {"us-ascii", "<a>cafe</a>", "cafe"},
        {"ISO-8859-1", "<a>caf\xE9</a>", "caf\xC3\xA9"},
        {"ISO-8859-1", "<a>caf\xC3\xA9</a>", "caf\xC3\x83\xC2\xA9"},
        {"Windows-1252", "<a>\x80 \xC3\xA9</a>", "\xE2\x82\xAC \xC3\x83\xC2\xA9"},
        {"latin1", "<a>\xC3\xA9</a>", "\xC3\x83\xC2\xA9"},
        {"Shift_JIS", "<a>cafe</a>", ""},
        {"UTF-16", "<a>cafe</a>", ""},
        {"KOI8-R", "<a>\xE9</a>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding + " " + c.root);
        const std::string bytes = declaring(c.encoding, c.root);
        // The same bytes go through both ways of loading, and each result has its own document to
        // hold its refusal.
        Dom::Document documents[2];
        const bool loaded[] = {documents[0].LoadText(bytes),
                               documents[1].LoadFile(folder.WriteFile("declared.xml", bytes))};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "text" : "file");
            EXPECT_EQ(loaded[i], !c.text.empty());
            if (loaded[i]) {
                EXPECT_EQ(documents[i].Root().Text(), c.text);
            } else {
                // The refusal must quote the encoding as the declaration spells it.
                EXPECT_NE(documents[i].Refusal().find("\"" + c.encoding + "\""), std::string::npos)
                    << documents[i].Refusal();
            }
        }
    }

    // A file in UTF-16 declares it so.
    std::string wide = "\xFF\xFE";
    // A zero byte after each character gives little-endian UTF-16, which works because the whole
    // text is ASCII. The declaration is the one refused in the table above; here the bytes agree
    // with it.
    for (const char c : declaring("UTF-16", "<a>cafe</a>")) wide += {c, '\0'};
    Dom::Document document;
    ASSERT_TRUE(document.LoadFile(folder.WriteFile("wide.xml", wide)));
    EXPECT_EQ(document.Root().Text(), "cafe");
}

TEST(XmlDom, BuildsDocumentsThatReadBack) {
    Dom::Document document;
    EXPECT_TRUE(document.Root().IsNull());
    Dom::Node root = document.CreateRoot("a");
    ASSERT_FALSE(root.IsNull());
    EXPECT_TRUE(document.IsLoaded());
    // A second root is refused with a null node, and the first stays in place.
    EXPECT_TRUE(document.CreateRoot("b").IsNull());
    EXPECT_EQ(document.Root(), root);

    Dom::Node child = root.AppendElement("b");
    EXPECT_TRUE(child.SetAttribute("x", "1 < 2 & \"3\""));
    // Setting a name that exists replaces its value, so the output further down has x once, with
    // 4.
    EXPECT_TRUE(child.SetAttribute("x", "4"));
    EXPECT_TRUE(child.SetAttribute("y", ""));
    // These names are empty, start with a digit or hyphen, or contain a blank, an angle bracket or
    // a quote. Elements, attributes and roots refuse them alike, and the XML checked below shows
    // that the refused calls left nothing behind.
    for (const char* bad : {"", "1a", "a b", "a<", "-a", "a\"b"}) {
        EXPECT_TRUE(root.AppendElement(bad).IsNull()) << bad;
        EXPECT_FALSE(root.SetAttribute(bad, "v")) << bad;
        Dom::Document empty;
        EXPECT_TRUE(empty.CreateRoot(bad).IsNull()) << bad;
    }
    // Behind the first letter a colon, hyphen, digit, dot, underscore and a non-ASCII letter are
    // all accepted.
    EXPECT_FALSE(root.AppendElement("x:c-1.d_\xC3\xA9").IsNull());
    // Xml adds no line breaks or indentation and closes empty elements without a blank, unlike the
    // text that SaveFile writes.
    EXPECT_EQ(root.Xml(), "<a><b x=\"4\" y=\"\"/><x:c-1.d_\xC3\xA9/></a>");
    EXPECT_EQ(root.Child(1).Name(), "x:c-1.d_\xC3\xA9");
    EXPECT_TRUE(root.Child(2).IsNull());

    // Only elements take children and attributes.
    Dom::Node attribute = child.Attributes().NamedItem("x");
    EXPECT_TRUE(attribute.AppendElement("c").IsNull());
    EXPECT_FALSE(attribute.SetAttribute("c", "1"));
    // The document node already has its root, so a second element beside it is refused here just
    // as by CreateRoot.
    EXPECT_TRUE(document.AsNode().AppendElement("second").IsNull());
    // Neither an attribute nor a whole document can become a child by being copied.
    EXPECT_TRUE(root.AppendCopy(attribute).IsNull());
    EXPECT_TRUE(root.AppendCopy(document.AsNode()).IsNull());

    Dom::Document reread;
    ASSERT_TRUE(reread.LoadText(document.AsNode().Xml()));
    EXPECT_EQ(reread.Root().FirstChildElement("b").Attributes().NamedItem("x").Text(), "4");
}

TEST(XmlDom, SavesBuiltDocumentsIndentedUnderADeclaration) {
    TestSupport::TempFolder folder;
    const std::string path = (folder.Path() / "built.xml").string();
    Dom::Document document;
    // Without a root there is nothing to save, and the call answers false.
    EXPECT_FALSE(document.SaveFile(path)) << "an empty document";
    Dom::Node root = document.CreateRoot("a");
    root.SetAttribute("x", "1 & \"2\"");
    // The text is held as given and reads back unescaped; the escaping happens on saving.
    EXPECT_EQ(root.AppendElement("b").AppendText("one < two").Text(), "one < two");
    root.AppendElement("c").AppendElement("d").SetAttribute("e", "caf\xC3\xA9");
    EXPECT_TRUE(root.Attributes().NamedItem("x").AppendText("t").IsNull());
    EXPECT_TRUE(Dom::Node().AppendText("t").IsNull());

    ASSERT_TRUE(document.SaveFile(path));
    // Binary mode keeps the line ends as they are on disk, so the comparison is byte for byte.
    std::ifstream file(path, std::ios::binary);
    // An element that holds text stays on one line, while one that holds elements puts them on
    // lines of their own, two blanks deeper per level. An empty element ends with a blank before
    // the slash.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
              "<?xml version=\"1.0\"?>\n"
              "<a x=\"1 &amp; &quot;2&quot;\">\n"
              "  <b>one &lt; two</b>\n"
              "  <c>\n"
              "    <d e=\"caf\xC3\xA9\" />\n"
              "  </c>\n"
              "</a>\n");
    // Saving does not create the missing folder but fails.
    EXPECT_FALSE(document.SaveFile((folder.Path() / "missing" / "built.xml").string()));
}

TEST(XmlDom, CopiesNodesFromDocumentsThatThenGo) {
    Dom::Document target;
    Dom::Node root = target.CreateRoot("target");
    {
        // The source document ends with this scope, so the copies in the target must own all they
        // need.
        Dom::Document source;
        ASSERT_TRUE(
            source.LoadText("<?xml version=\"1.0\"?><s a=\"1\"><t>x<![CDATA[y]]></t><!--c--><?p q?></s>"));
        EXPECT_FALSE(root.AppendCopy(source.Root()).IsNull());
        // Child 1 is the comment between t and the processing instruction, so it lands in the
        // target a second time, behind the copied s.
        EXPECT_FALSE(root.AppendCopy(source.Root().Child(1)).IsNull());
        EXPECT_TRUE(root.AppendCopy(source.ChildNodes().NextNode()).IsNull());  // the declaration
    }
    EXPECT_EQ(target.AsNode().Xml(),
              "<target><s a=\"1\"><t>x<![CDATA[y]]></t><!--c--><?p q?></s><!--c--></target>");

    // A node may be copied into itself.
    Dom::Node s = root.FirstChildElement("s");
    // The copy has to be of s as it stood before the call: three children and the one copy make
    // four. Following the growing list of children would have no end.
    EXPECT_FALSE(s.AppendCopy(s).IsNull());
    EXPECT_EQ(s.ChildCount(), 4);
}

TEST(XmlDom, SelectsNodesByXPathAndNothingForBadQueries) {
    Dom::Document document;
    ASSERT_TRUE(document.LoadText("<a><b n=\"1\"/><c><b n=\"2\"/></c><b n=\"3\"/></a>"));
    const Dom::Node a = document.Root();
    // The query starts at the node it is called on, and of several matches the first in document
    // order is returned.
    EXPECT_EQ(a.SelectSingleNode("b").Attributes().NamedItem("n").Text(), "1");
    EXPECT_EQ(a.SelectSingleNode("c/b/@n").Text(), "2");
    EXPECT_EQ(a.SelectSingleNode("c/b/@n").Type(), Dom::NodeType::Attribute);
    // last() counts the direct b children, those with n 1 and 3; the one inside c does not take
    // part.
    EXPECT_EQ(a.SelectSingleNode("b[last()]").Attributes().NamedItem("n").Text(), "3");
    EXPECT_EQ(a.SelectSingleNode("b").SelectSingleNode("..").Name(), "a");
    // d matches nothing, the empty text and the open bracket are not valid queries, and the last
    // two are valid but give a number and a string, not a node. All end in a null node.
    for (const char* none : {"d", "", "b[", "count(b)", "'text'"}) {
        EXPECT_TRUE(a.SelectSingleNode(none).IsNull()) << none;
    }
    EXPECT_TRUE(Dom::Node().SelectSingleNode("b").IsNull());
}

TEST(XmlDom, ClearingDropsTheRootKeepsTheRestAndLeavesOldHandlesWhole) {
    Dom::Document document;
    ASSERT_TRUE(document.LoadText("<?xml version=\"1.0\"?><!--c--><a><b/></a>"));
    // This handle is taken before the clearing, to show below that the removed tree stays whole
    // for it, parent included.
    const Dom::Node b = document.Root().FirstChildElement("b");
    document.Clear();
    EXPECT_TRUE(document.Root().IsNull());
    EXPECT_EQ(document.AsNode().Xml(), "<?xml version=\"1.0\"?><!--c-->");
    EXPECT_EQ(b.Parent().Xml(), "<a><b/></a>");
    // Clearing makes room for a new root, which is placed behind the declaration and comment that
    // stayed.
    ASSERT_FALSE(document.CreateRoot("n").IsNull());
    EXPECT_EQ(document.AsNode().Xml(), "<?xml version=\"1.0\"?><!--c--><n/>");
}

TEST(XmlDom, RefusesDocumentsNestedDeeperThanTheLimit) {
    using TestSupport::NestedXml;
    constexpr int kLimit = Dom::Document::kMaxDepth;
    // The limit itself is still allowed, so the last depth accepted and the first one refused, one
    // deeper, are both checked.
    for (const int depth : {kLimit - 1, kLimit}) {
        Dom::Document document;
        EXPECT_TRUE(document.LoadText(NestedXml("e", depth, "x"))) << depth;
        EXPECT_EQ(document.Root().Text(), "x");
        EXPECT_EQ(document.Refusal(), "");
    }
    // The depth counts elements only: a comment or text deepest in does not add one.
    Dom::Document commented;
    EXPECT_TRUE(commented.LoadText(NestedXml("e", kLimit, "<!--c-->t")));

    Dom::Document document;
    EXPECT_FALSE(document.LoadText(NestedXml("e", kLimit + 1)));
    EXPECT_FALSE(document.IsLoaded());
    EXPECT_NE(document.Refusal().find("nested too deeply"), std::string::npos) << document.Refusal();
    // The same document is used again, so this also shows that a later load wipes the refusal of
    // the one before.
    EXPECT_FALSE(document.LoadText("<a>"));
    EXPECT_EQ(document.Refusal(), "") << "a plain parse error is not a refusal";

    TestSupport::TempFolder folder;
    // A file far deeper than the limit must end in the same refusal as a text does.
    EXPECT_FALSE(document.LoadFile(folder.WriteFile("deep.xml", NestedXml("e", 40000))));
    EXPECT_NE(document.Refusal().find("nested too deeply"), std::string::npos);
}

TEST(XmlDom, RefusesFilesLargerThanTheLimitUnread) {
    TestSupport::TempFolder folder;
    const std::uintmax_t size = Platform::kMaxReadFileSize + 1;
    Dom::Document document;
    // A sparse file has its full length without its bytes being written. Its content would also
    // fail to parse, so the size in the refusal shows that the length was what turned it down.
    EXPECT_FALSE(document.LoadFile(folder.WriteSparseFile("large.xml", "<a>", size)));
    EXPECT_NE(document.Refusal().find(std::to_string(size) + " bytes"), std::string::npos)
        << document.Refusal();
    // A document that refused a file can still load another, and its refusal is then empty.
    EXPECT_TRUE(document.LoadFile(folder.WriteFile("small.xml", "<a/>")));
    EXPECT_EQ(document.Refusal(), "");
}

// Built documents have no depth limit; their text and XML still come without recursion.
TEST(XmlDom, WalksVeryDeepBuiltDocuments) {
    constexpr int kDepth = 100000;
    Dom::Document document;
    Dom::Node node = document.CreateRoot("e");
    // The root is the first level, so counting from 1 makes kDepth elements in all.
    for (int i = 1; i < kDepth; ++i) node = node.AppendElement("e");
    Dom::Document text;
    ASSERT_TRUE(text.LoadText("<t>deepest</t>"));
    // The deepest text comes in as a copy of another document's text node, so AppendCopy has to
    // work at this depth too.
    ASSERT_FALSE(node.AppendCopy(text.Root().Child(0)).IsNull());
    EXPECT_EQ(document.Root().Text(), "deepest");
    EXPECT_EQ(document.AsNode().Text(), "deepest");
    EXPECT_EQ(document.Root().Xml(), TestSupport::NestedXml("e", kDepth, "deepest"));
}

}  // namespace
