// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/skin/PackRecords.h"
#include "platform/skin/SkinData.h"
#include "platform/skin/SkinRecordFactory.h"
#include "skinned/FurtherSkinRecords.h"
#include "skinned/UcpSkinData.h"

namespace {

using namespace std::string_literals;
using Platform::RECT;

// The ini is gone when this returns, so what the tests read afterwards comes from the records
// alone.
std::unique_ptr<Skin::SkinData> ReadSkin(std::string_view text) {
    Platform::IniFile ini;
    ini.LoadFromText(text);
    auto skin = std::make_unique<Skin::SkinData>();
    skin->ReadCtrls(ini);
    return skin;
}

// The ini belongs to the caller, who can then look at the written keys as well as at the records
// read back from them.
std::unique_ptr<Skin::SkinData> WrittenAndReadBack(const Skin::SkinData& skin, Platform::IniFile& ini) {
    skin.WriteCtrls(ini);
    auto back = std::make_unique<Skin::SkinData>();
    back->ReadCtrls(ini);
    return back;
}

// The record belongs to the skin, which must outlive the reference. A record of another class
// makes the cast throw, and an empty list makes at(0) throw, so the test fails instead of reading
// a wrong object.
template <class Record>
const Record& Only(const Skin::SkinData& skin) {
    EXPECT_EQ(skin.Controls().size(), 1u);
    return dynamic_cast<const Record&>(*skin.Controls().at(0));
}

// --- the item view's named rects ---

constexpr std::string_view kItemView = R"([SKINCONTROLS]
count=1
0=Items:ucpitemview
[Items]
FontName=Tahoma
RectNames=" play   stop bare"
play=1,2,30,40
play.Client=3,4,28,38
stop=50,2,80,40
stop.Client=52,4,78,38
)";

// Shared by the test that reads and the one that saves and reads back, so both hold the list to
// the same order and numbers. The name "bare" has no rect keys at all: it still gets an entry,
// with both rects zero.
void ExpectRects(const UcpSkinData& record) {
    const std::vector<UcpItemViewRectInfo>& rects = record.Rects();
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].RectName, "play");
    EXPECT_EQ(rects[0].ItemRect, (RECT{1, 2, 30, 40}));
    EXPECT_EQ(rects[0].ItemClientRect, (RECT{3, 4, 28, 38}));
    EXPECT_EQ(rects[1].RectName, "stop");
    EXPECT_EQ(rects[1].ItemRect, (RECT{50, 2, 80, 40}));
    EXPECT_EQ(rects[1].ItemClientRect, (RECT{52, 4, 78, 38}));
    EXPECT_EQ(rects[2].RectName, "bare");
    EXPECT_EQ(rects[2].ItemRect, RECT{});
    EXPECT_EQ(rects[2].ItemClientRect, RECT{});
}

TEST(UcpSkinData, BlankSeparatedNamesGiveEntriesInOrderWithTheirRects) {
    const auto skin = ReadSkin(kItemView);
    const auto& record = Only<UcpSkinData>(*skin);
    // The text is kept as read, extra blanks included, and only the list is split. Runs of blanks
    // and the leading one give no empty names, hence three entries.
    EXPECT_EQ(record.RectNames, " play   stop bare");
    ExpectRects(record);
    EXPECT_EQ(record.FontName, "Tahoma");
    // The section has no such key, so this is the default.
    EXPECT_EQ(record.FontHeight, 12);
}

TEST(UcpSkinData, GetRectFindsANameOrItsClientRect) {
    const auto skin = ReadSkin(kItemView);
    const auto& record = Only<UcpSkinData>(*skin);
    // The suffix ".Client" picks the client rect of the name before it. Both the name and the
    // suffix are matched by case, so "Play" and "play.client" find nothing. A name that is not
    // found gives a zero rect, the same answer as for "bare", so a caller cannot tell the two
    // apart by the result.
    const struct {
        std::string_view name;
        RECT rect;
    } cases[] = {
        {"play", {1, 2, 30, 40}},
        {"play.Client", {3, 4, 28, 38}},
        {"stop.Client", {52, 4, 78, 38}},
        {"bare", {}},
        {"Play", {}},
        {"pause", {}},
        {"play.client", {}},
        {".Client", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(record.GetRect(c.name), c.rect) << c.name;
}

TEST(UcpSkinData, AddRectAppendsAndTheFirstEntryOfANameWins) {
    UcpSkinData record("Items");
    record.AddRect("a", {1, 1, 2, 2}, {});
    // The second "a" is kept in the list but hidden from GetRect. Its client rect is set while
    // that of the first is not, so the last check shows that the lookup stays with the first entry
    // and does not go on to find a filled one.
    record.AddRect("a", {5, 5, 6, 6}, {3, 3, 4, 4});
    ASSERT_EQ(record.Rects().size(), 2u);
    EXPECT_EQ(record.Rects()[1].ItemRect, (RECT{5, 5, 6, 6}));
    EXPECT_EQ(record.GetRect("a"), (RECT{1, 1, 2, 2}));
    EXPECT_EQ(record.GetRect("a.Client"), RECT{});
}

// Loading does not clear the list: one entry added by hand and two loads of three make 1 + 3 + 3 =
// 7. Index 4 is where the second load begins. Whoever reloads a record has to reckon with the
// repeated names.
TEST(UcpSkinData, ALoadAppendsToTheList) {
    Platform::IniFile ini;
    ini.LoadFromText(kItemView);
    UcpSkinData record("Items");
    record.AddRect("first", {9, 9, 9, 9}, {});
    record.LoadFromFile(ini);
    record.LoadFromFile(ini);
    ASSERT_EQ(record.Rects().size(), 7u);
    EXPECT_EQ(record.Rects()[0].RectName, "first");
    EXPECT_EQ(record.Rects()[4].RectName, "play");
}

TEST(UcpSkinData, AnEmptyListSavesRectNamesAsAnEmptyValue) {
    auto skin = ReadSkin("[SKINCONTROLS]\ncount=1\n0=Items:ucpitemview\n[Items]\nRectNames=\n");
    ASSERT_EQ(skin->Controls().size(), 1u);
    // Not const, unlike in the other tests, because the text is changed below while the list stays
    // empty.
    auto& record = dynamic_cast<UcpSkinData&>(*skin->Controls()[0]);
    ASSERT_TRUE(record.Rects().empty());
    // The list decides what is written, not the text last read.
    record.RectNames = "ghost";
    Platform::IniFile ini;
    skin->WriteCtrls(ini);
    // The key has to be there with nothing in it. The fallback "missing" tells that apart from a
    // key that was not written.
    EXPECT_TRUE(ini.ValueExists("Items", "RectNames"));
    EXPECT_EQ(ini.ReadString("Items", "RectNames", "missing"), "");
    EXPECT_FALSE(ini.ValueExists("Items", "ghost"));
}

TEST(UcpSkinData, SavedAndReadBackKeepsTheList) {
    const auto skin = ReadSkin(kItemView);
    Platform::IniFile ini;
    const auto back = WrittenAndReadBack(*skin, ini);
    const auto& record = Only<UcpSkinData>(*back);
    ExpectRects(record);
    // Saving joins the names from the list with single blanks, so " play   stop bare" does not
    // come back letter for letter.
    EXPECT_EQ(record.RectNames, "play stop bare");
    EXPECT_EQ(record.FontName, "Tahoma");
}

// --- defaults ---

template <class Record, class T>
Record ClassOf(T Record::*);

// Turns a member pointer into a plain function, so that fields of different classes and types fit
// in one table. ClassOf is declared without a body because it is used only inside decltype, to
// name the class. For an inherited field that is the class that declares it, and the cast works
// for that one too.
template <auto Field>
Skin::SkinValue FieldOf(const Skin::SkinRecord& record) {
    using Record = decltype(ClassOf(Field));
    // Casting to a reference throws if the keyword made a record of another class, so a wrong
    // class cannot pass for a wrong value.
    return dynamic_cast<const Record&>(record).*Field;
}

// One expected default. The key serves only to label a failure; the value is read through the
// function, so the two must be kept in step by hand.
struct DefaultCase {
    std::string_view keyword;
    std::string_view key;
    Skin::SkinValue value;
    Skin::SkinValue (*field)(const Skin::SkinRecord&);
};

// The strings carry the s suffix so that a std::string goes into the SkinValue and not a pointer
// to characters.
const DefaultCase kDefaults[] = {
    {"treecombobox", "LeftOffset", 1, FieldOf<&TNCTTreeComboBoxSkinData::LeftOffset>},
    {"treecombobox", "TriangleTransparentColor", 16711935,
     FieldOf<&TNCTTreeComboBoxSkinData::TriangleTransparentColor>},
    {"treecombobox", "SkinExtTreeViewName", "VUZExtTreeView"s,
     FieldOf<&TNCTTreeComboBoxSkinData::SkinExtTreeViewName>},
    {"traffgraphic", "AxisWidth", 1, FieldOf<&TNCTTraffGraphicSkinData::AxisWidth>},
    {"traffgraphic", "AxisColor", 32768, FieldOf<&TNCTTraffGraphicSkinData::AxisColor>},
    {"ncttreeview", "FontHeight", 12, FieldOf<&TNCTExtTreeViewSkinData::FontHeight>},
    {"ncttreeview", "ItemActiveColor", -16777197, FieldOf<&TNCTExtTreeViewSkinData::ItemActiveColor>},
    {"exttreeview", "ActiveLineColor", -16777197, FieldOf<&TNCTTreeViewSkinData::ActiveLineColor>},
    {"exttreeview", "Transparent", 16711935, FieldOf<&TNCTTreeViewSkinData::Transparent>},
    {"thumbnailbrowser", "LeftButtonSkinDataName", "button"s,
     FieldOf<&TNCTThumbnailBrowserData::LeftButtonSkinDataName>},
    {"thumbnailbrowser", "PLFontHeight1", 14, FieldOf<&TNCTThumbnailBrowserData::PLFontHeight1>},
    {"storyboard", "CaptionFontName", "Arial"s, FieldOf<&TNCTStoryBoardSkinData::CaptionFontName>},
    {"simplediagram", "FontColor", 16777215, FieldOf<&TNCTSimpleDiagramSkinData::FontColor>},
    {"simplediagram", "ActiveSectionColor", 3289650, FieldOf<&TNCTSimpleDiagramSkinData::ActiveSectionColor>},
    {"panellistview", "SkinCheckBoxName", "checkbox"s, FieldOf<&TNCTPanelListViewSkinData::SkinCheckBoxName>},
    {"ucpitemview", "FontHeight", 12, FieldOf<&UcpSkinData::FontHeight>},
};

TEST(FurtherSkinRecords, AMissingKeyReadsAsTheConstructorDefault) {
    for (const DefaultCase& c : kDefaults) {
        SCOPED_TRACE(std::string(c.keyword) + " " + std::string(c.key));
        // The section exists and holds one unrelated key. Reading it back as 3 proves that the
        // section was found, so the default comes from a key that is missing and not from a
        // section that was skipped.
        const auto skin = ReadSkin("[SKINCONTROLS]\ncount=1\n0=Rec:" + std::string(c.keyword) +
                                   "\n[Rec]\npictureindex=3\n");
        ASSERT_EQ(skin->Controls().size(), 1u);
        const Skin::SkinRecord& read = *skin->Controls()[0];
        EXPECT_EQ(read.PictureIndex, 3);
        EXPECT_EQ(c.field(read), c.value);
        // The same default has to hold for a record that the factory makes and nobody loads.
        // Checking both catches a load whose fallback differs from the constructor's value.
        const auto made = Skin::CurrentRecordFactory().Create(c.keyword, "Made");
        EXPECT_EQ(c.field(*made), c.value);
    }
}

// --- keywords and bases ---

constexpr std::string_view kEveryKeyword = R"([SKINCONTROLS]
count=11
0=Board:storyboard
1=Relation:relationTV
2=Device:videodevice
3=Thumbs:thumbnailbrowser
4=Traffic:traffgraphic
5=VUZTreeView:exttreeview
6=VUZExtTreeView:ncttreeview
7=Panels:panellistview
8=Diagram:simplediagram
9=Combo:treecombobox
10=Items:ucpitemview
)";

TEST(FurtherSkinRecords, EachKeywordMakesItsClassAndIsWrittenBackWithIt) {
    // In the order of the entries in kEveryKeyword, because the loop matches them by index.
    const struct {
        std::string_view entry;
        std::type_index type;
    } cases[] = {
        {"Board:storyboard", typeid(TNCTStoryBoardSkinData)},
        {"Relation:relationTV", typeid(TNCTRelationTVSkinData)},
        {"Device:videodevice", typeid(TNCTDeviceSkinData)},
        {"Thumbs:thumbnailbrowser", typeid(TNCTThumbnailBrowserData)},
        {"Traffic:traffgraphic", typeid(TNCTTraffGraphicSkinData)},
        {"VUZTreeView:exttreeview", typeid(TNCTTreeViewSkinData)},
        {"VUZExtTreeView:ncttreeview", typeid(TNCTExtTreeViewSkinData)},
        {"Panels:panellistview", typeid(TNCTPanelListViewSkinData)},
        {"Diagram:simplediagram", typeid(TNCTSimpleDiagramSkinData)},
        {"Combo:treecombobox", typeid(TNCTTreeComboBoxSkinData)},
        {"Items:ucpitemview", typeid(UcpSkinData)},
    };
    const auto skin = ReadSkin(kEveryKeyword);
    Platform::IniFile ini;
    const auto back = WrittenAndReadBack(*skin, ini);
    // Has to stop the test on a mismatch, since the loop below indexes by the number of cases.
    ASSERT_EQ(back->Controls().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].entry);
        // typeid of the object gives its exact class. A cast would also accept a derived one and
        // could miss a keyword that makes the wrong record.
        EXPECT_EQ(std::type_index(typeid(*skin->Controls()[i])), cases[i].type);
        EXPECT_EQ(std::type_index(typeid(*back->Controls()[i])), cases[i].type);
        // The entry is compared whole, so the keyword must be written with the same case as it was
        // read, as in "relationTV".
        EXPECT_EQ(ini.ReadString("SKINCONTROLS", std::to_string(i), ""), cases[i].entry);
    }
}

// The names cross over: the keyword exttreeview makes the TreeView class and ncttreeview makes the
// ExtTreeView class. Only the former derives from the common tree view record, and code that looks
// for that base will not find the latter.
TEST(FurtherSkinRecords, OnlyExtTreeViewIsATreeViewRecordAndKeepsTheTreeViewKeys) {
    const auto skin = ReadSkin(R"([SKINCONTROLS]
count=2
0=VUZTreeView:exttreeview
1=VUZExtTreeView:ncttreeview
[VUZTreeView]
fontname=Tahoma
bgcolor=255
SkinHeaderName=header
[VUZExtTreeView]
FontName=Verdana
)");
    Platform::IniFile ini;
    const auto back = WrittenAndReadBack(*skin, ini);
    ASSERT_EQ(back->Controls().size(), 2u);

    // A pointer cast gives null where a reference would throw, so a wrong base is reported as a
    // failed check.
    const auto* tree = dynamic_cast<const Skin::SkinTreeViewRecord*>(back->Controls()[0].get());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->FontName, "Tahoma");
    EXPECT_EQ(tree->BGColor, 255);
    EXPECT_EQ(dynamic_cast<const TNCTTreeViewSkinData&>(*tree).SkinHeaderName, "header");
    // Keys of the base and of the derived class side by side: saving has to write both parts into
    // the one section, including keys that the source text did not have.
    for (const char* key :
         {"pictureindex", "clientrect", "fontname", "bgcolor", "SkinHeaderName", "ActiveChecked"})
        EXPECT_TRUE(ini.ValueExists("VUZTreeView", key)) << key;

    const auto* ext = dynamic_cast<const TNCTExtTreeViewSkinData*>(back->Controls()[1].get());
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(dynamic_cast<const Skin::SkinTreeViewRecord*>(ext), nullptr);
    EXPECT_EQ(ext->FontName, "Verdana");
    EXPECT_TRUE(ini.ValueExists("VUZExtTreeView", "NotExpand"));
    // The base's keys must not appear here, which shows that this class writes only its own set.
    EXPECT_FALSE(ini.ValueExists("VUZExtTreeView", "clientrect"));
    EXPECT_FALSE(ini.ValueExists("VUZExtTreeView", "bgcolor"));
}

}  // namespace
