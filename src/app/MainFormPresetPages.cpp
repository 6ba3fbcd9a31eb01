// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainForm.h"
#include "designer/PresetPages.h"
#include "utils/MessageDlg.h"

namespace {

// Passes the window's preset saving, applying and dropping on to TPresetPages and reports failures
// to the user. Each call builds a short-lived TPresetPages over the window's editor, back brush
// and authoring switch, so fEditor and fPresetBackBrush must exist by then. Saved and Applied
// reduce the detailed results to a pointer or a bool, and ApplyInOneStep uses that bool to keep or
// cancel the history step.
TPresetPages PagesOf(TFrmMain& form) {
    return TPresetPages(*form.fEditor, form, *form.fPresetBackBrush, form.fSwitchPresetAuthoring);
}

// Only a failed write brings up a message; the preset is handed back as it is for every status.
TPreset* Saved(const TPresetSave& save) {
    if (save.status == TPresetSave::WriteFailed) ShowMessageDlg(save.error, mtError, MsgDlgButtons({mbOK}));
    return save.preset;
}

// True for Applied alone. A damaged preset is reported first, and any other result is a silent
// false.
bool Applied(TFrmMain& form, TPresetApply result, const TPreset* preset) {
    if (result == TPresetApply::Damaged)
        ShowMessageDlg(PagesOf(form).DamagedPresetText(*preset), mtError, MsgDlgButtons({mbOK}));
    return result == TPresetApply::Applied;
}

}  // namespace

// The collection is picked by preset type, not by the open tab, and must already exist in
// fPresets.
TPreset* TFrmMain::SaveButtonPreset(const std::string& name) {
    return Saved(PagesOf(*this).SaveButtonPreset(name, *fPresets[ptButton]));
}

TPreset* TFrmMain::SavePageLayoutPreset(const std::string& name) {
    return Saved(PagesOf(*this).SavePageLayoutPreset(name, *fPresets[ptPage]));
}

TPreset* TFrmMain::SaveBrushPreset(const std::string& name) {
    return Saved(PagesOf(*this).SaveBrushPreset(name, *fPresets[ptBrush]));
}

TPreset* TFrmMain::SaveTextPreset(const std::string& name) {
    return Saved(PagesOf(*this).SaveTextPreset(name, *fPresets[ptText]));
}

TPreset* TFrmMain::SaveBackgroundPreset(const std::string& name) {
    return Saved(PagesOf(*this).SaveBackgroundPreset(name, *fPresets[ptBackground]));
}

TPreset* TFrmMain::SaveMenuPreset(const std::string& name) {
    return Saved(PagesOf(*this).SaveMenuPreset(name, *fPresets[ptMenu]));
}

// The kind comes from the tab that is current at the time of the call.
bool TFrmMain::ApplyPreset(TPreset* preset) {
    return Applied(*this, PagesOf(*this).ApplyPreset(preset, CurrentPresetKind()), preset);
}

bool TFrmMain::DropPreset(TPreset* preset, double x, double y) {
    return Applied(*this, PagesOf(*this).DropPreset(preset, x, y), preset);
}

// Only asks, without a message, as it runs repeatedly while a drag moves over the page.
bool TFrmMain::CanDropPreset(TPreset* preset, double x, double y) {
    return PagesOf(*this).CanDropPreset(preset, x, y);
}

bool TFrmMain::ApplyButtonPreset(TPreset* preset, Evo::TEvoContent* target) {
    return Applied(*this, PagesOf(*this).ApplyButtonPreset(preset, target), preset);
}

bool TFrmMain::ApplyPageLayoutPreset(TPreset* preset) {
    return Applied(*this, PagesOf(*this).ApplyPageLayoutPreset(preset), preset);
}

bool TFrmMain::ApplyBrushPreset(TPreset* preset, Evo::TEvoContent* target) {
    return Applied(*this, PagesOf(*this).ApplyBrushPreset(preset, target), preset);
}

bool TFrmMain::ApplyTextPreset(TPreset* preset, Evo::TEvoContent* target) {
    return Applied(*this, PagesOf(*this).ApplyTextPreset(preset, target), preset);
}

bool TFrmMain::ApplyBackgroundPreset(TPreset* preset) {
    return Applied(*this, PagesOf(*this).ApplyBackgroundPreset(preset), preset);
}

// The page goes on unchanged; OfferMenuStyle passes null.
bool TFrmMain::ApplyMenuPreset(TPreset* preset, TDVDPage* page) {
    return Applied(*this, PagesOf(*this).ApplyMenuPreset(preset, page), preset);
}

// Callers run this only for a collection that holds no presets at all.
void TFrmMain::LoadPresetCollection(TPresetCollection* collection, int32_t kind) {
    PagesOf(*this).LoadPresetCollection(collection, kind);
}
