// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QString>
#include <QTextBrowser>

// The help viewer: the pages of one help folder, read-only. It is a program
// of its own, "tessaly-help", started with one argument, the help folder and
// optionally "::" and a page inside it ("/help::/Tessaly/overview.htm").
namespace HelpViewer {

struct HelpLocation {
    QString folder;
    QString topic;
};

// Splits the argument at its last "::"; without one the whole is the folder.
HelpLocation ParseArgument(const QString& argument);

// The page's file: the topic inside the folder, or the folder's "index.htm"
// for no topic. Empty when the file is missing or lies outside the folder.
QString PageFile(const QString& folder, const QString& topic);

// Shows a page of the folder: the topic's, else the first page. Links move
// only between the folder's pages; any other link does nothing. GUI thread.
class HelpWindow : public QTextBrowser {
public:
    HelpWindow(const QString& folder, const QString& topic);

private:
    void Open(const QUrl& link);

    QString fFolder;
};

}  // namespace HelpViewer
