// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "evo/EvoText.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace Evo;

// A style element given to a new text, which has all three parts: pen,
// brush and text settings.
std::optional<std::string> ReadStyle(const std::string& text) {
    const Fuzz::ModelScope model;
    const Ref<TEvoText> target = MakeRef<TEvoText>();
    if (!XMLToContentStyle(text, target.Get(), 0)) return std::nullopt;
    return ContentStyleToXML(target.Get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::CheckRoundTrip(Fuzz::Text(data, size), ReadStyle, "style");
    return 0;
}
