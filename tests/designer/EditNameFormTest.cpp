// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditNameForm.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/ModalDialogs.h"

namespace {

using Act = std::function<void(TFrmEditName&)>;

// One Execute: where, the proposal and the prompt.
struct Call {
    // The defaults let a test pass {} when it doesn't care about the place, proposal or prompt.
    QPoint place{10, 10};
    std::string proposal = "Page 3";
    std::string prompt = "Page name:";
};

// What Execute gave, and what the dialog showed once it showed.
struct Outcome {
    bool ok = false;
    QPoint place;
    QString prompt;
    QString selected;
    bool nameFocused = false;
};

// Runs the call, records what shows and acts on it.
Outcome ExecuteAndAct(TFrmEditName& dialog, std::string& result, const Call& call, const Act& act) {
    // The callback is set up first because Execute blocks until the dialog closes. It runs while
    // the dialog is open, so act has to close it or Execute doesn't return. The references it
    // captures stay valid, as Execute ends before this function does.
    Outcome outcome;
    TestSupport::WithModal<TFrmEditName>([&](TFrmEditName& open) {
        outcome.place = open.pos();
        outcome.prompt = open.LblCaption->text();
        outcome.selected = open.EdName->selectedText();
        // focusWidget gives the window's own focus child even if the window isn't the active one,
        // so the result doesn't depend on the desktop's focus.
        outcome.nameFocused = open.focusWidget() == open.EdName;
        // Comes last, since it may change the text and selection recorded above.
        act(open);
    });
    outcome.ok = dialog.Execute(&result, call.place.x(), call.place.y(), call.proposal, call.prompt);
    return outcome;
}

TEST(EditName, ProposalFullySelectedAndTypedNameTakenOnEnter) {
    TFrmEditName dialog(nullptr);
    std::string result = "before";
    const Outcome outcome = ExecuteAndAct(dialog, result, {}, [](TFrmEditName& open) {
        // Typing replaces a selection, so "Intro" takes the place of "Page 3" without any
        // deleting. Were the proposal not fully selected, the result would be a mixture of both.
        QTest::keyClicks(open.EdName, "Intro");
        QTest::keyClick(open.EdName, Qt::Key_Return);
    });
    EXPECT_EQ(outcome.selected, "Page 3");
    EXPECT_TRUE(outcome.nameFocused);
    EXPECT_EQ(outcome.prompt, "Page name:");
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(result, "Intro");
}

TEST(EditName, EveryWayOfClosing) {
    struct Case {
        const char* name;
        Act act;
        bool ok;
        // "untouched" is the caller's own text, so it marks the cases in which Execute must not
        // write to the string.
        std::string result;
    };
    const Case cases[] = {
        {"cleared + OK",
         [](TFrmEditName& open) {
             // An empty name is accepted: Execute returns true and overwrites the caller's text
             // with it.
             open.EdName->clear();
             open.BtnOk->click();
         },
         true, ""},
        {"spaces kept",
         [](TFrmEditName& open) {
             // The spaces around the name are not trimmed. Key_Enter is the keypad's key, while
             // the test above uses Key_Return, so both are covered.
             open.EdName->setText("  Intro ");
             QTest::keyClick(open.EdName, Qt::Key_Enter);
         },
         true, "  Intro "},
        {"Cancel",
         [](TFrmEditName& open) {
             open.EdName->setText("Intro");
             open.BtnCancel->click();
         },
         false, "untouched"},
        {"Esc",
         [](TFrmEditName& open) {
             QTest::keyClicks(open.EdName, "Intro");
             QTest::keyClick(open.EdName, Qt::Key_Escape);
         },
         false, "untouched"},
        {"window's close",
         [](TFrmEditName& open) {
             open.EdName->setText("Intro");
             // Closing the window counts as Cancel, even though a new name is already in the
             // field.
             open.close();
         },
         false, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFrmEditName dialog(nullptr);
        std::string result = "untouched";
        EXPECT_EQ(ExecuteAndAct(dialog, result, {}, c.act).ok, c.ok);
        EXPECT_EQ(result, c.result);
    }
}

// Both calls go through one dialog and differ in place, proposal and prompt, so anything left over
// from the first call shows up in the second: the position has to go from 137, 211 to 5, 480.
TEST(EditName, EachExecuteReusesTheDialogAtItsOwnPlace) {
    const Call calls[] = {{{137, 211}, "Page 3", "Page name:"}, {{5, 480}, "Title 1", "Title set name:"}};
    TFrmEditName dialog(nullptr);
    for (const Call& call : calls) {
        SCOPED_TRACE(call.proposal);
        std::string result;
        const Outcome outcome =
            ExecuteAndAct(dialog, result, call, [](TFrmEditName& open) { open.BtnOk->click(); });
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.place, call.place);
        EXPECT_EQ(outcome.prompt.toStdString(), call.prompt);
        EXPECT_EQ(outcome.selected.toStdString(), call.proposal);
        EXPECT_TRUE(outcome.nameFocused);
        EXPECT_EQ(result, call.proposal);
    }
}

}  // namespace
