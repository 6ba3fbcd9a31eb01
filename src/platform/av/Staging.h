// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

// The staging folder of a build: ".tessaly-staging" beside the output
// folder (<chosen>/VIDEO_TS -> <chosen>/.tessaly-staging), on the output's
// file system, so that finished files move into place by renaming. It holds
// the streams, the subpicture pictures, the generated XML and the
// manifests. Any thread.
namespace AV {

std::string StagingFolder(const std::string& outputFolder);
// The folder that holds the output folder, "." when it is a bare name; a
// trailing separator does not make another level.
std::string OutputParent(const std::string& outputFolder);
// Makes the staging folder, readable only by the user, unless it exists;
// false, with the reason in why, when it cannot be made or something other
// than a folder (a link among them) has its name.
bool MakeStagingFolder(const std::string& outputFolder, std::string& why);
// Deletes the staging folder with everything in it, never following a
// link; true when it is gone.
bool removeStaging(const std::string& outputFolder);

}  // namespace AV
