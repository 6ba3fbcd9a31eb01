// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Applying a menu template to a title set of 60 chapters on 15 chapters pages
// of four slots, with a chapters layout of six: the chapters flow onto ten
// pages and the five left empty are removed on the user's Yes; and the Undo
// of that step. Each round starts from the same project.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "designer/MenuDocuments.h"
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
#include "support/DesignerTestHost.h"
#include "support/EditorStep.h"
#include "utils/MessageDlg.h"

namespace {

using Evo::MakeRef;
using Evo::Ref;

constexpr int32_t kChaptersPages = 15;
constexpr int32_t kSlots = 4;
constexpr int32_t kLayoutSlots = 6;
// The title-set page and the pages the chapters fill.
constexpr int32_t kPagesAfter = 1 + kChaptersPages * kSlots / kLayoutSlots;

class AnswerYes : public MessagePresenter {
public:
    AnswerYes() : fPrevious(SetMessagePresenter(this)) {}
    ~AnswerYes() override { SetMessagePresenter(fPrevious); }
    AnswerYes(const AnswerYes&) = delete;
    AnswerYes& operator=(const AnswerYes&) = delete;
    int32_t Present(const MessageRequest&) override { return mrYes; }

private:
    MessagePresenter* fPrevious;
};

// A 720 × 576 project whose current title set holds the chapters, and the
// template of six chapter slots.
class TemplateProject {
public:
    TemplateProject() {
        Evo::GlobalCA = fAllocator.Get();
        Evo::GlobalPainter = fPainter.Get();
        fProject->MakeCurrent();
        fProject->SetPageSize(720, 576);
        fEditor->SetProject(fProject.Get());
        fHost.emplace(*fEditor);
        TMenuStructureBuilder& builder = fHost->Builder();
        TestSupport::RunUserStep(*fEditor, [&] {
            fTitleSet = builder.CreateTitleSet();
            for (int32_t i = 1; i < kChaptersPages; ++i)
                fTitleSet->fPageList->Add(builder.CreateChaptersPage(kSlots).Get());
            fEditor->AddTitleSet(fTitleSet.Get());
            fEditor->SetCurrentTitleSet(fTitleSet.Get());
            GiveChapters();
        });
        const auto source = MakeRef<TDVDTitleSet>();
        source->fPageList->Add(builder.CreateTitleSetPage().Get());
        source->fPageList->Add(builder.CreateChaptersPage(kLayoutSlots).Get());
        fTemplate = TMenuDocuments(*fEditor).GetMenuTemplateXML(source->fPageList.Get(), nullptr, "");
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
        return applied && fTitleSet->fPageList->GetCount() == kPagesAfter;
    }
    bool Undo() { return Evo::History->Undo() && fTitleSet->fPageList->GetCount() == 1 + kChaptersPages; }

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

    AnswerYes fAnswers;
    Ref<Evo::TEvoDCA> fAllocator = MakeRef<Evo::TEvoDCA>();
    Ref<Evo::TEvoPainter> fPainter = MakeRef<Evo::TEvoPainter>();
    Ref<TDVDProject> fProject = MakeRef<TDVDProject>();
    Ref<TDVDEditor> fEditor = MakeRef<TDVDEditor>();
    std::optional<TestSupport::DesignerTestHost> fHost;
    Ref<TDVDTitleSet> fTitleSet;
    std::string fTemplate;
};

void ApplyTemplate(benchmark::State& state) {
    TemplateProject project;
    for (auto _ : state) {
        if (!project.Apply()) state.SkipWithError("the template was not applied as expected");
        state.PauseTiming();
        if (!project.Undo()) state.SkipWithError("the step was not undone");
        state.ResumeTiming();
    }
}

void UndoTemplate(benchmark::State& state) {
    TemplateProject project;
    for (auto _ : state) {
        state.PauseTiming();
        if (!project.Apply()) state.SkipWithError("the template was not applied as expected");
        state.ResumeTiming();
        if (!project.Undo()) state.SkipWithError("the step was not undone");
    }
}

BENCHMARK(ApplyTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
