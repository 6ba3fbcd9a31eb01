// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "dvd/DVDItemList.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLinks.h"
#include "media/ClipParams.h"

class TDVDPageList;

// One menu page: a layer tree with three fixed top layers ("Background",
// the "Layers" group for menu objects, the "Buttons" group for DVD buttons),
// its page image, selection and background music. Reachable by link id from
// go-to-page actions once something links to it. Name and visibility are
// undoable; the layers record their own changes. Held by at most one page
// list (fOwner), or as the project's main page. Main thread; a build's
// worker reads and draws it.
class TDVDPage : public Evo::TEvoHistoryObject {
public:
    TDVDPage();
    TDVDPage(const TDVDPage&) = delete;
    TDVDPage& operator=(const TDVDPage&) = delete;

    // The place in its list; -1 without one.
    int32_t GetIndex() const;
    void SetName(const std::string& name);
    // Nothing when unchanged.
    void SetVisible(bool visible);
    // The size of the page image, also while it holds no pixels.
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    // Resizes the page image; its pixels are made when it is next drawn.
    void SetSize(int32_t width, int32_t height);
    // Marks the page for drawing again, also after Undo and Redo of the open operation.
    void Invalidate();
    // The page's link id, made on first need.
    uint32_t GetLinkID();
    // Makes the page unreachable by its link id, undoably; the id stays
    // reserved for Undo. Nothing for a page without a valid id.
    void UnregisterLink();
    void OnInsertToList(TDVDPageList* list);
    void OnExtractFromList();
    void OnRestoreAction(Evo::TEvoAction* action, bool backward) override;

    // The "menu_page" element: a stored link id is taken over while the link
    // manager restores a loaded project and nobody holds it; otherwise the
    // page stays without one. Clears the selection.
    void SetXML(Evo::TEvoXMLParser& parser);
    // The element "menu_page" when nodeName is empty; link id 0 without one.
    std::string GetXML(const std::string& nodeName);

    // The list that holds the page, not referenced.
    TDVDPageList* fOwner = nullptr;
    Evo::Ref<Evo::TEvoLayerSystem> fLayerSystem;
    // The sub-layers of the "Layers" and "Buttons" groups, held by the tree.
    Evo::TEvoLayerList* fLayers = nullptr;
    Evo::TEvoLayerList* fButtons = nullptr;
    Evo::Ref<Evo::TEvoLayer> fBackground;
    Evo::Ref<Evo::TEvoLinkTarget> fLinkTarget;
    Evo::Ref<Evo::TEvoSelection> fSelection;
    // The background music; an empty path is a silent still menu.
    Evo::Ref<TClipParams> fClipParams;
    // UTF-8.
    std::string fName;
    // 0 an added page, 1 the main menu, 2 a title set's menu, 3 a chapters
    // page; other values are kept as read.
    int32_t fType = 0;
    // Only visible pages are built into the disc's menus.
    bool fVisible = true;
    // The editor's scroll position, -1 to 1, 0 centred; not stored.
    float fScrollX = 0.0f;
    float fScrollY = 0.0f;

private:
    // Adds one of the fixed top layers; adding them is never recorded.
    Evo::TEvoLayer* AddTopLayer(const char* name, bool historyOn);
};

// The menu pages of one title set, each referenced once. Insertions and
// extractions are recorded for undo. Owned by its title set; main thread, a
// build's worker reads it.
class TDVDPageList : public TDVDItemList<TDVDPageList, TDVDPage> {
public:
    static constexpr const char* kElementName = "pages";

    // An index outside the list fails the model check.
    TDVDPage* GetPage(int32_t index) const;
    // -1 for a page of another list or of none.
    int32_t IndexOf(const TDVDPage* page) const;
    void SetPageSize(int32_t width, int32_t height);

    // The editor's current page, not referenced; reading leaves it alone.
    TDVDPage* fCurrent = nullptr;
};
