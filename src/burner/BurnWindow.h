// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QWidget>

#include "burner/BurnArguments.h"
#include "burner/BurnJob.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
namespace AV {
class DriveService;
}

namespace Burner {

// The burning program's one window: the folder, the drives (or why there
// are none), a progress bar, the Burn button and the choice to save the
// disc as an image file instead. With noWait it burns on the named drive at
// once and closes after a success. GUI thread only.
class BurnWindow : public QWidget {
public:
    // drives may be null: no drive is listed.
    BurnWindow(BurnRequest request, std::shared_ptr<AV::DriveService> drives);

    void BtnBurnClick();
    void BtnSaveImageClick();

    QLabel* LblFolder;
    QComboBox* CbxDrive;
    QLabel* LblNoDrive;
    QProgressBar* PbProgress;
    QLabel* LblStatus;
    QPushButton* BtnSaveImage;
    QPushButton* BtnBurn;
    // The image file to write; empty: none chosen. A save dialog unless a test sets another.
    std::function<std::string()> ChooseImageFile;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillDrives();
    void Start(const std::string& device, const QString& status);
    void Finished(bool succeeded, const std::string& message);

    BurnRequest fRequest;
    std::shared_ptr<AV::DriveService> fDrives;
    BurnJob fJob;
    // What a success wrote: the disc or the image file.
    QString fDone;
};

}  // namespace Burner
