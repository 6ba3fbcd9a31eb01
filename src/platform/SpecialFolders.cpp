// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/SpecialFolders.h"

#include <QStandardPaths>

namespace Platform {
namespace {

std::string gApplicationDataFolder;

}  // namespace

std::string ApplicationDataFolder() {
    if (!gApplicationDataFolder.empty()) return gApplicationDataFolder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

void SetApplicationDataFolder(const std::string& folder) {
    gApplicationDataFolder = folder;
}

}  // namespace Platform
