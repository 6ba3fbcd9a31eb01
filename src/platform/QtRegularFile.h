// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

class QFile;
class QImageReader;
class QString;

// Qt's files over Platform::RegularFile, so that Qt reads through the one
// descriptor that was checked.
namespace Platform {

// Opens the file for reading; false, and the file left closed, when the path
// names no regular file.
bool OpenRegularFile(QFile& file, const QString& path);
// The same, or a file among Qt's resources (":/…"), which hold no special files.
bool OpenRegularFileOrResource(QFile& file, const QString& path);
// Reads the picture of the open file, trying the format the path's extension
// names first, as a reader given the name would.
void ReadImageFrom(QImageReader& reader, QFile& file, const QString& path);

}  // namespace Platform
