// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/SafeArrayNode.h"

#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Platform::SafeArray;

// EXPECT rather than ASSERT, which cannot be used in a function that returns a value. After a
// failed load the test goes on with the document as it is and is reported as failed.
Dom::Document LoadFixture(const std::string& name) {
    Dom::Document document;
    EXPECT_TRUE(document.LoadFile(std::string(TESSALY_TIMELINE_TEST_DATA) + "/" + name)) << name;
    return document;
}

Dom::Node FixtureCase(const Dom::Document& document, const std::string& name) {
    // The name goes into the XPath between single quotes, so a case's name must not contain one.
    const Dom::Node node = document.Root().SelectSingleNode("Param[@Case='" + name + "']");
    EXPECT_FALSE(node.IsNull()) << name;
    return node;
}

// The element type that a Param names beside the array flag.
Platform::VARTYPE ElementTypeOf(const Dom::Node& param) {
    // Clears the array flag: 0x2002, that is 8194, becomes 2, the type I2. std::stoi throws when
    // ParamType does not begin with a number.
    return static_cast<Platform::VARTYPE>(std::stoi(param.Attributes().NamedItem("ParamType").Text()) &
                                          ~Platform::VT_ARRAY);
}

std::string Attribute(const Dom::Node& node, const char* name) {
    return node.Attributes().NamedItem(name).Text();
}

std::vector<uint8_t> Bytes(const SafeArray& array) {
    return {array.Data(), array.Data() + array.Size()};
}

TEST(SafeArrayNode, WritesTheBoundsPairsAndTheBytesAsTheFixtureHasThem) {
    // Each pair is a count and a lower bound, so this holds 3 x 4 elements of 2 bytes, 24 in all.
    // The bytes 0 to 23 are all different, which shows any change of order.
    const std::unique_ptr<SafeArray> array = SafeArray::Create(Platform::VT_I2, {{3, 0}, {4, 1}});
    ASSERT_EQ(array->Size(), 24u);
    std::iota(array->Data(), array->Data() + array->Size(), uint8_t{0});

    Dom::Document written;
    Dom::Node param = written.CreateRoot("Param");
    WriteSafeArrayNode(array.get(), param);

    const Dom::Document fixture = LoadFixture("SafeArrays.xml");
    const Dom::Node expected = FixtureCase(fixture, "3 x 4 of I2");
    EXPECT_EQ(Attribute(param, "Dim"), Attribute(expected, "Dim"));
    EXPECT_EQ(Attribute(param, "Bounds"), Attribute(expected, "Bounds"));
    EXPECT_EQ(param.Text(), expected.Text());
    // The Base64 of the bytes 0 to 23, checked apart from the fixture. 24 bytes make 32 characters
    // without padding; the first three, 0, 1 and 2, are "AAEC".
    EXPECT_EQ(param.Text(), "AAECAwQFBgcICQoLDA0ODxAREhMUFRYX");
}

TEST(SafeArrayNode, WritesNothingForNoArray) {
    Dom::Document written;
    Dom::Node param = written.CreateRoot("Param");
    // No array leaves the element untouched, with neither attributes nor a text.
    WriteSafeArrayNode(nullptr, param);
    EXPECT_EQ(param.Attributes().Length(), 0);
    EXPECT_FALSE(param.HasChildNodes());
}

TEST(SafeArrayNode, ReadsBoundsTypeAndBytesOfTheFixture) {
    const Dom::Document fixture = LoadFixture("SafeArrays.xml");
    const Dom::Node param = FixtureCase(fixture, "3 x 4 of I2");
    const std::unique_ptr<SafeArray> array = ReadSafeArrayNode(param, ElementTypeOf(param));
    ASSERT_NE(array, nullptr);

    EXPECT_EQ(array->ElementType(), Platform::VT_I2);
    EXPECT_EQ(array->ElementSize(), 2u);
    ASSERT_EQ(array->Dimensions(), 2u);
    int32_t lower[2] = {};
    int32_t upper[2] = {};
    // Dimensions are numbered from 1, the two arrays from 0. An upper bound is lower + count - 1:
    // {3, 0} gives 0 to 2 and {4, 1} gives 1 to 4.
    for (uint32_t dim = 1; dim <= 2; ++dim) {
        array->GetLBound(dim, lower[dim - 1]);
        array->GetUBound(dim, upper[dim - 1]);
    }
    EXPECT_EQ(lower[0], 0);
    EXPECT_EQ(upper[0], 2);
    EXPECT_EQ(lower[1], 1);
    EXPECT_EQ(upper[1], 4);
    std::vector<uint8_t> expected(24);
    std::iota(expected.begin(), expected.end(), uint8_t{0});
    EXPECT_EQ(Bytes(*array), expected);
}

TEST(SafeArrayNode, FillsTheArrayFromTheFrontOfTheText) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The bounds decide the array's size, here 4 bytes, and the text only fills it. Missing bytes
    // stay 0, those past the end are dropped, and a text that cannot be decoded still gives an
    // array, all zeros.
    const Case cases[] = {
        {"short data", {1, 2, 0, 0}},
        {"long data", {1, 2, 3, 4}},
        {"data not Base64", {0, 0, 0, 0}},
    };
    const Dom::Document fixture = LoadFixture("SafeArrays.xml");
    for (const Case& c : cases) {
        const Dom::Node param = FixtureCase(fixture, c.name);
        const std::unique_ptr<SafeArray> array = ReadSafeArrayNode(param, ElementTypeOf(param));
        ASSERT_NE(array, nullptr) << c.name;
        EXPECT_EQ(Bytes(*array), c.bytes) << c.name;
    }
}

TEST(SafeArrayNode, ReadsNoArrayFromBrokenElements) {
    const Dom::Document fixture = LoadFixture("bad/SafeArrays.xml");
    Dom::NodeList params = fixture.Root().ChildNodes();
    // Counted and compared with the root's Count attribute, so a loop that found too few elements,
    // or none, fails instead of passing unnoticed.
    int checked = 0;
    for (Dom::Node param = params.NextNode(); param; param = params.NextNode()) {
        if (!param.NameIs("Param")) continue;
        EXPECT_EQ(ReadSafeArrayNode(param, ElementTypeOf(param)), nullptr) << Attribute(param, "Case");
        ++checked;
    }
    EXPECT_EQ(std::to_string(checked), Attribute(fixture.Root(), "Count"));
}

TEST(SafeArrayNode, WrittenArraysReadBackWithTheirBoundsAndBytes) {
    // Two elements of 8 bytes with a negative lower bound, which has to survive being written as
    // text: -3 with a count of 2 ends at -3 + 2 - 1 = -2.
    const std::unique_ptr<SafeArray> array = SafeArray::Create(Platform::VT_R8, {{2, -3}});
    std::iota(array->Data(), array->Data() + array->Size(), uint8_t{100});
    Dom::Document document;
    Dom::Node param = document.CreateRoot("Param");
    WriteSafeArrayNode(array.get(), param);

    const std::unique_ptr<SafeArray> back = ReadSafeArrayNode(param, Platform::VT_R8);
    ASSERT_NE(back, nullptr);
    int32_t lower = 0;
    int32_t upper = 0;
    back->GetLBound(1, lower);
    back->GetUBound(1, upper);
    EXPECT_EQ(lower, -3);
    EXPECT_EQ(upper, -2);
    EXPECT_EQ(Bytes(*back), Bytes(*array));
}

}  // namespace
