// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ChildProcess.h"
#include "platform/XmlDom.h"
#include "platform/av/TitlesetManifest.h"
#include "platform/av/WorkGate.h"

// Authoring with dvdauthor (0.7.2): runs of the program and the parts of
// its XML that every authoring step shares. Called on a member thread of
// the work's gate.
namespace AV::Dvdauthor {

// Runs a program of the dvdauthor package (dvdauthor, spumux) as the setup
// says. A suspend of the gate stops the program where it is, a cancel
// kills it; look is called at every look at the running program. False,
// with its last messages in why, when it cannot start, fails or is
// cancelled.
bool RunTool(const Platform::ChildProcess::Setup& setup, WorkGate& gate, const std::function<void()>& look,
             std::string& why);

// Runs dvdauthor once with the arguments that follow the program's name;
// its messages go to the log file. progress is told, at every look at the
// program, the bytes written from its last progress line (0 before the
// first).
bool Run(const std::vector<std::string>& arguments, const std::string& log, WorkGate& gate,
         const std::function<void(int64_t bytes)>& progress, std::string& why);

// Writes a control file of dvdauthor or spumux; false, with the reason in
// why, when it cannot.
bool SaveXml(const Dom::Document& document, const std::string& path, std::string& why);

// The chapters attribute of a title's vob: the start of each DVD chapter in
// seconds ("0.000,2.000,4.120"), the time of its first frame cut to the
// millisecond, so that dvdauthor, which starts a chapter at the first group
// of pictures at or after the time, starts it at that frame.
std::string ChapterList(const TitlesetManifest& manifest);

// "VTS_NN_0.IFO", the control file of title set NN.
std::string TitlesetControlFile(int32_t number);

// Whether dvdauthor makes a title set authored alone into the output folder
// set n: set 1 starts a new disc, any other needs the folder to hold sets 1
// to n - 1 and not n. False, with the reason in why, when not.
bool CanAuthorAs(const std::string& outputFolder, int32_t number, std::string& why);

// Authors the staged title set alone into the output folder, which must be
// named VIDEO_TS: a title set with one title and its chapters, which ends
// playback, as set n of the disc (see CanAuthorAs), then a new table of contents for all the sets there,
// whose first play starts title 1. Set 1 first removes the disc files of an earlier build (other files
// stay). On failure the set's files are gone again. progress is told the part done, from 0 to 1.
bool AuthorTitleset(const std::string& outputFolder, const std::string& stagingFolder,
                    const TitlesetManifest& manifest, WorkGate& gate,
                    const std::function<void(double done)>& progress, std::string& why);

}  // namespace AV::Dvdauthor
