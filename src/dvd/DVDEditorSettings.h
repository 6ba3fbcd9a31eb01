// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "evo/EvoXMLObject.h"

// The user's lasting preferences of the editor, kept in "EditorSettings.xml"
// in the program's folder of the user's application data, and the names of
// the program's own folders. A damaged file is read as far as it is valid and
// rewritten with the current values at the next save. The DVD editor makes
// one, loads it at once and holds the only reference; the last release saves
// it. Other code reads and changes the fields directly. Main thread only.
class TDVDEditorSettings : public Evo::IEvoXMLObject {
public:
    // The most recent projects kept.
    static constexpr int32_t kMaxRecent = 10;

    TDVDEditorSettings() = default;
    // Unload(false).
    ~TDVDEditorSettings() override;
    TDVDEditorSettings(const TDVDEditorSettings&) = delete;
    TDVDEditorSettings& operator=(const TDVDEditorSettings&) = delete;

    // Reads the file, or writes the defaults when there is none; later calls
    // do nothing.
    void Load();
    // Writes the file anew. A failure leaves the previous file whole and
    // gives the system's reason; empty on success.
    std::string Save();
    // When loaded: saves unless told not to, empties the recent list and
    // clears fLoaded.
    void Unload(bool withoutSaving);

    int32_t GetRecentCount() const;
    // 0 is the most recent project; outside the list throws std::out_of_range.
    std::string GetRecentItem(int32_t i) const;
    // Makes path the most recent entry; paths compare byte for byte.
    void AddRecentItem(const std::string& path);

    // Folders end in "/"; the settings folder and the user preset folder are
    // empty when the system names no application-data folder.
    std::string GetSettingsFolder() const;
    std::string GetProgramFolder() const;
    std::string GetInstalledPresetFolder() const;
    std::string GetUserPresetFolder() const;
    std::string GetProfilesFileName() const;
    std::string GetSettingsFileName() const;

    using IEvoXMLObject::SetXML;
    // Empties the recent list, then reads each known child found, wherever it
    // stands; a missing one keeps its value. A reading error ends the reading
    // at that child.
    void SetXML(Evo::TEvoXMLParser& parser) override;
    // The element "editor_settings" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;

    // Project paths, oldest first, at most kMaxRecent.
    std::vector<std::string> fRecentList;
    bool fLoaded = false;
    bool fShowLCD43Crop = true;
    bool fShowLCD169Crop = false;
    bool fShowCRTCrop = false;
    bool fShowLinks = true;
    bool fShowWizard = true;
    bool fBurnDiscAfterBuild = false;
    // -1 or any other negative value: fit to the window.
    float fPageViewZoom = -1.0f;
    std::string fLastBuildPath;
    // -1: none.
    int32_t fLastProfileIndex = -1;
    int32_t fLastAspectIndex = 0;
    int32_t fLastDiskIndex = 0;
    int32_t fLastProfileVersion = -1;

private:
    void ReadRecent(Evo::TEvoXMLParser& parser);
    // Appends, dropping the oldest entries beyond kMaxRecent.
    void AppendRecent(const std::string& path);
};
