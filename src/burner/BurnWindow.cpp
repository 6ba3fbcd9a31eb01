// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "burner/BurnWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/av/DriveService.h"
#include "platform/av/Result.h"

namespace Burner {

// Lets the user burn the requested folders to a drive or save them as an image file, both through
// the same BurnJob. The constructor builds the widgets, then FillDrives lists the drives and
// decides whether burning is possible. Either button sets fDone and calls Start, which locks the
// controls until the job's callback reaches Finished. The job's callbacks use widgets that do not
// exist yet when fJob is constructed; this works because they run only after a start.
BurnWindow::BurnWindow(BurnRequest request, std::shared_ptr<AV::DriveService> drives)
    : fRequest(std::move(request)),
      fDrives(std::move(drives)),
      fJob([this](int percent) { PbProgress->setValue(percent); },
           [this](bool succeeded, const std::string& message) { Finished(succeeded, message); }) {
    setWindowTitle("Burn To Disc");
    QStringList folders;
    for (const std::string& folder : fRequest.folders) folders << QString::fromStdString(folder);
    LblFolder = new QLabel(folders.join('\n'), this);
    LblFolder->setObjectName("LblFolder");
    CbxDrive = new QComboBox(this);
    CbxDrive->setObjectName("CbxDrive");
    LblNoDrive = new QLabel(
        "No DVD writer was found, so the disc cannot be burnt here; it can be saved as an "
        "image file.",
        this);
    LblNoDrive->setObjectName("LblNoDrive");
    LblNoDrive->setWordWrap(true);
    PbProgress = new QProgressBar(this);
    PbProgress->setObjectName("PbProgress");
    PbProgress->setRange(0, 100);
    PbProgress->setValue(0);
    LblStatus = new QLabel(this);
    LblStatus->setObjectName("LblStatus");
    BtnSaveImage = new QPushButton("Save as image file...", this);
    BtnSaveImage->setObjectName("BtnSaveImage");
    connect(BtnSaveImage, &QPushButton::clicked, this, &BurnWindow::BtnSaveImageClick);
    BtnBurn = new QPushButton("Burn", this);
    BtnBurn->setObjectName("BtnBurn");
    connect(BtnBurn, &QPushButton::clicked, this, &BurnWindow::BtnBurnClick);
    // A cancelled dialog returns an empty string, which BtnSaveImageClick takes as no choice.
    ChooseImageFile = [this] {
        return QFileDialog::getSaveFileName(this, "Save as image file", QDir::home().filePath("dvd.iso"),
                                            "Disc images (*.iso)")
            .toStdString();
    };
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel("Folder:", this));
    column->addWidget(LblFolder);
    column->addWidget(new QLabel("Drive:", this));
    column->addWidget(CbxDrive);
    column->addWidget(LblNoDrive);
    column->addWidget(PbProgress);
    column->addWidget(LblStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSaveImage);
    buttons->addWidget(BtnBurn);
    column->addLayout(buttons);
    setMinimumWidth(420);
    FillDrives();
    // Queued after FillDrives, whose wait processes events: the click then finds the drive list
    // filled and the named device selected.
    if (fRequest.noWait) QTimer::singleShot(0, this, &BurnWindow::BtnBurnClick);
}

void BurnWindow::FillDrives() {
    AV::SteadyWaitClock clock;
    // A missing service, a failed detection and an unsuccessful wait all end in a count of 0, so
    // the list is simply empty. Events are processed during the wait to keep the GUI responding.
    const bool detected = fDrives && fDrives->DetectDrives() == AV::S_OK &&
                          AV::WaitForDrives(*fDrives, clock, [] { QCoreApplication::processEvents(); });
    const int count = detected ? fDrives->driveCount() : 0;
    for (int index = 0; index < count; ++index) {
        // The getters below take no index, so the drive must be selected before they are read.
        fDrives->setDriveNum(index);
        const QString device = QString::fromStdString(fDrives->driveLetter());
        CbxDrive->addItem(
            device + " : " + QString::fromStdString(fDrives->driveVendor() + " " + fDrives->driveModel()),
            device);
    }
    // A device named on the command line is offered even when it was not detected.
    const QString named = QString::fromStdString(fRequest.device);
    // The lookup by device path prevents a second entry: if "/dev/sr0" was detected, its entry
    // with vendor and model is kept and only selected.
    if (!named.isEmpty() && CbxDrive->findData(named) < 0) CbxDrive->addItem(named, named);
    if (!named.isEmpty()) CbxDrive->setCurrentIndex(CbxDrive->findData(named));
    // Follows the list and not the detection, so a named device alone is enough to allow burning.
    BtnBurn->setEnabled(CbxDrive->count() > 0);
    LblNoDrive->setVisible(CbxDrive->count() == 0);
}

void BurnWindow::BtnBurnClick() {
    // The noWait timer calls this directly, past the button's enabled state, so both conditions
    // are checked here too. An index below 0 means that the list is empty.
    if (fJob.Running() || CbxDrive->currentIndex() < 0) return;
    fDone = "The disc was written.";
    Start(CbxDrive->currentData().toString().toStdString(), "Burning...");
}

// The writing program's pseudo-drive "stdio:" writes the disc into a file.
void BurnWindow::BtnSaveImageClick() {
    // Checked before the dialog opens, so that no file is asked for while a job is running.
    if (fJob.Running()) return;
    const std::string image = ChooseImageFile();
    if (image.empty()) return;
    fDone = "The image file was saved.";
    // For "/home/dvd.iso" the device becomes "stdio:/home/dvd.iso"; the job handles it like a
    // drive and still makes its temporary image first.
    Start("stdio:" + image, "Saving the image file...");
}

void BurnWindow::Start(const std::string& device, const QString& status) {
    // The controls are locked before the job starts, because a missing temporary folder makes it
    // call Finished from inside Start. Locking afterwards would leave them disabled for good.
    BtnBurn->setEnabled(false);
    BtnSaveImage->setEnabled(false);
    CbxDrive->setEnabled(false);
    LblStatus->setText(status);
    fJob.Start(fRequest.folders, device);
}

void BurnWindow::Finished(bool succeeded, const std::string& message) {
    // The same rule as in FillDrives: after saving an image without any drive, Burn has to stay
    // disabled.
    BtnBurn->setEnabled(CbxDrive->count() > 0);
    BtnSaveImage->setEnabled(true);
    CbxDrive->setEnabled(true);
    LblStatus->setText(succeeded ? fDone : QString::fromStdString(message));
    // A failure keeps the window open so that the message can be read. The process has already
    // stopped when success is reported, so closeEvent lets this close through.
    if (succeeded && fRequest.noWait) close();
}

void BurnWindow::closeEvent(QCloseEvent* event) {
    // A disc half written is lost: the window stays until the burn ends.
    if (fJob.Running()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace Burner
