// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "designer/MenuStyleApplier.h"
#include "designer/MenuTemplateApplier.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLinks.h"
#include "evo/EvoPainter.h"
#include "fuzz/FuzzSupport.h"
#include "platform/SpecialFolders.h"
#include "support/AnswerYes.h"
#include "support/DesignerTestHost.h"
#include "support/EditorConsistency.h"
#include "support/EditorStep.h"

namespace {

using Evo::MakeRef;
using Evo::Ref;

// A 720 x 576 project with the main page and one title set (its page and a
// chapters page of four slots) in the editor, made as the designer makes
// them; the model's globals are empty again when it goes.
class Designer {
public:
    Designer() {
        Platform::SetApplicationDataFolder(Fuzz::ScratchFolder().string());
        TDVDProject& project = fModel.Project();
        project.SetPageSize(720, 576);
        fEditor->SetProject(&project);
        Evo::GlobalPainter = fPainter.Get();
        fHost.emplace(*fEditor);
        TMenuStructureBuilder& builder = fHost->Builder();
        Step([&] {
            project.SetMainPage(builder.CreateMainMenuPage().Get());
            const Ref<TDVDTitleSet> titleSet = builder.CreateTitleSet();
            titleSet->SetName(builder.MakeUniqueTitleSetName(""));
            fEditor->AddTitleSet(titleSet.Get());
            fEditor->SetCurrentTitleSet(titleSet.Get());
        });
    }
    ~Designer() {
        fHost.reset();
        fEditor.Reset();
        CurrentProject = nullptr;
        Evo::History = nullptr;
        Evo::LinkManager = nullptr;
        Evo::GlobalPainter = nullptr;
        Platform::SetApplicationDataFolder("");
    }
    Designer(const Designer&) = delete;
    Designer& operator=(const Designer&) = delete;

    // One user step, after which the project must hold together.
    void Step(const std::function<void()>& change) {
        TestSupport::RunUserStep(*fEditor, change);
        Check();
    }

    void Check() const {
        const std::string problems = TestSupport::EditorProblems(*fEditor);
        if (problems.empty()) return;
        std::fprintf(stderr, "the project does not hold together:\n%s\n", problems.c_str());
        std::abort();
    }

    // The current title set's page at that place, or null.
    TDVDPage* Page(int32_t index) const {
        const TDVDTitleSet* titleSet = fEditor->GetCurrentTitleSet();
        if (titleSet == nullptr || index >= titleSet->fPageList->GetCount()) return nullptr;
        return titleSet->fPageList->GetPage(index);
    }

    // Draws every page of the current title set into a small back buffer:
    // everything is drawn, most of it clipped, at a quarter of the cost.
    void DrawPages() const {
        for (int32_t i = 0; TDVDPage* page = Page(i); ++i) {
            page->fLayerSystem->SetSize(360, 288);
            page->fLayerSystem->Invalidate();
            page->fLayerSystem->Redraw();
        }
    }

    TDVDEditor& Editor() { return *fEditor; }
    TestSupport::DesignerTestHost& Host() { return *fHost; }

private:
    Fuzz::ModelScope fModel;
    Ref<TDVDEditor> fEditor = MakeRef<TDVDEditor>();
    Ref<Evo::TEvoPainter> fPainter = MakeRef<Evo::TEvoPainter>();
    std::optional<TestSupport::DesignerTestHost> fHost;
};

}  // namespace

// The input is a menu document: a menu template, a menu style, a page layout
// or menu music. It is applied as each of them, one user step each, to the
// current title set (a layout to its page and to its chapters page), with
// paths read against the scratch folder. After every step the project holds
// together; its pages then draw, and every step undoes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::NeedApplication();
    const std::string text = Fuzz::Text(data, size);
    const std::string folder = Fuzz::ScratchFolder().string() + "/";
    // Every question the appliers ask (remove a page left empty?) is answered yes.
    const TestSupport::AnswerYes answers;
    Designer designer;
    TMenuStyleApplier styles(designer.Editor(), designer.Host());
    const std::function<void()> applications[] = {
        [&] {
            TMenuTemplateApplier(designer.Editor(), designer.Host()).ApplyMenuTemplate(text, nullptr, folder);
        },
        [&] { styles.SetMenuStyleXML(text, nullptr, folder); },
        [&] { styles.SetMenuMusicXML(text, nullptr, folder); },
        [&] { styles.SetPageLayoutXML(text, designer.Page(0)); },
        [&] { styles.SetPageLayoutXML(text, designer.Page(1)); },
    };
    for (const auto& apply : applications) designer.Step(apply);
    designer.DrawPages();
    while (Evo::History != nullptr && Evo::History->Undo()) designer.Check();
    return 0;
}
