// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/dvdauthor/Dvdauthor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/av/DiscFiles.h"
#include "platform/av/ManifestFile.h"
#include "platform/av/Staging.h"
#include "platform/av/WriteFailure.h"

namespace AV::Dvdauthor {
namespace {

// Enough of the log for the last progress line and a useful error text.
constexpr size_t kLogTail = 4096;

// The megabytes of the last "at NMB" in dvdauthor's progress lines; -1 when none.
int64_t LastMegabytes(const std::string& log) {
    // Searches backwards, so the newest progress figure wins: a log ending in "at 3MB" gives 3. An
    // "MB" without digits and "at " before it is passed over.
    for (size_t end = log.rfind("MB"); end != std::string::npos && end > 0; end = log.rfind("MB", end - 1)) {
        size_t start = end;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(log[start - 1]))) --start;
        // start >= 3 keeps the comparison from beginning before the start of the log.
        if (start < end && start >= 3 && log.compare(start - 3, 3, "at ") == 0)
            return std::stoll(log.substr(start, end - start));
    }
    return -1;
}

// <dvdauthor><titleset><titles><video/><pgc><vob/><post>exit;</post></pgc></titles></titleset></dvdauthor>
void WriteTitlesetXml(Dom::Document& document, const std::string& stream, const TitlesetManifest& manifest) {
    Dom::Node titles = document.CreateRoot("dvdauthor").AppendElement("titleset").AppendElement("titles");
    WriteVideoForm(titles.AppendElement("video"), manifest.ntsc, manifest.wide);
    Dom::Node pgc = titles.AppendElement("pgc");
    Dom::Node vob = pgc.AppendElement("vob");
    vob.SetAttribute("file", stream);
    vob.SetAttribute("chapters", ChapterList(manifest));
    // The exit command ends playback once the title has run through.
    pgc.AppendElement("post").AppendText("exit;");
}

// dvdauthor refuses a table of contents whose video format it cannot tell.
void WriteTableOfContentsXml(Dom::Document& document, bool ntsc) {
    Dom::Node video =
        document.CreateRoot("dvdauthor").AppendElement("vmgm").AppendElement("menus").AppendElement("video");
    video.SetAttribute("format", ntsc ? "ntsc" : "pal");
}

// Matches by the start of the name, so number 2 takes VTS_02_0.IFO and VTS_02_1.VOB and leaves the
// other title sets alone. Errors are ignored; a folder that cannot be opened gives an empty loop.
void RemoveTitlesetFiles(const std::filesystem::path& folder, int32_t number) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "VTS_%02d_", static_cast<int>(number));
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace

bool SaveXml(const Dom::Document& document, const std::string& path, std::string& why) {
    if (document.SaveFile(path)) return true;
    why = "the control file " + path + " cannot be written";
    return false;
}

// Runs a tool to its end under the control of the gate. The callback given to Wait turns a suspend
// into a paused child and a cancel into a killed one, and calls look only when the gate lets it
// through. The first argument names the program, so the list must not be empty.
bool RunTool(const Platform::ChildProcess::Setup& setup, WorkGate& gate, const std::function<void()>& look,
             std::string& why) {
    const std::string& program = setup.arguments.front();
    Platform::ChildProcess child;
    if (!gate.Pass() || !child.Start(setup, why)) return false;
    bool paused = false;
    const int exitCode = child.Wait([&] {
        // The child is paused before the Pass below, because Pass blocks this thread for as long
        // as the suspension lasts. The other way round, the tool would keep writing while the work
        // counts as held.
        if (gate.Suspended() && !paused) {
            child.Pause();
            paused = true;
        }
        if (!gate.Pass()) {
            child.Kill();
            return;
        }
        if (paused) {
            child.Resume();
            paused = false;
        }
        if (look) look();
    });
    // Asked before the exit code: a killed child would otherwise be reported as a failure of the
    // tool.
    if (gate.Cancelled()) {
        why = program + " was stopped";
        return false;
    }
    if (exitCode != 0) {
        // The tools write beside their log, on the disk of the output folder.
        const std::string folder = std::filesystem::path(setup.log).parent_path().string();
        // The full disk comes first so that the reason has the wording SaysNoSpace recognises;
        // otherwise the end of the log explains the failure.
        why = program + " failed: " +
              (DiskIsFull(folder) ? NoSpaceReason(folder) : Platform::FileTail(setup.log, kLogTail));
        return false;
    }
    return true;
}

bool Run(const std::vector<std::string>& arguments, const std::string& log, WorkGate& gate,
         const std::function<void(int64_t bytes)>& progress, std::string& why) {
    Platform::ChildProcess::Setup setup;
    setup.arguments = {"dvdauthor"};
    setup.arguments.insert(setup.arguments.end(), arguments.begin(), arguments.end());
    setup.log = log;
    return RunTool(
        setup, gate,
        [&] {
            // The shift turns megabytes into bytes, 3 becoming 3,145,728. Before the first
            // progress line LastMegabytes gives -1, which is raised to 0.
            if (progress)
                progress(std::max<int64_t>(0, LastMegabytes(Platform::FileTail(log, kLogTail))) << 20);
        },
        why);
}

// Turns start frames into the comma-separated seconds dvdauthor expects, in whole-number
// arithmetic rounded down to the millisecond. PAL frames 0 and 50 give "0.000,2.000"; NTSC frame
// 100 is 3336.67 ms and gives "3.336".
std::string ChapterList(const TitlesetManifest& manifest) {
    const int64_t numerator = manifest.ntsc ? 30000 : 25;
    const int64_t denominator = manifest.ntsc ? 1001 : 1;
    std::string list;
    for (const int64_t frame : manifest.dvdChapterFrames) {
        const int64_t milliseconds = frame * 1000 * denominator / numerator;
        char text[32];
        std::snprintf(text, sizeof text, "%s%lld.%03lld", list.empty() ? "" : ",",
                      static_cast<long long>(milliseconds / 1000),
                      static_cast<long long>(milliseconds % 1000));
        list += text;
    }
    return list;
}

std::string TitlesetControlFile(int32_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "VTS_%02d_0.IFO", static_cast<int>(number));
    return name;
}

bool CanAuthorAs(const std::string& outputFolder, int32_t number, std::string& why) {
    // Number 1 needs no look at the folder, since AuthorTitleset clears the earlier disc's files
    // before it authors that one.
    if (number == 1) return true;
    // dvdauthor gives a title set authored alone the first free number.
    std::error_code error;
    // For number 3 the control files of sets 1 and 2 must exist and that of set 3 must not; any
    // other state would make dvdauthor choose a different number.
    for (int32_t set = 1; set <= number; ++set) {
        if (std::filesystem::exists(std::filesystem::path(outputFolder) / TitlesetControlFile(set), error) !=
            (set < number)) {
            why = "title set " + std::to_string(number) + " cannot be authored into " + outputFolder +
                  ": the folder must hold the title sets before it and not this one";
            return false;
        }
    }
    return true;
}

// Runs dvdauthor twice: first for the title set, then for the table of contents, which is written
// anew after each title set. Control files and logs go to the staging folder. progress is called
// without a check for an empty function, so the caller must supply one.
bool AuthorTitleset(const std::string& outputFolder, const std::string& stagingFolder,
                    const TitlesetManifest& manifest, WorkGate& gate,
                    const std::function<void(double done)>& progress, std::string& why) {
    if (!CanAuthorAs(outputFolder, manifest.number, why)) return false;
    const std::filesystem::path output(outputFolder);
    const std::filesystem::path staging(stagingFolder);
    std::error_code error;
    const std::string stream = (staging / manifest.stream).string();
    const auto streamBytes = static_cast<double>(std::filesystem::file_size(stream, error));
    const std::string prefix = (staging / TitlesetFilePrefix(manifest.number)).string();
    Dom::Document titleset;
    WriteTitlesetXml(titleset, stream, manifest);
    Dom::Document contents;
    WriteTableOfContentsXml(contents, manifest.ntsc);
    const std::string parent = OutputParent(outputFolder);
    // Title set 1 begins a new disc. Passing the gate first means that cancelled work deletes
    // nothing of the earlier one.
    if (manifest.number == 1 && gate.Pass()) RemoveEarlierDiscFiles(outputFolder, {});
    const bool authored =
        SaveXml(titleset, prefix + "-dvdauthor.xml", why) &&
        Run(
            {"-o", parent, "-x", prefix + "-dvdauthor.xml"}, prefix + "-dvdauthor.log", gate,
            [&](int64_t bytes) {
                // The test avoids dividing by the size of an empty stream, and the cap holds the
                // fraction at 1.0 should the logged megabytes exceed the stream's size.
                if (streamBytes > 0) progress(std::min(1.0, static_cast<double>(bytes) / streamBytes));
            },
            why);
    // A zero exit code alone is not taken as success; the control file with the expected number
    // must be there too.
    const bool made =
        authored && std::filesystem::exists(output / TitlesetControlFile(manifest.number), error);
    if (authored && !made) why = "dvdauthor did not make title set " + std::to_string(manifest.number);
    if (made && SaveXml(contents, prefix + "-toc.xml", why) &&
        Run({"-o", parent, "-x", prefix + "-toc.xml"}, prefix + "-toc.log", gate, nullptr, why)) {
        return true;
    }
    // Reached by a failure or cancel in either run. Removing this set's files leaves its number
    // free, which CanAuthorAs requires before another attempt at a set above 1.
    RemoveTitlesetFiles(output, manifest.number);
    return false;
}

}  // namespace AV::Dvdauthor
