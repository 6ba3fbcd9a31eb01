// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// A whole disc: the end-to-end project with generated clips of 60 and 60 s
// (title set A) and 90 s (title set B), menus included, built by TDVDBuilder,
// against the reference run by hand on the same clips: per title set ffmpeg
// (concat, -target pal-dvd -aspect 16:9), then dvdauthor -x with the same
// titles and chapters and no menus. Prints the median wall time of three
// runs of each, their ratio, and the builder's time per step.
//
//   build_bench [FOLDER]   FOLDER keeps the clips between runs (default: a temporary one)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <QApplication>

#include "build/DVDBuilder.h"
#include "evo/EvoPainter.h"
#include "media/TimeLineEditing.h"
#include "support/DiscProject.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kRuns = 3;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Our build; the seconds each step took go into steps, by step code.
double OurBuild(const std::vector<std::string>& clipsA, const std::string& clipB,
                const QM3::AVProfile& profile, std::map<uint32_t, std::vector<double>>& steps) {
    TestSupport::TempFolder out;
    fs::create_directory(out.Path() / "VIDEO_TS");
    const TestSupport::DiscProject disc = TestSupport::MakeDiscProject(clipsA, clipB, "");
    TDVDBuilder builder;
    uint32_t step = 0;
    Clock::time_point stepStart = Clock::now();
    builder.OnBuildProgress = [&](TDVDBuilder* b) {
        if (b->GetCurrentStepCode() == step) return;
        if (step != 0) steps[step].push_back(Seconds(stepStart));
        step = b->GetCurrentStepCode();
        stepStart = Clock::now();
    };
    const Clock::time_point start = Clock::now();
    const std::string outcome =
        TestSupport::RunDiscBuild(builder, (out.Path() / "VIDEO_TS").string(), *disc.project, profile);
    const double total = Seconds(start);
    if (step != 0) steps[step].push_back(Seconds(stepStart));
    if (outcome != "finished") std::fprintf(stderr, "our build: %s\n", outcome.c_str());
    return total;
}

double ReferenceBuild(const std::vector<std::string>& clipsA, const std::string& clipB) {
    TestSupport::TempFolder out;
    const Clock::time_point start = Clock::now();
    const auto encode = [&](const std::vector<std::string>& clips, const std::string& name) {
        const fs::path list = out.Path() / (name + ".txt");
        std::ofstream(list) << [&] {
            std::string text;
            for (const std::string& clip : clips) text += "file '" + clip + "'\n";
            return text;
        }();
        const std::string mpg = (out.Path() / (name + ".mpg")).string();
        TestSupport::RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f",
                                 "concat", "-safe", "0", "-i", list.string(), "-target", "pal-dvd", "-aspect",
                                 "16:9", mpg});
        return mpg;
    };
    const std::string a = encode(clipsA, "a");
    const std::string b = encode({clipB}, "b");
    const fs::path xml = out.Path() / "dvd.xml";
    std::ofstream(xml) << "<dvdauthor dest=\"" << (out.Path() / "disc").string()
                       << "\"><vmgm><menus><video format=\"pal\"/></menus></vmgm><titleset><titles><video "
                          "aspect=\"16:9\"/><pgc><vob file=\""
                       << a
                       << "\" chapters=\"0,1:01.900\"/></pgc></titles></titleset><titleset><titles><video "
                          "aspect=\"16:9\"/><pgc><vob file=\""
                       << b << "\"/></pgc></titles></titleset></dvdauthor>\n";
    TestSupport::RunProgram({"dvdauthor", "-x", xml.string()});
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSupport::TempFolder temporary;
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : temporary.Path();
    fs::create_directories(folder);
    const std::vector<std::string> clipsA = {TestSupport::MakeDiscClip(folder, "a1-60.mp4", 60),
                                             TestSupport::MakeDiscClip(folder, "a2-60.mp4", 60)};
    const std::string clipB = TestSupport::MakeDiscClip(folder, "b-90.mp4", 90);

    TimeLineEditing::Init media;
    const Evo::Ref<Evo::TEvoDCA> allocator = Evo::MakeRef<Evo::TEvoDCA>();
    allocator->SetDefaultAllocator([](uint32_t id) { return TDVDProject::CreateContent(id); });
    Evo::GlobalCA = allocator.Get();
    const Evo::Ref<Evo::TEvoPainter> painter = Evo::MakeRef<Evo::TEvoPainter>();
    Evo::GlobalPainter = painter.Get();
    const std::unique_ptr<QM3::AVProfile> profile =
        TestSupport::LoadProfile(TESSALY_PROFILES_XML, "DVD PAL High Quality");
    if (!profile) return 1;

    std::vector<double> ours;
    std::vector<double> reference;
    std::map<uint32_t, std::vector<double>> steps;
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(OurBuild(clipsA, clipB, *profile, steps));
        reference.push_back(ReferenceBuild(clipsA, clipB));
    }
    std::printf("TDVDBuilder: %.2f s (median of %d)\n", Median(ours), kRuns);
    std::printf("ffmpeg + dvdauthor: %.2f s (median of %d)\n", Median(reference), kRuns);
    std::printf("ratio: %.3f\n", Median(ours) / Median(reference));
    for (const auto& [code, times] : steps) std::printf("step 0x%08X: %.2f s\n", code, Median(times));
    Evo::GlobalPainter = nullptr;
    Evo::GlobalCA = nullptr;
    CurrentProject = nullptr;
    Evo::History = nullptr;
    Evo::LinkManager = nullptr;
    return 0;
}
