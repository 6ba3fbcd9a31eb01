// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include "platform/skin/PackRecords.h"
#include "platform/skin/SkinData.h"
#include "platform/skin/SkinValues.h"
#include "skinned/ControlSkinRecords.h"
#include "skinned/TimelineSkinRecords.h"

namespace {

using Platform::IniFile;
using Platform::RECT;

IniFile Ini(const std::string& text) {
    IniFile ini;
    ini.LoadFromText(text);
    return ini;
}

TEST(RecordValues, RectsAndPointsKeepOnlyTheirDigits) {
    const struct {
        const char* value;
        RECT rect;
    } cases[] = {
        {"-5,2,10,20", {5, 2, 10, 20}},
        {" 1 , 2 ,3,4", {1, 2, 3, 4}},
        {"7,8", {7, 8, 0, 0}},
        {"a,b,c,d", {0, 0, 0, 0}},
        {"1,2,3,4,5", {1, 2, 3, 4}},
        {"99999999999,1x2,,4", {2147483647, 12, 0, 4}},
        {"", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const IniFile ini = Ini(std::string("[S]\nr=") + c.value + "\np=" + c.value + '\n');
        EXPECT_EQ(Skin::ReadRect(ini, "S", "r"), c.rect) << c.value;
        EXPECT_EQ(Skin::ReadPoint(ini, "S", "p"), (Platform::POINT{c.rect.left, c.rect.top})) << c.value;
    }
    const IniFile none = Ini("[S]\n");
    EXPECT_EQ(Skin::ReadRect(none, "S", "r", {1, 2, 3, 4}), (RECT{1, 2, 3, 4}))
        << "a missing key gives the default";

    IniFile written;
    Skin::WriteRect(written, "S", "r", {-5, 2, 10, 20});
    EXPECT_EQ(written.ReadString("S", "r", ""), "-5,2,10,20");
    EXPECT_EQ(Skin::ReadRect(written, "S", "r"), (RECT{5, 2, 10, 20}));
}

TEST(RecordValues, BooleansAndFontStyles) {
    const IniFile ini = Ini("[S]\none=1\ntwo=2\nword=true\nstyles=fsitalic,fsbold\nloose=xfsunderlinex\n");
    EXPECT_TRUE(Skin::ReadBoolean(ini, "S", "one"));
    EXPECT_FALSE(Skin::ReadBoolean(ini, "S", "two"));
    EXPECT_FALSE(Skin::ReadBoolean(ini, "S", "word"));
    EXPECT_TRUE(Skin::ReadBoolean(ini, "S", "missing", true));

    IniFile written;
    Skin::WriteFontStyles(written, "S", "styles", Skin::ReadFontStyles(ini, "S", "styles"));
    EXPECT_EQ(written.ReadString("S", "styles", ""), "fsbold,fsitalic");
    EXPECT_EQ(Skin::ReadFontStyles(ini, "S", "loose"), (Platform::TFontStyles{.fsUnderline = true}));
    Skin::WriteFontStyles(written, "S", "none", {});
    EXPECT_EQ(written.ReadString("S", "none", "-"), "");
}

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
    auto skin = std::make_unique<Skin::SkinData>();
    skin->ReadCtrls(Ini("[SKINCONTROLS]\ncount=1\n0=r:" + keyword + "\n[r]\n" + section));
    EXPECT_NE(dynamic_cast<const Record*>(skin->Controls().at(0).get()), nullptr) << keyword;
    return skin;
}

template <class Record>
const Record& Only(const Skin::SkinData& skin) {
    return dynamic_cast<const Record&>(*skin.Controls().at(0));
}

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
    const auto slider = Loaded<TORBSliderSkinData>("orbslider", "FrameSize=4\n");
    EXPECT_EQ(Only<TORBSliderSkinData>(*slider).MaskButtonPicture, -1);
    EXPECT_EQ(Only<TORBSliderSkinData>(*slider).OrientationType, -1);
    EXPECT_EQ(Only<TORBSliderSkinData>(*slider).FrameSize, 4);
}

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
