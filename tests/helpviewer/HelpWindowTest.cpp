// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "helpviewer/HelpWindow.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

using HelpViewer::HelpWindow;
using HelpViewer::PageFile;
using HelpViewer::ParseArgument;

// Checks the help viewer from its argument to its links: ParseArgument splits the argument into
// folder and topic, PageFile turns those two into the path of a page, and HelpWindow shows it and
// follows clicks. The first test needs no files. The others run on the HelpFolder fixture, which
// builds a small help tree in a temporary folder for each test. Clicks are made by emitting
// anchorClicked, and the result is read back from the window's source and title.
TEST(HelpViewer, SplitsTheArgumentAtItsLastSeparator) {
    const struct {
        const char* argument;
        const char* folder;
        const char* topic;
    } cases[] = {
        {"/usr/share/help", "/usr/share/help", ""},
        {"/usr/share/my help::/a/b.htm", "/usr/share/my help", "/a/b.htm"},
        {"/odd::name::/c.htm", "/odd::name", "/c.htm"},
        {"/help::", "/help", ""},
    };
    // "/odd::name::/c.htm" holds the separator twice and is split at the second, giving
    // "/odd::name" and "/c.htm". Without a separator the whole argument is the folder.
    for (const auto& c : cases) {
        const HelpViewer::HelpLocation location = ParseArgument(c.argument);
        EXPECT_EQ(location.folder, c.folder) << c.argument;
        EXPECT_EQ(location.topic, c.topic) << c.argument;
    }
}

// A help folder with two pages, and a page and a link outside it.
class HelpFolder : public ::testing::Test {
protected:
    HelpFolder() {
        // The folders come first, since the link below is created inside "help".
        std::filesystem::create_directories(fRoot.Path() / "help" / "sub");
        fRoot.WriteFile("help/index.htm",
                        "<html><head><title>Contents</title></head><body>"
                        "<a href=\"sub/page.htm\">page</a></body></html>");
        fRoot.WriteFile("help/sub/page.htm",
                        "<html><head><title>Page</title></head><body>Page</body></html>");
        fRoot.WriteFile("outside.htm", "<html><head><title>Outside</title></head><body>x</body></html>");
        // The path of this link lies inside the folder and only its target lies outside, so the
        // case tells apart a check of the path's text from one that resolves links.
        std::filesystem::create_symlink(fRoot.Path() / "outside.htm", fRoot.Path() / "help" / "link.htm");
        folder = QString::fromStdString((fRoot.Path() / "help").string());
        outside = QString::fromStdString((fRoot.Path() / "outside.htm").string());
    }

    TestSupport::TempFolder fRoot;
    QString folder;
    QString outside;
};

TEST_F(HelpFolder, OpensOnlyPagesInsideTheFolder) {
    const struct {
        const char* topic;
        const char* page;  // relative to the folder, "" for none
    } cases[] = {
        {"", "index.htm"},
        {"/sub/page.htm", "sub/page.htm"},
        {"sub/page.htm", "sub/page.htm"},
        {"/missing.htm", ""},
        {"/../outside.htm", ""},
        {"/link.htm", ""},
        {"/sub", ""},
        {"/sub/../index.htm", "index.htm"},
    };
    for (const auto& c : cases) {
        // Paths are compared as text, so for "/sub/../index.htm" PageFile must return the path
        // with the ".." already resolved.
        const QString expected = *c.page ? folder + "/" + c.page : QString();
        EXPECT_EQ(PageFile(folder, c.topic), expected) << c.topic;
    }
    EXPECT_EQ(PageFile(folder + "/missing", ""), QString());
}

TEST_F(HelpFolder, FollowsLinksBetweenItsPagesOnly) {
    // PageFile gives nothing for this topic, so it is the window that falls back to the index
    // page.
    HelpWindow window(folder, "/missing.htm");
    EXPECT_EQ(window.source().toLocalFile(), folder + "/index.htm");
    EXPECT_EQ(window.windowTitle(), "Contents");

    emit window.anchorClicked(QUrl("sub/page.htm#part"));
    EXPECT_EQ(window.source().toLocalFile(), folder + "/sub/page.htm");
    EXPECT_EQ(window.source().fragment(), "part");
    EXPECT_EQ(window.windowTitle(), "Page");

    // Links are resolved against sub/page.htm, so "../../outside.htm" climbs out of the help
    // folder. A refused link leaves the source as it was, which is why the page need not be set
    // again between clicks.
    for (const QUrl& other : {QUrl("../../outside.htm"), QUrl::fromLocalFile(outside), QUrl("../link.htm"),
                              QUrl("https://tessaly.example/"), QUrl("file:///bin/sh")}) {
        emit window.anchorClicked(other);
        EXPECT_EQ(window.source().toLocalFile(), folder + "/sub/page.htm") << other.toString().toStdString();
    }
}

}  // namespace
