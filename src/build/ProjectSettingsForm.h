// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

#include "media/ProfileSet.h"
#include "platform/ShellPorts.h"
#include "platform/av/DriveService.h"
#include "utils/LanguageModule.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TDVDProject;
class TValueEdit;

// The modes of the project settings.
enum TProjectSettingsMode : int32_t {
    // From the settings commands: also the button highlight.
    psmSettings = 1,
    // Before a build: burning instead of the highlight, and a question when
    // the project does not fit the disc.
    psmBuild = 2,
};

// Bits of TProjectSettingsResult::Changes.
constexpr int32_t kChangedButtonMask = 1;
constexpr int32_t kChangedOutput = 2;

// What the user confirmed.
struct TProjectSettingsResult {
    // kChangedButtonMask and kChangedOutput; 0 after Cancel.
    int32_t Changes = 0;
    // The device path of the drive to burn on; empty for none.
    std::string DriveLetter;
};

// The modal dialog of a project's output settings: TV system, quality
// profile, aspect and disc, with the estimated disc usage and the profile's
// data; in settings mode the button highlight, in build mode the drive to
// burn on. Made once by the main window and reused; each Execute refills it
// from the project and applies what was confirmed. GUI thread only.
class TFrmProjectSettings : public QDialog {
public:
    using ProfileList = QM3::ProfileSet<QM3::MPEG2Profile>;

    // The colour dialog goes through chooser; null: the desktop's.
    explicit TFrmProjectSettings(QWidget* owner, Platform::ColorChooser* chooser = nullptr);
    ~TFrmProjectSettings() override;

    // Shows the dialog for the project and the profile set, both kept only
    // until it closes, and applies the confirmed changes to the project.
    TProjectSettingsResult Execute(TDVDProject* project, ProfileList* profiles, int32_t mode, bool burn);

    // The clock of the waits for the drives; null: the machine's. The caller
    // keeps ownership.
    void SetWaitClock(AV::WaitClock* clock);

    void CbxSystemChange();
    void CbxProfileChange();
    void CbxAspectChange();
    void CbxDiskFormatChange();
    void VeTranspTbTrackChange();
    void VeSizeTbTrackChange();
    void BtnSelectionColorChangeColor();
    void BtnSelectionColorClick();
    void CbBurnDiscClick();
    void BtnEjectClick();
    void BtnOkClick();
    void BtnCancelClick();
    void TmDriveUpdaterTimer();

    // Esc and the window's close cancel, in both modes.
    void reject() override;

    QComboBox* CbxSystem;
    QComboBox* CbxProfile;
    QComboBox* CbxAspect;
    QComboBox* CbxDiskFormat;
    QProgressBar* PbDiskUsage;
    QLabel* LblUsed;
    QLabel* ImgWarning;
    QLabel* LblVideoSize;
    QLabel* LblFrameRate;
    QLabel* LblVideoBitrate;
    QLabel* LblSampleRate;
    QLabel* LblChannelsCount;
    QLabel* LblSampleSize;
    QLabel* LblAudioBitrate;
    QLabel* LblFormatDescription;
    QWidget* PnMenuSettings;
    QPushButton* BtnSelectionColor;
    TValueEdit* VeTransp;
    TValueEdit* VeSize;
    QWidget* PnBurn;
    QCheckBox* CbBurnDisc;
    QComboBox* CbxDrive;
    QPushButton* BtnEject;
    QLabel* LblEraseWarning;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    QTimer* TmDriveUpdater;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A label with the text of its name.
    QLabel* AddLabel(QWidget* parent, const char* name, const QRect& place);
    // A label that the dialog fills.
    QLabel* ValueLabel(const QRect& place);
    void FillProfileList();
    void SelectProfile();
    void UpdateDiscInfo();
    void UpdateBurnState();
    void DetectDrives();
    bool WaitForWriter();
    void FillDriveList();
    void ReleaseDrives();
    // The colour the highlight button shows.
    void SetSelectionColor(int32_t color);
    // Puts the two buttons in place for the mode.
    void PlaceButtons();
    std::string Text(const char* key) const { return fTexts.Text(key); }

    FormTexts fTexts;
    Platform::ColorChooser* fChooser;
    std::unique_ptr<Platform::ColorChooser> fOwnChooser;
    AV::WaitClock* fClock;
    AV::SteadyWaitClock fSteadyClock;

    int32_t fMode = psmSettings;
    int32_t fChanges = 0;
    std::string fDriveLetter;
    int32_t fSelectedProfile = 0;
    int32_t fDriveCount = 0;
    bool fUpdating = false;
    bool fFits = false;
    int32_t fSelectionColor = 0;
    ProfileList* fProfiles = nullptr;
    TDVDProject* fProject = nullptr;
    std::shared_ptr<AV::DriveService> fWriter;
};
