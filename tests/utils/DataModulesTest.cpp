// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "support/MemorySettings.h"
#include "support/QtWarnings.h"
#include "support/TempFolder.h"
#include "utils/LanguageModule.h"
#include "utils/ProductKey.h"
#include "utils/SkinModule.h"

namespace {

// The settings of one test in memory, with "CurLang" when given in any form.
class Settings : public TestSupport::MemorySettings {
public:
    // A missing curLang leaves "CurLang" unset, and any form the registry value can hold may be
    // given, so a test can also store a value of the wrong type.
    explicit Settings(std::optional<Platform::RegistryValue> curLang) {
        // Tests build this object before the module, because the module has already chosen its
        // language when its constructor returns.
        if (curLang) SetMachineValue(std::string(kProductRegistryKey), "CurLang", *curLang);
    }
};

// The cast picks the unsigned number form of a registry value, so -1 is stored as 0xFFFFFFFF and
// the reader has to cope with it.
Platform::RegistryValue Dword(int32_t value) {
    return static_cast<uint32_t>(value);
}

// A language file of the nine languages whose English texts say which file it is.
std::string LanguageFile(const std::string& tag) {
    // The number after the dot is the language's place in [Languages], so IDS_1.2 is the Russian
    // text of IDS_1. The gaps are deliberate: IDS_2 has no Russian, IDS_14 has no English, and
    // IDS_15 names language 10, one past the nine listed.
    return "[Languages]\n1=English\n2=Russian\n3=German\n4=French\n5=Spanish\n6=Italian\n7=Japanese\n"
           "8=Dutch\n9=Korean\n"
           "[TFormMessageDlg]\n"
           "IDS_1.1=OK from " +
           tag +
           "\n"
           "IDS_1.2=Russian OK\n"
           "IDS_2.1=Yes only in English\n"
           "IDS_12.1=\" About \"\n"
           "IDS_13.1=line one\\nline two, a \\\\ and a \\t\n"
           "IDS_14.2=Only in Russian\n"
           "IDS_15.10=no such language\n";
}

TEST(LanguageData, LoadsTheLanguageFileNextToTheProgramAndActivatesCurLang) {
    // An unscoped enum, so that std::to_string can print the value in the failure text.
    enum Files { Both, SilOnly, None };
    const struct {
        Files files;
        std::optional<Platform::RegistryValue> curLang;
        const char* loaded;  // extension of the file loaded, "" for none
        // Counted from 1: a stored 8 gives 9, the last language, while a stored 9 would be the
        // tenth and falls back to 1.
        int32_t active;
    } cases[] = {
        {Both, Dword(0), ".sib", 1},
        {Both, Dword(1), ".sib", 2},
        {Both, Dword(12), ".sib", 1},
        {Both, Dword(-1), ".sib", 1},
        {SilOnly, Dword(0), ".sil", 1},
        {SilOnly, Dword(1), ".sil", 2},
        {SilOnly, Dword(8), ".sil", 9},
        {SilOnly, Dword(9), ".sil", 1},
        {SilOnly, Dword(12), ".sil", 1},
        {SilOnly, Dword(-1), ".sil", 1},
        {SilOnly, std::nullopt, ".sil", 1},
        {SilOnly, std::string("1"), ".sil", 1},  // a value of the wrong type counts as none
        {None, Dword(0), "", 1},
        {None, Dword(1), "", 1},
        {None, Dword(12), "", 1},
        {None, Dword(-1), "", 1},
    };
    for (const auto& c : cases) {
        const TestSupport::TempFolder folder;
        // The path has no extension; the module adds .sib or .sil to it, as the expected FileName
        // below shows.
        const std::string program = (folder.Path() / "tessaly").string();
        if (c.files == Both) folder.WriteFile("tessaly.sib", LanguageFile("sib"));
        if (c.files != None) folder.WriteFile("tessaly.sil", LanguageFile("sil"));
        const Settings settings(c.curLang);
        const TLanguageData module(program);
        const LanguageDispatcher& languages = module.LangDispatcher;
        // Several rows share the same files, so the row's index, taken from its address in the
        // table, is added to tell them apart.
        const std::string what = std::to_string(c.files) + " " + std::to_string(&c - cases);
        EXPECT_EQ(languages.FileName, *c.loaded ? program + c.loaded : "") << what;
        // Nine holds without a file too, since the designed list has as many languages as the test
        // file.
        EXPECT_EQ(languages.NumOfLanguages(), 9) << what;
        EXPECT_EQ(languages.ActiveLanguage(), c.active) << what;
        // LangNames is indexed from 0, hence the minus one.
        EXPECT_EQ(languages.Language(), languages.LangNames()[static_cast<size_t>(c.active - 1)]) << what;
        // Skipping the dot turns ".sib" into "sib", the tag written into that file. With no file
        // the designed text "OK" is expected.
        const std::string english = *c.loaded ? std::string("OK from ") + (c.loaded + 1) : "OK";
        // The Russian text is the same in both files, so the rows with language 2 rely on FileName
        // alone to tell which file was loaded.
        EXPECT_EQ(languages.Text("TFormMessageDlg", "IDS_1"), c.active == 2 ? "Russian OK" : english) << what;
    }
}

// The lookup tries the active language in the file, then the file's English, then the designed
// English, and at last returns the key itself.
TEST(LanguageData, FallsBackToEnglishThenToTheDesignedEnglishThenToTheKey) {
    const TestSupport::TempFolder folder;
    folder.WriteFile("tessaly.sil", LanguageFile("sil"));
    const Settings settings(Dword(1));
    const TLanguageData module((folder.Path() / "tessaly").string());
    const LanguageDispatcher& languages = module.LangDispatcher;
    // The table below means nothing unless Russian is active, so the test stops here otherwise.
    ASSERT_EQ(languages.Language(), "Russian");
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"IDS_1", "Russian OK"},
        {"IDS_2", "Yes only in English"},
        {"IDS_6", "Cancel"},  // not in the file at all: the designed English
        {"ids_14", "Only in Russian"},
        {"IDS_12", " About "},
        {"IDS_13", "line one\nline two, a \\ and a \\t"},
        {"IDS_15", "IDS_15"},
        {"IDS_99", "IDS_99"},
    };
    // The form name is given in lower case, as is the key ids_14, because both must be found
    // regardless of case.
    for (const auto& c : cases) EXPECT_EQ(languages.Text("tformmessagedlg", c.key), c.text) << c.key;
    // A key known in another form does not help: the form must match as well.
    EXPECT_EQ(languages.Text("TNoSuchForm", "IDS_1"), "IDS_1");
}

TEST(LanguageData, ReadsTheFirst256LanguagesAndLogsTheOthers) {
    const TestSupport::TempFolder folder;
    // 256 is exactly at the limit and 300 is past it. Both rounds write the same file name, so the
    // second file replaces the first.
    for (const int languageCount : {256, 300}) {
        std::string file = "[Languages]\n";
        for (int i = 1; i <= languageCount; ++i)
            file += std::to_string(i) + "=Language " + std::to_string(i) + "\n";
        // Language 257 is listed in the second round but not in the first; its texts must be
        // dropped in both.
        file += "[TForm]\nIDS_1.1=first\nIDS_1.256=last read\nIDS_1.257=beyond\nIDS_2.257=beyond\n";
        LanguageDispatcher languages;
        // Created before the load, so that it catches the warnings the load gives.
        const TestSupport::QtWarnings log;
        ASSERT_TRUE(languages.LoadAllFromFile(folder.WriteFile("tessaly.sil", file))) << languageCount;
        // The 44 languages too many give one warning together, not one each. Texts for an unlisted
        // language, as in the first round, give none.
        EXPECT_EQ(log.warnings.size(), languageCount > 256 ? 1u : 0u) << languageCount;

        EXPECT_EQ(languages.NumOfLanguages(), 256) << languageCount;
        EXPECT_EQ(languages.LangNames().back(), "Language 256") << languageCount;
        EXPECT_EQ(languages.Text("TForm", "IDS_1"), "first") << languageCount;
        // 257 is refused and leaves the language as it was after the load, which is 1.
        languages.SetActiveLanguage(257);
        EXPECT_EQ(languages.ActiveLanguage(), 1) << languageCount;
        languages.SetActiveLanguage(256);
        EXPECT_EQ(languages.Text("TForm", "IDS_1"), "last read") << languageCount;
        // IDS_2 has a text for language 257 alone, so the key comes back.
        EXPECT_EQ(languages.Text("TForm", "IDS_2"), "IDS_2") << languageCount;
    }
}

// A file without [Languages] is refused as a whole: FileName stays empty, its text "Broken" is not
// used, and the stored "CurLang" of 1 has no effect.
TEST(LanguageData, KeepsTheDesignedLanguagesWhenTheFileHasNone) {
    const TestSupport::TempFolder folder;
    folder.WriteFile("tessaly.sil", "[TFormMessageDlg]\nIDS_1.1=Broken\n");
    const Settings settings(Dword(1));
    const TLanguageData module((folder.Path() / "tessaly").string());
    EXPECT_EQ(module.LangDispatcher.FileName, "");
    EXPECT_EQ(module.LangDispatcher.ActiveLanguage(), 1);
    EXPECT_EQ(module.LangDispatcher.Text("TFormMessageDlg", "IDS_1"), "OK");
}

TEST(LanguageData, FormTextsFollowTheModuleOfTheProgram) {
    const TestSupport::TempFolder folder;
    folder.WriteFile("tessaly.sil", LanguageFile("sil"));
    const Settings settings(Dword(0));
    TLanguageData module((folder.Path() / "tessaly").string());
    // FormTexts holds just the form's name in effect: it looks up the global LanguageData at each
    // call, so the same object answers differently once the module is set.
    const FormTexts texts("TFormMessageDlg");
    // Building a module does not install it, so the designed text is still given here.
    EXPECT_EQ(texts.Text("IDS_1"), "OK");
    LanguageData = &module;
    EXPECT_EQ(texts.Text("IDS_1"), "OK from sil");
    // The module lives on this test's stack, so the global must be cleared before it goes, or
    // later tests would use a dangling pointer.
    LanguageData = nullptr;
    EXPECT_EQ(module.Lang.Text("Cancel"), "Cancel");
}

TEST(LanguageData, TellsWhenTheTextsChange) {
    const TestSupport::TempFolder folder;
    const std::string file = folder.WriteFile("tessaly.sil", LanguageFile("sil"));
    LanguageDispatcher languages;
    int changes = 0;
    QObject::connect(&languages, &LanguageDispatcher::ChangeLanguage, [&changes] { ++changes; });
    // The steps share one dispatcher, so their order matters: the load starts from language 2 and
    // brings it back to 1. Refused steps, a missing file among them, keep the language and send no
    // signal.
    const struct {
        const char* what;
        std::function<void()> act;
        int changes;
        int32_t active;
    } steps[] = {
        {"another language", [&] { languages.SetActiveLanguage(2); }, 1, 2},
        {"the same language", [&] { languages.SetActiveLanguage(2); }, 0, 2},
        {"no language", [&] { languages.SetActiveLanguage(0); }, 0, 2},
        {"a file", [&] { languages.LoadAllFromFile(file); }, 1, 1},
        {"no file", [&] { languages.LoadAllFromFile(file + ".missing"); }, 0, 1},
        {"beyond the list", [&] { languages.SetActiveLanguage(10); }, 0, 1},
    };
    for (const auto& step : steps) {
        // Cleared for each step, so a row states its own signals and not a running total.
        changes = 0;
        step.act();
        EXPECT_EQ(changes, step.changes) << step.what;
        EXPECT_EQ(languages.ActiveLanguage(), step.active) << step.what;
    }
}

TEST(SkinData, AttachesTheSkinTextsForJapaneseAndKorean) {
    // "CurLang" counts from 0, so 6 is Japanese, the seventh language, and 8 is Korean, the ninth.
    // Dutch, 7, lies between them and gets no skin texts.
    const struct {
        int32_t curLang;
        bool attached;
    } cases[] = {{0, false}, {5, false}, {6, true}, {7, false}, {8, true}};
    for (const auto& c : cases) {
        const Settings settings(Dword(c.curLang));
        const TSkinData module;
        // The addresses are compared, because attached means pointing at the module's own
        // GlobalResourceData, not holding an equal copy.
        EXPECT_EQ(module.GlobalSkinData.ResourceStrData == &module.GlobalResourceData, c.attached)
            << c.curLang;
        // The charset does not depend on the language: it is the same for Korean and when nothing
        // is attached.
        EXPECT_EQ(module.GlobalResourceData.Charset, Skin::SHIFTJIS_CHARSET);
    }
}

TEST(SkinData, LoadsTheStoredSkin) {
    const Settings settings(std::nullopt);
    // No module is installed yet, so there is no current skin; a test that left SkinData set would
    // show up here.
    EXPECT_EQ(CurrentSkin(), nullptr);
    TSkinData module;
    const Skin::SkinData& skin = module.GlobalSkinData;
    ASSERT_FALSE(skin.Empty());
    EXPECT_EQ(skin.cBtnFace, Platform::RGB(236, 240, 245));
    EXPECT_EQ(skin.cBtnShadow, Platform::RGB(160, 166, 176));
    EXPECT_EQ(skin.cBtnText, Platform::RGB(30, 34, 40));
    EXPECT_EQ(skin.cWindow, Platform::RGB(255, 255, 255));
    // Control names are matched by exact case: the lower-case name is found at index 0, the
    // mixed-case one gives -1.
    EXPECT_EQ(skin.GetControlIndex("resizebutton"), 0);
    EXPECT_EQ(skin.GetControlIndex("ResizeButton"), -1);
    SkinData = &module;
    EXPECT_EQ(CurrentSkin(), &skin);
    // Cleared because the module is a local of this test and the global would outlive it.
    SkinData = nullptr;
}

}  // namespace
