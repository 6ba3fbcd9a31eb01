// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "evo/EvoBitmap.h"

class TDVDButton;
class TDVDEditor;
class TDVDPage;
class TDVDPageList;

// Writes the documents that carry the look of a title set's menus: the menu
// template (a menu style and the layouts of the title-set page and the
// chapters page), the menu style, the menu music and a page's layout. Text
// by concatenation with CR LF; paths relative to the folder given, absolute
// without one. A writer returns the empty text when what it describes is
// missing and changes nothing in the project. A short-lived view of the
// editor; main thread only.
class TMenuDocuments {
public:
    explicit TMenuDocuments(TDVDEditor& editor) : fEditor(editor) {}

    // pages null: the editor's current page list. The first title-set page
    // and the first chapters page of the list are described. thumbnail, when
    // given, receives the template's picture, or stays as it was when the
    // document is empty.
    std::string GetMenuTemplateXML(TDVDPageList* pages, Evo::Ref<Evo::TEvoBitmap>* thumbnail,
                                   const std::string& folder) const;
    std::string GetMenuStyleXML(TDVDPageList* pages, const std::string& folder) const;
    // name empty: "menu_music".
    std::string GetMenuMusicXML(TDVDPageList* pages, const std::string& folder,
                                const std::string& name) const;
    // page null: the editor's current page. Its template buttons in layout
    // order with their neighbours as places in that order.
    std::string GetPageLayoutXML(TDVDPage* page, bool withRects, const std::string& name) const;
    static void SortLayoutButtons(TDVDButton** buttons, int32_t count);

private:
    TDVDPageList* Resolve(TDVDPageList* pages) const;

    TDVDEditor& fEditor;
};
