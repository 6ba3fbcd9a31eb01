// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// tessaly-help: shows the program's help pages.
#include <cstdio>

#include <QApplication>

#include "helpviewer/HelpWindow.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tessaly-help HELP-FOLDER[::/PAGE.htm]\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    const HelpViewer::HelpLocation location = HelpViewer::ParseArgument(QApplication::arguments().at(1));
    HelpViewer::HelpWindow window(location.folder, location.topic);
    window.show();
    return QApplication::exec();
}
