// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "burner/BurnJob.h"

#include <QProcess>

#include "burner/BurnCommands.h"

namespace Burner {
namespace {

// Runs the two programs of a burn one after the other and maps their output onto one progress
// range. Start launches the image step; when that process ends well, StepEnded launches the
// writing step through RunStep, and the end of the second reports success. fWriting tells the two
// steps apart, and fLastLine keeps the newest output as the reason for a failure. The steps
// advance on process signals, so Start returns while the burn is still going on.
constexpr char kVolumeId[] = "DVD_VIDEO";
// The image is the first half of the bar, the writing the second.
constexpr int kImageDone = 50;

}  // namespace

BurnJob::BurnJob(Progress progress, Finished finished)
    : fProgress(std::move(progress)), fFinished(std::move(finished)) {}

BurnJob::~BurnJob() {
    if (Running()) {
        // The wait comes before the members are destroyed, so the temporary folder still exists
        // while the killed program ends.
        fProcess->kill();
        fProcess->waitForFinished();
    }
}

bool BurnJob::Running() const {
    return fProcess && fProcess->state() != QProcess::NotRunning;
}

void BurnJob::Start(const std::vector<std::string>& folders, const std::string& device) {
    // A new folder replaces the one of an earlier burn, whose image is deleted with it. The folder
    // has to outlive both steps, as the second reads the image from it.
    fTemp = std::make_unique<QTemporaryDir>();
    if (!fTemp->isValid()) {
        fFinished(false, "No temporary folder for the disc image.");
        return;
    }
    fDevice = device;
    fImage = fTemp->filePath("disc.iso").toStdString();
    fWriting = false;
    fProgress(0);
    RunStep(kImageProgram, ImageArguments(folders, fImage, kVolumeId), 0, kImageDone);
}

void BurnJob::RunStep(const char* program, const std::vector<std::string>& arguments, int first, int last) {
    // Called from the last step's own signal: that process goes later.
    if (fProcess) fProcess.release()->deleteLater();
    fProcess = std::make_unique<QProcess>();
    fProcess->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(fProcess.get(), &QProcess::readyRead, [this, first, last] { ReadOutput(first, last); });
    QObject::connect(fProcess.get(), &QProcess::finished, [this](int exitCode, QProcess::ExitStatus status) {
        StepEnded(exitCode, status == QProcess::CrashExit);
    });
    QObject::connect(fProcess.get(), &QProcess::errorOccurred, [this, program](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fFinished(false, std::string(program) + " could not be started.");
    });
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    // Cleared for each step, so a writing program that fails silently is not explained by the
    // image program's last line.
    fLastLine.clear();
    fProcess->start(QString::fromLatin1(program), list);
}

void BurnJob::ReadOutput(int first, int last) {
    while (fProcess->canReadLine()) {
        const std::string line = fProcess->readLine().trimmed().toStdString();
        if (line.empty()) continue;
        fLastLine = line;
        // Writing at 45.1% gives 50 + 45.1 * 50 / 100 = 72.55, cut to 72. Lines without a
        // percentage only replace fLastLine.
        if (const auto percent = ParseProgress(line))
            fProgress(first + static_cast<int>(*percent * (last - first) / 100));
    }
}

void BurnJob::StepEnded(int exitCode, bool crashed) {
    // Takes in the complete lines still buffered before the result is judged, since the last of
    // them becomes the failure message.
    ReadOutput(fWriting ? kImageDone : 0, fWriting ? 100 : kImageDone);
    if (crashed || exitCode != 0) {
        fFinished(false, fLastLine.empty() ? "The burn failed." : fLastLine);
        return;
    }
    if (fWriting) {
        fProgress(100);
        fFinished(true, {});
        return;
    }
    fWriting = true;
    fProgress(kImageDone);
    RunStep(kWriteProgram, WriteArguments(fImage, fDevice), kImageDone, 100);
}

}  // namespace Burner
