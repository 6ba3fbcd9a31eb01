// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PresetCollection.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "designer/PresetFiles.h"
#include "support/TempFolder.h"

namespace {

using namespace PresetTest;
namespace fs = std::filesystem;

// The loading events of a collection as text.
struct EventLog {
    // The handlers capture this, so the log must stay at its address and be alive during every
    // load of the collection.
    explicit EventLog(TPresetCollection& collection) {
        collection.OnLoadBegin = [this](TPresetCollection&) { events.push_back("begin"); };
        collection.OnLoadProgress = [this](TPresetCollection&, int32_t percent) {
            events.push_back(std::to_string(percent));
        };
        collection.OnLoadEnd = [this](TPresetCollection&) { events.push_back("end"); };
    }
    std::vector<std::string> events;
};

// Links to files are listed, while folders, links to folders and hidden files are not. The order
// is not plain byte order, which would put "A" (0x41) before "_" (0x5F); "A" and "a" stay side by
// side, and the UTF-8 name comes last.
TEST(PresetFolder, ListsVisibleRegularFilesInNameOrder) {
    TestSupport::TempFolder folder;
    for (const char* name : {"b.xml", "\xC3\x84.xml", "a.xml", "A.xml", "_x.xml", ".hidden.xml"})
        folder.WriteFile(name, "x");
    fs::create_directory(folder.Path() / "folder");
    fs::create_symlink(folder.Path() / "b.xml", folder.Path() / "link.xml");
    fs::create_directory_symlink(folder.Path() / "folder", folder.Path() / "folder-link");
    std::vector<std::string> expected;
    for (const char* name : {"_x.xml", "A.xml", "a.xml", "b.xml", "link.xml", "\xC3\x84.xml"})
        expected.push_back((folder.Path() / name).string());
    EXPECT_EQ(PresetFiles::ListPresetFiles(folder.Path().string()), expected);
    EXPECT_TRUE(PresetFiles::ListPresetFiles((folder.Path() / "missing").string()).empty());
}

// Files are taken in the order of their file names, not of the preset names inside them, and
// subfolders are not entered. Files of another kind and files that hold no preset are skipped
// without failing the load.
TEST(PresetCollection, LoadFolderAddsThePresetsOfTheKindInNameOrder) {
    TestSupport::TempFolder folder;
    const fs::path& path = folder.Path();
    // The returned preset object goes away at the end of the statement; only its file is needed
    // here, for LoadFolder to find.
    ASSERT_NE(WritePreset(path, "b-menu.xml", "Second", ptMenu, 0), nullptr);
    ASSERT_NE(WritePreset(path, "A-menu.xml", "First", ptMenu, -2), nullptr);
    ASSERT_NE(WritePreset(path, "button.xml", "Button", ptButton, -1), nullptr);
    ASSERT_NE(WritePreset(path, ".hidden.xml", "Hidden", ptMenu, -1), nullptr);
    ASSERT_NE(WritePreset(path / "sub", "inner.xml", "Inner", ptMenu, -1), nullptr);
    folder.WriteFile("Filters.xml", FiltersText({{"Nature", 0}}));
    folder.WriteFile("notes.xml", "<notes>not a preset</notes>");

    TPresetCollection collection;
    EventLog log(collection);
    ASSERT_TRUE(collection.LoadFolder(path.string(), ptMenu));
    // Progress counts all five visible files, also those that add nothing, and is reported as i *
    // 100 / 6 for i from 0 to 4: 4 * 100 / 6 is 66. So 100 is not reported, and "end" marks the
    // finish.
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "0", "16", "33", "50", "66", "end"}));
    EXPECT_EQ(ShownNames(collection), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(collection.GetPreset(0)->GetOwner(), &collection);
    EXPECT_EQ(collection.GetPreset(1)->GetIndex(), 1);

    // Kind -1 accepts presets of each kind, so the button joins the two menus, still in file name
    // order.
    TPresetCollection any;
    ASSERT_TRUE(any.LoadFolder(path.string(), -1));
    EXPECT_EQ(ShownNames(any), (std::vector<std::string>{"First", "Second", "Button"}));
}

// An empty folder is a success with nothing to do, a missing one a failure; neither may fire even
// the begin event.
TEST(PresetCollection, AnEmptyFolderFiresNothingAndAMissingOneFails) {
    TestSupport::TempFolder folder;
    TPresetCollection collection;
    EventLog log(collection);
    EXPECT_TRUE(collection.LoadFolder(folder.Path().string(), ptMenu));
    EXPECT_FALSE(collection.LoadFolder((folder.Path() / "missing").string(), ptMenu));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(collection.GetAllCount(), 0);
}

// Categories {0, 2}; presets in -2, -1, 0, 2, 2.
class FilteredCollection : public ::testing::Test {
protected:
    // The two filters differ in index and category id on purpose: filter 0 is category 0, but
    // filter 1 is category 2. Code that mixes up the two fails in the tests below.
    void SetUp() override {
        const std::string filters = fFolder.WriteFile("Filters.xml", FiltersText({{"Zero", 0}, {"Two", 2}}));
        ASSERT_EQ(fCollection.GetFilterManager().Load(filters), 2);
        for (const auto& [name, category] : std::vector<std::pair<std::string, int32_t>>{
                 {"user", -2}, {"none", -1}, {"zero", 0}, {"two-a", 2}, {"two-b", 2}})
            ASSERT_NE(AddPreset(fCollection, fFolder.Path(), name, category), nullptr);
    }

    // Declared before the collection, so the folder is still there when the collection is
    // destroyed.
    TestSupport::TempFolder fFolder;
    TPresetCollection fCollection;
};

// A filter set first, then another call, and what is shown after.
struct FilterCase {
    int32_t first;
    int32_t call;
    int32_t filterIndex;
    int32_t categoryId;
    std::vector<std::string> shown;
};

// A filter index of 0 or more picks a category from the filter list, -2 picks the user's presets
// and -1 shows everything. An index past the end, such as 2 with two filters, falls back to -1.
// The filter set first shows that the second call replaces the earlier state.
TEST_F(FilteredCollection, SetFilterNarrowsTheVisibleList) {
    const std::vector<std::string> all = {"user", "none", "zero", "two-a", "two-b"};
    const std::vector<FilterCase> cases = {
        {-1, 1, 1, 2, {"two-a", "two-b"}}, {0, 2, 0, 0, {"zero"}}, {-1, 2, -1, -1, all},
        {1, -2, -2, -2, {"user"}},         {1, -1, -1, -1, all},
    };
    for (const FilterCase& filter : cases) {
        SCOPED_TRACE(filter.call);
        fCollection.SetFilter(filter.first);
        fCollection.SetFilter(filter.call);
        EXPECT_EQ(fCollection.GetFilterIndex(), filter.filterIndex);
        EXPECT_EQ(fCollection.GetCategoryId(), filter.categoryId);
        EXPECT_EQ(ShownNames(fCollection), filter.shown);
        // Filtering only changes what is visible; the full list keeps all five presets.
        EXPECT_EQ(fCollection.GetAllCount(), 5);
    }
}

TEST_F(FilteredCollection, IndexesAreThoseOfTheVisibleList) {
    fCollection.SetFilter(1);
    TPreset* twoB = fCollection.GetItem(1);
    EXPECT_EQ(twoB->GetName(), "two-b");
    EXPECT_EQ(twoB->GetIndex(), 1);
    EXPECT_EQ(fCollection.IndexOf(twoB), 1);
    // GetPreset counts in the full list, where 2 is "zero". The filter hides it, so it has no
    // visible index.
    EXPECT_EQ(fCollection.IndexOf(fCollection.GetPreset(2)), -1);

    auto added = WritePreset(fFolder.Path(), "two-c.xml", "two-c", ptMenu, 2);
    // The result is the index in the visible list, 2 after "two-a" and "two-b", not the 5 of the
    // full list.
    EXPECT_EQ(fCollection.AddPreset(added.get()), 2);
    // The collection owns an accepted preset, so the unique_ptr has to let go or the preset would
    // be deleted twice.
    added.release();
    EXPECT_EQ(ShownNames(fCollection), (std::vector<std::string>{"two-a", "two-b", "two-c"}));

    // A preset that was never loaded is refused, and so is one that already has an owner, be it
    // this collection or another. A refused preset stays with its holder, which matters here
    // because this one lives on the stack.
    TPreset unloaded;
    EXPECT_EQ(fCollection.AddPreset(&unloaded), -1);
    EXPECT_EQ(fCollection.AddPreset(twoB), -1);
    TPresetCollection other;
    EXPECT_EQ(other.AddPreset(twoB), -1);
    EXPECT_EQ(twoB->GetOwner(), &fCollection);
    EXPECT_EQ(fCollection.GetAllCount(), 6);
    EXPECT_EQ(fCollection.GetCount(), 3);
    EXPECT_EQ(other.GetAllCount(), 0);
}

TEST_F(FilteredCollection, RemovePresetDeletesTheFileAndClearDeletesNone) {
    fCollection.SetFilter(1);
    // Copies the path first, since the preset is not to be used once RemovePreset has run.
    const std::string removed = fCollection.GetItem(0)->GetPath();
    fCollection.RemovePreset(0);
    EXPECT_FALSE(fs::exists(removed));
    EXPECT_EQ(ShownNames(fCollection), (std::vector<std::string>{"two-b"}));
    EXPECT_EQ(fCollection.GetAllCount(), 4);

    // Deleting through the preset itself must also take it out of its collection, not just remove
    // the file.
    fCollection.GetItem(0)->Delete();
    EXPECT_FALSE(fs::exists(fFolder.Path() / "two-b.xml"));
    EXPECT_EQ(fCollection.GetCount(), 0);

    fCollection.Clear();
    EXPECT_EQ(fCollection.GetAllCount(), 0);
    EXPECT_EQ(fCollection.GetCount(), 0);
    // Clear only drops the objects: the files of the three remaining presets are still there, and
    // just the two removed one by one are gone.
    EXPECT_EQ(FileNames(fFolder.Path()),
              (std::vector<std::string>{"Filters.xml", "none.xml", "user.xml", "zero.xml"}));
}

}  // namespace
