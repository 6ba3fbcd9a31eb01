// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/AboutBox.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "support/ModalDialogs.h"
#include "support/TempFolder.h"
#include "utils/FakeDocumentView.h"
#include "utils/VersionInfo.h"

namespace {

using Calls = std::vector<std::string>;
using TestSupport::FakeDocumentView;

// The running test program itself, found through Linux's /proc, so that the version shown in the
// box can be compared with the one read from the same executable.
const std::string kSelf = std::filesystem::read_symlink("/proc/self/exe").string();

// A box over a fake view, with the calls of its making taken.
struct Box {
    Box() : box(nullptr, FakeDocumentView::Factory(view)) { view->TakeCalls(); }
    // The box is given the address of the dispatcher and reacts to it later, so languages has to
    // outlive this object.
    explicit Box(const LanguageDispatcher& languages)
        : box(nullptr, FakeDocumentView::Factory(view), &languages) {
        view->TakeCalls();
    }

    // Must be declared before box. Members are initialised in this order, and the factory sets the
    // pointer while box is being built; declared after it, the nullptr here would wipe that out
    // again.
    FakeDocumentView* view = nullptr;
    TFormAbout box;
};

// Two documents in a temporary folder.
struct Documents {
    // Comes first because the two initialisers below write into it; the files stay available as
    // long as this object lives.
    const TestSupport::TempFolder folder;
    const std::string credits = folder.WriteFile("About.rtf", "{\\rtf1 credits\\par}");
    const std::string license = folder.WriteFile("License Agreement.rtf", "{\\rtf1 license\\par}");
};

// Centred means wide enough for the whole text, with left and right margins that differ by one
// pixel at most, since an odd remainder cannot be split evenly.
void ExpectCentred(const QLabel& label, const std::string& text) {
    EXPECT_EQ(label.text().toStdString(), text);
    EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(label.text())) << text;
    const int right = label.parentWidget()->width() - label.x() - label.width();
    EXPECT_LE(std::abs(label.x() - right), 1) << text;
}

// The background is 436x162 because the panel of 438x164 loses one pixel to its frame on each
// side. The view must match that inner area exactly. Equal minimum and maximum sizes keep the box
// from being resized.
TEST(AboutBox, MakesItsViewFillTheFramedPanel) {
    FakeDocumentView* view = nullptr;
    const TFormAbout box(nullptr, FakeDocumentView::Factory(view));
    EXPECT_EQ(view->TakeCalls(), (Calls{"MaxStep 30", "ScrollSpeed 16", "Background 436x162"}));
    EXPECT_EQ(box.size(), QSize(448, 255));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_EQ(box.pnlView->geometry(), QRect(5, 5, 438, 164));
    EXPECT_EQ(view->Widget()->parentWidget(), box.pnlView);
    EXPECT_EQ(view->Widget()->geometry(), box.pnlView->contentsRect());
    EXPECT_EQ(view->Widget()->size(), view->Background().size());
    EXPECT_EQ(box.btnLicense->text(), "License");
    EXPECT_EQ(box.btnCredits->text(), "Credits");
    EXPECT_EQ(box.btnClose->text(), "Close");
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(AboutBox, ShowsTheProgramsNameVersionAndCopyrightCentred) {
    Box b;
    b.box.show();
    EXPECT_EQ(b.box.windowTitle(), "About Tessaly");
    ExpectCentred(*b.box.labCopyright, "Copyright (c)  2026 The Tessaly developers. All rights reserved.");
    const std::string version = ZEZEVIVE::FileVersion(kSelf);
    // rfind with position 0 tests only the start of the string. The dot after the project version
    // keeps 1.2 from matching 1.20.
    EXPECT_EQ(version.rfind(TESSALY_PROJECT_VERSION ".", 0), 0u) << version;
    ExpectCentred(*b.box.labVersion, "Version  " + version);
    EXPECT_LT(b.box.labVersion->geometry().bottom(), b.box.labCopyright->y());
}

// The steps run on one box, each starting from what the last one left. A missing file, a folder or
// an empty path leaves the held path as it was, and the two paths are judged separately: the fifth
// step changes only the license.
TEST(AboutBox, TakesOnlyNewPathsOfExistingFiles) {
    const Documents documents;
    const std::string other = documents.folder.WriteFile("Other.rtf", "{\\rtf1 other\\par}");
    const std::string missing = (documents.folder.Path() / "missing.rtf").string();
    const std::string folder = documents.folder.Path().string();
    const struct {
        std::string credits, license;  // given
        std::string heldCredits, heldLicense;
    } steps[] = {
        {missing, missing, "", ""},
        {documents.credits, documents.license, documents.credits, documents.license},
        {missing, "", documents.credits, documents.license},
        {folder, folder, documents.credits, documents.license},
        {documents.credits, other, documents.credits, other},
        {documents.license, documents.credits, documents.license, documents.credits},
    };
    Box b;
    for (const auto& step : steps) {
        b.box.SetDocuments(step.credits, step.license);
        EXPECT_EQ(b.box.CreditsFile(), step.heldCredits) << &step - steps;
        EXPECT_EQ(b.box.LicenseFile(), step.heldLicense) << &step - steps;
    }
    // Setting paths does not touch the view; loading waits until the box is shown or a button is
    // pressed.
    EXPECT_EQ(b.view->TakeCalls(), Calls{});
}

// The choice is made when the box is shown, not when the paths are set. CreditsRemoved proves it:
// the file existed for SetDocuments and is gone before show, so its button is disabled and the
// license appears instead.
TEST(AboutBox, ShowsTheCreditsElseTheLicenseElseNothing) {
    enum Present { Both, CreditsOnly, LicenseOnly, CreditsRemoved, Neither };
    const struct {
        Present present;
        bool credits, license;  // buttons enabled
        const char* shown;      // "credits", "license" or "" for none
    } cases[] = {
        {Both, true, true, "credits"},         {CreditsOnly, true, false, "credits"},
        {LicenseOnly, false, true, "license"}, {CreditsRemoved, false, true, "license"},
        {Neither, false, false, ""},
    };
    for (const auto& c : cases) {
        const Documents documents;
        Box b;
        b.box.SetDocuments(c.present == LicenseOnly || c.present == Neither ? "" : documents.credits,
                           c.present == CreditsOnly || c.present == Neither ? "" : documents.license);
        if (c.present == CreditsRemoved) std::filesystem::remove(documents.credits);
        b.box.show();
        EXPECT_EQ(b.box.btnCredits->isEnabled(), c.credits) << c.present;
        EXPECT_EQ(b.box.btnLicense->isEnabled(), c.license) << c.present;
        const std::string shown = std::string(c.shown) == "credits" ? documents.credits : documents.license;
        // With nothing to show, the view is disabled and gets no file name.
        const Calls expected = *c.shown ? Calls{"FileName " + shown, "Execute"} : Calls{"Enabled 0"};
        EXPECT_EQ(b.view->TakeCalls(), expected) << c.present;
        EXPECT_EQ(b.view->Enabled(), *c.shown != '\0') << c.present;
    }
}

// The view stops itself when its document vanishes; a document asked for
// afterwards must still be loaded.
TEST(AboutBox, CreditsAndLicenseStopTheViewAndLoadTheirDocument) {
    const Documents documents;
    const struct {
        bool credits;  // else License
        bool running;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        Box b;
        b.box.SetDocuments(documents.credits, documents.license);
        b.box.show();
        // Stands for a view that has stopped by itself. The TakeCalls that follows drops this Stop
        // along with the calls made by show, so only those of the click are left.
        if (!c.running) b.view->Stop();
        b.view->TakeCalls();
        (c.credits ? b.box.btnCredits : b.box.btnLicense)->click();
        const std::string& document = c.credits ? documents.credits : documents.license;
        const std::string what = std::to_string(&c - cases);
        EXPECT_EQ(b.view->TakeCalls(), (Calls{"Stop", "FileName " + document, "Execute"})) << what;
        EXPECT_EQ(b.view->Loaded(), document) << what;
        EXPECT_TRUE(b.view->Running()) << what;
    }
}

// Showing the box without documents disables the view, and a later license has to bring it back.
// It is then enabled in place of the usual Stop. With no license the handler still runs through,
// with an empty file name, and the view stays disabled.
TEST(AboutBox, LicenseEnablesADisabledView) {
    const Documents documents;
    for (const bool withLicense : {true, false}) {
        Box b;
        b.box.show();
        ASSERT_FALSE(b.view->Enabled());
        b.box.SetDocuments("", withLicense ? documents.license : "");
        b.view->TakeCalls();
        // The handler is called directly because the showing without documents also disables the
        // button, and click() does nothing on a disabled button.
        b.box.btnLicenseClick();
        const std::string license = withLicense ? documents.license : "";
        EXPECT_EQ(b.view->TakeCalls(),
                  (Calls{withLicense ? "Enabled 1" : "Stop", "FileName " + license, "Execute"}))
            << withLicense;
        EXPECT_EQ(b.view->Enabled(), withLicense);
    }
}

// However the box closes, the view stops, and the next showing loads afresh.
TEST(AboutBox, StopsTheViewHoweverItCloses) {
    const std::pair<const char*, std::function<void(TFormAbout&)>> closers[] = {
        {"Close", [](TFormAbout& box) { QTest::mouseClick(box.btnClose, Qt::LeftButton); }},
        {"Esc", [](TFormAbout& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"window", [](TFormAbout& box) { box.close(); }},
    };
    const Documents documents;
    for (const auto& [name, close] : closers) {
        Box b;
        b.box.SetDocuments(documents.credits, documents.license);
        // Set up before exec(), which blocks until the box closes; the action runs while the box
        // is open. It first drops the calls made by showing, so that just those caused by closing
        // are compared.
        TestSupport::WithModal<TFormAbout>([&](TFormAbout& box) {
            b.view->TakeCalls();
            close(box);
        });
        // All three ways count as a rejection, the Close button included.
        EXPECT_EQ(b.box.exec(), QDialog::Rejected) << name;
        EXPECT_EQ(b.view->TakeCalls(), Calls{"Stop"}) << name;
        EXPECT_FALSE(b.view->Running()) << name;
        EXPECT_FALSE(b.box.isVisible()) << name;
    }
}

// The view takes the wheel over itself, the box over the rest: one step each.
TEST(AboutBox, OneWheelNotchAnywhereIsOneStep) {
    // Qt hands a wheel event that a child does not accept to its parent, which is how the box gets
    // those over its labels, buttons and panel. Expecting a single call also catches an event that
    // both the view and the box act on.
    const Documents documents;
    Box b;
    b.box.SetDocuments(documents.credits, documents.license);
    b.box.show();
    b.view->TakeCalls();
    const std::pair<const char*, QWidget*> targets[] = {
        {"view", b.view->Widget()}, {"label", b.box.labCopyright}, {"button", b.box.btnCredits},
        {"panel", b.box.pnlView},   {"line", b.box.bvlLine},       {"box", &b.box},
    };
    for (const auto& [name, target] : targets) {
        for (const int delta : {120, -120}) {
            // 120 is the angle delta of one notch on a usual mouse wheel; the sign gives the
            // direction.
            QWheelEvent wheel(QPointF(1, 1), target->mapToGlobal(QPointF(1, 1)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // sendEvent returns after delivery, so the calls can be read at once.
            QApplication::sendEvent(target, &wheel);
            EXPECT_EQ(b.view->TakeCalls(), Calls{"Wheel " + std::to_string(delta)}) << name;
        }
    }
}

TEST(AboutBox, SetsItsTextsAgainWhenTheLanguageChanges) {
    const TestSupport::TempFolder folder;
    LanguageDispatcher languages;
    // The number after the dot in a key is the language, so .2 is German. The Credits button has
    // no entry on purpose, to show that a text without a translation keeps its English wording.
    ASSERT_TRUE(languages.LoadAllFromFile(
        folder.WriteFile("tessaly.sil",
                         "[Languages]\n1=English\n2=German\n"
                         "[TFormAbout]\n"
                         "IDS_3.2=\"Copyright (c) \"\nIDS_4.2=. Alle Rechte vorbehalten.\n"
                         "IDS_7.2=\"Version \"\nIDS_12.2=\"Info zu \"\nbtnClose.2=Schliessen\n")));
    // Declared after languages, so the box is destroyed first, while the dispatcher it refers to
    // still exists.
    Box b(languages);
    b.box.show();
    EXPECT_EQ(b.box.windowTitle(), "About Tessaly");
    const QRect before = b.box.labCopyright->geometry();

    languages.SetActiveLanguage(2);
    EXPECT_EQ(b.box.windowTitle(), "Info zu Tessaly");
    ExpectCentred(*b.box.labCopyright,
                  "Copyright (c)  2026 The Tessaly developers. Alle Rechte vorbehalten.");
    // The translated text has another width, so the label must be measured and centred again, not
    // just given new words.
    EXPECT_NE(b.box.labCopyright->geometry(), before);
    EXPECT_EQ(b.box.btnClose->text(), "Schliessen");
    EXPECT_EQ(b.box.btnCredits->text(), "Credits");
    // This one call comes from show, which had no documents. Changing the language leaves the view
    // alone, so a document on display would not start over.
    EXPECT_EQ(b.view->TakeCalls(), (Calls{"Enabled 0"}));
}

}  // namespace
