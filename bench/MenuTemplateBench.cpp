// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Applying a menu template to a title set of 60 chapters on 15 chapters pages
// of four slots, with a chapters layout of six: the chapters flow onto ten
// pages and the five left empty are removed on the user's Yes; and the Undo
// of that step. Each round starts from the same project. Then a template
// whose chapters page holds 4000 slots, as a shared template may, applied to
// a title set of one chapters page.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "designer/MenuTemplateApplier.h"
#include "designer/TemplatePages.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoPainter.h"
#include "support/AnswerYes.h"
#include "support/DesignerTestHost.h"
#include "support/EditorStep.h"
#include "support/ManySlotTemplate.h"

namespace {

using Evo::MakeRef;
using Evo::Ref;

constexpr int32_t kChaptersPages = 15;
constexpr int32_t kSlots = 4;
constexpr int32_t kLayoutSlots = 6;
constexpr int32_t kManySlots = 4000;

// A 720 × 576 project whose current title set holds the chapters on the
// given number of pages, and the template of the given number of chapter
// slots.
class TemplateProject {
public:
    TemplateProject(int32_t chaptersPages, int32_t layoutSlots)
        : fPagesAfter(1 + (chaptersPages * kSlots + layoutSlots - 1) / layoutSlots),
          fPagesBefore(1 + chaptersPages) {
        Evo::GlobalCA = fAllocator.Get();
        Evo::GlobalPainter = fPainter.Get();
        fProject->MakeCurrent();
        fProject->SetPageSize(720, 576);
        fEditor->SetProject(fProject.Get());
        fHost.emplace(*fEditor);
        TMenuStructureBuilder& builder = fHost->Builder();
        TestSupport::RunUserStep(*fEditor, [&] {
            fTitleSet = builder.CreateTitleSet();
            for (int32_t i = 1; i < chaptersPages; ++i)
                fTitleSet->fPageList->Add(builder.CreateChaptersPage(kSlots).Get());
            fEditor->AddTitleSet(fTitleSet.Get());
            fEditor->SetCurrentTitleSet(fTitleSet.Get());
            GiveChapters();
        });
        fTemplate = TestSupport::TemplateWithChapterSlots(*fEditor, builder, layoutSlots);
    }
    ~TemplateProject() {
        fHost.reset();
        fEditor.Reset();
        fTitleSet.Reset();
        fProject.Reset();
        Evo::GlobalPainter = nullptr;
        Evo::GlobalCA = nullptr;
    }
    TemplateProject(const TemplateProject&) = delete;
    TemplateProject& operator=(const TemplateProject&) = delete;

    // True when the chapters flowed onto the expected pages.
    bool Apply() {
        bool applied = false;
        TestSupport::RunUserStep(*fEditor, [&] {
            applied = TMenuTemplateApplier(*fEditor, *fHost).ApplyMenuTemplate(fTemplate, nullptr, "");
        });
        return applied && fTitleSet->fPageList->GetCount() == fPagesAfter;
    }
    bool Undo() { return Evo::History->Undo() && fTitleSet->fPageList->GetCount() == fPagesBefore; }

private:
    void GiveChapters() {
        int32_t given = 0;
        for (int32_t p = 1; p < fTitleSet->fPageList->GetCount(); ++p) {
            TDVDPage& page = *fTitleSet->fPageList->GetPage(p);
            for (TDVDButton* const button : TemplatePages::Buttons(page)) {
                if (button->fType != ButtonTypes::kChapterButton) continue;
                const auto action = MakeRef<TPlayAction>();
                action->SetTime(1000.0 * given++);
                button->SetAction(action.Get());
            }
            page.SetVisible(true);
        }
    }

    // The title-set page and the pages the chapters fill.
    int32_t fPagesAfter;
    int32_t fPagesBefore;
    TestSupport::AnswerYes fAnswers;
    Ref<Evo::TEvoDCA> fAllocator = MakeRef<Evo::TEvoDCA>();
    Ref<Evo::TEvoPainter> fPainter = MakeRef<Evo::TEvoPainter>();
    Ref<TDVDProject> fProject = MakeRef<TDVDProject>();
    Ref<TDVDEditor> fEditor = MakeRef<TDVDEditor>();
    std::optional<TestSupport::DesignerTestHost> fHost;
    Ref<TDVDTitleSet> fTitleSet;
    std::string fTemplate;
};

void ApplyTemplate(benchmark::State& state) {
    TemplateProject project(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        const bool applied = project.Apply();
        state.PauseTiming();
        if (!applied || !project.Undo()) {
            state.SkipWithError(applied ? "the step was not undone"
                                        : "the template was not applied as expected");
            break;
        }
        state.ResumeTiming();
    }
}

void UndoTemplate(benchmark::State& state) {
    TemplateProject project(kChaptersPages, kLayoutSlots);
    for (auto _ : state) {
        state.PauseTiming();
        const bool applied = project.Apply();
        state.ResumeTiming();
        if (!applied || !project.Undo()) {
            state.SkipWithError(applied ? "the step was not undone"
                                        : "the template was not applied as expected");
            break;
        }
    }
}

BENCHMARK(ApplyTemplate)
    ->Args({kChaptersPages, kLayoutSlots})
    ->Args({1, kManySlots})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(UndoTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
