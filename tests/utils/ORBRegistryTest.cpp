// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ORBRegistry.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "platform/FileRegistryStore.h"
#include "support/MemoryRegistryStore.h"
#include "support/TempFolder.h"

namespace {

using Platform::KEY_ALL_ACCESS;
using Platform::KEY_READ;
using Platform::RegistryError;
using Platform::RegistryRoot;
using Platform::RegistryValue;
using TestSupport::MemoryRegistryStore;

constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;
// The closing backslash lets a subkey name be appended directly, and the same key is found with or
// without it.
const std::string kProduct = "Software\\VELTRIX\\Tessaly\\";

// Puts a store in place for one test.
class RegistryStoreInPlace {
public:
    // Only a pointer is handed over, so the store has to be declared before this object. It is
    // then destroyed after the pointer has been taken back.
    explicit RegistryStoreInPlace(Platform::RegistryStore& store) { ORBRegistry::SetStore(&store); }
    ~RegistryStoreInPlace() { ORBRegistry::SetStore(nullptr); }
};

TEST(ORBRegistry, BehavesAsTheSettingsAccessOfTheProgram) {
    struct Case {
        const char* what;
        std::function<void(MemoryRegistryStore&)> run;
    };
    const Case cases[] = {
        {"a read of a missing key gives the default and creates nothing",
         [](MemoryRegistryStore& store) {
             ORBRegistry registry(kMachine, kProduct);
             // The old entry shows that ReadNames empties the list even when the key does not
             // exist.
             std::vector<std::string> names = {"stale"};
             EXPECT_EQ(registry.ReadInteger("CurLang", 7), 7);
             EXPECT_EQ(registry.ReadString("HelpPath", "none"), "none");
             EXPECT_TRUE(registry.ReadBool("Switch", true));
             EXPECT_EQ(registry.ReadFloat("Ratio", 1.5), 1.5);
             EXPECT_FALSE(registry.ValueExists("CurLang"));
             // An empty name asks for the key of the registry object itself.
             EXPECT_FALSE(registry.KeyExists(""));
             EXPECT_FALSE(registry.DeleteValue("CurLang"));
             EXPECT_FALSE(registry.DeleteKey("Sub"));
             registry.ReadNames(names);
             EXPECT_TRUE(names.empty());
             EXPECT_TRUE(store.Tree(kMachine).SubKeys().empty());
             // An empty tree alone would not prove that reading is harmless, so each open is also
             // checked for not having asked to create.
             for (const auto& open : store.Opens()) EXPECT_FALSE(open.create);
             EXPECT_EQ(store.Opens().front().access, KEY_READ);
         }},
        {"a write creates every level",
         [](MemoryRegistryStore& store) {
             ORBRegistry(kMachine, kProduct).WriteInteger("ThreadType", -1);
             const auto* key = store.Tree(kMachine).Find("Software\\VELTRIX\\Tessaly");
             ASSERT_NE(key, nullptr);
             // Integers are stored as unsigned 32-bit values, so -1 becomes 0xFFFFFFFF and turns
             // back into -1 when read.
             EXPECT_EQ(*key->FindValue("ThreadType"), RegistryValue(uint32_t{0xFFFFFFFF}));
             EXPECT_EQ(ORBRegistry(kMachine, kProduct).ReadInteger("ThreadType", 0), -1);
             EXPECT_TRUE(store.Opens().front().create);
             EXPECT_EQ(store.Opens().front().access, KEY_ALL_ACCESS);
         }},
        {"ReadSubKeys creates its key",
         [](MemoryRegistryStore& store) {
             std::vector<std::string> names = {"stale"};
             // Unlike the reads in the first case, this one makes its key when it is missing, yet
             // its last open asks for read access only.
             ORBRegistry(kMachine, "Software\\VELTRIX\\Presets").ReadSubKeys(names);
             EXPECT_TRUE(names.empty());
             EXPECT_NE(store.Tree(kMachine).Find("Software\\VELTRIX\\Presets"), nullptr);
             EXPECT_EQ(store.Opens().back().access, KEY_READ);
             // The empty values serve only to bring the two subkeys into being.
             ORBRegistry(kMachine, "Software\\VELTRIX\\Presets\\One").WriteString("x", "");
             ORBRegistry(kMachine, "Software\\VELTRIX\\Presets\\Two").WriteString("x", "");
             ORBRegistry(kMachine, "Software\\VELTRIX\\Presets").ReadSubKeys(names);
             EXPECT_EQ(names, (std::vector<std::string>{"One", "Two"}));
         }},
        {"a wrong type raises, and the next write still opens with full access",
         [](MemoryRegistryStore& store) {
             ORBRegistry registry(kMachine, kProduct);
             registry.WriteString("Text", "1.5");
             registry.WriteInteger("Number", 3);
             // This goes past ORBRegistry, straight into the store, to plant binary data of four
             // bytes, too short for the eight bytes of a double.
             store.Tree(kMachine).Find(kProduct)->SetValue("Short", std::vector<uint8_t>{1, 2, 3, 4});
             // Values are not converted between types: the text "1.5" is no float, and neither is
             // the integer 3. The default covers missing values only, not values of the wrong
             // type.
             EXPECT_THROW(registry.ReadFloat("Text", 0), RegistryError);
             EXPECT_THROW(registry.ReadFloat("Short", 0), RegistryError);
             EXPECT_THROW(registry.ReadFloat("Number", 0), RegistryError);
             EXPECT_THROW(registry.ReadString("Number", ""), RegistryError);
             EXPECT_THROW(registry.ReadInteger("Text", 0), RegistryError);
             EXPECT_THROW(registry.ReadBool("Short", false), RegistryError);
             // The failed reads opened the key for reading. Were that open key used again, this
             // write would lack the right to store anything.
             registry.WriteFloat("Ratio", 0.25);
             EXPECT_EQ(store.Opens().back().access, KEY_ALL_ACCESS);
             EXPECT_EQ(registry.ReadFloat("Ratio", 0), 0.25);
         }},
        {"DWORD 2 reads true, and WriteBool stores 1 and 0",
         [](MemoryRegistryStore& store) {
             ORBRegistry registry(kMachine, kProduct);
             registry.WriteInteger("Flag", 2);
             EXPECT_TRUE(registry.ReadBool("Flag", false));
             registry.WriteBool("Flag", true);
             EXPECT_EQ(*store.Tree(kMachine).Find(kProduct)->FindValue("Flag"), RegistryValue(uint32_t{1}));
             registry.WriteBool("Flag", false);
             EXPECT_FALSE(registry.ReadBool("Flag", true));
         }},
        {"paths and names in different case meet, keeping their first spelling",
         [](MemoryRegistryStore& store) {
             ORBRegistry(kMachine, kProduct).WriteString("HelpPath", "/help");
             // Upper case and a doubled backslash still lead to the same key. It lies one level
             // above the product key, so the value is not found in it, but the subkey is.
             ORBRegistry upper(kMachine, "SOFTWARE\\\\VELTRIX\\");
             EXPECT_EQ(upper.ReadString("helppath", ""), "");
             EXPECT_TRUE(upper.KeyExists("tessaly"));
             EXPECT_EQ(ORBRegistry(kMachine, "software\\veltrix\\TESSALY").ReadString("HELPPATH", ""),
                       "/help");
             // The path was used in three spellings, yet there is one key, named as it was first
             // written.
             EXPECT_EQ(store.Tree(kMachine).SubKeyNames(), std::vector<std::string>{"Software"});
             // The two roots share nothing, so a value below one is missing below the other.
             EXPECT_FALSE(ORBRegistry(RegistryRoot::CurrentUser, kProduct).ValueExists("HelpPath"));
         }},
        {"DeleteKey removes the key with everything below it",
         [](MemoryRegistryStore& store) {
             ORBRegistry(kMachine, "Software\\VELTRIX\\A\\B\\C").WriteInteger("x", 1);
             ORBRegistry(kMachine, "Software\\VELTRIX\\A").WriteInteger("y", 1);
             ORBRegistry maker(kMachine, "Software\\VELTRIX");
             // The name differs in case from the key, which has both a value and two levels below
             // it. All of it goes at once, and a second attempt reports false because nothing is
             // left to remove.
             EXPECT_TRUE(maker.DeleteKey("a"));
             EXPECT_FALSE(maker.KeyExists("A"));
             EXPECT_FALSE(maker.DeleteKey("A"));
             EXPECT_TRUE(store.Tree(kMachine).Find("Software\\VELTRIX")->SubKeys().empty());
         }},
        {"names and deletion of values",
         [](MemoryRegistryStore&) {
             ORBRegistry registry(kMachine, kProduct);
             registry.WriteString("b", "");
             registry.WriteInteger("A", 0);
             std::vector<std::string> names;
             registry.ReadNames(names);
             // The names come back sorted, not in the order in which they were written.
             EXPECT_EQ(names, (std::vector<std::string>{"A", "b"}));
             EXPECT_TRUE(registry.DeleteValue("B"));
             EXPECT_FALSE(registry.ValueExists("b"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a store of its own, so its expectations on the opens and the tree do not
        // depend on the cases before it.
        MemoryRegistryStore store;
        const RegistryStoreInPlace inPlace(store);
        c.run(store);
    }
}

TEST(ORBRegistry, SettingsFilesKeepEveryTypeAndSetACorruptFileAside) {
    const TestSupport::TempFolder folder;
    {
        // Each block makes its own store on the same folder. Whatever the second block reads must
        // therefore have come from the files, not from memory left over from the first.
        Platform::FileRegistryStore files(folder.Path());
        const RegistryStoreInPlace inPlace(files);
        ORBRegistry registry(RegistryRoot::CurrentUser, kProduct);
        // Quotation marks, a line break, bytes beyond ASCII and a backslash at the very end are
        // the characters a text format has to escape or keep with care.
        registry.WriteString("Text", "line \"one\"\nr\xC3\xA9sum\xC3\xA9\\");
        registry.WriteInteger("Number", -123456);
        registry.WriteBool("Switch", true);
        // -0.1 has no exact binary form and is compared exactly below, so the file must keep
        // enough digits to give back the same double.
        registry.WriteFloat("Ratio", -0.1);
        std::vector<std::string> created;
        // The list is not used. The call is made because it creates its key, which then has
        // neither values nor subkeys and must still survive in the file.
        ORBRegistry(RegistryRoot::CurrentUser, kProduct + "Empty").ReadSubKeys(created);
        ORBRegistry(kMachine, kProduct).WriteInteger("CurLang", 2);
    }
    {
        Platform::FileRegistryStore files(folder.Path());
        const RegistryStoreInPlace inPlace(files);
        ORBRegistry registry(RegistryRoot::CurrentUser, kProduct);
        EXPECT_EQ(registry.ReadString("Text", ""), "line \"one\"\nr\xC3\xA9sum\xC3\xA9\\");
        EXPECT_EQ(registry.ReadInteger("Number", 0), -123456);
        EXPECT_TRUE(registry.ReadBool("Switch", false));
        EXPECT_EQ(registry.ReadFloat("Ratio", 0), -0.1);
        EXPECT_TRUE(registry.KeyExists("Empty"));
        EXPECT_EQ(ORBRegistry(kMachine, kProduct).ReadInteger("CurLang", 0), 2);
    }
    const std::filesystem::path user =
        Platform::FileRegistryStore(folder.Path()).FileOf(RegistryRoot::CurrentUser);
    // The settings of the user are overwritten with text that cannot be read as settings, while
    // the file of the machine stays as it was.
    folder.WriteFile(user.filename(), "not settings");
    {
        Platform::FileRegistryStore files(folder.Path());
        const RegistryStoreInPlace inPlace(files);
        // The value -123456 is lost with the file, so the default comes back instead of an error.
        // The next line shows that the other root still reads its own file.
        EXPECT_EQ(ORBRegistry(RegistryRoot::CurrentUser, kProduct).ReadInteger("Number", 5), 5);
        EXPECT_EQ(ORBRegistry(kMachine, kProduct).ReadInteger("CurLang", 0), 2);
    }
    // The unreadable file is kept under a new name, so its content is not lost. Reading alone puts
    // no new file in its place.
    EXPECT_TRUE(std::filesystem::exists(user.string() + ".bad"));
    EXPECT_FALSE(std::filesystem::exists(user));
}

}  // namespace
