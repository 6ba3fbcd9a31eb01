// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/IniFile.h"

// The input is an ini text; every name of every section is asked for as
// text and as a number, as the skin and the language file ask. The ini file
// has no writer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::IniFile ini;
    ini.LoadFromText(Fuzz::Text(data, size));
    for (const std::string& section : ini.ReadSections()) {
        if (!ini.SectionExists(section)) std::abort();
        for (const std::string& name : ini.ReadSection(section)) {
            if (!ini.ValueExists(section, name)) std::abort();
            ini.ReadString(section, name, "");
            ini.ReadInteger(section, name, 0);
        }
    }
    return 0;
}
