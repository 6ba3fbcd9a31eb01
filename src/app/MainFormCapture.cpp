// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QToolButton>

#include "app/AppConstants.h"
#include "app/MainForm.h"
#include "platform/SharedBlock.h"
#include "platform/TextEncoding.h"
#include "utils/MessageDlg.h"
#include "utils/ORBRegistry.h"

namespace {

constexpr char kCaptureKey[] = "Software\\VELTRIX\\Tarnwick\\";
constexpr char kCaptureValue[] = "PathToExe";
// The room the capture program has for its list of recorded files.
constexpr std::size_t kListSize = 1024;
// After the settings button in the top tool bar.
constexpr int kCapturePlace = 10;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

bool IsProgramFile(const std::string& path) {
    const QFileInfo info(Q(path));
    return !path.empty() && info.isFile() && info.isExecutable();
}

// One path a line; a line ends in CR, LF or CR LF, and blank lines are passed over.
std::vector<std::string> ListedPaths(const std::string& text) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start) paths.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

}  // namespace

void TFrmMain::CreateCaptureCommand() {
    BtnCaptureVideo = AddToolButton("BtnCaptureVideo", kCapturePlace);
    BtnCaptureVideo->setToolTip(Q(SiLang.Text("BtnCaptureVideo.Hint")));
    connect(BtnCaptureVideo, &QToolButton::clicked, this, &TFrmMain::BtnCaptureVideoClick);
}

void TFrmMain::BtnCaptureVideoClick() {
    StopPreview();
    const std::string program =
        ORBRegistry(Platform::RegistryRoot::LocalMachine, kCaptureKey).ReadString(kCaptureValue, "");
    if (!IsProgramFile(program)) {
        ShowMessageDlg(IDS(92) + std::string(Formmain::kCaptureDownloadAddress), mtInformation,
                       MsgDlgButtons({mbOK}));
        return;
    }
    const std::vector<std::string> paths = ListedPaths(Platform::StoredTextToUtf8(CaptureFileList(program)));
    if (!paths.empty()) ImportInOneStep(paths);
}

std::string TFrmMain::CaptureFileList(const std::string& program) {
    const std::string name = "TESSALY_" + std::to_string(getpid()) + "_" + std::to_string(++fCaptureRuns);
    const auto block = Platform::SharedBlock::Create(name, kListSize);
    if (!block) return {};
    RunCaptureProgram(program, name);
    return block->ReadText();
}

void TFrmMain::RunCaptureProgram(const std::string& program, const std::string& blockName) {
    QProcess process;
    process.setProgram(Q(program));
    process.setArguments(
        {"-filename", Q("-sharememory:" + blockName), "-noactions", Q("-buttonclose:" + IDS(42))});
    // What it prints goes to the program's own output rather than piling up here.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // The window stays hidden while the program runs; events go on being
    // handled meanwhile (repaints, timers, the session), so that a program
    // that hangs never freezes this one.
    bool started = false;
    QEventLoop loop;
    connect(&process, &QProcess::started, &loop, [this, &started] {
        started = true;
        hide();
    });
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) loop.quit();
    });
    process.start();
    if (process.state() != QProcess::NotRunning) loop.exec();
    if (!started) return;
    show();
    raise();
    activateWindow();
    repaint();
}
