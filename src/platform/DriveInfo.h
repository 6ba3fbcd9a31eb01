// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

// What the folder chooser asks about the place of a folder, behind a seam so
// that tests can describe drives the machine does not have.
namespace Platform {

enum class DriveType { NoRootDir, Fixed, Removable, Remote, CDROM, RAMDisk };

class DriveInfo {
public:
    virtual ~DriveInfo() = default;
    // The mount point that holds path; empty when none is found.
    virtual std::string DriveRoot(const std::string& path) const = 0;
    // The kind of the file system mounted at root.
    virtual DriveType TypeOf(const std::string& root) const = 0;
    virtual bool IsLink(const std::string& path) const = 0;
    virtual bool IsReadOnly(const std::string& path) const = 0;
};

// The machine's mounts: the file-system type names network shares, discs and
// RAM disks; /sys/block tells removable devices. Stateless; any thread.
class SystemDriveInfo : public DriveInfo {
public:
    std::string DriveRoot(const std::string& path) const override;
    DriveType TypeOf(const std::string& root) const override;
    bool IsLink(const std::string& path) const override;
    bool IsReadOnly(const std::string& path) const override;
};

}  // namespace Platform
