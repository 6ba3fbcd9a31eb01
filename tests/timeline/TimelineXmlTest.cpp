// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TimelineXml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "platform/Variant.h"

namespace {

using Platform::Variant;

// Binary mode keeps line ends as they are, since the text is compared byte for byte. A file that
// cannot be opened gives an empty string, which then fails the comparison or the parse.
std::string FileText(const std::string& name) {
    std::ifstream file(std::string(TESSALY_TIMELINE_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// An element <v> holding text, in a document of its own.
Dom::Node Element(Dom::Document& document, const std::string& text) {
    // The text goes in as raw markup, so a caller has to escape it: "a&amp;b" stands for a&b.
    return TimelineXml::ParseDocument(text.empty() ? "<v/>" : "<v>" + text + "</v>", document);
}

// An empty optional means that the conversion must throw. Booleans take the words in any case, or
// a whole number, where anything but 0 is true; "0.1" is therefore no boolean. Reals accept a
// comma as the decimal sign, but not hexadecimal or a number too large for a double, and the words
// are not numbers.
TEST(TimelineXml, ValuesReadAsTheirTypesOrRefuse) {
    const struct {
        std::string text;
        std::optional<bool> boolean;
        std::optional<int64_t> int64;
        std::optional<double> real;
    } cases[] = {
        {"true", true, std::nullopt, std::nullopt},
        {"FALSE", false, std::nullopt, std::nullopt},
        {"0", false, 0, 0.0},
        {"-16777201", true, -16777201, -16777201.0},
        {"9223372036854775807", true, std::numeric_limits<int64_t>::max(), 9223372036854775807.0},
        {"0.1", std::nullopt, std::nullopt, 0.1},
        {"0,5", std::nullopt, std::nullopt, 0.5},
        {"1.5E-7", std::nullopt, std::nullopt, 1.5e-7},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        Dom::Document document;
        const Dom::Node node = Element(document, c.text);
        if (c.boolean) {
            EXPECT_EQ(TimelineXml::ToBool(node), *c.boolean) << c.text;
        } else {
            EXPECT_THROW(TimelineXml::ToBool(node), TimelineXml::ConversionError) << c.text;
        }
        if (c.int64) {
            EXPECT_EQ(TimelineXml::ToInt64(node), *c.int64) << c.text;
        } else {
            EXPECT_THROW(TimelineXml::ToInt64(node), TimelineXml::ConversionError) << c.text;
        }
        if (c.real) {
            EXPECT_DOUBLE_EQ(TimelineXml::ToFloat(node), *c.real) << c.text;
        } else {
            EXPECT_THROW(TimelineXml::ToFloat(node), TimelineXml::ConversionError) << c.text;
        }
    }
    Dom::Document document;
    // One more than the largest 32-bit integer: the text is a good number, but must be refused,
    // not wrapped round to a negative one.
    EXPECT_THROW(TimelineXml::ToInt32(Element(document, "2147483648")), TimelineXml::ConversionError);
    EXPECT_EQ(TimelineXml::ToString(Element(document, "")), std::nullopt) << "an empty element is no text";
    EXPECT_EQ(TimelineXml::ToString(Element(document, "a&amp;b")), "a&b");
}

// The whole text is compared, so element order, the lack of blanks between elements and the short
// form of an empty string all count as part of the format.
TEST(TimelineXml, DocumentsAreOneLineAfterTheDeclaration) {
    Dom::Document document;
    Dom::Node root = document.CreateRoot("Item");
    TimelineXml::AddString(root, "Hint", "");
    TimelineXml::AddBool(root, "Visible", true);
    TimelineXml::AddInt32(root, "BackColor", -16777201);
    // 1 << 40 needs more than 32 bits, so a writer that narrowed the value would show.
    TimelineXml::AddInt64(root, "Pos", int64_t{1} << 40);
    TimelineXml::AddFloat(root, "Value", 0.25);
    TimelineXml::AddString(root, "Caption", "a < b");
    EXPECT_EQ(TimelineXml::DocumentText(document),
              "<?xml version=\"1.0\"?><Item><Hint/><Visible>true</Visible><BackColor>-16777201</BackColor>"
              "<Pos>1099511627776</Pos><Value>0.25</Value><Caption>a &lt; b</Caption></Item>");

    Dom::Document broken;
    // The first text closes Item while Hint is still open; the second has no root element at all.
    EXPECT_THROW(TimelineXml::ParseDocument("<Item><Hint></Item>", broken), TimelineXml::ParseError);
    EXPECT_THROW(TimelineXml::ParseDocument("", broken), TimelineXml::ParseError);
}

// Each call builds a fresh array, so the comparison after reading has to be by content.
std::vector<Variant> EveryKindOfParameter() {
    auto array = Platform::SafeArray::Create(Platform::VT_UI2, {{3, 0}, {4, 1}});
    // Each byte written holds its own index, so bytes that are lost or swapped on the way show up.
    for (size_t i = 0; i < array->Size(); ++i) array->Data()[i] = static_cast<uint8_t>(i);
    return {
        Variant::Boolean(true),
        Variant(std::string("a&b")),
        Variant::Real(Platform::VT_R8, 0.1),
        Variant::Integer(Platform::VT_I8, std::numeric_limits<int64_t>::min()),
        Variant::Integer(Platform::VT_I2, -5),
        Variant::Integer(Platform::VT_UI1, 255),
        Variant::Integer(Platform::VT_UI8, -1),
        Variant(),
        Variant::Null(),
        Variant::Array(std::move(array)),
    };
}

// Writing and reading are each held against the stored file. A plain round trip would miss a
// mistake that the writer and the reader share, and files already saved would then no longer load.
TEST(TimelineXml, ParametersAreWrittenAsTheFormatSaysAndReadBackEqual) {
    Dom::Document document;
    TimelineXml::WriteParams(document.CreateRoot("Item"), EveryKindOfParameter());
    EXPECT_EQ(TimelineXml::DocumentText(document), FileText("Params.xml"));

    Dom::Document golden;
    const Dom::Node root = TimelineXml::ParseDocument(FileText("Params.xml"), golden);
    EXPECT_EQ(TimelineXml::ReadParams(root.FirstChildElement("Params")), EveryKindOfParameter());
}

// Many values sit at the edge of their type, such as -128, 65535 and 4294967295, where a wrong
// width or sign shows. 1.5 is exact in single precision, so it can be compared for equality. The
// empty string must come back as a string, not as an empty Variant, and the outer blanks of the
// last text must survive.
TEST(TimelineXml, EveryScalarTypeRoundTrips) {
    using namespace Platform;
    const std::vector<Variant> params = {
        Variant::Integer(VT_I1, -128),
        Variant::Integer(VT_UI2, 65535),
        Variant::Integer(VT_I4, -7),
        Variant::Integer(VT_UI4, 4294967295),
        Variant::Integer(VT_INT, 1),
        Variant::Integer(VT_UINT, 2),
        Variant::Real(VT_R4, 1.5),
        Variant::Real(VT_R8, -1e300),
        Variant::Boolean(false),
        Variant(std::string()),
        Variant(std::string("  blanks and\xC3\xA9 ")),
    };
    Dom::Document document;
    TimelineXml::WriteParams(document.CreateRoot("Item"), params);
    Dom::Document back;
    const Dom::Node root = TimelineXml::ParseDocument(TimelineXml::DocumentText(document), back);
    EXPECT_EQ(TimelineXml::ReadParams(root.FirstChildElement("Params")), params);
}

// A parameter that is not supported is read as an empty Variant instead of being dropped, so those
// after it keep their index.
TEST(TimelineXml, ParametersOfOtherTypesAreEmptyAndKeepTheirPlaces) {
    using namespace Platform;
    Dom::Document document;
    const Dom::Node root = TimelineXml::ParseDocument(FileText("ParamTypes.xml"), document);
    const std::vector<Variant> expected = {
        Variant(),
        Variant(),
        Variant(),
        Variant(),
        Variant(),
        Variant(),
        Variant(),
        Variant::Integer(VT_I4, 42),
        Variant::Real(VT_R4, 0.5),
        Variant::Integer(VT_I4, 0),
        Variant::Boolean(false),
        Variant::Integer(VT_UI4, 4294967295),
    };
    EXPECT_EQ(TimelineXml::ReadParams(root), expected);

    Dom::Document bad;
    const Dom::Node arrays = TimelineXml::ParseDocument(FileText("bad/SafeArrays.xml"), bad);
    const std::vector<Variant> read = TimelineXml::ReadParams(arrays);
    // The count is checked as well, because a malformed array must neither vanish nor stop the
    // read.
    EXPECT_EQ(read.size(), 15u);
    for (size_t i = 0; i < read.size(); ++i) EXPECT_TRUE(read[i].IsEmpty()) << i;
}

// Unlike a malformed array, a scalar that does not convert ends the whole read with an exception.
// That holds for text such as abc or yes, but also for 40000, -1 and 1e300, which are numbers yet
// do not fit the type declared beside them.
TEST(TimelineXml, AParameterThatDoesNotConvertStopsTheRead) {
    const char* texts[] = {
        "<Params><Param ParamType=\"3\">abc</Param></Params>",
        "<Params><Param ParamType=\"2\">40000</Param></Params>",
        "<Params><Param ParamType=\"19\">-1</Param></Params>",
        "<Params><Param ParamType=\"11\">yes</Param></Params>",
        "<Params><Param ParamType=\"4\">1e300</Param></Params>",
    };
    for (const char* text : texts) {
        Dom::Document document;
        EXPECT_THROW(TimelineXml::ReadParams(TimelineXml::ParseDocument(text, document)),
                     TimelineXml::ConversionError)
            << text;
    }
}

}  // namespace
