// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/OkCancelDialog.h"

#include <QPushButton>
#include <QShowEvent>

#include "utils/MessageDlg.h"

namespace {

// Builds a fixed-size dialog with translated OK and Cancel buttons and turns each way of closing
// it into a result code. The buttons have no position until PlaceButtons is called. Each showing
// by the program runs the derived class's FormShow.
constexpr QSize kButtonSize(75, 25);
constexpr int kButtonsGap = 6;

}  // namespace

TOkCancelDialog::TOkCancelDialog(QWidget* owner, const char* section, QSize clientSize)
    : QDialog(owner), BtnOk(new QPushButton(this)), BtnCancel(new QPushButton(this)), fTexts(section) {
    setFixedSize(clientSize);
    BtnOk->setText(QString::fromStdString(fTexts.Text("BtnOk")));
    BtnCancel->setText(QString::fromStdString(fTexts.Text("BtnCancel")));
    connect(BtnOk, &QPushButton::clicked, this, &TOkCancelDialog::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TOkCancelDialog::BtnCancelClick);
}

void TOkCancelDialog::BtnOkClick() {
    done(mrOk);
}

void TOkCancelDialog::BtnCancelClick() {
    done(mrCancel);
}

// QDialog calls this for Esc and for closing the window. BtnCancelClick uses done directly, so the
// call does not come back here.
void TOkCancelDialog::reject() {
    BtnCancelClick();
}

void TOkCancelDialog::PlaceButtons(QWidget* parent, int right, int top) {
    const int cancelLeft = right - kButtonSize.width();
    // The parent is set first because the geometry is relative to it. With right at 300, Cancel
    // starts at 225 and OK at 225 - 6 - 75 = 144.
    BtnOk->setParent(parent);
    BtnCancel->setParent(parent);
    BtnOk->setGeometry(QRect(QPoint(cancelLeft - kButtonsGap - kButtonSize.width(), top), kButtonSize));
    BtnCancel->setGeometry(QRect(QPoint(cancelLeft, top), kButtonSize));
}

void TOkCancelDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as when a minimized window is
    // restored, and must not run FormShow again.
    if (!event->spontaneous()) FormShow();
}
