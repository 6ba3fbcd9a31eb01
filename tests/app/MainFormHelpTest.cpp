// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/AppConstants.h"
#include "app/MainWindowFixture.h"
#include "app/ShippedHelp.h"
#include "skinned/DocumentView.h"
#include "support/FakeShellPorts.h"
#include "support/FileText.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"
#include "utils/AboutBox.h"
#include "utils/ORBRegistry.h"

namespace {

using Strings = std::vector<std::string>;

// This address already has a query, so the publisher cases append to it with an ampersand.
const std::string kStartPage = "https://www.tessaly.example/?Type=App&ProgID=27&URL=Index";

// The old value is deleted first, so std::nullopt leaves the value absent while an empty string
// leaves it present but empty. Nothing here puts an earlier value back.
void SetMakerValue(const std::string& name, const std::optional<std::string>& value) {
    ORBRegistry registry(Platform::RegistryRoot::LocalMachine, std::string(Formmain::kMakerRegistryKey));
    registry.DeleteValue(name);
    if (value) registry.WriteString(name, *value);
}

// Swaps the form's opener for a fake, so that the tests read the addresses a menu item would open
// instead of starting a browser.
class HelpMenu : public AppTest::MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        // The form gets the address of the member, so a test can change the opener's answer or
        // read its record after the form is built.
        fForm->fUrlOpener = &fOpener;
    }

    // Finds the item by object name below the Help menu. A failed ASSERT leaves this method but
    // not the calling test, which then goes on to its own checks.
    void Trigger(const char* name) const {
        auto* const item = fForm->MiHelp->findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isVisible());
        item->trigger();
    }

    TestSupport::FakeUrlOpener fOpener;
};

TEST_F(HelpMenu, HelpAndF1OpenTheOverview) {
    AppTest::ShippedHelp help(fProgram);
    Trigger("MiHelpContents");
    ASSERT_EQ(help.launcher.starts.size(), 1u);
    EXPECT_EQ(help.launcher.starts[0].arguments,
              Strings{help.PageArgument("Tessaly/ProgramInterface/overview.htm")});

    fForm->show();
    // Qt gives a widget the keyboard focus while its window is active, so the wait has to come
    // before setFocus and the key press.
    fForm->activateWindow();
    ASSERT_TRUE(TestSupport::WaitActive(fForm.get()));
    fForm->TvTreeView->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(fForm->TvTreeView, Qt::Key_F1);
    ASSERT_EQ(help.launcher.starts.size(), 2u);
    // Comparing with the first start shows that F1 and the menu item lead to the same page.
    EXPECT_EQ(help.launcher.starts[1].arguments, help.launcher.starts[0].arguments);
}

// The publisher stays one value of the query, whatever it holds.
TEST_F(HelpMenu, TheWebPageNamesThePublisher) {
    // An absent and an empty publisher both give the plain address. Reserved characters are
    // percent-encoded: the ampersand in "a&b c" becomes %26, so it cannot start another parameter,
    // and the two UTF-8 bytes of the accented letter become %C3%A9.
    const struct {
        std::optional<std::string> publisher;
        std::string address;
    } cases[] = {
        {std::nullopt, kStartPage},
        {"", kStartPage},
        {"Shop1", kStartPage + "&Publisher=Shop1"},
        {"a&b c", kStartPage + "&Publisher=a%26b%20c"},
        {"x#y+z=1", kStartPage + "&Publisher=x%23y%2Bz%3D1"},
        {"Caf\xC3\xA9", kStartPage + "&Publisher=Caf%C3%A9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.publisher.value_or("no value"));
        SetMakerValue("Publisher", c.publisher);
        // The fake collects addresses across rows, so without this the second row would compare
        // against two entries.
        fOpener.opened.clear();
        Trigger("MiVELTRIXWeb");
        EXPECT_EQ(fOpener.opened, Strings{c.address});
    }
}

// Where no program opens it, the address is shown for the user to copy.
TEST_F(HelpMenu, AWebPageTheDesktopCannotOpenIsShown) {
    // With no publisher set, the address in the message is exactly kStartPage.
    SetMakerValue("Publisher", std::nullopt);
    fOpener.opens = false;
    // The answer has to be in place before the trigger, because the message is raised during that
    // call.
    const TestSupport::ScriptedMessages messages({mrOk});
    Trigger("MiVELTRIXWeb");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "No program on this desktop opens it. Copy it from here to open it yourself:\n\n" + kStartPage);
}

class AboutMenu : public HelpMenu {
protected:
    // Shows the box from the menu; the documents it was given.
    std::pair<std::string, std::string> ShowAbout() {
        TFormAbout about(nullptr, MakeDocumentView);
        // The form borrows this local box, so the pointer is reset below before the box goes out
        // of scope.
        fForm->fFormAbout = &about;
        bool shown = false;
        // Set up before the trigger, since the handler has to press Close while the box is open.
        TestSupport::WithModal<TFormAbout>([&](TFormAbout& open) {
            shown = true;
            open.btnClose->click();
        });
        Trigger("MiAbout");
        fForm->fFormAbout = nullptr;
        // Without this check, a box that never opened would look the same as one opened without
        // documents.
        EXPECT_TRUE(shown);
        return {about.CreditsFile(), about.LicenseFile()};
    }

    std::string InProgram(std::string_view name) const { return (fProgram.Path() / name).string(); }
};

TEST_F(AboutMenu, TheBoxGetsTheDocumentsBesideTheProgram) {
    fProgram.WriteFile("About.rtf", "{\\rtf1 Credits}");
    fProgram.WriteFile("License Agreement.rtf", "{\\rtf1 Licence}");
    const std::string other = fProgram.WriteFile("Other.rtf", "{\\rtf1 Other}");
    // A path in the registry wins over the shipped licence. If it names a missing file the result
    // is empty, with no return to the shipped one, although that file exists here.
    const struct {
        const char* name;
        std::optional<std::string> pathToLicence;
        std::string licence;
    } cases[] = {
        {"shipped", std::nullopt, InProgram(Formmain::kLicenseFileName)},
        {"set by the installation", other, other},
        {"set to a missing file", InProgram("Missing.rtf"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetMakerValue("PathToLicence", c.pathToLicence);
        const auto [credits, licence] = ShowAbout();
        // The credits do not depend on PathToLicence, so they stay the same in every row.
        EXPECT_EQ(credits, InProgram(Formmain::kAboutFileName));
        EXPECT_EQ(licence, c.licence);
    }
}

TEST_F(AboutMenu, TheBoxOpensWithoutDocuments) {
    const auto [credits, licence] = ShowAbout();
    EXPECT_EQ(credits, "");
    EXPECT_EQ(licence, "");
}

// The text of an RTF document: its paragraphs as lines, control words and
// groups below the top one left out.
std::string RtfText(const std::string& rtf) {
    std::string text;
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\' && i + 1 < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i + 1]))) {
            size_t end = i + 1;
            while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
            // The whole word is compared, so \pard does not count as a paragraph end.
            const bool paragraph = rtf.compare(i + 1, end - i - 1, "par") == 0;
            // An optional sign and digits are the control word's parameter and are skipped with
            // it, as the 1 in \rtf1.
            if (end < rtf.size() && rtf[end] == '-') ++end;
            while (end < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[end]))) ++end;
            if (paragraph) text += '\n';
            // One space after a control word belongs to it and is dropped. Otherwise i steps back
            // one, so that the loop's increment lands on the next unread character. "{\rtf1
            // Credits}" therefore gives "Credits".
            i = end < rtf.size() && rtf[end] == ' ' ? end : end - 1;
        } else if (c == '\\' && i + 1 < rtf.size()) {
            // An escaped brace is taken as text here and never reaches the depth count below.
            if (depth == 1) text += rtf[i + 1];
            ++i;
        } else if (c == '{' || c == '}') {
            depth += c == '{' ? 1 : -1;
        } else if (c != '\n' && c != '\r' && depth == 1) {
            // Line breaks in the RTF source are not text; lines come from \par.
            text += c;
        }
    }
    return text;
}

// Splitting at white space lets two texts match however their lines are wrapped.
Strings Words(const std::string& text) {
    std::istringstream stream(text);
    Strings words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

TEST(ShippedDocuments, TheLicenceAgreementIsTheLicenseWordForWord) {
    const std::string agreement = TestSupport::ReadBytes(TESSALY_LICENSE_AGREEMENT);
    ASSERT_TRUE(agreement.starts_with("{\\rtf1"));
    const std::string text = RtfText(agreement);
    EXPECT_EQ(Words(text), Words(TestSupport::ReadBytes(TESSALY_LICENSE_TEXT)));
    // The word comparison cannot see line breaks, so the heading's lines are checked separately.
    EXPECT_TRUE(text.starts_with("GNU GENERAL PUBLIC LICENSE\nVersion 3, 29 June 2007\n\n"))
        << "a heading keeps its lines";
}

}  // namespace
