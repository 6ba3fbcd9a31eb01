// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvd/ButtonActions.h"
#include "dvd/EditorTestSupport.h"
#include "dvd/FrameContent.h"
#include "evo/ContentTestSupport.h"
#include "evo/EvoImage.h"
#include "evo/EvoText.h"

namespace {

using namespace Evo;
using DvdTest::AddButton;
using DvdTest::AddPage;
using EvoTest::ContentAt;
using EvoTest::RectAt;
using Names = std::set<std::string>;

// The commands of the fixture's scene with nothing selected: a title-set
// page current in a project of one title set.
const Names kIdle = {"CanAddPage", "CanEditPage", "CanBuild", "CanAddTitleSet", "CanAddButton"};

// The scenes in kSceneCases are lambdas outside the class, and they reach the fixture through a
// plain reference. The using declarations therefore republish the inherited members as public; a
// scene that needs another member of EditorFixture needs it listed here too.
class EditorCommands : public DvdTest::EditorFixture {
public:
    using EditorFixture::AddDrawing;
    using EditorFixture::AddMediaFile;
    using EditorFixture::AddTitleSet;
    using EditorFixture::fEditor;
    using EditorFixture::fPage;
    using EditorFixture::fProject;
    using EditorFixture::fTitleSet;

    // Selects the layers holding these contents, in order.
    void Select(std::initializer_list<TEvoContent*> contents) {
        // True adds to the selection, while false would replace it with the newest layer and leave
        // just the last one selected. Adding a layer that is already selected takes it out again,
        // so a content must not be listed twice.
        for (TEvoContent* content : contents) fEditor->SelectObject(content->Owner, true);
    }
    // A button of that type word showing the content, on the fixture's page.
    TDVDButton* Button(uint32_t type, TEvoContent* content) {
        // The content may be null, as in the ButtonWithoutContent scene. The button is created but
        // not selected, so a scene passes the result on to Select when the selection matters.
        TDVDButton* const button = AddButton(*fPage, "Button", content);
        button->fType = type;
        return button;
    }
    Names Commands() {
        // Going through a set drops the order in which the names come, so a scene can list its
        // commands in whatever order reads best.
        const std::vector<std::string> names = DvdTest::CommandNames(*fEditor);
        return Names(names.begin(), names.end());
    }
};

// A scene and the commands it enables beyond kIdle.
struct SceneCase {
    // Becomes the last part of the test's name in gtest, so it must be unique in the table and
    // hold letters, digits or underscores, without spaces.
    const char* name;
    std::function<void(EditorCommands&)> scene;
    // The full difference from kIdle is wanted, not a sample: a command that the scene enables and
    // that is not listed here fails the test.
    Names added;
    Names removed = {};
};

class EditorCommandStates : public EditorCommands, public ::testing::WithParamInterface<SceneCase> {};

// The scene arranges the project and the selection, one update recomputes the commands, and the
// result is compared with kIdle after the row's removals and additions.
TEST_P(EditorCommandStates, FollowTheScene) {
    GetParam().scene(*this);
    // Some scenes write straight into the model or the editor, such as the clipboard id or a
    // background's content, so the states are recomputed here before they are read.
    fEditor->UpdateCommandStates();
    Names expected = kIdle;
    // Removing comes before adding. NoProject removes the whole of kIdle and adds CanAddButton,
    // which is itself in kIdle; in the other order it would be erased again and the expected set
    // would be empty.
    for (const std::string& name : GetParam().removed) expected.erase(name);
    expected.insert(GetParam().added.begin(), GetParam().added.end());
    // Comparing whole sets catches a command that is wrongly on as well as one that is missing.
    EXPECT_EQ(Commands(), expected);
}

constexpr uint32_t kUndeletable = 0x40000000;
// This value contains the kUndeletable bit, since 0xC0000000 is 0x80000000 plus 0x40000000. That
// agrees with both chapter button scenes, which expect no CanDelete.
constexpr uint32_t kChapterButton = 0xC0000001;

// The last row copies kIdle when the table is built. Objects of one source file are initialised in
// the order of their definitions, so kIdle has to stay above this table.
const SceneCase kSceneCases[] = {
    {"Nothing", [](EditorCommands&) {}, {}},
    {"PlainBackground",
     [](EditorCommands& t) { t.fEditor->SelectObject(t.fPage->fBackground.Get(), false); },
     {"BackgroundSelected"}},
    {"ImageBackground",
     [](EditorCommands& t) {
         // The content is replaced before the background is selected. The one difference from
         // PlainBackground is then the type of the content, which adds BackgroundIsImage.
         t.fPage->fBackground->fContent = MakeRef<TEvoImage>();
         t.fEditor->SelectObject(t.fPage->fBackground.Get(), false);
     },
     {"BackgroundSelected", "BackgroundIsImage"}},
    {"BackmostOfTwoRectangles",
     [](EditorCommands& t) {
         // The layer added first lies at the back. With one other layer above it, it can go
         // forward but not backward, so CanSendBackward is missing from the row.
         TEvoLayer* const back = t.AddDrawing(*t.fPage, "Back", RectAt(0, 0, 10, 10).Get());
         t.AddDrawing(*t.fPage, "Front", RectAt(0, 0, 10, 10).Get());
         t.fEditor->SelectObject(back, false);
     },
     {"CanDelete", "CanCopy", "CanCut", "CanCopyStyle", "SelectedHasBrush", "CanBringForward",
      "CanRenameLayer", "CanToggleVisible"}},
    {"FrontmostText",
     [](EditorCommands& t) {
         // The mirror of the scene above: the text is added second, lies in front, and can go
         // backward but not forward.
         t.AddDrawing(*t.fPage, "Back", RectAt(0, 0, 10, 10).Get());
         t.fEditor->SelectObject(t.AddDrawing(*t.fPage, "Title", ContentAt<TEvoText>(0, 0, 10, 10).Get()),
                                 false);
     },
     {"CanDelete", "CanCopy", "CanCut", "CanCopyStyle", "SelectedHasBrush", "SelectedIsText", "CanEditText",
      "CanSendBackward", "CanRenameLayer", "CanToggleVisible"}},
    {"StyleOnTheClipboard",
     [](EditorCommands& t) {
         // A lone layer is backmost and frontmost at once, so the row has neither CanBringForward
         // nor CanSendBackward.
         t.fEditor->SelectObject(t.AddDrawing(*t.fPage, "Star", RectAt(0, 0, 10, 10).Get()), false);
         // Writing the id directly stands in for a copy made earlier. It enables CanPasteStyle but
         // not CanPaste, which follows fCanPaste in the next scene.
         t.fEditor->fClipboardContentId = 2;
     },
     {"CanDelete", "CanCopy", "CanCut", "CanCopyStyle", "CanPasteStyle", "SelectedHasBrush", "CanRenameLayer",
      "CanToggleVisible"}},
    {"PasteSurvives", [](EditorCommands& t) { t.fEditor->fCanPaste = true; }, {"CanPaste"}},
    {"UndeletableButton",
     [](EditorCommands& t) { t.Select({t.Button(kUndeletable, RectAt(0, 0, 10, 10).Get())}); },
     {"SelectedIsButton", "CanCopyStyle", "SelectedHasBrush", "CanRenameLayer"}},
    {"DeletableButtonBehindAnother",
     [](EditorCommands& t) {
         // The selected button has another one above it, yet CanBringForward is not expected: the
         // forward and backward commands are for drawings. CanToggleVisible is missing for a
         // button as well.
         t.Select({t.Button(0, RectAt(0, 0, 10, 10).Get())});
         t.Button(0, RectAt(20, 0, 30, 10).Get());
     },
     {"CanDelete", "SelectedIsButton", "CanCopyStyle", "SelectedHasBrush", "CanRenameLayer"}},
    {"ChapterButtonWithoutAction",
     [](EditorCommands& t) { t.Select({t.Button(kChapterButton, RectAt(0, 0, 10, 10).Get())}); },
     {"SelectedIsButton", "CanCopyStyle", "SelectedHasBrush"}},
    {"ChapterButtonWithAction",
     [](EditorCommands& t) {
         TDVDButton* const button = t.Button(kChapterButton, RectAt(0, 0, 10, 10).Get());
         // The action is all that separates this scene from the previous one, and it is what turns
         // CanRemoveChapter on.
         button->fAction = MakeRef<TPlayAction>();
         t.Select({button});
     },
     {"SelectedIsButton", "CanCopyStyle", "SelectedHasBrush", "CanRemoveChapter"}},
    {"ImageButton",
     [](EditorCommands& t) { t.Select({t.Button(0, ContentAt<TEvoImage>(0, 0, 10, 10).Get())}); },
     {"CanDelete", "SelectedIsButton", "SelectedIsImageButton", "CanRenameLayer"}},
    {"ButtonWithoutContent",
     [](EditorCommands& t) { t.Select({t.Button(0, nullptr)}); },
     {"CanDelete", "SelectedIsButton", "CanRenameLayer"}},
    {"FrameContent",
     [](EditorCommands& t) {
         // A layer with frame content can be deleted, renamed and hidden, but neither copied nor
         // used as a source of style.
         t.fEditor->SelectObject(t.AddDrawing(*t.fPage, "Clip", MakeRef<TFrameContent>().Get()), false);
     },
     {"CanDelete", "CanRenameLayer", "CanToggleVisible"}},
    {"RectangleAndText",
     [](EditorCommands& t) {
         // With two layers selected the commands for a single object go away, among them renaming,
         // style and the SelectedIs states, and CanAlign appears.
         t.fEditor->SelectObject(t.AddDrawing(*t.fPage, "Star", RectAt(0, 0, 10, 10).Get()), true);
         t.fEditor->SelectObject(t.AddDrawing(*t.fPage, "Title", ContentAt<TEvoText>(0, 0, 9, 9).Get()),
                                 true);
     },
     {"CanAlign", "CanDelete", "CanCopy", "CanCut"}},
    {"RectangleAndUndeletableButton",
     [](EditorCommands& t) {
         // One undeletable member blocks CanDelete for the whole selection, although the rectangle
         // alone could be deleted.
         t.fEditor->SelectObject(t.AddDrawing(*t.fPage, "Star", RectAt(0, 0, 10, 10).Get()), true);
         t.Select({t.Button(kUndeletable, RectAt(0, 0, 10, 10).Get())});
     },
     {"CanAlign"}},
    {"RectangleAndDeletableButton",
     [](EditorCommands& t) {
         // Deleting is allowed because both members permit it. Copy and cut stay off, since a
         // button in the selection rules them out.
         t.fEditor->SelectObject(t.AddDrawing(*t.fPage, "Star", RectAt(0, 0, 10, 10).Get()), true);
         t.Select({t.Button(0, RectAt(0, 0, 10, 10).Get())});
     },
     {"CanAlign", "CanDelete"}},
    {"RectangleAndFrameContent",
     [](EditorCommands& t) {
         t.fEditor->SelectObject(t.AddDrawing(*t.fPage, "Star", RectAt(0, 0, 10, 10).Get()), true);
         t.fEditor->SelectObject(t.AddDrawing(*t.fPage, "Clip", MakeRef<TFrameContent>().Get()), true);
     },
     {"CanAlign", "CanDelete"}},
    {"FirstMediaFile",
     [](EditorCommands& t) {
         // Three files are needed to tell the positions apart: the first can move down, the middle
         // one both ways and the last one up.
         TMediaFile* const first = t.AddMediaFile(*t.fTitleSet->fMediaFiles);
         t.AddMediaFile(*t.fTitleSet->fMediaFiles);
         t.AddMediaFile(*t.fTitleSet->fMediaFiles);
         t.fEditor->SelectObject(first, false);
     },
     {"CanRemoveMedia", "CanPlayMedia", "CanMoveMediaDown"}},
    {"MiddleMediaFile",
     [](EditorCommands& t) {
         t.AddMediaFile(*t.fTitleSet->fMediaFiles);
         TMediaFile* const middle = t.AddMediaFile(*t.fTitleSet->fMediaFiles);
         t.AddMediaFile(*t.fTitleSet->fMediaFiles);
         t.fEditor->SelectObject(middle, false);
     },
     {"CanRemoveMedia", "CanPlayMedia", "CanMoveMediaUp", "CanMoveMediaDown"}},
    {"LastMediaFile",
     [](EditorCommands& t) {
         t.AddMediaFile(*t.fTitleSet->fMediaFiles);
         t.AddMediaFile(*t.fTitleSet->fMediaFiles);
         t.fEditor->SelectObject(t.AddMediaFile(*t.fTitleSet->fMediaFiles), false);
     },
     {"CanRemoveMedia", "CanPlayMedia", "CanMoveMediaUp"}},
    {"MediaList",
     [](EditorCommands& t) { t.fEditor->SelectObject(t.fTitleSet->fMediaFiles.Get(), false); },
     {}},
    {"PageInTheTree", [](EditorCommands& t) { t.fEditor->SelectObject(t.fPage, false); }, {"CanRenameItem"}},
    {"TitleSetInTheTree",
     [](EditorCommands& t) { t.fEditor->SelectObject(t.fTitleSet, false); },
     {"CanRenameItem"}},
    {"TwoTitleSets", [](EditorCommands& t) { t.AddTitleSet("More"); }, {"CanRemoveTitleSet"}},
    {"SixTitleSets",
     [](EditorCommands& t) {
         // The fixture starts with one title set, so five more make six, and CanAddTitleSet is
         // still on.
         for (int i = 0; i < 5; ++i) t.AddTitleSet("More");
     },
     {"CanRemoveTitleSet"}},
    {"SevenTitleSets",
     [](EditorCommands& t) {
         // Six more make seven. At that count CanAddTitleSet goes off, so this scene and the one
         // above hold the limit from both sides.
         for (int i = 0; i < 6; ++i) t.AddTitleSet("More");
     },
     {"CanRemoveTitleSet"},
     {"CanAddTitleSet"}},
    {"MainMenuOfTwoTitleSets",
     [](EditorCommands& t) {
         t.AddTitleSet("More");
         // A null title set means the main menu, whose page starts hidden; the next call shows it
         // and so keeps CanEditPage. CanRemoveTitleSet stays off although there are two title
         // sets, because none is current.
         t.fEditor->SetCurrentTitleSet(nullptr);
         t.fEditor->SetCurrentPage(t.fProject->fMainPage.Get());
     },
     {},
     {"CanAddPage"}},
    {"MainMenuPageHidden",
     [](EditorCommands& t) { t.fEditor->SetCurrentTitleSet(nullptr); },
     {},
     {"CanAddPage", "CanEditPage"}},
    {"NoProject", [](EditorCommands& t) { t.fEditor->SetProject(nullptr); }, {"CanAddButton"}, kIdle},
};

INSTANTIATE_TEST_SUITE_P(Scenes, EditorCommandStates, ::testing::ValuesIn(kSceneCases),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return info.param.name; });

// Which pages may go: custom pages always; chapters pages, outside custom
// mode, while their title set keeps two others; menus of the title set or
// the disc never.
struct PageCase {
    int32_t type;
    bool customMode;
    // Counts the pages of the title set including the one the fixture has already made.
    int32_t pages;
    bool removable;
};

class EditorPageCommands : public EditorCommands, public ::testing::WithParamInterface<PageCase> {};

TEST_P(EditorPageCommands, RemovePageFollowsTheTypeTheModeAndTheCount) {
    const PageCase& page = GetParam();
    fProject->fCustomMode = page.customMode;
    TDVDPage* current = fPage;
    // Starts at 1 because the fixture's page is the first. With pages at 3 the loop adds two and
    // current ends as the last of them; the page under test is thus never the fixture's in these
    // rows.
    for (int32_t i = 1; i < page.pages; ++i) current = AddPage(*fTitleSet->fPageList, "Page");
    // The type has to be set before the page becomes current: the flags are read straight after
    // SetCurrentPage, with no further update in between.
    current->fType = page.type;
    fEditor->SetCurrentPage(current);
    EXPECT_EQ(fEditor->fCanRemovePage, page.removable);
    EXPECT_EQ(fEditor->fPageIsChapters, page.type == 3);
}

// The rows cover four types in both modes with two and three pages. For type 3 just one
// combination is removable: custom mode off and three pages, where two others remain. With two
// pages a single one would remain.
INSTANTIATE_TEST_SUITE_P(Pages, EditorPageCommands,
                         ::testing::Values(PageCase{0, false, 2, true}, PageCase{0, true, 2, true},
                                           PageCase{0, false, 3, true}, PageCase{0, true, 3, true},
                                           PageCase{1, false, 2, false}, PageCase{1, true, 2, false},
                                           PageCase{1, false, 3, false}, PageCase{1, true, 3, false},
                                           PageCase{2, false, 2, false}, PageCase{2, true, 2, false},
                                           PageCase{2, false, 3, false}, PageCase{2, true, 3, false},
                                           PageCase{3, false, 2, false}, PageCase{3, true, 2, false},
                                           PageCase{3, false, 3, true}, PageCase{3, true, 3, false}));

TEST_F(EditorCommands, UndoAndRedoFollowTheHistory) {
    // Step closes the operation after the lambda returns, so the update made by AddLayer still
    // sees an unfinished step and leaves fCanUndo off.
    Step([&] { fEditor->AddLayer(EvoTest::NamedLayer("Star", RectAt(0, 0, 10, 10).Get()).Get(), false); });
    EXPECT_FALSE(fEditor->fCanUndo) << "the step was still open at its last update";
    fEditor->UpdateCommandStates();
    EXPECT_TRUE(fEditor->fCanUndo);
    EXPECT_FALSE(fEditor->fCanRedo);
    // No update is requested after Undo, so the two checks below also show that undoing refreshes
    // the flags itself. The step was the sole one, hence nothing is left to undo.
    ASSERT_TRUE(history().Undo());
    EXPECT_FALSE(fEditor->fCanUndo);
    EXPECT_TRUE(fEditor->fCanRedo);
}

}  // namespace
