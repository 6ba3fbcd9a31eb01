// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the converter staged for one title set, for whoever authors the
// disc: the stream, its TV system and aspect, where its DVD chapters start
// and which DVD chapter each chapter index of the task became. Kept in the
// staging folder as "titleset-NN.xml" (NN the title set's number, two
// digits), written under another name and renamed, so a manifest that
// exists is whole:
//
//   <titleset number="2" stream="titleset-02.mpg" format="pal" aspect="16:9" frames="148">
//     <dvdchapter frame="0"/>                  DVD chapter 1 starts at frame 0,
//     <dvdchapter frame="50"/>                 chapter 2 at frame 50, ...
//     <chapter index="0" dvdchapter="1"/>      chapter index 0 plays DVD chapter 1
//     <chapter index="1" dvdchapter="2"/>
//   </titleset>
//
// format is "pal" (25 frames per second) or "ntsc" (30000/1001), aspect
// "4:3" or "16:9"; frames counts the title's pictures; the dvdchapter
// frames rise from 0. Values only; any thread.
namespace AV {

struct TitlesetManifest {
    int32_t number = 0;
    // A file name in the staging folder.
    std::string stream;
    bool ntsc = false;
    bool wide = false;
    int64_t frames = 0;
    // The first frame of DVD chapter 1, 2, ...
    std::vector<int64_t> dvdChapterFrames;
    // Chapter index of the task -> DVD chapter (from 1).
    std::map<int32_t, int32_t> chapters;

    bool operator==(const TitlesetManifest&) const = default;
};

// "titleset-NN" for the title set's staged files.
std::string TitlesetFilePrefix(int32_t number);
std::string TitlesetManifestPath(const std::string& stagingFolder, int32_t number);
// False, with the reason in why, when the file cannot be written.
bool WriteTitlesetManifest(const std::string& stagingFolder, const TitlesetManifest& manifest,
                           std::string& why);
// None, with the reason in why, when the manifest is missing or not one
// the converter writes.
std::optional<TitlesetManifest> ReadTitlesetManifest(const std::string& stagingFolder, int32_t number,
                                                     std::string& why);

}  // namespace AV
