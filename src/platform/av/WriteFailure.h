// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

// Why writing a file failed, in the words every part of a build uses, so
// that a full disk is told apart from other failures wherever it shows.
// Values only; any thread.
namespace AV {

// Whether a system error number means the disk is full: no space, or no quota, left.
bool IsNoSpace(int error);
// Whether the disk holding the path has next to no room left for this process.
bool DiskIsFull(const std::string& path);
// "the disk holding FOLDER is full".
std::string NoSpaceReason(const std::string& folder);
// Whether a failure's text, however much it says around it, holds a NoSpaceReason.
bool SaysNoSpace(const std::string& text);
// Why a write into path failed with the system error number: the
// NoSpaceReason of folder for a full disk, else "PATH cannot be written: REASON".
std::string WriteFailureReason(const std::string& path, int error, const std::string& folder);

}  // namespace AV
