// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include "platform/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

using Platform::IniFile;
using Platform::kMaxReadFileSize;
using Strings = std::vector<std::string>;

TEST(IniFile, ReadsSectionsAndNamesInOrderWithoutRegardToCase) {
    IniFile ini;
    ini.LoadFromText(
        "\xEF\xBB\xBF; a comment\r\n"
        "before=ignored\r\n"
        "[Colors]\r\n"
        "  Face = 12 \r\n"
        "# another comment\r\n"
        "no equals sign\r\n"
        "Text=\"  two blanks  \"\r\n"
        "Face=second\r\n"
        "[ Controls ]\n"
        "count=2\n"
        "0=a:button=x\n"
        "[colors]\n"
        "Shadow=7\n");
    EXPECT_EQ(ini.ReadSections(), (Strings{"Colors", "Controls"}));
    EXPECT_EQ(ini.ReadSection("COLORS"), (Strings{"Face", "Text", "Shadow"}));
    EXPECT_EQ(ini.ReadString("colors", "FACE", "-"), "12");
    EXPECT_EQ(ini.ReadString("Colors", "Text", "-"), "  two blanks  ");
    EXPECT_EQ(ini.ReadString("Controls", "0", "-"), "a:button=x");
    EXPECT_TRUE(ini.SectionExists("controls"));
    EXPECT_FALSE(ini.SectionExists("before"));
    EXPECT_TRUE(ini.ValueExists("Colors", "shadow"));
    EXPECT_FALSE(ini.ValueExists("Colors", "before"));
    EXPECT_EQ(ini.ReadString("Missing", "Face", "-"), "-");
    EXPECT_EQ(ini.ReadSection("Missing"), Strings{});
}

TEST(IniFile, ReadsDecimalIntegersOnly) {
    IniFile ini;
    ini.LoadFromText("[n]\na=42\nb=-16777197\nc=12abc\nd=\ne=0x10\nf=99999999999\ng=+5\ni=+-5\nj=1.5\n");
    const struct {
        const char* name;
        int32_t expected;
    } cases[] = {{"a", 42}, {"b", -16777197}, {"c", -1}, {"d", -1}, {"e", -1},
                 {"f", -1}, {"g", 5},         {"h", -1}, {"i", -1}, {"j", -1}};
    for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("n", c.name, -1), c.expected) << c.name;
}

TEST(IniFile, LoadsFilesAndReadsWindowsTextAsSuch) {
    const TestSupport::TempFolder folder;
    const std::string path = folder.WriteFile("skin.ini", "[S]\nname=caf\xE9\n");
    IniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(path));
    EXPECT_EQ(ini.ReadString("S", "name", ""), "caf\xC3\xA9");

    EXPECT_FALSE(ini.LoadFromFile((folder.Path() / "missing.ini").string()));
    EXPECT_EQ(ini.ReadSections(), Strings{});

    ASSERT_TRUE(ini.LoadFromFile(path));
    EXPECT_FALSE(
        ini.LoadFromFile(folder.WriteSparseFile("large.ini", "[S]\nname=x\n", kMaxReadFileSize + 1)));
    EXPECT_EQ(ini.ReadSections(), Strings{}) << "a file too large to read is refused like a missing one";
}

TEST(IniFile, WritesValuesInPlaceAndErasesSections) {
    IniFile ini;
    ini.LoadFromText("[A]\nx=1\nY=2\n[B]\nz=3\n[C]\nw=4\n");
    ini.WriteString("a", "y", "changed");
    ini.WriteInteger("A", "new", -7);
    ini.WriteString("D", "v", "line one\nline two");
    ini.EraseSection("b");
    ini.EraseSection("missing");
    EXPECT_EQ(ini.ReadSections(), (Strings{"A", "C", "D"}));
    EXPECT_EQ(ini.ReadSection("A"), (Strings{"x", "Y", "new"}))
        << "a written name keeps its place and spelling";
    EXPECT_EQ(ini.ReadString("A", "Y", ""), "changed");
    EXPECT_EQ(ini.ReadInteger("A", "new", 0), -7);
    EXPECT_EQ(ini.ReadString("c", "w", ""), "4") << "sections after an erased one are still found";
    EXPECT_EQ(ini.ReadString("D", "v", ""), "line one line two") << "a value stays one line";
    EXPECT_FALSE(ini.SectionExists("B"));
}

TEST(IniFile, SavedTextReadsBackTheSame) {
    IniFile ini;
    ini.LoadFromText("[S]\nplain=a b\nempty=\n");
    ini.WriteString("S", "blanks", "  padded  ");
    ini.WriteString("S", "quoted", "\"in quotes\"");
    ini.WriteString("S", "text", "caf\xC3\xA9;#=[x]");
    ini.WriteString("T", "n", "1");

    const TestSupport::TempFolder folder;
    const std::string path = (folder.Path() / "saved.ini").string();
    ASSERT_TRUE(ini.SaveToFile(path));
    IniFile back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.Text(), ini.Text());
    EXPECT_EQ(back.ReadSections(), (Strings{"S", "T"}));
    EXPECT_EQ(back.ReadSection("S"), (Strings{"plain", "empty", "blanks", "quoted", "text"}));
    for (const std::string& name : ini.ReadSection("S"))
        EXPECT_EQ(back.ReadString("S", name, "-"), ini.ReadString("S", name, "+")) << name;

    EXPECT_FALSE(ini.SaveToFile((folder.Path() / "no-such-folder" / "saved.ini").string()));
}

}  // namespace
