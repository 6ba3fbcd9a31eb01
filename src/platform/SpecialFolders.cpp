// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace Platform {
namespace {

// Answers where application data and the program itself live: a folder stored by a setter wins,
// and Qt is asked only while that text is empty. Nothing from Qt is cached, so clearing an
// override takes effect at the next call.
std::string gApplicationDataFolder;
std::string gProgramFolder;

}  // namespace

std::string ApplicationDataFolder() {
    if (!gApplicationDataFolder.empty()) return gApplicationDataFolder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

void SetApplicationDataFolder(const std::string& folder) {
    gApplicationDataFolder = folder;
}

std::string ProgramFolder() {
    if (!gProgramFolder.empty()) return gProgramFolder;
    if (QCoreApplication::instance() == nullptr) return {};
    // Qt gives the path without a trailing "/"; an override is returned as stored and has to bring
    // its own.
    return QCoreApplication::applicationDirPath().toStdString() + "/";
}

void SetProgramFolder(const std::string& folder) {
    gProgramFolder = folder;
}

}  // namespace Platform
