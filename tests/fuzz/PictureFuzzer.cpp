// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "evo/EvoBitmap.h"
#include "evo/EvoUtils.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace Evo;

// A picture kept in a page, from its element.
std::optional<std::string> ReadPicture(const std::string& text) {
    const Ref<TEvoBitmap> bitmap = MakeRef<TEvoBitmap>();
    if (!bitmap->SetXML(text)) return std::nullopt;
    return bitmap->GetXML("");
}

}  // namespace

// The input is the picture file itself; the element around it is what a
// page stores, so that the fuzzer spends its time on the picture's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string element = "<bitmap width=\"1\" height=\"1\" enc_sz=\"" + std::to_string(size) + "\" >" +
                                EncodeBase64Buffer(data, static_cast<int32_t>(size)) + "</bitmap>\r\n";
    Fuzz::CheckRoundTrip(element, ReadPicture, "picture");
    return 0;
}
