// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/ShellPorts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QProcess>
#include <QTcpSocket>
#include <QUrl>

#include "platform/Types.h"

namespace Platform {
namespace {

// How long an ended program may take to go before it is killed.
constexpr int kStopMilliseconds = 3000;

// One dialog for open and save; the modes say which.
FileDialogResult RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode acceptMode,
                               QFileDialog::FileMode fileMode) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(acceptMode);
    dialog.setFileMode(fileMode);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
    if (!request.initialDir.empty()) dialog.setDirectory(QString::fromStdString(request.initialDir));
    QStringList filters;
    for (const std::string& filter : NameFilters(request.filter)) filters << QString::fromStdString(filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    // The dialog tidies the filters' spaces: compare with its own list.
    filters = dialog.nameFilters();
    // The index counts from 1, so 2 selects filters[1]; an index out of range leaves the dialog's
    // own selection.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    // Comes after setDirectory, so that a full path, which brings its own folder, is not
    // overridden by initialDir.
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));

    FileDialogResult result;
    result.filterIndex = request.filterIndex;
    if (dialog.exec() != QDialog::Accepted) return result;
    for (const QString& path : dialog.selectedFiles()) result.paths.push_back(path.toStdString());
    result.chosen = !result.paths.empty();
    // Looked up in the dialog's own list, as its tidied text may differ from the request's. The
    // second filter is found at 1 and reported as 2; one not found gives -1, and the requested
    // index stays.
    const qsizetype selected = filters.indexOf(dialog.selectedNameFilter());
    if (selected >= 0) result.filterIndex = static_cast<int>(selected) + 1;
    return result;
}

}  // namespace

// "Images|*.png;*.jpg|All files|*.*" splits into four parts: i = 0 gives "Images (*.png *.jpg)"
// and i = 2 gives "All files (*)".
std::vector<std::string> NameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    std::vector<std::string> filters;
    // The bound keeps parts[i + 1] in range; an empty text splits into one empty part and so gives
    // no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';')) {
            const QString trimmed = pattern.trimmed();
            if (!trimmed.isEmpty())
                patterns << (trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
        }
        // A pair whose patterns are all empty still gets an entry, so that the list stays in step
        // with the 1-based filterIndex. Passing both texts in one arg call keeps a "%2" inside a
        // description from being replaced.
        filters.push_back(QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' ')).toStdString());
    }
    return filters;
}

FileDialogResult QtFileDialogPort::Open(const FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptOpen,
                         request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
}

FileDialogResult QtFileDialogPort::Save(const FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

// Defined here, where QProcess is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
QtProcessLauncher::QtProcessLauncher() = default;

QtProcessLauncher::~QtProcessLauncher() {
    Stop();
}

int64_t QtProcessLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
    // Must come before fProcess is replaced, so that the earlier program gets its chance to end by
    // itself; this may block for as long as Stop does.
    Stop();
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    fProcess = std::make_unique<QProcess>();
    // The program's output goes straight to this program's own stdout and stderr, so nothing here
    // has to read it.
    fProcess->setProcessChannelMode(QProcess::ForwardedChannels);
    fProcess->start(QString::fromStdString(program), list);
    // Waits for the start only, not for the end; without it a program that cannot be run would not
    // yet be known as failed.
    if (!fProcess->waitForStarted()) {
        fProcess.reset();
        return 0;
    }
    return fProcess->processId();
}

// Only the program this launcher started, and only while it runs: an id kept
// from earlier might by now belong to another process.
void QtProcessLauncher::Stop() {
    // Null before the first Start, after a failed one and after an earlier Stop, so repeated calls
    // do nothing.
    if (fProcess == nullptr) return;
    if (fProcess->state() != QProcess::NotRunning) {
        // Asks first, since a program can handle terminate and tidy up, but not kill. With both
        // waits used up, this blocks for 3000 + 3000 = 6000 ms.
        fProcess->terminate();
        if (!fProcess->waitForFinished(kStopMilliseconds)) {
            fProcess->kill();
            fProcess->waitForFinished(kStopMilliseconds);
        }
    }
    fProcess.reset();
}

bool QtDetachedLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(program), list);
}

bool TcpConnectivity::CanConnect(const std::string& host, uint16_t port) {
    QTcpSocket socket;
    socket.connectToHost(QString::fromStdString(host), port);
    // Blocks the calling thread for up to fTimeout milliseconds; the socket is a local, so a
    // connection that opened is closed again on return.
    return socket.waitForConnected(fTimeout);
}

bool DesktopUrlOpener::Open(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool DesktopColorChooser::Choose(int32_t& color) {
    // The colour holds red in its lowest byte: 0x00FF8000 opens the dialog at red 0, green 128,
    // blue 255.
    const QColor chosen = QColorDialog::getColor(QColor(GetRValue(color), GetGValue(color), GetBValue(color)),
                                                 QApplication::activeWindow());
    // A cancelled dialog gives an invalid colour; the caller's value then stays as it was.
    if (!chosen.isValid()) return false;
    color = RGB(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                static_cast<uint8_t>(chosen.blue()));
    return true;
}

}  // namespace Platform
