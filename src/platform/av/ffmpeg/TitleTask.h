// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/av/DvdFormat.h"
#include "platform/av/ffmpeg/SourceDescription.h"

// The content of a converter task (a VideoConverter text) as the converter
// works from it, read from the text once. Values only; any thread.
namespace AV::FFmpeg {

struct TitleTask {
    // How many cores to use: 2 or -1 all, 1 half, 0 one.
    int32_t threadType = -1;
    // The title's sources, asking for pictures and sound in the DVD form
    // (I420 of the DVD size; 16-bit PCM at 48 kHz).
    SourceDescription source;
    std::string outputFolder;
    int32_t titleset = 0;
    // Chapter times in milliseconds, in the task's order.
    std::vector<double> chapterTimes;
    DvdFormat format;
};

// The task in the text; none, with the reason in why, when the text is not
// XML of a VideoConverter, its file type is not 11 (a DVD title set), the
// title set number lies outside 1 to 99, the source has no video source or
// does not read, or the profile's formats cannot be made into a DVD stream.
std::optional<TitleTask> ReadTitleTask(std::string_view text, std::string& why);

// Where the chapters of a title of `frames` pictures land.
struct ChapterPlacement {
    // The first frame of DVD chapter 1, 2, ...: 0 and the distinct chapter frames, rising.
    std::vector<int64_t> dvdChapterFrames;
    // Chapter index -> DVD chapter (from 1).
    std::map<int32_t, int32_t> chapters;
};

// Groups the chapter times in list order: a time within 300 ms of an
// earlier one takes that one's chapter index, any other the next index;
// a group's time is that of its first. Each group lands on the frame
// nearest its time inside the title, and a DVD chapter starts there unless
// that lies less than a VOBU (minVobuFrames) after the start of the one
// before, which the group then shares.
ChapterPlacement PlaceChapters(const std::vector<double>& times, int64_t frames, double frameRate,
                               int32_t minVobuFrames);

// Where the title's groups of pictures start: at frame 0 and every DVD
// chapter, and between them in groups of at most `longest` frames, as even
// as can be. Of two groups between chapters the first is never the longer,
// so that the group of every chapter starts a VOBU of its own.
std::vector<int64_t> PlanGroups(int64_t frames, const std::vector<int64_t>& dvdChapterFrames,
                                int32_t longest);

}  // namespace AV::FFmpeg
