// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The states of the name dialog and the text dialog.
#include <string>

#include <gtest/gtest.h>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Screenshot.h"
#include "designer/EditNameForm.h"
#include "designer/EditTextValueForm.h"
#include "support/ModalDialogs.h"

namespace {

TEST(NameDialogs, NameDialogWithProposalSelected) {
    // The handler is set up before Execute, which blocks until the dialog closes; the click on
    // Cancel is what lets the test go on.
    TestSupport::WithModal<TFrmEditName>([](TFrmEditName& dialog) {
        Screenshots::Save(dialog, "name-dialog");
        dialog.BtnCancel->click();
    });
    TFrmEditName dialog(nullptr);
    std::string name;
    dialog.Execute(&name, 120, 90, "Page 3", "Page name:");
}

TEST(NameDialogs, TextDialog) {
    // The fields are filled directly, before the dialog opens, so the handler finds the text in
    // place when it saves the picture. The line break in the text shows the edit with more than
    // one paragraph.
    TFrmEditTextValue dialog(nullptr);
    dialog.LblCaption->setText("Text:");
    dialog.MmText->setPlainText(
        "Our summer holiday in the mountains, with the long walk to the lake\nJuly 2026");
    TestSupport::WithModal<TFrmEditTextValue>([](TFrmEditTextValue& open) {
        Screenshots::Save(open, "text-dialog");
        open.BtnCancel->click();
    });
    dialog.exec();
}

}  // namespace
