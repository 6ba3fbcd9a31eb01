// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditNameForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "utils/MessageDlg.h"

namespace {

// Fills in the prompt and the proposed name, runs the dialog until it closes, and hands the text
// back only when it ended with mrOk. An event filter on the edit passes its key presses to
// EdNameKeyPress.
constexpr QSize kClientSize(331, 79);
constexpr int kMargin = 8;
// The margin is taken off both sides: 331 - 2 * 8 leaves 315.
constexpr QRect kCaptionRect(kMargin, 4, kClientSize.width() - 2 * kMargin, 17);
constexpr QRect kNameRect(kMargin, 22, kClientSize.width() - 2 * kMargin, 22);
constexpr int kButtonTop = 49;

}  // namespace

TFrmEditName::TFrmEditName(QWidget* owner)
    : TOkCancelDialog(owner, "TFrmEditName", kClientSize),
      LblCaption(new QLabel(this)),
      EdName(new QLineEdit(this)) {
    LblCaption->setGeometry(kCaptionRect);
    EdName->setGeometry(kNameRect);
    EdName->installEventFilter(this);
    PlaceButtons(this, kClientSize.width() - kMargin, kButtonTop);
}

bool TFrmEditName::Execute(std::string* result, int32_t left, int32_t top, const std::string& initialName,
                           const std::string& caption) {
    move(left, top);
    // The fields are set before exec, which does not return until the dialog is closed.
    LblCaption->setText(QString::fromStdString(caption));
    EdName->setText(QString::fromStdString(initialName));
    if (exec() != mrOk) return false;
    *result = EdName->text().toStdString();
    return true;
}

void TFrmEditName::FormShow() {
    activateWindow();
    EdName->setFocus();
    EdName->selectAll();
}

void TFrmEditName::EdNameKeyPress(int key) {
    // Key_Return is the main Enter key and Key_Enter the one on the keypad, so both are tested.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) BtnOkClick();
}

bool TFrmEditName::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EdName && event->type() == QEvent::KeyPress)
        EdNameKeyPress(static_cast<QKeyEvent*>(event)->key());
    return TOkCancelDialog::eventFilter(watched, event);
}
