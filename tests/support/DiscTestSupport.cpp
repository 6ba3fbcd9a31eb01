// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/DiscTestSupport.h"

#include <functional>
#include <memory>

extern "C" {
#include <dvdnav/dvdnav.h>
#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
}

namespace DiscTest {
namespace {

// Enough for many times the length of the test discs.
constexpr int kMostBlocks = 200000;

// A unique_ptr calls its deleter only for a non-null pointer, so a failed open needs no special
// case. In the functions below the reader is declared before the tables read through it, so those
// tables are closed first.
struct DvdCloser {
    void operator()(dvd_reader_t* dvd) const { DVDClose(dvd); }
};
struct IfoCloser {
    void operator()(ifo_handle_t* ifo) const { ifoClose(ifo); }
};
using Dvd = std::unique_ptr<dvd_reader_t, DvdCloser>;
using Ifo = std::unique_ptr<ifo_handle_t, IfoCloser>;

// Each half of the byte is one decimal digit: 0x59 gives 5 * 10 + 9 = 59.
int FromBcd(uint8_t value) {
    return (value >> 4) * 10 + (value & 0x0F);
}

// Every rate code other than 1 counts as 29.97. For 0:01:02 with frame byte 0x52 the rate is 25
// and the frames are 12, which gives 62000 + 480 = 62480.
double Milliseconds(const dvd_time_t& time) {
    // The two high bits of the frame byte give the rate: 1 for 25, 3 for 29.97.
    const double rate = (time.frame_u >> 6) == 1 ? 25.0 : 30000.0 / 1001.0;
    // The rate bits must go before the digits are read, or 0x52 would count as 52 frames instead
    // of 12.
    const int frames = FromBcd(time.frame_u & 0x3F);
    return ((FromBcd(time.hour) * 60 + FromBcd(time.minute)) * 60 + FromBcd(time.second)) * 1000.0 +
           frames * 1000.0 / rate;
}

// Plays the disc from the start, or from the title when it is above 0,
// skipping every pause, and shows each event to look until it returns
// false, the player stops, or after far more blocks than the test discs have.
void PlayBlocks(const std::string& folder, int32_t title,
                const std::function<bool(dvdnav_t*, int32_t)>& look) {
    dvdnav_t* nav = nullptr;
    // When the folder does not open, look is never called, so Play and Navigate return empty
    // results.
    if (dvdnav_open(&nav, folder.c_str()) != DVDNAV_STATUS_OK) return;
    dvdnav_set_readahead_flag(nav, 0);
    if (title > 0) dvdnav_title_play(nav, title);
    uint8_t block[DVD_VIDEO_LB_LEN];
    // The limit counts calls to the player, events included, so a disc that loops between menus
    // for ever still ends.
    for (int read = 0; read < kMostBlocks; ++read) {
        int32_t event = 0;
        int32_t length = 0;
        if (dvdnav_get_next_block(nav, block, &event, &length) != DVDNAV_STATUS_OK || event == DVDNAV_STOP)
            break;
        // Both skips are needed because the player would otherwise hand out the same still or wait
        // event again and again. They come before look, which therefore sees the event with the
        // pause already lifted.
        if (event == DVDNAV_STILL_FRAME) dvdnav_still_skip(nav);
        if (event == DVDNAV_WAIT) dvdnav_wait_skip(nav);
        if (!look(nav, event)) break;
    }
    dvdnav_close(nav);
}

}  // namespace

// Follows the tables from the disc's title list to the title set, from there to each chapter's
// program chain and program, and last to the cells, whose playing times add up to the chapter
// starts.
std::vector<Title> ReadTitles(const std::string& folder) {
    std::vector<Title> titles;
    const Dvd dvd(DVDOpen(folder.c_str()));
    // Title set number 0 opens the disc's own tables, which hold the list of all titles.
    const Ifo vmg(dvd ? ifoOpen(dvd.get(), 0) : nullptr);
    if (!vmg || vmg->tt_srpt == nullptr) return titles;
    for (int t = 0; t < vmg->tt_srpt->nr_of_srpts; ++t) {
        const title_info_t& info = vmg->tt_srpt->title[t];
        Title title;
        title.titleSet = info.title_set_nr;
        const Ifo vts(ifoOpen(dvd.get(), info.title_set_nr));
        // One title set that cannot be read empties the whole result, so a caller never gets a
        // partial list.
        if (!vts || vts->vts_ptt_srpt == nullptr || vts->vts_pgcit == nullptr) return {};
        // The tables number titles, program chains, programs and cells from 1, hence the - 1 at
        // each array index here and below.
        const ttu_t& parts = vts->vts_ptt_srpt->title[info.vts_ttn - 1];
        for (int part = 0; part < parts.nr_of_ptts; ++part) {
            const pgc_t& pgc = *vts->vts_pgcit->pgci_srp[parts.ptt[part].pgcn - 1].pgc;
            const int firstCell = pgc.program_map[parts.ptt[part].pgn - 1];
            double start = 0;
            // A chapter starts where the cells before its first one end. With cells of 10, 10 and
            // 5 seconds and a chapter that begins at cell 3, the start is 20000; a chapter at cell
            // 1 starts at 0.
            for (int cell = 1; cell < firstCell; ++cell)
                start += Milliseconds(pgc.cell_playback[cell - 1].playback_time);
            title.chapterStarts.push_back(start);
            title.length = Milliseconds(pgc.playback_time);
        }
        titles.push_back(title);
    }
    return titles;
}

// Samples the position at each cell change and always asks for more, so it runs until the player
// stops or the block limit is reached.
std::vector<std::pair<int32_t, int32_t>> Play(const std::string& folder, int32_t title) {
    std::vector<std::pair<int32_t, int32_t>> passed;
    PlayBlocks(folder, title, [&](dvdnav_t* nav, int32_t event) {
        int32_t now = 0;
        int32_t part = 0;
        // libdvdnav reports title 0 inside a menu, which is why now must be above 0. Only the last
        // pair is compared: two cells of one chapter give one entry, but a later return to that
        // chapter gives a new one.
        if (event == DVDNAV_CELL_CHANGE && dvdnav_current_title_info(nav, &now, &part) == DVDNAV_STATUS_OK &&
            now > 0 && (passed.empty() || passed.back() != std::make_pair(now, part))) {
            passed.emplace_back(now, part);
        }
        return true;
    });
    return passed;
}

// Title steps come from cell changes outside the menus, menu steps from navigation packets inside
// them, since those packets carry the button table.
Trace Navigate(const std::string& folder, const std::vector<int32_t>& presses) {
    Trace trace;
    // Drops a step equal to the last one. The list of menus has no such check, so a button that
    // leads back to its own menu adds a menu but no step.
    const auto step = [&](std::string text) {
        if (trace.steps.empty() || trace.steps.back() != text) trace.steps.push_back(std::move(text));
    };
    size_t pressed = 0;
    bool menuSeen = false;
    PlayBlocks(folder, 0, [&](dvdnav_t* nav, int32_t event) {
        const bool inMenu = dvdnav_is_domain_vmgm(nav) || dvdnav_is_domain_vtsm(nav);
        if (event == DVDNAV_CELL_CHANGE && !inMenu) {
            menuSeen = false;
            int32_t title = 0;
            int32_t part = 0;
            if (dvdnav_current_title_info(nav, &title, &part) == DVDNAV_STATUS_OK && title > 0)
                step("title " + std::to_string(title) + " chapter " + std::to_string(part));
        }
        pci_t* pci = event == DVDNAV_NAV_PACKET && inMenu ? dvdnav_get_current_nav_pci(nav) : nullptr;
        // A packet without buttons is passed over, and playing goes on until one brings them.
        if (pci == nullptr || menuSeen || pci->hli.hl_gi.btn_ns == 0) return true;
        menuSeen = true;
        Menu menu;
        menu.vmgm = dvdnav_is_domain_vmgm(nav) != 0;
        dvdnav_get_current_highlight(nav, &menu.selected);
        // The player numbers buttons from 1, so entry 0 is button 1; the neighbours and the
        // presses use those numbers too.
        for (int button = 0; button < pci->hli.hl_gi.btn_ns; ++button) {
            const btni_t& info = pci->hli.btnit[button];
            menu.buttons.push_back({static_cast<int32_t>(info.x_start), static_cast<int32_t>(info.y_start),
                                    static_cast<int32_t>(info.x_end), static_cast<int32_t>(info.y_end),
                                    static_cast<int32_t>(info.up), static_cast<int32_t>(info.down),
                                    static_cast<int32_t>(info.left), static_cast<int32_t>(info.right)});
        }
        step("menu " + std::to_string(menu.buttons.front().x0));
        // The menu is kept before the presses are checked, so two presses can give three menus,
        // the last one unpressed.
        trace.menus.push_back(menu);
        if (pressed == presses.size()) return false;
        menuSeen = false;
        dvdnav_button_select_and_activate(nav, pci, presses[pressed++]);
        return true;
    });
    return trace;
}

// Entry 0 is the disc and entry n is title set n; the list is empty when the disc cannot be
// opened.
std::vector<int32_t> MenuCounts(const std::string& folder) {
    std::vector<int32_t> counts;
    const Dvd dvd(DVDOpen(folder.c_str()));
    const Ifo vmg(dvd ? ifoOpen(dvd.get(), 0) : nullptr);
    if (!vmg) return counts;
    // dvdauthor adds menus without pictures for its jumps; they do not count.
    const auto count = [](const ifo_handle_t& ifo) {
        int32_t menus = 0;
        if (ifo.pgci_ut == nullptr || ifo.pgci_ut->nr_of_lus == 0) return menus;
        // Counts the first language unit alone, so a menu repeated in other languages is not
        // counted twice.
        const pgcit_t& table = *ifo.pgci_ut->lu[0].pgcit;
        for (int at = 0; at < table.nr_of_pgci_srp; ++at)
            menus += table.pgci_srp[at].pgc->nr_of_cells > 0 ? 1 : 0;
        return menus;
    };

    counts.push_back(count(*vmg));
    for (int set = 1; set <= vmg->vmgi_mat->vmg_nr_of_title_sets; ++set) {
        const Ifo vts(ifoOpen(dvd.get(), set));
        // The -1 marks a title set that cannot be opened and keeps the later entries at their own
        // numbers.
        counts.push_back(vts ? count(*vts) : -1);
    }
    return counts;
}

// A disc or title set that cannot be opened gives false. For a title set the video attributes of
// its titles are compared, not those of its menus.
bool AllWide(const std::string& folder) {
    // Display aspect 3 is 16:9.
    const Dvd dvd(DVDOpen(folder.c_str()));
    const Ifo vmg(dvd ? ifoOpen(dvd.get(), 0) : nullptr);
    if (!vmg || vmg->vmgi_mat->vmgm_video_attr.display_aspect_ratio != 3) return false;
    for (int set = 1; set <= vmg->vmgi_mat->vmg_nr_of_title_sets; ++set) {
        const Ifo vts(ifoOpen(dvd.get(), set));
        if (!vts || vts->vtsi_mat->vts_video_attr.display_aspect_ratio != 3) return false;
    }
    return true;
}

}  // namespace DiscTest
