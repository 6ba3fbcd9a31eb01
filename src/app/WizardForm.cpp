// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/WizardForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/AppConstants.h"
#include "app/VideoFileOpening.h"
#include "app/WizardParams.h"
#include "designer/CollectionView.h"
#include "designer/FilterManager.h"
#include "designer/Preset.h"
#include "designer/PresetCollection.h"
#include "dvd/DVDConstants.h"
#include "media/MediaSources.h"
#include "media/TimedSources.h"
#include "platform/ShellPorts.h"
#include "platform/av/Result.h"
#include "platform/skin/SkinPanel.h"
#include "player/FramePlayer.h"
#include "player/FramePlayerEx.h"
#include "skinned/FormShadow.h"
#include "utils/MessageDlg.h"
#include "utils/ProgressBox.h"
#include "utils/SkinModule.h"
#include "utils/TextHelpers.h"

namespace {

constexpr QSize kClientSize(573, 360);
constexpr int kHeadHeight = 58;
constexpr int kControlsHeight = 40;
constexpr QSize kButtonSize(75, 23);
constexpr int kMargin = 8;

constexpr int kNext = 0;
constexpr int kFinish = 1;
constexpr int kStartTitle = 2;
constexpr int kSkipped = 6;
constexpr int kStepText = 7;
constexpr int kCannotLoad = 8;
constexpr int kNoVideo = 9;
constexpr int kTooSmall = 10;
constexpr int kCopyProtected = 11;
constexpr int kStartDescription = 12;
constexpr int kNoAudio = 16;
// Milliseconds; a shorter music file is refused.
constexpr double kShortestFile = 2000;
// The source loader's action: the new source starts paused.
constexpr int32_t kStartPaused = 2;

constexpr std::string_view kAudioFilter =
    "All Supported Audio Files|*.wav;*.mp3;*.wma|All Supported Media "
    "Files|*.wav;*.mp3;*.wma;*.avi;*.wmv;*.mpg;"
    "*.flv;*.vob;*.ifo|WAV Files (*.wav)|*.wav|MP3 Files (*.mp3)|*.mp3|WMA Files (*.wma)|*.wma|All files|*.*";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The file list: a drag moves rows only through the wizard's handlers, so
// that the rows, the file list and the media list stay parallel.
class TVideoFilesList : public QTreeWidget {
public:
    TVideoFilesList(QWidget* parent, TFrmWizard& wizard) : QTreeWidget(parent), fWizard(wizard) {}

protected:
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (event->source() == this && fWizard.LvVideoFilesDragOver(event->position().toPoint()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override {
        if (event->source() != this) return event->ignore();
        fWizard.LvVideoFilesEndDrag(event->position().toPoint());
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }

private:
    TFrmWizard& fWizard;
};

}  // namespace

TFrmWizard::TFrmWizard(QWidget* mainForm, Platform::FileDialogPort* files)
    : QDialog(mainForm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fTexts("TFrmWizard"),
      fFiles(files) {
    setFixedSize(kClientSize);
    setWindowTitle(Q(fTexts.Text("Caption")));
    CreateHead();
    CreateControls();
    PnPages = new QStackedWidget(this);
    PnPages->setGeometry(0, kHeadHeight, kClientSize.width(),
                         kClientSize.height() - kHeadHeight - kControlsHeight);
    CreateStartPage();
    CreateFilesPage();
    CreateMenuPage();
    CreateProjectPage();
    FillTables();
    ConnectHandlers();
    fStylePrefix = LblSelectStyle->text().toStdString();
    fProgress = std::make_unique<TFrmProgress>(this);
    fSourceLoader = std::make_unique<TFramePlayerEx>(FramePlayer);
    FormShadow = new TNCTFormShadow(this);
    FormShadow->SetSkinDataName("FormNoShadow");
    if (::SkinData != nullptr) FormShadow->SetSkinData(&::SkinData->GlobalSkinData);
}

TFrmWizard::~TFrmWizard() {
    // The list's model resets while the widgets go; this form is gone then.
    LvVideoFiles->model()->disconnect(this);
    SetLoading(false);
    fSourceLoader.reset();
    fMediaFiles.clear();
}

void TFrmWizard::CreateHead() {
    PnHead = new QWidget(this);
    PnHead->setGeometry(0, 0, kClientSize.width(), kHeadHeight);
    PnWhite = new QWidget(PnHead);
    PnWhite->setGeometry(0, 0, kClientSize.width(), kHeadHeight - 2);
    PnWhite->setAutoFillBackground(true);
    QPalette white = PnWhite->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    PnWhite->setPalette(white);
    LblHead = new QLabel(PnWhite);
    QFont bold = LblHead->font();
    bold.setBold(true);
    LblHead->setFont(bold);
    LblHead->setGeometry(kMargin, 4, 400, 18);
    LblStep = new QLabel(PnWhite);
    LblStep->setGeometry(kClientSize.width() - 108, 4, 100, 18);
    LblStep->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblDescription = new QLabel(PnWhite);
    LblDescription->setGeometry(kMargin * 2, 22, kClientSize.width() - 3 * kMargin, 32);
    LblDescription->setWordWrap(true);
}

void TFrmWizard::CreateControls() {
    PnControls = new QWidget(this);
    PnControls->setGeometry(0, kClientSize.height() - kControlsHeight, kClientSize.width(), kControlsHeight);
    const int top = (kControlsHeight - kButtonSize.height()) / 2;
    BtnCancel = new QPushButton(Q(fTexts.Text("BtnCancel")), PnControls);
    BtnCancel->setGeometry(
        QRect(QPoint(kClientSize.width() - kMargin - kButtonSize.width(), top), kButtonSize));
    BtnNext = new QPushButton(PnControls);
    BtnNext->setGeometry(BtnCancel->geometry().translated(-kButtonSize.width() - 2 * kMargin, 0));
    BtnNext->setDefault(true);
    BtnBack = new QPushButton(Q(fTexts.Text("BtnBack")), PnControls);
    BtnBack->setGeometry(BtnNext->geometry().translated(-kButtonSize.width() - 2, 0));
}

void TFrmWizard::CreateStartPage() {
    PnStartup = new QWidget(PnPages);
    PnPages->addWidget(PnStartup);
    ImgLogo = new QLabel(PnStartup);
    ImgLogo->setGeometry(kMargin, kMargin, 140, 200);
    LblWelcome = new QLabel(Q(fTexts.Text("LblWelcome")), PnStartup);
    QFont large = LblWelcome->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 4);
    LblWelcome->setFont(large);
    LblWelcome->setGeometry(170, 24, 390, 28);
    LblChoose = new QLabel(Q(fTexts.Text("LblChoose")), PnStartup);
    LblChoose->setGeometry(170, 64, 390, 20);
    RbWizardMode = new QRadioButton(Q(fTexts.Text("RbWizardMode")), PnStartup);
    RbWizardMode->setGeometry(190, 96, 360, 22);
    RbAdvancedMode = new QRadioButton(Q(fTexts.Text("RbAdvancedMode")), PnStartup);
    RbAdvancedMode->setGeometry(190, 124, 360, 22);
    CbNoShowNextTime = new QCheckBox(Q(fTexts.Text("CbNoShowNextTime")), PnStartup);
    CbNoShowNextTime->setGeometry(170, 228, 390, 22);
}

void TFrmWizard::CreateFilesPage() {
    PnVideoFiles = new QWidget(PnPages);
    PnPages->addWidget(PnVideoFiles);
    auto* list = new TVideoFilesList(PnVideoFiles, *this);
    LvVideoFiles = list;
    LvVideoFiles->setGeometry(kMargin, kMargin, 184, 206);
    LvVideoFiles->setColumnCount(1);
    LvVideoFiles->setHeaderHidden(true);
    LvVideoFiles->setRootIsDecorated(false);
    LvVideoFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    LvVideoFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    LvVideoFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LvVideoFiles->setDragDropMode(QAbstractItemView::InternalMove);
    LvVideoFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    const int buttonsTop = 2 * kMargin + 206;
    BtnAddVideo = new QPushButton(Q(fTexts.Text("BtnAddVideo")), PnVideoFiles);
    BtnAddVideo->setGeometry(kMargin, buttonsTop, 58, 23);
    BtnRemoveVideo = new QPushButton(Q(fTexts.Text("BtnRemoveVideo")), PnVideoFiles);
    BtnRemoveVideo->setGeometry(kMargin + 63, buttonsTop, 58, 23);
    BtnRemoveAll = new QPushButton(Q(fTexts.Text("BtnRemoveAll")), PnVideoFiles);
    BtnRemoveAll->setGeometry(kMargin + 126, buttonsTop, 58, 23);
    BtnMoveUp = new QToolButton(PnVideoFiles);
    BtnMoveUp->setArrowType(Qt::UpArrow);
    BtnMoveUp->setToolTip(Q(fTexts.Text("BtnMoveUp.Hint")));
    BtnMoveUp->setGeometry(kMargin + 188, kMargin, 22, 22);
    BtnMoveDown = new QToolButton(PnVideoFiles);
    BtnMoveDown->setArrowType(Qt::DownArrow);
    BtnMoveDown->setToolTip(Q(fTexts.Text("BtnMoveDown.Hint")));
    BtnMoveDown->setGeometry(kMargin + 188, kMargin + 26, 22, 22);
    PmVideoFiles = new QMenu(this);
    MiAddVideo = PmVideoFiles->addAction(Q(fTexts.Text("MiAddVideo")));
    MiRemoveVideo = PmVideoFiles->addAction(Q(fTexts.Text("MiRemoveVideo")));
    MiRemoveAll = PmVideoFiles->addAction(Q(fTexts.Text("MiRemoveAll")));
    MiMoveUp = PmVideoFiles->addAction(Q(fTexts.Text("MiMoveUp")));
    MiMoveDown = PmVideoFiles->addAction(Q(fTexts.Text("MiMoveDown")));
    FramePlayer = new TFramePlayer(PnVideoFiles);
    FramePlayer->setGeometry(224, 0, kClientSize.width() - 224 - kMargin, PnPages->height());
    BtnPrevFile = new QToolButton(FramePlayer->pnlControls);
    BtnPrevFile->setArrowType(Qt::LeftArrow);
    BtnPrevFile->setToolTip(Q(fTexts.Text("BtnPrevFile.Hint")));
    BtnNextFile = new QToolButton(FramePlayer->pnlControls);
    BtnNextFile->setArrowType(Qt::RightArrow);
    BtnNextFile->setToolTip(Q(fTexts.Text("BtnNextFile.Hint")));
    FramePlayer->pnlControls->installEventFilter(this);
    PlacePlayerFileButtons();
}

void TFrmWizard::CreateMenuPage() {
    PnMenuSettings = new QWidget(PnPages);
    PnPages->addWidget(PnMenuSettings);
    LblSelectStyle = new QLabel(Q(fTexts.Text("LblSelectStyle")), PnMenuSettings);
    LblSelectStyle->setGeometry(kMargin, 4, 300, 18);
    PnStyles = new QWidget(PnMenuSettings);
    PnStyles->setGeometry(kMargin, 24, kClientSize.width() - 2 * kMargin, 130);
    CollectionView = new TCollectionView(PnStyles);
    CollectionView->setGeometry(0, 0, PnStyles->width(), PnStyles->height());
    const int left = kMargin;
    const auto radio = [this](const char* name, int top, int width) {
        auto* button = new QRadioButton(Q(fTexts.Text(name)), PnMenuSettings);
        button->setGeometry(kMargin, top, width, 20);
        return button;
    };
    // A choice with its number and the number's unit after it.
    const auto counted = [this, left](QSpinBox*& spin, int minimum, int maximum, QLabel*& unit,
                                      const char* unitName, int top) {
        spin = new QSpinBox(PnMenuSettings);
        spin->setRange(minimum, maximum);
        spin->setGeometry(left + 192, top - 1, 52, 22);
        unit = new QLabel(Q(fTexts.Text(unitName)), PnMenuSettings);
        unit->setGeometry(left + 250, top, 60, 20);
    };
    RbNoCreateChapters = radio("RbNoCreateChapters", 160, 260);
    RbChaptersInterval = radio("RbChaptersInterval", 182, 190);
    counted(SeChaptersInterval, 5, 100, LblMinutes, "LblMinutes", 182);
    RbChaptersFile = radio("RbChaptersFile", 204, 260);
    RbChaptersSpread = radio("RbChaptersSpread", 226, 190);
    counted(SeChaptersCount, 1, 128, LblChapters, "LblChapters", 226);
    const int musicLeft = 330;
    LblBgMusic = new QLabel(Q(fTexts.Text("LblBgMusic")), PnMenuSettings);
    LblBgMusic->setGeometry(musicLeft, 182, 200, 18);
    EdBgMusic = new QLineEdit(PnMenuSettings);
    EdBgMusic->setReadOnly(true);
    EdBgMusic->setGeometry(musicLeft, 202, 170, 22);
    EdBgMusic->installEventFilter(this);
    BtnBrowseBgMusic = new QToolButton(PnMenuSettings);
    BtnBrowseBgMusic->setText(Q(fTexts.Text("BtnBrowseBgMusic")));
    BtnBrowseBgMusic->setGeometry(musicLeft + 174, 202, 26, 22);
    BtnClearBgMusic = new QToolButton(PnMenuSettings);
    BtnClearBgMusic->setText("X");
    BtnClearBgMusic->setGeometry(musicLeft + 204, 202, 26, 22);
}

void TFrmWizard::CreateProjectPage() {
    PnProjectSettings = new QWidget(PnPages);
    PnPages->addWidget(PnProjectSettings);
    const auto row = [this](QLabel*& label, const char* name, QComboBox*& box, const char* boxName, int top) {
        label = new QLabel(Q(fTexts.Text(name)), PnProjectSettings);
        label->setGeometry(120, top, 100, 22);
        box = new QComboBox(PnProjectSettings);
        box->setGeometry(230, top, 220, 22);
        box->setToolTip(Q(fTexts.Text(std::string(boxName) + ".Hint")));
    };
    row(LblSystem, "LblSystem", CbxSystem, "CbxSystem", 20);
    row(LblProfile, "LblProfile", CbxProfile, "CbxProfile", 52);
    row(LblAspect, "LblAspect", CbxAspect, "CbxAspect", 84);
    row(LblDiskFormat, "LblDiskFormat", CbxDiskFormat, "CbxDiskFormat", 116);
    LblFormatDescription = new QLabel(Q(fTexts.Text("LblFormatDescription")), PnProjectSettings);
    LblFormatDescription->setGeometry(120, 160, 330, 48);
    LblFormatDescription->setWordWrap(true);
}

void TFrmWizard::FillTables() {
    for (const TDVDOutputAspectRow& aspect : TDVDOutputAspect)
        CbxAspect->addItem(Q(std::to_string(aspect.RatioX) + ":" + std::to_string(aspect.RatioY) + " " +
                             std::string(aspect.Name)));
    for (const TDVDOutputFormatRow& disc : TDVDOutputFormat)
        CbxDiskFormat->addItem(Q(std::string(disc.Name)));
    for (const TDVDOutputSystemRow& system : TDVDOutputSystem)
        CbxSystem->addItem(Q(std::string(system.Name)));
}

void TFrmWizard::ConnectHandlers() {
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(LvVideoFiles->model(), &QAbstractItemModel::rowsInserted, this, [this] { LvVideoFilesInsert(); });
    // Clear resets the model rather than removing rows.
    const auto rowsGone = [this] {
        if (LvVideoFiles->topLevelItemCount() == 0) LvVideoFilesDeletion();
    };
    connect(LvVideoFiles->model(), &QAbstractItemModel::rowsRemoved, this, rowsGone);
    connect(LvVideoFiles->model(), &QAbstractItemModel::modelReset, this, rowsGone);
    connect(LvVideoFiles, &QTreeWidget::itemSelectionChanged, this, [this] { LvVideoFilesSelectItem(); });
    connect(LvVideoFiles, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        PmVideoFiles->popup(LvVideoFiles->viewport()->mapToGlobal(point));
    });
    connect(BtnAddVideo, &QPushButton::clicked, this, [this] { BtnAddVideoClick(); });
    connect(BtnRemoveVideo, &QPushButton::clicked, this, [this] { BtnRemoveVideoClick(); });
    connect(BtnRemoveAll, &QPushButton::clicked, this, [this] { BtnRemoveAllClick(); });
    connect(BtnMoveUp, &QToolButton::clicked, this, [this] { MoveUpClick(); });
    connect(BtnMoveDown, &QToolButton::clicked, this, [this] { MoveDownClick(); });
    connect(MiAddVideo, &QAction::triggered, this, [this] { BtnAddVideoClick(); });
    connect(MiRemoveVideo, &QAction::triggered, this, [this] { BtnRemoveVideoClick(); });
    connect(MiRemoveAll, &QAction::triggered, this, [this] { BtnRemoveAllClick(); });
    connect(MiMoveUp, &QAction::triggered, this, [this] { MoveUpClick(); });
    connect(MiMoveDown, &QAction::triggered, this, [this] { MoveDownClick(); });
    connect(BtnPrevFile, &QToolButton::clicked, this, [this] { BtnPrevFileClick(); });
    connect(BtnNextFile, &QToolButton::clicked, this, [this] { BtnNextFileClick(); });
    connect(RbWizardMode, &QRadioButton::clicked, this, [this] { RbWizardModeClick(); });
    connect(RbAdvancedMode, &QRadioButton::clicked, this, [this] { RbAdvancedModeClick(); });
    connect(CbxSystem, &QComboBox::activated, this, [this] { CbxSystemChange(); });
    connect(CbxProfile, &QComboBox::activated, this, [this] { CbxProfileChange(); });
    for (QRadioButton* mode : {RbNoCreateChapters, RbChaptersInterval, RbChaptersFile, RbChaptersSpread})
        connect(mode, &QRadioButton::clicked, this, [this, mode] { ChaptersCreationModeClick(mode); });
    connect(BtnBrowseBgMusic, &QToolButton::clicked, this, [this] { BrowseBgMusicClick(); });
    connect(BtnClearBgMusic, &QToolButton::clicked, this, [this] { BtnClearBgMusicClick(); });
    CollectionView->OnSelect = [this](TCollectionView&) { CollectionViewSelect(); };
}

// The frame lays out its strip on resize; the file buttons take the places
// of its frame-step buttons once it has.
bool TFrmWizard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FramePlayer->pnlControls && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this, [this] { PlacePlayerFileButtons(); }, Qt::QueuedConnection);
    if (watched == EdBgMusic && event->type() == QEvent::MouseButtonDblClick) BrowseBgMusicClick();
    return QDialog::eventFilter(watched, event);
}

void TFrmWizard::PlacePlayerFileButtons() {
    BtnPrevFile->setGeometry(FramePlayer->btnPrevFrame->geometry());
    BtnNextFile->setGeometry(FramePlayer->btnNextFrame->geometry());
    FramePlayer->btnPrevFrame->hide();
    FramePlayer->btnNextFrame->hide();
    BtnPrevFile->show();
    BtnNextFile->show();
}

void TFrmWizard::showEvent(QShowEvent* event) {
    if (QWidget* owner = parentWidget(); owner != nullptr)
        move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}

void TFrmWizard::closeEvent(QCloseEvent* event) {
    Pause();
    QDialog::closeEvent(event);
}

void TFrmWizard::Pause() {
    FramePlayer->Pause(TFramePlayer::LockWait::kWait);
}

bool TFrmWizard::Run(TWizardParams* params) {
    if (params == nullptr) return false;
    fParams = params;
    fPendingFiles = std::move(params->files);
    params->files.clear();
    fPendingUnused = true;
    ResetControls();
    fPageCount = params->withoutProjectSettings ? 3 : 4;
    StartupClick();
    const int result = exec();
    Pause();
    ReadResults();
    fPendingFiles.clear();
    fPendingUnused = false;
    LvVideoFiles->clear();
    fMediaFiles.clear();
    fParams = nullptr;
    return result == QDialog::Accepted;
}

void TFrmWizard::ResetControls() {
    LvVideoFiles->clear();
    fMediaFiles.clear();
    TPresetCollection* collection = fParams->collection;
    CollectionView->SetCollection(collection);
    CollectionView->SetCategoriesVisible(collection != nullptr &&
                                         collection->GetFilterManager().GetCount() > 0);
    CollectionView->SetItemIndex(0);
    RbChaptersFile->setChecked(true);
    ChaptersCreationModeClick(RbChaptersFile);
    for (QWidget* command :
         std::initializer_list<QWidget*>{BtnRemoveAll, BtnRemoveVideo, BtnMoveUp, BtnMoveDown})
        command->setEnabled(false);
    for (QAction* command : {MiRemoveAll, MiRemoveVideo, MiMoveUp, MiMoveDown}) command->setEnabled(false);
    BtnBack->hide();
    BtnNext->setText(Q(Text(kNext)));
    RbWizardMode->setChecked(true);
    CbNoShowNextTime->setChecked(fParams->doNotShowAgain);
    SeChaptersInterval->setValue(10);
    SeChaptersCount->setValue(20);
    EdBgMusic->clear();
    const auto tableIndex = [](int32_t index) { return index == 0 || index == 1 ? index : 0; };
    CbxAspect->setCurrentIndex(tableIndex(fParams->aspectIndex));
    CbxDiskFormat->setCurrentIndex(tableIndex(fParams->discIndex));
    CbxProfile->setCurrentIndex(-1);
    CbxSystem->setCurrentIndex(-1);
    SelectStartProfile();
}

void TFrmWizard::SelectStartProfile() {
    const QM3::MPEG2Profile* profile = nullptr;
    if (fParams->profiles != nullptr && fParams->profileIndex >= 0 &&
        fParams->profileIndex < fParams->profiles->Profiles.Count())
        profile = fParams->profiles->Profiles.Get(fParams->profileIndex);
    if (profile == nullptr) {
        CbxSystem->setCurrentIndex(0);
        FillProfiles();
        CbxProfile->setCurrentIndex(CbxProfile->count() > 0 ? 0 : -1);
        UpdateProfileHint();
        return;
    }
    for (int system = 0; system < static_cast<int>(TDVDOutputSystem.size()); ++system) {
        if (std::abs(TDVDOutputSystem[system].FrameRate - profile->GetFrameRate()) < 0.5) {
            CbxSystem->setCurrentIndex(system);
            FillProfiles();
        }
    }
    if (CbxSystem->currentIndex() < 0) {
        CbxSystem->setCurrentIndex(0);
        FillProfiles();
    }
    CbxProfile->setCurrentIndex(CbxProfile->findData(QVariant::fromValue(static_cast<const void*>(profile))));
    UpdateProfileHint();
}

void TFrmWizard::ReadResults() {
    fParams->menuStyleIndex = CollectionView->ItemIndex();
    CollectionView->SetCollection(nullptr);
    if (RbChaptersFile->isChecked()) {
        fParams->chapterMode = 0;
        fParams->chapterValue = 0;
    } else if (RbChaptersInterval->isChecked()) {
        fParams->chapterMode = 1;
        fParams->chapterValue = SeChaptersInterval->value();
    } else if (RbChaptersSpread->isChecked()) {
        fParams->chapterMode = 2;
        fParams->chapterValue = SeChaptersCount->value();
    } else {
        fParams->chapterMode = -1;
        fParams->chapterValue = 0;
    }
    if (fParams->profiles != nullptr && fParams->profiles->Profiles.Count() > 0) {
        const void* chosen = CbxProfile->currentData().value<const void*>();
        fParams->profileIndex = -1;
        for (int32_t i = 0; i < fParams->profiles->Profiles.Count(); ++i) {
            if (fParams->profiles->Profiles.Get(i) == chosen) {
                fParams->profileIndex = i;
                break;
            }
        }
    }
    fParams->aspectIndex = CbxAspect->currentIndex();
    fParams->discIndex = CbxDiskFormat->currentIndex();
    fParams->doNotShowAgain = CbNoShowNextTime->isChecked();
    fParams->backgroundMusic = EdBgMusic->text().toStdString();
}

int TFrmWizard::CurrentPage() const {
    return PnPages->currentIndex() + 1;
}

void TFrmWizard::ShowPage(QWidget* panel, int number, int title, int description, std::function<void()> back,
                          std::function<void()> next, bool nextFinishes) {
    Pause();
    PnPages->setCurrentWidget(panel);
    LblHead->setText(Q(Text(title)));
    LblDescription->setText(Q(Text(description)));
    LblStep->setText(
        Q(ZEZEVIVE::FormatString(Text(kStepText), std::to_string(number), std::to_string(fPageCount))));
    BtnBack->setVisible(static_cast<bool>(back));
    BtnBack->disconnect();
    if (back) connect(BtnBack, &QPushButton::clicked, this, std::move(back));
    BtnNext->setText(Q(Text(nextFinishes ? kFinish : kNext)));
    BtnNext->disconnect();
    connect(BtnNext, &QPushButton::clicked, this, std::move(next));
}

void TFrmWizard::StartupClick() {
    SetLoading(false);
    ShowPage(
        PnStartup, 1, kStartTitle, kStartDescription, {}, [this] { VideoFilesClick(); }, false);
    if (RbAdvancedMode->isChecked()) RbAdvancedModeClick();
}

void TFrmWizard::VideoFilesClick() {
    if (RbAdvancedMode->isChecked()) {
        reject();
        return;
    }
    ShowPage(
        PnVideoFiles, 2, kStartTitle + 1, kStartDescription + 1, [this] { StartupClick(); },
        [this] { MenuSettingsClick(); }, false);
    FramePlayer->Seek(0);
    if (fPendingUnused) {
        fPendingUnused = false;
        const std::vector<std::string> pending = std::move(fPendingFiles);
        fPendingFiles.clear();
        if (!pending.empty()) AddFiles(pending);
    }
}

void TFrmWizard::MenuSettingsClick() {
    const bool last = fPageCount == 3;
    ShowPage(
        PnMenuSettings, 3, kStartTitle + 2, kStartDescription + 2, [this] { VideoFilesClick(); },
        [this, last] { last ? FinishClick() : ProjectSettingsClick(); }, last);
}

void TFrmWizard::ProjectSettingsClick() {
    ShowPage(
        PnProjectSettings, 4, kStartTitle + 3, kStartDescription + 3, [this] { MenuSettingsClick(); },
        [this] { FinishClick(); }, true);
}

void TFrmWizard::FinishClick() {
    Pause();
    accept();
}

void TFrmWizard::RbWizardModeClick() {
    BtnNext->setText(Q(Text(kNext)));
}

void TFrmWizard::RbAdvancedModeClick() {
    BtnNext->setText(Q(Text(kFinish)));
}

void TFrmWizard::SetLoading(bool loading) {
    fLoading = loading;
    TimeLineEditing::VideoFilesCache* cache = TimeLineEditing::VideoFilesCacheInstance.get();
    if (cache == nullptr || loading == fObserving) return;
    if (loading)
        cache->GetEventsDispatcher()->AddReceiver(this, false);
    else
        cache->GetEventsDispatcher()->RemoveReceiver(this);
    fObserving = loading;
}

// The cache's workers report too; only reports on the GUI thread reach the box.
void TFrmWizard::ProcessVideoFile(int32_t, int32_t Percent, int16_t* Cancel) {
    if (QThread::currentThread() != thread() || !fLoading) return;
    fProgress->SetProgress(std::trunc(fProgress->fProgress) + static_cast<float>(Percent) * 0.01f, "");
    if (fProgress->fCancelled) *Cancel = -1;
}

std::string TFrmWizard::Text(int id) const {
    return fTexts.Text("IDS_" + std::to_string(id));
}

void TFrmWizard::ShowFileError(int key, const std::string& path, const std::string& suffix) {
    Formmain::ShowFileError(Text(key), path, suffix);
}

bool TFrmWizard::RefuseFile(const std::string& path, const Evo::Ref<TMediaFile>& file, int32_t result,
                            const std::string& suffix) {
    const Formmain::VideoRefusalTexts texts{Text(kCannotLoad), Text(kNoVideo), Text(kTooSmall),
                                            Text(kCopyProtected), fTexts.Text("LearnMore")};
    return Formmain::RefuseVideoFile(texts, path, file, result, suffix, mbCancel, OnLearnMore);
}

void TFrmWizard::AddFiles(const std::vector<std::string>& paths) {
    const std::string suffix = paths.size() > 1 ? Text(kSkipped) : std::string();
    setEnabled(false);
    fProgress->ShowProgress(static_cast<int32_t>(paths.size()), false, "");
    SetLoading(true);
    for (const std::string& path : paths) {
        int32_t result = AV::S_OK;
        const Evo::Ref<TMediaFile> file = Formmain::OpenMediaFile(fCreateMediaFile, path, false, &result);
        if (!RefuseFile(path, file, result, suffix)) {
            // The media file first, so that selecting the row previews it.
            fMediaFiles.push_back(file);
            fParams->files.push_back(path);
            auto* row = new QTreeWidgetItem(LvVideoFiles,
                                            QStringList(Q(std::filesystem::path(path).filename().string())));
            LvVideoFiles->setCurrentItem(row);
        }
        fProgress->AdvanceProgress(1, "");
    }
    SetLoading(false);
    setEnabled(true);
    fProgress->HideProgress();
    SelectRow(LvVideoFiles->topLevelItemCount() - 1);
}

int TFrmWizard::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = LvVideoFiles->selectedItems();
    return selected.isEmpty() ? -1 : LvVideoFiles->indexOfTopLevelItem(selected.front());
}

void TFrmWizard::SelectRow(int row) {
    if (QTreeWidgetItem* item = LvVideoFiles->topLevelItem(row); item != nullptr) {
        LvVideoFiles->setCurrentItem(item);
        LvVideoFiles->scrollToItem(item);
    }
}

void TFrmWizard::BtnAddVideoClick() {
    Pause();
    Platform::QtFileDialogPort desktop;
    Platform::FileDialogPort& dialogs = fFiles != nullptr ? *fFiles : desktop;
    Platform::FileDialogRequest request;
    request.filter = Formmain::kVideoFilter;
    request.multiSelect = true;
    const Platform::FileDialogResult chosen = dialogs.Open(request);
    if (chosen.chosen) AddFiles(chosen.paths);
}

void TFrmWizard::BtnRemoveVideoClick() {
    const int row = SelectedRow();
    if (row < 0) return;
    Pause();
    fParams->files.erase(fParams->files.begin() + row);
    fMediaFiles.erase(fMediaFiles.begin() + row);
    delete LvVideoFiles->takeTopLevelItem(row);
    if (LvVideoFiles->topLevelItemCount() > 0) SelectRow(row > 0 ? row - 1 : 0);
}

void TFrmWizard::BtnRemoveAllClick() {
    Pause();
    LvVideoFiles->clear();
    fParams->files.clear();
    fMediaFiles.clear();
}

void TFrmWizard::MoveFile(int from, int to) {
    const int count = LvVideoFiles->topLevelItemCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    std::vector<std::string>& files = fParams->files;
    const std::string path = files[from];
    files.erase(files.begin() + from);
    files.insert(files.begin() + to, path);
    if (from < static_cast<int>(fMediaFiles.size()) && to < static_cast<int>(fMediaFiles.size())) {
        Evo::Ref<TMediaFile> file = fMediaFiles[from];
        fMediaFiles.erase(fMediaFiles.begin() + from);
        fMediaFiles.insert(fMediaFiles.begin() + to, file);
    }
    QTreeWidgetItem* copy = LvVideoFiles->topLevelItem(from)->clone();
    LvVideoFiles->insertTopLevelItem(from < to ? to + 1 : to, copy);
    delete LvVideoFiles->takeTopLevelItem(from < to ? from : from + 1);
    SelectRow(LvVideoFiles->indexOfTopLevelItem(copy));
}

void TFrmWizard::MoveUpClick() {
    Pause();
    const int row = SelectedRow();
    if (row > 0) MoveFile(row, row - 1);
}

void TFrmWizard::MoveDownClick() {
    Pause();
    const int row = SelectedRow();
    if (row >= 0 && row + 1 < LvVideoFiles->topLevelItemCount()) MoveFile(row, row + 1);
}

bool TFrmWizard::LvVideoFilesDragOver(const QPoint& point) {
    Pause();
    return LvVideoFiles->itemAt(point) != nullptr;
}

void TFrmWizard::LvVideoFilesEndDrag(const QPoint& point) {
    QTreeWidgetItem* target = LvVideoFiles->itemAt(point);
    if (target != nullptr) MoveFile(SelectedRow(), LvVideoFiles->indexOfTopLevelItem(target));
}

void TFrmWizard::BtnPrevFileClick() {
    if (const int row = SelectedRow(); row > 0) SelectRow(row - 1);
}

void TFrmWizard::BtnNextFileClick() {
    if (const int row = SelectedRow(); row >= 0) SelectRow(row + 1);
}

void TFrmWizard::LvVideoFilesInsert() {
    BtnRemoveAll->setEnabled(true);
    MiRemoveAll->setEnabled(true);
}

void TFrmWizard::LvVideoFilesDeletion() {
    BtnRemoveAll->setEnabled(false);
    MiRemoveAll->setEnabled(false);
    Pause();
    RequestSource("");
}

void TFrmWizard::SetFileCommandsEnabled(int row) {
    const int count = LvVideoFiles->topLevelItemCount();
    const bool notFirst = row > 0;
    const bool notLast = row >= 0 && row + 1 < count;
    BtnMoveUp->setEnabled(notFirst);
    MiMoveUp->setEnabled(notFirst);
    BtnPrevFile->setEnabled(notFirst);
    BtnMoveDown->setEnabled(notLast);
    MiMoveDown->setEnabled(notLast);
    BtnNextFile->setEnabled(notLast);
}

void TFrmWizard::LvVideoFilesSelectItem() {
    const int row = SelectedRow();
    BtnRemoveVideo->setEnabled(row >= 0);
    MiRemoveVideo->setEnabled(row >= 0);
    if (row < 0) {
        Pause();
        return;
    }
    if (row >= static_cast<int>(fMediaFiles.size())) return;
    SetFileCommandsEnabled(row);
    RequestSource(fMediaFiles[row]->GetSourceXML());
}

void TFrmWizard::RequestSource(const std::string& description) {
    fRequestedSource = description;
    Pause();
    fSourceLoader->RequestSource(description, kStartPaused, -1);
}

void TFrmWizard::FillProfiles() {
    const int system = CbxSystem->currentIndex();
    if (system < 0) return;
    CbxProfile->clear();
    if (fParams == nullptr || fParams->profiles == nullptr) return;
    const double frameRate = TDVDOutputSystem[system].FrameRate;
    for (int32_t i = 0; i < fParams->profiles->Profiles.Count(); ++i) {
        const QM3::MPEG2Profile* profile = fParams->profiles->Profiles.Get(i);
        if (std::abs(profile->GetFrameRate() - frameRate) < 0.5)
            CbxProfile->addItem(Q(profile->Name()), QVariant::fromValue(static_cast<const void*>(profile)));
    }
}

void TFrmWizard::CbxSystemChange() {
    FillProfiles();
    CbxProfile->setCurrentIndex(CbxProfile->count() > 0 ? 0 : -1);
    UpdateProfileHint();
}

void TFrmWizard::CbxProfileChange() {
    UpdateProfileHint();
}

void TFrmWizard::UpdateProfileHint() {
    if (CbxProfile->currentIndex() < 0) return;
    const auto* profile =
        static_cast<const QM3::MPEG2Profile*>(CbxProfile->currentData().value<const void*>());
    if (profile != nullptr) CbxProfile->setToolTip(Q(profile->Description()));
}

void TFrmWizard::CollectionViewSelect() {
    TPresetCollection* collection = CollectionView->GetCollection();
    const int32_t index = CollectionView->ItemIndex();
    if (collection == nullptr || index < 0) return;
    if (const TPreset* preset = collection->GetItem(index); preset != nullptr)
        LblSelectStyle->setText(Q(fStylePrefix + " " + preset->GetName()));
}

void TFrmWizard::ChaptersCreationModeClick(QRadioButton* clicked) {
    const bool interval = clicked == RbChaptersInterval;
    const bool spread = clicked == RbChaptersSpread;
    SeChaptersInterval->setVisible(interval);
    LblMinutes->setVisible(interval);
    SeChaptersCount->setVisible(spread);
    LblChapters->setVisible(spread);
}

void TFrmWizard::BrowseBgMusicClick() {
    Platform::QtFileDialogPort desktop;
    Platform::FileDialogPort& dialogs = fFiles != nullptr ? *fFiles : desktop;
    Platform::FileDialogRequest request;
    request.filter = kAudioFilter;
    const Platform::FileDialogResult chosen = dialogs.Open(request);
    if (!chosen.chosen || chosen.paths.empty()) return;
    const std::string& path = chosen.paths.front();
    fProgress->ShowProgress(1, false, "");
    SetLoading(true);
    int32_t result = AV::S_OK;
    const std::unique_ptr<TimeLineEditing::AudioSource> source =
        TimeLineEditing::AudioSource::CreateFromFile(path, result);
    if (result == AV::E_NO_AUDIO_TRACK)
        ShowFileError(kNoAudio, path, "");
    else if (!source)
        ShowFileError(kCannotLoad, path, "");
    else if (source->GetAudioTracksCount() <= 0)
        ShowFileError(kNoAudio, path, "");
    else if (source->GetDuration() >= kShortestFile)
        EdBgMusic->setText(Q(path));
    else
        ShowFileError(kTooSmall, path, "");
    SetLoading(false);
    fProgress->HideProgress();
}

void TFrmWizard::BtnClearBgMusicClick() {
    EdBgMusic->clear();
}
