// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <filesystem>

#include "TestDrawItem.h"
#include "support/TempFolder.h"
#include "timeline/DrawItem.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TimelineXml.h"

namespace {

using Platform::RGB;
using Platform::Variant;
using Strings = std::vector<std::string>;
using TestSupport::DataFile;
using TestSupport::Golden;
using TestSupport::ReadFile;
using TimelineTest::TestDrawItem;

// The item of Item.xml and ItemFull.xml. Its colours are set against the
// order they are written in; the colour set's are never written.
void Fill(TestDrawItem& item) {
    // The set is assigned before the single colours, because assigning it later would replace
    // them.
    TORBDrawItemColor2 set;
    item.AssignColors(set);
    item.SetEndSelectedColor(Platform::clBtnFace);
    item.SetBorderColor(255);
    item.SetGradient(true);
    item.SetStyle(sRect3D);
    item.SetHint("Clip & one");
    item.SetShowHint(true);
    item.SetEnabled(false);
    item.SetTLTextAlign(alsLeftTop);
    item.SetCaption("Title 1");
    // A number, a string and a boolean, so the written form has to keep the type of each parameter
    // as well as its value.
    item.AddParam(Variant(int32_t{42}));
    item.AddParam(Variant(std::string("x")));
    item.AddParam(Variant::Boolean(true));
}

// The two forms are compared with stored files. The log shows the flags that reach the writer: 1
// from both string functions, and the caller's own value from Save.
TEST(DrawItemXml, WritesTheCommonPartAndTheColoursSetOneByOneInTheFullForm) {
    TestDrawItem item;
    EXPECT_EQ(item.GetXMLStrings(), Golden("ItemFresh.xml"));
    Fill(item);
    // The setters in Fill leave entries of their own, which would hide the two writes expected
    // below.
    item.Log.clear();
    EXPECT_EQ(item.GetXMLStrings(), Golden("Item.xml"));
    EXPECT_EQ(item.GetFullXMLStrings(), Golden("ItemFull.xml"));
    EXPECT_EQ(item.Log, (Strings{"write 1", "write 1"}));

    const TestSupport::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "item.xml";
    item.Log.clear();
    // Save writes the short form, so the file must equal Item.xml and not ItemFull.xml.
    ASSERT_TRUE(item.Save(file, 6));
    EXPECT_EQ(ReadFile(file.string()), Golden("Item.xml"));
    EXPECT_EQ(item.Log, Strings{"write 6"});
    // The folder named here was never made, so the file cannot be opened. Save reports that by its
    // result and does not throw.
    EXPECT_FALSE(item.Save(folder.Path() / "missing" / "item.xml", 0));
}

TEST(DrawItemXml, ReadsTheCommonPartInAnyOrderAndRedrawsForItsColours) {
    TestDrawItem item;
    // This parameter is there to be lost: reading replaces the list and does not add to it.
    item.AddParam(Variant(int32_t{1}));
    item.Log.clear();
    ASSERT_TRUE(item.Load(DataFile("ItemAnyOrder.xml"), 3));
    EXPECT_EQ(item.Caption(), "Read");
    EXPECT_EQ(item.Hint(), "read hint");
    EXPECT_FALSE(item.Visible());
    EXPECT_FALSE(item.Enabled());
    EXPECT_TRUE(item.ShowHint());
    EXPECT_EQ(item.Tooltip(), nullptr) << "the reader makes no tooltip";
    EXPECT_TRUE(item.Gradient());
    EXPECT_EQ(item.Style(), sFlatRoundRect);
    EXPECT_EQ(item.TLTextAlign(), alsRightBottom);
    EXPECT_EQ(item.GetBackColor(), RGB(0, 255, 0));
    EXPECT_EQ(item.GetEndDisabledColor(), Platform::clBtnFace) << "a system colour as the files write it";
    // Only the colours found in the file get a bit, just as if each had been set through its own
    // setter.
    EXPECT_EQ(item.ColorMask(), ItemColorBit::Back | ItemColorBit::EndDisabled);
    ASSERT_EQ(item.ParamCount(), 2) << "the earlier parameters go";
    EXPECT_EQ(item.GetParam(0), Variant(int32_t{7}));
    EXPECT_EQ(item.GetParam(1), Variant(std::string("any name")));
    EXPECT_EQ(item.Log.front(), "read 3");
    EXPECT_EQ(item.Log.back(), "redraw") << "for the colours, once all is read";
}

TEST(DrawItemXml, RedrawsAfterAReadOnlyWhenAColourWasEverSet) {
    const char* const hintOnly = "<TestItem><ORBRect><Hint>h</Hint></ORBRect></TestItem>";
    const char* const aColour = "<TestItem><ORBRect><BackColor>5</BackColor></ORBRect></TestItem>";
    // What counts is whether the item has any marked colour after the read, not whether this text
    // held one. In the last case the text has only a hint, yet the disabled colour set earlier
    // brings the redraw.
    const struct {
        const char* what;
        bool colourBefore;
        const char* text;
        bool redraw;
    } cases[] = {
        {"no colour", false, hintOnly, false},
        {"a colour read", false, aColour, true},
        {"a colour set before", true, hintOnly, true},
    };
    for (const auto& c : cases) {
        TestDrawItem item;
        if (c.colourBefore) item.SetDisabledColor(9);
        item.Log.clear();
        item.SetXMLStrings(c.text);
        // The redraw must come after the read and only once. The 2 is the flag value that
        // SetXMLStrings passes on.
        EXPECT_EQ(item.Log, c.redraw ? (Strings{"read 2", "redraw"}) : Strings{"read 2"}) << c.what;
    }
}

TEST(DrawItemXml, ReadsNothingButAnItemPartAndKeepsItsStyleForAnUnknownOrdinal) {
    TestDrawItem item;
    Dom::Document document;
    const Dom::Node root = TimelineXml::ParseDocument(
        "<TestItem><Caption>top</Caption><ORBRect><Caption>part</Caption><Style>7</Style>"
        "<TLTextAlign>-1</TLTextAlign></ORBRect></TestItem>",
        document);
    // The qualified name skips the override in TestDrawItem and hands the outer element straight
    // to the base reader. That element has a Caption of its own, which must not be taken.
    item.TORBDrawItem2::SetXMLString(root, 0);
    EXPECT_EQ(item.Caption(), "") << "the element is not an item part";
    // Through the override the reader gets to the ORBRect part. Its 7 and -1 are no known
    // ordinals, so style and alignment keep their starting values while the caption is read.
    item.SetXMLString(root, 0);
    EXPECT_EQ(item.Caption(), "part");
    EXPECT_EQ(item.Style(), sFlatRect);
    EXPECT_EQ(item.TLTextAlign(), alsCenterCenter);
}

TEST(DrawItemXml, TheShortFormReplacesAllButTheReadersColoursGradientAndStyle) {
    TestDrawItem source;
    Fill(source);
    TestDrawItem reader;
    // The reader gets values that differ from the source, so each check below can tell a kept
    // value from a replaced one.
    reader.SetBackColor(RGB(1, 2, 3));
    reader.SetStyle(sFlatRoundRect);
    reader.SetCaption("mine");
    reader.SetTLTextAlign(alsRightTop);
    reader.SetXMLStrings(source.GetXMLStrings());
    EXPECT_EQ(reader.GetBackColor(), RGB(1, 2, 3));
    // The source has a border colour of 255. A 0 here shows that the short form did not carry it,
    // and the mask below agrees.
    EXPECT_EQ(reader.GetBorderColor(), 0);
    EXPECT_EQ(reader.ColorMask(), ItemColorBit::Back);
    EXPECT_FALSE(reader.Gradient());
    EXPECT_EQ(reader.Style(), sFlatRoundRect);
    EXPECT_EQ(reader.Caption(), "Title 1");
    EXPECT_EQ(reader.Hint(), "Clip & one");
    EXPECT_TRUE(reader.ShowHint());
    EXPECT_FALSE(reader.Enabled());
    EXPECT_EQ(reader.TLTextAlign(), alsLeftTop);
    EXPECT_EQ(reader.ParamCount(), 3);

    // The reader holds three parameters by now, so ending with none shows that an empty list is
    // applied and not skipped.
    reader.SetXMLStrings(TestDrawItem().GetXMLStrings());
    EXPECT_EQ(reader.ParamCount(), 0) << "an item without parameters ends with none";
}

TEST(DrawItemXml, CopiesTheFullFormAndKeepsTheColoursTheSourceNeverSet) {
    TestDrawItem source;
    Fill(source);
    TestDrawItem target;
    TORBDrawItemColor2 set;
    // Given through a set, this colour has no bit in the mask. It can therefore show that a copy
    // leaves alone the colours its source never marked.
    set.ColorBack = RGB(4, 5, 6);
    target.AssignColors(set);
    target.AddParam(Variant(int32_t{1}));

    target.Copy(nullptr, 0);
    EXPECT_TRUE(target.Log.empty()) << "no source, no change and no redraw";
    EXPECT_EQ(target.ParamCount(), 1);

    // The value is 4294967301, and both the writer and the reader must see only the 5 in its low
    // 32 bits.
    target.Copy(&source, (int64_t{1} << 32) | 5);
    EXPECT_EQ(source.Log.back(), "write 5") << "the low half of the flags";
    EXPECT_EQ(target.Log.front(), "read 5");
    EXPECT_EQ(target.Log.back(), "redraw");
    // A copy goes through the full form, so writing both items out again compares everything that
    // form carries in one step.
    EXPECT_EQ(target.GetFullXMLStrings(), source.GetFullXMLStrings());
    EXPECT_EQ(target.GetBackColor(), RGB(4, 5, 6)) << "never set in the source";
    EXPECT_EQ(target.ColorMask(), source.ColorMask());
}

TEST(DrawItemXml, ParametersTravelWithACopyWhateverTheirType) {
    // Two dimensions of 3 and 4 make 12 elements of two bytes, which is the 24 bytes filled below.
    // Each byte gets its own value so that a lost or swapped one shows.
    auto array = Platform::SafeArray::Create(Platform::VT_I2, {{3, 0}, {4, 1}});
    for (uint8_t i = 0; i < 24; ++i) array->Data()[i] = i;
    // The values are those most easily lost in text: empty beside null, the smallest 64-bit
    // integer, a fraction with no exact binary form and a character that XML must escape.
    const std::vector<Variant> params = {
        Variant(),
        Variant::Null(),
        Variant::Boolean(false),
        Variant::Integer(Platform::VT_I8, INT64_MIN),
        Variant::Real(Platform::VT_R8, 0.1),
        Variant(std::string("a&b")),
        Variant::Array(std::move(array)),
    };
    TestDrawItem source;
    for (const Variant& param : params) source.AddParam(param);
    TestDrawItem target;
    target.Copy(&source, 0);
    // The count is checked first because GetParam past the end gives an empty Variant, which could
    // pass for a real empty parameter.
    ASSERT_EQ(target.ParamCount(), static_cast<int>(params.size()));
    for (size_t i = 0; i < params.size(); ++i)
        EXPECT_EQ(target.GetParam(static_cast<int>(i)), params[i]) << i;
}

// A read is not undone when it fails. What came before the bad parameter stays, here the caption,
// and what was not reached keeps its old value, here the hint. SetXMLStrings throws in that case,
// while Load turns the same failure into false.
TEST(DrawItemXml, AFailedReadKeepsWhatCameBeforeIt) {
    const std::string badParam = ReadFile(DataFile("ItemBadParam.xml"));
    TestDrawItem thrown;
    thrown.SetHint("mine");
    EXPECT_THROW(thrown.SetXMLStrings(badParam), TimelineXml::ConversionError);
    EXPECT_EQ(thrown.Caption(), "before");
    EXPECT_EQ(thrown.Hint(), "mine");

    TestDrawItem loaded;
    loaded.SetHint("mine");
    EXPECT_FALSE(loaded.Load(DataFile("ItemBadParam.xml"), 0));
    EXPECT_EQ(loaded.Caption(), "before");
    EXPECT_EQ(loaded.Hint(), "mine");

    const TestSupport::TempFolder folder;
    const std::string broken = folder.WriteFile("broken.xml", "<TestItem><ORBRect><Caption>x</Caption>");
    TestDrawItem item;
    EXPECT_THROW(item.SetXMLStrings("<TestItem><ORBRect><Caption>x</Caption>"), TimelineXml::ParseError);
    EXPECT_FALSE(item.Load(broken, 0));
    EXPECT_FALSE(item.Load(folder.Path() / "missing.xml", 0));
    // The text does hold a caption, but it is parsed as a whole before anything is read into the
    // item, so malformed XML changes nothing.
    EXPECT_EQ(item.Caption(), "");
}

}  // namespace
