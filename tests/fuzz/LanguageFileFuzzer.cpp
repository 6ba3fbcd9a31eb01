// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/IniFile.h"
#include "utils/LanguageModule.h"

namespace {

// English, a language whose missing texts fall back to English, and one
// more: enough to reach every lookup, few enough to keep the fuzzer fast.
constexpr int32_t kLanguagesAsked = 3;

}  // namespace

// The input is a language file. Every text it holds is asked for in each of
// its first languages, as the windows ask by section and key. A language
// file has no writer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = Fuzz::Text(data, size);
    LanguageDispatcher languages;
    if (!languages.LoadAllFromFile(Fuzz::WriteScratchFile("tessaly.sil", text))) return 0;
    Platform::IniFile ini;
    ini.LoadFromText(text);
    for (int32_t language = 1; language <= std::min(languages.NumOfLanguages(), kLanguagesAsked);
         ++language) {
        languages.SetActiveLanguage(language);
        languages.Language();
        for (const std::string& section : ini.ReadSections())
            for (const std::string& name : ini.ReadSection(section))
                languages.Text(section, name.substr(0, name.rfind('.')));
    }
    return 0;
}
