// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/QtRegularFile.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QString>

#include "platform/RegularFile.h"

namespace Platform {

// Opens a path through RegularFile and hands the descriptor to a QFile, sends paths that start
// with a colon to Qt's resources instead, and sets an image reader over the file.
bool OpenRegularFile(QFile& file, const QString& path) {
    RegularFile regular(QFile::encodeName(path).toStdString());
    if (!regular.IsOpen()) return false;
    const int descriptor = regular.Release();
    if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    // Release has given the descriptor up and the QFile did not take it, so it must be closed
    // here.
    close(descriptor);
    return false;
}

bool OpenRegularFileOrResource(QFile& file, const QString& path) {
    if (!path.startsWith(u':')) return OpenRegularFile(file, path);
    file.setFileName(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

void ReadImageFrom(QImageReader& reader, QFile& file, const QString& path) {
    reader.setDevice(&file);
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
}

}  // namespace Platform
