// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "dvd/DVDEditor.h"
#include "platform/FileSizeLimit.h"
#include "platform/SpecialFolders.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;

// The settings live in a temporary folder in place of the user's
// application data, so no test writes under the home folder.
class EditorSettings : public ::testing::Test {
protected:
    void SetUp() override { Platform::SetApplicationDataFolder(fAppData.Path().string()); }
    void TearDown() override { Platform::SetApplicationDataFolder(""); }

    std::filesystem::path File() const {
        return fAppData.Path() / "VELTRIX" / "ORBTessaly" / "EditorSettings.xml";
    }
    std::string Read() const {
        std::ifstream file(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& text) const {
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << text;
    }

    TestSupport::TempFolder fAppData;
};

TEST_F(EditorSettings, TheFirstEditorWritesTheDefaults) {
    const Ref<TDVDEditor> editor = MakeRef<TDVDEditor>();
    EXPECT_EQ(Read(), "<editor_settings>\r\n</editor_settings>\r\n");
}

// What was read is written back at the end, whatever this version knows of
// it; a file that does not read is left as it is.
TEST_F(EditorSettings, TheLastReleaseSavesWhatWasRead) {
    // A file found at start and whether the end writes it back.
    struct Found {
        const char* name;
        std::string text;
        bool saved;
    };
    const Found cases[] = {
        {"settings of a later version", "<editor_settings>\r\n<grid>8</grid>\r\n</editor_settings>\r\n",
         true},
        {"damaged", "<editor_settings><grid>", false},
        {"another document", "<project/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text);
        Ref<TDVDEditor> editor = MakeRef<TDVDEditor>();
        EXPECT_EQ(Read(), c.text) << "loading leaves the file";
        std::filesystem::remove(File());
        editor->fSettings->Load();
        editor.Reset();
        EXPECT_EQ(Read(), c.saved ? c.text : "") << "saved at the end";
    }
}

// Refused unread like a damaged file, and so never written over.
TEST_F(EditorSettings, AFileTooLargeToReadIsLeftAsItIs) {
    std::filesystem::create_directories(File().parent_path());
    const std::uintmax_t size = Platform::kMaxReadFileSize + 1;
    fAppData.WriteSparseFile(std::filesystem::relative(File(), fAppData.Path()).string(), "<editor_settings>",
                             size);
    { const Ref<TDVDEditor> editor = MakeRef<TDVDEditor>(); }
    EXPECT_EQ(std::filesystem::file_size(File()), size);
}

}  // namespace
