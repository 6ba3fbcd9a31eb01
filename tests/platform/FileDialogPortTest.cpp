// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "platform/ShellPorts.h"
#include "support/FakeFileDialogs.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"
#include "support/TempFolder.h"

namespace {

using Platform::FileDialogRequest;
using Platform::FileDialogResult;
using Strings = std::vector<std::string>;

// Names and patterns take turns between the bars. Filter indices count the pairs from 1: 1 is the
// project files, 2 the images, 3 all files.
constexpr char kFilter[] = "Project Files|*.dvdprj|Images|*.png;*.jpg|All files|*.*";

// Each name is joined with its patterns into one Qt filter. The stored *.* becomes *, because as a
// wildcard it would demand a dot in the file name. Spaces around patterns and an empty pattern
// after the last semicolon are dropped, and so is a name without a pattern, such as Odd.
TEST(FileDialogPort, NameFiltersFromTheStoredForm) {
    struct Case {
        std::string stored;
        Strings names;
    };
    const Case cases[] = {
        {"", {}},
        {"Project Files *.dvdprj|*.dvdprj|All files|*.*",
         {"Project Files *.dvdprj (*.dvdprj)", "All files (*)"}},
        {"Images|*.png;*.jpg", {"Images (*.png *.jpg)"}},
        {"Images| *.png ; *.jpg;", {"Images (*.png *.jpg)"}},
        {"Sounds|*.wav;*.*", {"Sounds (*.wav *)"}},
        {"Videos|*.mpg|Odd", {"Videos (*.mpg)"}},
        {"Videos|*.mpg|Pictures|*.bmp|", {"Videos (*.mpg)", "Pictures (*.bmp)"}},
        {"Bilder Ä|*.png", {"Bilder Ä (*.png)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::NameFilters(c.stored), c.names) << c.stored;
}

// Picks the port's method in ShowDialog, so that one action can be tried on both dialogs.
enum class Kind { open, save };

// A request for a file among kFilter's kinds in the folder.
FileDialogRequest Request(const TestSupport::TempFolder& folder, int filterIndex) {
    FileDialogRequest request;
    request.initialDir = folder.Path().string();
    request.filter = kFilter;
    request.filterIndex = filterIndex;
    return request;
}

// QFileDialog hides the accept that reads the typed name.
void Accept(QFileDialog& dialog) {
    // The method is public in QDialog and virtual, so the call through the base class still runs
    // QFileDialog's own version.
    static_cast<QDialog&>(dialog).accept();
}

// Runs the real dialog and acts on it once it shows; the action must close it.
FileDialogResult ShowDialog(Kind kind, const FileDialogRequest& request,
                            std::function<void(QFileDialog&)> act) {
    // The action has to be set up first, because the port's call returns only after the dialog has
    // closed.
    TestSupport::WithModal<QFileDialog>(std::move(act));
    Platform::QtFileDialogPort port;
    return kind == Kind::open ? port.Open(request) : port.Save(request);
}

TEST(QtFileDialogPort, OpenGivesTheChosenFileAndTheFilterSelectedAtTheEnd) {
    const TestSupport::TempFolder folder;
    folder.WriteFile("film.dvdprj", "x");
    const std::string picture = folder.WriteFile("clip.png", "x");
    // The dialog is expected to take the active window as its parent, so the test needs a window
    // that really is active before it opens the dialog.
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(TestSupport::WaitActive(&window));

    FileDialogRequest request = Request(folder, 3);
    request.title = "Open picture";
    const FileDialogResult result = ShowDialog(Kind::open, request, [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.parentWidget(), &window);
        EXPECT_EQ(dialog.windowTitle(), "Open picture");
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.Path().string());
        EXPECT_EQ(dialog.selectedNameFilter(), "All files (*)");
        // The request started with filter 3, all files. The result must give 2, the filter
        // selected when the dialog was accepted, not the one asked for.
        dialog.selectNameFilter("Images (*.png *.jpg)");
        dialog.selectFile(QString::fromStdString(picture));
        Accept(dialog);
    });
    EXPECT_TRUE(result.chosen);
    EXPECT_EQ(result.paths, Strings{picture});
    EXPECT_EQ(result.filterIndex, 2);
}

TEST(QtFileDialogPort, OpenOfSeveralGivesEveryChosenFile) {
    const TestSupport::TempFolder folder;
    const std::string first = folder.WriteFile("a.png", "x");
    const std::string second = folder.WriteFile("b.png", "x");
    FileDialogRequest request = Request(folder, 2);
    request.multiSelect = true;
    const FileDialogResult result = ShowDialog(Kind::open, request, [](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        // Several names are typed in quotes with spaces between them, the form Qt's file name
        // field reads as a list.
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText("\"a.png\" \"b.png\"");
        Accept(dialog);
    });
    EXPECT_TRUE(result.chosen);
    Strings paths = result.paths;
    // The order of the chosen files is not part of what is tested, so they are sorted before the
    // comparison.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (Strings{first, second}));
    EXPECT_EQ(result.filterIndex, 2);
}

TEST(QtFileDialogPort, CancelChoosesNothingAndKeepsTheFilter) {
    const TestSupport::TempFolder folder;
    const FileDialogRequest request = Request(folder, 2);
    const auto reject = [](QFileDialog& dialog) {
        // The filter is changed to the first one before the dialog is cancelled; the result must
        // still give 2, the index of the request.
        dialog.selectNameFilter("Project Files (*.dvdprj)");
        dialog.reject();
    };
    for (const FileDialogResult& result :
         {ShowDialog(Kind::open, request, reject), ShowDialog(Kind::save, request, reject)}) {
        EXPECT_FALSE(result.chosen);
        EXPECT_TRUE(result.paths.empty());
        EXPECT_EQ(result.filterIndex, 2);
    }
}

// The name as typed, then the filter chosen: Qt rewrites a typed extension to
// the new filter's, which must never give a name ending in ".*".
TEST(QtFileDialogPort, SaveGivesTheTypedNameWithTheDefaultExtension) {
    const TestSupport::TempFolder folder;
    struct Case {
        QString typed;
        int filterIndex;
        std::string name;
    };
    // A name without an extension gets the default one, even under all files, which has none to
    // offer. A name that already has it must not get it twice.
    const Case cases[] = {
        {"movie", 1, "movie.dvdprj"},
        {"movie", 3, "movie.dvdprj"},
        {"movie.dvdprj", 3, "movie.dvdprj"},
    };
    for (const Case& c : cases) {
        // The dialog always starts with filter 1, so the cases with 3 change it while the dialog
        // is open.
        FileDialogRequest request = Request(folder, 1);
        request.fileName = "old.dvdprj";
        request.defaultExt = "dvdprj";
        const FileDialogResult result = ShowDialog(Kind::save, request, [&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            // With this option Qt puts no question of its own about an existing file, which would
            // be a second dialog on top of this one.
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            EXPECT_EQ(name->text(), "old.dvdprj");
            name->setText(c.typed);
            // Qt's list counts from 0 and the stored index from 1, so index 3 is element 2, all
            // files.
            dialog.selectNameFilter(dialog.nameFilters().at(c.filterIndex - 1));
            Accept(dialog);
        });
        EXPECT_TRUE(result.chosen) << c.typed.toStdString();
        EXPECT_EQ(result.paths, Strings{(folder.Path() / c.name).string()}) << c.typed.toStdString();
        EXPECT_EQ(result.filterIndex, c.filterIndex) << c.typed.toStdString();
    }
}

// The answers are used up in the order given, whether the call is an open or a save. Two answers
// serve the first two calls, and the third finds none left.
TEST(FakeFileDialogs, AnswersInTurnRecordsTheRequestsAndFailsWhenOutOfAnswers) {
    TestSupport::FakeFileDialogs dialogs(
        {TestSupport::FakeFileDialogs::Chosen({"/a.dvdprj"}, 2), TestSupport::FakeFileDialogs::Cancelled()});
    FileDialogRequest request;
    request.title = "Open";
    const FileDialogResult first = dialogs.Open(request);
    EXPECT_TRUE(first.chosen);
    EXPECT_EQ(first.paths, Strings{"/a.dvdprj"});
    EXPECT_EQ(first.filterIndex, 2);
    request.title = "Save";
    EXPECT_FALSE(dialogs.Save(request).chosen);

    // Declared outside the macro so that the result can be checked after the expected failure.
    FileDialogResult extra;
    request.title = "Again";
    request.filterIndex = 4;
    // The failure has to name the title of the request that had no answer. The call still returns,
    // with nothing chosen and the filter index of the request.
    EXPECT_NONFATAL_FAILURE(extra = dialogs.Save(request), "Again");
    EXPECT_FALSE(extra.chosen);
    EXPECT_EQ(extra.filterIndex, 4);
    // The request without an answer is recorded as well. The size is asserted first, since the
    // elements are read by index below.
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.asked[0].kind, "open");
    // The same request object was given new titles after the first call, so this holds only if the
    // record is a copy made at the time.
    EXPECT_EQ(dialogs.asked[0].request.title, "Open");
    EXPECT_EQ(dialogs.asked[1].kind, "save");
    EXPECT_EQ(dialogs.asked[2].request.filterIndex, 4);
}

}  // namespace
