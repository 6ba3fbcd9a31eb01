// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainForm.h"

void TFrmMain::StopPreview() {
    ClosePreview();
    StopSceneSearch();
}

// Without a player frame no preview is ever loaded or searched, so there is
// nothing to close or stop.
void TFrmMain::ClosePreview() {}

void TFrmMain::StopSceneSearch() {}
