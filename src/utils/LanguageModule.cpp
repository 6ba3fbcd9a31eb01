// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/LanguageModule.h"

#include <filesystem>
#include <map>

#include <QtGlobal>

#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/RegistryStore.h"
#include "utils/FileHelpers.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"

// While this is null, CurrentDispatcher serves the designed texts instead.
TLanguageData* LanguageData = nullptr;

// Every language of one language file.
struct LanguageTable {
    // Language N of the file is at index N - 1, the same index the innermost map uses.
    std::vector<std::string> names;
    // Section -> key -> language (from 0) -> text; only the languages the file
    // gives the key, so the table grows with the file, not with keys times languages.
    std::map<std::string, std::map<std::string, std::map<size_t, std::string>, Platform::CaseBlindLess>,
             Platform::CaseBlindLess>
        sections;

    // The text, or null when the language has none for the key.
    const std::string* Find(std::string_view section, std::string_view key, size_t language) const;
};

namespace {

constexpr char kDesignedFile[] = ":/lang/tessaly.sil";
constexpr char kLanguagesSection[] = "Languages";
constexpr char kEnglish[] = "English";
constexpr int32_t kMaxLanguages = 256;

bool SameName(std::string_view a, std::string_view b) {
    // Two names are the same when neither sorts before the other, which keeps this test in step
    // with the maps' own order.
    const Platform::CaseBlindLess less;
    return !less(a, b) && !less(b, a);
}

// "\n" stands for a line break and "\\" for a backslash; any other backslash stays.
std::string Unescaped(const std::string& value) {
    std::string text;
    text.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == 'n' || value[i + 1] == '\\')) {
            text += value[i + 1] == 'n' ? '\n' : '\\';
            // Skips the second character of the pair, so that two backslashes followed by "n" give
            // one backslash and an "n", not a line break.
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

// The language of a key "name.N": N from 1 up to count, as an index from 0.
bool SplitKey(const std::string& key, size_t count, std::string& name, size_t& language) {
    // The last dot counts, as names may hold dots themselves: "Label1.Caption.2" gives the name
    // "Label1.Caption" and language index 1.
    const size_t dot = key.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    size_t number = 0;
    // Refusing 0 here also keeps number - 1 below from wrapping around.
    if (!Platform::ParseNumber(std::string_view(key).substr(dot + 1), number) || number < 1 || number > count)
        return false;
    name = key.substr(0, dot);
    language = number - 1;
    return true;
}

// Reads the language names first, because their count decides which "name.N" keys are valid. Keys
// that do not fit are skipped without failing the file.
std::shared_ptr<const LanguageTable> ReadLanguageFile(const std::string& fileName) {
    Platform::IniFile file;
    if (!file.LoadFromFile(fileName)) return nullptr;
    auto table = std::make_shared<LanguageTable>();
    // Names are read up to the first gap: with keys 1, 2 and 4 the file has two languages.
    for (int32_t i = 1; i <= kMaxLanguages && file.ValueExists(kLanguagesSection, std::to_string(i)); ++i)
        table->names.push_back(file.ReadString(kLanguagesSection, std::to_string(i), ""));
    // A file without languages is refused, so a table has at least one name. Language() relies on
    // that when it indexes names.
    if (table->names.empty()) return nullptr;
    if (file.ValueExists(kLanguagesSection, std::to_string(kMaxLanguages + 1)))
        qWarning("The language file %s names more than %d languages; the others are ignored",
                 fileName.c_str(), kMaxLanguages);
    for (const std::string& section : file.ReadSections()) {
        if (SameName(section, kLanguagesSection)) continue;
        auto& texts = table->sections[section];
        for (const std::string& key : file.ReadSection(section)) {
            std::string name;
            size_t language = 0;
            if (!SplitKey(key, table->names.size(), name, language)) continue;
            texts[name][language] = Unescaped(file.ReadString(section, key, ""));
        }
    }
    return table;
}

const std::shared_ptr<const LanguageTable>& DesignedTable() {
    // Read once, on first use, then shared by the dispatchers that start with it or fall back to
    // it.
    static const std::shared_ptr<const LanguageTable> table = [] {
        auto read = ReadLanguageFile(kDesignedFile);
        // If the designed file cannot be read, a table with one language and no texts stands in,
        // which keeps the rule of at least one name. Lookups in it then end with the key itself.
        return read != nullptr ? read : std::make_shared<const LanguageTable>(LanguageTable{{kEnglish}, {}});
    }();
    return table;
}

const std::string* EnglishText(const LanguageTable& table, std::string_view section, std::string_view key) {
    // Looks for English by its exact name, as it may have any number in a file.
    for (size_t i = 0; i < table.names.size(); ++i)
        if (table.names[i] == kEnglish) return table.Find(section, key, i);
    return nullptr;
}

const LanguageDispatcher& CurrentDispatcher() {
    if (LanguageData != nullptr) return LanguageData->LangDispatcher;
    static const LanguageDispatcher designed;
    // Made when a text is first asked for without LanguageData, and kept until the program ends.
    return designed;
}

}  // namespace

// The result points into the table and is valid as long as the table lives.
const std::string* LanguageTable::Find(std::string_view section, std::string_view key,
                                       size_t language) const {
    const auto form = sections.find(section);
    if (form == sections.end()) return nullptr;
    const auto row = form->second.find(key);
    if (row == form->second.end()) return nullptr;
    const auto text = row->second.find(language);
    // An empty text counts as missing, so that Text() goes on to the English one.
    return text == row->second.end() || text->second.empty() ? nullptr : &text->second;
}

LanguageDispatcher::LanguageDispatcher() : fTable(DesignedTable()) {}

bool LanguageDispatcher::LoadAllFromFile(const std::string& fileName) {
    std::shared_ptr<const LanguageTable> table = ReadLanguageFile(fileName);
    // A file that cannot be read changes nothing: the table, language and FileName stay and no
    // signal is sent.
    if (table == nullptr) return false;
    fTable = std::move(table);
    // Back to the first language, as the old number may be higher than the new table's count. All
    // members are set before the signal, so its receivers see the new state.
    fActive = 1;
    FileName = fileName;
    emit ChangeLanguage();
    return true;
}

int32_t LanguageDispatcher::NumOfLanguages() const {
    return static_cast<int32_t>(fTable->names.size());
}

const std::vector<std::string>& LanguageDispatcher::LangNames() const {
    return fTable->names;
}

void LanguageDispatcher::SetActiveLanguage(int32_t language) {
    // A number out of range is ignored, which keeps fActive a valid index for Language(). Choosing
    // the current language again sends no signal.
    if (language < 1 || language > NumOfLanguages() || language == fActive) return;
    fActive = language;
    emit ChangeLanguage();
}

std::string LanguageDispatcher::Language() const {
    return fTable->names[static_cast<size_t>(fActive - 1)];
}

std::string LanguageDispatcher::Text(std::string_view section, std::string_view key) const {
    // Tries the active language, then English in the same file, then English in the designed file.
    // When all three lack the text, the key itself is returned, so the caller gets something to
    // show.
    const std::string* text = fTable->Find(section, key, static_cast<size_t>(fActive - 1));
    if (text == nullptr) text = EnglishText(*fTable, section, key);
    if (text == nullptr) text = EnglishText(*DesignedTable(), section, key);
    if (text != nullptr) return *text;
    qWarning("No text %.*s in section %.*s of the language file", static_cast<int>(key.size()), key.data(),
             static_cast<int>(section.size()), section.data());
    return std::string(key);
}

FormTexts::FormTexts(std::string section, const LanguageDispatcher* dispatcher)
    : fSection(std::move(section)), fDispatcher(dispatcher) {}

std::string FormTexts::Text(std::string_view key) const {
    // The dispatcher is chosen at each call, not in the constructor, so texts created before
    // LanguageData is set follow it afterwards.
    return (fDispatcher != nullptr ? *fDispatcher : CurrentDispatcher()).Text(fSection, key);
}

int32_t ReadCurLang() {
    try {
        return ORBRegistry(Platform::RegistryRoot::LocalMachine, std::string(kProductRegistryKey))
            .ReadInteger("CurLang", 0);
    } catch (const Platform::RegistryError&) {
        // A registry error counts as language 0, which the constructor below turns into the first
        // language.
        return 0;
    }
}

TLanguageData::TLanguageData(const std::string& programPath) : Lang("TLanguageData", &LangDispatcher) {
    const int32_t curLang = ReadCurLang();
    std::filesystem::path file = programPath;
    // A program "/opt/x/app" looks for "/opt/x/app.sib" and, when that is not a file, for
    // "/opt/x/app.sil". With neither, the dispatcher keeps the designed texts.
    file.replace_extension(".sib");
    if (ZEZEVIVE::FileExists(file.string()) != 1) file.replace_extension(".sil");
    if (ZEZEVIVE::FileExists(file.string()) != 1) return;
    if (!LangDispatcher.LoadAllFromFile(file.string())) {
        qWarning("The language file %s cannot be read; the texts stay in English", file.string().c_str());
        return;
    }
    // The stored number counts from 0 and the dispatcher from 1, so 2 selects language 3. A number
    // the file does not have selects language 1. This has to follow the load, which sets the count
    // and resets the language.
    LangDispatcher.SetActiveLanguage(curLang >= 0 && curLang < LangDispatcher.NumOfLanguages() ? curLang + 1
                                                                                               : 1);
}
