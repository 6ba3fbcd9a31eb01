// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Writes the shipped presets but the menu styles into the program folder
// given, at build time.
#include <clocale>
#include <cstdio>

#include <QGuiApplication>

#include "app/ShippedPresets.h"

int main(int argc, char** argv) {
    // Runs during the build, where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 2) {
        std::fputs("usage: tessaly-presets PROGRAM-FOLDER\n", stderr);
        return 2;
    }
    if (ShippedPresets::Write(argv[1])) return 0;
    std::fprintf(stderr, "tessaly-presets: cannot write the presets into %s/Presets\n", argv[1]);
    return 1;
}
