// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditTextValueForm.h"

#include <functional>
#include <utility>

#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "designer/EditNameForm.h"
#include "support/ModalDialogs.h"
#include "utils/MessageDlg.h"

namespace {

using Act = std::function<void(TFrmEditTextValue&)>;

// Shows the dialog modally over two lines of text and acts on it; the modal result.
int ExecAndAct(TFrmEditTextValue& dialog, const Act& act) {
    // The text goes in before the dialog opens, because the selection and focus the tests look at
    // are those that opening leaves behind.
    dialog.MmText->setPlainText("Summer\nholiday");
    // Arranged before exec(), which blocks until the dialog closes. The act has to close it, or
    // exec() would not return.
    TestSupport::WithModal<TFrmEditTextValue>(act);
    return dialog.exec();
}

TEST(EditTextValue, TextFullySelectedEnterBreaksTheLineAndEscapeCancels) {
    TFrmEditTextValue dialog(nullptr);
    // The state is copied out while the dialog is open and checked once exec() has returned.
    QString selected;
    bool textFocused = false;
    QString typed;
    bool openAfterEnter = false;
    const int result = ExecAndAct(dialog, [&](TFrmEditTextValue& open) {
        selected = open.MmText->textCursor().selectedText();
        textFocused = open.focusWidget() == open.MmText;
        // Ctrl+End drops the selection and moves behind the text; without it Return would replace
        // both lines.
        QTest::keyClick(open.MmText, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(open.MmText, Qt::Key_Return);
        QTest::keyClicks(open.MmText, "2026");
        typed = open.MmText->toPlainText();
        openAfterEnter = open.isVisible();
        // Sent to the text field, so the key has to get from there to the dialog.
        QTest::keyClick(open.MmText, Qt::Key_Escape);
    });
    // Qt's selectedText() gives a paragraph separator where the plain text has a newline.
    EXPECT_EQ(selected, QString("Summer") + QChar::ParagraphSeparator + "holiday");
    EXPECT_TRUE(textFocused);
    EXPECT_EQ(typed, "Summer\nholiday\n2026");
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(EditTextValue, EveryWayOfClosing) {
    struct Case {
        const char* name;
        Act act;
        int result;
    };
    const Case cases[] = {
        {"OK", [](TFrmEditTextValue& open) { open.BtnOk->click(); }, mrOk},
        {"Cancel", [](TFrmEditTextValue& open) { open.BtnCancel->click(); }, mrCancel},
        {"Esc on the dialog", [](TFrmEditTextValue& open) { QTest::keyClick(&open, Qt::Key_Escape); },
         mrCancel},
        {"window's close", [](TFrmEditTextValue& open) { open.close(); }, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case keeps the result of one closing from reaching the next.
        TFrmEditTextValue dialog(nullptr);
        EXPECT_EQ(ExecAndAct(dialog, c.act), c.result);
    }
}

TEST(DesignerDialogs, ButtonCaptionsFromTheirLanguageSections) {
    TFrmEditName name(nullptr);
    TFrmEditTextValue text(nullptr);
    // Neither dialog is shown, so the captions must be in place once the constructors have run.
    for (const auto& [ok, cancel] :
         {std::pair(name.BtnOk, name.BtnCancel), std::pair(text.BtnOk, text.BtnCancel)}) {
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_EQ(cancel->text(), "Cancel");
    }
}

}  // namespace
