// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/FilterManager.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "designer/PresetCollection.h"
#include "support/QtWarnings.h"
#include "support/TempFolder.h"
#include "support/XmlDeclarations.h"

namespace {

using namespace PresetTest;
namespace fs = std::filesystem;
using Filter = TFilterManager::TFilter;

// Checks how the filter manager reads, changes and saves its list of categories, and what deleting
// one does to the presets of the collection that owns the manager. Load() binds the manager to a
// path even when nothing can be read there, and a changed list is written to that path when the
// collection is destroyed. Tests of the saved file therefore let the collection go out of scope
// first, and the temporary folder is declared before it so that it lives longer. Entries() turns
// the list into name and id pairs for comparison.
std::vector<std::pair<std::string, int32_t>> Entries(const TFilterManager& manager) {
    std::vector<std::pair<std::string, int32_t>> entries;
    for (int32_t i = 0; i < manager.GetCount(); ++i)
        entries.emplace_back(manager.GetFilter(i)->name, manager.GetFilter(i)->id);
    return entries;
}

TEST(FilterManager, ANewCategoryTakesAnIdNoCategoryAndNoPresetUses) {
    TestSupport::TempFolder folder;
    TPresetCollection collection;
    TFilterManager& manager = collection.GetFilterManager();
    manager.Load(folder.WriteFile("Filters.xml", FiltersText({{"Zero", 0}, {"Two", 2}})));
    ASSERT_NE(AddPreset(collection, folder.Path(), "one", 1), nullptr);
    // AddFilter() returns the index, not the id. Categories hold ids 0 and 2 and a preset still
    // holds 1, so the new category gets 3; taking 1 would have adopted that preset.
    EXPECT_EQ(manager.AddFilter("Three"), 2);
    EXPECT_EQ(manager.GetFilter(2)->id, 3);
    EXPECT_EQ(manager.AddFilter("Four"), 3);
    EXPECT_EQ(manager.GetFilter(3)->id, 4);
}

TEST(FilterManager, TheGoldenFileReadsAndIsWrittenBackByteForByte) {
    TestSupport::TempFolder folder;
    const std::string path = folder.WriteFile("Filters.xml", Golden("Filters.xml"));
    {
        TPresetCollection collection;
        TFilterManager& manager = collection.GetFilterManager();
        ASSERT_EQ(manager.Load(path), 3);
        EXPECT_TRUE(manager.IsLoaded());
        // Entries keep the order of the file, not that of their ids, and an empty name is a valid
        // entry.
        const std::vector<std::pair<std::string, int32_t>> expected = {
            {"Landscapes", 0}, {"", 5}, {"F\xC3\xAAtes", 2}};
        EXPECT_EQ(Entries(manager), expected);
        // With other content on disc, the final comparison can pass only if the manager really
        // wrote the file.
        folder.WriteFile("Filters.xml", "changed on disc");
        // Adding and deleting again leaves the same three entries but still marks the list as
        // changed, which brings about the write.
        ASSERT_EQ(manager.AddFilter("Passing"), 3);
        manager.DeleteFilter(3, false);
    }
    EXPECT_EQ(ReadBytes(path), Golden("Filters.xml"));
}

// A file another XML tool wrote opens with a declaration.
TEST(FilterManager, DeclarationsAreReadOrRefusedByTheirEncoding) {
    TestSupport::TempFolder folder;
    for (const TestSupport::XmlDeclaration& d : TestSupport::XmlDeclarations()) {
        SCOPED_TRACE(d.name);
        TPresetCollection collection;
        // A declaration whose refused text is not empty yields no entries; the others give the
        // three of the golden file.
        EXPECT_EQ(collection.GetFilterManager().Load(
                      folder.WriteFile("Filters.xml", d.text + Golden("Filters.xml"))),
                  d.refused.empty() ? 3 : 0);
    }
}

// A filter element between two good ones, and the entries read.
struct FilterReading {
    const char* what;
    std::string element;
    std::vector<std::pair<std::string, int32_t>> entries;
};

TEST(FilterManager, DamagedEntriesAreSkippedAndAReadingErrorKeepsWhatCameBefore) {
    const std::string before = "<filter>\r\n<type>0</type>\r\n<name>QQ==</name>\r\n</filter>\r\n";
    // The name stands before the type here, so the order of the child elements must not matter.
    const std::string after = "<filter>\r\n<name>Qg==</name>\r\n<type>9</type>\r\n</filter>\r\n";
    const std::pair<std::string, int32_t> a = {"A", 0};
    const std::pair<std::string, int32_t> b = {"B", 9};
    // A missing type, a type of -1 or a name that is not valid Base64 drops that entry alone, and
    // B is still read. A type that is not a number, an empty filter or a foreign element ends the
    // reading, so only A stays. A missing name is no damage and gives an empty one.
    const std::vector<FilterReading> cases = {
        {"good", "", {a, b}},
        {"without type", "<filter><name>Qw==</name></filter>", {a, b}},
        {"type -1", "<filter><type>-1</type><name>Qw==</name></filter>", {a, b}},
        {"bad Base64 name", "<filter><type>4</type><name>C</name></filter>", {a, b}},
        {"missing name", "<filter><type>4</type></filter>", {a, {"", 4}, b}},
        {"type not a number", "<filter><type>four</type></filter>", {a}},
        {"an empty filter", "<filter></filter>", {a}},
        {"another element", "<category><type>4</type></category>", {a}},
    };
    TestSupport::TempFolder folder;
    for (const FilterReading& reading : cases) {
        SCOPED_TRACE(reading.what);
        const std::string text = "<filter_set>\r\n" + before + reading.element + after + "</filter_set>\r\n";
        TPresetCollection collection;
        EXPECT_EQ(collection.GetFilterManager().Load(folder.WriteFile("Filters.xml", text)),
                  static_cast<int32_t>(reading.entries.size()));
        EXPECT_EQ(Entries(collection.GetFilterManager()), reading.entries);
    }
    // An empty file and a foreign root element both give an empty list.
    for (const std::string& text : {std::string(), std::string("<filters/>")}) {
        TPresetCollection collection;
        EXPECT_EQ(collection.GetFilterManager().Load(folder.WriteFile("Filters.xml", text)), 0);
    }
    TPresetCollection collection;
    EXPECT_EQ(collection.GetFilterManager().Load((folder.Path() / "missing.xml").string()), 0);
    // A missing file counts as loaded, with no entries.
    EXPECT_TRUE(collection.GetFilterManager().IsLoaded());
}

TEST(FilterManager, TheFileIsWrittenAtTheEndOnlyWhenChanged) {
    TestSupport::TempFolder folder;
    const std::string unchanged = "<filter_set><filter><type>1</type><name>QQ==</name></filter></filter_set>";
    const std::string path = folder.WriteFile("Filters.xml", unchanged);
    {
        TPresetCollection collection;
        collection.GetFilterManager().Load(path);
    }
    EXPECT_EQ(ReadBytes(path), unchanged);
    {
        TPresetCollection collection;
        collection.GetFilterManager().Load(path);
        collection.GetFilterManager().Clear();
        // Clear() changes only the list in memory; the file stays as it was until the collection
        // goes.
        EXPECT_EQ(ReadBytes(path), unchanged);
    }
    EXPECT_EQ(ReadBytes(path), FiltersText({}));
    {
        // Without a Load() there is no path to write to, so the change is dropped and no file
        // appears in the folder.
        TPresetCollection unbound;
        unbound.GetFilterManager().AddFilter("Nowhere");
    }
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"Filters.xml"});
}

TEST(FilterManager, AFileThatCannotBeWrittenIsLogged) {
    TestSupport::TempFolder folder;
    // A plain file stands where the path needs a folder, so neither reading nor writing below it
    // can succeed.
    const std::string blocker = folder.WriteFile("Menu", "a file, not a folder");
    TestSupport::QtWarnings warnings;
    {
        TPresetCollection collection;
        EXPECT_EQ(collection.GetFilterManager().Load(blocker + "/Filters.xml"), 0);
        // Makes the list differ, since an unchanged one would not be written at all.
        collection.GetFilterManager().AddFilter("Lost");
    }
    // Exactly one warning is expected, although loading from the same path gave nothing either.
    ASSERT_EQ(warnings.warnings.size(), 1u);
    EXPECT_NE(warnings.warnings[0].find(blocker + "/Filters.xml"), std::string::npos);
    EXPECT_EQ(ReadBytes(blocker), "a file, not a folder");
}

// The filter shown while category 1 (id 2) goes with its presets, and what
// is shown after.
struct DeleteCase {
    // An index into the list of categories, or -1 for all presets, or -2 for the presets whose
    // category is -2.
    int32_t shown;
    bool deletePresets;
    int32_t filterIndex;
    int32_t categoryId;
    std::vector<std::string> visible;
};

TEST(FilterManager, DeletingACategoryRemovesOnlyItsPresetsAndKeepsTheShownOne) {
    const std::vector<std::string> others = {"zero", "five", "user"};
    // Deleting index 1 moves Five from index 2 to 1, and the shown filter follows it with id 5
    // unchanged. If the deleted category was itself shown, the view falls back to -1, all presets.
    // Index 0 and the special value -2 stay as they are.
    const std::vector<DeleteCase> cases = {
        {-1, true, -1, -1, others}, {1, true, -1, -1, others},    {0, true, 0, 0, {"zero"}},
        {2, true, 1, 5, {"five"}},  {-2, true, -2, -2, {"user"}}, {2, false, 1, 5, {"five"}},
    };
    for (const DeleteCase& test : cases) {
        SCOPED_TRACE(test.shown);
        TestSupport::TempFolder folder;
        TPresetCollection collection;
        TFilterManager& manager = collection.GetFilterManager();
        manager.Load(folder.WriteFile("Filters.xml", FiltersText({{"Zero", 0}, {"Two", 2}, {"Five", 5}})));
        // The two presets of category 2 are not neighbours, so a removal that loses its place in
        // the list would show up.
        for (const auto& [name, category] : std::vector<std::pair<std::string, int32_t>>{
                 {"zero", 0}, {"two-a", 2}, {"five", 5}, {"two-b", 2}, {"user", -2}})
            ASSERT_NE(AddPreset(collection, folder.Path(), name, category), nullptr);
        collection.SetFilter(test.shown);

        manager.DeleteFilter(1, test.deletePresets);

        EXPECT_EQ(Entries(manager), (std::vector<std::pair<std::string, int32_t>>{{"Zero", 0}, {"Five", 5}}));
        EXPECT_EQ(collection.GetFilterIndex(), test.filterIndex);
        EXPECT_EQ(collection.GetCategoryId(), test.categoryId);
        EXPECT_EQ(ShownNames(collection), test.visible);
        // Without deletePresets the two presets outlive their category, both as files and in the
        // collection, so the count stays at 5 and does not drop to 3.
        const bool kept = !test.deletePresets;
        EXPECT_EQ(fs::exists(folder.Path() / "two-a.xml"), kept);
        EXPECT_EQ(fs::exists(folder.Path() / "two-b.xml"), kept);
        EXPECT_EQ(collection.GetAllCount(), kept ? 5 : 3);
        for (const std::string& name : others) EXPECT_TRUE(fs::exists(folder.Path() / (name + ".xml")));
    }
}

}  // namespace
