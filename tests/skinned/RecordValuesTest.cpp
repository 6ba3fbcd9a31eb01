// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/skin/PackRecords.h"
#include "platform/skin/SkinData.h"
#include "platform/skin/SkinValues.h"
#include "skinned/ControlSkinRecords.h"
#include "skinned/TimelineSkinRecords.h"
#include "support/TempFolder.h"

namespace {

using Platform::IniFile;
using Platform::RECT;

// Builds the ini from text in memory, so the value tests need no file on disk.
IniFile Ini(const std::string& text) {
    IniFile ini;
    ini.LoadFromText(text);
    return ini;
}

// A valid number is 0 to 4096, without a sign, with spaces or tabs allowed around it but not
// inside. Empty or absent fields count as 0, and a fifth field is ignored.
TEST(RecordValues, RectsAndPointsAreNumbersWithinAPicture) {
    using Platform::POINT;
    const std::optional<RECT> invalid;
    // A point reads just the first two fields, so "0,0,20,16777215" is a valid point but no valid
    // rect. The literal with \x02 is split in two because the c of "cursorindex" is a hex digit
    // and would otherwise become part of the escape.
    const struct {
        const char* value;
        std::optional<RECT> rect;
        std::optional<POINT> point;
    } cases[] = {
        {"-5,2,10,20", invalid, std::nullopt},
        {" 1 , 2 ,3,4", RECT{1, 2, 3, 4}, POINT{1, 2}},
        {"\t1\t,2,3,4", RECT{1, 2, 3, 4}, POINT{1, 2}},
        {"7,8", RECT{7, 8, 0, 0}, POINT{7, 8}},
        {"a,b,c,d", invalid, std::nullopt},
        {"1,2,3,4,5", RECT{1, 2, 3, 4}, POINT{1, 2}},
        {"99999999999,1x2,,4", invalid, std::nullopt},
        {"", RECT{0, 0, 0, 0}, POINT{0, 0}},
        {",,,", RECT{0, 0, 0, 0}, POINT{0, 0}},
        {"0,0,4096,4096", RECT{0, 0, 4096, 4096}, POINT{0, 0}},
        {"0,0,20,16777215", invalid, POINT{0, 0}},
        {"4097,0", invalid, std::nullopt},
        {"148,149,348,449\x02"
         "cursorindex=5013",
         invalid, POINT{148, 149}},
        {"1 2,3,4,5", invalid, std::nullopt},
        {"+1,2,3,4", invalid, std::nullopt},
        {"1,2,3,4\r", RECT{1, 2, 3, 4}, POINT{1, 2}},
    };
    for (const auto& c : cases) {
        const IniFile ini = Ini(std::string("[S]\nr=") + c.value + "\np=" + c.value + '\n');
        EXPECT_EQ(Skin::ReadRect(ini, "S", "r"), c.rect) << c.value;
        EXPECT_EQ(Skin::ReadPoint(ini, "S", "p"), c.point) << c.value;
    }
    // A missing key differs from an empty value: the first gives the caller's default, the second
    // gives zeros.
    const IniFile none = Ini("[S]\n");
    EXPECT_EQ(Skin::ReadRect(none, "S", "r", {1, 2, 3, 4}), (RECT{1, 2, 3, 4}))
        << "a missing key gives the default";

    // Writing does not check the range: -5 is stored as given, and it is the next read that
    // refuses it.
    IniFile written;
    Skin::WriteRect(written, "S", "r", {-5, 2, 10, 20});
    EXPECT_EQ(written.ReadString("S", "r", ""), "-5,2,10,20");
    EXPECT_EQ(Skin::ReadRect(written, "S", "r"), invalid);
}

// The same 0 to 4096 range as for rect fields. The two int32_t extremes can be parsed as numbers
// and are refused for their size or sign alone.
TEST(RecordValues, PixelIntegersAreNumbersWithinAPicture) {
    const struct {
        const char* value;
        std::optional<int32_t> pixels;
    } cases[] = {
        {"0", 0},
        {" 4096\t", 4096},
        {"4097", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"2147483647", std::nullopt},
        {"-2147483648", std::nullopt},
        {"1,2", std::nullopt},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Skin::ReadPixels(Ini(std::string("[S]\nn=") + c.value + '\n'), "S", "n"), c.pixels)
            << c.value;
    // The default is handed back unchecked, so a caller can use -1, which could not come from a
    // value in the file.
    EXPECT_EQ(Skin::ReadPixels(Ini("[S]\n"), "S", "n", -1), -1) << "a missing key gives the default";
}

// A record with an invalid entry makes the whole skin invalid, whichever
// kind of record has it and wherever the entry is.
TEST(RecordValues, AnInvalidEntryRefusesTheSkinAndKeepsTheOneInUse) {
    // Several sections put a valid entry before the bad one, so the reported key must be the one
    // at fault and not simply the first. The last case has its fault in a rect that is looked up
    // by a name listed in RectNames.
    const struct {
        const char* keyword;
        const char* section;
        const char* key;
    } cases[] = {
        {"maskspin", "skinrect=0,0,20,16777215\n", "skinrect"},
        {"maskspin", "lefttoppoint=2,2\nrightbottompoint=98,2x0\n", "rightbottompoint"},
        {"multytrim", "ZoomRectLeft=36,30,42,-44\n", "ZoomRectLeft"},
        {"multytrim", "MarkerRect=0,0,10,10\nYForMarker=2147483647\n", "YForMarker"},
        {"formshadow", "LeftSpacing=3\nBottomSpacing=4097\n", "BottomSpacing"},
        {"line", "DrawOffset=-1\n", "DrawOffset"},
        {"button",
         "skinrect=148,149,348,449\x02"
         "cursorindex=5013\n",
         "skinrect"},
        {"gauge", "skinrect=0,0,5000,10\nother=1\n", "skinrect"},
        {"ucpitemview", "RectNames=a b\na=1,2,3,4\nb=1,2,3,4\nb.Client=0,0,1e3,4\n", "b.Client"},
    };
    const TestSupport::TempFolder folder;
    for (const auto& c : cases) {
        // The valid "fine" record comes first, so finding no controls afterwards proves that
        // records read before the fault are dropped too.
        const std::string text = std::string("[SKINCONTROLS]\ncount=2\n0=fine:button\n1=r:") + c.keyword +
                                 "\n[fine]\nskinrect=0,0,9,9\n[r]\n" + c.section;
        Skin::SkinData read;
        const std::optional<Skin::SkinData::InvalidEntry> invalid = read.ReadCtrls(Ini(text));
        ASSERT_TRUE(invalid.has_value()) << c.keyword;
        EXPECT_EQ(invalid->section, "r") << c.keyword;
        EXPECT_EQ(invalid->key, c.key) << c.keyword;
        EXPECT_TRUE(read.Controls().empty()) << c.keyword << ": no record of a skin that is refused";

        Skin::SkinData skin;
        // This skin is in use when the bad one arrives; its colour 7 and its record "old" are what
        // must survive.
        ASSERT_TRUE(skin.LoadFromFile(folder.WriteFile("old.ini",
                                                       "[SKINCOLORS]\ncWindow=7\n"
                                                       "[SKINCONTROLS]\ncount=1\n0=old:button\n")));
        int changes = 0;
        // Listeners act on this signal as the announcement of a change, so a refused load must not
        // send it.
        QObject::connect(&skin, &Skin::SkinData::aboutToChange, [&changes] { ++changes; });
        // The new file's colour section is valid and stands before the bad record. A load that
        // applied values as it went would leave cWindow at 9.
        EXPECT_FALSE(skin.LoadFromFile(folder.WriteFile("new.ini", "[SKINCOLORS]\ncWindow=9\n" + text)))
            << c.keyword;
        EXPECT_EQ(changes, 0) << c.keyword;
        EXPECT_EQ(skin.cWindow, 7) << c.keyword;
        // Ends the test before the index below could reach into an empty list.
        ASSERT_EQ(skin.Controls().size(), 1U) << c.keyword;
        EXPECT_EQ(skin.Controls()[0]->IDName, "old") << c.keyword;
    }
}

// The text "1" reads as true, while "2" and "true" read as false. Style names are found anywhere
// in the value, so "xfsunderlinex" still sets underline.
TEST(RecordValues, BooleansAndFontStyles) {
    const IniFile ini = Ini("[S]\none=1\ntwo=2\nword=true\nstyles=fsitalic,fsbold\nloose=xfsunderlinex\n");
    EXPECT_TRUE(Skin::ReadBoolean(ini, "S", "one"));
    EXPECT_FALSE(Skin::ReadBoolean(ini, "S", "two"));
    EXPECT_FALSE(Skin::ReadBoolean(ini, "S", "word"));
    EXPECT_TRUE(Skin::ReadBoolean(ini, "S", "missing", true));

    IniFile written;
    // Read as italic then bold, written as bold then italic: the order in the file is not kept, as
    // the styles are held as separate flags.
    Skin::WriteFontStyles(written, "S", "styles", Skin::ReadFontStyles(ini, "S", "styles"));
    EXPECT_EQ(written.ReadString("S", "styles", ""), "fsbold,fsitalic");
    EXPECT_EQ(Skin::ReadFontStyles(ini, "S", "loose"), (Platform::TFontStyles{.fsUnderline = true}));
    Skin::WriteFontStyles(written, "S", "none", {});
    EXPECT_EQ(written.ReadString("S", "none", "-"), "");
}

// The colour is a negative number in the file. If loading replaced it with a resolved colour, the
// save would write a different number and the skin would lose its reference to the system colour.
TEST(RecordValues, ASystemColourKeepsItsStoredValue) {
    Skin::SkinData skin;
    skin.ReadCtrls(Ini("[SKINCONTROLS]\ncount=1\n0=t:timeline\n[t]\nCursorColor=-16777197\n"));
    IniFile saved;
    skin.WriteCtrls(saved);
    EXPECT_EQ(saved.ReadString("t", "CursorColor", ""), "-16777197");
}

// The record made from a skin whose only entry is "name:keyword", with the
// given section.
template <class Record>
std::unique_ptr<Skin::SkinData> Loaded(const std::string& keyword, const std::string& section) {
    // The skin is a QObject and cannot be copied, so it is returned by pointer. It holds the
    // records, and callers must keep it for as long as they use one.
    auto skin = std::make_unique<Skin::SkinData>();
    skin->ReadCtrls(Ini("[SKINCONTROLS]\ncount=1\n0=r:" + keyword + "\n[r]\n" + section));
    // Checks that the keyword produced the expected class. If the skin was refused there is no
    // record, and at(0) throws instead of reading past the end.
    EXPECT_NE(dynamic_cast<const Record*>(skin->Controls().at(0).get()), nullptr) << keyword;
    return skin;
}

// The reference points into the skin and is valid only while the skin lives. A record of another
// class makes the cast throw std::bad_cast.
template <class Record>
const Record& Only(const Skin::SkinData& skin) {
    return dynamic_cast<const Record&>(*skin.Controls().at(0));
}

// Each section leaves out the keys under test. An index of -1 means none is chosen, which 0 could
// not express because it is a usable index.
TEST(RecordValues, MissingKeysTakeTheirReadDefaults) {
    const auto line = Loaded<TORBLineSkinData>("line", "skinrect=1,2,3,4\n");
    EXPECT_EQ(Only<TORBLineSkinData>(*line).DrawOffset, 0);
    EXPECT_EQ(Only<TORBLineSkinData>(*line).PictureIndex, -1) << "no picture unless the skin names one";
    EXPECT_EQ(Only<TORBLineSkinData>(*line).CursorIndex, -1);
    const auto button = Loaded<Skin::SkinRecord>("button", "");
    EXPECT_EQ(Only<Skin::SkinRecord>(*button).PictureIndex, -1);
    EXPECT_EQ(Only<Skin::SkinRecord>(*button).MaskPictureIndex, -1);

    const auto shadow = Loaded<TNCTFormShadowSkinData>("formshadow", "LeftSpacing=3\n");
    EXPECT_EQ(Only<TNCTFormShadowSkinData>(*shadow).FormImageIndex, -1);
    const auto spin = Loaded<TNCTMaskSpinSkinData>("maskspin", "");
    EXPECT_EQ(Only<TNCTMaskSpinSkinData>(*spin).SkinUpDownName, "vupdown");
    EXPECT_EQ(Only<TNCTMaskSpinSkinData>(*spin).SkinButtonName, "resizebutton");
    // FrameSize is present, so this record also shows that a given key is read while its
    // neighbours take their defaults.
    const auto slider = Loaded<TORBSliderSkinData>("orbslider", "FrameSize=4\n");
    EXPECT_EQ(Only<TORBSliderSkinData>(*slider).MaskButtonPicture, -1);
    EXPECT_EQ(Only<TORBSliderSkinData>(*slider).OrientationType, -1);
    EXPECT_EQ(Only<TORBSliderSkinData>(*slider).FrameSize, 4);
}

// There are two defaults: 12 for a record made in code and 14 for one loaded from a section
// without the key. Merging them would change one of the two cases. A save writes the 12 out, so
// the file then states its height.
TEST(RecordValues, TheDiscBarsFontHeightDependsOnWhereTheRecordCameFrom) {
    const TNCTDiskInfoSkinData made("bar");
    EXPECT_EQ(made.fontheight, 12);
    EXPECT_EQ(made.fontname, "Arial");
    IniFile saved;
    made.SaveToFile(saved);
    EXPECT_EQ(saved.ReadString("bar", "fontheight", ""), "12");

    const auto loaded = Loaded<TNCTDiskInfoSkinData>("diskinfo", "fontcolor=5\n");
    EXPECT_EQ(Only<TNCTDiskInfoSkinData>(*loaded).fontheight, 14);
    EXPECT_EQ(Only<TNCTDiskInfoSkinData>(*loaded).fontname, "Arial");
}

}  // namespace
