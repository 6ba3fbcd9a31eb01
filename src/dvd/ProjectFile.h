// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

#include "dvd/DVDProject.h"

// How reading a project ended.
struct TProjectRead {
    // The project read into; current, also after a failed read, when the
    // caller discards it.
    Evo::Ref<TDVDProject> project;
    // The code of the TEvoXMLError raised (a missing or malformed file
    // gives 2); 0 when the project read.
    int32_t error = 0;
    // The error's description, which names the function that raised it.
    std::string message;
};

// Opens a project file as the main window does: a new project (or the one
// given) made current, relative paths read against the file's folder, the
// parser on the file, the project's SetXML. Exceptions other than reading
// errors pass through. Main thread.
TProjectRead ReadProjectFile(const std::string& path, Evo::Ref<TDVDProject> into = {});
// The same read from a project file's text in memory; relative paths are
// read against the path converter's base folder as it stands.
TProjectRead ReadProjectText(const std::string& text, Evo::Ref<TDVDProject> into = {});

// Saves the project's text as the file, through a temporary file renamed
// over it. Paths are stored absolute, or with relativePaths relative to the
// file's folder. False, and the old file whole, when it cannot be written;
// error then holds the system's reason. The project is current, as for any
// save; main thread.
bool WriteProjectFile(TDVDProject& project, const std::string& path, bool relativePaths,
                      std::error_code& error);
// As above, without the reason.
bool WriteProjectFile(TDVDProject& project, const std::string& path, bool relativePaths = false);
