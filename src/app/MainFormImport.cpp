// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QScopeGuard>
#include <QUrl>

#include "app/AppConstants.h"
#include "app/MainForm.h"
#include "app/RefreshGuards.h"
#include "app/VideoFileOpening.h"
#include "app/ViewModes.h"
#include "dvd/DVDConstants.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "media/MediaSources.h"
#include "platform/ShellPorts.h"
#include "platform/av/Result.h"
#include "player/FramePlayer.h"
#include "utils/MessageDlg.h"
#include "utils/ORBHelp.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"

namespace {

// These numbers are keys: IDS turns each into the text shown in the progress display or in a
// refusal message.
constexpr int32_t kImportingVideo = 58;
constexpr int32_t kSkipped = 60;
constexpr int32_t kLearnMore = 69;
constexpr int32_t kCannotLoad = 76;
constexpr int32_t kNoVideo = 77;
constexpr int32_t kTooShort = 80;
constexpr int32_t kCopyProtected = 89;

// Only a web address leaves the program: the value is any text of the settings.
bool IsWebAddress(const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

}  // namespace

// Returns false only after a cancel; a refused file does not change the result. A caller that must
// know whether anything arrived reads addedCount, which may be null.
bool TFrmMain::ImportFiles(const std::vector<std::string>& paths, int32_t flags, int32_t* addedCount) {
    BeginProgress(static_cast<int32_t>(paths.size()), (flags & kImportCancellable) != 0,
                  IDS(kImportingVideo));
    fForwardCacheProgress = true;
    // Runs on every way out, but not before the chapter refresh below, so the progress is still
    // open while the chapter pages are reconciled.
    const auto progressEnds = qScopeGuard([this] {
        fForwardCacheProgress = false;
        EndProgress();
    });
    int32_t added = 0;
    const bool completed = ImportEach(paths, flags, added);
    if (addedCount != nullptr) *addedCount = added;
    // Also after a cancel: the files added keep their chapters.
    if (HasChapterContext()) {
        ReconcileChapterPages(4);
        // Lives to the end of this block, so the whole refill of the chapter list runs under the
        // guard.
        const TSuppressEvents suppress(fSuppressEvents);
        RefreshChapterList();
    }
    return completed;
}

// Takes the files one by one and counts in added only those accepted. With three paths and the
// second refused, added grows by 2 while the progress advances by 3.
bool TFrmMain::ImportEach(const std::vector<std::string>& paths, int32_t flags, int32_t& added) {
    float position = GetProgress();
    // Only with several files does a refusal message carry this extra text.
    const std::string suffix = paths.size() > 1 ? IDS(kSkipped) : std::string();
    for (const std::string& path : paths) {
        if (IsProgressCancelled()) return false;
        // The lock covers one file at a time. The guard releases it at the end of each pass and
        // also on the early return below.
        LockHistory();
        const auto unlock = qScopeGuard([this] { UnlockHistory(); });
        int32_t result = AV::S_OK;
        const Evo::Ref<TMediaFile> file = OpenMediaFile(path, true, &result);
        // Asked again because the cancel may come while the file is being opened. The result is
        // then dropped before ImportFile could report it as an error.
        if (IsProgressCancelled()) return false;
        if (ImportFile(path, file, result, flags, suffix)) ++added;
        position += 1;
        SetProgress(position, IDS(kImportingVideo));
    }
    return true;
}

bool TFrmMain::HasChapterContext() const {
    // The title set is tested first, so the project's mode is read only when there is a current
    // title set.
    return fEditor->GetCurrentTitleSet() != nullptr && !fEditor->GetProject()->fCustomMode;
}

// Must be entered with the history locked, as ImportEach does, and leaves it locked. A refused
// file returns before the lock is touched.
bool TFrmMain::ImportFile(const std::string& path, const Evo::Ref<TMediaFile>& file, int32_t result,
                          int32_t flags, const std::string& suffix) {
    if (RefuseVideoFile(path, file, result, suffix, mbCancel)) return false;
    // The lock is lifted just for adding the file and its chapter, so that both can be recorded in
    // the open step. The guard takes it again for the release that ImportEach makes.
    UnlockHistory();
    {
        const auto relock = qScopeGuard([this] { LockHistory(); });
        fEditor->AddMediaFile(file.Get());
        // While the file list shows the files, a new chapter is not
        // selected, so that the list keeps the file.
        if ((flags & kImportChapters) != 0 && HasChapterContext())
            AddChapter(file.Get(), 0,
                       !(fViewMode == ViewModes::kListView && fListContent == ViewModes::kListMediaFiles));
    }
    if ((flags & kImportRefreshEach) != 0) {
        // Raised before each refresh in the loop; ImportInOneStep refreshes once more after the
        // last file and only then restores the preview's position.
        fSkipTitlePreview = true;
        UpdateViews(true);
    }
    return true;
}

Evo::Ref<TMediaFile> TFrmMain::OpenMediaFile(const std::string& path, bool makeThumbnail, int32_t* result) {
    return Formmain::OpenMediaFile(fCreateMediaFile, path, makeThumbnail, result);
}

void TFrmMain::ShowFileError(int32_t key, const std::string& path, const std::string& suffix) {
    Formmain::ShowFileError(IDS(key), path, suffix);
}

// True means refused, and ImportFile then adds nothing. The callback leads from the message about
// a protected disc to its information page.
bool TFrmMain::RefuseVideoFile(const std::string& path, const Evo::Ref<TMediaFile>& file, int32_t result,
                               const std::string& suffix, TMsgDlgBtn button) {
    const Formmain::VideoRefusalTexts texts{IDS(kCannotLoad), IDS(kNoVideo), IDS(kTooShort),
                                            IDS(kCopyProtected), IDS(kLearnMore)};
    return Formmain::RefuseVideoFile(texts, path, file, result, suffix, button,
                                     [this] { ShowCopyProtectedDiscInfo(); });
}

Platform::FileDialogResult TFrmMain::ChooseFile(std::string filter, bool multiSelect) {
    // Declared outside the choice below because dialogs may refer to it until Open returns; it
    // serves only when the window holds no port of its own.
    Platform::QtFileDialogPort desktop;
    Platform::FileDialogPort& dialogs = fFileDialogs != nullptr ? *fFileDialogs : desktop;
    Platform::FileDialogRequest request;
    request.filter = std::move(filter);
    request.multiSelect = multiSelect;
    return dialogs.Open(request);
}

Platform::FileDialogResult TFrmMain::ChooseVideoFiles(bool multiSelect) {
    return ChooseFile(std::string(Formmain::kVideoFilter), multiSelect);
}

void TFrmMain::ImportVideoClick() {
    StopPreview();
    const Platform::FileDialogResult chosen = ChooseVideoFiles(true);
    if (chosen.chosen) ImportInOneStep(chosen.paths);
}

// The title preview reloads with the new list; it stays where the user was.
void TFrmMain::ImportInOneStep(const std::vector<std::string>& paths) {
    const bool titlePreview = fViewMode == ViewModes::kTitlePreview;
    // Read before the import, since the refreshes reload the preview.
    const double position = titlePreview ? FramePlayer->GetCurrentTime() : 0;
    BeginHistoryStep();
    int32_t added = 0;
    {
        // An import that added nothing leaves no step to undo.
        const auto stepEnds =
            qScopeGuard([this, &added] { added > 0 ? EndHistoryStep() : CancelHistoryStep(); });
        // The count is filled in after a cancel too: two files added out of five still close as
        // one step that undoes both.
        ImportFiles(paths, kImportCancellable | kImportRefreshEach | kImportChapters, &added);
    }
    UpdateViews(false);
    // The mode is asked again because the position fits only if the title preview was shown before
    // the import and still is.
    if (titlePreview && fViewMode == ViewModes::kTitlePreview) FramePlayer->Seek(position);
}

// The registry value is used only if it passes IsWebAddress; any other text leads to the page in
// the program's own help.
void TFrmMain::ShowCopyProtectedDiscInfo() {
    ORBRegistry registry(Platform::RegistryRoot::LocalMachine, std::string(kProductRegistryKey));
    const std::string address = registry.ReadString("IEncryptedDVD", "");
    if (IsWebAddress(address))
        OpenUrl(address);
    else
        ORBHelp::Show("/" + std::string(kCopyProtectedDiscPage));
}
