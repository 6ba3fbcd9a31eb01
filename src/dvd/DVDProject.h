// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "dvd/ButtonMask.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLinks.h"
#include "media/Profiles.h"

// The document model of one DVD: its undo history and link ids, the title
// sets, the first-play media, the main menu page, the button highlight and
// the output settings. The model's globals (History, LinkManager, the
// content allocator's fallback) serve the project made current; exactly one
// is current while it is edited, read or saved. Reference counted; made,
// changed and released on the main thread, read by a build's worker.
class TDVDProject : public virtual Evo::IEvoShareObject {
public:
    TDVDProject();
    // When current, the globals it set are cleared.
    ~TDVDProject() override;
    TDVDProject(const TDVDProject&) = delete;
    TDVDProject& operator=(const TDVDProject&) = delete;

    // Points CurrentProject, History, LinkManager and the content
    // allocator's fallback at this project; the previous one stays alive.
    void MakeCurrent();
    bool IsCurrent() const;
    // The project's content: 256 a frame, 257 a DVD button, 258 a default
    // rectangle; NULL for any other id.
    static Evo::TEvoContent* CreateContent(uint32_t id);
    // Takes a reference on the page (NULL allowed) and lets the previous one go.
    void SetMainPage(TDVDPage* page);
    // Resizes the main page and every page of every title set.
    void SetPageSize(int32_t width, int32_t height);
    // Both held to 0–1; never recorded.
    void SetAspectIndex(int32_t index);
    void SetDiskFormatIndex(int32_t index);
    // Seconds of the titles (all media) and of the visible menu pages.
    void GetDurations(double& titleSeconds, double& menuSeconds);
    // Bytes the disc needs at the bitrates the profile's titles are encoded
    // at (its own, held to what a DVD player takes).
    double EstimateDiscSize(const QM3::AVProfile& profile);
    // Bytes a build needs in its folder: the disc's parts wait in the
    // staging folder while the finished disc is written, so about twice the disc.
    double EstimateBuildSpace(const QM3::AVProfile& profile);

    // The whole project file. Only the current project reads; otherwise
    // TEvoXMLError 9 and nothing changes. A page size outside 1–4096 raises
    // 10 before any page is resized. A failed read leaves the project partly
    // filled: the caller discards it.
    void SetXML(Evo::TEvoXMLParser& parser);
    // The element "dvd_project" when nodeName is empty.
    std::string GetXML(const std::string& nodeName);

    int32_t fPageWidth = 720;
    int32_t fPageHeight = 576;
    // The profile set version fProfileIndex was chosen in.
    int32_t fProfileVersion = 0;
    int32_t fProfileIndex = 0;
    // Rows of the aspect and disc tables, 0 or 1.
    int32_t fAspectIndex = 0;
    int32_t fDiskFormatIndex = 0;
    // A custom project gets no automatic buttons, chapter pages or wizard.
    bool fCustomMode = false;
    Evo::Ref<Evo::TEvoHistory> fHistory;
    Evo::Ref<Evo::TEvoLinkManager> fLinkManager;
    Evo::Ref<TDVDTitleSetList> fTitleSets;
    Evo::Ref<TMediaFileComposite> fFirstPlayFiles;
    Evo::Ref<TDVDPage> fMainPage;
    // The editor's current object in the main-menu context, not referenced.
    Evo::IEvoShareObject* fFirstPlayCurrent = nullptr;
    Evo::Ref<TButtonMask> fButtonMask;
};

// The project being edited, or NULL.
extern TDVDProject* CurrentProject;
