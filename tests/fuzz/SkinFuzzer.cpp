// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/skin/SkinData.h"

namespace {

// The control section and record sections that a skin read from text writes.
std::optional<std::string> WrittenRecords(const std::string& text) {
    Platform::IniFile ini;
    ini.LoadFromText(text);
    Skin::SkinData skin;
    skin.ReadCtrls(ini);
    Platform::IniFile written;
    skin.WriteCtrls(written);
    return written.Text();
}

}  // namespace

// The input is a skin.ini of a skin folder. Each control record must be
// found again by its name, and the records written back must read and write
// as they were written.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Skin::SkinData skin;
    if (!skin.LoadFromFile(Fuzz::WriteScratchFile("skin.ini", Fuzz::Text(data, size)))) return 0;
    const auto& controls = skin.Controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        const int32_t found = skin.GetControlIndex(controls[i]->IDName);
        if (found < 0 || static_cast<size_t>(found) > i) std::abort();
    }
    Platform::IniFile written;
    skin.WriteCtrls(written);
    Fuzz::CheckRoundTrip(written.Text(), WrittenRecords, "skin records");
    return 0;
}
