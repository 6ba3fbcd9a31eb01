// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/VideoFileOpening.h"
#include "evo/EvoShareObject.h"
#include "media/TimeLineEditing.h"
#include "utils/LanguageModule.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class TCollectionView;
class TFramePlayer;
class TFramePlayerEx;
class TFrmProgress;
class TMediaFile;
class TNCTFormShadow;
struct TWizardParams;

namespace Platform {
class FileDialogPort;
}

// The wizard: a modal dialog of three or four pages in which the user picks
// and orders video files with a preview, a menu style, a way of making
// chapters, background music and, for a new project, the output format.
// Made once at start and reused; Run fills the caller's record. GUI thread
// only, except ProcessVideoFile, which the media cache may call from its
// workers.
class TFrmWizard : public QDialog, public TimeLineEditing::IVideoFilesCacheEventsReceiver {
public:
    using MediaFileOpener = Formmain::MediaFileOpener;

    // Shown centred on mainForm; files null: the desktop's file dialogs.
    TFrmWizard(QWidget* mainForm, Platform::FileDialogPort* files = nullptr);
    ~TFrmWizard() override;

    // Shows the dialog for the record; true when it was finished. False at
    // once for a null record.
    bool Run(TWizardParams* params);
    // Opens the files, reports those that cannot be used and appends the others.
    void AddFiles(const std::vector<std::string>& paths);
    void MoveFile(int from, int to);
    void FillProfiles();
    void UpdateProfileHint();
    void CollectionViewSelect();

    // Pages.
    void StartupClick();
    void VideoFilesClick();
    void MenuSettingsClick();
    void ProjectSettingsClick();
    void FinishClick();
    // The file list.
    void LvVideoFilesInsert();
    void LvVideoFilesDeletion();
    void LvVideoFilesSelectItem();
    void BtnAddVideoClick();
    void BtnRemoveVideoClick();
    void BtnRemoveAllClick();
    // A row dragged to the point (list viewport pixels); false where no row is.
    bool LvVideoFilesDragOver(const QPoint& point);
    void LvVideoFilesEndDrag(const QPoint& point);
    void MoveUpClick();
    void MoveDownClick();
    void BtnPrevFileClick();
    void BtnNextFileClick();
    // The rest.
    void RbWizardModeClick();
    void RbAdvancedModeClick();
    void CbxSystemChange();
    void CbxProfileChange();
    void ChaptersCreationModeClick(QRadioButton* clicked);
    void BrowseBgMusicClick();
    void BtnClearBgMusicClick();

    void ProcessVideoFile(int32_t ID, int32_t Percent, int16_t* Cancel) override;

    // The 1-based page shown, and the page count of the running call.
    int CurrentPage() const;
    int PageCount() const { return fPageCount; }
    // The files accepted, parallel to the rows.
    const std::vector<Evo::Ref<TMediaFile>>& MediaFiles() const { return fMediaFiles; }
    bool IsLoading() const { return fLoading; }

    // Opens media files; empty: TMediaFile::CreateFromFile. Tests answer with codes.
    MediaFileOpener fCreateMediaFile;
    // "Learn More..." of the copy-protected message; empty: nothing opens.
    std::function<void()> OnLearnMore;
    // Where the last source request went: tests read it.
    std::string fRequestedSource;

    QWidget* PnHead;
    QWidget* PnWhite;
    QLabel* LblHead;
    QLabel* LblStep;
    QLabel* LblDescription;
    QStackedWidget* PnPages;
    QWidget* PnControls;
    QPushButton* BtnNext;
    QPushButton* BtnBack;
    QPushButton* BtnCancel;

    QWidget* PnStartup;
    QLabel* LblWelcome;
    QLabel* LblChoose;
    QLabel* ImgLogo;
    QRadioButton* RbWizardMode;
    QRadioButton* RbAdvancedMode;
    QCheckBox* CbNoShowNextTime;

    QWidget* PnVideoFiles;
    QTreeWidget* LvVideoFiles;
    QPushButton* BtnAddVideo;
    QPushButton* BtnRemoveVideo;
    QPushButton* BtnRemoveAll;
    QToolButton* BtnMoveUp;
    QToolButton* BtnMoveDown;
    QMenu* PmVideoFiles;
    QAction* MiAddVideo;
    QAction* MiRemoveVideo;
    QAction* MiRemoveAll;
    QAction* MiMoveUp;
    QAction* MiMoveDown;
    TFramePlayer* FramePlayer;
    QToolButton* BtnPrevFile;
    QToolButton* BtnNextFile;

    QWidget* PnMenuSettings;
    QLabel* LblSelectStyle;
    QWidget* PnStyles;
    TCollectionView* CollectionView;
    QRadioButton* RbNoCreateChapters;
    QRadioButton* RbChaptersInterval;
    QSpinBox* SeChaptersInterval;
    QLabel* LblMinutes;
    QRadioButton* RbChaptersFile;
    QRadioButton* RbChaptersSpread;
    QSpinBox* SeChaptersCount;
    QLabel* LblChapters;
    QLabel* LblBgMusic;
    QLineEdit* EdBgMusic;
    QToolButton* BtnBrowseBgMusic;
    QToolButton* BtnClearBgMusic;

    QWidget* PnProjectSettings;
    QLabel* LblSystem;
    QComboBox* CbxSystem;
    QLabel* LblProfile;
    QComboBox* CbxProfile;
    QLabel* LblAspect;
    QComboBox* CbxAspect;
    QLabel* LblDiskFormat;
    QComboBox* CbxDiskFormat;
    QLabel* LblFormatDescription;
    TNCTFormShadow* FormShadow;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateHead();
    void CreateControls();
    void CreateStartPage();
    void CreateFilesPage();
    void CreateMenuPage();
    void CreateProjectPage();
    void ConnectHandlers();
    void FillTables();
    // Shows the page with its texts; next and back are the buttons' targets.
    void ShowPage(QWidget* panel, int number, int title, int description, std::function<void()> back,
                  std::function<void()> next, bool nextFinishes);
    void ResetControls();
    void SelectStartProfile();
    void ReadResults();
    // Registers with the media cache while files or music are being opened.
    void SetLoading(bool loading);
    // The message for a file that cannot be used; true when it was refused.
    bool RefuseFile(const std::string& path, const Evo::Ref<TMediaFile>& file, int32_t result,
                    const std::string& suffix);
    void ShowFileError(int key, const std::string& path, const std::string& suffix);
    // The text IDS_<id> of the wizard's texts.
    std::string Text(int id) const;
    void SetFileCommandsEnabled(int row);
    void SelectRow(int row);
    int SelectedRow() const;
    void RequestSource(const std::string& description);
    void PlacePlayerFileButtons();
    void Pause();

    FormTexts fTexts;
    std::string fStylePrefix;
    Platform::FileDialogPort* fFiles;
    std::unique_ptr<TFrmProgress> fProgress;
    std::vector<Evo::Ref<TMediaFile>> fMediaFiles;
    TWizardParams* fParams = nullptr;
    std::unique_ptr<TFramePlayerEx> fSourceLoader;
    std::vector<std::string> fPendingFiles;
    bool fPendingUnused = false;
    int fPageCount = 4;
    bool fLoading = false;
    bool fObserving = false;
};
