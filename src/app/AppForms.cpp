// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/AppForms.h"

#include <QGuiApplication>

#include "app/AutoChapterForm.h"
#include "app/EditChunkForm.h"
#include "app/MainForm.h"
#include "app/WizardForm.h"
#include "build/BuildForm.h"
#include "build/ProjectSettingsForm.h"
#include "designer/EditNameForm.h"
#include "designer/EditTextValueForm.h"
#include "designer/SelectPresetForm.h"
#include "evo/EvoContent.h"
#include "evo/EvoPainter.h"
#include "skinned/DocumentView.h"
#include "utils/AboutBox.h"
#include "utils/LanguageModule.h"
#include "utils/SkinModule.h"

// Builds the program's modules and windows in a fixed order, links them to each other and takes
// them apart in reverse. The Globals member is declared ahead of the owning pointers, so the
// painter and the allocator are published before the first module is made and withdrawn after the
// last one is gone. The constructor passes each object through Make, which records its name, and
// lends the main window raw pointers to dialogs it uses. The destructor clears each of those
// pointers before the dialog behind it is deleted.
TApplicationForms::Globals::Globals()
    : Painter(Evo::MakeRef<Evo::TEvoPainter>()), Allocator(Evo::MakeRef<Evo::TEvoDCA>()) {
    Evo::GlobalPainter = Painter.Get();
    Evo::GlobalCA = Allocator.Get();
}

// Each global is cleared before its reference is dropped, so it never points at a released object.
// The painter goes while the allocator is still published.
TApplicationForms::Globals::~Globals() {
    Evo::GlobalPainter = nullptr;
    Painter.Reset();
    Evo::GlobalCA = nullptr;
    Allocator.Reset();
}

// The object is already built when it arrives as an argument, so a constructor that throws leaves
// no name in fCreationOrder.
template <class Made>
std::unique_ptr<Made> TApplicationForms::Make(const char* name, std::unique_ptr<Made> made) {
    fCreationOrder.emplace_back(name);
    return made;
}

TApplicationForms::TApplicationForms(const std::string& programPath, Platform::FileDialogPort* files) {
    QGuiApplication::setApplicationDisplayName("ORBTessaly");
    fLanguageData = Make("TLanguageData", std::make_unique<TLanguageData>(programPath));
    LanguageData = fLanguageData.get();
    fSkinData = Make("TSkinData", std::make_unique<TSkinData>());
    // Set before any form is made, because form constructors read it: TFrmAutoChapter takes its
    // shadow's skin from here.
    SkinData = fSkinData.get();
    fMain = Make("TFrmMain", std::make_unique<TFrmMain>(nullptr, files));
    fEditName = Make("TFrmEditName", std::make_unique<TFrmEditName>(nullptr));
    fMain->SetNameDialog(fEditName.get());
    fEditTextValue = Make("TFrmEditTextValue", std::make_unique<TFrmEditTextValue>(nullptr));
    // Not a child of the main window: the progress box disables the window
    // while the editor shows.
    fEditChunk = Make("TFrmEditChunk", std::make_unique<TFrmEditChunk>(nullptr));
    fMain->fFrmEditChunk = fEditChunk.get();
    fBuild = Make("TFrmBuild", std::make_unique<TFrmBuild>(nullptr));
    fSelectPreset = Make("TFrmSelectPreset", std::make_unique<TFrmSelectPreset>(fMain.get()));
    fMain->fFrmSelectPreset = fSelectPreset.get();
    fProjectSettings = Make("TFrmProjectSettings", std::make_unique<TFrmProjectSettings>(nullptr));
    fMain->fFrmBuild = fBuild.get();
    fMain->fFrmProjectSettings = fProjectSettings.get();
    fWizard = Make("TFrmWizard", std::make_unique<TFrmWizard>(fMain.get(), files));
    // The callback keeps a bare pointer to the main window, which holds because fWizard is reset
    // before fMain.
    fWizard->OnLearnMore = [main = fMain.get()] { main->ShowCopyProtectedDiscInfo(); };
    fMain->fFrmWizard = fWizard.get();
    fAbout = Make("TFormAbout", std::make_unique<TFormAbout>(nullptr, &MakeDocumentView));
    fMain->fFormAbout = fAbout.get();
    // The main window is this dialog's Qt parent and would delete a child still alive at its own
    // end. Resetting fAutoChapter before fMain keeps it to one deletion.
    fAutoChapter = Make("TFrmAutoChapter", std::make_unique<TFrmAutoChapter>(fMain.get()));
    fMain->fFrmAutoChapter = fAutoChapter.get();
}

// The members' own destruction would follow the same order, but would not clear the pointers lent
// to the main window or the two module globals.
TApplicationForms::~TApplicationForms() {
    fMain->fFrmAutoChapter = nullptr;
    fAutoChapter.reset();
    fMain->fFormAbout = nullptr;
    fAbout.reset();
    fMain->fFrmWizard = nullptr;
    fWizard.reset();
    fMain->fFrmProjectSettings = nullptr;
    fMain->fFrmBuild = nullptr;
    fProjectSettings.reset();
    fMain->fFrmSelectPreset = nullptr;
    fSelectPreset.reset();
    fBuild.reset();
    fMain->fFrmEditChunk = nullptr;
    fEditChunk.reset();
    fEditTextValue.reset();
    fMain->SetNameDialog(nullptr);
    fEditName.reset();
    fMain.reset();
    SkinData = nullptr;
    fSkinData.reset();
    LanguageData = nullptr;
    fLanguageData.reset();
}
