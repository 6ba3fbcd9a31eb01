// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

#include "evo/EvoBitmap.h"

class TDVDEditorSettings;
class TPresetCollection;

// The kind of a preset. Each kind keeps its presets in a folder of its own in
// the installed tree and in the user's tree.
enum TPresetType : int32_t {
    ptButton = 0,
    ptPage = 1,
    ptBrush = 2,
    ptText = 3,
    ptBackground = 4,
    ptMenu = 5,
};

// Category ids below 0: a preset the user saved, and one in no category.
constexpr int32_t kUserPresetCategory = -2;
constexpr int32_t kNoPresetCategory = -1;

// "Button/" ... "Menu/"; empty for a value that is no kind.
std::string GetPresetFolderName(int32_t type);
// The name new files of the kind are made unique from: "Button.xml" ... "Menu.xml".
std::string GetPresetFileName(int32_t type);
// The kind's folder in the installed tree, in the user's tree, and its categories file.
std::string GetInstalledPresetFolder(const TDVDEditorSettings& settings, int32_t type);
std::string GetUserPresetFolder(const TDVDEditorSettings& settings, int32_t type);
std::string GetFiltersFileName(const TDVDEditorSettings& settings, int32_t type);

// A named, reusable piece of menu design in a file of its own: a thumbnail
// and one XML element of data. Unbound until Open or Create binds it to its
// file; a collection owns the presets it holds. Main thread only.
class TPreset {
public:
    TPreset() = default;
    virtual ~TPreset() = default;
    TPreset(const TPreset&) = delete;
    TPreset& operator=(const TPreset&) = delete;

    // Writes a new preset file and returns the preset bound to it, unowned.
    // The thumbnail (may be null) is copied. makeUnique names the file after
    // path with "_" and the first free number; createFolder makes missing
    // folders. Null, with no file left, when the folder is missing or the
    // file cannot be written.
    static std::unique_ptr<TPreset> Create(const std::string& name, int32_t type, int32_t category,
                                           const Evo::TEvoBitmap* thumbnail, const std::string& data,
                                           const std::string& path, bool makeUnique, bool createFolder);
    // As above; a file that cannot be written also sets error to the
    // system's reason, which stays clear when the folder was the problem.
    static std::unique_ptr<TPreset> Create(const std::string& name, int32_t type, int32_t category,
                                           const Evo::TEvoBitmap* thumbnail, const std::string& data,
                                           const std::string& path, bool makeUnique, bool createFolder,
                                           std::error_code& error);

    // Binds a fresh preset to a file and reads all but its data. False, with
    // nothing read, when owned or bound already or when the file is no preset.
    bool Open(const std::string& path);
    // The data element as the XML reader writes it; false when unbound or
    // when the file cannot be read.
    bool GetData(std::string& data) const;
    // Writes the whole file with the given data; the old file stays whole when
    // the write fails (false).
    bool Save(const std::string& data);
    // As above; a file that cannot be written also sets error to the
    // system's reason.
    bool Save(const std::string& data, std::error_code& error);
    // Rewrites the file under the same file name with a new display name.
    // False, and nothing changed, when unbound or when the data cannot be read
    // or the file cannot be written.
    bool Rename(const std::string& name);
    // Unbinds an unowned preset.
    void Close();
    // Deletes the file. An owned preset is removed from its collection and
    // destroyed; an unowned one is closed.
    void Delete();
    // Its index among what the owner shows; -1 when unowned or not shown.
    int32_t GetIndex() const;

    TPresetCollection* GetOwner() const { return fOwner; }
    const std::string& GetPath() const { return fPath; }
    const std::string& GetName() const { return fName; }
    Evo::TEvoBitmap* GetThumbnail() const { return fThumbnail.Get(); }
    int32_t GetType() const { return fType; }
    int32_t GetCategory() const { return fCategory; }
    bool IsLoaded() const { return fLoaded; }

private:
    friend class TPresetCollection;

    std::string GetFileText(const std::string& data);

    TPresetCollection* fOwner = nullptr;
    std::string fPath;
    std::string fName;
    Evo::Ref<Evo::TEvoBitmap> fThumbnail;
    int32_t fType = -1;
    int32_t fCategory = kNoPresetCategory;
    bool fLoaded = false;
};
