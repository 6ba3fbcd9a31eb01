// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/XmlDom.h"
#include "platform/av/MenusManifest.h"
#include "platform/av/TitlesetManifest.h"

// A disc as staged for authoring: the title sets the converter staged and
// the menus the menu builder staged, checked against each other, and the
// one dvdauthor control file that authors all of it. Values only; any
// thread.
namespace AV::Dvdauthor {

struct StagedDisc {
    // Title sets 1 to n in order.
    std::vector<TitlesetManifest> titlesets;
    MenusManifest menus;
};

// Reads the manifests in the staging folder. None, with the reason in why,
// when a manifest or a stream is missing, the title sets are not numbered
// 1 to n or differ in TV system from the menus, a page belongs to no title
// set, or a button leads to a chapter that its title set does not have.
std::optional<StagedDisc> ReadStagedDisc(const std::string& stagingFolder, std::string& why);

// The dvdauthor control file of the disc, its streams in the staging
// folder: the main page as the disc's menu 1, each title set with its
// pages as menus (the first title-set menu page the root, the first
// chapters page the chapter menu) and its one title with its chapters.
void WriteDiscXml(Dom::Document& document, const StagedDisc& disc, const std::string& stagingFolder);

}  // namespace AV::Dvdauthor
