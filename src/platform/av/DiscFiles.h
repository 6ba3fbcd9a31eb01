// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <set>
#include <string>

// The files of a disc in its output folder (the VIDEO_TS folder), known by
// their names alone: VIDEO_TS.* for the disc's own menus and table of
// contents, VTS_NN_* for title set NN. Any thread.
namespace AV {

bool IsDiscFileName(const std::string& name);

// Removes the disc files of an earlier build from the output folder, except
// those named in kept (which the new disc replaces); a link goes as itself.
// Every other file, and every folder, stays.
void RemoveEarlierDiscFiles(const std::string& outputFolder, const std::set<std::string>& kept);

}  // namespace AV
