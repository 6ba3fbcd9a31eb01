// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RegistryStore.h"

namespace Platform {

// The settings kept in text files, one per root, in one folder (the README
// describes the format). A root is read again whenever its file changed since
// this store last read or wrote it; a save writes a temporary file and renames
// it over the old one. A file that does not parse is renamed aside to
// "<name>.bad"; a file that cannot be read or set aside is never overwritten.
class FileRegistryStore : public RegistryStore {
public:
    explicit FileRegistryStore(std::filesystem::path folder);

    // "$XDG_CONFIG_HOME/tessaly", or "~/.config/tessaly" when that is not set.
    static std::filesystem::path DefaultFolder();
    std::filesystem::path FileOf(RegistryRoot root) const;

protected:
    RegistryNode& Root(RegistryRoot root) override;
    void Save(RegistryRoot root) override;

private:
    // What identifies one state of a file on disk; none when it does not exist.
    struct Stamp {
        int64_t inode;
        int64_t size;
        int64_t modified;
        bool operator==(const Stamp&) const = default;
    };
    struct RootFile {
        RegistryNode tree;
        bool loaded = false;
        bool writable = true;
        std::optional<Stamp> stamp;
    };

    static std::optional<Stamp> StampOf(const std::filesystem::path& path);
    void Load(RegistryRoot root, RootFile& file, const std::optional<Stamp>& stamp);

    std::filesystem::path fFolder;
    std::array<RootFile, 2> fRoots;
};

// The text form of one root's tree, and back. Parsing gives false for a text
// that is not in the format, leaving tree in an unspecified state.
std::string RegistryToText(const RegistryNode& tree);
bool RegistryFromText(std::string_view text, RegistryNode& tree);

}  // namespace Platform
