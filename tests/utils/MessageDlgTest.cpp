// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/MessageDlg.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include "support/FakeShellPorts.h"
#include "support/MemorySettings.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"
#include "utils/MessageDlgForm.h"
#include "utils/SkinModule.h"

namespace {

using Buttons = std::vector<std::pair<std::string, int32_t>>;

// Keeps the order of the box, so a single comparison covers which buttons exist, their order,
// their captions and their results.
Buttons Made(const TFormMessageDlg& box) {
    Buttons made;
    for (const auto& [button, result] : box.Buttons())
        made.emplace_back(button->text().toStdString(), result);
    return made;
}

TEST(MessageDlg, PlacesTheButtonsOfTheSetInTheirOrder) {
    // The order in which the flags are named has no effect: Cancel, No, Yes come out as Yes, No,
    // Cancel. The extended set changes three things: Retry loses its dots, Cancel moves to the
    // end, and the save and open buttons become available, while the plain set leaves out mbSave
    // without complaint. Own captions follow the standard buttons and give 20, 21 and so on.
    const struct {
        uint32_t buttons;
        bool extended;
        std::vector<std::string> captions;
        Buttons made;
    } cases[] = {
        {MsgDlgButtons({mbCancel, mbNo, mbYes}), false, {}, {{"Yes", 6}, {"No", 7}, {"Cancel", 2}}},
        {MsgDlgButtons({mbCancel, mbOK}), false, {}, {{"OK", 1}, {"Cancel", 2}}},
        {MsgDlgButtons({mbCancel, mbNotSave, mbSave}),
         true,
         {},
         {{"Save", 12}, {"Not save", 15}, {"Cancel", 2}}},
        {MsgDlgButtons({mbCancel, mbRetry, mbOpen, mbOK}),
         true,
         {},
         {{"OK", 1}, {"Open", 16}, {"Retry", 4}, {"Cancel", 2}}},
        {MsgDlgButtons({mbRetry}), false, {}, {{"Retry...", 4}}},
        {MsgDlgButtons({mbRetry}), true, {}, {{"Retry", 4}}},
        {MsgDlgButtons({mbOK, mbSave}), false, {}, {{"OK", 1}}},
        {0x7FF,
         false,
         {},
         {{"OK", 1},
          {"Yes", 6},
          {"Yes to all", 10},
          {"No", 7},
          {"No to all", 9},
          {"Cancel", 2},
          {"Abort", 3},
          {"Retry...", 4},
          {"Ignore", 5},
          {"Help", 11},
          {"All", 8}}},
        {0x1FFFF,
         true,
         {},
         {{"OK", 1},
          {"Yes", 6},
          {"Yes to all", 10},
          {"No", 7},
          {"No to all", 9},
          {"Save", 12},
          {"Save all", 13},
          {"Save as...", 14},
          {"Not save", 15},
          {"Open", 16},
          {"Open folder", 17},
          {"Abort", 3},
          {"Retry", 4},
          {"Ignore", 5},
          {"Help", 11},
          {"All", 8},
          {"Cancel", 2}}},
        {MsgDlgButtons({mbOK}), true, {"Later", "Never"}, {{"OK", 1}, {"Later", 20}, {"Never", 21}}},
        {0, false, {}, {}},
    };
    for (const auto& c : cases) {
        TFormMessageDlg box(nullptr);
        box.CreateButtons(c.buttons, c.extended, c.captions, 0);
        EXPECT_EQ(Made(box), c.made) << std::hex << c.buttons;
    }
}

std::vector<int> Lefts(const TFormMessageDlg& box) {
    std::vector<int> lefts;
    for (const auto& [button, result] : box.Buttons()) lefts.push_back(button->x());
    return lefts;
}

TEST(MessageDlg, SizesItselfToTheButtonsAndTheText) {
    TFormMessageDlg design(nullptr);
    EXPECT_EQ(design.size(), QSize(307, 140));  // 136 high as designed, held to the least height
    design.CreateButtons(MsgDlgButtons({mbOK}), false, {}, 0);
    EXPECT_EQ(design.width(), 307);
    // One button of 80 is centred in the width of 307: (307 - 80) / 2 is 113 after rounding down.
    EXPECT_EQ(Lefts(design), std::vector<int>{113});
    EXPECT_EQ(design.Buttons()[0].first->geometry(), QRect(113, 9, 80, 23));

    TFormMessageDlg shortText(nullptr);
    shortText.SetMessage("Saved.");
    EXPECT_EQ(shortText.size(), QSize(280, 140));
    shortText.CreateButtons(MsgDlgButtons({mbYes, mbNo, mbCancel}), false, {}, 0);
    EXPECT_EQ(shortText.width(), 280);
    // Three buttons of 80 with gaps of 7 take 254, which leaves (280 - 254) / 2 = 13 on the left.
    // Each next button starts 87 further on.
    EXPECT_EQ(Lefts(shortText), (std::vector<int>{13, 100, 187}));

    TFormMessageDlg four(nullptr);
    four.SetMessage("Saved.");
    four.CreateButtons(MsgDlgButtons({mbYes, mbNo, mbCancel, mbHelp}), false, {}, 0);
    // Four buttons take 4 * 80 + 3 * 7 = 341, more than the 280 of the short text, so the box
    // grows to 341 plus a margin of 7 on both sides.
    EXPECT_EQ(four.width(), 355);
    EXPECT_EQ(Lefts(four), (std::vector<int>{7, 94, 181, 268}));

    // A caption wider than the usual button widens every button alike.
    TFormMessageDlg wide(nullptr);
    wide.SetMessage("Saved.");
    wide.CreateButtons(0, true, {"Open Folder...", "Burn To Disc...", "Close"}, 0);
    for (const auto& [button, result] : wide.Buttons()) {
        // The width a caption needs depends on the font and style in use, so only relations are
        // checked here, not pixel values.
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        EXPECT_EQ(button->width(), wide.Buttons()[0].first->width());
    }
    EXPECT_LE(wide.Buttons().back().first->geometry().right(), wide.width());

    std::string paragraph;
    for (int i = 0; i < 12; ++i) paragraph += "The project does not fit on the disc you chose. ";
    TFormMessageDlg longText(nullptr);
    longText.SetMessage(paragraph);
    EXPECT_GT(longText.height(), 140);
    EXPECT_LE(longText.height(), 480);
    EXPECT_LE(longText.width(), 640);
    // The width follows the height by a fixed ratio until it reaches the limit: a height of 200
    // asks for at least 393, and from 326 on the full 640 is needed.
    EXPECT_GE(longText.width(), std::min(640, static_cast<int>(longText.height() * 1.96875)));
    QTextDocument* text = longText.edMsg->document();
    // The box is not shown in this test, so the text is wrapped by hand to the width of its
    // control before its height is compared.
    text->setTextWidth(longText.edMsg->width());
    EXPECT_LE(text->size().height(), longText.edMsg->height());
    EXPECT_TRUE(longText.pnlMain->geometry().contains(longText.edMsg->geometry()));

    TFormMessageDlg huge(nullptr);
    huge.ShowCheck("", false);
    huge.SetMessage(paragraph + paragraph + paragraph + paragraph + paragraph + paragraph);
    // Six paragraphs need more room than the box may take, so it stops at its largest size.
    EXPECT_EQ(huge.size(), QSize(640, 480));
    EXPECT_EQ(huge.edMsg->y(), 0);
    // QRect::bottom() is y + height - 1, so this says that the text ends exactly where the check
    // box begins, without overlap or gap. By the same count, the check box leaves one row of
    // pixels free at the bottom of the panel.
    EXPECT_EQ(huge.edMsg->geometry().bottom(), huge.chbCheck->y() - 1);
    EXPECT_EQ(huge.chbCheck->geometry().bottom(), huge.pnlMain->height() - 2);
}

// Shown, the text is laid out in what the box leaves it, scroll bar and all.
TEST(MessageDlg, ShowsAWholeTextWithoutScrolling) {
    std::string paragraph;
    for (int i = 0; i < 12; ++i) paragraph += "The project does not fit on the disc you chose. ";
    // The cases range from one word to a wrapped paragraph. The address with 120 letters in a row
    // matters most, because such a run offers no space to wrap at and could push the text wider
    // than its control.
    const std::string cases[] = {
        "Saved.",
        "No program on this desktop opens it. Copy it from here to open it yourself:\n\n"
        "https://www.tessaly.example/?Type=App&ProgID=27&URL=Index",
        "Copy it:\n\nhttps://www.tessaly.example/?Type=App&ProgID=27&URL=Index&Publisher=" +
            std::string(120, 'p'),
        paragraph,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        TFormMessageDlg box(nullptr);
        box.SetMessage(text);
        box.show();
        // Showing the box can change sizes and lay the text out again, so those events must be
        // handled before anything is measured.
        QApplication::processEvents();
        const QTextDocument* document = box.edMsg->document();
        // The viewport is what remains after the frame and any scroll bar, so it is measured
        // instead of the control itself.
        EXPECT_LE(document->size().height(), box.edMsg->viewport()->height());
        EXPECT_LE(document->idealWidth(), box.edMsg->viewport()->width());
        EXPECT_FALSE(box.edMsg->verticalScrollBar()->isVisible());
    }
}

TEST(MessageDlg, ShowsTheIconAndCaptionOfItsType) {
    const char* captions[] = {"Warning", "Error", "Information", "Confirmation"};
    // The type also serves as the index into the captions and the icons, so the four constants
    // must stay consecutive, start at 0 and keep this order.
    for (int32_t type = mtWarning; type <= mtConfirmation; ++type) {
        TFormMessageDlg box(nullptr);
        box.SetType(type);
        // The box is never shown here, so isVisible() would be false for every icon. isHidden()
        // tells whether the icon itself was switched off.
        for (int32_t icon = 0; icon < 4; ++icon)
            EXPECT_EQ(box.imgIcons[static_cast<size_t>(icon)]->isHidden(), icon != type) << type;
        EXPECT_EQ(box.imgIcons[0]->y(), (box.pnlMain->height() - 48) / 2);
        EXPECT_EQ(box.windowTitle(), captions[type]);
        EXPECT_EQ(box.edMsg->x(), 64);
    }
    TFormMessageDlg custom(nullptr);
    // A type outside the four known ones shows no icon and takes the name of the application as
    // caption. The text then starts at 14 instead of 64 and keeps the same 14 free on the right,
    // hence the width less 28.
    custom.SetType(7);
    for (QLabel* icon : custom.imgIcons) EXPECT_TRUE(icon->isHidden());
    EXPECT_EQ(custom.windowTitle(), QGuiApplication::applicationDisplayName());
    EXPECT_EQ(custom.edMsg->x(), 14);
    EXPECT_EQ(custom.edMsg->width(), custom.width() - 28);
}

TEST(MessageDlg, FocusesTheDefaultButtonOfTheExtendedSetOnly) {
    // The default button is an index from 0, so 1 means No. An index past the last button (3) or
    // below zero (-1) falls back to the first button, and the plain set ignores the index
    // altogether.
    const struct {
        bool extended;
        int32_t defaultButton;
        size_t focused;
    } cases[] = {{true, 1, 1}, {true, 2, 2}, {true, 3, 0}, {true, -1, 0}, {false, 2, 0}};
    for (const auto& c : cases) {
        TFormMessageDlg box(nullptr);
        box.CreateButtons(MsgDlgButtons({mbYes, mbNo, mbCancel}), c.extended, {}, c.defaultButton);
        // focusWidget() gives the child that last received setFocus, even in a window that is not
        // shown or active, so this works without a real focus.
        EXPECT_EQ(box.focusWidget(), box.Buttons()[c.focused].first) << c.defaultButton;
    }
}

// It has to be called before the dialog is opened, because ShowMessageDlgEx returns only after the
// box has closed. The function passed in is what works the box in the meantime.
const auto WithBox = TestSupport::WithModal<TFormMessageDlg>;

TEST(MessageDlg, GivesTwoForEscAndCloseAndAlwaysReturnsTheCheckBox) {
    // The set holds only Yes and No, so the first two cases show that Esc and closing the window
    // give mrCancel even when there is no Cancel button.
    const struct {
        const char* what;
        std::function<void(TFormMessageDlg&)> close;
        int32_t result;
    } cases[] = {
        {"Esc", [](TFormMessageDlg& box) { QTest::keyClick(&box, Qt::Key_Escape); }, mrCancel},
        {"the window's close", [](TFormMessageDlg& box) { box.close(); }, mrCancel},
        {"No", [](TFormMessageDlg& box) { box.Buttons()[1].first->click(); }, mrNo},
    };
    for (const auto& c : cases) {
        tagTORBMsgDlgParams params;
        params.fShowCheck = true;
        WithBox([&c](TFormMessageDlg& box) {
            EXPECT_EQ(box.chbCheck->text(), "Don't show this message again");
            // The box starts unchecked, so one click ticks it. The tick must reach fChecked
            // however the box is closed, also when the answer is mrCancel.
            box.chbCheck->click();
            c.close(box);
        });
        EXPECT_EQ(ShowMessageDlgEx("Delete it?", mtConfirmation, MsgDlgButtons({mbYes, mbNo}), &params),
                  c.result)
            << c.what;
        EXPECT_TRUE(params.fChecked) << c.what;
    }

    // Here the tick is set beforehand and not touched, so it has to be carried into the box and
    // back out again. The caption given replaces the default one.
    tagTORBMsgDlgParams own;
    own.fShowCheck = true;
    own.fChecked = true;
    own.fCheckCaption = "Remember";
    WithBox([](TFormMessageDlg& box) {
        EXPECT_EQ(box.chbCheck->text(), "Remember");
        EXPECT_TRUE(box.chbCheck->isChecked());
        box.Buttons()[0].first->click();
    });
    EXPECT_EQ(ShowMessageDlgEx("Go on?", mtWarning, MsgDlgButtons({mbOK}), &own), mrOk);
    EXPECT_TRUE(own.fChecked);
}

TEST(MessageDlg, CountsDownInItsCaptionAndClosesWithTwo) {
    tagTORBMsgDlgParams params;
    params.fAutoClose = true;
    params.fAutoCloseSeconds = 3;
    std::vector<QString> captions;
    WithBox([&captions](TFormMessageDlg& box) {
        EXPECT_TRUE(box.tmrClose->isActive());
        EXPECT_EQ(box.tmrClose->interval(), 1000);
        // The ticks are made by hand, so the test does not wait for three seconds. The caption is
        // read before each tick, which gives 3, 2 and 1, and the third tick stops the timer and
        // closes the box.
        for (int tick = 0; tick < 3; ++tick) {
            captions.push_back(box.windowTitle());
            box.TimerTick();
        }
        EXPECT_FALSE(box.tmrClose->isActive());
    });
    EXPECT_EQ(ShowMessageDlgEx("Closing soon.", mtWarning, MsgDlgButtons({mbOK}), &params), mrCancel);
    EXPECT_EQ(captions, (std::vector<QString>{"Warning (3)", "Warning (2)", "Warning (1)"}));
}

TEST(MessageDlg, LinksWebAddressesOnly) {
    const struct {
        const char* text;
        const char* html;
    } cases[] = {
        {"See http://tessaly.example/help.",
         R"(See <a href="http://tessaly.example/help">http://tessaly.example/help</a>.)"},
        {"(https://a.example/x?y=1&z=2)",
         R"((<a href="https://a.example/x?y=1&amp;z=2">https://a.example/x?y=1&amp;z=2</a>))"},
        {"Visit www.tessaly.example, today",
         R"(Visit <a href="http://www.tessaly.example">www.tessaly.example</a>, today)"},
        {"HTTP://A.EXAMPLE", R"(<a href="HTTP://A.EXAMPLE">HTTP://A.EXAMPLE</a>)"},
        {"file:///usr/bin/x and file:///home/www.x", "file:///usr/bin/x and file:///home/www.x"},
        {"javascript:alert(1)", "javascript:alert(1)"},
        {"ftp://a.example", "ftp://a.example"},
        {"mail me@www.a.example", "mail me@www.a.example"},
        {"<b>bold</b> & \"quoted\"", "&lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot;"},
        {"http://a.example/\"><script>",
         R"(<a href="http://a.example/">http://a.example/</a>&quot;&gt;&lt;script&gt;)"},
        {"www.", "www."},
        {"one\r\ntwo", "one\ntwo"},
    };
    for (const auto& c : cases) EXPECT_EQ(LinkifyMessage(c.text).toStdString(), c.html) << c.text;
}

TEST(MessageDlg, OpensAClickedWebAddressOnly) {
    TestSupport::FakeUrlOpener opener;
    TFormMessageDlg box(nullptr, &opener);
    box.SetMessage("The manual is at www.tessaly.example for now.");
    box.SetType(mtInformation);
    box.CreateButtons(MsgDlgButtons({mbOK}), false, {}, 0);
    box.show();
    // The click needs the position of the text on the screen, and that is settled only once the
    // window is exposed.
    ASSERT_TRUE(TestSupport::WaitExposed(&box));
    const QTextCursor link = box.edMsg->document()->find("tessaly.example");
    ASSERT_FALSE(link.isNull());
    QTextCursor inside(box.edMsg->document());
    // Two characters past the start of the match lies well within the link, so rounding at the
    // edge of a letter cannot make the click miss it.
    inside.setPosition(link.selectionStart() + 2);
    const QPoint point = box.edMsg->cursorRect(inside).center();
    QTest::mouseClick(box.edMsg->viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"http://www.tessaly.example"});

    // LinkifyMessage makes no link of file: or javascript: addresses, so the signal is sent
    // directly. This checks that the handler of the click refuses such targets on its own,
    // whatever the text contains.
    for (const char* other : {"file:///bin/sh", "javascript:alert(1)", "smb://server/share"})
        emit box.edMsg->anchorClicked(QUrl(other));
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST(MessageDlg, TakesTheSkinColours) {
    const TestSupport::MemorySettings settings;
    TSkinData skin;
    SkinData = &skin;
    const TFormMessageDlg box(nullptr);
    // The box takes its colours while it is constructed, so the skin is needed only for that line.
    // SkinData points to a local object and must be cleared before the test ends, or later boxes
    // would read a dangling pointer.
    SkinData = nullptr;
    EXPECT_EQ(box.pnlMain->palette().color(QPalette::Window), QColor(236, 240, 245));
    EXPECT_EQ(box.edMsg->palette().color(QPalette::Base), QColor(236, 240, 245));
    EXPECT_EQ(box.edMsg->palette().color(QPalette::Text), QColor(30, 34, 40));
}

TEST(MessageDlg, GoesThroughThePresenterInPlace) {
    // The answers are used in order, one for each message, and no box opens. 21 is the result of
    // the second own caption, "B".
    TestSupport::ScriptedMessages messages({mrOk, 21});
    messages.checkAnswer = true;
    EXPECT_EQ(ShowMessageDlg("Done.", mtInformation, MsgDlgButtons({mbOK})), mrOk);
    tagTORBMsgDlgParams params;
    params.fButtonCaptions = {"A", "B"};
    EXPECT_EQ(ShowMessageDlgEx("Which?", mtConfirmation, MsgDlgButtons({mbCancel}), &params), 21);
    // The tick comes from checkAnswer, which shows that the presenter's state is copied into the
    // parameters just as that of a real box would be.
    EXPECT_TRUE(params.fChecked);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Done.");
    EXPECT_EQ(messages.shown[0].buttons, 4u);
    EXPECT_FALSE(messages.shown[0].extended);
    EXPECT_EQ(messages.shown[1].type, mtConfirmation);
    EXPECT_TRUE(messages.shown[1].extended);
}

}  // namespace
