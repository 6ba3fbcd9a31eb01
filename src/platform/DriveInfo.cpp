// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/DriveInfo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <QStorageInfo>

namespace Platform {
namespace {

// Answers questions about a path from Qt's storage information, sysfs and plain POSIX calls,
// looking afresh on each call. TypeOf decides by file-system type where it can and turns to the
// device's sysfs flag only for what is left.
QStorageInfo StorageOf(const std::string& path) {
    return QStorageInfo(QString::fromStdString(path));
}

// A partition's own sysfs folder has no "removable"; its disk's folder, one up, has.
bool IsRemovableDevice(const QByteArray& device) {
    if (!device.startsWith("/dev/")) return false;
    std::error_code error;
    // "/dev/sdb1" is looked up as "sdb1". Resolving the link leads to the real device folder,
    // where a partition lies inside its disk's, so that the parent is the disk.
    std::filesystem::path block = std::filesystem::canonical(
        "/sys/class/block" / std::filesystem::path(device.mid(5).toStdString()), error);
    if (error) return false;
    if (std::filesystem::exists(block / "partition", error)) block = block.parent_path();
    std::ifstream removable(block / "removable");
    // Stays '0' when the file is missing or unreadable, so the device counts as fixed.
    char flag = '0';
    removable >> flag;
    return flag == '1';
}

}  // namespace

std::string SystemDriveInfo::DriveRoot(const std::string& path) const {
    const QStorageInfo storage = StorageOf(path);
    return storage.isValid() ? storage.rootPath().toStdString() : std::string();
}

DriveType SystemDriveInfo::TypeOf(const std::string& root) const {
    static const std::set<QByteArray> remote = {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs"};
    static const std::set<QByteArray> disc = {"iso9660", "udf"};
    static const std::set<QByteArray> ram = {"tmpfs", "ramfs"};
    const QStorageInfo storage = StorageOf(root);
    if (!storage.isValid()) return DriveType::NoRootDir;
    const QByteArray type = storage.fileSystemType();
    if (remote.contains(type)) return DriveType::Remote;
    // Must come before the device test: optical drives usually carry the removable flag too.
    if (disc.contains(type)) return DriveType::CDROM;
    if (ram.contains(type)) return DriveType::RAMDisk;
    return IsRemovableDevice(storage.device()) ? DriveType::Removable : DriveType::Fixed;
}

bool SystemDriveInfo::IsLink(const std::string& path) const {
    struct stat info {};
    // stat would follow the link and never report one. A path that does not exist gives false.
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool SystemDriveInfo::IsReadOnly(const std::string& path) const {
    // A path that is missing or that this user may not write to counts as read-only, even on a
    // writable mount.
    return access(path.c_str(), W_OK) != 0 || StorageOf(path).isReadOnly();
}

}  // namespace Platform
