// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditTextValueForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

// Lays out a fixed-size dialog around a plain text editor and handles its keys. The caller reaches
// the prompt and the text through the public widgets, and FormShow prepares the text for typing.
// Key presses in the editor pass through eventFilter, which hands Escape to the cancel path and
// the rest to the base class.
constexpr QSize kClientSize(330, 222);
constexpr int kMargin = 8;
constexpr QRect kCaptionRect(kMargin, 4, kClientSize.width() - 2 * kMargin, 17);
constexpr QRect kMemoRect(kMargin, 22, kClientSize.width() - 2 * kMargin, 160);
// The memo ends at 22 + 160 = 182; the button row starts 4 below it and ends at 222, the client
// height.
constexpr QRect kButtonsRect(0, 186, kClientSize.width(), 36);
constexpr int kButtonTop = 5;

}  // namespace

TFrmEditTextValue::TFrmEditTextValue(QWidget* owner)
    : TOkCancelDialog(owner, "TFrmEditTextValue", kClientSize),
      LblCaption(new QLabel(this)),
      PnMemo(new QWidget(this)),
      MmText(new QPlainTextEdit(PnMemo)),
      SbMemoH(MmText->horizontalScrollBar()),
      SbMemoV(MmText->verticalScrollBar()),
      PnDialogButtons(new QWidget(this)) {
    LblCaption->setGeometry(kCaptionRect);
    PnMemo->setGeometry(kMemoRect);
    // Lines stay whole; the horizontal bar reaches what they hide.
    MmText->setGeometry(QRect(QPoint(0, 0), kMemoRect.size()));
    MmText->setLineWrapMode(QPlainTextEdit::NoWrap);
    MmText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmText->installEventFilter(this);
    PnDialogButtons->setGeometry(kButtonsRect);
    // The right limit is 330 - 8 = 322, in line with the memo's right edge.
    PlaceButtons(PnDialogButtons, kClientSize.width() - kMargin, kButtonTop);
}

void TFrmEditTextValue::FormShow() {
    activateWindow();
    MmText->setFocus();
    // With everything selected, the first typed character replaces the old text.
    MmText->selectAll();
}

bool TFrmEditTextValue::MmTextKeyPress(int key) {
    if (key != Qt::Key_Escape) return false;
    BtnCancelClick();
    return true;
}

bool TFrmEditTextValue::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps an Escape that has already cancelled from reaching the editor as well.
    if (watched == MmText && event->type() == QEvent::KeyPress &&
        MmTextKeyPress(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return TOkCancelDialog::eventFilter(watched, event);
}
