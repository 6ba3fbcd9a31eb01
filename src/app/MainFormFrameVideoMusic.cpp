// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <memory>

#include <QScopeGuard>

#include "app/AppConstants.h"
#include "app/MainForm.h"
#include "dvd/ButtonActions.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/FrameContent.h"
#include "media/ClipParams.h"
#include "media/MediaSources.h"
#include "platform/ShellPorts.h"
#include "platform/av/Result.h"

namespace {

using Flag = TEditorRefreshFlags::TFlag;

// Message numbers for ShowFileError.
constexpr int32_t kCannotLoad = 76;
constexpr int32_t kNoAudio = 78;
constexpr int32_t kTooShort = 80;
// Milliseconds; shorter music is refused.
constexpr double kShortestMusic = 2000;

}  // namespace

// A selected button decides alone: if its content is no frame the result is null, without a look
// at the selected content. It is also null when nothing is selected.
TFrameContent* TFrmMain::TargetFrame() const {
    const TDVDButton* const button = fEditor->GetSelectedButton();
    return dynamic_cast<TFrameContent*>(button != nullptr ? button->GetContent()
                                                          : fEditor->GetSelectedContent());
}

void TFrmMain::SelectFrameContentVideo() {
    TFrameContent* const frame = TargetFrame();
    if (frame == nullptr) return;
    StopPreview();
    // The frame is looked up before the dialog opens, so the choice goes to the frame selected
    // when the command began. TakeChosenFile updates the views afterwards, also when no fragment
    // is picked.
    TakeChosenFile(ChooseVideoFiles(false), [this, frame](const std::string& path) {
        const std::optional<VideoFragment> fragment = PickNewVideoFragment(path);
        if (!fragment) return;
        {
            // Opened only once a fragment was picked, so a cancelled choice leaves no step in the
            // history and does not mark the project as changed.
            BeginHistoryStep();
            const auto stepEnds = qScopeGuard([this] { EndHistoryStep(); });
            WriteVideoFragment(*frame, *fragment);
            fEditor->GetCurrentPage()->Invalidate();
            fEditor->fRefresh.Set({Flag::PageImage, Flag::Selection, Flag::DiscUsage});
        }
        frame->ClearFrameCache();
    });
}

void TFrmMain::EditFrameContentFragment() {
    TFrameContent* const frame = TargetFrame();
    if (frame == nullptr) return;
    StopPreview();
    const TClipParams& clip = *frame->fClipParams;
    VideoFragment fragment;
    fragment.begin = clip.fStartTime;
    // The clip keeps a start and a duration, the fragment editor a begin and an end. A start of 5
    // with a duration of 10 is edited as 5 to 15; moving the begin to 7 stores a start of 7 and a
    // duration of 8.
    fragment.end = clip.fStartTime + clip.fClipDuration;
    fragment.fade = clip.fFadeSize;
    int32_t ignored = AV::S_OK;
    fragment.file = OpenMediaFile(clip.fFilePath, false, &ignored);
    // The user asked for the edit: a file that has gone is said, not passed over.
    if (!fragment.file) {
        ShowFileError(kCannotLoad, clip.fFilePath, "");
        return;
    }
    const std::optional<double> marker = PlayTimeIn(fEditor->GetSelectedButton(), *fragment.file);
    // The marker is optional and passed as a null pointer when there is none. Cancelling returns
    // here, before a step is opened.
    if (!RunFragmentEditor(fragment, marker ? &*marker : nullptr)) return;
    {
        BeginHistoryStep();
        // Closes the step at the end of the block on every way out, and so before UpdateViews
        // runs.
        const auto stepEnds = qScopeGuard([this] { EndHistoryStep(); });
        TClipParams& changed = *frame->fClipParams;
        changed.SetStartTime(fragment.begin);
        changed.SetClipDuration(fragment.end - fragment.begin);
        changed.SetFadeSize(fragment.fade);
        frame->ClearFrameCache();
        fEditor->GetCurrentPage()->Invalidate();
        fEditor->fRefresh.Set({Flag::PageImage, Flag::Selection});
    }
    UpdateViews(false);
}

// Gives a time only when the button's action plays this very file. The paths are compared as text,
// so two spellings of one file count as different.
std::optional<double> TFrmMain::PlayTimeIn(const TDVDButton* button, const TMediaFile& file) {
    auto* const play = button != nullptr ? dynamic_cast<TPlayAction*>(button->GetAction()) : nullptr;
    if (play == nullptr) return std::nullopt;
    const auto* const source = dynamic_cast<const TMediaFile*>(play->GetSource());
    if (source == nullptr || source->GetFilePath() != file.GetFilePath()) return std::nullopt;
    return play->GetTime();
}

void TFrmMain::SelectClipMusic() {
    // Checked before the dialog, so the user is not asked for a file that could not be used.
    // TakeMusicFile relies on this check.
    if (dynamic_cast<TClipParams*>(fEditor->GetCurrentMediaObject()) == nullptr) return;
    StopPreview();
    TakeChosenFile(ChooseAudioFile(), [this](const std::string& path) { TakeMusicFile(path); });
}

// The current media object must be a TClipParams. All tests of the file come before the history
// step, so a refused file changes nothing.
void TFrmMain::TakeMusicFile(const std::string& path) {
    int32_t result = AV::S_OK;
    const std::unique_ptr<TimeLineEditing::AudioSource> source =
        TimeLineEditing::AudioSource::CreateFromFile(path, result);
    // The media layer opens no source for a file without sound.
    if (!source || source->GetAudioTracksCount() == 0) {
        // A source that opened without tracks and a failure with E_NO_AUDIO_TRACK both say that
        // there is no sound; any other failure says that the file cannot be loaded.
        ShowFileError(source || result == AV::E_NO_AUDIO_TRACK ? kNoAudio : kCannotLoad, path, "");
        return;
    }
    // Exactly 2000 is accepted and 1999 refused. Written as a negated comparison, it also refuses
    // a duration that is not a number.
    if (!(source->GetDuration() >= kShortestMusic)) {
        ShowFileError(kTooShort, path, "");
        return;
    }
    auto* const clip = dynamic_cast<TClipParams*>(fEditor->GetCurrentMediaObject());
    BeginHistoryStep();
    const auto stepEnds = qScopeGuard([this] { EndHistoryStep(); });
    clip->SetFilePath(path);
    clip->SetAudioTrack(source->GetAudioTrack());
    fEditor->fRefresh.Set({Flag::Selection, Flag::DiscUsage});
}

void TFrmMain::MiAddBgMusicClick() {
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (page == nullptr) return;
    StopPreview();
    // Makes the page's own clip the current media object, which is where SelectClipMusic and
    // TakeMusicFile look for their target.
    fEditor->SelectObject(page->fClipParams.Get(), false);
    UpdateViews(false);
    SelectClipMusic();
}

// Uses the first path only. A cancelled dialog skips the take function but still refreshes the
// selection and the views.
void TFrmMain::TakeChosenFile(const Platform::FileDialogResult& chosen,
                              const std::function<void(const std::string& path)>& take) {
    if (chosen.chosen && !chosen.paths.empty()) {
        BeginProgress(1, false, "");
        // Ends the progress display even when take returns early or throws, and before the views
        // are updated.
        const auto progressEnds = qScopeGuard([this] { EndProgress(); });
        take(chosen.paths.front());
    }
    fEditor->fRefresh.Set({Flag::Selection});
    UpdateViews(false);
}

Platform::FileDialogResult TFrmMain::ChooseAudioFile() {
    return ChooseFile(std::string(Formmain::kAudioFilter), false);
}
