// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>

// The languages of the program's windows. Every window takes its texts by key
// ("IDS_3", or a control's name for its caption) from its own section of the
// language file, in the language made active at start. The file is found next
// to the program; the shipped English file is also compiled in, as the
// designed language when there is no file. README.md, "Language file", gives
// the format.

struct LanguageTable;

// The languages and which of them is active (from 1). Owned by the language
// module; changed on the GUI thread, read from any thread once the program
// has started.
class LanguageDispatcher : public QObject {
    Q_OBJECT

public:
    // The designed languages, English active.
    LanguageDispatcher();

    // Reads every language of the file, the first one active. False when the
    // file cannot be read or names no language; the languages stay as they were.
    bool LoadAllFromFile(const std::string& fileName);

    int32_t NumOfLanguages() const;
    const std::vector<std::string>& LangNames() const;
    int32_t ActiveLanguage() const { return fActive; }
    // A number outside 1 to NumOfLanguages, or the active one, changes nothing.
    void SetActiveLanguage(int32_t language);
    // The name of the active language.
    std::string Language() const;

    // The key's text in the section: in the active language, else in the
    // file's English, else in the designed English, else the key itself
    // (with a warning in the log).
    std::string Text(std::string_view section, std::string_view key) const;

    // The language file loaded last; empty for the designed languages.
    std::string FileName;

signals:
    // The texts changed: another language became active or a file was loaded.
    // Windows that stay open set their texts again.
    void ChangeLanguage();

private:
    std::shared_ptr<const LanguageTable> fTable;
    int32_t fActive = 1;
};

// The texts of one window: the section of the language file named after its
// class. Without a dispatcher it follows the language module, or the designed
// languages when there is none.
class FormTexts {
public:
    explicit FormTexts(std::string section, const LanguageDispatcher* dispatcher = nullptr);
    std::string Text(std::string_view key) const;

private:
    std::string fSection;
    const LanguageDispatcher* fDispatcher;
};

// The language module, made first at start. It reads "CurLang" (the position
// of the language in the file's list, from 0) from the machine-wide settings,
// loads the language file named after the program ("tessaly.sib", else
// "tessaly.sil") and makes that language active: the first one when CurLang is
// outside the list. Without a file the designed languages stay. GUI thread.
class TLanguageData {
public:
    explicit TLanguageData(const std::string& programPath);
    TLanguageData(const TLanguageData&) = delete;
    TLanguageData& operator=(const TLanguageData&) = delete;

    LanguageDispatcher LangDispatcher;
    // The module's own texts: the captions of standard message boxes.
    FormTexts Lang;
};

// The module of the running program; null until it is made.
extern TLanguageData* LanguageData;

// "CurLang" of the machine-wide settings, 0 when there is none.
int32_t ReadCurLang();
