// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <span>
#include <utility>

#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/EventHook.h"
#include "app/MainForm.h"
#include "app/RefreshGuards.h"
#include "app/RolloutContent.h"
#include "designer/EditBitmapFrame.h"
#include "designer/EditBrushFrame.h"
#include "designer/EditPenFrame.h"
#include "designer/EditTextSettingsAdvFrame.h"
#include "designer/EditTextSettingsFrame.h"
#include "designer/PropertyRollouts.h"
#include "platform/TextMeasurer.h"
#include "skinned/Rollouts.h"
#include "utils/TextHelpers.h"

// One radio button of a style group: where the window keeps it, its name
// (also its text's key) and the command a click runs.
struct TStyleRadio {
    // A pointer to the window's member, through which CreateStyleGroup stores the button it
    // creates.
    QRadioButton* TFrmMain::*radio;
    const char* name;
    void (TFrmMain::*click)();
};

namespace {

constexpr int32_t kPropertiesText = 53;
constexpr int32_t kNoneText = 56;
// The contents fill the roll-out's width inside its margins.
constexpr int kContentWidth = 224;
constexpr int kHeadingMargin = 3;

// Only the width is fixed; the height follows from the layout that the caller puts inside. The
// rollout is the parent and so owns the content.
QWidget* Content(TNCTRollout* rollout) {
    auto* content = new QWidget(rollout);
    content->setFixedWidth(kContentWidth);
    return content;
}

// The text cannot be edited, but it can still be selected and copied, which is useful for long
// paths.
QLineEdit* ReadOnlyField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    return field;
}

QLabel* NamedLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// Checks the choice's button; kNoStyle leaves the group with none checked,
// which a single-choice group only allows while it is not exclusive.
void CheckStyle(QButtonGroup& group, int choice) {
    // The ids are those CreateStyleGroup hands out, counted from 0 in table order: choice 2 in the
    // background group checks RbBgVideoFile. A number outside the group finds no button and falls
    // through to clearing it.
    if (QAbstractButton* const button = group.button(choice)) {
        button->setChecked(true);
        return;
    }
    group.setExclusive(false);
    for (QAbstractButton* const button : group.buttons()) button->setChecked(false);
    group.setExclusive(true);
}

}  // namespace

void TFrmMain::CreatePropertyRolloutControls() {
    static constexpr std::array<TStyleRadio, 4> background{{
        {&TFrmMain::RbBgFill, "RbBgFill", &TFrmMain::BgFillClick},
        {&TFrmMain::RbBgImage, "RbBgImage", &TFrmMain::ImageClick},
        {&TFrmMain::RbBgVideoFile, "RbBgVideoFile", &TFrmMain::VideoFileClick},
        {&TFrmMain::RbBgVideoTitleSet, "RbBgVideoTitleSet", &TFrmMain::RbVideoTitleSetClick},
    }};
    // The positions here answer to the plan's buttonStyle in the same way. The last row stays in
    // the table, though its button is hidden below.
    static constexpr std::array<TStyleRadio, 4> button{{
        {&TFrmMain::RbBtnStyleText, "RbBtnStyleText", &TFrmMain::RbBtnStyleTextClick},
        {&TFrmMain::RbBtnStyleImage, "RbBtnStyleImage", &TFrmMain::ImageClick},
        {&TFrmMain::RbBtnStyleVideoFile, "RbBtnStyleVideoFile", &TFrmMain::VideoFileClick},
        {&TFrmMain::RbBtnStyleVideoTS, "RbBtnStyleVideoTS", &TFrmMain::RbVideoTitleSetClick},
    }};
    fBgStyleGroup = CreateStyleGroup(RlBgStyle, background);
    fBtnStyleGroup = CreateStyleGroup(RlBtnStyle, button);
    // A title set's video is never a button's face.
    RbBtnStyleVideoTS->setVisible(false);
    // CreateStyleGroup placed this content while it still showed four rows, so it is placed again
    // now that one is hidden.
    PlaceUnderCaption(*RbBtnStyleText->parentWidget(), *RlBtnStyle);

    QWidget* const file = Content(RlTargetFile);
    EdFileName = ReadOnlyField("EdFileName", file);
    BtnSelectFile = new QPushButton(QString::fromStdString(SiLang.Text("BtnSelectFile")), file);
    BtnSelectFile->setObjectName("BtnSelectFile");
    BtnClearTargetFile = new QPushButton(QString::fromStdString(SiLang.Text("BtnClearTargetFile")), file);
    BtnClearTargetFile->setObjectName("BtnClearTargetFile");
    auto* const fileGrid = new QGridLayout(file);
    fileGrid->setContentsMargins(0, 0, 0, 0);
    // The field spans both columns, with the two buttons side by side beneath it.
    fileGrid->addWidget(EdFileName, 0, 0, 1, 2);
    fileGrid->addWidget(BtnSelectFile, 1, 0);
    fileGrid->addWidget(BtnClearTargetFile, 1, 1);
    PlaceUnderCaption(*file, *RlTargetFile);
    connect(BtnSelectFile, &QPushButton::clicked, this, [this] { BtnSelectFileClick(); });
    connect(BtnClearTargetFile, &QPushButton::clicked, this, [this] { BtnClearTargetFileClick(); });

    QWidget* const fragment = Content(RlChunk);
    EdBeginChunkTimeProp = ReadOnlyField("EdBeginChunkTimeProp", fragment);
    EdEndChunkTimeProp = ReadOnlyField("EdEndChunkTimeProp", fragment);
    BtnEditChunk = new QPushButton(QString::fromStdString(SiLang.Text("BtnEditChunk")), fragment);
    BtnEditChunk->setObjectName("BtnEditChunk");
    auto* const fragmentGrid = new QGridLayout(fragment);
    fragmentGrid->setContentsMargins(0, 0, 0, 0);
    fragmentGrid->addWidget(new QLabel(QString::fromStdString(SiLang.Text("LblBeginChunkTime")), fragment), 0,
                            0);
    fragmentGrid->addWidget(EdBeginChunkTimeProp, 0, 1);
    fragmentGrid->addWidget(new QLabel(QString::fromStdString(SiLang.Text("LblEndChunkTime")), fragment), 1,
                            0);
    fragmentGrid->addWidget(EdEndChunkTimeProp, 1, 1);
    fragmentGrid->addWidget(BtnEditChunk, 2, 1);
    PlaceUnderCaption(*fragment, *RlChunk);
    connect(BtnEditChunk, &QPushButton::clicked, this, [this] { EditFrameContentFragment(); });

    PlaceUnderCaption(*CreateFileInformation(), *RlMFInfo);
    // The button page shows the actions of whatever button it is shown for.
    RlBtnActions->setVisible(true);
    // The margin narrows the label's contents rectangle, the width to which ShowPropertyHeading
    // clips the text.
    LblPropHead->setContentsMargins(kHeadingMargin, kHeadingMargin, kHeadingMargin, kHeadingMargin);
    // The heading is clipped to the label's width, so each resize has to clip it anew from the
    // full text in fPropHeading.
    new EventHook(LblPropHead, QEvent::Resize, [this](QEvent*) { ShowPropertyHeading(); });
    connect(TsPropPages, &QTabBar::currentChanged, this, [this] { TsPropPagesChange(); });
}

// The radio buttons one under the other; a click runs the command, setting
// the check does not.
QButtonGroup* TFrmMain::CreateStyleGroup(TNCTRollout* rollout, std::span<const TStyleRadio> radios) {
    QWidget* const content = Content(rollout);
    auto* const column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // A Qt button group is exclusive from the start, so checking one radio button clears the
    // others.
    auto* const group = new QButtonGroup(content);
    int id = 0;
    for (const TStyleRadio& each : radios) {
        auto* const radio = new QRadioButton(QString::fromStdString(SiLang.Text(each.name)), content);
        radio->setObjectName(each.name);
        this->*each.radio = radio;
        group->addButton(radio, id++);
        column->addWidget(radio);
        // The command is copied into the handler, because the loop variable no longer exists when
        // a click arrives.
        connect(radio, &QRadioButton::clicked, this, [this, click = each.click] { (this->*click)(); });
    }
    PlaceUnderCaption(*content, *rollout);
    return group;
}

// The file's path above its video and audio formats, each label under a caption.
QWidget* TFrmMain::CreateFileInformation() {
    QWidget* const content = Content(RlMFInfo);
    EdFilePath = ReadOnlyField("EdFilePath", content);
    auto* const grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(EdFilePath, 0, 0, 1, 2);
    // A row without a label member is a section heading: its caption is bold and spans both
    // columns. The others pair a caption with a label for the value.
    const struct {
        QLabel* TFrmMain::*label;
        const char* name;
    } rows[] = {
        {nullptr, "LblVideo"},
        {&TFrmMain::LblVideoSize, "LblVideoSize"},
        {&TFrmMain::LblVideoAspect, "LblVideoAspect"},
        {&TFrmMain::LblVideoFrameRate, "LblVideoFrameRate"},
        {&TFrmMain::LblVideoDuration, "LblVideoDuration"},
        {&TFrmMain::LblVideoBitrate, "LblVideoBitrate"},
        {&TFrmMain::LblVideoCodec, "LblVideoCodec"},
        {nullptr, "LblAudio"},
        {&TFrmMain::LblAudioChannels, "LblAudioChannels"},
        {&TFrmMain::LblAudioSamplerate, "LblAudioSamplerate"},
        {&TFrmMain::LblAudioDuration, "LblAudioDuration"},
        {&TFrmMain::LblAudioBitrate, "LblAudioBitrate"},
        {&TFrmMain::LblAudioCodec, "LblAudioCodec"},
    };
    // Row 0 holds the path, so the 13 entries take rows 1 to 13.
    int line = 1;
    for (const auto& row : rows) {
        // The caption's text has its own key, made from the label's name: LblVideoSize looks up
        // LblVideoSizeTitle.
        auto* const caption =
            new QLabel(QString::fromStdString(SiLang.Text(std::string(row.name) + "Title")), content);
        if (row.label == nullptr) {
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            grid->addWidget(caption, line++, 0, 1, 2);
            continue;
        }
        // Created without text; ShowRolloutFields fills these labels from the plan.
        this->*row.label = NamedLabel(row.name, content);
        grid->addWidget(caption, line, 0);
        // The row number advances only here, after both the caption and its value have used it.
        grid->addWidget(this->*row.label, line++, 1);
    }
    return content;
}

// Brings the property side in line with the selection. The whole plan is worked out first, then
// the controls are filled, the pages and heading updated, and the roll-outs shown or hidden last,
// when their contents are ready.
void TFrmMain::UpdatePropertyRollouts() {
    const TRolloutPlan plan = PlanPropertyRollouts(*fEditor, {IDS(kPropertiesText), IDS(kNoneText)});
    // Every roll-out that changes below re-stacks the holder once, at the end.
    RhMainProp->BeginUpdate();
    // Runs on every way out, exceptions included, so that BeginUpdate never stays without its
    // EndUpdate.
    const auto restack = qScopeGuard([this] { RhMainProp->EndUpdate(); });
    {
        // Filling the controls must not count as the user's editing. The suppression ends with
        // this block, before the pages are updated.
        const TSuppressEvents suppress(fSuppressEvents);
        ApplyRolloutPlan(plan);
    }
    UpdatePropertyPages();
    // The full text is kept, as the label itself may hold only a clipped form.
    fPropHeading = plan.heading;
    ShowPropertyHeading();
    ShowRollouts(plan);
}

// Fills the controls from the plan without showing or hiding roll-outs. Where the plan has no
// object for a frame, the frame is left as it was, since ShowRollouts decides afterwards what is
// visible.
void TFrmMain::ApplyRolloutPlan(const TRolloutPlan& plan) {
    ShowSelectionBounds();
    if (plan.button != nullptr) ShowButtonActions(plan.button);
    if (plan.brush != nullptr) {
        FrmEditBrush->SetBrush(plan.brush);
        FrmEditBrush->SetTransparencyEnabled(plan.brushTransparency);
    }
    if (plan.pen != nullptr) FrmEditPen->SetPen(plan.pen);
    // Both text frames work on the same settings, so they have to be given them together.
    if (plan.textSettings != nullptr) {
        FrmEditTextSettings->SetTextSettings(plan.textSettings);
        FrmEditTextSettings->SetAlignVisible(plan.textAlignment);
        FrmEditTextSettingsAdv->SetTextSettings(plan.textSettings);
    }
    if (plan.image != nullptr) {
        FrmEditBmp->SetImage(plan.image);
        FrmEditBmp->SetAspectEnabled(plan.imageAspect);
        FrmEditBmp->SetTransparencyEnabled(plan.imageTransparency);
    }
    // The two groups are set on every update, even without a matching style, so that no check
    // remains from the previous selection.
    CheckStyle(*fBgStyleGroup, plan.backgroundStyle);
    CheckStyle(*fBtnStyleGroup, plan.buttonStyle);
    BtnClearTargetFile->setEnabled(plan.setDefault);
    // One button serves several purposes; the plan decides which command its next click runs. The
    // command must be reset to null for None, or the click would still act for the earlier
    // selection.
    switch (plan.selectFile) {
        case TSelectFileTarget::FrameVideo:
            fSelectFileCommand = &TFrmMain::SelectFrameContentVideo;
            break;
        case TSelectFileTarget::PageMusic:
            fSelectFileCommand = &TFrmMain::SelectClipMusic;
            break;
        case TSelectFileTarget::None:
            fSelectFileCommand = nullptr;
            break;
    }
    ShowRolloutFields(plan);
}

void TFrmMain::ShowRolloutFields(const TRolloutPlan& plan) {
    EdFileName->setText(QString::fromStdString(plan.fileName));
    EdBeginChunkTimeProp->setText(QString::fromStdString(plan.fragmentBegin));
    EdEndChunkTimeProp->setText(QString::fromStdString(plan.fragmentEnd));
    EdFilePath->setText(QString::fromStdString(plan.filePath));
    // The order must follow the plan's fileInfo entry by entry: entry 0 is the video size, 5 the
    // video codec and 6 the audio channels.
    const std::array<QLabel*, 11> labels{LblVideoSize,     LblVideoAspect,     LblVideoFrameRate,
                                         LblVideoDuration, LblVideoBitrate,    LblVideoCodec,
                                         LblAudioChannels, LblAudioSamplerate, LblAudioDuration,
                                         LblAudioBitrate,  LblAudioCodec};
    for (size_t i = 0; i < labels.size(); ++i) labels[i]->setText(QString::fromStdString(plan.fileInfo[i]));
}

void TFrmMain::ShowRollouts(const TRolloutPlan& plan) {
    // Matched with the plan's visible flags by position, from RlMFInfo at 0 to RlBtnFunction at
    // 11. The list needs exactly kPropertyRolloutCount entries, as a shorter one would leave null
    // pointers for the loop. RlBtnActions is not in it and keeps the visibility it was given at
    // creation.
    const std::array<TNCTRollout*, kPropertyRolloutCount> rollouts{
        RlMFInfo, RlPosGen,  RlBtnStyle,   RlBgStyle, RlText,   RlPen,
        RlBrush,  RlTextAdv, RlTargetFile, RlChunk,   RlBitmap, RlBtnFunction};
    for (size_t i = 0; i < rollouts.size(); ++i) rollouts[i]->setVisible(plan.visible[i]);
}

// Measures with the label's own font and clips fPropHeading to the space inside the margins. It
// starts from the full text each time, so a heading cut short in a narrow window grows back when
// the window widens.
void TFrmMain::ShowPropertyHeading() {
    const Platform::FontTextMeasurer measurer(LblPropHead->font());
    LblPropHead->setText(QString::fromStdString(
        ZEZEVIVE::ClipString(fPropHeading, measurer, LblPropHead->contentsRect().width())));
}

void TFrmMain::BtnSelectFileClick() {
    // There is no command when the plan names no target, and the click is then ignored.
    if (fSelectFileCommand != nullptr) (this->*fSelectFileCommand)();
}

void TFrmMain::TsPropPagesChange() {
    if (fSuppressEvents) return;
    // Tab 1 is the button page; every other index, also -1 for no tab, shows the main panel.
    // Exactly one of the two panels is left visible.
    const bool buttonPage = TsPropPages->currentIndex() == 1;
    PnPropAdv->setVisible(buttonPage);
    PnPropMain->setVisible(!buttonPage);
}
