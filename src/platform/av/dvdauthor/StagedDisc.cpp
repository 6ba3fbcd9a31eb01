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

// Reads a staging folder into one checked disc value and turns that value into the dvdauthor
// control file. Reading takes the title sets first, each with its stream, then the menus, then the
// checks between the two, and stops at the first fault with the reason in why. Writing leans on
// those checks: title set n sits at index n - 1 and chapter targets exist, so it looks them up
// without testing again. Pages are known by their index in the menus' list; domain 0 is the disc's
// own menus, 1 and up a title set.
bool StreamThere(const std::string& staging, const std::string& stream) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(staging) / stream, error);
}

// The numbers of the staged title-set manifests, in order.
std::vector<int32_t> StagedTitlesets(const std::string& staging) {
    static const std::regex kName("titleset-([0-9]{2})\\.xml");
    std::vector<int32_t> numbers;
    std::error_code error;
    // A folder that cannot be opened gives no entries here, so the caller sees an empty list and
    // reports that nothing is staged.
    for (const auto& entry : std::filesystem::directory_iterator(staging, error)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, kName)) numbers.push_back(std::stoi(match[1].str()));
    }
    // Directory entries come in no set order, and ReadStagedDisc compares each number with its
    // position.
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
        // Domain 0 passes, since the disc's own menus need no title set.
        if (page.domain > sets)
            return name + " belongs to title set " + std::to_string(page.domain) + ", which is not staged";
        for (const StagedMenuButton& button : page.buttons) {
            const MenuTarget& target = button.target;
            if (target.kind != MenuTarget::Kind::Chapter) continue;
            // The range test must come first, as it keeps the index below inside the list.
            // Chapters are looked up by their key, which counts from 0; the message adds 1.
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
    // Pages of domains 0, 1, 0 get the numbers 1, 1, 2. WriteMenus writes the pages of a domain in
    // this same order, so the numbers match the menus that dvdauthor counts; a change of order in
    // one place must be made in the other.
    std::vector<int32_t> numbers;
    std::vector<int32_t> counts;
    for (const StagedMenuPage& page : menus.pages) {
        // Grows the counters to the highest domain met so far, with new ones starting at 0.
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
    // First in page order, not the lowest number: pages of domains 0, 3, 2 give 3.
    for (const StagedMenuPage& page : disc.menus.pages) {
        if (page.domain > 0) return page.domain;
    }
    return 0;
}

std::string Number(int32_t value) {
    return std::to_string(value);
}

// Builds the control file from a disc that has passed ReadStagedDisc. It keeps only a reference to
// the disc, which must outlive it, and works out the menu numbers once, for the button commands.
class DiscWriter {
public:
    DiscWriter(const StagedDisc& disc, const std::string& staging)
        : fDisc(disc), fStaging(staging), fMenuNumbers(MenuNumbers(disc.menus)) {}

    void Write(Dom::Document& document) const {
        Dom::Node root = document.CreateRoot("dvdauthor");
        // Jump pads let dvdauthor carry out jumps between title sets that DVD commands cannot make
        // directly.
        root.SetAttribute("jumppad", "yes");
        Dom::Node vmgm = root.AppendElement("vmgm");
        vmgm.AppendElement("fpc").AppendText(FirstPlay());
        WriteMenus(vmgm.AppendElement("menus"), 0);
        for (const TitlesetManifest& titleset : fDisc.titlesets) {
            Dom::Node set = root.AppendElement("titleset");
            // A title set without pages gets no menus element at all, unlike the disc's own menus
            // above.
            if (HasPages(fDisc.menus, titleset.number))
                WriteMenus(set.AppendElement("menus"), titleset.number);
            Dom::Node titles = set.AppendElement("titles");
            WriteVideo(titles, titleset.wide);
            Dom::Node pgc = titles.AppendElement("pgc");
            Dom::Node vob = pgc.AppendElement("vob");
            vob.SetAttribute("file", Staged(titleset.stream));
            vob.SetAttribute("chapters", ChapterList(titleset));
            pgc.AppendElement("post").AppendText(AfterTitle(titleset.number));
        }
    }

private:
    std::string Staged(const std::string& name) const {
        return (std::filesystem::path(fStaging) / name).string();
    }

    void WriteVideo(Dom::Node parent, bool wide) const {
        Dom::Node video = parent.AppendElement("video");
        // One TV system serves the menus and all titles, which holds because ReadStagedDisc
        // refuses a mix. Only the width differs from title set to title set.
        WriteVideoForm(video, fDisc.menus.ntsc, wide);
        if (wide) video.SetAttribute("widescreen", "nopanscan");
    }

    // The menus of a domain; the disc's own menus always name their video
    // format, since dvdauthor refuses them otherwise.
    void WriteMenus(Dom::Node menus, int32_t domain) const {
        WriteVideo(menus, fDisc.menus.wide);
        // Only the disc's own menus can get here without pages, and then no subpicture stream is
        // declared.
        if (fDisc.menus.wide && HasPages(fDisc.menus, domain)) {
            Dom::Node stream = menus.AppendElement("subpicture").AppendElement("stream");
            stream.SetAttribute("id", "0");
            stream.SetAttribute("mode", "widescreen");
        }
        const int32_t root = RootPage(domain);
        // Index of the domain's first page of type 3, or -1 when it has none.
        int32_t chapters = -1;
        for (size_t index = 0; index < fDisc.menus.pages.size(); ++index) {
            const StagedMenuPage& page = fDisc.menus.pages[index];
            if (page.domain == domain && page.type == 3 && chapters < 0)
                chapters = static_cast<int32_t>(index);
        }
        for (size_t index = 0; index < fDisc.menus.pages.size(); ++index) {
            const StagedMenuPage& page = fDisc.menus.pages[index];
            if (page.domain != domain) continue;
            Dom::Node pgc = menus.AppendElement("pgc");
            std::string entries;
            // A page can carry both entries: a title set whose only page is of type 3 gets "root
            // ptt". The disc's own menus take "title" and no chapter entry.
            if (static_cast<int32_t>(index) == root) entries = domain == 0 ? "title" : "root";
            if (static_cast<int32_t>(index) == chapters && domain > 0)
                entries += entries.empty() ? "ptt" : " ptt";
            if (!entries.empty()) pgc.SetAttribute("entry", entries);
            // The player keeps the selected button's number times 1024, so button 2 is set as
            // 2048. With no first button the selection is left as it was.
            if (page.firstButton > 0)
                pgc.AppendElement("pre").AppendText("button = " + Number(page.firstButton * 1024) + ";");
            Dom::Node vob = pgc.AppendElement("vob");
            vob.SetAttribute("file", Staged(page.stream));
            // A still page holds without end; a moving one starts over from its first cell through
            // the post command below.
            if (page.still) vob.SetAttribute("pause", "inf");
            for (const StagedMenuButton& button : page.buttons) {
                Dom::Node element = pgc.AppendElement("button");
                element.SetAttribute("name", Number(button.number));
                element.AppendText(ButtonCommand(static_cast<int32_t>(index), button));
            }
            if (!page.still) pgc.AppendElement("post").AppendText("jump cell 1;");
        }
    }

    // The first title-set menu page of the domain, else its first page; -1 when it has none.
    int32_t RootPage(int32_t domain) const {
        // Fallback for a domain without a page of type 2: types 3, 2 give the second page, types
        // 3, 3 the first.
        int32_t first = -1;
        for (size_t index = 0; index < fDisc.menus.pages.size(); ++index) {
            const StagedMenuPage& page = fDisc.menus.pages[index];
            if (page.domain != domain) continue;
            if (page.type == 2) return static_cast<int32_t>(index);
            if (first < 0) first = static_cast<int32_t>(index);
        }
        return first;
    }

    // Turns a button's target into a dvdauthor command, naming the title set only when the target
    // lies outside the button's own domain. From title set 1, the first page of title set 2
    // becomes "jump titleset 2 menu 1;", while from title set 2 itself it is "jump menu 1;".
    std::string ButtonCommand(int32_t from, const StagedMenuButton& button) const {
        const int32_t domain = fDisc.menus.pages[static_cast<size_t>(from)].domain;
        const MenuTarget& target = button.target;
        if (target.kind == MenuTarget::Kind::Chapter) {
            const TitlesetManifest& set = fDisc.titlesets[static_cast<size_t>(target.titleset) - 1];
            // The stored value is the chapter number to jump to. The lookup throws for an unknown
            // chapter, which MenusFault has ruled out.
            const std::string title = "title 1 chapter " + Number(set.chapters.at(target.chapter)) + ";";
            return target.titleset == domain ? "jump " + title
                                             : "jump titleset " + Number(target.titleset) + " " + title;
        }
        // A target that is neither a chapter nor a page leads back to the button's own page.
        const int32_t page = target.kind == MenuTarget::Kind::Page ? target.page : from;
        const int32_t to = fDisc.menus.pages[static_cast<size_t>(page)].domain;
        const std::string menu = "menu " + Number(fMenuNumbers[static_cast<size_t>(page)]) + ";";
        if (to == 0) return "jump vmgm " + menu;
        return to == domain ? "jump " + menu : "jump titleset " + Number(to) + " " + menu;
    }

    // What the disc starts with: title 1 if the menus ask for it, else the disc's own first menu,
    // else the root menu of the first title set with pages, and title 1 again when there are no
    // menus.
    std::string FirstPlay() const {
        if (fDisc.menus.firstPlayTitleset == 1) return "jump title 1;";
        if (HasPages(fDisc.menus, 0)) return "jump vmgm menu 1;";
        const int32_t set = FirstTitlesetWithPages(fDisc);
        return set > 0 ? "jump titleset " + Number(set) + " menu entry root;" : "jump title 1;";
    }

    // What plays after the title of a title set.
    std::string AfterTitle(int32_t number) const {
        // Title set 1 played first goes on to the menus of the page marked as having an
        // introduction, if there is one. It does not return to its own root menu as other title
        // sets do, but falls through to the disc's menu or the first title set with menus.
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
        // Without a menu to go to, playback ends. A title set that was not played first does not
        // borrow another one's menu.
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
        // Sorted numbers must equal their positions: 1, 3 fails at the second place and reports
        // title set 2 as not staged. A manifest numbered 00 fails at the first.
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
    // WriteVideo gives every title set the menus' TV system, so a differing one must be refused
    // here.
    for (const TitlesetManifest& titleset : disc.titlesets) {
        if (titleset.ntsc != disc.menus.ntsc) {
            why = "title set " + Number(titleset.number) + " and the menus are of different TV systems";
            return std::nullopt;
        }
    }
    // Also clears any earlier text in why when the menus pass.
    why = MenusFault(disc, stagingFolder);
    if (!why.empty()) return std::nullopt;
    return disc;
}

void WriteDiscXml(Dom::Document& document, const StagedDisc& disc, const std::string& stagingFolder) {
    DiscWriter(disc, stagingFolder).Write(document);
}

}  // namespace AV::Dvdauthor
