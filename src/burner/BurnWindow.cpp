// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "burner/BurnWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/av/DriveService.h"
#include "platform/av/Result.h"

namespace Burner {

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
    PbProgress = new QProgressBar(this);
    PbProgress->setObjectName("PbProgress");
    PbProgress->setRange(0, 100);
    PbProgress->setValue(0);
    LblStatus = new QLabel(this);
    LblStatus->setObjectName("LblStatus");
    BtnBurn = new QPushButton("Burn", this);
    BtnBurn->setObjectName("BtnBurn");
    connect(BtnBurn, &QPushButton::clicked, this, &BurnWindow::BtnBurnClick);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel("Folder:", this));
    column->addWidget(LblFolder);
    column->addWidget(new QLabel("Drive:", this));
    column->addWidget(CbxDrive);
    column->addWidget(PbProgress);
    column->addWidget(LblStatus);
    column->addWidget(BtnBurn, 0, Qt::AlignRight);
    setMinimumWidth(420);
    FillDrives();
    if (fRequest.noWait) QTimer::singleShot(0, this, &BurnWindow::BtnBurnClick);
}

void BurnWindow::FillDrives() {
    AV::SteadyWaitClock clock;
    const bool detected = fDrives && fDrives->DetectDrives() == AV::S_OK &&
                          AV::WaitForDrives(*fDrives, clock, [] { QCoreApplication::processEvents(); });
    const int count = detected ? fDrives->driveCount() : 0;
    for (int index = 0; index < count; ++index) {
        fDrives->setDriveNum(index);
        const QString device = QString::fromStdString(fDrives->driveLetter());
        CbxDrive->addItem(
            device + " : " + QString::fromStdString(fDrives->driveVendor() + " " + fDrives->driveModel()),
            device);
    }
    // A device named on the command line is offered even when it was not detected.
    const QString named = QString::fromStdString(fRequest.device);
    if (!named.isEmpty() && CbxDrive->findData(named) < 0) CbxDrive->addItem(named, named);
    if (!named.isEmpty()) CbxDrive->setCurrentIndex(CbxDrive->findData(named));
    BtnBurn->setEnabled(CbxDrive->count() > 0);
}

void BurnWindow::BtnBurnClick() {
    if (fJob.Running() || CbxDrive->currentIndex() < 0) return;
    BtnBurn->setEnabled(false);
    CbxDrive->setEnabled(false);
    LblStatus->setText("Burning...");
    fJob.Start(fRequest.folders, CbxDrive->currentData().toString().toStdString());
}

void BurnWindow::Finished(bool succeeded, const std::string& message) {
    BtnBurn->setEnabled(true);
    CbxDrive->setEnabled(true);
    LblStatus->setText(succeeded ? QString("The disc was written.") : QString::fromStdString(message));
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
