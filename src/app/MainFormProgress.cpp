// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>

#include <QApplication>
#include <QThread>

#include "app/MainForm.h"
#include "utils/ProgressBox.h"

namespace {

// PresetsLoadProgress passes its position on this scale unchanged.
constexpr int32_t kPresetLoadSteps = 100;
constexpr int32_t kImportingVideo = 58;

}  // namespace

// The box has no parent: a disabled window disables its children, and
// Cancel must stay clickable.
void TFrmMain::BeginProgress(int32_t steps, bool cancellable, const std::string& message) {
    // With the window hidden no box opens, and the other progress methods do nothing while there
    // is none.
    if (!isVisible()) return;
    // A nested operation shares the open box: its own steps, message and cancel choice are
    // ignored, and only the count grows.
    if (fProgressNesting > 0) {
        ++fProgressNesting;
        return;
    }
    setEnabled(false);
    fProgress = std::make_unique<TFrmProgress>(nullptr);
    fProgress->ShowProgress(steps, cancellable, message);
    QRect place = fProgress->frameGeometry();
    place.moveCenter(frameGeometry().center());
    fProgress->move(place.topLeft());
    fProgressNesting = 1;
}

void TFrmMain::AdvanceProgress(float delta, const std::string& message) {
    if (fProgress) fProgress->AdvanceProgress(delta, message);
}

void TFrmMain::SetProgress(float position, const std::string& message) {
    if (fProgress) fProgress->SetProgress(position, message);
}

// Each call undoes one BeginProgress. After two begins the count is 2; the first end lowers it to
// 1, and the second closes the box and enables the window.
void TFrmMain::EndProgress() {
    if (!fProgress) return;
    if (fProgressNesting >= 2) {
        --fProgressNesting;
        return;
    }
    // Enabled before the box hides, so that the window can become active again when the box goes.
    setEnabled(true);
    fProgress->HideProgress();
    fProgress.reset();
    fProgressNesting = 0;
}

float TFrmMain::GetProgress() const {
    return fProgress ? fProgress->fProgress : 0;
}

bool TFrmMain::IsProgressCancelled() const {
    return fProgress && fProgress->fCancelled;
}

void TFrmMain::PresetsLoadBegin() {
    BeginProgress(kPresetLoadSteps, false, "");
}

void TFrmMain::PresetsLoadProgress(int32_t position) {
    SetProgress(static_cast<float>(position), "");
}

void TFrmMain::PresetsLoadEnd() {
    EndProgress();
}

// The cache's workers report too; only reports on the GUI thread reach the box.
void TFrmMain::ProcessVideoFile(int32_t, int32_t Percent, int16_t* Cancel) {
    if (QThread::currentThread() != qApp->thread() || !fForwardCacheProgress) return;
    // The whole part of the position counts finished steps and the percentage fills the current
    // one: at 3.4, a report of 50 gives 3 + 0.5 = 3.5.
    SetProgress(std::trunc(GetProgress()) + static_cast<float>(Percent) * 0.01f, IDS(kImportingVideo));
    // The flag is only raised here, never cleared, so an earlier request to cancel stands.
    if (IsProgressCancelled()) *Cancel = 1;
}
