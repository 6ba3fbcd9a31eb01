// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/WriteFailure.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace AV {
namespace {

constexpr char kNoSpaceStart[] = "the disk holding ";
constexpr char kNoSpaceEnd[] = " is full";
// Less room than this is a full disk: writers fail a block or a buffer short of the end.
constexpr uint64_t kFullBelow = uint64_t{1} << 20;

}  // namespace

bool IsNoSpace(int error) {
    return error == ENOSPC || error == EDQUOT;
}

bool DiskIsFull(const std::string& path) {
    struct statvfs disk {};
    return statvfs(path.c_str(), &disk) == 0 && uint64_t{disk.f_bavail} * disk.f_frsize < kFullBelow;
}

std::string NoSpaceReason(const std::string& folder) {
    return kNoSpaceStart + folder + kNoSpaceEnd;
}

bool SaysNoSpace(const std::string& text) {
    const size_t start = text.find(kNoSpaceStart);
    return start != std::string::npos && text.find(kNoSpaceEnd, start) != std::string::npos;
}

std::string WriteFailureReason(const std::string& path, int error, const std::string& folder) {
    if (IsNoSpace(error)) return NoSpaceReason(folder);
    return path + " cannot be written: " + std::strerror(error);
}

}  // namespace AV
