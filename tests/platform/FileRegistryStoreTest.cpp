// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/FileRegistryStore.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

using Platform::RegistryNode;
using Platform::RegistryRoot;
using Platform::RegistryValue;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(RegistryText, ReadsTheDocumentedFormat) {
    const std::string text =
        "tessaly-settings 1\n"
        "# a comment, then a value of the root key\n"
        "key\n"
        "dword \"Top\" 4294967295\n"
        "\n"
        "key \"Software\" \"VELTRIX\" \"Tessaly\"\n"
        "string \"HelpPath\" \"/usr/share/help\"\n"
        "string \"Odd \\\"name\\\"\" \"tab\\x09and\\\\back\\x0a\"\n"
        "binary \"Ratio\" 000000000000F03f\n"
        "binary \"Empty\"\n"
        "key \"Software\" \"Empty key\"\n";
    RegistryNode tree;
    ASSERT_TRUE(Platform::RegistryFromText(text, tree));

    EXPECT_EQ(*tree.FindValue("top"), RegistryValue(uint32_t{4294967295}));
    RegistryNode* key = tree.Find("software\\veltrix\\tessaly");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(*key->FindValue("HelpPath"), RegistryValue(std::string("/usr/share/help")));
    EXPECT_EQ(*key->FindValue("Odd \"name\""), RegistryValue(std::string("tab\tand\\back\n")));
    EXPECT_EQ(*key->FindValue("Ratio"), RegistryValue(std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(*key->FindValue("Empty"), RegistryValue(std::vector<uint8_t>{}));
    EXPECT_NE(tree.Find("Software\\Empty key"), nullptr);
}

TEST(RegistryText, RefusesWhatIsNotTheFormat) {
    const char* const bad[] = {
        "",
        "tessaly-settings 2\nkey\n",
        "key\nstring \"a\" \"b\"\n",                            // no header
        "tessaly-settings 1\nstring \"a\" \"b\"\n",             // a value before any key
        "tessaly-settings 1\nkey\nstring \"a\" \"b\n",          // open quote
        "tessaly-settings 1\nkey\nstring \"a\" \"\\q\"\n",      // unknown escape
        "tessaly-settings 1\nkey\nstring \"a\" \"b\" extra\n",  // trailing text
        "tessaly-settings 1\nkey\ndword \"a\" 4294967296\n",    // beyond 32 bits
        "tessaly-settings 1\nkey\ndword \"a\" -1\n",            // no sign
        "tessaly-settings 1\nkey\nbinary \"a\" abc\n",          // odd digits
        "tessaly-settings 1\nkey\nbinary \"a\" zz\n",           // not hex
        "tessaly-settings 1\nkey\nfloat \"a\" 1.5\n",           // unknown type
        "tessaly-settings 1\nkey \"a\\\\b\"\n",                 // a level holding the separator
        "tessaly-settings 1\nkey \"\"\n",                       // an empty level
        "tessaly-settings 1\nkeys\n",                           // unknown word
    };
    for (const char* text : bad) {
        RegistryNode tree;
        EXPECT_FALSE(Platform::RegistryFromText(text, tree)) << text;
    }
}

TEST(FileRegistryStore, SeesChangesMadeByAnotherWriter) {
    const TestSupport::TempFolder folder;
    Platform::FileRegistryStore first(folder.Path());
    Platform::FileRegistryStore second(folder.Path());
    const auto write = [](Platform::RegistryStore& store, uint32_t value) {
        auto key = store.Open(RegistryRoot::CurrentUser, "A", true, Platform::KEY_ALL_ACCESS);
        key->Node().SetValue("V", value);
        key->Changed();
    };
    const auto read = [](Platform::RegistryStore& store) {
        auto key = store.Open(RegistryRoot::CurrentUser, "A", false, Platform::KEY_READ);
        return std::get<uint32_t>(*key->Node().FindValue("V"));
    };
    write(first, 1);
    EXPECT_EQ(read(second), 1u);
    write(second, 2);
    EXPECT_EQ(read(first), 2u);
    EXPECT_FALSE(first.Open(RegistryRoot::LocalMachine, "A", false, Platform::KEY_READ));
}

TEST(FileRegistryStore, NeverOverwritesAFileItCouldNotParse) {
    const TestSupport::TempFolder folder;
    Platform::FileRegistryStore store(folder.Path());
    const std::filesystem::path file = store.FileOf(RegistryRoot::LocalMachine);
    const std::string garbage = "tessaly-settings 1\nkey\ndword \"half";
    folder.WriteFile(file.filename(), garbage);

    EXPECT_FALSE(store.Open(RegistryRoot::LocalMachine, "A", false, Platform::KEY_READ));
    {
        auto key = store.Open(RegistryRoot::LocalMachine, "A", true, Platform::KEY_ALL_ACCESS);
        key->Node().SetValue("V", std::string("new"));
    }
    EXPECT_EQ(ReadAll(file.string() + ".bad"), garbage);
    Platform::FileRegistryStore reader(folder.Path());
    auto key = reader.Open(RegistryRoot::LocalMachine, "a", false, Platform::KEY_READ);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key->Node().FindValue("v"), RegistryValue(std::string("new")));
}

// Refused unread, like a file that cannot be opened, and never replaced.
TEST(FileRegistryStore, LeavesAFileTooLargeToReadAlone) {
    const TestSupport::TempFolder folder;
    Platform::FileRegistryStore store(folder.Path());
    const std::filesystem::path file = store.FileOf(RegistryRoot::CurrentUser);
    const std::uintmax_t size = Platform::kMaxReadFileSize + 1;
    folder.WriteSparseFile(file.filename(), "tessaly-settings 1\n", size);

    EXPECT_FALSE(store.Open(RegistryRoot::CurrentUser, "A", false, Platform::KEY_READ));
    {
        auto key = store.Open(RegistryRoot::CurrentUser, "A", true, Platform::KEY_ALL_ACCESS);
        ASSERT_TRUE(key);
        key->Node().SetValue("V", std::string("new"));
    }
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad"));
}

TEST(FileRegistryStore, DefaultFolderFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", "/config/here", 1);
    EXPECT_EQ(Platform::FileRegistryStore::DefaultFolder(), "/config/here/tessaly");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(Platform::FileRegistryStore::DefaultFolder(),
              std::filesystem::path(std::getenv("HOME")) / ".config" / "tessaly");
    if (saved != nullptr)
        setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
