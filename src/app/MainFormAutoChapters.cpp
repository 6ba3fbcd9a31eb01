// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/AutoChapterForm.h"
#include "app/MainForm.h"
#include "utils/MessageDlg.h"

namespace {

// "All exiting chapters will removed. Do you want to continue?"
constexpr int32_t kReplaceChaptersText = 95;
// Empty chapters pages are removed when the user agrees.
constexpr int32_t kReconcileAskToRemove = 4;

}  // namespace

// Only Yes replaces the chapters: Esc or closing the question keeps them.
void TFrmMain::AutoChaptersClick() {
    StopPreview();
    if (fFrmAutoChapter == nullptr || fFrmAutoChapter->exec() != mrOk) return;
    if (ShowMessageDlg(IDS(kReplaceChaptersText), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    const TFrmAutoChapter::Rule rule = fFrmAutoChapter->ChapterRule();
    BeginHistoryStep();
    RemoveAllChapters(false, 0);
    CreateChapters(rule.mode, rule.value);
    ReconcileChapterPages(kReconcileAskToRemove);
    EndHistoryStep();
    UpdateViews(false);
}
