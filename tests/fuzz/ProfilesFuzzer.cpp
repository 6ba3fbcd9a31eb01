// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "media/ProfileSet.h"

namespace {

// One profile through its text, as the program copies every profile it works with.
std::optional<std::string> CopyProfileText(const std::string& text) {
    QM3::MPEG2Profile profile;
    std::string written;
    if (!QM3::ProfileFromText(profile, text) || !QM3::ProfileToText(profile, written)) return std::nullopt;
    return written;
}

}  // namespace

// The input is a profile file, read as the project settings read the output profiles.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QM3::ProfileSet<QM3::MPEG2Profile> profiles;
    profiles.Load(Fuzz::WriteScratchFile("Profiles.xml", Fuzz::Text(data, size)));
    for (int i = 0; i < profiles.Profiles.Count(); ++i) {
        std::string text;
        if (QM3::ProfileToText(*profiles.Profiles.Get(i), text))
            Fuzz::CheckRoundTrip(text, CopyProfileText, "output profile");
    }
    return 0;
}
