// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// tessaly-burn: writes a DVD-Video folder to a disc.
#include <cstdio>

#include <QApplication>

#include "burner/BurnArguments.h"
#include "burner/BurnWindow.h"
#include "platform/av/Backend.h"
#include "platform/av/DriveService.h"

// Checks the command line, then opens the burning window and runs it until the event loop ends.
// Bad arguments end the program with code 2 before QApplication exists, so the usage text needs no
// display. Without a backend the window gets no drive service and lists no detected drives. The
// window is declared after the application, so it is destroyed first, as Qt requires of widgets.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<Burner::BurnRequest> request = Burner::ParseBurnArguments(arguments, error);
    if (!request) {
        std::fprintf(stderr, "tessaly-burn: %s\nusage: tessaly-burn dvd FOLDER... [DEVICE:nowait]\n",
                     error.c_str());
        return 2;
    }
    QApplication application(argc, argv);
    const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend();
    Burner::BurnWindow window(*request, backend ? backend->CreateDriveService() : nullptr);
    window.show();
    return QApplication::exec();
}
