// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/TitleTask.h"

#include <algorithm>
#include <cmath>

#include "platform/XmlDom.h"
#include "platform/XmlNumbers.h"
#include "platform/av/ManifestFile.h"
#include "platform/av/ffmpeg/SourceDescription.h"

namespace AV::FFmpeg {
namespace {

// Turns the XML text of a conversion task into plain values, then works out where the title's
// chapters and groups of pictures start. ReadTitleTask checks the text step by step and gives up
// at the first part it cannot use, leaving the reason in why. PlaceChapters maps chapter times to
// frames, and the rising list of DVD chapter frames it builds, beginning with 0, has the form
// PlanGroups takes. No state is kept between calls.
constexpr int32_t kDvdTitlesetFileType = 11;
constexpr int32_t kLastTitleset = 99;
// Chapter points this close share a chapter.
constexpr double kChapterReach = 300.0;

// Stops at the first time that does not read. The earlier ones stay in the vector, so the caller
// must drop the task on false.
bool ReadChapterTimes(const Dom::Node& list, std::vector<double>& times) {
    for (const Dom::Node& chapter : ChildElements(list, "Chapter")) {
        double time = 0;
        if (!Dom::ReadNumberAttribute(chapter, "TimeStamp", time)) return false;
        times.push_back(time);
    }
    return true;
}

// The title's sources asking for the DVD form.
std::optional<SourceDescription> DvdSource(const Dom::Node& sources, const DvdFormat& format) {
    SourceDescription source;
    if (!ReadSourcePieces(sources, source.pieces)) return std::nullopt;
    source.video.Width = format.width;
    source.video.Height = format.height;
    // The shape of the whole picture, not of a pixel, so it follows the wide flag alone and not
    // the width and height.
    source.video.AspectRatioX = format.wide ? 16 : 4;
    source.video.AspectRatioY = format.wide ? 9 : 3;
    source.video.FrameRate = format.FrameRate();
    source.video.ColorSpace = ColorSpaceI420;
    source.audio.SampleRate = kDvdSampleRate;
    source.audio.SampleSize = 16;
    source.audio.Channels = format.audioChannels;
    return source;
}

// Returns the empty result itself, so that a check can set the reason and leave in one statement.
std::optional<TitleTask> Refuse(std::string& why, std::string reason) {
    why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<TitleTask> ReadTitleTask(std::string_view text, std::string& why) {
    Dom::Document document;
    // A text that does not load gives an empty node, so the one test below covers it and a wrong
    // root alike.
    const Dom::Node root = LoadDescriptionText(document, text) ? document.Root() : Dom::Node();
    if (!root || root.Name() != "VideoConverter")
        return Refuse(why, "the task is not a VideoConverter XML text");
    TitleTask task;
    // A bad thread type is no reason to refuse the task: a missing one or, say, 5 becomes -1, all
    // cores.
    if (!Dom::ReadNumberAttribute(root, "ThreadType", task.threadType) || task.threadType < -1 ||
        task.threadType > 2) {
        task.threadType = -1;
    }

    const Dom::Node destination = root.FirstChildElement("Destination");
    int32_t fileType = 0;
    if (!destination || !Dom::ReadNumberAttribute(destination, "FileType", fileType) ||
        fileType != kDvdTitlesetFileType) {
        return Refuse(why, "the task's destination is not a DVD title set (file type 11)");
    }
    // Trailing slashes go, so "/out//" becomes "/out", but a lone "/" stays because the loop keeps
    // one character.
    task.outputFolder = destination.Attributes().NamedItem("FilePath").Text();
    while (task.outputFolder.size() > 1 && task.outputFolder.back() == '/') task.outputFolder.pop_back();
    if (task.outputFolder.empty()) return Refuse(why, "the task names no output folder");

    const Dom::Node dvd = destination.FirstChildElement("AdditionalParam").FirstChildElement("DVDParam");
    const Dom::Node titleset = dvd.FirstChildElement("Titleset");
    if (!Dom::ReadNumberAttribute(titleset, "TitlesetNumber", task.titleset) || task.titleset < 1 ||
        task.titleset > kLastTitleset) {
        return Refuse(why, "the task's title set number is not one from 1 to 99");
    }
    if (!ReadChapterTimes(dvd.FirstChildElement("Chapters"), task.chapterTimes))
        return Refuse(why, "a chapter time of the task is not a number");

    VideoFormat video;
    AudioFormat audio;
    if (!ReadFormatElement(destination, "VideoFormat", video) ||
        !ReadFormatElement(destination, "AudioFormat", audio)) {
        return Refuse(why, "the task gives no video or no audio format");
    }
    // DvdFormatOf gets why itself, so a refusal here returns without setting another reason.
    std::optional<DvdFormat> format = DvdFormatOf(video, audio, why);
    if (!format) return std::nullopt;
    task.format = *format;

    const Dom::Node sources = root.FirstChildElement("MultiSource")
                                  .FirstChildElement("SingleSource")
                                  .FirstChildElement("VideoSources");
    if (!sources || ChildElements(sources, "VideoSource").empty())
        return Refuse(why, "the task has no video source");
    std::optional<SourceDescription> source = DvdSource(sources, task.format);
    if (!source) return Refuse(why, "the task's video sources do not read");
    task.source = std::move(*source);
    return task;
}

// Needs at least one frame, as the clamp below is undefined when its upper bound is under 0.
ChapterPlacement PlaceChapters(const std::vector<double>& times, int64_t frames, double frameRate,
                               int32_t minVobuFrames) {
    std::vector<int32_t> indexes;
    std::vector<double> groupTimes;
    for (size_t point = 0; point < times.size(); ++point) {
        int32_t index = static_cast<int32_t>(groupTimes.size());
        for (size_t earlier = 0; earlier < point; ++earlier) {
            // Compares with every earlier time, not just the first of each group, so closeness
            // chains: of 0, 250 and 500 ms, the last joins chapter 0 through 250. Exactly 300 ms
            // apart still joins.
            if (std::abs(times[earlier] - times[point]) <= kChapterReach) {
                index = indexes[earlier];
                break;
            }
        }
        // The index equals the size only when no earlier time matched; a matched index is always
        // below it.
        if (index == static_cast<int32_t>(groupTimes.size())) groupTimes.push_back(times[point]);
        indexes.push_back(index);
    }
    std::vector<int64_t> groupFrames;
    for (const double time : groupTimes) {
        // At 25 frames a second, 10,000 ms gives frame 250. Clamping before the cast keeps a time
        // far past the end from overflowing the integer.
        const double nearest = std::round(time * frameRate / 1000.0);
        groupFrames.push_back(
            static_cast<int64_t>(std::clamp(nearest, 0.0, static_cast<double>(frames - 1))));
    }
    // Sorted in a copy, because groupFrames must stay in chapter index order for the map filled
    // below.
    std::vector<int64_t> sorted = groupFrames;
    std::sort(sorted.begin(), sorted.end());
    ChapterPlacement placement;
    placement.dvdChapterFrames.push_back(0);
    for (const int64_t frame : sorted) {
        // Measured from the last start kept, not the last frame seen: with a minimum of 12, frames
        // 0, 5, 100 and 108 leave 0 and 100.
        if (frame - placement.dvdChapterFrames.back() >= minVobuFrames)
            placement.dvdChapterFrames.push_back(frame);
    }
    for (size_t index = 0; index < groupFrames.size(); ++index) {
        // The DVD chapter that starts last at or before the group's frame.
        const auto after = std::upper_bound(placement.dvdChapterFrames.begin(),
                                            placement.dvdChapterFrames.end(), groupFrames[index]);
        // The count of starts up to the frame is the chapter number from 1: frame 108 among 0 and
        // 100 gives 2. The start at 0 keeps it from being 0.
        placement.chapters[static_cast<int32_t>(index)] =
            static_cast<int32_t>(after - placement.dvdChapterFrames.begin());
    }
    return placement;
}

// Needs rising chapter frames below the frame count, and a longest of at least 1, since it
// divides.
std::vector<int64_t> PlanGroups(int64_t frames, const std::vector<int64_t>& dvdChapterFrames,
                                int32_t longest) {
    std::vector<int64_t> starts;
    for (size_t chapter = 0; chapter < dvdChapterFrames.size(); ++chapter) {
        const int64_t from = dvdChapterFrames[chapter];
        const int64_t to = chapter + 1 < dvdChapterFrames.size() ? dvdChapterFrames[chapter + 1] : frames;
        // Rounds up, so no group exceeds the limit: 40 frames at a longest of 15 make 3 groups.
        const int64_t count = (to - from + longest - 1) / longest;
        // Multiplying before dividing spreads the remainder: 40 frames in 3 groups start at 0, 13
        // and 26. Rounding down makes the first of two groups the shorter when they differ.
        for (int64_t group = 0; group < count; ++group) starts.push_back(from + (to - from) * group / count);
    }
    return starts;
}

}  // namespace AV::FFmpeg
