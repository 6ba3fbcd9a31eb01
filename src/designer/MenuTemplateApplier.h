// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

class IDesignerHost;
class TDVDEditor;
class TDVDPage;
class TDVDPageList;

// Applies a menu template to a title set, or a page layout to one of its
// chapters pages: restyles and lays out the pages, cuts the chapters pages
// to the layout's number of chapter slots, lets the chapters flow over them
// in their order, hides the pages left empty and offers to remove them, and
// adds chapters pages for chapters that no longer fit. Every change goes
// through the model's undoable setters; the caller brackets a call in one
// history step. A short-lived view of the editor and the host; main thread
// only.
class TMenuTemplateApplier {
public:
    TMenuTemplateApplier(TDVDEditor& editor, IDesignerHost& host) : fEditor(editor), fHost(host) {}

    // page: a title-set page, a chapters page, or null for the whole current
    // title set. False when the document cannot be read or has a version
    // other than 2, with nothing changed.
    bool ApplyMenuTemplate(const std::string& document, TDVDPage* page, const std::string& baseFolder);
    // Makes a chapters page hold exactly count chapter slots; the slots
    // taken away lose their chapters. Nothing for other pages or a count below 1.
    void SetChapterButtonCount(TDVDPage* page, int32_t count);

private:
    struct TTemplate;
    struct TFlow;

    void ApplyToChaptersPage(const TTemplate& parts, TDVDPage& page);
    void ApplyToTitleSetPage(const TTemplate& parts, TDVDPage& page);
    // Steps of the flow of chapters over the list.
    void Collect(TFlow& flow);
    void Distribute(TFlow& flow);
    // Hands the next chapters to the page's slots; true when it got one.
    bool FillPage(TFlow& flow, TDVDPage& page);
    // Hides or shows the page by whether it holds chapters; true when it was removed.
    bool UpdateVisibility(TFlow& flow, TDVDPage& page, bool hasChapters);
    // Removes the page as the editor's own page removal does.
    void RemovePage(TDVDPageList& pages, TDVDPage& page);
    void AddOverflowPage(TFlow& flow);
    void SelectBackgroundOf(TDVDPage& page);

    TDVDEditor& fEditor;
    IDesignerHost& fHost;
};
