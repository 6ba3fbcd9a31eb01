// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "dvd/DVDPages.h"
#include "media/MediaSources.h"

class TDVDTitleSetList;

// One title set of the disc: its menu pages and the video files its titles
// are made of, with the formats they are converted to. The name is undoable.
// Held by at most one list (fOwner). Main thread; a build's worker reads it.
class TDVDTitleSet : public Evo::TEvoHistoryObject {
public:
    // Converts to 720 × 540 at 25 fps and 44.1 kHz 16-bit stereo.
    TDVDTitleSet();
    TDVDTitleSet(const TDVDTitleSet&) = delete;
    TDVDTitleSet& operator=(const TDVDTitleSet&) = delete;

    // The place in its list; -1 without one.
    int32_t GetIndex() const;
    void SetName(const std::string& name);
    void OnInsertToList(TDVDTitleSetList* list);
    void OnExtractFromList();
    void SetPageSize(int32_t width, int32_t height);
    void OnRestoreAction(Evo::TEvoAction* action, bool backward) override;

    // The "title_set" element: name, pages, media files.
    void SetXML(Evo::TEvoXMLParser& parser);
    // The element "title_set" when nodeName is empty.
    std::string GetXML(const std::string& nodeName);

    // The list that holds the title set, not referenced.
    TDVDTitleSetList* fOwner = nullptr;
    Evo::Ref<TDVDPageList> fPageList;
    Evo::Ref<TMediaFileComposite> fMediaFiles;
    // The editor's current object in this title set, not referenced.
    Evo::IEvoShareObject* fCurrentMediaObject = nullptr;
    // UTF-8.
    std::string fName;
};

// The title sets of a project, each referenced once. Insertions and
// extractions are recorded for undo. Owned by the project; main thread, a
// build's worker reads it.
class TDVDTitleSetList : public TDVDItemList<TDVDTitleSetList, TDVDTitleSet> {
public:
    static constexpr const char* kElementName = "title_sets";

    // NULL for an index outside the list.
    TDVDTitleSet* GetTitleSet(int32_t index) const;
    // -1 when absent.
    int32_t IndexOf(const TDVDTitleSet* titleSet) const { return Find(titleSet); }
    void SetPageSize(int32_t width, int32_t height);

    // The title set the editor shows, not referenced; NULL for the main menu.
    TDVDTitleSet* fCurrent = nullptr;
};
