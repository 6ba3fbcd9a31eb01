// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The DVD vocabulary shared by the project, the build, the settings dialog
// and the wizard: picture aspects, TV systems and discs, each a table of two
// rows read by index; the button-type names of the menu build; and the help
// page for copy-protected discs. Constant; any thread.

struct TDVDOutputAspectRow {
    int32_t RatioX;
    int32_t RatioY;
    std::string_view Name;
};

struct TDVDOutputSystemRow {
    double FrameRate;
    std::string_view Name;
};

struct TDVDOutputFormatRow {
    // What a project's estimated size is measured against.
    double UsableBytes;
    // The size printed on the disc, to show an estimate in the disc's own gigabytes.
    double NominalBytes;
    std::string_view Name;
};

// Indexed by the project's aspect index.
inline constexpr std::array<TDVDOutputAspectRow, 2> TDVDOutputAspect = {{
    {4, 3, "Standard Screen"},
    {16, 9, "Wide Screen"},
}};

inline constexpr std::array<TDVDOutputSystemRow, 2> TDVDOutputSystem = {{
    {29.97, "DVD NTSC"},
    {25.0, "DVD PAL"},
}};

// Indexed by the project's disc index. Nominal sizes are 4.7 and 8.54 GiB.
inline constexpr std::array<TDVDOutputFormatRow, 2> TDVDOutputFormat = {{
    {4465000000.0, 5046586572.0, "4.7 GB Single Layer"},
    {8113000000.0, 9169755176.0, "8.54 GB Double Layer"},
}};

// The row of TDVDOutputSystem whose frame rate lies within 0.5 of the rate;
// -1 when none does.
int FindDVDOutputSystem(double frameRate);

// What the menu build calls each kind of button, by button type.
inline constexpr std::array<std::string_view, 6> kButtonTypeNames = {
    "Button::Design",    "Button::Video",    "Button::Page",
    "Button::Subtitles", "Button::Language", "Button::Resume",
};

// The page of the program's help that explains why a copy-protected disc
// cannot be read.
inline constexpr std::string_view kCopyProtectedDiscPage = "copy-protected-disc.html";
