// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

#include "media/Profiles.h"
#include "utils/LanguageModule.h"

class QLabel;
class QProgressBar;
class QPushButton;
class TDVDBuilder;
class TDVDProject;

// The modal window that runs one DVD build and shows its progress: the
// whole build and the current step as gauges, what is being done and where
// to. The user may stop the build after a confirmation; the window closes
// when the build ends. Made once by the main window and reused; it owns one
// builder for its whole life. GUI thread only.
class TFrmBuild : public QDialog {
public:
    explicit TFrmBuild(QWidget* owner);
    ~TFrmBuild() override;

    // Builds the project into the folder (the disc's VIDEO_TS folder) with
    // the profile: true when the build succeeded. A build that cannot start
    // gives false: menus without titles with a message why, any other
    // showing nothing. A failed build shows its reason.
    bool Execute(TDVDProject* project, const QM3::AVProfile& profile, const std::string& outputFolder,
                 bool buildTitles, bool buildMenus);

    // Shows the builder's progress and step.
    void UpdateProgress();
    void BuildProgress(TDVDBuilder* builder);
    void BuildFailed(TDVDBuilder* builder);
    // The build error with the reason's first and last lines.
    void ShowFailure(const std::string& why) const;
    // That the disk of the output folder is full, with the room the build needs there.
    void ShowNoSpace() const;
    // That the title set being converted is too busy for the profile, where
    // and why: its peak rate is too low, which a profile of lower quality
    // does not change.
    void ShowTooBusy(const std::string& why) const;
    void BuildFinished(TDVDBuilder* builder);
    // Whether the window may close: while a build runs, the user is asked,
    // with the build paused, and Yes stops it.
    bool FormClose();
    // The help key opens the build's help page.
    void SkinFormShortCut(int key);

    // Cancel, Esc and the window's close ask first while a build runs.
    void reject() override;

    TDVDBuilder& Builder() { return *fBuilder; }

    QProgressBar* PbTotal;
    QProgressBar* PbTask;
    QLabel* LblTotalProgress;
    QLabel* LblTaskProgress;
    QLabel* LblDestPath;
    QLabel* LblTask;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The build is over: closes without asking.
    void EndBuild(bool succeeded);
    // The name of the title set a step converts ("First Play Video" for the first-play videos).
    std::string ConvertedTitle(uint32_t stepCode) const;

    FormTexts fTexts;
    // IDS_0 to IDS_16, read once.
    std::array<std::string, 17> fIDS;
    std::unique_ptr<TDVDBuilder> fBuilder;
    // What Execute builds, while it runs.
    TDVDProject* fProject = nullptr;
    const QM3::AVProfile* fProfile = nullptr;
    std::string fOutputFolder;
    bool fSucceeded = false;
    bool fRunning = false;
};
