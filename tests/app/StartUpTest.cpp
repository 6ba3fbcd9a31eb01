// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

#include "app/AppForms.h"
#include "app/AutoChapterForm.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "app/TessalyApplication.h"
#include "designer/EditNameForm.h"
#include "evo/EvoContent.h"
#include "evo/EvoException.h"
#include "evo/EvoPainter.h"
#include "support/FakeFileDialogs.h"
#include "support/ModalDialogs.h"
#include "support/ScratchSettings.h"
#include "utils/MessageDlg.h"

namespace {

// The program's start without its message loop, its settings in a
// temporary folder.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override { Formmain::Initialize(); }

    // A member, so it is in place before SetUp runs and outlives the forms that a test body makes.
    TestSupport::ScratchSettings fSettings;
    TestSupport::FakeFileDialogs fFiles;
};

TEST_F(StartUp, FormsComeInOrderAndGoBeforeThePainter) {
    // Held by pointer so that the test can destroy the forms midway and look at the globals
    // afterwards.
    auto forms = std::make_unique<TApplicationForms>("/nowhere/tessaly", &fFiles);
    EXPECT_EQ(
        forms->CreationOrder(),
        (std::vector<std::string>{"TLanguageData", "TSkinData", "TFrmMain", "TFrmEditName",
                                  "TFrmEditTextValue", "TFrmEditChunk", "TFrmBuild", "TFrmSelectPreset",
                                  "TFrmProjectSettings", "TFrmWizard", "TFormAbout", "TFrmAutoChapter"}));
    EXPECT_NE(Evo::GlobalPainter, nullptr);
    EXPECT_NE(Evo::GlobalCA, nullptr);
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "ORBTessaly")
        << "until the first show";

    forms->Main().FormShow();
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "Untitled - ORB Tessaly");

    // Starts false, so the test also fails if the signal never comes.
    bool painterWhileMainWent = false;
    // Qt emits destroyed from QObject's own destructor, after the destructor of TFrmMain and its
    // members have run. Globals still set at that moment have therefore outlasted everything the
    // window released.
    QObject::connect(&forms->Main(), &QObject::destroyed, [&] {
        painterWhileMainWent = Evo::GlobalPainter != nullptr && Evo::GlobalCA != nullptr;
    });
    forms.reset();
    EXPECT_TRUE(painterWhileMainWent) << "the main window releases its pens and pages through them";
    EXPECT_EQ(Evo::GlobalPainter, nullptr);
    EXPECT_EQ(Evo::GlobalCA, nullptr);
}

TEST_F(StartUp, TheMainWindowAsksForNamesThroughTheApplicationsDialog) {
    TApplicationForms forms("/nowhere/tessaly", &fFiles);
    bool asked = false;
    // Arranged before EditName is called, because that call does not return until the modal dialog
    // is closed.
    TestSupport::WithModal<TFrmEditName>([&](TFrmEditName& open) {
        asked = true;
        open.BtnOk->click();
    });
    std::string name;
    // OK is clicked without typing and name starts empty, so "Page 3" can only come from the
    // suggestion passed in.
    EXPECT_TRUE(forms.Main().EditName(name, "Page 3"));
    EXPECT_TRUE(asked);
    EXPECT_EQ(name, "Page 3");
}

TEST_F(StartUp, TheMainWindowShowsTheApplicationsChapterDialogAndAboutBox) {
    TApplicationForms forms("/nowhere/tessaly", &fFiles);
    ASSERT_NE(forms.Main().fFrmAutoChapter, nullptr);
    EXPECT_EQ(forms.Main().fFrmAutoChapter->parentWidget(), &forms.Main()) << "centred on it";
    EXPECT_NE(forms.Main().fFormAbout, nullptr);
}

// Shows every message on standard error, where the parent reads it.
class PrintedMessages : public MessagePresenter {
public:
    // Keeps the presenter it replaces, and the destructor puts that one back.
    PrintedMessages() : fPrevious(SetMessagePresenter(this)) {}
    ~PrintedMessages() override { SetMessagePresenter(fPrevious); }
    int32_t Present(const MessageRequest& request) override {
        // Printed before the throw, so the message reaches standard error even when the box fails.
        std::fprintf(stderr, "[box] %s\n", request.text.c_str());
        if (throwing) throw std::runtime_error("the box failed");
        return mrOk;
    }
    bool throwing = false;

private:
    MessagePresenter* fPrevious;
};

// An event handler that throws ends the program through the main window,
// with its message and a failure status, whatever it threw.
void ThrowFromAnEventHandler(const std::function<void()>& raise, bool boxThrows) {
    PrintedMessages messages;
    messages.throwing = boxThrows;
    TFrmMain form;
    auto& application = static_cast<TessalyApplication&>(*QCoreApplication::instance());
    application.SetExceptionHandler(
        [&form](std::exception_ptr exception) { form.AppEventsException(exception); });
    // Fires from the event loop, so the exception is raised during event delivery and not in the
    // test body.
    QTimer::singleShot(0, raise);
    // Ends a hanging run with status 7, which fails the expected status 1 instead of blocking the
    // tests.
    QTimer::singleShot(5000, [] { std::_Exit(7); });
    QCoreApplication::exec();
}

TEST_F(StartUp, AnExceptionInAnEventHandlerEndsTheProgramWithAFailure) {
    const std::string message =
        R"(\[box\] The integration of the program structure is corrupted\..* support team at support@tessaly\.example)";
    // A standard exception, the model's own and a plain int, which has no message to read; the
    // handler gets an exception_ptr and must cope with all three.
    const std::function<void()> raises[] = {
        [] { throw std::runtime_error("a runtime error"); },
        [] { throw Evo::TEvoException("an assertion of the model"); },
        [] { throw 42; },
    };
    for (const auto& raise : raises) {
        // EXPECT_EXIT runs the statement in a child process and matches the pattern against its
        // standard error, so the test itself survives to try the next case.
        EXPECT_EXIT(ThrowFromAnEventHandler(raise, false), ::testing::ExitedWithCode(1), message);
        // Even when showing the message throws in its turn, the status must stay 1.
        EXPECT_EXIT(ThrowFromAnEventHandler(raise, true), ::testing::ExitedWithCode(1), "the box failed");
    }
}

}  // namespace
