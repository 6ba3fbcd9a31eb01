// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/AutoChapterForm.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>

#include "skinned/FormShadow.h"
#include "utils/MessageDlg.h"
#include "utils/SkinModule.h"

namespace {

// Lays out a fixed-size dialog with three exclusive choices and turns the checked one into a mode
// and a number. Small helpers build the rows from the pixel constants below, RbClick shows the
// number that belongs to the checked choice, and ChapterRule reads the result back for the caller.
// The widgets are children of the dialog, so Qt deletes them with it, and the buttons, Esc and
// closing all end in done.
constexpr QSize kClientSize(360, 128);
constexpr int kMargin = 12;
constexpr int kRowHeight = 21;
constexpr int kChoiceWidth = 214;
// The columns follow from each other: the spin box starts at 12 + 214 + 4 = 230 and the unit label
// at 230 + 52 + 4 = 286, which leaves the label 360 - 286 - 12 = 62 pixels.
constexpr int kSpinLeft = kMargin + kChoiceWidth + 4;
constexpr int kSpinWidth = 52;
constexpr int kUnitLeft = kSpinLeft + kSpinWidth + 4;
constexpr int kIntervalTop = 12;
constexpr int kSpreadTop = 38;
constexpr int kFileTop = 64;
constexpr int kBevelTop = 90;
constexpr QSize kButtonSize(75, 25);
constexpr int kButtonsTop = 97;
constexpr int kButtonsGap = 6;
// Both numbers at the first use.
constexpr int kFirstValue = 5;

}  // namespace

// The texts are loaded in the initializer list because the row helpers look up their captions in
// them by widget name.
TFrmAutoChapter::TFrmAutoChapter(QWidget* mainForm)
    : QDialog(mainForm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fTexts("TFrmAutoChapter") {
    setObjectName("FrmAutoChapter");
    setFixedSize(kClientSize);
    setWindowTitle(QString::fromStdString(fTexts.Text("Caption")));
    RbChaptersInterval = Choice("RbChaptersInterval", kIntervalTop);
    SeChaptersInterval = Spin("SeChaptersInterval", kIntervalTop, 5, 100);
    LblMinutes = Unit("LblMinutes", kIntervalTop);
    RbChaptersSpread = Choice("RbChaptersSpread", kSpreadTop);
    SeChaptersCount = Spin("SeChaptersCount", kSpreadTop, 1, 128);
    LblChapters = Unit("LblChapters", kSpreadTop);
    RbChaptersFile = Choice("RbChaptersFile", kFileTop);
    // Without a number beside it, it may take the whole row.
    RbChaptersFile->resize(kClientSize.width() - 2 * kMargin, kRowHeight);
    auto* group = new QButtonGroup(this);
    // The group keeps the choices exclusive, which lets ChapterRule take "neither of the first
    // two" to mean one chapter per file.
    for (QRadioButton* choice : {RbChaptersInterval, RbChaptersSpread, RbChaptersFile})
        group->addButton(choice);
    // setChecked does not emit clicked, so RbClick has to be called by hand to hide the second
    // row's number at the start.
    RbChaptersInterval->setChecked(true);
    RbClick();

    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(kMargin / 2, kBevelTop, kClientSize.width() - kMargin, 2);
    BtnOK = new QPushButton(QString::fromStdString(fTexts.Text("BtnOK")), this);
    BtnCancel = new QPushButton(QString::fromStdString(fTexts.Text("BtnCancel")), this);
    // The buttons are placed from the right margin: Cancel at 360 - 12 - 75 = 273, OK at 273 - 6 -
    // 75 = 192.
    const QPoint cancel(kClientSize.width() - kMargin - kButtonSize.width(), kButtonsTop);
    BtnCancel->setGeometry(QRect(cancel, kButtonSize));
    BtnOK->setGeometry(QRect(cancel - QPoint(kButtonsGap + kButtonSize.width(), 0), kButtonSize));
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    FormShadow = new TNCTFormShadow(this);
    if (::SkinData != nullptr) FormShadow->SetSkinData(&::SkinData->GlobalSkinData);
}

// Hiding a spin box leaves its value alone, so a number comes back unchanged when its choice is
// checked again. With the per-file choice both rows' numbers are hidden.
void TFrmAutoChapter::RbClick() {
    const bool interval = RbChaptersInterval->isChecked();
    const bool spread = RbChaptersSpread->isChecked();
    SeChaptersInterval->setVisible(interval);
    LblMinutes->setVisible(interval);
    SeChaptersCount->setVisible(spread);
    LblChapters->setVisible(spread);
}

// With the interval checked and 5 in its box this gives {1, 5}; the hidden count is not looked at.
TFrmAutoChapter::Rule TFrmAutoChapter::ChapterRule() const {
    if (RbChaptersInterval->isChecked()) return {1, SeChaptersInterval->value()};
    if (RbChaptersSpread->isChecked()) return {2, SeChaptersCount->value()};
    return {0, 0};
}

// QDialog's own reject would finish with QDialog::Rejected; this gives the same result as
// BtnCancel.
void TFrmAutoChapter::reject() {
    done(mrCancel);
}

void TFrmAutoChapter::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, for instance on restoring a minimized
    // window, and must not move the dialog. Otherwise a main window at 100 and 1000 wide puts the
    // left edge at 100 + (1000 - 360) / 2 = 420.
    if (!event->spontaneous() && parentWidget() != nullptr) {
        const QRect main = parentWidget()->frameGeometry();
        move(main.left() + (main.width() - width()) / 2, main.top() + (main.height() - height()) / 2);
    }
    QDialog::showEvent(event);
}

QRadioButton* TFrmAutoChapter::Choice(const char* name, int top) {
    auto* choice = new QRadioButton(QString::fromStdString(fTexts.Text(name)), this);
    choice->setObjectName(name);
    choice->setGeometry(kMargin, top, kChoiceWidth, kRowHeight);
    connect(choice, &QRadioButton::clicked, this, &TFrmAutoChapter::RbClick);
    return choice;
}

QSpinBox* TFrmAutoChapter::Spin(const char* name, int top, int minimum, int maximum) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    // kFirstValue must lie within both ranges, 5 to 100 and 1 to 128, since setValue silently
    // clamps to the range.
    spin->setValue(kFirstValue);
    spin->setGeometry(kSpinLeft, top, kSpinWidth, kRowHeight);
    return spin;
}

QLabel* TFrmAutoChapter::Unit(const char* name, int top) {
    auto* label = new QLabel(QString::fromStdString(fTexts.Text(name)), this);
    label->setObjectName(name);
    label->setGeometry(kUnitLeft, top, kClientSize.width() - kUnitLeft - kMargin, kRowHeight);
    return label;
}
