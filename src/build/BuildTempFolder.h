// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include <sys/types.h>

// The temporary folder of one build: "Tessaly-XXXXXX" made by mkdtemp (mode
// 0700) in the user's temporary directory, so that neither another user nor
// another running copy can plant, share or wipe it. Removing it deletes only
// the folder this object made, checked by lstat, and never follows a link.
// One thread at a time.
class TBuildTempFolder {
public:
    TBuildTempFolder() = default;
    ~TBuildTempFolder() { Remove(); }
    TBuildTempFolder(const TBuildTempFolder&) = delete;
    TBuildTempFolder& operator=(const TBuildTempFolder&) = delete;

    // The folder with a trailing "/", made on first need; empty when it cannot be made.
    std::string Path();
    // The folder and "tmpN" for the smallest N that names no file; empty without the folder.
    std::string NextFileName();
    void Remove();

private:
    std::string fPath;
    dev_t fDevice = 0;
    ino_t fInode = 0;
};
