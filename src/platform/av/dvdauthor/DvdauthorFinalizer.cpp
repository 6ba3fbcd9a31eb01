// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/dvdauthor/DvdauthorFinalizer.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

extern "C" {
#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
}

#include "platform/av/DiscFiles.h"
#include "platform/av/Staging.h"
#include "platform/av/dvdauthor/Dvdauthor.h"
#include "platform/av/dvdauthor/StagedDisc.h"

namespace AV::Dvdauthor {
namespace {

// Lets a unique_ptr close the disc on each way out of DiscFault. A unique_ptr does not call its
// deleter for a null pointer, so a failed DVDOpen needs no care here.
struct DvdCloser {
    void operator()(dvd_reader_t* dvd) const { DVDClose(dvd); }
};
struct IfoCloser {
    void operator()(ifo_handle_t* ifo) const { ifoClose(ifo); }
};

// Whether libdvdread finds the disc as planned: one title per title set,
// each with its chapters. Empty when it does, else what differs.
std::string DiscFault(const std::string& folder, const StagedDisc& disc) {
    const std::unique_ptr<dvd_reader_t, DvdCloser> dvd(DVDOpen(folder.c_str()));
    // Declared after the disc it is opened from, so it is destroyed first and ifoClose runs while
    // the reader is still open. File 0 is the video manager, whose title table tt_srpt covers the
    // whole disc.
    const std::unique_ptr<ifo_handle_t, IfoCloser> vmg(dvd ? ifoOpen(dvd.get(), 0) : nullptr);
    if (!vmg || vmg->tt_srpt == nullptr) return "the authored disc cannot be read";
    if (vmg->tt_srpt->nr_of_srpts != disc.titlesets.size())
        return "the authored disc has " + std::to_string(vmg->tt_srpt->nr_of_srpts) + " titles, not " +
               std::to_string(disc.titlesets.size());
    for (size_t at = 0; at < disc.titlesets.size(); ++at) {
        // The title at index 0 must lie in title set 1, the next in set 2, and so on. A plan of
        // two sets with 5 and 8 chapter starts passes if title 1 is in set 1 with 5 parts and
        // title 2 in set 2 with 8.
        const title_info_t& title = vmg->tt_srpt->title[at];
        const size_t chapters = disc.titlesets[at].dvdChapterFrames.size();
        if (title.title_set_nr != at + 1 || title.nr_of_ptts != chapters)
            return "title " + std::to_string(at + 1) + " of the authored disc is not the one planned";
    }
    return {};
}

// Moves the authored files into the output folder, where they take the
// place of an earlier disc's; AUDIO_TS, which a disc has even when empty, is
// made beside it.
bool MoveIntoPlace(const std::filesystem::path& authored, const std::string& outputFolder, std::string& why) {
    std::error_code error;
    // The folder is listed in full before the first rename, so that it does not change while it is
    // being read.
    std::vector<std::filesystem::path> files;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(authored, error)) {
        files.push_back(entry.path());
        names.insert(entry.path().filename().string());
    }
    std::filesystem::create_directories(outputFolder, error);
    RemoveEarlierDiscFiles(outputFolder, names);
    for (const std::filesystem::path& file : files) {
        // A rename copies no data and needs both folders on one file system. The first failure
        // ends the move; files moved before it stay in the output folder.
        std::filesystem::rename(file, std::filesystem::path(outputFolder) / file.filename(), error);
        if (error) {
            why = "the authored file " + file.filename().string() + " cannot be moved into " + outputFolder;
            return false;
        }
    }
    std::filesystem::create_directories(std::filesystem::path(OutputParent(outputFolder)) / "AUDIO_TS",
                                        error);
    return true;
}

}  // namespace

// Reads the staged plan just to learn whether it can be read. The plan itself is dropped, and
// Author reads it again. Success clears the error text of an earlier call.
bool DvdauthorFinalizer::initialize(const std::string& outputFolder) {
    std::string why;
    const bool staged = ReadStagedDisc(StagingFolder(outputFolder), why).has_value();
    SetErrorText(staged ? std::string() : why);
    return staged;
}

bool DvdauthorFinalizer::rebuildIfos(const std::string& outputFolder) {
    auto gate = std::make_shared<WorkGate>();
    {
        // From here on cancel, suspend and resume on other threads reach this run. Before this,
        // and after the reset below, they find no gate and do nothing.
        const std::lock_guard lock(fMutex);
        fGate = gate;
    }
    std::string why;
    bool authored = false;
    {
        // RunTool must be called on a member thread of the gate, so the membership spans the whole
        // of Author and ends before the gate is withdrawn.
        const WorkGate::Member member(*gate);
        authored = Author(outputFolder, *gate, why);
    }
    {
        const std::lock_guard lock(fMutex);
        fGate.reset();
    }
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(StagingFolder(outputFolder)) / "disc", error);
    // After a failure that is not a cancel the staged sets are kept, so that another rebuildIfos
    // can use them.
    if (authored || gate->Cancelled()) removeStaging(outputFolder);
    // Takes the place of whatever the stopped step reported. A cancel that comes once the files
    // are in place leaves authored true, so the call still succeeds with an empty error text.
    if (gate->Cancelled()) why = "authoring the disc was stopped";
    SetErrorText(authored ? std::string() : why);
    return authored;
}

bool DvdauthorFinalizer::Author(const std::string& outputFolder, WorkGate& gate, std::string& why) {
    const std::string staging = StagingFolder(outputFolder);
    const std::optional<StagedDisc> disc = ReadStagedDisc(staging, why);
    if (!disc) return false;
    const std::filesystem::path authored = std::filesystem::path(staging) / "disc";
    std::error_code error;
    // Clears what an interrupted run may have left, so that the check and the move below see the
    // files of this run alone.
    std::filesystem::remove_all(authored, error);
    double total = 0;
    for (const TitlesetManifest& titleset : disc->titlesets)
        total += static_cast<double>(
            std::filesystem::file_size(std::filesystem::path(staging) / titleset.stream, error));
    for (const StagedMenuPage& page : disc->menus.pages)
        total += static_cast<double>(
            std::filesystem::file_size(std::filesystem::path(staging) / page.stream, error));
    Dom::Document control;
    WriteDiscXml(control, *disc, staging);
    const std::string controlPath = (std::filesystem::path(staging) / "disc.xml").string();
    int32_t shown = -1;
    const auto progress = [&](int64_t bytes) {
        // The bytes written are measured against the bytes staged: 1.5 GB of 3 GB gives 50. The
        // cap at 99 leaves 100 for the end of the move, and the floor of 1.0 prevents a division
        // by zero. As shown starts at -1, 0 percent is reported too, and later calls report only a
        // rise.
        const int32_t percent =
            std::min(99, static_cast<int32_t>(static_cast<double>(bytes) * 100.0 / std::max(1.0, total)));
        if (percent <= shown) return;
        shown = percent;
        if (onProgress) onProgress(percent);
    };
    if (!SaveXml(control, controlPath, why) ||
        !Run({"-o", authored.string(), "-x", controlPath},
             (std::filesystem::path(staging) / "disc.log").string(), gate, progress, why)) {
        return false;
    }
    // The check and the last look at the gate come before the output folder is touched, so a disc
    // that differs from the plan does not displace an earlier one.
    why = DiscFault(authored.string(), *disc);
    if (!why.empty() || !gate.Pass() || !MoveIntoPlace(authored / "VIDEO_TS", outputFolder, why))
        return false;
    if (onProgress) onProgress(100);
    return true;
}

void DvdauthorFinalizer::cancel() {
    // Gate() hands out a shared copy and releases fMutex before the gate is called, so the gate
    // stays alive even if rebuildIfos lets go of it in the meantime.
    if (const std::shared_ptr<WorkGate> gate = Gate()) gate->Cancel();
}

void DvdauthorFinalizer::suspend() {
    if (const std::shared_ptr<WorkGate> gate = Gate()) gate->Suspend();
}

void DvdauthorFinalizer::resume() {
    if (const std::shared_ptr<WorkGate> gate = Gate()) gate->Resume();
}

std::string DvdauthorFinalizer::lastErrorText() const {
    const std::lock_guard lock(fMutex);
    return fErrorText;
}

std::shared_ptr<WorkGate> DvdauthorFinalizer::Gate() const {
    const std::lock_guard lock(fMutex);
    return fGate;
}

void DvdauthorFinalizer::SetErrorText(std::string text) {
    const std::lock_guard lock(fMutex);
    fErrorText = std::move(text);
}

}  // namespace AV::Dvdauthor
