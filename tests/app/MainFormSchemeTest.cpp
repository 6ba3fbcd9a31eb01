// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <QProcess>
#include <QTextBrowser>
#include <QUrl>

#include "app/StructureTreeSupport.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"

namespace {

// The folder comes from the build as a macro. The tests read from it and change only their own
// copies.
const std::filesystem::path kShippedPages = TESSALY_SCHEME_PAGES;
// The highest number of title sets with a page of its own; larger projects share the last page.
constexpr int kShippedPageCount = 7;

std::filesystem::path ShippedPage(int titleSets) {
    return kShippedPages / ("S" + std::to_string(titleSets) + ".html");
}

// The anchors the main window acts on for a project of that many title sets.
std::set<int> Anchors(int titleSets) {
    // A single title set has links to its chapters and videos in place of the numbered title sets.
    if (titleSets == 1) return {1, 2, 3, 4};
    std::set<int> anchors{1, 2};
    // The title sets follow first play and the main page, so three of them give 1 to 5.
    for (int index = 0; index < titleSets; ++index) anchors.insert(index + 3);
    return anchors;
}

class SchemeView : public AppTest::StructureWindow {
protected:
    // Writes copies into the test's program folder, so that a test can remove a page without
    // touching the shipped one.
    void SetUp() override {
        StructureWindow::SetUp();
        std::filesystem::create_directories(fProgram.Path() / "Scheme");
        for (int count = 1; count <= kShippedPageCount; ++count)
            fProgram.WriteFile("Scheme/S" + std::to_string(count) + ".html",
                               TestSupport::ReadBytes(ShippedPage(count)));
    }
    // Adds title sets up to the count but does not remove any, so calls within a test must not ask
    // for fewer than before.
    void ShowWithTitleSets(int count) const {
        while (Project().fTitleSets->GetCount() < count)
            AddNamedTitleSet("Title " + std::to_string(Project().fTitleSets->GetCount() + 1));
        Refresh({TEditorRefreshFlags::TitleSetList});
    }
    std::filesystem::path Shown() const { return fForm->WbScheme->source().toLocalFile().toStdString(); }
};

// An empty project shows the page for one title set, and nine title sets show S7, the last page
// there is. The rows have to stay in rising order because title sets are only added.
TEST_F(SchemeView, ShowsThePageOfTheProjectsTitleSetCount) {
    const struct {
        int titleSets;
        const char* page;
    } rows[] = {{0, "S1.html"}, {1, "S1.html"}, {3, "S3.html"}, {9, "S7.html"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.titleSets);
        ShowWithTitleSets(row.titleSets);
        EXPECT_EQ(Shown(), fProgram.Path() / "Scheme" / row.page);
        EXPECT_FALSE(fForm->WbScheme->toPlainText().isEmpty());
    }
    EXPECT_TRUE(fForm->WbScheme->isReadOnly());
    // Links are left to the window, which turns them into actions; with openLinks on, the browser
    // would navigate by itself.
    EXPECT_FALSE(fForm->WbScheme->openLinks());
}

TEST_F(SchemeView, AMissingPageLeavesTheViewEmptyUntilAPageIsFound) {
    // Loads S2 before it is removed, so the check for an empty view also shows that the old text
    // is cleared and not left standing.
    ShowWithTitleSets(2);
    std::filesystem::remove(fProgram.Path() / "Scheme" / "S2.html");
    Refresh({TEditorRefreshFlags::TitleSetList});
    EXPECT_TRUE(fForm->WbScheme->toPlainText().isEmpty());
    fProgram.WriteFile("Scheme/S2.html", TestSupport::ReadBytes(ShippedPage(2)));
    Refresh({TEditorRefreshFlags::TitleSetList});
    EXPECT_EQ(Shown(), fProgram.Path() / "Scheme" / "S2.html");
    EXPECT_TRUE(fForm->WbScheme->toPlainText().contains("Title 2"));
}

TEST(SchemePages, EveryShippedPageParses) {
    for (int count = 1; count <= kShippedPageCount; ++count) {
        SCOPED_TRACE(count);
        QProcess xmllint;
        xmllint.start("xmllint", {"--html", "--noout", QString::fromStdString(ShippedPage(count).string())});
        // Also fails when xmllint is not installed, since a process that did not start cannot
        // finish.
        ASSERT_TRUE(xmllint.waitForFinished());
        EXPECT_EQ(xmllint.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(xmllint.exitCode(), 0);
        // The parser can print complaints and still exit with 0, so its error output must be empty
        // too.
        EXPECT_EQ(xmllint.readAllStandardError().toStdString(), "");
    }
}

// Every box is a link the window knows, and every action has its box.
TEST(SchemePages, EveryLinkIsAnActionOfItsTitleSetCount) {
    const std::regex link(R"(href="([^"]*)\")");
    for (int count = 1; count <= kShippedPageCount; ++count) {
        SCOPED_TRACE(count);
        const std::string page = TestSupport::ReadBytes(ShippedPage(count));
        std::set<int> anchors;
        for (auto match = std::sregex_iterator(page.begin(), page.end(), link);
             match != std::sregex_iterator(); ++match) {
            const std::string target = (*match)[1];
            // Demands a bare hash and digits, so stoi below has a number to read and no link leads
            // to another page.
            ASSERT_TRUE(std::regex_match(target, std::regex("#[0-9]+"))) << target;
            anchors.insert(std::stoi(target.substr(1)));
        }
        // Equality of the sets checks both directions: an unknown link and a missing box each make
        // it fail. Several links to the same action count once.
        EXPECT_EQ(anchors, Anchors(count));
    }
}

}  // namespace
