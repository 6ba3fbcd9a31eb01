// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "app/MainForm.h"
#include "build/BuildForm.h"
#include "build/DVDBuilder.h"
#include "build/DiscUsage.h"
#include "build/ProjectSettingsForm.h"
#include "dvd/DVDConstants.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "media/MediaSources.h"
#include "platform/ShellPorts.h"
#include "platform/SpecialFolders.h"
#include "utils/FileHelpers.h"
#include "utils/FolderChooser.h"
#include "utils/MessageDlg.h"
#include "utils/ORBRegistry.h"
#include "utils/TextHelpers.h"

namespace {

// Takes the project from a first check through the settings, the choice of folder and the build to
// the burner or a closing message. BuildClick runs these steps in order, and a refusal or cancel
// before the build is done ends the run there. The chosen folder is passed along and changed in
// place, with a trailing slash for joining paths and without one for messages and the burner. The
// folder chooser, free space, build and burner launcher can each be supplied through the window's
// members; otherwise the desktop ones serve.
constexpr char kBurnerKey[] = "Software\\VELTRIX\\Quorvel\\";
constexpr char kBurnerValue[] = "PathToExe";
constexpr char kShippedBurner[] = "tessaly-burn";
constexpr int32_t kChaptersPage = 3;
constexpr int32_t kOpenFolder = mrExtraButton;
constexpr int32_t kBurnToDisc = mrExtraButton + 1;
constexpr int32_t kBuildFolderRefused = 98;

// Adds a slash only where none ends the path: "/a" and "/a/" both give "/a/". An empty path
// becomes "/".
std::string WithSlash(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// Takes off every trailing slash but stops at one character, so "/a//" gives "/a" and the root "/"
// stays.
std::string WithoutSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The user's documents folder, made when missing, with a trailing "/".
std::string DocumentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    return WithSlash(folder.toStdString());
}

// Two answers are needed: false with hasChaptersPage set means that all chapters pages are hidden,
// false without it that there are none.
bool HasVisibleChaptersPage(const TDVDTitleSet& titleSet, bool& hasChaptersPage) {
    hasChaptersPage = false;
    const TDVDPageList& pages = *titleSet.fPageList;
    for (int32_t index = 0; index < pages.GetCount(); ++index) {
        const TDVDPage& page = *pages.GetPage(index);
        if (page.fType != kChaptersPage) continue;
        hasChaptersPage = true;
        if (page.fVisible) return true;
    }
    return false;
}

}  // namespace

void TFrmMain::BuildClick() {
    if (fProfiles.Profiles.Count() == 0) return;
    StopPreview();
    if (!CheckProjectForBuild()) return;
    TDVDEditorSettings& settings = *fEditor->fSettings;
    std::string folder = settings.fLastBuildPath;
    // The remembered folder is only where the chooser starts; the documents folder takes its place
    // unless FileExists answers 2.
    if (ZEZEVIVE::FileExists(folder) != 2) folder = DocumentsFolder();
    TProjectSettingsResult chosen;
    if (!ShowProjectSettings(psmBuild, &chosen)) return;
    // Taken after the dialog: a disc format changed there decides whether the project fits.
    const bool burnOffered = !fExceedsDisc;
    TDVDProject* project = fEditor->GetProject();
    QM3::MPEG2Profile profile;
    // An index outside the list leaves the profile as constructed, and the estimate and the build
    // both get it that way.
    const int32_t index = project->fProfileIndex;
    if (index >= 0 && index < fProfiles.Profiles.Count())
        QM3::CopyProfile(profile, fProfiles.Profiles.Get(index));
    if (!ChooseBuildFolder(folder, project->EstimateBuildSpace(profile))) return;
    folder = WithSlash(folder);
    if (!PrepareBuildFolder(folder)) return;
    // Remembered only once the folder is ready, so a refused or cancelled choice leaves the old
    // one. A build that fails later still keeps the new one.
    settings.fLastBuildPath = folder;

    const std::string output = folder + "VIDEO_TS/";
    std::vector<std::string> notes;
    const bool built =
        fRunBuild ? fRunBuild(project, profile, output, !fSwitchNoTitleConversion, !fSwitchNoMenus, notes)
                  : RunBuildDialog(project, profile, output, notes);
    if (!built) return;
    // The estimate can miss what the encoder made: a disc too large is never burnt nor passed in silence.
    const std::string overflow =
        BuiltDiscOverflow(output, TDVDOutputFormat.at(project->fDiskFormatIndex), IDS(100));
    if (!overflow.empty()) notes.insert(notes.begin(), overflow);
    // Whatever the build has to tell is shown before any burning.
    if (burnOffered && notes.empty() && !chosen.DriveLetter.empty()) {
        // Reached only when the disc fitted, a drive was chosen and there is nothing to report;
        // the closing message is then skipped.
        RunDiscBurner({WithoutSlash(folder)}, chosen.DriveLetter + ":nowait");
        return;
    }
    // An overflow takes the burn button away, while ordinary notes leave it in place.
    ShowBuildCompleted(WithoutSlash(folder), burnOffered && overflow.empty(), notes);
}

bool TFrmMain::RunBuildDialog(TDVDProject* project, const QM3::AVProfile& profile, const std::string& output,
                              std::vector<std::string>& notes) {
    TFrmBuild& dialog = BuildDialog();
    if (!dialog.Execute(project, profile, output, !fSwitchNoTitleConversion, !fSwitchNoMenus)) return false;
    // Filled only after a finished build; on false the caller's notes stay untouched.
    notes = dialog.Builder().GetEncodingNotes();
    return true;
}

// Stops at the first title set that cannot be built and names it. Text 72 is for one without media
// files, text 73 for one whose chapters pages are all hidden; a title set with no chapters page
// passes.
bool TFrmMain::CheckProjectForBuild() {
    const TDVDTitleSetList& titleSets = *fEditor->GetProject()->fTitleSets;
    for (int32_t index = 0; index < titleSets.GetCount(); ++index) {
        const TDVDTitleSet& titleSet = *titleSets.GetTitleSet(index);
        // Filled by HasVisibleChaptersPage, so that call must stay on the left of the && that
        // reads it.
        bool hasChaptersPage = false;
        int32_t text = 0;
        if (titleSet.fMediaFiles->GetCount() == 0)
            text = 72;
        else if (!HasVisibleChaptersPage(titleSet, hasChaptersPage) && hasChaptersPage)
            text = 73;
        if (text == 0) continue;
        ShowMessageDlg(ZEZEVIVE::FormatString(IDS(text), "\"" + titleSet.fName + "\""), mtInformation,
                       MsgDlgButtons({mbOK}));
        return false;
    }
    return true;
}

// Asks again until a folder is writable and has room, or the user gives up. The folder is both the
// starting point and the answer, so each new round starts from the last choice.
bool TFrmMain::ChooseBuildFolder(std::string& folder, double needed) {
    ZEZEVIVE::DesktopFolderChooser desktop;
    ZEZEVIVE::FolderChooser& chooser = fFolderChooser != nullptr ? *fFolderChooser : desktop;
    while (true) {
        if (!chooser.Choose(IDS(59), folder, this)) return false;
        const std::string problem = ZEZEVIVE::FolderWriteProblem(folder);
        if (!problem.empty()) {
            ShowBuildFolderRefused(folder, problem);
            continue;
        }
        const int64_t free = fDiskFree ? fDiskFree(folder) : ZEZEVIVE::DiskFree(folder);
        // The space must be greater than the estimate: a folder with exactly the needed bytes
        // brings up the question. OK there leads back to the chooser, any other answer ends the
        // build.
        if (static_cast<double>(free) > needed) return true;
        if (ShowMessageDlg(IDS(70), mtInformation, MsgDlgButtons({mbOK, mbCancel})) != mrOk) return false;
    }
}

void TFrmMain::ShowBuildFolderRefused(const std::string& folder, const std::string& problem) {
    ShowMessageDlg(ZEZEVIVE::FormatString(IDS(kBuildFolderRefused), WithoutSlash(folder), problem), mtError,
                   MsgDlgButtons({mbOK}));
}

bool TFrmMain::PrepareBuildFolder(const std::string& folder) {
    const std::string audio = folder + "AUDIO_TS/";
    const std::string video = folder + "VIDEO_TS/";
    // Both folders are made and proved writable before anything is deleted, so a refusal costs no
    // files.
    for (const std::string& path : {audio, video}) {
        const std::string problem = ZEZEVIVE::MakeWritableFolder(path);
        if (problem.empty()) continue;
        ShowBuildFolderRefused(folder, problem);
        return false;
    }
    if (ZEZEVIVE::FileCount(video, true) == 0 && ZEZEVIVE::FileCount(audio, true) == 0) return true;
    // Asked when either folder holds files; OK then clears both.
    if (ShowMessageDlg(IDS(83), mtWarning, MsgDlgButtons({mbOK, mbCancel})) != mrOk) return false;
    ZEZEVIVE::DeleteDirectory(video, true);
    ZEZEVIVE::DeleteDirectory(audio, true);
    return true;
}

void TFrmMain::ShowBuildCompleted(const std::string& folder, bool burnOffered,
                                  const std::vector<std::string>& notes) {
    tagTORBMsgDlgParams params;
    params.fButtonCaptions.push_back(IDS(22));
    // The answers follow the order of the captions: the first is kOpenFolder, the second
    // kBurnToDisc. Without the burn button the last caption moves up to second place, which is why
    // the answer is tested together with burnOffered below.
    if (burnOffered) params.fButtonCaptions.push_back(IDS(33));
    params.fButtonCaptions.push_back(IDS(42));
    std::string text = IDS(54);
    for (const std::string& note : notes) text += "\n\n" + note;
    const int32_t answer = ShowMessageDlgEx(text, notes.empty() ? mtConfirmation : mtWarning, 0, &params);
    if (answer == kOpenFolder) {
        OpenUrl(QUrl::fromLocalFile(QString::fromStdString(folder)).toString().toStdString());
    } else if (answer == kBurnToDisc && burnOffered) {
        RunDiscBurner({folder}, "");
    }
}

bool TFrmMain::ShowProjectSettings(int32_t mode, TProjectSettingsResult* result) {
    TDVDEditorSettings& settings = *fEditor->fSettings;
    TDVDProject& project = *fEditor->GetProject();
    TFrmProjectSettings& dialog = ProjectSettingsDialog();
    // Taken before the dialog runs, because the dialog works on the project itself and
    // RecordProjectSettings needs the settings as they were.
    const TProjectSettings shown = ProjectSettings();
    const TProjectSettingsResult chosen =
        dialog.Execute(&project, &fProfiles, mode, settings.fBurnDiscAfterBuild);
    RecordProjectSettings(shown);
    // The output choices become the remembered ones whenever the dialog reports them changed,
    // whatever button closed it.
    if ((chosen.Changes & kChangedOutput) != 0) {
        settings.fLastProfileIndex = project.fProfileIndex;
        settings.fLastAspectIndex = project.fAspectIndex;
        settings.fLastDiskIndex = project.fDiskFormatIndex;
    }
    if (result != nullptr) *result = chosen;
    const bool ok = dialog.result() == mrOk;
    // Only an accepted build dialog changes this preference, and a chosen drive is what counts as
    // wanting to burn.
    if (mode == psmBuild && ok) settings.fBurnDiscAfterBuild = !chosen.DriveLetter.empty();
    return ok;
}

TFrmProjectSettings& TFrmMain::ProjectSettingsDialog() {
    // Made on first use and shown again on later calls.
    if (fFrmProjectSettings == nullptr) fFrmProjectSettings = new TFrmProjectSettings(this);
    return *fFrmProjectSettings;
}

TFrmBuild& TFrmMain::BuildDialog() {
    if (fFrmBuild == nullptr) fFrmBuild = new TFrmBuild(this);
    return *fFrmBuild;
}

std::string TFrmMain::DiscBurnerPath() {
    ORBRegistry registry(Platform::RegistryRoot::LocalMachine, kBurnerKey);
    // A value in the registry wins even when it is empty; RunDiscBurner then starts nothing.
    if (registry.ValueExists(kBurnerValue)) return registry.ReadString(kBurnerValue, "");
    return Platform::ProgramFolder() + kShippedBurner;
}

void TFrmMain::RunDiscBurner(const std::vector<std::string>& files, const std::string& extra) {
    const std::string program = DiscBurnerPath();
    const QFileInfo info(QString::fromStdString(program));
    // Returns without a message when there is nothing to burn or the program is not an executable
    // file.
    if (files.empty() || program.empty() || !info.isFile() || !info.isExecutable()) return;
    // The order is the mode, the files, then the extra argument if there is one: {"/a"} with
    // "X:nowait" gives dvd, /a, X:nowait.
    std::vector<std::string> arguments{"dvd"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    if (!extra.empty()) arguments.push_back(extra);
    Platform::QtDetachedLauncher desktop;
    Platform::DetachedLauncher& launcher = fBurnerLauncher != nullptr ? *fBurnerLauncher : desktop;
    launcher.Start(program, arguments);
}
