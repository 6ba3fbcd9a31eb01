// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "evo/EvoRect.h"

class IDesignerHost;
class TDVDEditor;
class TDVDPage;

// One entry of a page layout as read.
struct TButtonInfo {
    // The entry's "rect"; all corners 0 without one.
    Evo::Ref<Evo::TEvoBaseRect> rectangle = Evo::MakeRef<Evo::TEvoBaseRect>();
    // Bit 31 always set.
    int32_t type = 0;
    // Places of the neighbours in layout order; negative for none.
    int32_t left = -1;
    int32_t up = -1;
    int32_t right = -1;
    int32_t down = -1;
    // 0..9, or -1 for none.
    int32_t actionKey = -1;
    bool hasRectangle = false;
};

// Applies the menu style, menu music and page layout documents to the pages
// of the current title set through the model's undoable setters; the caller
// brackets a call in one history step. A document that cannot be read
// changes nothing and the call returns false. Sets the editor's refresh
// flags for the current page and draws nothing. A short-lived view of the
// editor and the host; main thread only.
class TMenuStyleApplier {
public:
    TMenuStyleApplier(TDVDEditor& editor, IDesignerHost& host) : fEditor(editor), fHost(host) {}

    // To a title-set or chapters page: backgrounds, the fixed buttons'
    // faces (each keeps its rectangle and text), the decoration layers and
    // the music. page null: every such page of the current title set.
    bool SetMenuStyleXML(const std::string& style, TDVDPage* page, const std::string& baseFolder);
    // The page's background clip from "main" (title-set page) or
    // "chapters" (chapters page); page null as above.
    bool SetMenuMusicXML(const std::string& music, TDVDPage* page, const std::string& baseFolder);
    // The entries of a page layout; empty when it cannot be read.
    static std::vector<TButtonInfo> GetPageLayoutButtonsInfo(const std::string& layout);
    // Rectangles, neighbours and action keys of the page's template buttons
    // in layout order, only when the layout has one entry per button. page
    // null: the current page; false without one.
    bool SetPageLayoutXML(const std::string& layout, TDVDPage* page);

private:
    // The title-set and chapters pages of the current title set.
    std::vector<TDVDPage*> StylePages() const;
    // apply on the page, or with null on each of StylePages; false when one call was.
    bool ForPages(TDVDPage* page, const std::function<bool(TDVDPage&)>& apply) const;
    bool ApplyStyle(const std::string& style, TDVDPage& page, const std::string& baseFolder);
    bool ApplyMusic(const std::string& music, TDVDPage& page, const std::string& baseFolder);

    TDVDEditor& fEditor;
    IDesignerHost& fHost;
};
