// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainForm.h"
#include "designer/MenuDocuments.h"
#include "designer/MenuStyleApplier.h"
#include "designer/MenuTemplateApplier.h"
#include "dvd/DVDEditor.h"

// Forwards the form's menu document calls to the designer classes that do the work. TMenuDocuments
// returns the XML for templates, styles, music and layouts, TMenuStyleApplier takes style, music
// and layout XML for a page, and TMenuTemplateApplier handles whole templates and the chapter
// button count. Apart from two static calls, a temporary helper is built around the form's editor
// each time, so fEditor must be set and the helper object itself keeps nothing between calls.
std::string TFrmMain::GetMenuTemplateXML(TDVDPageList* pages, Evo::Ref<Evo::TEvoBitmap>* thumbnail,
                                         const std::string& folder) {
    return TMenuDocuments(*fEditor).GetMenuTemplateXML(pages, thumbnail, folder);
}

std::string TFrmMain::GetMenuStyleXML(TDVDPageList* pages, const std::string& folder) {
    return TMenuDocuments(*fEditor).GetMenuStyleXML(pages, folder);
}

std::string TFrmMain::GetMenuMusicXML(TDVDPageList* pages, const std::string& folder,
                                      const std::string& name) {
    return TMenuDocuments(*fEditor).GetMenuMusicXML(pages, folder, name);
}

std::string TFrmMain::GetPageLayoutXML(TDVDPage* page, bool withRects, const std::string& name) {
    return TMenuDocuments(*fEditor).GetPageLayoutXML(page, withRects, name);
}

// Called on the class instead of a temporary helper, so it does not need fEditor.
void TFrmMain::SortLayoutButtons(TDVDButton** buttons, int32_t count) {
    TMenuDocuments::SortLayoutButtons(buttons, count);
}

bool TFrmMain::SetMenuStyleXML(const std::string& style, TDVDPage* page, const std::string& baseFolder) {
    return TMenuStyleApplier(*fEditor, *this).SetMenuStyleXML(style, page, baseFolder);
}

bool TFrmMain::SetMenuMusicXML(const std::string& music, TDVDPage* page, const std::string& baseFolder) {
    return TMenuStyleApplier(*fEditor, *this).SetMenuMusicXML(music, page, baseFolder);
}

std::vector<TButtonInfo> TFrmMain::GetPageLayoutButtonsInfo(const std::string& layout) {
    return TMenuStyleApplier::GetPageLayoutButtonsInfo(layout);
}

bool TFrmMain::SetPageLayoutXML(const std::string& layout, TDVDPage* page) {
    return TMenuStyleApplier(*fEditor, *this).SetPageLayoutXML(layout, page);
}

// The applier's result is returned unchanged. No history step or view update is added at this
// level.
bool TFrmMain::ApplyMenuTemplate(const std::string& document, TDVDPage* page, const std::string& baseFolder) {
    return TMenuTemplateApplier(*fEditor, *this).ApplyMenuTemplate(document, page, baseFolder);
}

void TFrmMain::SetChapterButtonCount(TDVDPage* page, int32_t count) {
    TMenuTemplateApplier(*fEditor, *this).SetChapterButtonCount(page, count);
}
