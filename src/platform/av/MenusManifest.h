// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the menu builder staged for whoever authors the disc: one menu
// stream per page (pictures, sound and the buttons' highlight already
// muxed in) and where each button leads. Kept in the staging folder as
// "menus.xml", written under another name and renamed, so a manifest that
// exists is whole:
//
//   <menus format="pal" aspect="16:9" firstplay="1">
//     <page index="0" stream="menu-00.mpg" domain="0" type="1" still="1" introduction="1" first="2">
//       <button number="1" entry="2" up="2" down="1" left="1" right="2" page="1"/>
//       <button number="2" entry="1" up="1" down="2" left="2" right="1" titleset="2" chapter="0"/>
//     </page>
//   </menus>
//
// A page's domain is 0 for the main page, else its title set's disc
// number; first is the button selected first; a button's number is the
// one the remote's number keys choose, its neighbours are button numbers.
// A button leads to a page (its index), to a chapter (the title set's disc
// number and the task's chapter index) or, with neither, back to its own
// page. Values only; any thread.
namespace AV {

// A DVD menu holds at most this many buttons.
constexpr int32_t kMostMenuButtons = 36;

struct MenuTarget {
    enum class Kind { OwnPage, Page, Chapter };
    Kind kind = Kind::OwnPage;
    int32_t page = -1;
    int32_t titleset = 0;
    int32_t chapter = 0;

    bool operator==(const MenuTarget&) const = default;
};

struct StagedMenuButton {
    int32_t number = 0;
    int32_t entry = 0;
    int32_t up = 0;
    int32_t down = 0;
    int32_t left = 0;
    int32_t right = 0;
    MenuTarget target;

    bool operator==(const StagedMenuButton&) const = default;
};

struct StagedMenuPage {
    // A file name in the staging folder.
    std::string stream;
    int32_t domain = 0;
    int32_t type = 0;
    // Waits on its picture; else loops.
    bool still = true;
    int32_t introduction = 0;
    // 0 when the page has no buttons.
    int32_t firstButton = 0;
    // In the order of their numbers.
    std::vector<StagedMenuButton> buttons;

    bool operator==(const StagedMenuPage&) const = default;
};

struct MenusManifest {
    bool ntsc = false;
    bool wide = false;
    int32_t firstPlayTitleset = 0;
    std::vector<StagedMenuPage> pages;

    bool operator==(const MenusManifest&) const = default;
};

std::string MenusManifestPath(const std::string& stagingFolder);
// False, with the reason in why, when the file cannot be written.
bool WriteMenusManifest(const std::string& stagingFolder, const MenusManifest& manifest, std::string& why);
// None, with the reason in why, when the manifest is missing or not whole:
// pages out of order, buttons not numbered 1 to n, more than 36 of them,
// a neighbour or a page that does not exist.
std::optional<MenusManifest> ReadMenusManifest(const std::string& stagingFolder, std::string& why);

}  // namespace AV
