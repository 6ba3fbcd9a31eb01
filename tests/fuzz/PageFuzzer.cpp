// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "evo/EvoLayerSystem.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace Evo;

// A menu page: its tree of layers and their contents.
std::optional<std::string> ReadPage(const std::string& text) {
    const Fuzz::ModelScope model;
    const Ref<TEvoLayerSystem> page = MakeRef<TEvoLayerSystem>();
    if (!page->fLayerList->SetXML(text)) return std::nullopt;
    return page->fLayerList->GetXML("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::CheckRoundTrip(Fuzz::Text(data, size), ReadPage, "page");
    return 0;
}
