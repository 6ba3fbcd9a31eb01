// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "platform/ShellPorts.h"

// How help is shown: 0 the help folder's first page only, 2 online help
// (which needs a connection to kOnlineHelpHost), anything else topics of the
// local help folder.
using ORBHelpType = int8_t;

// Help: the help viewer "tessaly-help" next to the program, started on the
// help folder and a topic ("folder::/page.htm"). At most one viewer that the
// program started is alive at a time. GUI thread only.
namespace ORBHelp {

// The host that online help needs.
inline constexpr char kOnlineHelpHost[] = "help.tessaly.example";
inline constexpr uint16_t kOnlineHelpPort = 80;

// Stores the help folder and the help type, and does nothing else.
void Initialize(const std::string& path, ORBHelpType type);
// Ends the viewer started last, when it still runs.
void Deinitialize();
// Ends the viewer started last and, when the help folder and the viewer
// exist, starts the viewer on the folder at the topic ("/page.htm" or
// "::/page.htm"; empty for the first page) without waiting.
void Show(const std::string& topic);
std::string GetPath();

// What Show uses of the machine; null members and an empty viewer path stand
// for the real ones.
struct Machine {
    Platform::ProcessLauncher* launcher = nullptr;
    Platform::Connectivity* connectivity = nullptr;
    std::string viewer;
};
void SetMachine(const Machine& machine);

}  // namespace ORBHelp
