// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

// Folders of the user's session that the program keeps its own files in.
// Main thread only.
namespace Platform {

// The user's folder for application data ("~/.local/share" as a rule),
// without a trailing "/"; empty when the system names none.
std::string ApplicationDataFolder();
// Puts another folder in its place, so tests write nothing under the home
// folder; an empty text gives back the system's.
void SetApplicationDataFolder(const std::string& folder);

// The folder of the running program with a trailing "/"; empty before the
// application object exists.
std::string ProgramFolder();
// Puts another folder in its place (tests); an empty text gives back the
// program's own.
void SetProgramFolder(const std::string& folder);

}  // namespace Platform
