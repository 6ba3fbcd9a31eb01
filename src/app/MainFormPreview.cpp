// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>

#include "app/MainForm.h"
#include "app/RefreshGuards.h"
#include "app/ViewModes.h"
#include "dvd/DVDEditor.h"
#include "media/MediaSources.h"
#include "media/MediaUtilsEx.h"
#include "platform/av/Result.h"
#include "player/FramePlayer.h"
#include "skinned/MultyTrim.h"
#include "timeline/ScaleSlider.h"

namespace {

using namespace ViewModes;

// How different two frames must be for the next-scene search to stop.
constexpr double kSceneThreshold = 0.5;

// A new source over the description, at its start; null when it refuses it.
std::shared_ptr<AV::XmlVideoSource> OpenPreviewSource(const std::string& description) {
    std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
    return AV::Succeeded(source->open(description)) ? source : nullptr;
}

}  // namespace

void TFrmMain::StopPreview() {
    ClosePreview();
    StopSceneSearch();
}

// A file preview goes and the title comes back when next shown; the title
// preview stays loaded, paused.
void TFrmMain::ClosePreview() {
    if (fPreviewState == kFilePreviewLoaded) {
        FramePlayer->Pause(TFramePlayer::LockWait::kWait);
        LetGoOfPreview();
        UpdateViewMode();
    } else if (fPreviewState == kTitlePreviewLoaded && FramePlayer->fState == TFramePlayer::kPlaying) {
        TogglePreviewPause();
    }
}

void TFrmMain::UnloadPreview() {
    StopPreview();
    LetGoOfPreview();
    // A cursor kept from the last project would land, clamped, on the next one's end.
    const TSuppressEvents suppress(fSuppressEvents);
    SsMain->SetPos(0);
}

// The player empty, the title preview loaded again when next shown.
void TFrmMain::LetGoOfPreview() {
    fPreviewState = kNoPreviewLoaded;
    FramePlayer->SetSource(nullptr);
    FramePlayer->StartSource();
    fTitlePreviewPending = true;
    fPreviewRequest = 0;
}

void TFrmMain::TogglePreviewPause() {
    if (fPreviewState == kNoPreviewLoaded) return;
    if (FramePlayer->fState == TFramePlayer::kPlaying)
        FramePlayer->Pause(TFramePlayer::LockWait::kWait);
    else
        FramePlayer->Play(TFramePlayer::LockWait::kWait);
}

void TFrmMain::StopSceneSearch() {
    if (FramePlayer->IsSceneSearching()) FramePlayer->StopSceneSearch();
}

// The ruler's cursor may have moved while the preview was hidden (a click
// on the ruler moves it before it opens the preview).
void TFrmMain::ShowTitlePreview() {
    if (fViewMode == kTitlePreview) return;
    ClosePreview();
    fPreviewRequest = kTitlePreviewRequest;
    const bool loaded = fPreviewState == kTitlePreviewLoaded && !fTitlePreviewPending;
    UpdateViewMode();
    if (loaded) FramePlayer->Seek(FrameToTime(SsMain->StartSelect()));
}

// The search runs in the title preview, which shows first.
void TFrmMain::StartSceneSearch() {
    if (FramePlayer->IsSceneSearching()) return;
    ShowTitlePreview();
    SceneSearchThreshold = kSceneThreshold;
    FramePlayer->StartSceneSearch();
}

// Plays at once; sources given later start paused.
bool TFrmMain::PlayCurrentFile() {
    TMediaFile* const file = fEditor->GetCurrentMediaFile();
    if (file == nullptr) return false;
    const std::shared_ptr<AV::XmlVideoSource> source = OpenPreviewSource(file->GetSourceXML());
    if (!source) return true;
    source->seek(0);
    fPreviewFileName = std::filesystem::path(file->GetFilePath()).filename().string();
    fPreviewRequest = kFilePreviewRequest;
    UpdateViewMode();
    fPreviewState = kFilePreviewLoaded;
    FramePlayer->SetEndSourceActions(TFramePlayer::kStartPlaying);
    FramePlayer->SetSource(source);
    FramePlayer->StartSource();
    FramePlayer->SetEndSourceActions(TFramePlayer::kStartPaused);
    FramePlayer->setFocus();
    return true;
}

// Loads the current media list where the ruler stands, or only notes that
// it is due while the title preview is hidden.
void TFrmMain::LoadTitlePreview(bool force) {
    if (fSkipTitlePreview) {
        fSkipTitlePreview = false;
        return;
    }
    if (fViewMode != kTitlePreview && !force) {
        fTitlePreviewPending = true;
        return;
    }
    fTitlePreviewPending = false;
    TMediaFileComposite* const list = fEditor->GetCurrentMediaList();
    if (list == nullptr || list->GetCount() == 0) {
        FramePlayer->SetSource(nullptr);
        FramePlayer->StartSource();
        return;
    }
    const std::shared_ptr<AV::XmlVideoSource> source = OpenPreviewSource(list->GetSourceXML());
    if (!source) return;
    FramePlayer->SetEndSourceActions(TFramePlayer::kStartPaused);
    FramePlayer->SetSource(source);
    FramePlayer->StartSource();
    FramePlayer->Seek(FrameToTime(SsMain->StartSelect()));
    fPreviewState = kTitlePreviewLoaded;
}

// The ruler follows the title; its own change must not seek the player back.
void TFrmMain::OnPositionChanged(TFramePlayer* /*Sender*/) {
    if (fPreviewState != kTitlePreviewLoaded) return;
    const TSuppressEvents suppress(fSuppressEvents);
    SsMain->SetPos(TimeToFrame(FramePlayer->trPosition->Value()));
}
