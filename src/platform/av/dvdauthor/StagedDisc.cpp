// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/dvdauthor/StagedDisc.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <system_error>

#include "platform/av/ManifestFile.h"
#include "platform/av/dvdauthor/Dvdauthor.h"

namespace AV::Dvdauthor {
namespace {

bool StreamThere(const std::string& staging, const std::string& stream) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(staging) / stream, error);
}

// The numbers of the staged title-set manifests, in order.
std::vector<int32_t> StagedTitlesets(const std::string& staging) {
    static const std::regex kName("titleset-([0-9]{2})\\.xml");
    std::vector<int32_t> numbers;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(staging, error)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, kName)) numbers.push_back(std::stoi(match[1].str()));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Why the menus cannot be authored with the title sets; empty when they can.
std::string MenusFault(const StagedDisc& disc, const std::string& staging) {
    const auto sets = static_cast<int32_t>(disc.titlesets.size());
    for (size_t index = 0; index < disc.menus.pages.size(); ++index) {
        const StagedMenuPage& page = disc.menus.pages[index];
        const std::string name = "menu page " + std::to_string(index + 1);
        if (!StreamThere(staging, page.stream))
            return "the stream " + page.stream + " of " + name + " is missing";
        if (page.domain > sets)
            return name + " belongs to title set " + std::to_string(page.domain) + ", which is not staged";
        for (const StagedMenuButton& button : page.buttons) {
            const MenuTarget& target = button.target;
            if (target.kind != MenuTarget::Kind::Chapter) continue;
            if (target.titleset > sets ||
                disc.titlesets[static_cast<size_t>(target.titleset) - 1].chapters.count(target.chapter) ==
                    0) {
                return "button " + std::to_string(button.number) + " of " + name + " leads to chapter " +
                       std::to_string(target.chapter + 1) + " of title set " +
                       std::to_string(target.titleset) + ", which it does not have";
            }
        }
    }
    return {};
}

// The number of each page among the menus of its domain, from 1.
std::vector<int32_t> MenuNumbers(const MenusManifest& menus) {
    std::vector<int32_t> numbers;
    std::vector<int32_t> counts;
    for (const StagedMenuPage& page : menus.pages) {
        if (counts.size() <= static_cast<size_t>(page.domain))
            counts.resize(static_cast<size_t>(page.domain) + 1, 0);
        numbers.push_back(++counts[static_cast<size_t>(page.domain)]);
    }
    return numbers;
}

bool HasPages(const MenusManifest& menus, int32_t domain) {
    return std::any_of(menus.pages.begin(), menus.pages.end(),
                       [domain](const StagedMenuPage& page) { return page.domain == domain; });
}

// The first title set with pages; 0 when none has any.
int32_t FirstTitlesetWithPages(const StagedDisc& disc) {
    for (const StagedMenuPage& page : disc.menus.pages) {
        if (page.domain > 0) return page.domain;
    }
    return 0;
}

std::string Number(int32_t value) {
    return std::to_string(value);
}

class DiscWriter {
public:
    DiscWriter(const StagedDisc& disc, const std::string& staging)
        : fDisc(disc), fStaging(staging), fMenuNumbers(MenuNumbers(disc.menus)) {}

    void Write(pugi::xml_document& document) const {
        pugi::xml_node root = document.append_child("dvdauthor");
        root.append_attribute("jumppad") = "yes";
        pugi::xml_node vmgm = root.append_child("vmgm");
        vmgm.append_child("fpc").text() = FirstPlay().c_str();
        WriteMenus(vmgm.append_child("menus"), 0);
        for (const TitlesetManifest& titleset : fDisc.titlesets) {
            pugi::xml_node set = root.append_child("titleset");
            if (HasPages(fDisc.menus, titleset.number))
                WriteMenus(set.append_child("menus"), titleset.number);
            pugi::xml_node titles = set.append_child("titles");
            WriteVideo(titles, titleset.wide);
            pugi::xml_node pgc = titles.append_child("pgc");
            pugi::xml_node vob = pgc.append_child("vob");
            vob.append_attribute("file") = Staged(titleset.stream).c_str();
            vob.append_attribute("chapters") = ChapterList(titleset).c_str();
            pgc.append_child("post").text() = AfterTitle(titleset.number).c_str();
        }
    }

private:
    std::string Staged(const std::string& name) const {
        return (std::filesystem::path(fStaging) / name).string();
    }

    void WriteVideo(pugi::xml_node parent, bool wide) const {
        pugi::xml_node video = parent.append_child("video");
        WriteVideoForm(video, fDisc.menus.ntsc, wide);
        if (wide) video.append_attribute("widescreen") = "nopanscan";
    }

    // The menus of a domain; the disc's own menus always name their video
    // format, since dvdauthor refuses them otherwise.
    void WriteMenus(pugi::xml_node menus, int32_t domain) const {
        WriteVideo(menus, fDisc.menus.wide);
        if (fDisc.menus.wide && HasPages(fDisc.menus, domain)) {
            pugi::xml_node stream = menus.append_child("subpicture").append_child("stream");
            stream.append_attribute("id") = 0;
            stream.append_attribute("mode") = "widescreen";
        }
        const int32_t root = RootPage(domain);
        int32_t chapters = -1;
        for (size_t index = 0; index < fDisc.menus.pages.size(); ++index) {
            const StagedMenuPage& page = fDisc.menus.pages[index];
            if (page.domain == domain && page.type == 3 && chapters < 0)
                chapters = static_cast<int32_t>(index);
        }
        for (size_t index = 0; index < fDisc.menus.pages.size(); ++index) {
            const StagedMenuPage& page = fDisc.menus.pages[index];
            if (page.domain != domain) continue;
            pugi::xml_node pgc = menus.append_child("pgc");
            std::string entries;
            if (static_cast<int32_t>(index) == root) entries = domain == 0 ? "title" : "root";
            if (static_cast<int32_t>(index) == chapters && domain > 0)
                entries += entries.empty() ? "ptt" : " ptt";
            if (!entries.empty()) pgc.append_attribute("entry") = entries.c_str();
            if (page.firstButton > 0)
                pgc.append_child("pre").text() =
                    ("button = " + Number(page.firstButton * 1024) + ";").c_str();
            pugi::xml_node vob = pgc.append_child("vob");
            vob.append_attribute("file") = Staged(page.stream).c_str();
            if (page.still) vob.append_attribute("pause") = "inf";
            for (const StagedMenuButton& button : page.buttons) {
                pugi::xml_node element = pgc.append_child("button");
                element.append_attribute("name") = Number(button.number).c_str();
                element.text() = ButtonCommand(static_cast<int32_t>(index), button).c_str();
            }
            if (!page.still) pgc.append_child("post").text() = "jump cell 1;";
        }
    }

    // The first title-set menu page of the domain, else its first page; -1 when it has none.
    int32_t RootPage(int32_t domain) const {
        int32_t first = -1;
        for (size_t index = 0; index < fDisc.menus.pages.size(); ++index) {
            const StagedMenuPage& page = fDisc.menus.pages[index];
            if (page.domain != domain) continue;
            if (page.type == 2) return static_cast<int32_t>(index);
            if (first < 0) first = static_cast<int32_t>(index);
        }
        return first;
    }

    std::string ButtonCommand(int32_t from, const StagedMenuButton& button) const {
        const int32_t domain = fDisc.menus.pages[static_cast<size_t>(from)].domain;
        const MenuTarget& target = button.target;
        if (target.kind == MenuTarget::Kind::Chapter) {
            const TitlesetManifest& set = fDisc.titlesets[static_cast<size_t>(target.titleset) - 1];
            const std::string title = "title 1 chapter " + Number(set.chapters.at(target.chapter)) + ";";
            return target.titleset == domain ? "jump " + title
                                             : "jump titleset " + Number(target.titleset) + " " + title;
        }
        const int32_t page = target.kind == MenuTarget::Kind::Page ? target.page : from;
        const int32_t to = fDisc.menus.pages[static_cast<size_t>(page)].domain;
        const std::string menu = "menu " + Number(fMenuNumbers[static_cast<size_t>(page)]) + ";";
        if (to == 0) return "jump vmgm " + menu;
        return to == domain ? "jump " + menu : "jump titleset " + Number(to) + " " + menu;
    }

    std::string FirstPlay() const {
        if (fDisc.menus.firstPlayTitleset == 1) return "jump title 1;";
        if (HasPages(fDisc.menus, 0)) return "jump vmgm menu 1;";
        const int32_t set = FirstTitlesetWithPages(fDisc);
        return set > 0 ? "jump titleset " + Number(set) + " menu entry root;" : "jump title 1;";
    }

    // What plays after the title of a title set.
    std::string AfterTitle(int32_t number) const {
        const bool firstPlay = number == 1 && fDisc.menus.firstPlayTitleset == 1;
        if (firstPlay) {
            for (const StagedMenuPage& page : fDisc.menus.pages) {
                if (page.introduction != 0) return CallRoot(page.domain);
            }
        } else if (HasPages(fDisc.menus, number)) {
            return "call menu entry root;";
        }
        if (HasPages(fDisc.menus, 0)) return CallRoot(0);
        const int32_t set = FirstTitlesetWithPages(fDisc);
        return firstPlay && set > 0 ? CallRoot(set) : "exit;";
    }

    static std::string CallRoot(int32_t domain) {
        return domain == 0 ? "call vmgm menu 1;" : "call titleset " + Number(domain) + " menu entry root;";
    }

    const StagedDisc& fDisc;
    std::string fStaging;
    std::vector<int32_t> fMenuNumbers;
};

}  // namespace

std::optional<StagedDisc> ReadStagedDisc(const std::string& stagingFolder, std::string& why) {
    StagedDisc disc;
    const std::vector<int32_t> numbers = StagedTitlesets(stagingFolder);
    if (numbers.empty()) {
        why = "no title set is staged in " + stagingFolder;
        return std::nullopt;
    }
    for (size_t at = 0; at < numbers.size(); ++at) {
        if (numbers[at] != static_cast<int32_t>(at) + 1) {
            why = "title set " + Number(static_cast<int32_t>(at) + 1) + " is not staged in " + stagingFolder;
            return std::nullopt;
        }
        std::optional<TitlesetManifest> titleset = ReadTitlesetManifest(stagingFolder, numbers[at], why);
        if (!titleset) return std::nullopt;
        if (!StreamThere(stagingFolder, titleset->stream)) {
            why = "the stream " + titleset->stream + " of title set " + Number(numbers[at]) + " is missing";
            return std::nullopt;
        }
        disc.titlesets.push_back(std::move(*titleset));
    }
    std::optional<MenusManifest> menus = ReadMenusManifest(stagingFolder, why);
    if (!menus) return std::nullopt;
    disc.menus = std::move(*menus);
    for (const TitlesetManifest& titleset : disc.titlesets) {
        if (titleset.ntsc != disc.menus.ntsc) {
            why = "title set " + Number(titleset.number) + " and the menus are of different TV systems";
            return std::nullopt;
        }
    }
    why = MenusFault(disc, stagingFolder);
    if (!why.empty()) return std::nullopt;
    return disc;
}

void WriteDiscXml(pugi::xml_document& document, const StagedDisc& disc, const std::string& stagingFolder) {
    DiscWriter(disc, stagingFolder).Write(document);
}

}  // namespace AV::Dvdauthor
