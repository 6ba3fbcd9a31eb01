// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "app/MainWindowFixture.h"
#include "app/ProjectFileNames.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "dvd/ProjectFile.h"
#include "evo/EvoContent.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPathConverter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoUtils.h"
#include "support/FileText.h"
#include "support/ScriptedMessages.h"
#include "timeline/ScaleSlider.h"

namespace {

using AppTest::MainWindow;
using TestSupport::FakeFileDialogs;
using TestSupport::ReadBytes;
using TestSupport::Replaced;
using TestSupport::ScriptedMessages;

// Compared word for word with the text of the message boxes, so a change to the program's wording
// has to be made here as well.
const std::string kUnsaved = "Project has not been saved. Do you want to save?";
const std::string kCorrupt = "Project is corrupt or has an invalid format.";

// A rectangle whose text cannot be made, as a failing write meets it.
class TUnwritableRect : public Evo::TEvoRect {
public:
    // Lets a test break a save while the project's text is being made: a layer holding this
    // rectangle makes the GetXML of the whole project throw, with nothing wrong on the disk.
    std::string GetXML(const std::string&) override { throw std::runtime_error("cannot write"); }
};

// The window as the program makes it, with the content allocator that reading
// a project needs.
class ProjectDocuments : public MainWindow {
protected:
    ProjectDocuments() {
        // The base constructor has already run at this point, so the flag can affect only what the
        // base does later, such as in its SetUp.
        fEmptyProject = false;
        // The global gets a plain pointer while fAllocator keeps the ownership. Members are
        // initialised before the constructor body, so the allocator exists by now.
        Evo::GlobalCA = fAllocator.Get();
    }
    // A destructor's body runs before the members are destroyed, so the global is cleared while
    // the allocator is still alive and does not point at a dead object in between.
    ~ProjectDocuments() override { Evo::GlobalCA = nullptr; }
    // Joins the name to the temporary folder and creates nothing, so a test can also name files
    // that must not exist.
    std::string Path(const std::string& name) const { return (fFolder.Path() / name).string(); }
    // Looked up through the editor on each call, because New and Open put another project there. A
    // reference kept across such a command may still mean the project before it.
    TDVDProject& Project() const { return *fForm->fEditor->GetProject(); }
    // A media file of the first title set at that path, not opened.
    void AddMedia(const std::string& path) const {
        // The media file is read from its stored form instead of from a real clip, so the path
        // need not exist. The path goes in as base64 with type 1, the form a save gives a full
        // path; a relative one has type 0. The duration is in milliseconds.
        const auto file = Evo::MakeRef<TMediaFile>();
        EXPECT_TRUE(
            file->SetXML("<media_file><media_container><link_id>0</link_id></media_container>"
                         "<path type=\"1\" encoded=\"1\">" +
                         Evo::EncodeBase64(path) +
                         "</path><duration>4000</duration><video_track>0</video_track>"
                         "<audio_track>0</audio_track><sp_track>-1</sp_track><thumbnail/></media_file>"));
        Project().fTitleSets->GetTitleSet(0)->fMediaFiles->Add(file.Get());
    }
    // The window's project as a file of that name, its text changed by edit.
    std::string SaveCopy(const std::string& name, const std::string& from = "", const std::string& to = "") {
        // The replacement is made in the text on its way to the file, so the window's own project
        // stays as it is. With an empty `from` the text is written unchanged.
        std::string text = Project().GetXML("");
        if (!from.empty()) text = Replaced(text, from, to);
        return fFolder.WriteFile(name, text);
    }
    // The window's project as a file without the text from `from` up to `until`.
    std::string SaveCut(const std::string& name, const std::string& from, const std::string& until) {
        std::string text = Project().GetXML("");
        // A missing `from` needs no check of its own: start is then npos, the search for `until`
        // from there also gives npos, and the expectation below reports either case.
        const size_t start = text.find(from);
        const size_t end = text.find(until, start);
        EXPECT_NE(end, std::string::npos);
        // `until` itself stays in the text. Cutting from "<title_set>" up to "</title_sets>"
        // removes the title sets but keeps the closing tag of their list, so the file is still
        // well-formed XML.
        return fFolder.WriteFile(name, text.substr(0, start) + text.substr(end));
    }
    std::vector<std::string> RecentItems(QMenu* menu) const {
        std::vector<std::string> items;
        // Each item becomes its text and its number in one string, such as "first.dvdprj@1", so
        // one comparison covers the order, the names and the positions.
        for (const QAction* action : menu->actions())
            items.push_back(action->text().toStdString() + "@" + std::to_string(action->data().toInt()));
        return items;
    }
    QAction* Action(const char* name) const { return fForm->findChild<QAction*>(name); }

    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
    TestSupport::TempFolder fFolder;
    // Any message a test does not expect fails it.
    ScriptedMessages fNoMessages;
};

// Checks a project just made. A custom project has the main page alone and no button on the title
// page; the other kind also has a "Chapters" page and one title button. A failed ASSERT leaves
// this helper, but the calling test goes on.
void ExpectDefaultStructure(TDVDProject& project, bool custom) {
    EXPECT_EQ(project.fCustomMode, custom);
    EXPECT_EQ(project.fPageWidth, 720);
    EXPECT_EQ(project.fPageHeight, 576);
    // A fatal check, because the next lines read through the pointer; the same goes for the title
    // set count before the first set is fetched.
    ASSERT_TRUE(project.fMainPage);
    const TDVDPage& main = *project.fMainPage;
    EXPECT_EQ(main.fName, "Title Page");
    EXPECT_EQ(main.fType, 1);
    EXPECT_FALSE(main.fVisible);
    ASSERT_EQ(project.fTitleSets->GetCount(), 1);
    const TDVDTitleSet& titleSet = *project.fTitleSets->GetTitleSet(0);
    EXPECT_EQ(titleSet.fName, "Title 1");
    std::vector<std::string> pages;
    for (int32_t i = 0; i < titleSet.fPageList->GetCount(); ++i) {
        const TDVDPage& page = *titleSet.fPageList->GetPage(i);
        pages.push_back(page.fName + ":" + std::to_string(page.fType));
    }
    const std::vector<std::string> expected = custom ? std::vector<std::string>{"Main Page:2"}
                                                     : std::vector<std::string>{"Main Page:2", "Chapters:3"};
    EXPECT_EQ(pages, expected);
    ASSERT_EQ(main.fButtons->GetCount(), custom ? 0 : 1);
    // A custom project's title page has no buttons, so there is no first item to look at below.
    if (custom) return;
    const Evo::TEvoLayer& layer = *main.fButtons->GetItem(0);
    EXPECT_EQ(layer.fName, "Title Button 1");
    EXPECT_NE(dynamic_cast<TDVDButton*>(layer.fContent.Get()), nullptr);
}

TEST_F(ProjectDocuments, TheStartProjectHasTheDefaultStructure) {
    ExpectDefaultStructure(Project(), false);
    EXPECT_EQ(Project().fTitleSets->fCurrent, Project().fTitleSets->GetTitleSet(0));
}

TEST_F(ProjectDocuments, NewProjectsHaveTheDefaultStructure) {
    for (const auto& [name, custom] : {std::pair{"MiNewProj", false}, {"MiNewCustomProject", true}}) {
        SCOPED_TRACE(name);
        // The path, the name flag and the title are leftovers of an earlier project. The checks
        // after the command fail if it carries any of them over to the new one.
        fForm->fProjectPath = Path("old.dvdprj");
        fForm->fHasName = true;
        Project().fTitleSets->GetTitleSet(0)->fName = "Old";
        Action(name)->trigger();
        ExpectDefaultStructure(Project(), custom);
        EXPECT_TRUE(Project().IsCurrent());
        EXPECT_TRUE(fForm->fSaved);
        EXPECT_FALSE(fForm->fHasName);
        EXPECT_EQ(fForm->fProjectPath, "");
    }
}

// New and Open ask first; a cancelled or failed save keeps the changed project.
TEST_F(ProjectDocuments, ReplacingAChangedProjectAsksToSaveItFirst) {
    // Written while the title still has its first name. Opening the copy therefore brings a name
    // other than "Changed", which is how the loop tells a replaced project from a kept one.
    const std::string other = SaveCopy("other.dvdprj");
    const struct {
        const char* name;
        std::function<bool()> run;
    } commands[] = {
        {"new",
         [this] {
             // A click returns nothing, so the outcome is read from fHasName: the loop sets it
             // before the command, and a new project clears it. OpenProject reports its outcome
             // itself.
             fForm->BtnNew->click();
             return !fForm->fHasName;
         }},
        {"open", [this, &other] { return fForm->OpenProject(other); }},
    };
    // The answers go to the question about saving, the dialogs to the file dialog that a "yes"
    // leads to. An empty dialog list means that no file dialog is expected in that row.
    const struct {
        const char* name;
        std::deque<int32_t> answers;
        std::deque<Platform::FileDialogResult> dialogs;
        bool replaced;
    } rows[] = {
        {"cancel", {mrCancel}, {}, false},
        {"yes, save cancelled", {mrYes}, {FakeFileDialogs::Cancelled()}, false},
        {"yes, saved", {mrYes}, {FakeFileDialogs::Chosen({Path("kept")})}, true},
        {"no", {mrNo}, {}, true},
    };
    for (const auto& command : commands) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(command.name) + ", " + row.name);
            // The "yes, saved" row runs once for each command. A file left by the first run would
            // bring up the overwrite question in the second and would also satisfy the existence
            // check without a new save.
            std::filesystem::remove(Path("kept.dvdprj"));
            fForm->fHasName = true;
            Project().fTitleSets->GetTitleSet(0)->fName = "Changed";
            fForm->fSaved = false;
            ScriptedMessages messages(row.answers);
            fFiles.answers = row.dialogs;
            EXPECT_EQ(command.run(), row.replaced);
            // One message in every row: the question itself. A second one, such as an overwrite
            // question or an error, fails here.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, kUnsaved);
            EXPECT_EQ(Project().fTitleSets->GetTitleSet(0)->fName != "Changed", row.replaced);
            EXPECT_EQ(fForm->fSaved, row.replaced);
            // One dialog together with a replaced project singles out "yes, saved". A cancelled
            // save has the dialog but keeps the project, and "no" replaces the project without a
            // dialog.
            EXPECT_EQ(std::filesystem::exists(Path("kept.dvdprj")), row.dialogs.size() == 1 && row.replaced);
        }
    }
}

// The cursor of the project before, clamped to a shorter title's end, would
// put a chapter there.
TEST_F(ProjectDocuments, NewAndOpenPutTheRulerCursorAtTheStart) {
    fFolder.WriteFile("present.mpg", "");
    // Saved before any media is added, so the project that gets opened has an empty first title,
    // shorter than the one on the ruler.
    const std::string other = SaveCopy("other.dvdprj");
    const struct {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"new", [this] { Action("MiNewProj")->trigger(); }},
        {"open", [this, &other] { EXPECT_TRUE(fForm->OpenProject(other)); }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        // Added inside the loop because the command of the round before replaced the project, and
        // the media went with it.
        AddMedia(Path("present.mpg"));
        // The media went straight into the list, past the editor's commands, so every part is
        // marked as changed by hand before the views are updated. Without that the ruler could
        // keep its old length.
        fForm->fEditor->fRefresh.SetAll();
        fForm->UpdateViews(false);
        // New and Open ask about unsaved changes first, and no message is expected in this test.
        fForm->fSaved = true;
        ASSERT_EQ(fForm->SsMain->MaxPos(), 100) << "4 s at 25 frames a second";
        fForm->SsMain->SetPos(90);
        // Makes sure the cursor has really left the start; otherwise the zeros checked after the
        // command would prove nothing.
        ASSERT_EQ(fForm->SsMain->StartSelect(), 90);
        command.run();
        EXPECT_EQ(fForm->SsMain->StartSelect(), 0);
        EXPECT_EQ(fForm->SsMain->EndSelect(), 0);
    }
}

// With filter 1 a name gets ".dvdprj" unless it already ends with it: "movie.dvdprj.bak" ends in
// ".bak" and so becomes "movie.dvdprj.bak.dvdprj". With filter 2 the name is used as typed.
TEST_F(ProjectDocuments, SaveAddsTheExtensionForTheProjectFilter) {
    const struct {
        const char* typed;
        int filter;
        const char* written;
    } rows[] = {
        {"movie", 1, "movie.dvdprj"},
        {"movie.dvdprj.bak", 1, "movie.dvdprj.bak.dvdprj"},
        {"film", 2, "film"},
        {"clip.dvdprj", 1, "clip.dvdprj"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        fFiles.answers = {FakeFileDialogs::Chosen({Path(row.typed)}, row.filter)};
        // True asks for a name each time. The project has one after the first row, and with false
        // a named project whose file is present is saved without a dialog.
        EXPECT_TRUE(fForm->SaveProject(true));
        EXPECT_EQ(fForm->fProjectPath, Path(row.written));
        EXPECT_EQ(ReadBytes(Path(row.written)), Project().GetXML(""));
    }
    EXPECT_FALSE(std::filesystem::exists(Path("film.dvdprj")));
}

// The name chosen is "taken", without an extension, while the question names "taken.dvdprj". The
// look for an existing file therefore has to come after the extension is added. "No" leads back to
// the file dialog, and "cancel" ends the save.
TEST_F(ProjectDocuments, SavingOverAnExistingFileAsks) {
    const struct {
        const char* name;
        std::deque<int32_t> answers;
        std::deque<Platform::FileDialogResult> dialogs;
        bool saved;
        const char* written;
    } rows[] = {
        {"yes", {mrYes}, {FakeFileDialogs::Chosen({Path("taken")})}, true, "taken.dvdprj"},
        {"no, then another name",
         {mrNo},
         {FakeFileDialogs::Chosen({Path("taken")}), FakeFileDialogs::Chosen({Path("other")})},
         true,
         "other.dvdprj"},
        {"cancel", {mrCancel}, {FakeFileDialogs::Chosen({Path("taken")})}, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both files are reset for each row: the "yes" row overwrites the first one, and a
        // left-over "other.dvdprj" would bring a second question when it is chosen.
        fFolder.WriteFile("taken.dvdprj", "old");
        std::filesystem::remove(Path("other.dvdprj"));
        fForm->fSaved = false;
        ScriptedMessages messages(row.answers);
        fFiles.answers = row.dialogs;
        EXPECT_EQ(fForm->SaveProject(true), row.saved);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "File \"" + Path("taken.dvdprj") + "\" already exists. Overwrite?");
        // The old content has to survive in each row that writes elsewhere or nowhere. The cancel
        // row has an empty `written`, which differs from "taken.dvdprj", so it belongs to these.
        EXPECT_EQ(ReadBytes(Path("taken.dvdprj")) == "old", std::string(row.written) != "taken.dvdprj");
        EXPECT_EQ(std::filesystem::exists(Path("other.dvdprj")), std::string(row.written) == "other.dvdprj");
        EXPECT_EQ(fForm->fSaved, row.saved);
    }
}

TEST_F(ProjectDocuments, SaveNamesTheProjectAndListsItAsRecent) {
    fForm->fSaved = false;
    fFiles.answers = {FakeFileDialogs::Chosen({Path("first")})};
    ASSERT_TRUE(fForm->SaveProject(false));
    EXPECT_TRUE(fForm->fSaved);
    EXPECT_TRUE(fForm->fHasName);
    EXPECT_EQ(fForm->windowTitle().toStdString(), Path("first.dvdprj") + " - " + fForm->IDS(67));
    // Named and present: no dialog.
    ASSERT_TRUE(fForm->SaveProject(false));
    fFiles.answers = {FakeFileDialogs::Chosen({Path("second")})};
    fForm->MiSaveProjAsClick();
    // The first save and Save As each asked for a file; the plain save between them did not.
    EXPECT_EQ(fFiles.asked.size(), 2u);
    const TDVDEditorSettings& settings = *fForm->fEditor->fSettings;
    ASSERT_EQ(settings.GetRecentCount(), 2);
    EXPECT_EQ(settings.GetRecentItem(0), Path("second.dvdprj"));
    // The open project is left out; the data keeps each item's place in the full list.
    EXPECT_EQ(RecentItems(fForm->MiRecent), std::vector<std::string>{"first.dvdprj@1"});
    EXPECT_EQ(RecentItems(fForm->PmRecent), std::vector<std::string>{"first.dvdprj@1"});
    EXPECT_EQ(fForm->BtnOpen->menu(), fForm->PmRecent);
    // The newest item goes to the front, so the full list is third, second, first. The open
    // project, second, is left out of the menu, and first still carries 2, its place in the full
    // list, not 1, its place in the menu.
    fForm->fEditor->fSettings->AddRecentItem(Path("third.dvdprj"));
    fForm->fProjectPath = Path("second.dvdprj");
    fForm->RebuildRecentMenu();
    EXPECT_EQ(RecentItems(fForm->MiRecent), (std::vector<std::string>{"third.dvdprj@0", "first.dvdprj@2"}));
}

TEST_F(ProjectDocuments, RecentMenusAreEmptyAndOffWithoutOtherProjects) {
    fForm->RebuildRecentMenu();
    EXPECT_TRUE(fForm->MiRecent->isEmpty());
    EXPECT_FALSE(fForm->MiRecent->menuAction()->isEnabled());
    // With nothing to list, the button has no menu at all rather than an empty one.
    EXPECT_EQ(fForm->BtnOpen->menu(), nullptr);
    // No such file is created, so being listed does not depend on the project being present on the
    // disk.
    fForm->fEditor->fSettings->AddRecentItem(Path("a.dvdprj"));
    fForm->RebuildRecentMenu();
    EXPECT_TRUE(fForm->MiRecent->menuAction()->isEnabled());
    EXPECT_EQ(fForm->BtnOpen->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(ProjectDocuments, RelativePathsSwitchStoresMediaPathsRelative) {
    // The clips folder is never made, since the path is just stored. The project is saved in the
    // folder above it, so the relative form of the path is "clips/a.mpg".
    const std::string clip = Path("clips/a.mpg");
    AddMedia(clip);
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative);
        fForm->fSwitchRelativePaths = relative;
        fFiles.answers = {FakeFileDialogs::Chosen({Path("p")})};
        // The second round saves under the same name and would otherwise bring up the overwrite
        // question, which this test does not expect.
        std::filesystem::remove(Path("p.dvdprj"));
        ASSERT_TRUE(fForm->SaveProject(true));
        const std::string expected =
            relative ? "<path type =\"0\" encoded =\"1\" >" + Evo::EncodeBase64("clips/a.mpg")
                     : "<path type =\"1\" encoded =\"1\" >" + Evo::EncodeBase64(clip);
        EXPECT_NE(ReadBytes(Path("p.dvdprj")).find(expected), std::string::npos);
        // The converter is a global that outlives the save. A base folder left in it could change
        // how paths are written or read for the next project, so it has to be empty again after
        // either kind of save.
        EXPECT_EQ(Evo::PathConverter->fBaseFolder, "");
    }
}

TEST_F(ProjectDocuments, TheBaseFolderIsClearedWhenTheTextCannotBeMade) {
    const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
    layer->SetContent(Evo::MakeRef<TUnwritableRect>().Get());
    Project().fMainPage->fLayers->Add(layer.Get());
    // Relative paths are the case in which a save needs a base folder, so there is something to
    // clear when the text fails.
    fForm->fSwitchRelativePaths = true;
    fFiles.answers = {FakeFileDialogs::Chosen({Path("p")})};
    EXPECT_THROW(fForm->SaveProject(true), std::runtime_error);
    EXPECT_EQ(Evo::PathConverter->fBaseFolder, "");
    // The text has to be complete before the file is created: a failure while making it leaves no
    // empty or half-written project behind.
    EXPECT_FALSE(std::filesystem::exists(Path("p.dvdprj")));
}

TEST_F(ProjectDocuments, OpenAttachesOnlyASoundProject) {
    fFolder.WriteFile("present.mpg", "");
    AddMedia(Path("present.mpg"));
    const std::string good = SaveCopy("good.dvdprj");
    const std::string text = ReadBytes(good);
    const std::string gone = Path("gone.mpg");
    // The result and the attached flag differ on purpose. A file that cannot be read as XML gives
    // false; one that reads but fails a check gives true, and the old project stays. The rows that
    // skip the checks use files written by the rows above them.
    const struct {
        const char* name;
        std::string path;
        bool skipChecks;
        std::string message;
        bool result;
        bool attached;
    } rows[] = {
        {"saved project", good, false, "", true, true},
        {"not XML", fFolder.WriteFile("text.dvdprj", "dvd_project 720 576"), false, kCorrupt, false, false},
        {"truncated", fFolder.WriteFile("cut.dvdprj", text.substr(0, text.size() / 2)), false, kCorrupt,
         false, false},
        {"missing", Path("absent.dvdprj"), false, kCorrupt, false, false},
        {"no title set", SaveCut("none.dvdprj", "<title_set>", "</title_sets>"), false, kCorrupt, true,
         false},
        {"no title-set page", SaveCopy("nopage.dvdprj", "<type>2</type>", "<type>0</type>"), false, kCorrupt,
         true, false},
        {"no title-set page, checks skipped", Path("nopage.dvdprj"), true, "", true, true},
        {"missing media",
         SaveCopy("gone.dvdprj", Evo::EncodeBase64(Path("present.mpg")), Evo::EncodeBase64(gone)), false,
         "File \"" + gone + "\" could not be found. Project loading will be aborted.", true, false},
        {"missing media, checks skipped", Path("gone.dvdprj"), true, "", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Kept for its address, to tell later whether the editor holds another project. It is not
        // read through after the open, as a replaced project may be gone by then.
        TDVDProject* const before = &Project();
        before->fTitleSets->GetTitleSet(0)->fName = "Before";
        fForm->fSwitchSkipChecks = row.skipChecks;
        ScriptedMessages messages(row.message.empty() ? std::deque<int32_t>{} : std::deque<int32_t>{mrOk});
        EXPECT_EQ(fForm->OpenProject(row.path), row.result);
        ASSERT_EQ(messages.shown.size(), row.message.empty() ? 0u : 1u);
        if (!row.message.empty()) {
            EXPECT_EQ(messages.shown[0].text, row.message);
        }
        EXPECT_EQ(&Project() != before, row.attached);
        // Holds for refused files too: reading one must not leave a rejected project as the
        // current one in place of the project that was kept.
        EXPECT_TRUE(Project().IsCurrent());
        if (row.attached) {
            // Reading a project builds it up piece by piece, yet none of that may be left as a
            // step to undo.
            EXPECT_EQ(Project().fHistory->GetUndoCount(), 0);
            EXPECT_EQ(Project().fHistory->GetRedoCount(), 0);
            EXPECT_EQ(fForm->fProjectPath, row.path);
            EXPECT_EQ(fForm->fEditor->fSettings->GetRecentItem(0), row.path);
        } else {
            EXPECT_EQ(Project().fTitleSets->GetTitleSet(0)->fName, "Before");
        }
    }
    EXPECT_EQ(Evo::PathConverter->fBaseFolder, "");
}

TEST_F(ProjectDocuments, OpenFromTheDialogTriesTheProjectExtension) {
    Project().fTitleSets->GetTitleSet(0)->fName = "Movie";
    SaveCopy("movie.dvdprj");
    // The copy on the disk says "Movie" and the window now says "Before", so the name checked
    // after the open shows which of the two is in the editor.
    Project().fTitleSets->GetTitleSet(0)->fName = "Before";
    fFiles.answers = {FakeFileDialogs::Chosen({Path("movie")})};
    fForm->OpenClick();
    EXPECT_EQ(fForm->fProjectPath, Path("movie.dvdprj"));
    EXPECT_EQ(Project().fTitleSets->GetTitleSet(0)->fName, "Movie");
    fFiles.answers = {FakeFileDialogs::Cancelled()};
    // An empty path makes OpenProject ask through the file dialog, and cancelling that gives
    // false.
    EXPECT_FALSE(fForm->OpenProject(""));
}

TEST_F(ProjectDocuments, RecentItemsOpenTheirProject) {
    Project().fTitleSets->GetTitleSet(0)->fName = "Recent";
    const std::string recent = SaveCopy("recent.dvdprj");
    fForm->fEditor->fSettings->AddRecentItem(recent);
    fForm->RebuildRecentMenu();
    Project().fTitleSets->GetTitleSet(0)->fName = "Before";
    fForm->PmRecent->actions().front()->trigger();
    EXPECT_EQ(fForm->fProjectPath, recent);
    EXPECT_EQ(Project().fTitleSets->GetTitleSet(0)->fName, "Recent");
    // The project just opened was the one item, and the open project is left out of the menu, so
    // the rebuilt menu is empty.
    EXPECT_TRUE(fForm->PmRecent->isEmpty());
}

// Missing stored paths are reported beside the project on the first open,
// and replaced by the report's lines on later ones.
TEST_F(ProjectDocuments, PathReportListsAndReplacesMissingPaths) {
    // Paths differing in case are two files.
    const std::string a = Path("lost/a.mpg");
    const std::string b = Path("lost/b.mpg");
    const std::string upper = Path("lost/A.mpg");
    // Path a is added twice, so four media files have three different paths and the report must
    // have three lines.
    for (const std::string& path : {a, b, a, upper}) AddMedia(path);
    const std::string project = SaveCopy("holiday.dvdprj");
    const std::string report = Path("InvalidPathes_holiday.dvdprj.txt");
    // The report's name keeps the whole file name of the project, extension included, between the
    // prefix and ".txt".
    EXPECT_EQ(Formmain::MissingPathReport(project), report);
    fForm->fSwitchPathReport = true;
    {
        ScriptedMessages messages({mrOk});
        EXPECT_TRUE(fForm->OpenProject(project));
        EXPECT_EQ(messages.shown.size(), 1u);
    }
    EXPECT_EQ(ReadBytes(report), a + "\r\n" + b + "\r\n" + upper + "\r\n");
    EXPECT_FALSE(Evo::PathConverter->OnConvert);

    const std::string found = fFolder.WriteFile("found-a.mpg", "");
    // The lines end in three ways: a bare line feed, a carriage return with a line feed, and
    // nothing at the end of the text. They stand in the order of the first report, so they replace
    // a, b and A in turn.
    const std::string text = found + "\n" + fFolder.WriteFile("found-b.mpg", "") + "\r\n" +
                             fFolder.WriteFile("found-upper.mpg", "");
    fFolder.WriteFile("InvalidPathes_holiday.dvdprj.txt", text);
    // All the replacements exist, so this open must show no message; the scripted answer above is
    // gone with its block.
    EXPECT_TRUE(fForm->OpenProject(project));
    EXPECT_EQ(fForm->fProjectPath, project);
    const TMediaFileComposite& media = *Project().fTitleSets->GetTitleSet(0)->fMediaFiles;
    ASSERT_EQ(media.GetCount(), 4);
    EXPECT_EQ(media.GetFile(0)->GetFilePath(), found);
    EXPECT_EQ(media.GetFile(1)->GetFilePath(), Path("found-b.mpg"));
    // The second use of a takes the same first line as file 0. If each media file used up a line,
    // this one would get the third, and the last would get none.
    EXPECT_EQ(media.GetFile(2)->GetFilePath(), found);
    EXPECT_EQ(media.GetFile(3)->GetFilePath(), Path("found-upper.mpg"));
    EXPECT_EQ(ReadBytes(report), text);
    EXPECT_FALSE(Evo::PathConverter->OnConvert);
    EXPECT_TRUE(fForm->fMissingPaths.empty());
}

TEST_F(ProjectDocuments, PathReportIsWrittenAlsoWhenNothingIsMissing) {
    const std::string project = SaveCopy("plain.dvdprj");
    fForm->fSwitchPathReport = true;
    EXPECT_TRUE(fForm->OpenProject(project));
    EXPECT_EQ(ReadBytes(Path("InvalidPathes_plain.dvdprj.txt")), "");
}

// Opens the FIFO for writing whenever a reader waits in its open, until
// destroyed, and gives that reader a line: a reader that waits shows it
// instead of hanging the test.
class FifoWaiterFeeder {
public:
    FifoWaiterFeeder(std::filesystem::path fifo, std::string line)
        : fThread([this, fifo = std::move(fifo), line = std::move(line)] {
              // A reader gone before the line is written is no signal.
              sigset_t pipe;
              // Writing to a FIFO without a reader raises SIGPIPE, which by default ends the whole
              // process. With the signal blocked in this thread, the write just fails.
              sigemptyset(&pipe);
              sigaddset(&pipe, SIGPIPE);
              pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
              while (!fStop) {
                  // Without O_NONBLOCK this open would wait until a reader comes, the loop would
                  // not see fStop, and the join in the destructor could hang. With it, the open
                  // fails at once while nobody reads, and the loop tries again a millisecond
                  // later.
                  const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (writer >= 0) {
                      [[maybe_unused]] const ssize_t written = write(writer, line.data(), line.size());
                      close(writer);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~FifoWaiterFeeder() {
        // Has to come before the join, since the thread's loop ends by this flag alone.
        fStop = true;
        fThread.join();
    }
    // The thread's function holds `this`, so the object must stay where it was made.
    FifoWaiterFeeder(const FifoWaiterFeeder&) = delete;
    FifoWaiterFeeder& operator=(const FifoWaiterFeeder&) = delete;

private:
    // Declared before the thread because members are initialised in this order: the thread may
    // read the flag as soon as it starts.
    std::atomic<bool> fStop = false;
    std::thread fThread;
};

// A FIFO in the report's place is no report: its lines replace nothing and
// nothing is written over it.
TEST_F(ProjectDocuments, PathReportThatIsAFifoIsNeverWaitedFor) {
    const std::string lost = Path("lost/a.mpg");
    AddMedia(lost);
    const std::string project = SaveCopy("fifo.dvdprj");
    const std::string report = Formmain::MissingPathReport(project);
    ASSERT_EQ(mkfifo(report.c_str(), 0600), 0);
    fForm->fSwitchPathReport = true;
    {
        // In place before the open and joined at the end of the block, before the checks that
        // follow. Were the FIFO read as a report, the fed path would take the place of the lost
        // one.
        const FifoWaiterFeeder feeder(report, Path("fed.mpg") + "\r\n");
        ScriptedMessages messages({mrOk});
        EXPECT_TRUE(fForm->OpenProject(project));
    }
    EXPECT_EQ(Project().fTitleSets->GetTitleSet(0)->fMediaFiles->GetFile(0)->GetFilePath(), lost);
    // Writing the report must not have put an ordinary file in its place either.
    EXPECT_TRUE(std::filesystem::is_fifo(report));
}

// Every line the report has, asked for in turn.
std::vector<std::string> AllLines(Formmain::ReportLines& report) {
    // The number of lines collected so far is also the index of the next one, and a null line ends
    // the loop.
    std::vector<std::string> lines;
    while (const std::string* line = report.Line(lines.size())) lines.push_back(*line);
    return lines;
}

TEST(ProjectFileNames, ReportLinesEndedEitherWay) {
    const TestSupport::TempFolder folder;
    // An empty line in the middle counts, as it keeps the later lines matched to their paths. A
    // line end at the very end does not add another: "a\r\n\r\nb\r\n" has three lines, not four.
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Formmain::ReportLines report(folder.WriteFile("report.txt", c.text));
        EXPECT_EQ(AllLines(report), c.lines);
        // A line asked for again is still there; none is past the last.
        EXPECT_EQ(report.Line(0) != nullptr, !c.lines.empty());
        EXPECT_EQ(report.Line(c.lines.size() + 5), nullptr);
    }
    // A report that does not exist acts like an empty one and has no first line.
    Formmain::ReportLines missing((folder.Path() / "missing.txt").string());
    EXPECT_EQ(missing.Line(0), nullptr);
    EXPECT_EQ(Formmain::ReportText({"/x/A.mpg", ""}), "/x/A.mpg\r\n\r\n");
}

}  // namespace
