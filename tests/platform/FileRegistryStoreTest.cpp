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

// Checks the text format of the registry tree, then the store that keeps such a text for each root
// in a folder. The text tests parse into a RegistryNode, write it out and compare, covering names,
// escapes, number ranges and depth. The store tests put a file in a temporary folder, open keys
// through one store and look at the disk or at a second store on the same folder to see what was
// really saved. Two files get special care: one that cannot be parsed is moved to a ".bad" name,
// while one too large to read stays where it is.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    // A file that could not be opened inserts nothing, so the result is "". The tests rely on this
    // when they expect "" for a ".bad" file that does not exist.
    text << file.rdbuf();
    return text.str();
}

// A "\"-separated path of levels named "L1" to "Ln", and the key line naming it.
std::string DeepPath(size_t levels) {
    std::string path;
    // The path begins with a separator: two levels give "\L1\L2". That lets a caller put a first
    // level of its own in front, as "K7" + DeepPath(63) does to reach 64 levels.
    for (size_t i = 1; i <= levels; ++i) path += "\\L" + std::to_string(i);
    return path;
}
std::string DeepKeyLine(size_t levels) {
    std::string line = "key";
    // Two levels give: key "L1" "L2"
    for (size_t i = 1; i <= levels; ++i) line += " \"L" + std::to_string(i) + '"';
    return line + '\n';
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

    // The text says "Top" and the lookup "top": names match whatever their case. 4294967295 is the
    // largest value a dword can hold.
    EXPECT_EQ(*tree.FindValue("top"), RegistryValue(uint32_t{4294967295}));
    RegistryNode* key = tree.Find("software\\veltrix\\tessaly");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(*key->FindValue("HelpPath"), RegistryValue(std::string("/usr/share/help")));
    EXPECT_EQ(*key->FindValue("Odd \"name\""), RegistryValue(std::string("tab\tand\\back\n")));
    // Each pair of digits is one byte, in the order written, and both cases of hex digits are
    // taken: "F03f" ends the value as 0xF0, 0x3F.
    EXPECT_EQ(*key->FindValue("Ratio"), RegistryValue(std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    // A binary line without digits is a value with no bytes, not a missing value.
    EXPECT_EQ(*key->FindValue("Empty"), RegistryValue(std::vector<uint8_t>{}));
    // A key line with nothing below it is enough to create the key.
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
        // Each text gets a fresh tree, so nothing read from an earlier one can affect the result.
        RegistryNode tree;
        EXPECT_FALSE(Platform::RegistryFromText(text, tree)) << text;
    }
}

TEST(RegistryText, WritesALineOnlyForKeysWithValuesOrWithoutSubKeysAndReadsItBack) {
    RegistryNode tree;
    tree.Make("Software\\VELTRIX\\Tessaly").SetValue("CurLang", uint32_t{0});
    tree.Make("Software\\VELTRIX\\Tessaly\\Empty");
    // "One" has both a value and a sub key, so it gets a line of its own. "Software", "VELTRIX"
    // and "Presets" hold only sub keys and appear just as parts of longer lines.
    tree.Make("Software\\VELTRIX\\Presets\\One").SetValue("x", std::string("y"));
    tree.Make("Software\\VELTRIX\\Presets\\One\\Below");
    // Made last but expected first: the writer puts the keys of a level in name order, not in the
    // order they were made.
    tree.Make("Other");
    const std::string expected =
        "tessaly-settings 1\n"
        "key \"Other\"\n"
        "key \"Software\" \"VELTRIX\" \"Presets\" \"One\"\n"
        "string \"x\" \"y\"\n"
        "key \"Software\" \"VELTRIX\" \"Presets\" \"One\" \"Below\"\n"
        "key \"Software\" \"VELTRIX\" \"Tessaly\"\n"
        "dword \"CurLang\" 0\n"
        "key \"Software\" \"VELTRIX\" \"Tessaly\" \"Empty\"\n";
    EXPECT_EQ(Platform::RegistryToText(tree), expected);

    RegistryNode read;
    ASSERT_TRUE(Platform::RegistryFromText(expected, read));
    EXPECT_EQ(Platform::RegistryToText(read), expected);
    // An empty root has no sub keys, so the rule for childless keys gives it a bare key line.
    EXPECT_EQ(Platform::RegistryToText(RegistryNode()), "tessaly-settings 1\nkey\n");
}

TEST(RegistryText, ReadsKeysUpTo64LevelsDeep) {
    // 64 and 65 sit on either side of the limit, and 1000 shows that a far deeper key is refused
    // in the same way.
    for (const size_t levels : {size_t{1}, size_t{64}, size_t{65}, size_t{1000}}) {
        RegistryNode tree;
        const bool read = Platform::RegistryFromText("tessaly-settings 1\n" + DeepKeyLine(levels), tree);
        EXPECT_EQ(read, levels <= 64) << levels;
        if (read) {
            EXPECT_NE(tree.Find(DeepPath(levels)), nullptr) << levels;
        }
    }
}

TEST(RegistryText, SavesAThousandKeysOf64LevelsInUnderAMegabyte) {
    RegistryNode tree;
    for (int key = 0; key < 1000; ++key)
        tree.Make("K" + std::to_string(key) + DeepPath(63)).SetValue("V", static_cast<uint32_t>(key));
    const std::string text = Platform::RegistryToText(tree);
    EXPECT_LT(text.size(), size_t{1} << 20);
    RegistryNode read;
    ASSERT_TRUE(Platform::RegistryFromText(text, read));
    EXPECT_EQ(Platform::RegistryToText(read), text);
}

TEST(RegistryNode, WritesAndDestroysAVeryDeepTreeWithoutRecursion) {
    // One nested call for each of 100000 levels could exhaust the stack, both in writing and in
    // destroying. The limit of 64 levels applies to reading, so a tree built in memory can still
    // be this deep.
    constexpr size_t kLevels = 100000;
    auto tree = std::make_unique<RegistryNode>();
    tree->Make(DeepPath(kLevels)).SetValue("V", uint32_t{1});
    EXPECT_EQ(Platform::RegistryToText(*tree),
              "tessaly-settings 1\n" + DeepKeyLine(kLevels) + "dword \"V\" 1\n");
    // Destroys the tree inside the test, as the destructor is half of what is tested.
    tree.reset();
}

TEST(FileRegistryStore, SetsAsideAFileWithAKeyDeeperThan64Levels) {
    for (const size_t levels : {size_t{64}, size_t{65}}) {
        const TestSupport::TempFolder folder;
        Platform::FileRegistryStore store(folder.Path());
        const std::filesystem::path file = store.FileOf(RegistryRoot::CurrentUser);
        // "Top" itself is shallow, so only the other key decides: with 65 levels the whole file is
        // refused, and "Top" can't be opened either.
        const std::string text = "tessaly-settings 1\nkey \"Top\"\n" + DeepKeyLine(levels);
        folder.WriteFile(file.filename(), text);

        const bool deep = levels > 64;
        EXPECT_EQ(store.Open(RegistryRoot::CurrentUser, "Top", false, Platform::KEY_READ).has_value(), !deep)
            << levels;
        // The text must arrive unchanged under the new name. For 64 levels there is no such file,
        // which ReadAll gives as "".
        EXPECT_EQ(ReadAll(file.string() + ".bad"), deep ? text : "") << levels;
        EXPECT_EQ(std::filesystem::exists(file), !deep) << levels;
    }
}

TEST(FileRegistryStore, OpensNoKeyDeeperThan64Levels) {
    const TestSupport::TempFolder folder;
    Platform::FileRegistryStore store(folder.Path());
    // Refused although creating is allowed, and before anything reaches the disk, as the next line
    // checks.
    EXPECT_FALSE(store.Open(RegistryRoot::CurrentUser, DeepPath(65), true, Platform::KEY_ALL_ACCESS));
    EXPECT_FALSE(std::filesystem::exists(store.FileOf(RegistryRoot::CurrentUser)));
    EXPECT_TRUE(store.Open(RegistryRoot::CurrentUser, DeepPath(64), true, Platform::KEY_ALL_ACCESS));

    // A second store has nothing in memory from the first, so it finds the key only if the first
    // one saved it.
    Platform::FileRegistryStore reader(folder.Path());
    EXPECT_TRUE(reader.Open(RegistryRoot::CurrentUser, DeepPath(64), false, Platform::KEY_READ));
}

TEST(FileRegistryStore, SeesChangesMadeByAnotherWriter) {
    const TestSupport::TempFolder folder;
    Platform::FileRegistryStore first(folder.Path());
    Platform::FileRegistryStore second(folder.Path());
    const auto write = [](Platform::RegistryStore& store, uint32_t value) {
        // Both helpers use the key without a check. read() needs write() to have run first, and
        // the value to be a uint32_t, or std::get throws.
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
    // The first store wrote 1 itself and must not answer from what it remembers: it has to notice
    // that the file has changed since.
    EXPECT_EQ(read(first), 2u);
    // Each root has its own keys, so "A" of the current user is not found under the local machine.
    EXPECT_FALSE(first.Open(RegistryRoot::LocalMachine, "A", false, Platform::KEY_READ));
}

TEST(FileRegistryStore, NeverOverwritesAFileItCouldNotParse) {
    const TestSupport::TempFolder folder;
    Platform::FileRegistryStore store(folder.Path());
    const std::filesystem::path file = store.FileOf(RegistryRoot::LocalMachine);
    // Ends inside an open quote, as a file cut off while being written would.
    const std::string garbage = "tessaly-settings 1\nkey\ndword \"half";
    folder.WriteFile(file.filename(), garbage);

    EXPECT_FALSE(store.Open(RegistryRoot::LocalMachine, "A", false, Platform::KEY_READ));
    {
        // Opening with the right to create goes on with an empty tree, once the unreadable file
        // has been set aside. Nothing here calls Changed(), so the value has to reach the disk by
        // the time the key goes out of scope.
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
    // The header is valid and the size only one byte over the limit, so it's the size alone that
    // can cause the refusal.
    folder.WriteSparseFile(file.filename(), "tessaly-settings 1\n", size);

    EXPECT_FALSE(store.Open(RegistryRoot::CurrentUser, "A", false, Platform::KEY_READ));
    {
        // The caller still gets a key it can work with, but what it sets never reaches the disk:
        // the file keeps its size and no ".bad" file appears.
        auto key = store.Open(RegistryRoot::CurrentUser, "A", true, Platform::KEY_ALL_ACCESS);
        ASSERT_TRUE(key);
        key->Node().SetValue("V", std::string("new"));
    }
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad"));
}

TEST(FileRegistryStore, DefaultFolderFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied because the text getenv points to may change or go away with the setenv calls below.
    const std::string restore = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", "/config/here", 1);
    EXPECT_EQ(Platform::FileRegistryStore::DefaultFolder(), "/config/here/tessaly");
    // A relative path is ignored, as the XDG rules ask, and the folder falls back to .config in
    // the home folder.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(Platform::FileRegistryStore::DefaultFolder(),
              std::filesystem::path(std::getenv("HOME")) / ".config" / "tessaly");
    // A variable that was not set must be removed again, since an empty one is not the same as
    // none.
    if (saved != nullptr)
        setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
