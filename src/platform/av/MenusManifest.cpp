// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/MenusManifest.h"

#include <filesystem>
#include <string>
#include <utility>

#include "platform/XmlNumbers.h"
#include "platform/av/ManifestFile.h"

namespace AV {
namespace {

// Turns the staged menus into an XML tree and back. Writing walks the pages and their buttons into
// elements without checking a value, then hands the tree to SaveManifest. Reading is the strict
// side: it checks the root, then page by page and button by button, and gives up at the first
// fault. A page's fault travels up as the end of a sentence, which ReadMenusManifest begins with
// the page and the path. The two sides share only the attribute names, so a change to one needs
// the same change in the other.
void WriteButton(Dom::Node page, const StagedMenuButton& button) {
    Dom::Node element = page.AppendElement("button");
    const std::pair<const char*, int32_t> numbers[] = {{"number", button.number}, {"entry", button.entry},
                                                       {"up", button.up},         {"down", button.down},
                                                       {"left", button.left},     {"right", button.right}};
    for (const auto& [name, value] : numbers) element.SetAttribute(name, std::to_string(value));
    // The kind itself is not written: the reader infers it from the attributes present. An OwnPage
    // button gets none of them.
    if (button.target.kind == MenuTarget::Kind::Page)
        element.SetAttribute("page", std::to_string(button.target.page));
    if (button.target.kind == MenuTarget::Kind::Chapter) {
        element.SetAttribute("titleset", std::to_string(button.target.titleset));
        element.SetAttribute("chapter", std::to_string(button.target.chapter));
    }
}

bool ReadButton(const Dom::Node& element, int32_t count, int32_t pages, StagedMenuButton& button) {
    // A neighbour is a button number, so it runs from 1 to count. It may name a button further
    // down the page, which is why count comes from the whole list and not from the buttons read so
    // far.
    const auto neighbour = [&](const char* name, int32_t& value) {
        return Dom::ReadNumberAttribute(element, name, value) && value >= 1 && value <= count;
    };
    if (!Dom::ReadNumberAttribute(element, "number", button.number) ||
        !Dom::ReadNumberAttribute(element, "entry", button.entry) || !neighbour("up", button.up) ||
        !neighbour("down", button.down) || !neighbour("left", button.left) ||
        !neighbour("right", button.right))
        return false;
    MenuTarget& target = button.target;
    // Page is tried before titleset, and a button that yields neither keeps the default kind,
    // OwnPage. Page indexes start at 0: with 3 pages, 0 to 2 pass and 3 is refused. A titleset
    // without a readable chapter fails the button.
    if (Dom::ReadNumberAttribute(element, "page", target.page)) {
        target.kind = MenuTarget::Kind::Page;
        return target.page >= 0 && target.page < pages;
    }
    if (Dom::ReadNumberAttribute(element, "titleset", target.titleset)) {
        target.kind = MenuTarget::Kind::Chapter;
        return target.titleset >= 1 && Dom::ReadNumberAttribute(element, "chapter", target.chapter) &&
               target.chapter >= 0;
    }
    return true;
}

// The page's fault, or empty when it reads whole.
std::string ReadPage(const Dom::Node& element, int32_t index, int32_t pages, StagedMenuPage& page) {
    int32_t read = -1;
    int32_t still = 1;
    page.stream = AttributeText(element, "stream");
    // The index must equal the element's place in the file, so a lost, doubled or moved page shows
    // up here: the second page element must say 1. A stream name with a slash is refused because
    // it has to be a plain file name in the staging folder.
    if (!Dom::ReadNumberAttribute(element, "index", read) || read != index || page.stream.empty() ||
        page.stream.find('/') != std::string::npos ||
        !Dom::ReadNumberAttribute(element, "domain", page.domain) || page.domain < 0 ||
        !Dom::ReadNumberAttribute(element, "type", page.type) ||
        !Dom::ReadNumberAttribute(element, "still", still) ||
        !Dom::ReadNumberAttribute(element, "introduction", page.introduction) ||
        !Dom::ReadNumberAttribute(element, "first", page.firstButton)) {
        return "is damaged";
    }
    page.still = still != 0;
    const std::vector<Dom::Node> buttons = ChildElements(element, "button");
    const auto count = static_cast<int32_t>(buttons.size());
    // Tested before any button is read, so that a page with 37 buttons is reported by its count.
    if (count > kMostMenuButtons) {
        return "has " + std::to_string(count) + " buttons; a DVD menu holds at most " +
               std::to_string(kMostMenuButtons);
    }
    for (int32_t at = 0; at < count; ++at) {
        StagedMenuButton button;
        // Numbers must run 1, 2, 3 in file order. Button n therefore sits at n - 1 in
        // page.buttons, and the neighbour numbers can be used to find buttons there.
        if (!ReadButton(buttons[static_cast<size_t>(at)], count, pages, button) || button.number != at + 1)
            return "has a damaged button";
        page.buttons.push_back(button);
    }
    // Without buttons the first must be 0; with 3 buttons it must be 1, 2 or 3.
    if (count == 0 ? page.firstButton != 0 : (page.firstButton < 1 || page.firstButton > count))
        return "selects a button it does not have";
    return {};
}

}  // namespace

std::string MenusManifestPath(const std::string& stagingFolder) {
    return (std::filesystem::path(stagingFolder) / "menus.xml").string();
}

bool WriteMenusManifest(const std::string& stagingFolder, const MenusManifest& manifest, std::string& why) {
    Dom::Document document;
    Dom::Node root = document.CreateRoot("menus");
    WriteVideoForm(root, manifest.ntsc, manifest.wide);
    root.SetAttribute("firstplay", std::to_string(manifest.firstPlayTitleset));
    for (size_t index = 0; index < manifest.pages.size(); ++index) {
        const StagedMenuPage& page = manifest.pages[index];
        Dom::Node element = root.AppendElement("page");
        // Redundant with the element's place on purpose: ReadPage compares the two.
        element.SetAttribute("index", std::to_string(index));
        element.SetAttribute("stream", page.stream);
        element.SetAttribute("domain", std::to_string(page.domain));
        element.SetAttribute("type", std::to_string(page.type));
        element.SetAttribute("still", page.still ? "1" : "0");
        element.SetAttribute("introduction", std::to_string(page.introduction));
        element.SetAttribute("first", std::to_string(page.firstButton));
        for (const StagedMenuButton& button : page.buttons) WriteButton(element, button);
    }
    return SaveManifest(document, MenusManifestPath(stagingFolder), why);
}

std::optional<MenusManifest> ReadMenusManifest(const std::string& stagingFolder, std::string& why) {
    const std::string path = MenusManifestPath(stagingFolder);
    Dom::Document document;
    // A file that does not load gives an empty node, so a missing file and a wrong root end in the
    // same test and message. The test for an empty root stands first, before the root's name is
    // asked for.
    const Dom::Node root = document.LoadFile(path) ? document.Root() : Dom::Node();
    MenusManifest manifest;
    if (!root || root.Name() != "menus" || !ReadVideoForm(root, manifest.ntsc, manifest.wide) ||
        !Dom::ReadNumberAttribute(root, "firstplay", manifest.firstPlayTitleset)) {
        why = "the menus' manifest " + path + " is missing or damaged";
        return std::nullopt;
    }
    const std::vector<Dom::Node> pages = ChildElements(root, "page");
    // The full count goes to each page as the bound for its links, since a button may lead to a
    // page that is read later.
    const auto count = static_cast<int32_t>(pages.size());
    for (int32_t index = 0; index < count; ++index) {
        StagedMenuPage page;
        const std::string fault = ReadPage(pages[static_cast<size_t>(index)], index, count, page);
        if (!fault.empty()) {
            // Pages are counted from 1 in the message: a fault at index 0 reads "menu page 1 in
            // <path> is damaged".
            why = "menu page " + std::to_string(index + 1) + " in " + path + " " + fault;
            return std::nullopt;
        }
        manifest.pages.push_back(std::move(page));
    }
    return manifest;
}

}  // namespace AV
