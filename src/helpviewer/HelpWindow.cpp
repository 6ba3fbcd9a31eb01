// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "helpviewer/HelpWindow.h"

#include <QDir>
#include <QFileInfo>

namespace HelpViewer {

HelpLocation ParseArgument(const QString& argument) {
    const qsizetype separator = argument.lastIndexOf("::");
    if (separator < 0) return {argument, {}};
    return {argument.left(separator), argument.mid(separator + 2)};
}

namespace {

// The file at path when it is a file inside the folder, links resolved.
QString FileInside(const QString& folder, const QString& path) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo page(path);
    const QString file = page.canonicalFilePath();
    if (root.isEmpty() || file.isEmpty() || !page.isFile() || !file.startsWith(root + "/")) return {};
    return file;
}

}  // namespace

QString PageFile(const QString& folder, const QString& topic) {
    return FileInside(folder, folder + "/" + (topic.isEmpty() ? QStringLiteral("index.htm") : topic));
}

HelpWindow::HelpWindow(const QString& folder, const QString& topic) : fFolder(folder) {
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpWindow::Open);
    connect(this, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(documentTitle()); });
    QString page = PageFile(folder, topic);
    if (page.isEmpty()) page = PageFile(folder, {});
    if (!page.isEmpty()) setSource(QUrl::fromLocalFile(page));
    resize(800, 600);
}

// A link to another place of the same page has no file of its own.
void HelpWindow::Open(const QUrl& link) {
    const QUrl target = source().resolved(link);
    if (!target.isLocalFile()) return;
    const QString page = FileInside(fFolder, target.toLocalFile());
    if (page.isEmpty()) return;
    QUrl url = QUrl::fromLocalFile(page);
    url.setFragment(target.fragment());
    setSource(url);
}

}  // namespace HelpViewer
