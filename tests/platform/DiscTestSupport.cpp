// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "DiscTestSupport.h"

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

// Lets a unique_ptr close the reader on every way out of a function; it does not call the deleter
// for a null pointer.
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

double Milliseconds(const dvd_time_t& time) {
    // The two high bits of the frame byte give the rate: 1 for 25, 3 for 29.97.
    const double rate = (time.frame_u >> 6) == 1 ? 25.0 : 30000.0 / 1001.0;
    // The low six bits hold the frames in BCD. For 0x52 the high bits are 1, so 25 fps, and the
    // rest is 0x12, so 12 frames or 480 ms; with 1 minute and 2 seconds that makes 62480 ms.
    const int frames = FromBcd(time.frame_u & 0x3F);
    return ((FromBcd(time.hour) * 60 + FromBcd(time.minute)) * 60 + FromBcd(time.second)) * 1000.0 +
           frames * 1000.0 / rate;
}

}  // namespace

// Walks from the disc's title table through each title set to its chapters. Numbers stored on a
// DVD count from 1, hence the "- 1" at the lookups.
std::vector<Title> ReadTitles(const std::string& folder) {
    std::vector<Title> titles;
    const Dvd dvd(DVDOpen(folder.c_str()));
    // Number 0 opens the information of the whole disc. The handles are declared after dvd and so
    // are closed before it.
    const Ifo vmg(dvd ? ifoOpen(dvd.get(), 0) : nullptr);
    if (!vmg || vmg->tt_srpt == nullptr) return titles;
    for (int t = 0; t < vmg->tt_srpt->nr_of_srpts; ++t) {
        const title_info_t& info = vmg->tt_srpt->title[t];
        Title title;
        title.titleSet = info.title_set_nr;
        const Ifo vts(ifoOpen(dvd.get(), info.title_set_nr));
        // One unreadable title set empties the whole result, so a caller does not mistake part of
        // the disc for all of it.
        if (!vts || vts->vts_ptt_srpt == nullptr || vts->vts_pgcit == nullptr) return {};
        const ttu_t& parts = vts->vts_ptt_srpt->title[info.vts_ttn - 1];
        for (int part = 0; part < parts.nr_of_ptts; ++part) {
            const pgc_t& pgc = *vts->vts_pgcit->pgci_srp[parts.ptt[part].pgcn - 1].pgc;
            const int firstCell = pgc.program_map[parts.ptt[part].pgn - 1];
            double start = 0;
            // A chapter starts after the cells that precede its first one. If that is cell 3, the
            // times of cells 1 and 2 are added; for cell 1 the start is 0.
            for (int cell = 1; cell < firstCell; ++cell)
                start += Milliseconds(pgc.cell_playback[cell - 1].playback_time);
            title.chapterStarts.push_back(start);
            title.length = Milliseconds(pgc.playback_time);
        }
        titles.push_back(title);
    }
    return titles;
}

// Plays the disc without a viewer and notes the title and chapter at cell changes. With title 0 it
// does not choose a title, and playback takes the course the disc itself sets.
std::vector<std::pair<int32_t, int32_t>> Play(const std::string& folder, int32_t title) {
    std::vector<std::pair<int32_t, int32_t>> passed;
    dvdnav_t* nav = nullptr;
    if (dvdnav_open(&nav, folder.c_str()) != DVDNAV_STATUS_OK) return passed;
    dvdnav_set_readahead_flag(nav, 0);
    if (title > 0) dvdnav_title_play(nav, title);
    uint8_t block[DVD_VIDEO_LB_LEN];
    // The limit ends the run on a disc that loops and never reports a stop.
    for (int read = 0; read < kMostBlocks; ++read) {
        int32_t event = 0;
        int32_t length = 0;
        if (dvdnav_get_next_block(nav, block, &event, &length) != DVDNAV_STATUS_OK || event == DVDNAV_STOP)
            break;
        // A still picture and a wait both hold playback until they are skipped; without these two
        // calls the loop would use up its blocks in one place.
        if (event == DVDNAV_STILL_FRAME) dvdnav_still_skip(nav);
        if (event == DVDNAV_WAIT) dvdnav_wait_skip(nav);
        int32_t now = 0;
        int32_t part = 0;
        // Title 0 means a menu and is not noted. A chapter of several cells is noted once, but
        // coming back to it later counts again: 1/1, 1/1, 1/2, 1/1 becomes 1/1, 1/2, 1/1.
        if (event == DVDNAV_CELL_CHANGE && dvdnav_current_title_info(nav, &now, &part) == DVDNAV_STATUS_OK &&
            now > 0 && (passed.empty() || passed.back() != std::make_pair(now, part))) {
            passed.emplace_back(now, part);
        }
    }
    dvdnav_close(nav);
    return passed;
}

}  // namespace DiscTest
