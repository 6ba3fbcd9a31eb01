// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/ShellPorts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QProcess>
#include <QTcpSocket>
#include <QUrl>

#include "platform/Types.h"

namespace Platform {
namespace {

// How long an ended program may take to go before it is killed.
constexpr int kStopMilliseconds = 3000;

}  // namespace

QtProcessLauncher::QtProcessLauncher() = default;

QtProcessLauncher::~QtProcessLauncher() {
    Stop();
}

int64_t QtProcessLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
    Stop();
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    fProcess = std::make_unique<QProcess>();
    fProcess->setProcessChannelMode(QProcess::ForwardedChannels);
    fProcess->start(QString::fromStdString(program), list);
    if (!fProcess->waitForStarted()) {
        fProcess.reset();
        return 0;
    }
    return fProcess->processId();
}

// Only the program this launcher started, and only while it runs: an id kept
// from earlier might by now belong to another process.
void QtProcessLauncher::Stop() {
    if (fProcess == nullptr) return;
    if (fProcess->state() != QProcess::NotRunning) {
        fProcess->terminate();
        if (!fProcess->waitForFinished(kStopMilliseconds)) {
            fProcess->kill();
            fProcess->waitForFinished(kStopMilliseconds);
        }
    }
    fProcess.reset();
}

bool TcpConnectivity::CanConnect(const std::string& host, uint16_t port) {
    QTcpSocket socket;
    socket.connectToHost(QString::fromStdString(host), port);
    return socket.waitForConnected(fTimeout);
}

bool DesktopUrlOpener::Open(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool DesktopColorChooser::Choose(int32_t& color) {
    const QColor chosen = QColorDialog::getColor(QColor(GetRValue(color), GetGValue(color), GetBValue(color)),
                                                 QApplication::activeWindow());
    if (!chosen.isValid()) return false;
    color = RGB(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                static_cast<uint8_t>(chosen.blue()));
    return true;
}

}  // namespace Platform
