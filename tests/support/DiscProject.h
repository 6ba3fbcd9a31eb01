// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "build/DVDBuilder.h"
#include "media/Profiles.h"

// The disc of the end-to-end test and the build benchmark, made from clips
// generated with the ffmpeg program. The caller provides the model's
// globals (a content allocator, the media services, the painter) and keeps
// the project current while it is made and built. Main thread.
namespace TestSupport {

// Where a clip's key frames lie: one every second, or where x264 puts them
// by default (at most 250 frames apart, and at scene cuts, which the clip
// then has: its pictures turn negative for 2.8 s of every 17.3 s).
enum class DiscKeyFrames { EverySecond, AtSceneCuts };

// A 25 fps clip of a moving pattern with noise and a tone, of the size
// ("WIDTHxHEIGHT", square pixels), made unless it exists; empty when ffmpeg fails.
std::string MakeDiscClip(const std::filesystem::path& folder, const std::string& name, double seconds,
                         const std::string& size = "720x576",
                         DiscKeyFrames keyFrames = DiscKeyFrames::EverySecond);

struct DiscProject {
    Evo::Ref<TDVDProject> project;
    // Title set A: the menu and the chapters page; title set B: its menu.
    TDVDPage* mainPage = nullptr;
    TDVDPage* menuA = nullptr;
    TDVDPage* chaptersA = nullptr;
    TDVDPage* menuB = nullptr;
};

// Title set A of the clips in clipsA with a menu (a button to its chapters
// page) and a chapters page (buttons playing the first clip at 0 ms and the
// second at 2000 ms, and one back to the main page); title set B of clipB
// with a menu holding a play button; a visible main page with buttons to
// A's chapters page and B's menu and a red rectangle in its top-left
// quarter; 16:9. The first-play clip when one is given. Made current.
DiscProject MakeDiscProject(const std::vector<std::string>& clipsA, const std::string& clipB,
                            const std::string& firstPlay);

// The named profile of the profile file; null when it is not there.
std::unique_ptr<QM3::AVProfile> LoadProfile(const std::string& profilesXml, const std::string& name);

// Runs a build to its end through the builder's own timer in an event loop:
// "finished", "error", "refused" (Run said no) or "timeout" (after an hour).
std::string RunDiscBuild(TDVDBuilder& builder, const std::string& videoTs, TDVDProject& project,
                         const QM3::AVProfile& profile);

}  // namespace TestSupport
