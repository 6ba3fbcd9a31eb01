// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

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

// The burning program's one window: the folder, the drives, a progress bar
// and the Burn button. With noWait it burns on the named drive at once and
// closes after a success. GUI thread only.
class BurnWindow : public QWidget {
public:
    // drives may be null: no drive is listed.
    BurnWindow(BurnRequest request, std::shared_ptr<AV::DriveService> drives);

    void BtnBurnClick();

    QLabel* LblFolder;
    QComboBox* CbxDrive;
    QProgressBar* PbProgress;
    QLabel* LblStatus;
    QPushButton* BtnBurn;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillDrives();
    void Finished(bool succeeded, const std::string& message);

    BurnRequest fRequest;
    std::shared_ptr<AV::DriveService> fDrives;
    BurnJob fJob;
};

}  // namespace Burner
