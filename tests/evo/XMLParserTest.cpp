// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoXMLParser.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "evo/EvoNumberText.h"
#include "platform/FileSizeLimit.h"
#include "support/NestedXml.h"
#include "support/TempFolder.h"

namespace {

using Evo::TEvoXMLError;
using Evo::TEvoXMLParser;

// One step of a parser script: an operation, its argument, and what it must
// give: the value as text, "" for an operation without value, or "error N".
struct Step {
    // Has to match a key of the table in RunStep. An unknown name makes at() throw
    // std::out_of_range, which RunStep does not catch, so a misspelt step cannot pass for an
    // "error N" result.
    std::string op;
    // Ignored by the operations that take no argument. CheckChildNodeCount converts it with
    // std::stoi, so there it has to be a number.
    std::string arg;
    std::string expect;
};

// Runs one step on the caller's parser, whose position carries over to the next step. A parser
// error is turned into text instead of ending the script, so later steps can check what state the
// error left behind.
std::string RunStep(TEvoXMLParser& p, const Step& step) {
    using Op = std::function<std::string(TEvoXMLParser&, const std::string&)>;
    // Built once and shared by the scripts; the lambdas capture nothing and work only on the
    // parser they are given. The two Def operations use the fixed defaults -7 and "def", so a
    // script expects these when a node is missing.
    static const std::map<std::string, Op> ops = {
        {"SelectNextNode",
         [](TEvoXMLParser& p, const std::string&) {
             p.SelectNextNode();
             return std::string();
         }},
        {"SelectNode",
         [](TEvoXMLParser& p, const std::string& a) {
             p.SelectNode(a);
             return std::string();
         }},
        {"TrySelectNode",
         [](TEvoXMLParser& p, const std::string& a) {
             return std::string(p.TrySelectNode(a) ? "true" : "false");
         }},
        {"Explode",
         [](TEvoXMLParser& p, const std::string&) {
             p.Explode();
             return std::string();
         }},
        {"Raise",
         [](TEvoXMLParser& p, const std::string&) {
             p.Raise();
             return std::string();
         }},
        {"SelectFirstAttribute",
         [](TEvoXMLParser& p, const std::string&) {
             p.SelectFirstAttribute();
             return std::string();
         }},
        {"SelectNextAttribute",
         [](TEvoXMLParser& p, const std::string&) {
             p.SelectNextAttribute();
             return std::string();
         }},
        {"TrySelectAttribute",
         [](TEvoXMLParser& p, const std::string& a) {
             return std::string(p.TrySelectAttribute(a) ? "true" : "false");
         }},
        {"DeselectAttribute",
         [](TEvoXMLParser& p, const std::string&) {
             p.DeselectAttribute();
             return std::string();
         }},
        {"GetNodeName", [](TEvoXMLParser& p, const std::string&) { return p.GetNodeName(); }},
        {"CheckNodeName",
         [](TEvoXMLParser& p, const std::string& a) {
             p.CheckNodeName(a);
             return std::string();
         }},
        {"CheckChildNodeCount",
         [](TEvoXMLParser& p, const std::string& a) {
             p.CheckChildNodeCount(std::stoi(a));
             return std::string();
         }},
        {"GetAttributeCount",
         [](TEvoXMLParser& p, const std::string&) { return std::to_string(p.GetAttributeCount()); }},
        {"GetNodeXML", [](TEvoXMLParser& p, const std::string&) { return p.GetNodeXML(); }},
        {"GetStrNodeValue", [](TEvoXMLParser& p, const std::string&) { return p.GetStrNodeValue(); }},
        {"GetIntNodeValue",
         [](TEvoXMLParser& p, const std::string&) { return std::to_string(p.GetIntNodeValue()); }},
        {"GetIntNodeValueDef",
         [](TEvoXMLParser& p, const std::string& a) { return std::to_string(p.GetIntNodeValueDef(a, -7)); }},
        {"GetStrNodeValueDef",
         [](TEvoXMLParser& p, const std::string& a) { return p.GetStrNodeValueDef(a, "def"); }},
        {"EndParse",
         [](TEvoXMLParser& p, const std::string&) {
             p.EndParse();
             return std::string();
         }},
        {"SkipDeclaration",
         [](TEvoXMLParser& p, const std::string&) {
             p.SkipDeclaration();
             return std::string();
         }},
    };
    try {
        return ops.at(step.op)(p, step.arg);
    } catch (const TEvoXMLError& error) {
        return "error " + std::to_string(error.ErrorCode);
    }
}

// The steps run in order on one parser that has just loaded the document, so inserting or removing
// a step changes what the following ones see.
struct Script {
    const char* name;
    std::string document;
    std::vector<Step> steps;
};

const std::string kABC = "<a><b>1</b><c>2</c></a>";

// The scripts fix where the parser stands after a call as well as what the call returns. A failed
// selection keeps the current node: in the first script SelectNextNode at the last child gives
// error 3, and GetNodeName still answers "c". Raise at the top level gives error 9, EndParse may
// be repeated, and reading after it gives error 9.
TEST(XMLParser, FollowsScripts) {
    // Selection by name and stepping keep separate positions. In the second script Explode stands
    // on b, SelectNode moves to c, and SelectNextNode then gives c again, because it steps on from
    // b. The Def readers also move the current node when they find the name: after reading c and
    // missing z, the current node is c. In attribute mode SelectNode raises error 9 where
    // TrySelectNode just answers false, and Explode goes to the children of the element that owns
    // the attribute.
    const Script scripts[] = {
        {"walks children and levels",
         kABC,
         {{"CheckNodeName", "a", ""},
          {"CheckChildNodeCount", "2", ""},
          {"Explode", "", ""},
          {"CheckNodeName", "b", ""},
          {"GetIntNodeValue", "", "1"},
          {"SelectNextNode", "", ""},
          {"CheckNodeName", "c", ""},
          {"SelectNextNode", "", "error 3"},
          {"GetNodeName", "", "c"},
          {"Raise", "", ""},
          {"GetNodeName", "", "a"},
          {"Raise", "", "error 9"},
          {"EndParse", "", ""},
          {"EndParse", "", ""},
          {"GetNodeName", "", "error 9"}}},
        {"selecting by name leaves the list's iterator",
         kABC,
         {{"Explode", "", ""},
          {"SelectNode", "c", ""},
          {"SelectNextNode", "", ""},
          {"CheckNodeName", "c", ""},
          {"SelectNode", "b", ""},
          {"GetStrNodeValue", "", "1"},
          {"SelectNode", "z", "error 5"},
          {"TrySelectNode", "z", "false"},
          {"GetNodeName", "", "b"},
          {"GetIntNodeValueDef", "c", "2"},
          {"GetIntNodeValueDef", "z", "-7"},
          {"GetStrNodeValueDef", "z", "def"},
          {"GetNodeName", "", "c"}}},
        {"a declaration is the first node",
         "<?xml version=\"1.0\"?><a><!--n--><b/></a>",
         {{"CheckNodeName", "a", "error 3"},
          {"GetNodeName", "", "xml"},
          {"SelectNextNode", "", ""},
          {"CheckNodeName", "a", ""},
          {"CheckChildNodeCount", "1", "error 5"},
          {"CheckChildNodeCount", "2", ""},
          {"Explode", "", ""},
          {"GetNodeName", "", "#comment"},
          {"SelectNextNode", "", ""},
          {"GetNodeXML", "", "<b/>"},
          {"Explode", "", "error 5"}}},
        // Only a declaration at the top is skipped; a comment after it stays.
        {"skipping the declaration",
         "<?xml version=\"1.0\"?><!--c--><a><?xml-stylesheet href=\"s\"?><b/></a>",
         {{"SkipDeclaration", "", ""},
          {"GetNodeName", "", "#comment"},
          {"SkipDeclaration", "", ""},
          {"GetNodeName", "", "#comment"},
          {"SelectNextNode", "", ""},
          {"CheckChildNodeCount", "2", ""},
          {"Explode", "", ""},
          {"SkipDeclaration", "", ""},
          {"GetNodeName", "", "xml-stylesheet"},
          {"Raise", "", ""},
          {"EndParse", "", ""},
          {"SkipDeclaration", "", "error 9"}}},
        {"no declaration to skip", kABC, {{"SkipDeclaration", "", ""}, {"CheckNodeName", "a", ""}}},
        {"attribute mode",
         "<a t=\"0\" e=\"1\"><b/></a>",
         {{"GetAttributeCount", "", "2"},
          {"SelectFirstAttribute", "", ""},
          {"GetNodeName", "", "t"},
          {"TrySelectNode", "b", "false"},
          {"SelectNode", "b", "error 9"},
          {"GetAttributeCount", "", "error 8"},
          {"SelectNextAttribute", "", ""},
          {"GetIntNodeValue", "", "1"},
          {"SelectNextAttribute", "", "error 3"},
          {"GetNodeName", "", "e"},
          {"TrySelectAttribute", "t", "true"},
          {"GetStrNodeValue", "", "0"},
          {"DeselectAttribute", "", ""},
          {"GetNodeName", "", "a"},
          {"DeselectAttribute", "", "error 9"},
          {"SelectNextAttribute", "", ""},
          {"GetNodeName", "", "t"},
          {"Explode", "", ""},
          {"GetNodeName", "", "b"},
          {"Raise", "", ""},
          {"GetNodeName", "", "a"}}},
        {"attribute errors leave attribute mode as it was",
         "<a><b/></a>",
         {{"SelectFirstAttribute", "", "error 3"},
          {"SelectNextAttribute", "", "error 3"},
          {"TrySelectAttribute", "x", "false"},
          {"DeselectAttribute", "", "error 9"},
          {"GetNodeName", "", "a"},
          {"Explode", "", ""},
          {"GetAttributeCount", "", "0"}}},
        {"text nodes have no attributes",
         "<a>text</a>",
         {{"Explode", "", ""},
          {"GetNodeName", "", "#text"},
          {"GetAttributeCount", "", "error 8"},
          {"SelectFirstAttribute", "", "error 5"},
          {"TrySelectAttribute", "x", "false"}}},
    };
    for (const Script& script : scripts) {
        // A new parser for each script keeps a position or attribute mode left by one from
        // reaching the next.
        TEvoXMLParser parser;
        parser.BeginParseStr(script.document);
        // Counts from 0, so the number in a failure message is the step's index in its list.
        int index = 0;
        for (const Step& step : script.steps) {
            // A mismatch does not stop the script. Since steps build on each other, one wrong
            // position can cause several failures, and the first one reported is the one to look
            // at.
            EXPECT_EQ(RunStep(parser, step), step.expect)
                << script.name << ", step " << index << ": " << step.op << "(" << step.arg << ")";
            ++index;
        }
    }
}

TEST(XMLParser, RefusesBadDocuments) {
    TestSupport::TempFolder folder;
    // In turn: a wrong end tag, two top elements, no content, and text without an element. They
    // share error code 2.
    const std::string bad[] = {"<a><b></a>", "<a/><b/>", "", "plain text"};
    for (const std::string& text : bad) {
        TEvoXMLParser parser;
        try {
            parser.BeginParseStr(text);
            // Reached only when the load did not throw; without it an accepted document would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const TEvoXMLError& error) {
            EXPECT_EQ(error.ErrorCode, 2) << text;
        }
        // A failed load leaves nothing to walk.
        EXPECT_EQ(RunStep(parser, {"GetNodeName", "", ""}), "error 9");
        EXPECT_EQ(RunStep(parser, {"SelectNextNode", "", ""}), "error 9");
    }

    // This parser is used again after its failed load, which shows that a failure does not block a
    // later begin.
    TEvoXMLParser parser;
    try {
        // A file that cannot be opened gives the same code as malformed content, so callers cannot
        // tell the two apart by the code.
        parser.BeginParseFile((folder.Path() / "missing.xml").string());
        ADD_FAILURE() << "a missing file loaded";
    } catch (const TEvoXMLError& error) {
        EXPECT_EQ(error.ErrorCode, 2);
    }
    parser.BeginParseFile(folder.WriteFile("good.xml", kABC));
    EXPECT_EQ(parser.GetNodeName(), "a");
    // A second begin ends the first parse, however deep it was.
    parser.Explode();
    parser.BeginParseStr("<z/>");
    EXPECT_EQ(parser.GetNodeName(), "z");
    // The level entered by Explode belonged to the old document; had it survived, Raise would
    // succeed here instead of giving error 9.
    EXPECT_EQ(RunStep(parser, {"Raise", "", ""}), "error 9");
}

// Loads refused for their depth or size raise the malformed-document error,
// its description saying why.
TEST(XMLParser, RefusesTooDeepDocumentsAndTooLargeFilesSayingWhy) {
    using TestSupport::NestedXml;
    // 255 levels must load and 257 must not, so the two cases enclose the limit without fixing
    // what happens at 256. No Explode is called, so the 7 is read while the top node is still
    // current.
    TEvoXMLParser deepest;
    deepest.BeginParseStr(NestedXml("v", 255, "7"));
    EXPECT_EQ(deepest.GetIntNodeValue(), 7);

    // Declared before the cases because the second one captures it, and the size below, by
    // reference.
    const TestSupport::TempFolder folder;
    // One byte more than the constant, the smallest size above it.
    const std::uintmax_t size = Platform::kMaxReadFileSize + 1;
    const struct {
        const char* name;
        std::function<void(TEvoXMLParser&)> begin;
        std::string reason;
    } cases[] = {
        {"257 levels", [](TEvoXMLParser& p) { p.BeginParseStr(NestedXml("v", 257, "7")); },
         "nested too deeply"},
        {"a file over the limit",
         [&](TEvoXMLParser& p) { p.BeginParseFile(folder.WriteSparseFile("large.xml", "<v>", size)); },
         std::to_string(size) + " bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEvoXMLParser parser;
        try {
            c.begin(parser);
            ADD_FAILURE() << "loaded";
        } catch (const TEvoXMLError& error) {
            // The code is the one for malformed text; only the description tells a depth or size
            // refusal from a syntax error.
            EXPECT_EQ(error.ErrorCode, 2);
            // Looks for a fragment, so the wording around it may change. For the file the fragment
            // contains its actual size in bytes.
            EXPECT_NE(error.Description.find(c.reason), std::string::npos) << error.Description;
        }
    }
}

// Reads a value of one kind from <v>text</v>; the value as text, or "error N".
std::string ReadValue(const std::string& kind, const std::string& text) {
    TEvoXMLParser parser;
    // Stands outside the try block, so a document that fails to load throws out of this function
    // instead of looking like a value error. The text is inserted unescaped and therefore must not
    // contain markup.
    parser.BeginParseStr("<v>" + text + "</v>");
    try {
        if (kind == "int") return std::to_string(parser.GetIntNodeValue());
        if (kind == "color") return std::to_string(parser.GetColorNodeValue());
        if (kind == "bool") return parser.GetBoolNodeValue() ? "true" : "false";
        // A kind other than "int", "color" or "bool" ends up here, so a misspelt kind is read as a
        // float.
        const long double value = parser.GetFloatNodeValue();
        char buffer[64];
        // Gives 15 significant digits in the C library's form, which is why "1E-6" is expected
        // back as "1e-06" and "1.5e+3" as "1500". The function does not look at
        // Evo::DecimalSeparator, so the same expected text serves both separators.
        snprintf(buffer, sizeof buffer, "%.15Lg", value);
        return buffer;
    } catch (const TEvoXMLError& error) {
        return "error " + std::to_string(error.ErrorCode);
    }
}

// Sets the global separator for one scope and puts the earlier one back when the scope ends, even
// if an exception leaves it. Without that, a ',' would leak into tests that expect a point.
class SeparatorGuard {
public:
    // The old value is saved in the initialiser, before the body overwrites the global.
    explicit SeparatorGuard(char separator) : fSaved(Evo::DecimalSeparator) {
        Evo::DecimalSeparator = separator;
    }
    ~SeparatorGuard() { Evo::DecimalSeparator = fSaved; }

private:
    char fSaved;
};

TEST(XMLParser, ReadsValuesStrictly) {
    struct Case {
        const char* kind;
        const char* text;
        const char* expect;
    };
    // A color takes signed and unsigned 32-bit values, from -2147483648 to 4294967295, and those
    // above 2147483647 wrap: 4294967295 - 4294967296 gives -1. An int stops at 2147483647. For
    // floats, 1e999 fits only where long double has a wider exponent range than double, while
    // 1e4999 is too large even for the 80-bit and 128-bit formats.
    const Case cases[] = {
        {"int", "-5", "-5"},
        {"int", "+5", "5"},
        {"int", "2147483647", "2147483647"},
        {"int", "-2147483648", "-2147483648"},
        {"int", "2147483648", "error 4"},
        {"int", " 1", "error 4"},
        {"int", "1 ", "error 4"},
        {"int", "0x10", "error 4"},
        {"int", "", "error 4"},
        {"int", "1.0", "error 4"},
        {"int", "1E-6", "error 4"},
        {"color", "-1", "-1"},
        {"color", "4294967295", "-1"},
        {"color", "+2147483648", "-2147483648"},
        {"color", "-2147483648", "-2147483648"},
        {"color", "16777215", "16777215"},
        {"color", "4294967296", "error 4"},
        {"color", "-2147483649", "error 4"},
        {"color", "-4294967295", "error 4"},
        {"color", " 1", "error 4"},
        {"color", "0xFF", "error 4"},
        {"color", "", "error 4"},
        {"bool", "1", "true"},
        {"bool", "0", "false"},
        {"bool", "true", "error 4"},
        {"bool", " 1", "error 4"},
        {"bool", "2", "error 4"},
        {"float", "0.5", "0.5"},
        {"float", "0,5", "0.5"},
        {"float", "-2.25", "-2.25"},
        {"float", "10", "10"},
        {"float", ".5", "0.5"},
        {"float", "1E-6", "1e-06"},
        {"float", "1.5e+3", "1500"},
        {"float", "1e4999", "error 4"},
        {"float", "1e999", "1e+999"},
        {"float", "abc", "error 4"},
        {"float", "nan", "error 4"},
        {"float", "inf", "error 4"},
        {"float", "0x1p3", "error 4"},
        {"float", " 1", "error 4"},
        {"float", "1.2.3", "error 4"},
        {"float", "1,5.5", "error 4"},
        {"float", "E5", "error 4"},
        {"float", "1e", "error 4"},
    };
    // The whole table runs under both separators with the same expectations, so "0.5" and "0,5"
    // have to be readable whichever one is set.
    for (char separator : {'.', ','}) {
        SeparatorGuard guard(separator);
        for (const Case& c : cases) {
            EXPECT_EQ(ReadValue(c.kind, c.text), c.expect)
                << c.kind << " '" << c.text << "' with " << separator;
            // Checked after every read, including those that end in an error, because a separator
            // changed by one read would affect the next.
            EXPECT_EQ(Evo::DecimalSeparator, separator) << "a read changed the separator";
        }
    }
}

TEST(XMLParser, ErrorTextsAreExact) {
    // Begins with its own line break, so the messages append it directly after "at:" or
    // "Location:" with no space.
    const std::string location =
        "\r\n\tFile:\t f.cpp\r\n\tFunction: TEvoXMLParser::SelectNode\r\n\tLine: \t12";
    EXPECT_EQ(Evo::EvoLocationText("f.cpp", "TEvoXMLParser::SelectNode", 12), location);

    const TEvoXMLError found(3, location);
    EXPECT_EQ(found.ErrorCode, 3);
    EXPECT_EQ(found.Message(), "EVO XML Error at:" + location);
    EXPECT_STREQ(found.what(), ("EVO XML Error at:" + location).c_str());
    EXPECT_EQ(found.Description,
              "XML Error.\r\nDescription:\"Requested node not found\"\r\n Location:" + location);

    // Code 7 has no description; the quotes stay and are empty, and the layout does not change.
    const TEvoXMLError unknown(7, location);
    EXPECT_EQ(unknown.Description, "XML Error.\r\nDescription:\"\"\r\n Location:" + location);

    // The third argument appears as a line of its own between description and location. Message()
    // leaves it out, so the reason can be read only from Description.
    const TEvoXMLError reasoned(2, location, "Too deep.");
    EXPECT_EQ(reasoned.Message(), "EVO XML Error at:" + location);
    EXPECT_EQ(reasoned.Description,
              "XML Error.\r\nDescription:\"Loaded data is not well-formed XML\"\r\nToo deep.\r\n "
              "Location:" +
                  location);

    TEvoXMLParser parser;
    parser.BeginParseStr(kABC);
    try {
        // Fails because the top level holds only one node, which gives an error raised by the
        // parser itself rather than one built by hand.
        parser.SelectNextNode();
        FAIL() << "the document has one top node";
    } catch (const TEvoXMLError& error) {
        // The text searched for ends just before the line number, so edits that move code within
        // the parser's source do not break the test.
        EXPECT_NE(error.Message().find("\r\n\tFunction: TEvoXMLParser::SelectNextNode\r\n\tLine: \t"),
                  std::string::npos);
        // The tab stands directly before "src/", so the path has to be relative to the source
        // root; an absolute path would not match.
        EXPECT_NE(error.Message().find("\tFile:\t src/evo/EvoXMLParser.cpp"), std::string::npos)
            << error.Message();
    }
}

}  // namespace
