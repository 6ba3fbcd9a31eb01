// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/Preset.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "dvd/DVDEditorSettings.h"
#include "platform/SpecialFolders.h"
#include "platform/XmlDom.h"
#include "support/FileSizeCap.h"
#include "support/TempFolder.h"
#include "support/XmlDeclarations.h"

namespace {

using namespace PresetTest;
namespace fs = std::filesystem;

// Checks a preset's life on disk: reading the golden menu file, creating, renaming, saving,
// fetching data and deleting, and what remains when one of these fails. Tests write into temporary
// folders and then look at the object and at the bytes or names in the folder, often reading back
// through a second TPreset. The golden file ties both directions together, since it must open to
// known values and Create must produce the same bytes from those values. kData is the data element
// inside that file, so it serves both as input to Create and as the expected result of GetData.
const std::string kData = "<brush_style kind=\"0\"><color>16711680</color></brush_style>\r\n";

std::string GoldenPath() {
    return (fs::path(TESSALY_TEST_DATA) / "preset-menu.xml").string();
}

// The document's text as the XML reader gives it back.
std::string Reparsed(const std::string& text) {
    Dom::Document document;
    // Text that does not load becomes an empty string instead of failing here, so the problem
    // shows as a mismatch in the caller's comparison.
    return document.LoadText(text) ? document.RawText() : std::string();
}

TEST(Preset, TheGoldenFileReadsAndIsWrittenByteForByte) {
    TPreset golden;
    ASSERT_TRUE(golden.Open(GoldenPath()));
    EXPECT_EQ(golden.GetName(), "M\xC3\xA4rchen");
    EXPECT_EQ(golden.GetType(), ptMenu);
    EXPECT_EQ(golden.GetCategory(), kUserPresetCategory);
    ASSERT_NE(golden.GetThumbnail(), nullptr);
    // The size is asserted before the pixels are touched, because the comparison below reads a
    // fixed 2 x 2 x 4 = 16 bytes from the raw pointer.
    ASSERT_EQ(golden.GetThumbnail()->GetWidth(), 2u);
    ASSERT_EQ(golden.GetThumbnail()->GetHeight(), 2u);
    // B, G, R, A, rows in the order the PNG stores them: red, green; blue, half-transparent white.
    const std::vector<uint8_t> pixels = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 128};
    const auto thumbnailPixels = golden.GetThumbnail()->Pixels();
    ASSERT_NE(thumbnailPixels, nullptr);
    const uint8_t* data = thumbnailPixels->Data();
    EXPECT_EQ(std::vector<uint8_t>(data, data + pixels.size()), pixels);
    std::string read;
    ASSERT_TRUE(golden.GetData(read));
    // Both sides pass through the same reader, so the comparison is about the XML as parsed and
    // not about details such as line ends, which an XML parser normalises.
    EXPECT_EQ(Reparsed(read), Reparsed(kData));

    TestSupport::TempFolder folder;
    // The second half goes the other way: the values just read, with the decoded thumbnail, must
    // give back the golden bytes. The folder "Menu" does not exist yet, so the last flag has it
    // made, and the flag before it asks for a numbered name, which turns Menu.xml into Menu_0.xml.
    const auto made = TPreset::Create("M\xC3\xA4rchen", ptMenu, kUserPresetCategory, golden.GetThumbnail(),
                                      kData, (folder.Path() / "Menu" / "Menu.xml").string(), true, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetPath(), (folder.Path() / "Menu" / "Menu_0.xml").string());
    EXPECT_TRUE(made->IsLoaded());
    EXPECT_EQ(made->GetOwner(), nullptr);
    EXPECT_EQ(ReadBytes(made->GetPath()), Golden("preset-menu.xml"));
}

// A preset another XML tool wrote opens with a declaration.
TEST(Preset, DeclarationsAreReadOrRefusedByTheirEncoding) {
    TestSupport::TempFolder folder;
    const std::string golden = ReadBytes(GoldenPath());
    for (const TestSupport::XmlDeclaration& d : TestSupport::XmlDeclarations()) {
        SCOPED_TRACE(d.name);
        // A new preset for each row, since a preset that is already open refuses another Open.
        TPreset preset;
        const bool read = d.refused.empty();
        ASSERT_EQ(preset.Open(folder.WriteFile("declared.xml", d.text + golden)), read);
        // For a refused declaration the failed Open is the whole expectation; there are no values
        // to compare.
        if (!read) continue;
        EXPECT_EQ(preset.GetName(), "M\xC3\xA4rchen");
        std::string data;
        ASSERT_TRUE(preset.GetData(data));
        EXPECT_EQ(Reparsed(data), Reparsed(kData));
    }
}

TEST(Preset, WithoutAThumbnailTheElementIsEmptyAndReadsBackAsNone) {
    TestSupport::TempFolder folder;
    const auto made = TPreset::Create("Plain", ptBrush, 3, nullptr, kData,
                                      (folder.Path() / "Brush.xml").string(), false, false);
    ASSERT_NE(made, nullptr);
    // The element is written even without a picture, with only a line break between its tags.
    // Reading needs a thumbnail element ahead of preset_data, so leaving it out would change the
    // format.
    EXPECT_NE(ReadBytes(made->GetPath()).find("<thumbnail>\r\n</thumbnail>\r\n<preset_data>"),
              std::string::npos);
    TPreset read;
    ASSERT_TRUE(read.Open(made->GetPath()));
    EXPECT_EQ(read.GetThumbnail(), nullptr);
    EXPECT_EQ(read.GetName(), "Plain");
    EXPECT_EQ(read.GetCategory(), 3);
}

TEST(Preset, OpenIsRefusedForABoundPreset) {
    TPreset preset;
    ASSERT_TRUE(preset.Open(GoldenPath()));
    // The second Open fails even though it names the same file. Only Close, which puts the name,
    // path, type and thumbnail back to their unbound values, makes the object usable for Open
    // again.
    EXPECT_FALSE(preset.Open(GoldenPath()));
    preset.Close();
    EXPECT_FALSE(preset.IsLoaded());
    EXPECT_EQ(preset.GetName(), "");
    EXPECT_EQ(preset.GetPath(), "");
    EXPECT_EQ(preset.GetType(), -1);
    EXPECT_EQ(preset.GetThumbnail(), nullptr);
    EXPECT_TRUE(preset.Open(GoldenPath()));
}

// One change to the golden file and whether the preset still reads.
struct Mutation {
    const char* what;
    std::string from;
    std::string to;
    bool reads;
    // Compared only for rows that read. The default fits rows that keep sub_type="-2"; the row
    // that drops the attribute expects kNoPresetCategory instead.
    int32_t category = kUserPresetCategory;
};

// The rows separate what the reader insists on from what it tolerates. The root must be "preset",
// name must come before type and be Base64, and thumbnail must be the first element with
// preset_data present. The position or absence of sub_type, an unknown attribute and an element
// after preset_data do no harm.
TEST(Preset, ReadingIsStrictAboutTheOrderOfTheFile) {
    const std::string golden = Golden("preset-menu.xml");
    // Has to match the golden file's bytes, line ends included, or the row that removes it would
    // have nothing to replace.
    const std::string data = "<preset_data>\r\n" + kData + "</preset_data>\r\n";
    // The space after "<preset" and the ">" after "</preset" keep the replacements off the
    // preset_data tags, so only the root element is renamed.
    const std::string presets =
        Replaced(Replaced(golden, "<preset ", "<presets "), "</preset>", "</presets>");
    const std::vector<Mutation> mutations = {
        {"root presets", golden, presets, false},
        {"type before name", "name=\"TcOkcmNoZW4=\" type=\"5\"", "type=\"5\" name=\"TcOkcmNoZW4=\"", false},
        {"name not Base64", "TcOkcmNoZW4=", "M\xC3\xA4rchen", false},
        {"thumbnail not first", "<thumbnail>\r\n", "<note/>\r\n<thumbnail>\r\n", false},
        {"preset_data missing", data, "", false},
        {"empty file", golden, "", false},
        {"not XML", golden, "no preset at all", false},
        {"sub_type first", "name=\"TcOkcmNoZW4=\" type=\"5\" sub_type=\"-2\"",
         "sub_type=\"-2\" name=\"TcOkcmNoZW4=\" type=\"5\"", true},
        {"sub_type missing", " sub_type=\"-2\"", "", true, kNoPresetCategory},
        {"an extra attribute", "sub_type=\"-2\"", "sub_type=\"-2\" author=\"x\"", true},
        {"a Windows-1252 name", "TcOkcmNoZW4=", "TeRyY2hlbg==", true},
        {"a trailing element", "</preset_data>\r\n", "</preset_data>\r\n<extra/>\r\n", true},
    };
    TestSupport::TempFolder folder;
    for (const Mutation& mutation : mutations) {
        SCOPED_TRACE(mutation.what);
        const std::string text = Replaced(golden, mutation.from, mutation.to);
        // Catches a row whose "from" text does not occur in the golden file. Without it, a row
        // meant to read would pass on the unchanged file and test nothing.
        ASSERT_NE(text, golden);
        TPreset preset;
        EXPECT_EQ(preset.Open(folder.WriteFile("mutated.xml", text)), mutation.reads);
        EXPECT_EQ(preset.IsLoaded(), mutation.reads);
        if (!mutation.reads) continue;
        EXPECT_EQ(preset.GetName(), "M\xC3\xA4rchen");
        EXPECT_EQ(preset.GetType(), ptMenu);
        EXPECT_EQ(preset.GetCategory(), mutation.category);
    }
}

// A copy of the golden preset in a temporary folder, opened.
class OpenedPreset : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on an
    // open preset.
    void SetUp() override { ASSERT_TRUE(fPreset.Open(fPath)); }

    // The order of these members matters: fPath is initialised by writing fGolden into fFolder, so
    // both must be declared before it. Destruction runs in reverse, so the preset goes before the
    // folder that holds its file.
    TestSupport::TempFolder fFolder;
    const std::string fGolden = Golden("preset-menu.xml");
    const std::string fPath = fFolder.WriteFile("Menu_0.xml", fGolden);
    TPreset fPreset;
};

TEST_F(OpenedPreset, GetDataFailsOnAFileDamagedAfterOpen) {
    // The preset stays open while its file is cut in half beneath it. GetData must notice this,
    // which shows that it depends on the file's present content, and must leave the caller's
    // string untouched when it fails.
    fFolder.WriteFile("Menu_0.xml", fGolden.substr(0, fGolden.size() / 2));
    std::string data = "before";
    EXPECT_FALSE(fPreset.GetData(data));
    EXPECT_EQ(data, "before");
    EXPECT_FALSE(TPreset().GetData(data));
}

// Files already in the folder and the name a new Menu preset gets.
struct UniqueCase {
    std::vector<std::string> existing;
    std::string expected;
};

TEST(Preset, NewFilesTakeTheFirstFreeNumber) {
    // With Menu_0 and Menu_1 present the next number is 2, but with only Menu_1 present the gap at
    // 0 is used. A plain Menu.xml does not count as taken, and the plain name is not used even
    // when it is free.
    const std::vector<UniqueCase> cases = {
        {{}, "Menu_0.xml"},
        {{"Menu_0.xml", "Menu_1.xml"}, "Menu_2.xml"},
        {{"Menu_1.xml"}, "Menu_0.xml"},
        {{"Menu.xml"}, "Menu_0.xml"},
    };
    for (const UniqueCase& unique : cases) {
        SCOPED_TRACE(unique.expected);
        TestSupport::TempFolder folder;
        for (const std::string& name : unique.existing) folder.WriteFile(name, "taken");
        const auto made = TPreset::Create("M", ptMenu, -1, nullptr, kData,
                                          (folder.Path() / "Menu.xml").string(), true, false);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetPath(), (folder.Path() / unique.expected).string());
        // The files were filled with "taken", so any overwriting by Create would show here.
        for (const std::string& name : unique.existing) EXPECT_EQ(ReadBytes(folder.Path() / name), "taken");
    }
}

TEST(Preset, AMissingFolderIsMadeOnlyWhenAskedFor) {
    TestSupport::TempFolder folder;
    const fs::path path = folder.Path() / "a" / "b" / "Menu.xml";
    // Without the last flag the call gives null and must not leave even the outer folder "a"
    // behind; with it, both missing levels are made.
    EXPECT_EQ(TPreset::Create("M", ptMenu, -1, nullptr, kData, path.string(), true, false), nullptr);
    EXPECT_FALSE(fs::exists(folder.Path() / "a"));
    const auto made = TPreset::Create("M", ptMenu, -1, nullptr, kData, path.string(), true, true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "a" / "b" / "Menu_0.xml"));
}

TEST_F(OpenedPreset, RenameRewritesTheNameAndKeepsTheData) {
    ASSERT_TRUE(fPreset.Rename("Winter"));
    EXPECT_EQ(fPreset.GetPath(), fPath);
    // A second preset reads the file, so the checks see what Rename wrote and not what fPreset
    // holds in memory.
    TPreset read;
    ASSERT_TRUE(read.Open(fPath));
    EXPECT_EQ(read.GetName(), "Winter");
    EXPECT_EQ(read.GetCategory(), kUserPresetCategory);
    EXPECT_NE(ReadBytes(fPath).find("name=\"V2ludGVy\""), std::string::npos);
    std::string data;
    ASSERT_TRUE(read.GetData(data));
    EXPECT_EQ(Reparsed(data), Reparsed(kData));
    EXPECT_FALSE(TPreset().Rename("Unbound"));
}

TEST_F(OpenedPreset, DeleteOfAnUnownedPresetRemovesItsFileAndClosesIt) {
    fPreset.Delete();
    EXPECT_FALSE(fs::exists(fPath));
    EXPECT_FALSE(fPreset.IsLoaded());
}

// A write that cannot be made: the folder is a regular file, or the file
// size limit stops the write midway.
TEST(Preset, CreateThatCannotWriteGivesNullAndLeavesNoFile) {
    TestSupport::TempFolder folder;
    const std::string blocker = folder.WriteFile("blocker", "a file, not a folder");
    // Asking for missing folders to be made does not help here, as "blocker" exists already and is
    // not a folder.
    EXPECT_EQ(TPreset::Create("M", ptMenu, -1, nullptr, kData, blocker + "/Menu.xml", true, true), nullptr);
    EXPECT_EQ(ReadBytes(blocker), "a file, not a folder");

    const fs::path full = folder.Path() / "full";
    fs::create_directory(full);
    {
        // The cap is confined to this block, so it no longer applies when the folder is examined.
        // That listing must be empty: a partly written file would show up in it.
        TestSupport::FileSizeCap cap(16);
        EXPECT_EQ(TPreset::Create("M", ptMenu, -1, nullptr, kData, (full / "Menu.xml").string(), true, false),
                  nullptr);
    }
    EXPECT_TRUE(FileNames(full).empty());
}

TEST_F(OpenedPreset, RenameOfAnUnreadableFileLeavesItAsItWas) {
    const std::string damaged = fGolden.substr(0, 40);
    fFolder.WriteFile("Menu_0.xml", damaged);
    // Rename needs the rest of the file to write it again under the new name. If that cannot be
    // read, the rename fails, the damaged bytes stay and the old name remains in memory.
    EXPECT_FALSE(fPreset.Rename("Lost"));
    EXPECT_EQ(ReadBytes(fPath), damaged);
    EXPECT_EQ(fPreset.GetName(), "M\xC3\xA4rchen");

    fs::remove(fPath);
    // With the file gone, a rename must not bring it back.
    EXPECT_FALSE(fPreset.Rename("Lost"));
    EXPECT_FALSE(fs::exists(fPath));
}

// The file size limit stops the write midway, as a full disc would.
TEST_F(OpenedPreset, ASaveThatFailsLeavesTheOldFileWhole) {
    {
        TestSupport::FileSizeCap cap(64);
        EXPECT_FALSE(fPreset.Save(kData));
        EXPECT_FALSE(fPreset.Rename("Lost"));
    }
    EXPECT_EQ(ReadBytes(fPath), fGolden);
    // The preset's own file must be the only entry, so a helper file left by the failed writes
    // would fail the test.
    EXPECT_EQ(FileNames(fFolder.Path()), std::vector<std::string>{"Menu_0.xml"});
    EXPECT_EQ(fPreset.GetName(), "M\xC3\xA4rchen");
}

TEST(Preset, EveryKindHasItsFolderAndFileName) {
    // Indexed by the numeric preset type, so the order is part of the check: Menu is at 5, the
    // type stored in the golden file.
    const std::vector<std::string> kinds = {"Button", "Page", "Brush", "Text", "Background", "Menu"};
    for (int32_t type = 0; type < 6; ++type) {
        EXPECT_EQ(GetPresetFolderName(type), kinds[static_cast<size_t>(type)] + "/");
        EXPECT_EQ(GetPresetFileName(type), kinds[static_cast<size_t>(type)] + ".xml");
    }
    // One step outside the valid range 0 to 5 on either side gives an empty string.
    EXPECT_EQ(GetPresetFolderName(-1), "");
    EXPECT_EQ(GetPresetFileName(6), "");

    // One folder is given with a trailing slash and the other without; the expected paths have a
    // single slash at the join in both cases.
    Platform::SetProgramFolder("/opt/tessaly/");
    Platform::SetApplicationDataFolder("/home/u/.local/share");
    const TDVDEditorSettings settings;
    EXPECT_EQ(GetInstalledPresetFolder(settings, ptMenu), "/opt/tessaly/Presets/Menu/");
    EXPECT_EQ(GetFiltersFileName(settings, ptBackground), "/opt/tessaly/Presets/Background/Filters.xml");
    EXPECT_EQ(GetUserPresetFolder(settings, ptButton),
              "/home/u/.local/share/VELTRIX/ORBTessaly/Presets/Button/");
    // These folders outlive the test within the process, so they are emptied again for the tests
    // that run after it.
    Platform::SetProgramFolder("");
    Platform::SetApplicationDataFolder("");
}

}  // namespace
