// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MenuStructureFixture.h"

#include "dvd/DVDEditorSettings.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLinks.h"
#include "platform/SpecialFolders.h"
#include "support/EditorStep.h"
#include "utils/LanguageModule.h"

namespace AppTest {

// Builds the surroundings of a menu structure builder before each test and takes them down
// afterwards. SetUp installs the allocator before it makes the project current, and constructs the
// builder last, once the editor has its project and the pen and brushes have their values. Tests
// then change the model through Step, which runs the change as a user step on the same editor.
void MenuStructure::SetUp() {
    Platform::SetApplicationDataFolder(fAppData.Path().string());
    Evo::GlobalCA = fAllocator.Get();
    fProject->MakeCurrent();
    fProject->SetPageSize(720, 576);
    fEditor = Evo::MakeRef<TDVDEditor>();
    fEditor->SetProject(fProject.Get());
    fPen->SetColor(0);
    fPen->SetWidth(2.0f);
    fBrush->SetColor1(0x7F7F7F);
    fPageBrush->SetType(Evo::btGradient);
    fPageBrush->SetColor1(0x404040);
    fPageBrush->SetColor2(0xA0A0A0);
    fPageBrush->SetGradient(2);
    fBuilder.emplace(*fEditor, *fPen, *fBrush, *fPageBrush, &MenuStructure::Text);
}

void MenuStructure::TearDown() {
    // Released in the reverse of their making; the globals are cleared while the fixture still
    // holds the allocator.
    fBuilder.reset();
    fEditor.Reset();
    fProject.Reset();
    CurrentProject = nullptr;
    Evo::History = nullptr;
    Evo::LinkManager = nullptr;
    Evo::GlobalCA = nullptr;
    Platform::SetApplicationDataFolder("");
}

std::string MenuStructure::Text(int32_t key) {
    return FormTexts("TFrmMain").Text("IDS_" + std::to_string(key));
}

void MenuStructure::Step(const std::function<void()>& change) {
    TestSupport::RunUserStep(*fEditor, change);
}

}  // namespace AppTest
