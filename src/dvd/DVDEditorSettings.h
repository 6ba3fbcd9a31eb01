// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "evo/EvoShareObject.h"

// The user's lasting preferences of the editor, kept in "EditorSettings.xml"
// in the program's folder of the user's application data. For now it keeps
// the file as it is: a file that reads as an "editor_settings" element is
// written back unchanged, a missing one is made with every setting at its
// default, a damaged one is left alone. The DVD editor makes one, loads it
// at once and holds the only reference; the last release saves it. Main
// thread only.
class TDVDEditorSettings : public virtual Evo::IEvoShareObject {
public:
    TDVDEditorSettings() = default;
    // Saves once loaded.
    ~TDVDEditorSettings() override;
    TDVDEditorSettings(const TDVDEditorSettings&) = delete;
    TDVDEditorSettings& operator=(const TDVDEditorSettings&) = delete;

    // Reads the file, or writes the defaults when there is none; later calls
    // do nothing.
    void Load();

private:
    // Writes what the file is to hold, when anything; failures are silent.
    void Save() const;

    bool fLoaded = false;
    // The settings file, named when loading.
    std::filesystem::path fPath;
    // The file's text to write back; none without a settings folder, or
    // while a damaged file is kept as it is.
    std::optional<std::string> fText;
};
