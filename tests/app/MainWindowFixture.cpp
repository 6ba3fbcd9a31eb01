// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainWindowFixture.h"

#include <QTest>

#include "app/FormmainData.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "evo/EvoLayers.h"
#include "media/MediaSources.h"
#include "media/TimedSources.h"
#include "platform/SpecialFolders.h"
#include "support/Patience.h"

namespace AppTest {

// The program folder is set before the form is made, so that the form is built against the test's
// own folder. The path is handed over with a closing slash.
void MainWindow::SetUp() {
    Formmain::Initialize();
    Platform::SetProgramFolder(fProgram.Path().string() + "/");
    MakeForm();
}

// Undoes SetUp in reverse: the form goes while its folder is still set.
void MainWindow::TearDown() {
    CloseForm();
    Platform::SetProgramFolder("");
}

// The form gets pointers to fFiles and fCountry, which belong to the fixture and have to outlive
// it. Call CloseForm before making a second form, as the assignment would otherwise build the new
// one while the old one still exists.
void MainWindow::MakeForm() {
    fForm = std::make_unique<TFrmMain>(nullptr, &fFiles, &fCountry);
    if (fEmptyProject) EmptyProject();
}

// Leaves no title set, no current one and no main page, which is the main-menu context. The editor
// is then given its own project again to take up the change.
void MainWindow::EmptyProject() const {
    TDVDProject& project = *fForm->fEditor->GetProject();
    project.fTitleSets->Clear();
    project.fTitleSets->fCurrent = nullptr;
    project.fMainPage.Reset();
    fForm->fEditor->SetProject(&project);
}

void MainWindow::ShipProfiles(int version) const {
    std::string text = TestSupport::ReadBytes(TESSALY_PROFILES_XML);
    const std::string shipped = "<profileset ver=\"1\">";
    // The text must contain the version 1 tag exactly: if find fails, replace throws. Version 3
    // turns it into ver="3", version 1 leaves the text as it is.
    text.replace(text.find(shipped), shipped.size(), "<profileset ver=\"" + std::to_string(version) + "\">");
    fProgram.WriteFile("Profiles.xml", text);
}

std::filesystem::path MainWindow::SettingsFile() const {
    return fSettings.AppData() / "VELTRIX" / "ORBTessaly" / "EditorSettings.xml";
}

// Writes the current title set straight into the project, past the editor. The project's list
// holds the set, so the returned pointer stays good while the set is in it.
TDVDTitleSet* MainWindow::AddTitleSet(const std::string& name) {
    TDVDProject& project = *fForm->fEditor->GetProject();
    const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
    titleSet->fName = name;
    project.fTitleSets->Add(titleSet.Get());
    for (const char* pageName : {"Menu", "Extra"}) {
        const auto page = Evo::MakeRef<TDVDPage>();
        page->fName = pageName;
        titleSet->fPageList->Add(page.Get());
    }
    titleSet->fPageList->fCurrent = titleSet->fPageList->GetPage(0);
    project.fTitleSets->fCurrent = titleSet.Get();
    return titleSet.Get();
}

// Replaces the title sets by one with a file for each duration, so {2000, 3000} gives 0.mkv and
// 1.mkv. An empty list gives a set without files.
TDVDTitleSet* MainWindow::NewTitleSetOfFiles(const std::vector<double>& durations) {
    TDVDProject& project = *fForm->fEditor->GetProject();
    const Evo::Ref<TDVDTitleSet> titleSet = fForm->CreateTitleSet();
    project.fTitleSets->Clear();
    project.fTitleSets->Add(titleSet.Get());
    project.fTitleSets->fCurrent = titleSet.Get();
    for (size_t i = 0; i < durations.size(); ++i) {
        const auto file = Evo::MakeRef<TMediaFile>();
        file->fDuration = durations[i];
        file->fVideoSource =
            TimeLineEditing::VideoSource::Create("/clips/" + std::to_string(i) + ".mkv", 0, durations[i]);
        titleSet->fMediaFiles->Add(file.Get());
        // As a stored project has it: a chapter's link is not part of its step.
        file->RegisterLinkTarget();
    }
    // Comes last, so that the editor takes up the project with its files complete.
    fForm->fEditor->SetProject(&project);
    return titleSet.Get();
}

// The allocator is set in the constructor and dropped in the destructor, because these enclose
// SetUp and TearDown and thus the whole life of the form.
ShownMainWindow::ShownMainWindow() {
    Evo::GlobalCA = fAllocator.Get();
}

ShownMainWindow::~ShownMainWindow() {
    Evo::GlobalCA = nullptr;
}

void ShownMainWindow::SetUp() {
    MainWindow::SetUp();
    fForm->show();
    // A failed assertion in SetUp keeps the test body from running on a window that never
    // appeared.
    ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
}

TDVDEditor& ShownMainWindow::Editor() const {
    return *fForm->fEditor;
}

TDVDProject& ShownMainWindow::Project() const {
    return *Editor().GetProject();
}

}  // namespace AppTest
