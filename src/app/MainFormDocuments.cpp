// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "app/AppConstants.h"
#include "app/MainForm.h"
#include "app/ProjectFileNames.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "dvd/ProjectFile.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPathConverter.h"
#include "platform/ReplaceFile.h"
#include "platform/ShellPorts.h"
#include "utils/FileHelpers.h"
#include "utils/MessageDlg.h"
#include "utils/TextHelpers.h"

namespace {

// Creates, opens and prepares projects and keeps the file menu, the recent list and the
// mode-dependent controls in step with them. New, open and close first pass AskToSaveChanges,
// which can stop them. An opened file goes to the editor only after PrepareProject accepts it, so
// a failed open keeps the old project, while a new project is installed first and then built in
// place. PrepareProject and CheckProjectStructure work on CurrentProject but the builders use the
// editor's project, so both must name the same project again before control returns to the user.
constexpr int32_t kNewPageWidth = 720;
constexpr int32_t kNewPageHeight = 576;

// The converter's path hook for one read, removed on every way out.
class TConvertHookScope {
public:
    // Replaces whatever handler is set and does not remember it, so two of these scopes must not
    // overlap: the end of the inner one would leave the outer one without its hook.
    explicit TConvertHookScope(Evo::TEvoPathConverter::ConvertHandler hook) {
        Evo::PathConverter->OnConvert = std::move(hook);
    }
    ~TConvertHookScope() { Evo::PathConverter->OnConvert = nullptr; }
    // A copy would clear the hook at its own end, while the read still needs it.
    TConvertHookScope(const TConvertHookScope&) = delete;
    TConvertHookScope& operator=(const TConvertHookScope&) = delete;
};

// Lets the menu's items go after the click that may have rebuilt the menu.
void ClearLater(QMenu* menu) {
    // actions() returns a list of its own, so taking items out of the menu does not disturb the
    // loop.
    for (QAction* action : menu->actions()) {
        menu->removeAction(action);
        action->deleteLater();
    }
}

}  // namespace

// The order of the item calls is the order in the menu. Each name serves both as the key of the
// translated text and as the object name.
void TFrmMain::CreateDocumentCommands() {
    const auto item = [this](const char* name) {
        QAction* action = MiFile->addAction(QString::fromStdString(SiLang.Text(name)));
        action->setObjectName(name);
        return action;
    };
    QAction* newProject = item("MiNewProj");
    // Kept as members because NewClick compares its sender with these two; the plain New item and
    // BtnNew need no such test and share one path.
    MiNewCustomProject = item("MiNewCustomProject");
    MiNewProjWizard = item("MiNewProjWizard");
    QAction* open = item("MiOpenProj");
    MiRecent = MiFile->addMenu(QString::fromStdString(SiLang.Text("MiRecent")));
    MiRecent->setObjectName("MiRecent");
    QAction* save = item("MiSaveProj");
    QAction* saveAs = item("MiSaveProjAs");
    MiFile->addSeparator();
    // A second menu with the same recent items, used as the drop-down of BtnOpen;
    // RebuildRecentMenu fills both.
    PmRecent = new QMenu(this);
    PmRecent->setObjectName("PmRecent");
    BtnNew = AddToolButton("BtnNew", 0);
    BtnOpen = AddToolButton("BtnOpen", 1);
    BtnSave = AddToolButton("BtnSave", 2);
    connect(newProject, &QAction::triggered, this, [this, newProject] { NewClick(newProject); });
    connect(MiNewCustomProject, &QAction::triggered, this, [this] { NewClick(MiNewCustomProject); });
    connect(MiNewProjWizard, &QAction::triggered, this, [this] { NewClick(MiNewProjWizard); });
    connect(BtnNew, &QToolButton::clicked, this, [this] { NewClick(BtnNew); });
    connect(open, &QAction::triggered, this, &TFrmMain::OpenClick);
    connect(BtnOpen, &QToolButton::clicked, this, &TFrmMain::OpenClick);
    connect(save, &QAction::triggered, this, &TFrmMain::SaveClick);
    connect(BtnSave, &QToolButton::clicked, this, &TFrmMain::SaveClick);
    connect(saveAs, &QAction::triggered, this, &TFrmMain::MiSaveProjAsClick);
}

// The item is appended to MiFile, so it ends up last only when this runs after everything else
// that fills the menu.
void TFrmMain::CreateExitCommand() {
    MiFile->addSeparator();
    QAction* exit = MiFile->addAction(QString::fromStdString(SiLang.Text("MiExit")));
    exit->setObjectName("MiExit");
    connect(exit, &QAction::triggered, this, &TFrmMain::MiExitClick);
}

// Needs the new project to be the editor's already, since it takes the project from there. The
// result is a main page and one title set, plus a button on the main page that leads to the set
// unless the project is in custom mode.
void TFrmMain::BuildNewProject() {
    TDVDProject& project = *fEditor->GetProject();
    project.SetPageSize(kNewPageWidth, kNewPageHeight);
    project.SetMainPage(CreateMainMenuPage().Get());
    const Evo::Ref<TDVDTitleSet> titleSet = CreateTitleSet();
    titleSet->SetName(MakeUniqueTitleSetName(IDS(4)));
    project.fTitleSets->Add(titleSet.Get());
    // In custom mode the user makes the buttons, so the main page stays without the title button.
    if (project.fCustomMode) return;
    TDVDPage& mainPage = *project.fMainPage;
    const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
    layer->SetName(mainPage.fLayerSystem->GetUniqueLayerName(IDS(46) + " "));
    layer->SetContent(CreateTitleButton(titleSet.Get()).Get());
    mainPage.fButtons->Add(layer.Get());
}

// Closing, opening and new projects come here first; the words being edited count as a change.
bool TFrmMain::AskToSaveChanges() {
    // Must come before the test of fSaved, because finishing the text edit can itself make the
    // project changed.
    EndInPlaceTextEdit();
    if (fSaved) return true;
    switch (ShowMessageDlgEx(IDS(74), mtConfirmation, MsgDlgButtons({mbYes, mbNo, mbCancel}), nullptr)) {
        case mrYes:
            // A save that fails or is given up returns false, so the caller stops and the changes
            // are not lost.
            return SaveProject(true);
        case mrNo:
            return true;
        // Cancel, and any other way of leaving the box, keeps the current project.
        default:
            return false;
    }
}

bool TFrmMain::AskOpenPath(std::string& path) {
    const Platform::FileDialogResult chosen = RunProjectDialog(false);
    if (!chosen.chosen) return false;
    path = chosen.paths.front();
    // The extension is added only when no file has the name as typed, so an existing file with an
    // unusual extension can still be opened.
    if (ZEZEVIVE::FileExists(path) == 0) path = Formmain::WithProjectExtension(path, chosen.filterIndex);
    return true;
}

// An empty path asks the user for one. The result tells only whether the file was read: it is also
// true when PrepareProject then refused the project and the old one stayed.
bool TFrmMain::OpenProject(std::string path) {
    if (!AskToSaveChanges()) return false;
    if (path.empty() && !AskOpenPath(path)) return false;
    const TProjectRead read = ReadWithPathReport(path);
    // Taken before the editor changes projects; it is still the editor's project while the new one
    // is checked.
    TDVDProject* const previous = fEditor->GetProject();
    if (read.error != 0) {
        // PrepareProject shows its own messages, so only a failed read is reported here.
        ShowMessageDlg(IDS(75), mtError, MsgDlgButtons({mbOK}));
    } else if (PrepareProject()) {
        UnloadPreview();
        previous->MakeCurrent();
        fEditor->SetProject(read.project.Get());
        TakeProjectPath(path);
        UpdateCustomModeControls();
    }
    // Runs on success and failure alike. After a refused project it makes the editor's old project
    // current again, since PrepareProject worked on CurrentProject and the rest of the window
    // works on the editor's.
    fEditor->GetProject()->MakeCurrent();
    UpdateCaption();
    UpdateViews(false);
    return read.error == 0;
}

// With "-ipr" the missing absolute paths met are collected, replaced by the
// lines of an earlier report, and written as the report when there is none.
TProjectRead TFrmMain::ReadWithPathReport(const std::string& path) {
    if (!fSwitchPathReport) return ReadProjectFile(path);
    const std::string report = Formmain::MissingPathReport(path);
    // Settled before the read, because it decides both whether replacements are applied and
    // whether a report is written afterwards. An existing report is never overwritten, so lines
    // edited by hand survive.
    const bool reportExists = ZEZEVIVE::FileExists(report) == 1;
    fMissingPaths.clear();
    fReplacementPaths.reset();
    if (reportExists) fReplacementPaths.emplace(report);
    TProjectRead read;
    {
        // A path the converter leaves as stored was stored absolute;
        // relative ones come back joined to the project's folder.
        const TConvertHookScope hook([this](Evo::TEvoPathConverter* converter, bool toAbsolute,
                                            const std::string& source, std::string& converted) {
            ResolveLoadedPath(converter, toAbsolute && source == converted, converted);
        });
        // The hook is set only inside this block, so later conversions do not add to the list or
        // change paths.
        read = ReadProjectFile(path);
    }
    if (!reportExists) Platform::ReplaceFile(report, Formmain::ReportText(fMissingPaths));
    fMissingPaths.clear();
    fReplacementPaths.reset();
    return read;
}

// A path's place in fMissingPaths is its line in the report. When A, B and A again are missing,
// they get the indexes 0, 1 and 0, so both uses of A take the first line. The numbering holds only
// while the project names its missing paths in the same order as when the report was written.
void TFrmMain::ResolveLoadedPath(Evo::TEvoPathConverter*, bool isPath, std::string& path) {
    if (!isPath || !fSwitchPathReport || ZEZEVIVE::FileExists(path) == 1) return;
    const auto found = std::find(fMissingPaths.begin(), fMissingPaths.end(), path);
    // Worked out before the push_back below, which may invalidate the iterator. For a path not yet
    // listed it equals the old size, which is the index the path is about to get.
    const auto index = static_cast<size_t>(found - fMissingPaths.begin());
    if (found == fMissingPaths.end()) fMissingPaths.push_back(path);
    if (!fReplacementPaths) return;
    // A report with too few lines gives no replacement, and the path stays as stored.
    if (const std::string* replacement = fReplacementPaths->Line(index)) path = *replacement;
}

bool TFrmMain::PrepareProject() {
    TDVDProject& project = *CurrentProject;
    // The check runs first even when fSwitchSkipChecks is set, because it also chooses the current
    // title set and pages. The switch only makes a bad result count for nothing.
    if (!CheckProjectStructure() && !fSwitchSkipChecks) {
        ShowMessageDlg(IDS(75), mtError, MsgDlgButtons({mbOK}));
        return false;
    }
    // A profile index means something only within the list version it was chosen from, so with
    // another version it falls back to the profile for the locale.
    if (fProfiles.Profiles.Count() > 0 && project.fProfileVersion != fProfiles.Version) {
        project.fProfileVersion = fProfiles.Version;
        project.fProfileIndex = GetLocaleProfileIndex();
    }
    std::vector<TMediaFileComposite*> mediaLists{project.fFirstPlayFiles.Get()};
    std::vector<TDVDPage*> pages;
    // With the checks skipped a project without a main page can get this far.
    if (project.fMainPage) pages.push_back(project.fMainPage.Get());
    for (int32_t i = 0; i < project.fTitleSets->GetCount(); ++i) {
        const TDVDTitleSet& titleSet = *project.fTitleSets->GetTitleSet(i);
        mediaLists.push_back(titleSet.fMediaFiles.Get());
        for (int32_t page = 0; page < titleSet.fPageList->GetCount(); ++page)
            pages.push_back(titleSet.fPageList->GetPage(page));
    }
    // One step for the media check and one for each page: a main page and three title set pages
    // make five.
    BeginProgress(static_cast<int32_t>(pages.size()) + 1, false, "");
    const bool result = fSwitchSkipChecks || MediaFilesPresent(mediaLists);
    if (result) {
        AdvanceProgress(1, "");
        // The pages are redrawn here, under the progress display, and only once the media files
        // they may need were found.
        for (TDVDPage* page : pages) {
            page->Invalidate();
            page->fLayerSystem->Redraw();
            AdvanceProgress(1, "");
        }
    }
    EndProgress();
    fForwardCacheProgress = false;
    return result;
}

// Stops at the first missing file, so the user sees one message however many files are gone.
bool TFrmMain::MediaFilesPresent(const std::vector<TMediaFileComposite*>& mediaLists) {
    for (const TMediaFileComposite* list : mediaLists) {
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            const std::string path = list->GetFile(i)->GetFilePath();
            if (ZEZEVIVE::FileExists(path) == 1) continue;
            ShowMessageDlg(ZEZEVIVE::FormatString(IDS(81), Formmain::Quoted(path)), mtError,
                           MsgDlgButtons({mbOK}));
            return false;
        }
    }
    return true;
}

// Demands a main page, at least one title set and a page of type 2 in each set. On the way it
// makes the first set current, and in each set the first page of type 2: with the types 1, 2, 2
// that is the second page. A failure leaves the sets after the bad one as they were.
bool TFrmMain::CheckProjectStructure() {
    TDVDProject& project = *CurrentProject;
    TDVDTitleSetList& titleSets = *project.fTitleSets;
    if (titleSets.GetCount() == 0 || !project.fMainPage) return false;
    titleSets.fCurrent = titleSets.GetTitleSet(0);
    for (int32_t i = 0; i < titleSets.GetCount(); ++i) {
        TDVDPageList& pages = *titleSets.GetTitleSet(i)->fPageList;
        TDVDPage* titleSetPage = nullptr;
        for (int32_t page = 0; page < pages.GetCount() && titleSetPage == nullptr; ++page)
            if (pages.GetPage(page)->fType == 2) titleSetPage = pages.GetPage(page);
        if (titleSetPage == nullptr) return false;
        pages.fCurrent = titleSetPage;
    }
    return true;
}

void TFrmMain::RebuildRecentMenu() {
    ClearLater(MiRecent);
    ClearLater(PmRecent);
    const TDVDEditorSettings& settings = *fEditor->fSettings;
    for (int32_t i = 0; i < settings.GetRecentCount(); ++i) {
        const std::string path = settings.GetRecentItem(i);
        // The open project is left out, so the menus can be empty although the settings hold an
        // item.
        if (path == fProjectPath) continue;
        const QString caption = QString::fromStdString(std::filesystem::path(path).filename().string());
        for (QMenu* menu : {MiRecent, PmRecent}) {
            QAction* item = menu->addAction(caption);
            // The index is the one in the settings, not the position in the menu. If the open
            // project is the first of three, the two items carry 1 and 2.
            item->setData(i);
            connect(item, &QAction::triggered, this, [this, item] { RecentItemClick(item); });
        }
    }
    MiRecent->menuAction()->setEnabled(!MiRecent->isEmpty());
    const bool dropDown = !PmRecent->isEmpty();
    // Without items the button loses its menu and its arrow and only opens the file dialog.
    BtnOpen->setMenu(dropDown ? PmRecent : nullptr);
    BtnOpen->setPopupMode(dropDown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

void TFrmMain::RecentItemClick(QObject* sender) {
    const auto* item = qobject_cast<QAction*>(sender);
    if (item == nullptr) return;
    const int32_t index = item->data().toInt();
    // The list may have become shorter since the menu was built, so the stored index is checked
    // again.
    if (index < 0 || index >= fEditor->fSettings->GetRecentCount()) return;
    OpenProject(fEditor->fSettings->GetRecentItem(index));
}

// Reads the mode from the editor's project, so it has to run after each change of project. Custom
// mode shows the commands that create pages and menu buttons and hides those for chapters; the
// other mode does the reverse.
void TFrmMain::UpdateCustomModeControls() {
    const bool custom = fEditor->GetProject()->fCustomMode;
    using enum CommandState;
    SetCommandState({"PnEditToolsEx"}, Visible, custom);
    SetCommandState({"BtnCreateChapter", "BtnRemoveChapter", "BtnRemoveAllChapters", "MiCreateChapter",
                     "MiRemoveChapter", "MiRemoveAllChapters", "MiCreateChapterSplit",
                     "MiCreateChapterFileBegin", "MiTLCreateChapterFileBegin", "MiTLRemoveAllChapters"},
                    Visible, !custom);
    SetCommandState({"MiCreatePageMP", "MiCreatePage", "MiAddMenuButton", "MiPageAddMenuButton"}, Visible,
                    custom);
    SetCommandState({"BtnAutoChapters", "BvlAutoChapters", "MiTLAutoChapters", "MiChaptAutoChaptersWizard",
                     "MiBtnAutoChapters", "MiAutoChapters"},
                    Visible, !custom);
}

// A new project never fails its preparation, so it replaces the current one
// before it is built: the menu builders work on the editor's project.
void TFrmMain::NewClick(QObject* sender) {
    StopPreview();
    if (!AskToSaveChanges()) return;
    const auto project = Evo::MakeRef<TDVDProject>();
    project->fCustomMode = sender == MiNewCustomProject;
    UnloadPreview();
    fEditor->GetProject()->MakeCurrent();
    fEditor->SetProject(project.Get());
    project->MakeCurrent();
    BuildNewProject();
    PrepareProject();
    // Set after building, so that leaving an untouched new project asks nothing.
    fSaved = true;
    fHasName = false;
    // Cleared before the recent menu is rebuilt, which skips this path; the project just left can
    // then be listed again.
    fProjectPath.clear();
    RebuildRecentMenu();
    UpdateCustomModeControls();
    UpdateCaption();
    UpdateViews(false);
    // A custom project gets neither the wizard nor the offer of a menu style, and the offer is
    // made only when RunWizard returns false.
    if (project->fCustomMode || RunWizard(sender == MiNewProjWizard, false, nullptr)) return;
    OfferMenuStyle();
}

void TFrmMain::OpenClick() {
    StopPreview();
    OpenProject("");
}

void TFrmMain::SaveClick() {
    StopPreview();
    SaveProject(false);
}

void TFrmMain::MiSaveProjAsClick() {
    StopPreview();
    SaveProject(true);
}

void TFrmMain::MiExitClick() {
    // Goes through closeEvent, where FormClose asks about unsaved changes, so the window may stay
    // open.
    close();
}
