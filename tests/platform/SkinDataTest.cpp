// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/SkinData.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

using Strings = std::vector<std::string>;

// Checks how skin data is read from ini files written by each test: records from the control
// section, colours from the colour section, and what a further load does to both. Names turns the
// loaded records into a list in their order, so that a test can compare a whole section at once. A
// successful load replaces everything, while a failed one leaves the former skin, so the order of
// the loads within a test matters.
Strings Names(const Skin::SkinData& skin) {
    Strings names;
    for (const auto& control : skin.Controls()) names.push_back(control->IDName);
    return names;
}

TEST(SkinData, ReadsTheControlSectionByKeyword) {
    const TestSupport::TempFolder folder;
    // The count is an upper bound on entry numbers, not a promise: with 2147483647 and the entries
    // 0 and 7, just those two records result. Skipped entries leave no gap, so in the second case
    // "e" is the only record although its number is 4.
    const struct {
        const char* what;
        const char* section;
        Strings records;
    } cases[] = {
        {"known keywords make records in order",
         "count=2\n0=first:button\n1=second:button\n",
         {"first", "second"}},
        {"unknown, capitalised, colonless and two-colon entries are skipped",
         "count=5\n0=a:line\n1=b:Button\n2=c\n3=d:button:x\n4=e:button\n",
         {"e"}},
        {"keys beyond count are not read", "count=1\n0=a:button\n1=b:button\n", {"a"}},
        {"a missing entry is skipped", "count=3\n0=a:button\n2=c:button\n", {"a", "c"}},
        {"no count, no records", "0=a:button\n", {}},
        {"a negative count reads nothing", "count=-1\n0=a:button\n", {}},
        {"names may repeat", "count=2\n0=a:button\n1=a:button\n", {"a", "a"}},
        {"a count beyond the entries reads the entries there are",
         "count=2147483647\n0=a:button\n7=b:button\n",
         {"a", "b"}},
        {"entries go by their numbers, not by their lines",
         "count=3\n2=c:button\n0=a:button\n1=b:button\n",
         {"a", "b", "c"}},
        {"only plain numbers name entries", "count=3\n01=a:button\n-0=b:button\n 2 =c:button\n", {"c"}},
    };
    for (const auto& c : cases) {
        Skin::SkinData skin;
        // The section is in small letters here and in capitals in the other tests: its case does
        // not matter, unlike that of the keywords.
        ASSERT_TRUE(
            skin.LoadFromFile(folder.WriteFile("skin.ini", std::string("[skincontrols]\n") + c.section)));
        EXPECT_EQ(Names(skin), c.records) << c.what;
        // Holds for the cases without records too: Empty tells whether a skin was loaded, not
        // whether it has controls.
        EXPECT_FALSE(skin.Empty()) << c.what;
    }
}

TEST(SkinData, FindsTheFirstRecordOfANameWithItsCase) {
    const TestSupport::TempFolder folder;
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(folder.WriteFile(
        "skin.ini", "[SKINCONTROLS]\ncount=3\n0=x:button\n1=resizebutton:button\n2=resizebutton:button\n")));
    // Records 1 and 2 share the name; the lower index wins.
    EXPECT_EQ(skin.GetControlIndex("resizebutton"), 1);
    EXPECT_EQ(skin.GetControlIndex("ResizeButton"), -1);
    EXPECT_EQ(skin.GetControlIndex(""), -1);
}

TEST(SkinData, IsEmptyUntilALoadSucceedsAndEachLoadReplacesTheSkin) {
    const TestSupport::TempFolder folder;
    Skin::SkinData skin;
    EXPECT_TRUE(skin.Empty());
    ASSERT_TRUE(skin.LoadFromFile(folder.WriteFile(
        "a.ini", "[SKINCOLORS]\ncBtnFace=255\ncBtnText=-16777197\n[SKINCONTROLS]\ncount=1\n0=a:button\n")));
    EXPECT_EQ(skin.cBtnFace, 255);
    // -16777197 is -16777216 + 19, and the field keeps it as written instead of turning it into
    // the colour it refers to.
    EXPECT_EQ(skin.cBtnText, -16777197);  // system colour 19 as the skin files write it
    // Colours the file does not name take the system's.
    EXPECT_EQ(skin.cBtnShadow, Platform::SystemColor(16));
    EXPECT_EQ(skin.cWindow, Platform::SystemColor(5));

    ASSERT_TRUE(skin.LoadFromFile(folder.WriteFile("b.ini", "[SKINCOLORS]\ncWindow=7\n")));
    // b.ini does not mention this colour, so the 255 of a.ini must have been reset by the load.
    EXPECT_EQ(skin.cBtnFace, Platform::SystemColor(15));
    EXPECT_EQ(skin.cWindow, 7);
    EXPECT_EQ(Names(skin), Strings{});

    // A skin that cannot be read leaves the one loaded before.
    EXPECT_FALSE(skin.LoadFromFile((folder.Path() / "missing.ini").string()));
    EXPECT_FALSE(skin.Empty());
    EXPECT_EQ(skin.cWindow, 7);
}

TEST(SkinData, KeepsAHighlightColourBesideTheOthers) {
    const TestSupport::TempFolder folder;
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(folder.WriteFile("a.ini", "[SKINCOLORS]\ncWindow=7\n")));
    EXPECT_EQ(skin.cHighLight, Platform::SystemColor(13)) << "the system's highlight while the skin has none";
    // 1193046 is 0x123456 in decimal, the form the ini file holds.
    ASSERT_TRUE(skin.LoadFromFile(folder.WriteFile("b.ini", "[SKINCOLORS]\ncHighLight=1193046\n")));
    EXPECT_EQ(skin.cHighLight, 0x123456);
    Platform::IniFile saved;
    skin.SaveToCustomIniFile(saved);
    // The fallback 0 differs from the expected value, so a key that was not saved fails the check.
    EXPECT_EQ(saved.ReadInteger("SKINCOLORS", "cHighLight", 0), 0x123456);
}

}  // namespace
