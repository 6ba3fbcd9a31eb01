// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Writing and reading the project file of a full project: 7 title sets of
// 20 menu pages, each page with 10 buttons that go to the next page, play
// the title set, and name their neighbours. The load is the program's read
// of the text in memory, so that no disc time blurs it. Beside the load,
// pugixml's bare parse of the same text, with the options the program's
// reader uses: what a load costs beyond reading the XML.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "dvd/DVDButton.h"
#include "dvd/DVDProject.h"
#include "dvd/ProjectFile.h"

namespace {

using namespace Evo;

constexpr int32_t kTitleSets = 7;
constexpr int32_t kPages = 20;
constexpr int32_t kButtons = 10;

// Fills the current project; returns its text.
std::string FillProject(TDVDProject& project) {
    project.SetMainPage(MakeRef<TDVDPage>().Get());
    for (int32_t t = 0; t < kTitleSets; ++t) {
        const Ref<TDVDTitleSet> titleSet = MakeRef<TDVDTitleSet>();
        titleSet->SetName("Title set " + std::to_string(t));
        project.fTitleSets->Add(titleSet.Get());
        for (int32_t p = 0; p < kPages; ++p) titleSet->fPageList->Add(MakeRef<TDVDPage>().Get());
        for (int32_t p = 0; p < kPages; ++p) {
            TDVDPage& page = *titleSet->fPageList->GetPage(p);
            TDVDButton* previous = nullptr;
            for (int32_t b = 0; b < kButtons; ++b) {
                const Ref<TDVDButton> button = MakeRef<TDVDButton>();
                const Ref<TButtonDefaultRect> placeholder = MakeRef<TButtonDefaultRect>();
                placeholder->fRect->SetRect(10.0f + 60 * b, 400, 60.0f + 60 * b, 450);
                button->SetContent(placeholder.Get());
                if (b % 2 == 0) {
                    const Ref<TGotoPageAction> next = MakeRef<TGotoPageAction>();
                    next->SetPage(titleSet->fPageList->GetPage((p + 1) % kPages));
                    button->SetAction(next.Get());
                } else {
                    const Ref<TPlayAction> play = MakeRef<TPlayAction>();
                    play->SetSource(titleSet->fMediaFiles.Get());
                    play->SetTime(1000.0 * b);
                    button->SetAction(play.Get());
                }
                if (previous != nullptr) {
                    button->SetLeftButton(previous);
                    previous->SetRightButton(button.Get());
                }
                previous = button.Get();
                const Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
                layer->SetContent(button.Get());
                page.fButtons->Add(layer.Get());
            }
        }
    }
    project.SetPageSize(720, 576);
    return project.GetXML("");
}

struct Fixture {
    Fixture() {
        GlobalCA = allocator.Get();
        project->MakeCurrent();
        text = FillProject(*project);
    }
    ~Fixture() {
        project.Reset();
        GlobalCA = nullptr;
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    Ref<TEvoDCA> allocator = MakeRef<TEvoDCA>();
    Ref<TDVDProject> project = MakeRef<TDVDProject>();
    std::string text;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void SaveProject(benchmark::State& state) {
    Fixture& fixture = Shared();
    fixture.project->MakeCurrent();
    for (auto _ : state) benchmark::DoNotOptimize(fixture.project->GetXML(""));
    state.counters["bytes"] = static_cast<double>(fixture.text.size());
}
BENCHMARK(SaveProject)->Unit(benchmark::kMillisecond);

void LoadProject(benchmark::State& state) {
    const std::string& text = Shared().text;
    for (auto _ : state) {
        const TProjectRead read = ReadProjectText(text);
        if (read.error != 0) state.SkipWithError(read.message.c_str());
    }
    Shared().project->MakeCurrent();
}
BENCHMARK(LoadProject)->Unit(benchmark::kMillisecond);

void ParseProjectBare(benchmark::State& state) {
    const std::string& text = Shared().text;
    constexpr unsigned kOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                  pugi::parse_declaration | pugi::parse_doctype | pugi::parse_fragment;
    for (auto _ : state) {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            document.load_buffer(text.data(), text.size(), kOptions, pugi::encoding_utf8);
        if (!parsed) state.SkipWithError("the project text does not parse");
        benchmark::DoNotOptimize(document.first_child());
    }
}
BENCHMARK(ParseProjectBare)->Unit(benchmark::kMillisecond);

}  // namespace
