// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/ProjectSettingsForm.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QStyle>
#include <QTimer>

#include "build/DiscUsage.h"
#include "dvd/DVDConstants.h"
#include "dvd/DVDProject.h"
#include "evo/EvoNumberText.h"
#include "platform/Types.h"
#include "platform/av/Backend.h"
#include "platform/av/Result.h"
#include "utils/MessageDlg.h"
#include "utils/ValueEdit.h"

namespace {

// The dialog has a fixed size, and the rectangles in the constructor are hand-placed within these
// 460 by 426 pixels, so changing the size means moving the controls too.
constexpr QSize kDesignSize(460, 426);
// Where the highlight and the burning panels share their place.
constexpr QRect kPanelRect(0, 266, 460, 104);
// The 26 pixel high buttons end at 414, and the line above them sits at 378, just below the
// panels, which end at 266 + 104 = 370.
constexpr int kButtonTop = 388;
constexpr int kButtonsGap = 4;
// Milliseconds between showing the build dialog and the drive search. The timer stops on its first
// tick, so this acts as a delay that lets the window appear first, not as a repeating poll.
constexpr int kDrivePollInterval = 100;

QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Builds the controls once. The values come later, from Execute, so one form can be run
// repeatedly. The widgets belong to their Qt parents and need no deletion here. The window hints
// leave a title bar without a close button.
TFrmProjectSettings::TFrmProjectSettings(QWidget* owner, Platform::ColorChooser* chooser)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      CbxSystem(new QComboBox(this)),
      CbxProfile(new QComboBox(this)),
      CbxAspect(new QComboBox(this)),
      CbxDiskFormat(new QComboBox(this)),
      PbDiskUsage(new QProgressBar(this)),
      PnMenuSettings(new QWidget(this)),
      BtnSelectionColor(new QPushButton(PnMenuSettings)),
      VeTransp(new TValueEdit(PnMenuSettings)),
      VeSize(new TValueEdit(PnMenuSettings)),
      PnBurn(new QWidget(this)),
      CbBurnDisc(new QCheckBox(PnBurn)),
      CbxDrive(new QComboBox(PnBurn)),
      BtnEject(new QPushButton(PnBurn)),
      BtnOk(new QPushButton(this)),
      BtnCancel(new QPushButton(this)),
      TmDriveUpdater(new QTimer(this)),
      fTexts("TFrmProjectSettings"),
      fChooser(chooser),
      fClock(&fSteadyClock) {
    // A chooser passed in is borrowed and has to outlive the form; without one the form makes and
    // owns a desktop chooser, so fChooser is not null after this point.
    if (fChooser == nullptr) {
        fOwnChooser = std::make_unique<Platform::DesktopColorChooser>();
        fChooser = fOwnChooser.get();
    }
    setWindowTitle(ToQ(Text("Caption")));
    setFixedSize(kDesignSize);

    AddLabel(this, "LblSystem", {12, 12, 110, 22});
    CbxSystem->setGeometry(126, 12, 150, 24);
    CbxSystem->setToolTip(ToQ(Text("CbxSystem.Hint")));
    AddLabel(this, "LblAspect", {290, 12, 56, 22});
    CbxAspect->setGeometry(348, 12, 100, 24);
    CbxAspect->setToolTip(ToQ(Text("CbxAspect.Hint")));
    AddLabel(this, "LblProfile", {12, 44, 110, 22});
    CbxProfile->setGeometry(126, 44, 322, 24);
    CbxProfile->setToolTip(ToQ(Text("CbxProfile.Hint")));

    PbDiskUsage->setGeometry(12, 82, 436, 16);
    PbDiskUsage->setRange(0, 100);
    PbDiskUsage->setTextVisible(false);
    LblUsed = AddLabel(this, "LblUsed", {12, 106, 196, 24});
    LblUsed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CbxDiskFormat->setGeometry(214, 106, 206, 24);
    CbxDiskFormat->setToolTip(ToQ(Text("CbxDiskFormat.Hint")));
    ImgWarning = new QLabel(this);
    ImgWarning->setGeometry(428, 110, 16, 16);
    ImgWarning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    ImgWarning->setToolTip(ToQ(Text("IDS_4")));

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(12, 138, 436, 2);
    AddLabel(this, "LblVideoSizeTitle", {12, 146, 104, 20});
    LblVideoSize = ValueLabel({118, 146, 112, 20});
    AddLabel(this, "LblFrameRateTitle", {12, 166, 104, 20});
    LblFrameRate = ValueLabel({118, 166, 112, 20});
    AddLabel(this, "LblVideoBitrateTitle", {12, 186, 104, 20});
    LblVideoBitrate = ValueLabel({118, 186, 112, 20});
    AddLabel(this, "LblSampleRateTitle", {236, 146, 104, 20});
    LblSampleRate = ValueLabel({342, 146, 106, 20});
    AddLabel(this, "LblChannelsCountTitle", {236, 166, 104, 20});
    LblChannelsCount = ValueLabel({342, 166, 106, 20});
    AddLabel(this, "LblSampleSizeTitle", {236, 186, 104, 20});
    LblSampleSize = ValueLabel({342, 186, 106, 20});
    AddLabel(this, "LblAudioBitrateTitle", {236, 206, 104, 20});
    LblAudioBitrate = ValueLabel({342, 206, 106, 20});
    LblFormatDescription = AddLabel(this, "LblFormatDescription", {12, 230, 436, 34});
    LblFormatDescription->setWordWrap(true);

    PnMenuSettings->setGeometry(kPanelRect);
    AddLabel(PnMenuSettings, "LblSelectionColor", {12, 8, 110, 24});
    BtnSelectionColor->setGeometry(126, 8, 60, 24);
    BtnSelectionColor->setToolTip(ToQ(Text("BtnSelectionColor.Hint")));
    AddLabel(PnMenuSettings, "LblTransp", {12, 40, 110, 24});
    VeTransp->setGeometry(126, 40, 322, 24);
    VeTransp->SetRange(40, 255);
    VeTransp->TbTrack->setValue(40);
    AddLabel(PnMenuSettings, "LblSize", {12, 72, 110, 24});
    VeSize->setGeometry(126, 72, 322, 24);
    VeSize->SetRange(3, 10);
    VeSize->TbTrack->setValue(10);

    PnBurn->setGeometry(kPanelRect);
    CbBurnDisc->setGeometry(12, 8, 436, 22);
    CbBurnDisc->setText(ToQ(Text("CbBurnDisc")));
    CbxDrive->setGeometry(30, 38, 330, 24);
    BtnEject->setGeometry(366, 38, 82, 24);
    BtnEject->setText(ToQ(Text("BtnEject")));
    LblEraseWarning = AddLabel(PnBurn, "LblEraseWarning", {30, 70, 418, 22});

    auto* buttonBevel = new QFrame(this);
    buttonBevel->setFrameShape(QFrame::HLine);
    buttonBevel->setFrameShadow(QFrame::Sunken);
    buttonBevel->setGeometry(12, kButtonTop - 10, 436, 2);
    BtnOk->setGeometry(0, kButtonTop, 96, 26);
    BtnCancel->setGeometry(0, kButtonTop, 96, 26);
    BtnCancel->setText(ToQ(Text("BtnCancel")));

    TmDriveUpdater->setInterval(kDrivePollInterval);

    fUpdating = true;
    CbxDrive->addItem(ToQ(Text("IDS_3")));
    CbxDrive->setCurrentIndex(0);
    // Rows are added in table order, so a combo index is also the row number in its table.
    // UpdateDiscInfo and FillProfileList index the tables that way, and sorting or filtering these
    // lists would break them.
    for (const TDVDOutputAspectRow& aspect : TDVDOutputAspect)
        CbxAspect->addItem(QStringLiteral("%1:%2").arg(aspect.RatioX).arg(aspect.RatioY));
    for (const TDVDOutputFormatRow& disc : TDVDOutputFormat)
        CbxDiskFormat->addItem(ToQ(std::string(disc.Name)));
    for (const TDVDOutputSystemRow& system : TDVDOutputSystem)
        CbxSystem->addItem(ToQ(std::string(system.Name)));
    // Qt selects the first item added to an empty combo, so the selection is cleared again here.
    CbxDiskFormat->setCurrentIndex(-1);
    CbxSystem->setCurrentIndex(-1);
    fUpdating = false;

    // Connected after the lists are filled, so filling them calls no slot. These index, value and
    // toggle signals also fire when code changes a control, which is why the change handlers test
    // fUpdating.
    connect(CbxSystem, &QComboBox::currentIndexChanged, this, &TFrmProjectSettings::CbxSystemChange);
    connect(CbxProfile, &QComboBox::currentIndexChanged, this, &TFrmProjectSettings::CbxProfileChange);
    connect(CbxAspect, &QComboBox::currentIndexChanged, this, &TFrmProjectSettings::CbxAspectChange);
    connect(CbxDiskFormat, &QComboBox::currentIndexChanged, this, &TFrmProjectSettings::CbxDiskFormatChange);
    connect(VeTransp->TbTrack, &QSlider::valueChanged, this, &TFrmProjectSettings::VeTranspTbTrackChange);
    connect(VeSize->TbTrack, &QSlider::valueChanged, this, &TFrmProjectSettings::VeSizeTbTrackChange);
    connect(BtnSelectionColor, &QPushButton::clicked, this, &TFrmProjectSettings::BtnSelectionColorClick);
    connect(CbBurnDisc, &QCheckBox::toggled, this, &TFrmProjectSettings::CbBurnDiscClick);
    connect(BtnEject, &QPushButton::clicked, this, &TFrmProjectSettings::BtnEjectClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmProjectSettings::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmProjectSettings::BtnCancelClick);
    connect(TmDriveUpdater, &QTimer::timeout, this, &TFrmProjectSettings::TmDriveUpdaterTimer);
}

TFrmProjectSettings::~TFrmProjectSettings() = default;

QLabel* TFrmProjectSettings::ValueLabel(const QRect& place) {
    auto* label = new QLabel(this);
    label->setGeometry(place);
    return label;
}

// The name serves twice, as the Qt object name and as the key of the label's text, so renaming a
// label also needs its text entry renamed.
QLabel* TFrmProjectSettings::AddLabel(QWidget* parent, const char* name, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setText(ToQ(Text(name)));
    return label;
}

// The clock is borrowed and used by the drive waits; null goes back to the form's own steady
// clock.
void TFrmProjectSettings::SetWaitClock(AV::WaitClock* clock) {
    fClock = clock != nullptr ? clock : &fSteadyClock;
}

// Loads the project into the controls, runs the dialog modally and writes back only the groups
// whose change bit is set. The project and profiles are borrowed for the call. The result carries
// the change bits and the drive letter, which stays empty unless OK was pressed with burning
// ticked.
TProjectSettingsResult TFrmProjectSettings::Execute(TDVDProject* project, ProfileList* profiles, int32_t mode,
                                                    bool burn) {
    // Held until the controls are loaded, so that setting them is not counted as a change by the
    // user.
    fUpdating = true;
    fChanges = 0;
    fDriveLetter.clear();
    fProfiles = profiles;
    fProject = project;
    fMode = mode;
    CbBurnDisc->setChecked(burn);
    // Called directly because toggled is not emitted when the box already had this state, and the
    // drive controls must match it either way.
    CbBurnDiscClick();

    const int32_t count = profiles->Profiles.Count();
    if (count > 0) {
        // A stored index counts only for the profile list version it was saved with. Index 3 from
        // another version falls back to profile 0, and the output bit is set, so pressing OK
        // stores the replacement even if the user touches nothing.
        const bool valid = project->fProfileIndex >= 0 && project->fProfileIndex < count &&
                           project->fProfileVersion == profiles->Version;
        fSelectedProfile = valid ? project->fProfileIndex : 0;
        if (!valid) fChanges |= kChangedOutput;
        const QM3::MPEG2Profile& profile = *profiles->Profiles.Get(fSelectedProfile);
        const int system = FindDVDOutputSystem(profile.GetFrameRate());
        if (system >= 0) CbxSystem->setCurrentIndex(system);
        FillProfileList();
        // The row is looked up by the profile's index in the full list, since the combo holds only
        // the profiles of one system. If it is not listed, the combo shows no selection while
        // fSelectedProfile keeps its value.
        CbxProfile->setCurrentIndex(CbxProfile->findData(fSelectedProfile));
        CbxProfile->setToolTip(ToQ(profile.Description()));
    } else {
        fSelectedProfile = 0;
        CbxSystem->setCurrentIndex(0);
        FillProfileList();
        CbxProfile->setToolTip(QString());
    }

    CbxAspect->setCurrentIndex(project->fAspectIndex);
    CbxDiskFormat->setCurrentIndex(project->fDiskFormatIndex);
    // The combo handlers are silent while fUpdating is set, so the size and format details have to
    // be refreshed by hand. It needs fMode, fProject, fProfiles and fSelectedProfile set before
    // it.
    UpdateDiscInfo();

    const TButtonMask& mask = *project->fButtonMask;
    SetSelectionColor(mask.color);
    VeTransp->TbTrack->setValue(mask.alpha);
    VeSize->TbTrack->setValue(mask.size);

    const bool build = mode == psmBuild;
    BtnOk->setText(ToQ(Text(build ? "IDS_2" : "IDS_1")));
    BtnCancel->setVisible(build);
    PnMenuSettings->setVisible(!build);
    PnBurn->setVisible(build);
    // Must follow the visibility change of Cancel, because the layout depends on it.
    PlaceButtons();
    fUpdating = false;

    exec();

    // Cancelling clears fChanges, so neither block runs then and the project stays as it was.
    if (fChanges & kChangedOutput) {
        project->fProfileIndex = fSelectedProfile;
        project->SetDiskFormatIndex(CbxDiskFormat->currentIndex());
        project->SetAspectIndex(CbxAspect->currentIndex());
    }
    if (fChanges & kChangedButtonMask) {
        TButtonMask& changed = *project->fButtonMask;
        changed.SetAlpha(static_cast<uint8_t>(VeTransp->TbTrack->value()));
        changed.SetColor(fSelectionColor);
        changed.SetSize(VeSize->TbTrack->value());
    }
    fProfiles = nullptr;
    fProject = nullptr;
    return {fChanges, fDriveLetter};
}

// Centres OK alone, or OK and Cancel as a pair. With a width of 460 and buttons of 96, OK alone
// starts at 230 - 48 = 182; as a pair OK starts at 230 - 98 = 132 and Cancel at 232.
void TFrmProjectSettings::PlaceButtons() {
    const int centre = width() / 2;
    // isHidden reports the button's own flag. isVisible would be false here even for a button to
    // be shown, as the dialog itself is not on screen yet.
    if (BtnCancel->isHidden()) {
        BtnOk->move(centre - BtnOk->width() / 2, kButtonTop);
        return;
    }
    BtnOk->move(centre - (BtnOk->width() + BtnCancel->width() + kButtonsGap) / 2, kButtonTop);
    BtnCancel->move(BtnOk->x() + BtnOk->width() + kButtonsGap, kButtonTop);
}

// Lists the profiles whose frame rate suits the chosen system. Clearing and adding items change
// the combo's index, so callers hold fUpdating meanwhile.
void TFrmProjectSettings::FillProfileList() {
    CbxProfile->clear();
    const int system = CbxSystem->currentIndex();
    if (system < 0) return;
    const double rate = TDVDOutputSystem[static_cast<size_t>(system)].FrameRate;
    for (int32_t i = 0; i < fProfiles->Profiles.Count(); ++i) {
        const QM3::MPEG2Profile& profile = *fProfiles->Profiles.Get(i);
        // The half frame tolerance lets 29.97 match a rate of 30 but not 25. The item data keeps
        // the index in the full list, which differs from the row once a profile is skipped.
        if (std::fabs(profile.GetFrameRate() - rate) < 0.5) CbxProfile->addItem(ToQ(profile.Name()), i);
    }
}

// Takes over the combo's profile and refreshes the disc figures. When the system has no matching
// profile the combo is empty, and the earlier selection stays without a change being noted.
void TFrmProjectSettings::SelectProfile() {
    if (CbxProfile->currentIndex() < 0 || CbxSystem->currentIndex() < 0) return;
    fSelectedProfile = CbxProfile->currentData().toInt();
    fChanges |= kChangedOutput;
    UpdateDiscInfo();
}

void TFrmProjectSettings::CbxSystemChange() {
    if (fUpdating || CbxSystem->currentIndex() < 0) return;
    // Refilling would otherwise run SelectProfile for intermediate selections; it runs once, after
    // the list is complete.
    fUpdating = true;
    FillProfileList();
    if (CbxProfile->count() > 0) CbxProfile->setCurrentIndex(0);
    fUpdating = false;
    SelectProfile();
}

void TFrmProjectSettings::CbxProfileChange() {
    if (!fUpdating) SelectProfile();
}

void TFrmProjectSettings::CbxAspectChange() {
    // No refresh is needed, as UpdateDiscInfo does not read the aspect; the project receives it
    // after the dialog closes.
    if (!fUpdating) fChanges |= kChangedOutput;
}

void TFrmProjectSettings::CbxDiskFormatChange() {
    if (fUpdating) return;
    fChanges |= kChangedOutput;
    UpdateDiscInfo();
}

// Recomputes the disc usage and format details from fSelectedProfile and the disc combo. With no
// profiles the estimate is 0 and the labels show a default-constructed profile.
void TFrmProjectSettings::UpdateDiscInfo() {
    QM3::MPEG2Profile profile;
    double estimate = 0;
    if (fProfiles->Profiles.Count() > 0) {
        QM3::CopyProfile(profile, fProfiles->Profiles.Get(fSelectedProfile));
        CbxProfile->setToolTip(ToQ(profile.Description()));
        estimate = fProject->EstimateDiscSize(profile);
    }
    // An unselected combo gives -1, which is raised to 0 so that the table lookup stays in range.
    const int disc = std::max(CbxDiskFormat->currentIndex(), 0);
    const TDiscUsage usage = DiscUsage(estimate, TDVDOutputFormat[static_cast<size_t>(disc)], Text("IDS_0"),
                                       Evo::DecimalSeparator);
    // Stored before UpdateBurnState, which reads it, and used again when OK is pressed.
    fFits = usage.Fits;
    UpdateBurnState();
    PbDiskUsage->setValue(usage.Percent);
    LblUsed->setText(ToQ(usage.UsedText));

    const char separator = Evo::DecimalSeparator;
    LblVideoSize->setText(QStringLiteral("%1 x %2").arg(profile.GetWidth()).arg(profile.GetHeight()));
    LblFrameRate->setText(ToQ(Evo::FloatToStr(profile.GetFrameRate())));
    // Rates are divided by 1000 for display and given no decimals, so 192000 reads as 192.
    LblVideoBitrate->setText(ToQ(FixedText(profile.GetVideoBitrate() * 0.001, 0, separator) + " Kbps"));
    LblSampleRate->setText(ToQ(FixedText(profile.GetSampleRate() * 0.001, 0, separator) + " KHz"));
    LblSampleSize->setText(QString::number(profile.GetSampleSize()));
    LblChannelsCount->setText(QString::number(profile.GetChannels()));
    LblAudioBitrate->setText(ToQ(FixedText(profile.GetAudioBitrate() * 0.001, 0, separator) + " Kbps"));
}

// Runs whenever the fit or the number of drives changes. In build mode a project that does not fit
// loses its burn tick, and fitting again enables the box without restoring the tick. With no
// drives known the box is only disabled, so a requested burn stays ticked while the drives are
// searched for.
void TFrmProjectSettings::UpdateBurnState() {
    ImgWarning->setVisible(!fFits);
    if (fMode != psmBuild) return;
    if (fFits) {
        CbBurnDisc->setEnabled(fDriveCount > 0);
    } else {
        CbBurnDisc->setChecked(false);
        CbBurnDisc->setEnabled(false);
    }
}

void TFrmProjectSettings::VeTranspTbTrackChange() {
    // Only the bit is noted here; Execute reads the slider's final value once the dialog has
    // closed.
    if (!fUpdating) fChanges |= kChangedButtonMask;
}

void TFrmProjectSettings::VeSizeTbTrackChange() {
    if (!fUpdating) fChanges |= kChangedButtonMask;
}

void TFrmProjectSettings::BtnSelectionColorChangeColor() {
    if (!fUpdating) fChanges |= kChangedButtonMask;
}

void TFrmProjectSettings::BtnSelectionColorClick() {
    int32_t color = fSelectionColor;
    // The choice is made on a copy, so a dismissed chooser leaves the current colour and the
    // change bits alone.
    if (fChooser->Choose(color)) SetSelectionColor(color);
}

// Used both for loading the mask and for the user's choice. The change is noted only in the second
// case, because fUpdating is set during loading.
void TFrmProjectSettings::SetSelectionColor(int32_t color) {
    fSelectionColor = color;
    QPixmap swatch(40, 14);
    swatch.fill(QColor(Platform::GetRValue(color), Platform::GetGValue(color), Platform::GetBValue(color)));
    BtnSelectionColor->setIcon(swatch);
    BtnSelectionColor->setIconSize(swatch.size());
    BtnSelectionColorChangeColor();
}

void TFrmProjectSettings::CbBurnDiscClick() {
    CbxDrive->setEnabled(CbBurnDisc->isChecked());
    BtnEject->setEnabled(CbBurnDisc->isChecked());
}

void TFrmProjectSettings::BtnEjectClick() {
    // Before the drives are found, or when there are none, the combo holds a text row instead of a
    // drive, and its index must not reach the writer.
    if (!fWriter || fDriveCount == 0) return;
    // FillDriveList adds the drives by number, so the row is the drive number. It also leaves the
    // writer on the last drive it listed, so the drive has to be selected again before use.
    fWriter->setDriveNum(CbxDrive->currentIndex());
    fWriter->Eject();
}

void TFrmProjectSettings::BtnOkClick() {
    // Asked only in build mode. No keeps the dialog open; Yes goes on without burning, since the
    // block below requires the project to fit.
    if (fMode == psmBuild && !fFits &&
        ShowMessageDlg(Text("IDS_4") + " " + Text("IDS_5"), mtWarning, MsgDlgButtons({mbYes, mbNo})) == mrNo)
        return;
    if (fFits && CbBurnDisc->isChecked() && fWriter) {
        fWriter->setDriveNum(CbxDrive->currentIndex());
        // The letter must be read before done, because closing hides the dialog and hideEvent
        // gives up the writer.
        fDriveLetter = fWriter->driveLetter();
    }
    done(mrOk);
}

void TFrmProjectSettings::BtnCancelClick() {
    // Drops every noted change, including the one Execute sets for an outdated profile, so the
    // project is not written.
    fChanges = 0;
    done(mrCancel);
}

// Escape arrives here without passing the Cancel button, even in the menu mode where that button
// is hidden. It has to discard the changes in the same way.
void TFrmProjectSettings::reject() {
    BtnCancelClick();
}

void TFrmProjectSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window, and must not start another search.
    if (!event->spontaneous() && fMode == psmBuild) TmDriveUpdater->start();
}

void TFrmProjectSettings::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        // Stopped first, so that a pending tick cannot start a search while the drives are being
        // released.
        TmDriveUpdater->stop();
        ReleaseDrives();
    }
    QDialog::hideEvent(event);
}

void TFrmProjectSettings::TmDriveUpdaterTimer() {
    // Stopped before the search, which processes events and could otherwise be entered again by
    // the next tick.
    TmDriveUpdater->stop();
    DetectDrives();
    FillDriveList();
}

// Finds the drives and leaves fWriter set only if the search succeeded. A writer that is still
// held is kept and the search is skipped.
void TFrmProjectSettings::DetectDrives() {
    if (fWriter) return;
    // Zeroed before the placeholder row goes in, so that neither Eject nor FillDriveList takes
    // that row for a drive.
    fDriveCount = 0;
    CbxDrive->clear();
    CbxDrive->addItem(ToQ(Text("IDS_6")));
    CbxDrive->setCurrentIndex(0);
    // The event processing below would otherwise let the user press buttons in the middle of the
    // search. No return lies between here and the matching calls that enable the form and restore
    // the cursor.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend();
    fWriter = backend ? backend->CreateDriveService() : nullptr;
    // DetectDrives only begins the work, and WaitForWriter waits for it to end. If either fails
    // the writer is dropped, and FillDriveList then treats it as no drives.
    if (fWriter && (fWriter->DetectDrives() != AV::S_OK || !WaitForWriter())) fWriter.reset();
    CbxDrive->clear();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
}

// Waits for the writer's current operation, a search or a release, while processing events so the
// window keeps painting. Gives false when there is no writer or the wait fails.
bool TFrmProjectSettings::WaitForWriter() {
    // The dialog may be hidden while the wait pumps messages, which lets the
    // writer go; the wait keeps its own hold on it.
    const std::shared_ptr<AV::DriveService> writer = fWriter;
    return writer && AV::WaitForDrives(*writer, *fClock, [] { QCoreApplication::processEvents(); });
}

void TFrmProjectSettings::FillDriveList() {
    // Read before the list is cleared. After a fresh search fDriveCount is 0, so this is -1 and
    // the first drive gets selected.
    const int previous = fDriveCount > 0 ? CbxDrive->currentIndex() : -1;
    CbxDrive->clear();
    fDriveCount = fWriter ? fWriter->driveCount() : 0;
    for (int32_t i = 0; i < fDriveCount; ++i) {
        // The letter, vendor and model calls describe the drive selected here.
        fWriter->setDriveNum(i);
        CbxDrive->addItem(
            ToQ(fWriter->driveLetter() + " : " + fWriter->driveVendor() + " " + fWriter->driveModel()));
    }
    if (fDriveCount > 0) {
        // With 3 drives a previous row 1 is kept; with 2 drives a previous row 2 is out of range
        // and row 0 is taken.
        CbxDrive->setCurrentIndex(previous >= 1 && previous < fDriveCount ? previous : 0);
    } else {
        // A failed detection lists none, as no drive does.
        CbxDrive->addItem(ToQ(Text("IDS_3")));
        CbxDrive->setCurrentIndex(0);
    }
    // The burn box depends on fDriveCount, which has just changed.
    UpdateBurnState();
}

// Asks the writer to release the drives and waits for that before dropping it. The writer goes
// even if the wait fails, so the next showing in build mode searches again.
void TFrmProjectSettings::ReleaseDrives() {
    if (!fWriter) return;
    fWriter->ReleaseDrives();
    WaitForWriter();
    fWriter.reset();
}
