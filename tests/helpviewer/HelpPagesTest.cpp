// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include "helpviewer/HelpWindow.h"

namespace {

namespace fs = std::filesystem;

// Every page of the folder, by its path inside it.
std::vector<std::string> PagesIn(const fs::path& folder) {
    // The order of the result is whatever the directory walk yields, which the standard leaves
    // open, so callers must not rely on it.
    std::vector<std::string> pages;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        // The comparison is case-sensitive, so a page named "A.HTM" would not be listed. A folder
        // named like a page is left out by is_regular_file.
        if (entry.is_regular_file() && (extension == ".htm" || extension == ".html"))
            pages.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    return pages;
}

// Walks the text fragment by fragment. A link whose text changes format is split into several
// fragments with the same target, so duplicates are dropped, and a named anchor without a target
// is skipped.
QStringList LinksOf(const QTextDocument& document) {
    QStringList links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty() && !links.contains(format.anchorHref()))
                links.append(format.anchorHref());
        }
    return links;
}

// The pages as written (TESSALY_HELP_SOURCE) are all copied next to the
// program (TESSALY_HELP_FOLDER).
TEST(HelpPages, EveryPageWrittenIsShipped) {
    const std::vector<std::string> pages = PagesIn(TESSALY_HELP_SOURCE);
    // With an empty source folder the loop would check nothing and the test would still pass.
    ASSERT_FALSE(pages.empty());
    for (const std::string& page : pages)
        EXPECT_TRUE(fs::is_regular_file(fs::path(TESSALY_HELP_FOLDER) / page)) << page << " is not shipped";
}

// Each link, clicked in the viewer, opens a page of the help folder.
TEST(HelpPages, EveryLinkOpensAPageOfTheFolder) {
    const QString folder = QString::fromUtf8(TESSALY_HELP_FOLDER);
    for (const std::string& page : PagesIn(TESSALY_HELP_FOLDER)) {
        const QString topic = "/" + QString::fromStdString(page);
        HelpViewer::HelpWindow window(folder, topic);
        const QUrl source = window.source();
        ASSERT_EQ(source.toLocalFile(), HelpViewer::PageFile(folder, topic)) << page;
        for (const QString& link : LinksOf(*window.document())) {
            // The click before this one moved the window to another page, and a relative link must
            // start from the page it was found on. The list of links is a copy taken before the
            // first click, so it survives the change of document.
            window.setSource(source);
            emit window.anchorClicked(QUrl(link));
            // The fragment is dropped by toLocalFile, so "a.htm#part" is compared as "a.htm". A
            // missing file, or a link that is no file link, gives an empty path.
            const QString target = QFileInfo(source.resolved(QUrl(link)).toLocalFile()).canonicalFilePath();
            EXPECT_FALSE(target.isEmpty()) << page << ": " << link.toStdString() << " names no page";
            EXPECT_EQ(window.source().toLocalFile(), target) << page << ": " << link.toStdString();
        }
    }
}

}  // namespace
