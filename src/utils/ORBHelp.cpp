// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ORBHelp.h"

#include <QCoreApplication>

#include "utils/FileHelpers.h"

namespace ORBHelp {
namespace {

// A connection check should not keep the program waiting for long.
constexpr int kConnectMilliseconds = 3000;

std::string gPath;
ORBHelpType gType = 0;
// Replaces the launcher, the network check and the viewer's path; a null or empty member means the
// default one.
Machine gMachine;

Platform::ProcessLauncher& Launcher() {
    static Platform::QtProcessLauncher launcher;
    return gMachine.launcher != nullptr ? *gMachine.launcher : launcher;
}

Platform::Connectivity& Network() {
    static Platform::TcpConnectivity connectivity(kConnectMilliseconds);
    return gMachine.connectivity != nullptr ? *gMachine.connectivity : connectivity;
}

std::string Viewer() {
    if (!gMachine.viewer.empty()) return gMachine.viewer;
    return (QCoreApplication::applicationDirPath() + "/tessaly-help").toStdString();
}

}  // namespace

void Initialize(const std::string& path, ORBHelpType type) {
    gPath = path;
    gType = type;
}

void Deinitialize() {
    Launcher().Stop();
}

// Stops the running viewer first, even when a missing file then prevents a new start. Viewer and
// help file travel as one argument, the path with the topic appended.
void Show(const std::string& topic) {
    Deinitialize();
    const std::string viewer = Viewer();
    if (ZEZEVIVE::FileExists(viewer) != 1 || ZEZEVIVE::FileExists(gPath) == 0) return;
    std::string argument = gPath;
    // Only type 2 tries the network, which can wait up to the connect limit; on failure the topic
    // gives way to the no-connection page. Type 0 ignores the topic.
    if (gType == 2 && !Network().CanConnect(kOnlineHelpHost, kOnlineHelpPort)) {
        argument += "::/NoConnection.htm";
    } else if (!topic.empty() && gType != 0) {
        // Callers pass topics with and without the separator.
        argument += topic.starts_with("::") ? topic : "::" + topic;
    }
    Launcher().Start(viewer, {argument});
}

std::string GetPath() {
    return gPath;
}

void SetMachine(const Machine& machine) {
    // Change it while no viewer runs: Deinitialize stops the launcher in place at that moment, not
    // the one that started the viewer.
    gMachine = machine;
}

}  // namespace ORBHelp
