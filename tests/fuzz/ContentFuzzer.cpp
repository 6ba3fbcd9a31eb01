// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"

namespace {

using namespace Evo;

// The ids the program's allocator makes: the menu model's shapes, pictures
// and texts, then the project's frames, buttons and placeholders.
constexpr uint32_t kContentIDs[] = {1, 2, 3, 4, 5, 6, 256, 257, 258};

// The text as the element of the first kind of content that reads it.
std::optional<std::string> ReadContentElement(const std::string& text) {
    const Fuzz::ModelScope model;
    for (const uint32_t id : kContentIDs) {
        const Ref<TEvoContent> content = GlobalCA->Create(id);
        if (content->SetXML(text)) return content->GetXML("");
    }
    return std::nullopt;
}

// The text as a layer's content wrapper, which names the kind by its id.
std::optional<std::string> ReadContentWrapper(const std::string& text) {
    const Fuzz::ModelScope model;
    const Ref<TEvoContent> content = TEvoContent::XMLTextToContent(text);
    if (!content) return std::nullopt;
    return TEvoContent::ContentToXML(content.Get(), "content");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = Fuzz::Text(data, size);
    Fuzz::CheckRoundTrip(text, ReadContentElement, "menu content");
    Fuzz::CheckRoundTrip(text, ReadContentWrapper, "menu content wrapper");
    return 0;
}
