// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvd/FrameContent.h"
#include "dvd/ProjectFile.h"
#include "dvd/ProjectTestSupport.h"
#include "evo/ContentTestSupport.h"
#include "evo/EvoNumberText.h"
#include "evo/EvoText.h"
#include "evo/EvoUtils.h"
#include "evo/EvoXMLParser.h"
#include "evo/ModelTestSupport.h"
#include "evo/PageFixture.h"
#include "support/NestedXml.h"
#include "support/TempFolder.h"
#include "support/XmlDeclarations.h"

namespace {

using namespace Evo;
using DvdTest::AddButton;
using DvdTest::AddPage;
using DvdTest::Placeholder;
using DvdTest::ProjectRead;
using DvdTest::ReadProjectFile;
using EvoTest::ContentAt;
using EvoTest::NamedLayer;
using TestSupport::NestedXml;

// A media file read from its element, as a project reads it: the file is not opened.
Ref<TMediaFile> ReadMediaFile(const std::string& path64, const std::string& duration) {
    const Ref<TMediaFile> file = MakeRef<TMediaFile>();
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. The path is
    // put in as given, so callers pass it already in Base64.
    EXPECT_TRUE(
        file->SetXML("<media_file><media_container><link_id>0</link_id></media_container>"
                     "<path type=\"1\" encoded=\"1\">" +
                     path64 + "</path><duration>" + duration +
                     "</duration><video_track>0</video_track><audio_track>0</audio_track>"
                     "<sp_track>-1</sp_track><thumbnail/></media_file>"));
    return file;
}

Ref<TEvoText> TextAt(const std::string& text, float x1, float y1, float x2, float y2) {
    Ref<TEvoText> content = ContentAt<TEvoText>(x1, y1, x2, y2);
    content->SetText(text);
    return content;
}

// The text with the first `from` replaced; fails the test when there is none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Without this check, replace at npos would throw and hide the message above.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text from the start of the first `from` to the start of the first `until` after it removed.
std::string Cut(const std::string& text, const std::string& from, const std::string& until) {
    const size_t start = text.find(from);
    // A missing `from` makes start npos, and a search from there finds nothing, so the one check
    // below covers both texts. Example: cutting "<a>1</a><b>" from "<a>" until "<b>" leaves "<b>".
    const size_t end = text.find(until, start);
    EXPECT_NE(end, std::string::npos) << from << " … " << until;
    if (end == std::string::npos) return text;
    return text.substr(0, start) + text.substr(end);
}

// The file's bytes; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& path) {
    // Binary mode keeps each "\r\n" as it is, which the byte comparisons depend on.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The project file cut after its title sets, as a project without a main page writes it.
std::string WithoutMainPage(const std::string& text) {
    // The text has to contain this line end, since the position is used unchecked. The closing tag
    // is added back so that the result is still well formed.
    const std::string end = "</title_sets>\r\n";
    return text.substr(0, text.find(end) + end.size()) + "</dvd_project>\r\n";
}

// The golden file is the fixed point of these tests: the model has to write it, read it and write
// it again unchanged. Most other tests damage or vary a copy of its text and check the error, or
// the project that comes out. BuildGoldenProject and golden.dvdprj therefore have to change
// together.
class ProjectFile : public DvdTest::ProjectFixture {
protected:
    // Reads the text as a project file.
    ProjectRead Read(const std::string& text) {
        // The same file is overwritten by each call, so a test can read many variants in a loop.
        return ReadProjectFile(fFolder.WriteFile("read.dvdprj", text));
    }

    // The project of golden.dvdprj, made through the model's own calls into
    // the current project, each link made in the order of its id.
    void BuildGoldenProject() {
        // Everything is added to fProject, which has to be the current project while the links are
        // made.
        TDVDProject& project = *fProject;
        project.SetPageSize(720, 576);
        project.fButtonMask->SetSize(7);
        project.fButtonMask->SetColor(65280);
        project.fButtonMask->SetAlpha(200);
        project.fProfileVersion = 1;
        project.fProfileIndex = 4;
        project.SetAspectIndex(1);
        project.fFirstPlayFiles->Add(ReadMediaFile("L21lZGlhL2ludHJvLm1wZw==", "4000").Get());

        const Ref<TDVDTitleSet> titleSet = MakeRef<TDVDTitleSet>();
        titleSet->SetName("Märchen");
        project.fTitleSets->Add(titleSet.Get());
        const Ref<TMediaFile> clip = ReadMediaFile("L21lZGlhL2NsaXAgMS5tcGc=", "60000");
        titleSet->fMediaFiles->Add(clip.Get());

        TDVDPage* menu = AddPage(*titleSet->fPageList, "Menü");
        // Type 2 is a title-set page, 3 is used for the chapter page and 1 for the main page. The
        // types are set by hand after AddPage.
        menu->fType = 2;
        menu->fClipParams->SetClipDuration(30000);
        menu->fClipParams->SetFilePath("/media/music.mp3");
        menu->fClipParams->SetAudioTrack(0);
        // The background holds a frame content, so the golden file also covers a content type of
        // the project's own.
        menu->fBackground->SetContent(ContentAt<TFrameContent>(0, 0, 720, 576).Get());
        menu->fLayers->Add(NamedLayer("Text1", TextAt("Welcome", 100, 50, 620, 120).Get()).Get());
        TDVDButton* play = AddButton(*menu, "Button1", TextAt("Play", 100, 400, 300, 450).Get());
        play->fType = 0xC0000005;
        TDVDButton* chapters = AddButton(*menu, "Button2", Placeholder(400, 400, 600, 450).Get());
        chapters->fType = 0xC0000006;
        chapters->SetActionKey(3);

        TDVDPage* chapterPage = AddPage(*titleSet->fPageList, "Kapitel");
        chapterPage->fType = 3;
        chapterPage->SetVisible(false);
        TDVDButton* chapter = AddButton(*chapterPage, "Button3", Placeholder(100, 100, 200, 150).Get());
        chapter->fType = 0xC0000001;

        const Ref<TDVDPage> mainPage = MakeRef<TDVDPage>();
        mainPage->SetName("Hauptmenü");
        mainPage->fType = 1;
        mainPage->SetVisible(false);
        project.SetMainPage(mainPage.Get());
        // This button has no content, so it is written with content id 0.
        // DeeplyNestedButtonsAreRefused looks for exactly that text to put its own content there.
        TDVDButton* titleButton = AddButton(*mainPage, "Button4", nullptr);
        titleButton->fType = 0xC0000008;

        // The actions and neighbours come last, when both ends of each link exist. An object gets
        // its id when it is first linked to: the media list 1, Button2 2, the chapter page 3,
        // Button1 4, the clip 5, the menu 6. Swapping two of these calls changes the ids in the
        // file and breaks the comparison.
        const Ref<TPlayAction> playTitle = MakeRef<TPlayAction>();
        playTitle->SetSource(titleSet->fMediaFiles.Get());
        play->SetAction(playTitle.Get());
        play->SetRightButton(chapters);
        const Ref<TGotoPageAction> toChapters = MakeRef<TGotoPageAction>();
        toChapters->SetPage(chapterPage);
        chapters->SetAction(toChapters.Get());
        chapters->SetLeftButton(play);
        const Ref<TPlayAction> playChapter = MakeRef<TPlayAction>();
        playChapter->SetSource(clip.Get());
        // The fraction is needed: it puts a decimal separator into the file, which the tests with
        // a decimal comma replace.
        playChapter->SetTime(1500.5);
        chapter->SetAction(playChapter.Get());
        const Ref<TGotoPageAction> toMenu = MakeRef<TGotoPageAction>();
        toMenu->SetPage(menu);
        titleButton->SetAction(toMenu.Get());
    }

    // Read afresh for every test and constant, so the variants are always made from the undamaged
    // text.
    const std::string fGolden = EvoTest::ReadData("golden.dvdprj");
    const TestSupport::TempFolder fFolder;
};

// The button of the page's "Buttons" group at index.
TDVDButton* ButtonOf(TDVDPage& page, int32_t index) {
    // Gives null when the layer holds something other than a button. The index has to exist.
    return dynamic_cast<TDVDButton*>(page.fButtons->GetItem(index)->fContent.Get());
}

TEST_F(ProjectFile, BuiltProjectWritesTheGoldenFile) {
    BuildGoldenProject();
    // Compares the whole text, so a change in element order, link ids or line ends shows up here.
    EXPECT_EQ(fProject->GetXML(""), fGolden);
}

TEST_F(ProjectFile, GoldenFileReadsBackWithItsLinks) {
    const ProjectRead read = ReadProjectFile(DvdTest::DataPath("golden.dvdprj"));
    ASSERT_EQ(read.error, 0) << read.message;
    TDVDProject& project = *read.project;
    // Written again before anything is looked up, so the text shows the project just as it was
    // read.
    EXPECT_EQ(project.GetXML(""), fGolden);
    // Loading is not a user step: a project just read has nothing to undo or redo.
    EXPECT_EQ(project.fHistory->GetUndoCount(), 0);
    EXPECT_EQ(project.fHistory->GetRedoCount(), 0);

    TDVDTitleSet& titleSet = *project.fTitleSets->GetTitleSet(0);
    EXPECT_EQ(titleSet.fName, "Märchen");
    TDVDPage& menu = *titleSet.fPageList->GetPage(0);
    TDVDPage& chapterPage = *titleSet.fPageList->GetPage(1);
    EXPECT_EQ(menu.fName, "Menü");
    EXPECT_EQ(menu.GetWidth(), 720);
    EXPECT_EQ(project.fMainPage->GetHeight(), 576);
    // Reading must not paint the pages; their back buffers stay empty until something is drawn.
    for (const TDVDPage* page : {&menu, &chapterPage, project.fMainPage.Get()})
        EXPECT_TRUE(page->fLayerSystem->fBackBuffer->IsEmpty())
            << page->fName << ": pictures come with drawing";
    TDVDButton* play = ButtonOf(menu, 0);
    TDVDButton* chapters = ButtonOf(menu, 1);
    // Compares pointers: the ids in the file have to be resolved to the very objects of this
    // project.
    EXPECT_EQ(play->GetRightButton(), chapters);
    EXPECT_EQ(chapters->GetLeftButton(), play);
    // A cast to a reference throws when the action is of another type, so a wrong action fails the
    // test instead of being followed as null.
    EXPECT_EQ(dynamic_cast<TGotoPageAction&>(*chapters->GetAction()).GetPage(), &chapterPage);
    // A play action can point to a whole media list, as here, or to a single file, as the
    // chapter's does below.
    EXPECT_EQ(dynamic_cast<TPlayAction&>(*play->GetAction()).GetSource(), titleSet.fMediaFiles.Get());
    auto& chapter = dynamic_cast<TPlayAction&>(*ButtonOf(chapterPage, 0)->GetAction());
    EXPECT_EQ(chapter.GetSource(), titleSet.fMediaFiles->GetFile(0));
    EXPECT_EQ(chapter.GetTime(), 1500.5);
    EXPECT_EQ(ButtonOf(chapterPage, 0)->fType, 0xC0000001u);
    EXPECT_EQ(dynamic_cast<TGotoPageAction&>(*ButtonOf(*project.fMainPage, 0)->GetAction()).GetPage(), &menu);
}

// Each golden project file reads and writes back byte for byte; saved with
// paths relative to its folder, it reads back as the same project.
TEST_F(ProjectFile, GoldenFilesWriteBackTheirBytes) {
    // Counted so that a folder without project files fails the test instead of passing with
    // nothing checked.
    int32_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TESSALY_TEST_DATA)) {
        if (entry.path().extension() != ".dvdprj") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string golden = FileBytes(entry.path());
        const ProjectRead read = ReadProjectFile(entry.path().string());
        ASSERT_EQ(read.error, 0) << read.message;

        // The copy is written to the temporary folder, so the test data is never overwritten.
        const std::filesystem::path copy = fFolder.Path() / name;
        ASSERT_TRUE(WriteProjectFile(*read.project, copy.string()));
        EXPECT_EQ(FileBytes(copy), golden);

        const std::filesystem::path relative = fFolder.Path() / "relative" / name;
        // The folder has to exist first, as a save does not create it; AnUnwritableSaveFails
        // relies on that.
        std::filesystem::create_directories(relative.parent_path());
        ASSERT_TRUE(WriteProjectFile(*read.project, relative.string(), true));
        // Shows that the save really stored relative paths; otherwise the comparison below would
        // prove nothing. Each golden file therefore needs at least one path that this save writes
        // as type 0.
        EXPECT_NE(FileBytes(relative).find("<path type =\"0\" "), std::string::npos);
        const ProjectRead back = ReadProjectFile(relative.string());
        ASSERT_EQ(back.error, 0) << back.message;
        // The project read back writes the golden text again, so its relative paths were resolved
        // to the ones it started with.
        EXPECT_EQ(back.project->GetXML(""), golden);
    }
    EXPECT_GT(files, 0);
}

// A file that is not there or not XML gives the parser's loading error.
TEST_F(ProjectFile, UnreadableFilesGiveTheLoadingError) {
    // The second file exists but leaves page_width unclosed. Both cases give the same code, so a
    // caller cannot tell a missing file from a malformed one by it.
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", (fFolder.Path() / "missing.dvdprj").string()},
        {"malformed", fFolder.WriteFile("malformed.dvdprj", "<dvd_project><page_width>720</dvd_project>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectRead read = ReadProjectFile(c.path);
        EXPECT_EQ(read.error, 2);
        EXPECT_NE(read.message.find("Description:\"Loaded data is not well-formed XML\""), std::string::npos)
            << read.message;
        EXPECT_NE(read.message.find("Function: TEvoXMLParser::BeginParseFile\r\n"), std::string::npos)
            << read.message;
        // A failed read still returns a project, here one without title sets, so callers must look
        // at the error and not at the pointer.
        EXPECT_EQ(read.project->fTitleSets->GetCount(), 0);
    }
}

// A save that cannot be written says so and leaves nothing behind.
TEST_F(ProjectFile, AnUnwritableSaveFails) {
    // "no folder" is never created, so there is no place to write the file.
    const std::filesystem::path path = fFolder.Path() / "no folder" / "saved.dvdprj";
    EXPECT_FALSE(WriteProjectFile(*fProject, path.string()));
    // Checks the folder and not just the file, so a save that created the folder and then failed
    // would be noticed.
    EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

// Linux allows "\\" in a name. Such a path is saved absolute and comes back as
// it was, never as a path through a folder; the others stay relative.
TEST_F(ProjectFile, PathsWithBackslashesComeBackByteForByte) {
    const std::string folder = fFolder.Path().string();
    // In the source "\\" is one backslash, so the file's name is a\b.mp3 and it lies directly in
    // the folder.
    const std::string music = folder + "/a\\b.mp3";
    const std::vector<std::string> media = {folder + "/clips\\2.mpg", folder + "/clips/3.mpg"};
    BuildGoldenProject();
    TDVDTitleSet& titleSet = *fProject->fTitleSets->GetTitleSet(0);
    titleSet.fPageList->GetPage(0)->fClipParams->SetFilePath(music);
    // Adds one path with a backslash and one without, after the clip that the golden project
    // already has.
    for (const std::string& path : media)
        titleSet.fMediaFiles->Add(ReadMediaFile(EncodeBase64(path), "1000").Get());

    // The base folder is in force only inside this call, so it affects the saved text and nothing
    // that runs later in the test.
    const auto save = [this](TDVDProject& project) {
        const EvoTest::BaseFolder base(fFolder.Path());
        return project.GetXML("");
    };
    const std::string saved = save(*fProject);
    // The stored forms differ: the two names with a backslash keep their full path, while the
    // third is cut down to "clips/3.mpg".
    for (const std::string& stored : {music, media[0], std::string("clips/3.mpg")})
        EXPECT_NE(saved.find(">" + EncodeBase64(stored) + "<"), std::string::npos) << stored;

    // Written into the same folder that was the base for saving, so the relative path leads back
    // to its file.
    const ProjectRead read = ReadProjectFile(fFolder.WriteFile("saved.dvdprj", saved));
    ASSERT_EQ(read.error, 0) << read.message;
    TDVDTitleSet& reread = *read.project->fTitleSets->GetTitleSet(0);
    EXPECT_EQ(reread.fPageList->GetPage(0)->fClipParams->fFilePath, music);
    // Index 0 is the golden project's own clip, so the two added files are at 1 and 2.
    ASSERT_EQ(reread.fMediaFiles->GetCount(), 3);
    EXPECT_EQ(reread.fMediaFiles->GetFile(1)->GetFilePath(), media[0]);
    EXPECT_EQ(reread.fMediaFiles->GetFile(2)->GetFilePath(), media[1]);
    // Saving what was read gives the same text, so the choice between absolute and relative
    // survives a round trip.
    EXPECT_EQ(save(*read.project), saved);
}

// Floats follow the model's separator; reading takes either.
TEST_F(ProjectFile, DecimalCommaChangesOnlyTheFloatTexts) {
    // Made from the golden text by changing this one number, so the comparison also shows that no
    // other text follows the separator.
    const std::string comma = Replaced(fGolden, "<time>1500.5</time>", "<time>1500,5</time>");
    BuildGoldenProject();
    // The separator is global. It is put back before the checks, so the text with the comma is
    // then read while '.' is set.
    DecimalSeparator = ',';
    const std::string written = fProject->GetXML("");
    DecimalSeparator = '.';
    EXPECT_EQ(written, comma);
    const ProjectRead read = Read(written);
    ASSERT_EQ(read.error, 0) << read.message;
    EXPECT_EQ(read.project->GetXML(""), fGolden);
}

TEST_F(ProjectFile, ProjectThatIsNotCurrentReadsNothing) {
    const Ref<TDVDProject> other = MakeRef<TDVDProject>();
    // Made current so that the page, its link id and the rename below belong to this project.
    other->MakeCurrent();
    const Ref<TDVDTitleSet> titleSet = MakeRef<TDVDTitleSet>();
    TDVDPage* page = AddPage(*titleSet->fPageList, "linked");
    // Gives the other project one step to undo and one linked page, so that the checks at the end
    // have something a premature reset would destroy.
    other->fHistory->BeginOperation("rename");
    page->SetName("renamed");
    other->fHistory->EndOperation();
    const uint32_t id = page->GetLinkID();
    // From here on the other project is no longer the current one, which is the condition under
    // test.
    fProject->MakeCurrent();

    const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
    parser->BeginParseStr(fGolden);
    try {
        // Calls the project directly, without ReadProjectFile, so the error arrives as an
        // exception.
        other->SetXML(*parser);
        FAIL() << "read";
    } catch (const TEvoXMLError& error) {
        EXPECT_EQ(error.ErrorCode, 9);
        EXPECT_NE(std::string(error.what()).find("Function: TDVDProject::SetXML\r\n"), std::string::npos);
    }
    // The refusal has to come before anything is cleared: the undo step and the link are still
    // there, and no title set was added.
    EXPECT_EQ(other->fHistory->GetUndoCount(), 1);
    EXPECT_EQ(other->fLinkManager->FindValidObjectByID(id), page);
    EXPECT_EQ(other->fTitleSets->GetCount(), 0);
}

// Each row damages the golden file in one place.
TEST_F(ProjectFile, DamagedFilesAreRefused) {
    const std::string& g = fGolden;
    // The codes follow the kind of damage: 2 when the text cannot be loaded as XML, 3 when a child
    // is missing or out of order, 4 when a value cannot be parsed, 10 when it is parsed but not
    // accepted. Width "abc" gives 4 and width 0 gives 10. An empty function means that the place
    // is not checked. Replaced and Cut fail the test when their text is not in the golden file, so
    // no row can silently go undamaged.
    const struct {
        const char* name;
        std::string text;
        int32_t error;
        const char* function;
    } cases[] = {
        {"no page height", Cut(g, "<page_height>", "<custom_mode>"), 3, ""},
        {"custom mode true", Replaced(g, "<custom_mode>0<", "<custom_mode>true<"), 4, ""},
        {"width not a number", Replaced(g, "<page_width>720<", "<page_width>abc<"), 4, ""},
        {"width 0", Replaced(g, "<page_width>720<", "<page_width>0<"), 10, "TDVDProject::SetXML"},
        {"width 5000", Replaced(g, "<page_width>720<", "<page_width>5000<"), 10, "TDVDProject::SetXML"},
        {"height -5", Replaced(g, "<page_height>576<", "<page_height>-5<"), 10, "TDVDProject::SetXML"},
        {"huge width", Replaced(g, "<page_width>720<", "<page_width>2000000000<"), 10, "TDVDProject::SetXML"},
        {"mask out of order",
         Replaced(g, "<type>1</type>\r\n<size>7</size>", "<size>7</size>\r\n<type>1</type>"), 3, ""},
        {"no first-play list", Cut(g, "<media_file_list>", "</first_play_video_files>"), 5, ""},
        {"title set name", Replaced(g, "<name>TcOkcmNoZW4=</name>", "<name>QQ=</name>"), 4,
         "TDVDTitleSet::SetXML"},
        {"page name", Replaced(g, "<name>TWVuw7w=</name>", "<name>abc</name>"), 4, "TDVDPage::SetXML"},
        {"action type 3", Replaced(g, "<button_action type=\"1\" >", "<button_action type=\"3\" >"), 10,
         "TButtonAction::XMLToAction"},
        {"play without source", Cut(g, "<source_link>1</source_link>", "</play_action>"), 3, ""},
        {"unknown content", Replaced(g, "content_id=\"258\"", "content_id=\"77\""), 10, ""},
        {"unknown project content", Replaced(g, "content_id=\"258\"", "content_id=\"300\""), 10, ""},
        {"duration 0", Replaced(g, "<duration>4000<", "<duration>0<"), 10, "TMediaFile::SetXML"},
        {"comment between children", Replaced(g, "<custom_mode>", "<!-- note --><custom_mode>"), 3, ""},
        // Only a declaration may stand before the root: the reader starts on
        // a comment, which has no children to descend into.
        {"comment before the root", "<!-- note -->\r\n" + g, 5, ""},
        {"comment after a declaration", "<?xml version=\"1.0\"?>\r\n<!-- note -->\r\n" + g, 5, ""},
        {"page width nested 257 deep",
         Replaced(g, "<page_width>720<", "<page_width>" + NestedXml("a", 257, "720") + "<"), 2, ""},
        {"empty file", "", 2, ""},
        {"not XML", "dvd_project 720 576", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written and read for each row, so no row depends on the one before.
        const ProjectRead read = Read(c.text);
        EXPECT_EQ(read.error, c.error) << read.message;
        if (*c.function != '\0') {
            EXPECT_NE(read.message.find(std::string("Function: ") + c.function + "\r\n"), std::string::npos)
                << read.message;
        }
    }
}

// Each row changes the golden file in one place that reading accepts.
TEST_F(ProjectFile, TolerableVariantsRead) {
    const std::string& g = fGolden;
    // Kept in a variable because it is both the text to read and the text expected back.
    const std::string withoutMainPage = WithoutMainPage(g);
    // The checks below hold this lambda by reference, so it has to stay in scope until the loop
    // has run them.
    const auto page = [](TDVDProject& project, int32_t index) {
        return project.fTitleSets->GetTitleSet(0)->fPageList->GetPage(index);
    };
    // Each row brings its own check, since a tolerated value may be adjusted, kept as it is, or
    // dropped.
    const struct {
        const char* name;
        std::string text;
        std::function<void(TDVDProject&)> check;
    } cases[] = {
        {"indices out of range",
         Replaced(Replaced(g, "<aspect_index>1<", "<aspect_index>2<"), "<disk_format_index>0<",
                  "<disk_format_index>-4<"),
         [](TDVDProject& project) {
             // Neither index is refused or kept: the stored 2 ends up as 1 and the stored -4 as 0.
             EXPECT_EQ(project.fAspectIndex, 1);
             EXPECT_EQ(project.fDiskFormatIndex, 0);
         }},
        {"visible 5, type 9",
         Replaced(Replaced(g, "<visible>1<", "<visible>5<"), "<type>2</type>", "<type>9</type>"),
         [&](TDVDProject& project) {
             // The visible flag is reduced to true, while the unknown page type 9 is kept as a
             // number.
             EXPECT_TRUE(page(project, 0)->fVisible);
             EXPECT_EQ(page(project, 0)->fType, 9);
         }},
        {"root named project",
         Replaced(Replaced(g, "<dvd_project>", "<project>"), "</dvd_project>", "</project>"),
         [&](TDVDProject& project) { EXPECT_EQ(project.GetXML(""), g); }},
        {"time with a comma", Replaced(g, "<time>1500.5<", "<time>1500,5<"),
         [&](TDVDProject& project) { EXPECT_EQ(project.GetXML(""), g); }},
        {"no main page", withoutMainPage,
         [&](TDVDProject& project) {
             // A file without the element is valid, and it is written back without one.
             EXPECT_EQ(project.fMainPage.Get(), nullptr);
             EXPECT_EQ(project.GetXML(""), withoutMainPage);
         }},
        // The second page may not take the id the first holds; the stored
        // link reaches the first.
        {"two pages stored with id 7",
         Replaced(Replaced(Replaced(g, "<link_id>6</link_id>", "<link_id>7</link_id>"),
                           "<link_id>3</link_id>", "<link_id>7</link_id>"),
                  "<page_link>3</page_link>", "<page_link>7</page_link>"),
         [&](TDVDProject& project) {
             // The menu's id 6 and the chapter page's id 3 both became 7. The menu is read first
             // and keeps 7; the chapter page is left with 0. The button's link, changed from 3 to
             // 7, therefore leads to the menu instead of the chapter page.
             EXPECT_EQ(page(project, 0)->fLinkTarget->GetLinkID(), 7u);
             EXPECT_EQ(page(project, 1)->fLinkTarget->GetLinkID(), 0u);
             auto& toChapters = dynamic_cast<TGotoPageAction&>(*ButtonOf(*page(project, 0), 1)->GetAction());
             EXPECT_EQ(toChapters.GetPage(), page(project, 0));
         }},
        {"empty lists", Cut(Cut(g, "<title_set>", "</title_sets>"), "<media_file>", "</media_files>"),
         [](TDVDProject& project) {
             // Both list elements are still in the file, only their entries are gone; leaving out
             // a list element itself is an error, as DamagedFilesAreRefused shows.
             EXPECT_EQ(project.fTitleSets->GetCount(), 0);
             EXPECT_EQ(project.fFirstPlayFiles->GetCount(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectRead read = Read(c.text);
        // ASSERT, because the checks go into title sets and pages that a failed read would not
        // have.
        ASSERT_EQ(read.error, 0) << read.message;
        c.check(*read.project);
    }
}

// Files from other XML tools open with a declaration: read when its encoding
// can be honoured, files and texts alike, else refused with a message naming it.
TEST_F(ProjectFile, DeclarationsAreReadOrRefusedByTheirEncoding) {
    // Every declaration is tried both from a file and from a text in memory, as the two must give
    // the same answer.
    const std::function<ProjectRead(const std::string&)> readers[] = {
        [&](const std::string& text) { return Read(text); },
        [](const std::string& text) { return ReadProjectText(text); },
    };
    for (const TestSupport::XmlDeclaration& d : TestSupport::XmlDeclarations()) {
        SCOPED_TRACE(d.name);
        for (const auto& reader : readers) {
            // The golden text follows unchanged, so the outcome depends on the declaration alone.
            const ProjectRead read = reader(d.text + fGolden);
            // An empty `refused` means that the encoding is accepted; otherwise it holds the name
            // the message has to quote.
            if (d.refused.empty()) {
                ASSERT_EQ(read.error, 0) << read.message;
                EXPECT_EQ(read.project->GetXML(""), fGolden);
            } else {
                EXPECT_EQ(read.error, 2);
                EXPECT_NE(read.message.find("\"" + d.refused + "\""), std::string::npos) << read.message;
            }
        }
    }
}

// The file says whether there is a main page, also to a project that held one.
TEST_F(ProjectFile, AFileWithoutAMainPageLeavesNone) {
    // Gives the project a main page first. Without it, the null below could just mean that none
    // was ever set.
    fProject->SetMainPage(MakeRef<TDVDPage>().Get());
    const std::string text = WithoutMainPage(fGolden);
    // The project is passed in so that the file is read into this one, with its main page in
    // place.
    const ProjectRead read = ReadProjectFile(fFolder.WriteFile("read.dvdprj", text), fProject);
    ASSERT_EQ(read.error, 0) << read.message;
    EXPECT_EQ(fProject->fMainPage.Get(), nullptr);
    EXPECT_EQ(fProject->GetXML(""), text);
}

// Every line left out in turn, and the file cut at every 64th byte: each
// variant reads or fails with a reading error, and nothing else escapes.
TEST_F(ProjectFile, DamageAnywhereEndsInAReadingError) {
    std::vector<std::string> variants;
    for (size_t start = 0; start < fGolden.size();) {
        // The 2 is the length of the line end, so each variant lacks one whole line. The golden
        // file has to end with "\r\n": without it, npos + 2 would wrap round to 1 and the loop
        // would start over.
        const size_t end = fGolden.find("\r\n", start) + 2;
        variants.push_back(fGolden.substr(0, start) + fGolden.substr(end));
        start = end;
    }
    // The lengths are 0, 64, 128 and so on, so the first variant is empty and the cuts fall within
    // tags and values as well as between them.
    for (size_t length = 0; length < fGolden.size(); length += 64)
        variants.push_back(fGolden.substr(0, length));
    int32_t refused = 0;
    for (const std::string& variant : variants) {
        try {
            // A variant may still read without an error, for instance when the line left out was a
            // whole entry of a list, so refusals are only counted here.
            refused += Read(variant).error != 0 ? 1 : 0;
        } catch (const std::exception& error) {
            // An exception that gets out of the reader is reported together with its variant, and
            // the loop goes on to the others.
            ADD_FAILURE() << error.what() << " reading\n" << variant;
        }
    }
    // At least one refusal is required, so a reader that accepted everything would not pass.
    EXPECT_GT(refused, 0);
}

// Buttons nested in buttons deeper than any real file are refused by the
// button reader, also where the document itself is not too deep to load.
TEST_F(ProjectFile, DeeplyNestedButtonsAreRefused) {
    const std::string open = "<content content_id=\"257\" ><dvd_button>";
    const std::string close = "<button_action type=\"0\" /></dvd_button></content>";
    // Each level opens two elements, content and dvd_button, so 110 levels are about 220 elements
    // deep. That is below the 257 levels that DamagedFilesAreRefused uses to make loading itself
    // fail with 2, so the refusal here has to come from the button reader.
    constexpr int32_t kDepth = 110;
    std::string nested;
    // Room for all levels, with 32 bytes to spare for the innermost content.
    nested.reserve((open.size() + close.size()) * kDepth + 32);
    for (int32_t i = 0; i < kDepth; ++i) nested += open;
    nested += "<content content_id=\"0\" />";
    // Each level is closed with its action first, as a button's action follows its content; the
    // elements stay balanced, so the XML itself is well formed.
    for (int32_t i = 0; i < kDepth; ++i) nested += close;
    // Finds the main page's button by its empty content followed by an action of type 2. The
    // action's tag is only there to locate the place and is put back with the nested content.
    const std::string mainButtonContent =
        "<content content_id=\"0\" >\r\n</content>\r\n<button_action type=\"2\" >";
    const ProjectRead read =
        Read(Replaced(fGolden, mainButtonContent, nested + "<button_action type=\"2\" >"));
    // The code is 5 and not the 2 of a failed load, and the function named below shows that the
    // button reader stopped.
    EXPECT_EQ(read.error, 5);
    EXPECT_NE(read.message.find("Function: TDVDButton::SetXML\r\n"), std::string::npos) << read.message;
}

}  // namespace
