// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/FileRegistryStore.h"

namespace {

// One settings file, as the settings store reads and writes it.
std::optional<std::string> ReadSettings(const std::string& text) {
    Platform::RegistryNode tree;
    if (!Platform::RegistryFromText(text, tree)) return std::nullopt;
    return Platform::RegistryToText(tree);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::CheckRoundTrip(Fuzz::Text(data, size), ReadSettings, "settings");
    return 0;
}
