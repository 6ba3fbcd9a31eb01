// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QImage>
#include <QPushButton>

#include "app/CodedMediaLayer.h"
#include "app/EditChunkForm.h"
#include "app/FragmentEditorScript.h"
#include "app/MainWindowFixture.h"
#include "app/ShippedHelp.h"
#include "designer/Preset.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/FrameContent.h"
#include "evo/EvoHistory.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "media/MediaSources.h"
#include "support/EditorConsistency.h"
#include "support/FakeShellPorts.h"
#include "support/MediaClips.h"
#include "support/MemoryRegistryStore.h"
#include "support/ScriptedMessages.h"
#include "timeline/Line.h"
#include "timeline/TimeLine.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"

namespace {

using Box = std::array<float, 4>;
using Command = void (TFrmMain::*)();
using Dialogs = std::deque<Platform::FileDialogResult>;
using Strings = std::vector<std::string>;
using TestSupport::FakeFileDialogs;
using TestSupport::MediaClip;

// What a command works on, selected before it runs.
enum class Target {
    // Layer() reads this one straight from the page. Its content is not a button, so Shown()
    // answers with the content itself.
    Background,
    // The title-set page's "Play" button, with a picture face.
    Play,
    // Its "Chapters" button, with a 120 x 40 text face.
    Chapters,
    // A button without a face.
    Bare,
    // The first chapter button, a placeholder that plays the third file from 7 s.
    Chapter,
    // A rectangle drawn on the page.
    Drawing,
};

// Boxes hold x1, y1, x2, y2, the order in which BoxOf() returns them. This one is the whole page,
// expected wherever the background is filled or given a picture.
constexpr Box kPage{0, 0, 720, 576};
// 300 x 200 around the page centre at 360, 288: (210 + 510) / 2 and (188 + 388) / 2. Expected
// where the button had no face whose box could be kept.
constexpr Box kCentred{210, 188, 510, 388};
// 200 x 80, unlike the other boxes, so content that takes over the old face's place is told apart
// from content that is centred.
constexpr Box kPlayFace{250, 100, 450, 180};
constexpr Box kChaptersFace{100, 50, 220, 90};
// In milliseconds. Of the files of 3, 4 and 20 s only the last reaches this far, so the chapter's
// action has to play that one.
constexpr double kChapterTime = 7000;
// A preset tab not to check.
constexpr int32_t kAnyTab = -2;

Box BoxOf(Evo::TEvoContent* content) {
    // Content without a rectangle gives the zero box, so a comparison fails with readable numbers
    // instead of reading through a null pointer. The coordinates used here are whole numbers that
    // a float holds exactly, so plain equality will do.
    const Evo::TEvoBaseRect* const rect = Evo::RectOf(content);
    if (rect == nullptr) return {};
    return {rect->x1, rect->y1, rect->x2, rect->y2};
}

// The title set of a new project with files of 3, 4 and 20 s, its page
// current. The media layer is the real one, but for the two paths that
// answer with codes; the test keeps the last file it opened.
class ContentCommands : public AppTest::ShownMainWindow {
protected:
    void SetUp() override {
        // The base class goes first, because the lines below write into the form it makes. The
        // painter and the registry store are then pointed at members of this fixture, which
        // TearDown has to undo before those members are destroyed.
        ShownMainWindow::SetUp();
        Evo::GlobalPainter = fPainter.Get();
        ORBRegistry::SetStore(&fRegistry);
        fForm->fUrlOpener = &fOpener;
        // Wraps the media layer to keep a counted reference to what it opened. Run() needs that
        // reference to see whether the command let go of the file. The wrapped layer lives inside
        // the lambda, as its own capture.
        fForm->fCreateMediaFile = [this, open = AppTest::CodedMediaLayer([](const std::string&) {})](
                                      const std::string& path, bool thumbnail, int32_t* result) {
            fOpened = open(path, thumbnail, result);
            return fOpened;
        };
        // Lengths in milliseconds. The order matters: MakeFaces() takes the file at index 2, and
        // the chapter row expects the path "/clips/2.mkv" for it.
        TDVDTitleSet* const titleSet = NewTitleSetOfFiles({3000, 4000, 20000});
        fMenu = titleSet->fPageList->GetPage(0);
        fChaptersPage = titleSet->fPageList->GetPage(1);
        // Needs both page pointers, since Button() finds its layers through them. The views are
        // updated afterwards because the faces are put in behind the window's back.
        MakeFaces();
        fForm->UpdateViews(false);
    }

    void TearDown() override {
        // The kept file goes while the form still exists. The globals are cleared before the base
        // class tears down, so they do not outlive the painter and the store they point at.
        fOpened.Reset();
        ORBRegistry::SetStore(nullptr);
        Evo::GlobalPainter = nullptr;
        ShownMainWindow::TearDown();
    }

    // Nothing recorded: the faces are part of the project the tests start from.
    void MakeFaces() {
        const auto image = Evo::MakeRef<Evo::TEvoImage>();
        image->SetImagePath(Picture("face.png"));
        image->fRect->SetRect(kPlayFace[0], kPlayFace[1], kPlayFace[2], kPlayFace[3]);
        Button(Target::Play)->SetContent(image.Get());
        // This button already has a face, so only its box is moved; the content that a command
        // later replaces is the page's own text.
        Evo::RectOf(Button(Target::Chapters)->GetContent())
            ->SetRect(kChaptersFace[0], kChaptersFace[1], kChaptersFace[2], kChaptersFace[3]);
        // No SetContent() here: GetContent() stays null, which is the case the centred box is for.
        // The temporary references last until the end of the statement, so button and layer are
        // alive while Add() runs.
        fMenu->fButtons->Add(NamedLayer("Bare", Evo::MakeRef<TDVDButton>().Get()).Get());
        const auto frame = Evo::MakeRef<Evo::TEvoRect>();
        frame->fRect->SetRect(10, 10, 100, 100);
        fMenu->fLayers->Add(NamedLayer("Frame", frame.Get()).Get());
        const auto play = Evo::MakeRef<TPlayAction>();
        play->SetTime(kChapterTime);
        // Index 2 is the file of 20 s. With source and time both known, a video command on this
        // button has nothing to ask the user.
        play->SetSource(Editor().GetCurrentMediaList()->GetFile(2));
        Button(Target::Chapter)->SetAction(play.Get());
    }

    static Evo::Ref<Evo::TEvoLayer> NamedLayer(const std::string& name, Evo::TEvoContent* content) {
        auto layer = Evo::MakeRef<Evo::TEvoLayer>();
        // Layer() finds the layers made here by this name, so "Bare" and "Frame" must be spelled
        // alike in both places.
        layer->SetName(name);
        layer->SetContent(content);
        return layer;
    }

    std::string Picture(const std::string& name) const {
        // 160 x 120 matches none of the expected boxes, so a box taken from the picture's own size
        // would fail the comparison. The file goes into the test's program directory, where each
        // name stands for one file.
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const std::string path = (fProgram.Path() / name).string();
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return path;
    }

    Evo::TEvoLayer* Layer(Target target) const {
        // Looks the layer up afresh on each call, so the result follows the page through
        // replacements and Undo. The result is null if the page has no such layer.
        switch (target) {
            case Target::Background:
                return fMenu->fBackground.Get();
            case Target::Play:
                return fMenu->fButtons->FindByName("Play");
            case Target::Chapters:
                return fMenu->fButtons->FindByName("Chapters");
            case Target::Bare:
                return fMenu->fButtons->FindByName("Bare");
            case Target::Drawing:
                return fMenu->fLayers->FindByName("Frame");
            case Target::Chapter:
                // Chapter buttons are told by their type, not by a name. The cast skips layers
                // whose content is something other than a button, and the first match wins.
                for (int32_t i = 0; i < fChaptersPage->fButtons->GetCount(); ++i) {
                    Evo::TEvoLayer* const layer = fChaptersPage->fButtons->GetItem(i);
                    auto* const button = dynamic_cast<TDVDButton*>(layer->fContent.Get());
                    if (button != nullptr && button->fType == ButtonTypes::kChapterButton) return layer;
                }
        }
        // Reached when the loop above finds no chapter button.
        return nullptr;
    }

    TDVDButton* Button(Target target) const {
        // Null for the background and the drawing, whose content is not a button; Shown() relies
        // on that. The layer itself must exist, because its content is read without a check.
        return dynamic_cast<TDVDButton*>(Layer(target)->fContent.Get());
    }

    // The content the target shows: the background's own, a button's face.
    Evo::TEvoContent* Shown(Target target) const {
        // For a button the answer may be null: that is a button without a face, as "Bare" is at
        // first.
        if (TDVDButton* const button = Button(target)) return button->GetContent();
        return Layer(target)->fContent.Get();
    }

    void Select(Target target) const {
        Evo::TEvoLayer* const layer = Layer(target);
        // The page is made current before the layer is selected, so the selection belongs to the
        // page on view. Only the chapter button lies on the second page.
        Editor().SetCurrentPage(target == Target::Chapter ? fChaptersPage : fMenu);
        Editor().SelectObject(layer, false);
    }

    // The whole project as text. Comparing it before and after a command catches any change that
    // would be saved, also in places the test does not name.
    std::string Xml() const { return Project().GetXML(""); }

    // The command with the file dialogs' and the messages' answers; the texts shown.
    Strings Run(const std::function<void()>& command, Dialogs dialogs, std::deque<int32_t> answers = {}) {
        // The answers are laid out before the command starts, because it asks for them while it
        // runs. The scripted messages stay in force until Run() returns.
        fFiles.answers = std::move(dialogs);
        TestSupport::ScriptedMessages messages(std::move(answers));
        command();
        // An answer left over means the command stopped before a dialog the test expected it to
        // open.
        EXPECT_TRUE(fFiles.answers.empty()) << "a dialog was not asked";
        EXPECT_EQ(fForm->fProgress, nullptr) << "the progress box is closed";
        if (fOpened) {
            // AddRef() returns the new count: one for fOpened and one for this call make 2. A 3
            // would mean that something else still holds the file. Release() takes the probe back
            // and Reset() drops the last reference, so the next run starts with none.
            EXPECT_EQ(fOpened->AddRef(), 2) << "the media file is released";
            fOpened->Release();
            fOpened.Reset();
        }
        Strings texts;
        for (const auto& message : messages.shown) texts.push_back(message.text);
        return texts;
    }

    Strings Run(Command command, Dialogs dialogs, std::deque<int32_t> answers = {}) {
        // Lets a table name a plain form method. The method is called on this fixture's form, and
        // the checks after it are those of the other overload.
        return Run([this, command] { (fForm.get()->*command)(); }, std::move(dialogs), std::move(answers));
    }

    // Held here because the global painter is only a plain pointer to it between SetUp and
    // TearDown.
    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
    TestSupport::MemoryRegistryStore fRegistry;
    // Records the addresses it is given in "opened", so a test can compare them without starting a
    // browser.
    TestSupport::FakeUrlOpener fOpener;
    // Empty when a command opened nothing, in which case Run() skips the count check. A second
    // open in one command would replace the first here.
    Evo::Ref<TMediaFile> fOpened;
    // Both page pointers are borrowed from the title set's page list and are set once in SetUp.
    TDVDPage* fMenu = nullptr;
    TDVDPage* fChaptersPage = nullptr;
};

// Each replacement is one step that Undo takes back whole.
TEST_F(ContentCommands, EachCommandReplacesTheContentInOneStep) {
    const std::string picture = Picture("new.png");
    // Goes through the action itself, so the menu item's connection to the form is tested too. The
    // action is looked up when the row runs, not while the table is built.
    const auto fromMenu = [this](const char* name) {
        return [this, name] { fForm->findChild<QAction*>(name)->trigger(); };
    };
    const auto run = [this](Command command) { return [this, command] { (fForm.get()->*command)(); }; };
    // Brushes are compared as text, because the content may hold a copy equal to the form's brush
    // rather than the same object.
    const auto brushOf = [](Evo::TEvoContent* content) {
        return dynamic_cast<Evo::IEvoVectorContent*>(content)->GetBrush()->GetXML("");
    };
    // "selected" and "changed" differ for the two Page menu rows: a button or a drawing is
    // selected, yet the background is replaced. The content ids go with the classes the checks
    // cast to, for example 4 with TEvoImage and 5 with TEvoText.
    const struct {
        const char* name;
        Target selected;
        std::function<void()> command;
        Dialogs dialogs;
        Target changed;
        uint32_t contentId;
        Box rect;
        int32_t presetKind;
        std::function<void(Evo::TEvoContent*)> check;
    } rows[] = {
        {"Filling on a picture background",
         Target::Background,
         run(&TFrmMain::BgFillClick),
         {},
         Target::Background,
         2,
         kPage,
         ptBrush,
         [&](Evo::TEvoContent* content) {
             // A transparent pen, so the filled page gets no visible outline.
             EXPECT_EQ(dynamic_cast<Evo::TEvoRect*>(content)->fPen->fAlpha, 0);
             EXPECT_EQ(brushOf(content), fForm->fPageBackBrush->GetXML(""));
         }},
        {"Set Filling of the Page menu with a button selected",
         Target::Play,
         fromMenu("MiPageBgSetFill"),
         {},
         Target::Background,
         2,
         kPage,
         ptBrush,
         {}},
        {"Image on a 120 x 40 text face",
         Target::Chapters,
         run(&TFrmMain::ImageClick),
         {FakeFileDialogs::Chosen({picture})},
         Target::Chapters,
         4,
         kChaptersFace,
         kAnyTab,
         [&](Evo::TEvoContent* content) {
             EXPECT_EQ(dynamic_cast<Evo::TEvoImage*>(content)->image_path, picture);
         }},
        {"Image on a button without a face",
         Target::Bare,
         run(&TFrmMain::ImageClick),
         {FakeFileDialogs::Chosen({picture})},
         Target::Bare,
         4,
         kCentred,
         kAnyTab,
         {}},
        {"Image on the background",
         Target::Background,
         run(&TFrmMain::ImageClick),
         {FakeFileDialogs::Chosen({picture})},
         Target::Background,
         4,
         kPage,
         kAnyTab,
         [](Evo::TEvoContent* content) {
             EXPECT_EQ(dynamic_cast<Evo::TEvoImage*>(content)->inscribe_type, 2);
         }},
        {"Set Image of the Page menu with a drawing selected",
         Target::Drawing,
         fromMenu("MiPageBgSetImage"),
         {FakeFileDialogs::Chosen({picture})},
         Target::Background,
         4,
         kPage,
         kAnyTab,
         {}},
        {"Video From File on a chapter button, without a dialog",
         Target::Chapter,
         run(&TFrmMain::VideoFileClick),
         {},
         Target::Chapter,
         256,
         BoxOf(Shown(Target::Chapter)),
         kAnyTab,
         [](Evo::TEvoContent* content) {
             // Path and start come from the button's play action, set in MakeFaces(): the third
             // file at 7000 ms. That is why this row has no dialog answer.
             const TClipParams& clip = *dynamic_cast<TFrameContent*>(content)->fClipParams;
             EXPECT_EQ(clip.fFilePath, "/clips/2.mkv");
             EXPECT_EQ(clip.fStartTime, kChapterTime);
         }},
        {"Text on the Play button",
         Target::Play,
         run(&TFrmMain::RbBtnStyleTextClick),
         {},
         Target::Play,
         5,
         kPlayFace,
         ptText,
         [&](Evo::TEvoContent* content) {
             auto* const text = dynamic_cast<Evo::TEvoText*>(content);
             // The word is the name of the button's layer, as the replaced face was a picture and
             // had no text to take over.
             EXPECT_EQ(text->text, "Play");
             EXPECT_EQ(text->fTextSettings->fFontSize, 50);
             EXPECT_EQ(text->fPen->GetXML(""), fForm->fDefaultPen->GetXML(""));
             EXPECT_EQ(brushOf(content), fForm->fDefaultBrush->GetXML(""));
         }},
    };
    // The rows share one project. Each ends with Undo, so the next one starts from the same state
    // and the order of the rows does not matter.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select(row.selected);
        // Taken after Select(), so that a change made by selecting is not laid to the command.
        const std::string before = Xml();
        // Kept only to compare addresses: first the command must put another object in its place,
        // and in the end Undo must bring back this very object, not an equal one.
        const Evo::TEvoContent* const old = Shown(row.changed);
        const int32_t steps = Evo::History->GetUndoCount();
        EXPECT_EQ(Run(row.command, row.dialogs), Strings{});
        EXPECT_EQ(Evo::History->GetUndoCount(), steps + 1);
        Evo::TEvoContent* const made = Shown(row.changed);
        // These two end the test on failure, since the lines below read through the pointer.
        ASSERT_NE(made, old);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetContentID(), row.contentId);
        EXPECT_EQ(BoxOf(made), row.rect);
        if (row.presetKind != kAnyTab) {
            EXPECT_EQ(fForm->CurrentPresetKind(), row.presetKind);
        }
        if (row.check) row.check(made);
        EXPECT_EQ(TestSupport::EditorProblems(Editor()), "");
        // Undoing one step has to be enough, whatever number of parts the command changed.
        ASSERT_TRUE(Evo::History->Undo());
        EXPECT_EQ(Xml(), before) << "Undo";
        EXPECT_EQ(Shown(row.changed), old);
    }
}

// A refused or cancelled command leaves the project as it was, reports
// why, closes the progress box and releases the file it opened.
TEST_F(ContentCommands, ARefusedCommandChangesNothing) {
    const std::string picture = Picture("new.png");
    // The name says picture but the bytes are plain text, so the refusal must come from reading
    // the content.
    const std::string broken = fProgram.WriteFile("broken.png", "not a picture");
    const std::string text = fProgram.WriteFile("notes.txt", "not a video\n");
    const std::string shortClip = MediaClip("pattern_1500ms.mp4");
    const std::string sound = MediaClip("tone.wav");
    const std::string clip = MediaClip("pattern_3s.mp4");
    const auto quoted = [](const std::string& path) { return "File \"" + path + "\""; };
    // "messages" serves twice: as the texts expected and, by its length, as the number of answers
    // given. The two flags default to false, so most rows leave them out.
    const struct {
        const char* name;
        Target selected;
        Command command;
        Dialogs dialogs;
        Strings messages;
        bool suppressed = false;
        bool cancelFragment = false;
    } rows[] = {
        {"a picture that cannot be read",
         Target::Background,
         &TFrmMain::ImageClick,
         {FakeFileDialogs::Chosen({broken})},
         {"Image has an invalid format or is corrupt."}},
        {"the picture dialog cancelled",
         Target::Play,
         &TFrmMain::ImageClick,
         {FakeFileDialogs::Cancelled()},
         {}},
        {"a picture for a drawing",
         Target::Drawing,
         &TFrmMain::ImageClick,
         {FakeFileDialogs::Chosen({picture})},
         {}},
        {"a video of 1.5 s",
         Target::Background,
         &TFrmMain::VideoFileClick,
         {FakeFileDialogs::Chosen({shortClip})},
         {quoted(shortClip) + " is too small."}},
        {"a file without video",
         Target::Play,
         &TFrmMain::VideoFileClick,
         {FakeFileDialogs::Chosen({sound})},
         {quoted(sound) + " does not contain any video tracks."}},
        {"a file that is no video",
         Target::Play,
         &TFrmMain::VideoFileClick,
         {FakeFileDialogs::Chosen({text})},
         {quoted(text) + " can not be loaded. It has an incompatible format or is corrupt."}},
        {"an open the user cancelled",
         Target::Background,
         &TFrmMain::VideoFileClick,
         {FakeFileDialogs::Chosen({AppTest::kCancelledOpen})},
         {}},
        {"the video dialog cancelled",
         Target::Chapters,
         &TFrmMain::VideoFileClick,
         {FakeFileDialogs::Cancelled()},
         {}},
        {"the fragment cancelled",
         Target::Background,
         &TFrmMain::VideoFileClick,
         {FakeFileDialogs::Chosen({clip})},
         {},
         false,
         true},
        {"Text without a button", Target::Background, &TFrmMain::RbBtnStyleTextClick, {}, {}},
        {"Video From Title Set", Target::Play, &TFrmMain::RbVideoTitleSetClick, {}, {}},
        {"Set Default with a layer selected", Target::Play, &TFrmMain::BtnClearTargetFileClick, {}, {}},
        {"Filling while events are held", Target::Background, &TFrmMain::BgFillClick, {}, {}, true},
        {"Image while events are held", Target::Background, &TFrmMain::ImageClick, {}, {}, true},
        {"Video while events are held", Target::Chapter, &TFrmMain::VideoFileClick, {}, {}, true},
        {"Text while events are held", Target::Play, &TFrmMain::RbBtnStyleTextClick, {}, {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select(row.selected);
        const std::string before = Xml();
        const int32_t steps = Evo::History->GetUndoCount();
        // Arranged before Run(), because the fragment editor opens and closes inside the command.
        if (row.cancelFragment)
            AppTest::WhenFragmentEditorShows(
                *fForm, [](TFrmEditChunk& dialog) { dialog.BtnCancelEditChunk->click(); });
        // Set only after Select(), which has to work normally, and cleared right after the run so
        // that the next row can select again.
        fForm->fSuppressEvents = row.suppressed;
        // One mrOk for each expected message: a row with one text gets one answer, a silent row
        // gets an empty queue.
        EXPECT_EQ(Run(row.command, row.dialogs, std::deque<int32_t>(row.messages.size(), mrOk)),
                  row.messages);
        fForm->fSuppressEvents = false;
        EXPECT_EQ(Xml(), before);
        // An unchanged project is not enough: a step that changes nothing would still cost the
        // user one Undo.
        EXPECT_EQ(Evo::History->GetUndoCount(), steps);
        EXPECT_EQ(TestSupport::EditorProblems(Editor()), "");
    }
}

// The chosen stretch becomes a frame of the background or of the button's
// place; the file is released once it is made.
TEST_F(ContentCommands, TheChosenFragmentBecomesTheFace) {
    const std::string clip = MediaClip("pattern_3s.mp4");
    const struct {
        Target target;
        Box rect;
    } rows[] = {{Target::Background, kPage}, {Target::Play, kPlayFace}};
    // The stretch picked, the editor's tolerance as the fade, the file's first tracks.
    const auto expected = Evo::MakeRef<TClipParams>();
    // The stretch set below runs from 1000 to 3000 ms of the 3 s clip, which gives a start of 1000
    // and a duration of 3000 - 1000 = 2000.
    expected->fFilePath = clip;
    expected->fStartTime = 1000;
    expected->fClipDuration = 2000;
    expected->fFadeSize = 1000;
    expected->fVideoTrack = 0;
    expected->fAudioTrack = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.target));
        Select(row.target);
        AppTest::WhenFragmentEditorShows(*fForm, [](TFrmEditChunk& dialog) {
            // Moves the first selection of the timeline's first line, then accepts it. Both happen
            // while the command is waiting for the dialog.
            dialog.TlMain->GetLines(0)->GetSelection(0)->SetPos(1000, 3000);
            dialog.BtnOkEditChunk->click();
        });
        const int32_t steps = Evo::History->GetUndoCount();
        EXPECT_EQ(Run(&TFrmMain::VideoFileClick, {FakeFileDialogs::Chosen({clip})}), Strings{});
        // A face or a background takes one clip, so the dialog must not offer to pick several
        // files.
        EXPECT_FALSE(fFiles.asked.back().request.multiSelect);
        // Nothing is undone between the rows; they work on different targets, so the second still
        // finds its original face.
        EXPECT_EQ(Evo::History->GetUndoCount(), steps + 1);
        auto* const frame = dynamic_cast<TFrameContent*>(Shown(row.target));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(BoxOf(frame), row.rect);
        // Compared as text, which also covers the saved fields that the expected object left at
        // their defaults.
        EXPECT_EQ(frame->fClipParams->GetXML(""), expected->GetXML(""));
        EXPECT_EQ(TestSupport::EditorProblems(Editor()), "");
    }
}

// A face whose button is in no layer shows the word "Text".
TEST_F(ContentCommands, TextOnAButtonOutsideALayerSaysText) {
    // Selected while the owner is still set. Only the button's link back to its layer is cut
    // below; the layer keeps the button, so the selection stays valid.
    Select(Target::Play);
    TDVDButton* const button = Button(Target::Play);
    Evo::TEvoLayer* const layer = button->Owner;
    button->Owner = nullptr;
    EXPECT_EQ(Run(&TFrmMain::RbBtnStyleTextClick, {}), Strings{});
    // Restored before anything else walks the page, as the layer still counts this button as its
    // content.
    button->Owner = layer;
    auto* const text = dynamic_cast<Evo::TEvoText*>(button->GetContent());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Text");
}

// Only a web address from the settings leaves the program; anything else
// shows the shipped help page.
TEST_F(ContentCommands, ACopyProtectedDiscOffersToLearnMore) {
    // Supplies the shipped page and a launcher that records its starts, so the fallback can be
    // counted.
    AppTest::ShippedHelp help(fProgram);
    const std::string kCopyProtected =
        "This DVD contains copyright-protected content. If you wish to process an encrypted disc using our "
        "software, you should install some third party decrypting software.";
    // The answer to the message that sends the command on to the address or the help page.
    constexpr int32_t kLearnMore = 20;
    const struct {
        const char* value;
        Strings opened;
        bool help;
    } rows[] = {
        {"https://x.example/e", {"https://x.example/e"}, false},
        {"xterm -e sh", {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // Lands in the memory store chosen in SetUp, so the machine's own settings stay out of it.
        // It is written before the run because the command reads it then.
        ORBRegistry(Platform::RegistryRoot::LocalMachine, std::string(kProductRegistryKey))
            .WriteString("IEncryptedDVD", row.value);
        // Both records are emptied so that each row counts only its own result.
        fOpener.opened.clear();
        help.launcher.starts.clear();
        Select(Target::Background);
        const std::string before = Xml();
        EXPECT_EQ(Run(&TFrmMain::VideoFileClick, {FakeFileDialogs::Chosen({AppTest::kProtectedDisc})},
                      {kLearnMore}),
                  Strings{kCopyProtected});
        // The two ways exclude each other: the web address gives one opened address and no start,
        // the other value gives no address and one start.
        EXPECT_EQ(fOpener.opened, row.opened);
        EXPECT_EQ(help.launcher.starts.size(), row.help ? 1u : 0u);
        EXPECT_EQ(Xml(), before);
    }
}

// "Set Default" clears the page's music in one step, from the page or from the music itself.
TEST_F(ContentCommands, SetDefaultClearsThePageMusic) {
    const auto page = [this] { Editor().SelectObject(fMenu, false); };
    const auto music = [this] { Editor().SelectObject(fMenu->fClipParams.Get(), false); };
    const struct {
        const char* name;
        std::function<void()> select;
    } rows[] = {{"the page current", page}, {"the music current", music}};
    // Written directly, without an undo step. Undo at the end of the first row restores it, which
    // gives the second row something to clear.
    fMenu->fClipParams->fFilePath = "/music/theme.mp3";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Editor().SetCurrentPage(fMenu);
        row.select();
        const std::string before = Xml();
        const int32_t steps = Evo::History->GetUndoCount();
        EXPECT_EQ(Run(&TFrmMain::BtnClearTargetFileClick, {}), Strings{});
        EXPECT_EQ(fMenu->fClipParams->fFilePath, "");
        // Both rows must end with the music current, also the one that began with the page
        // selected.
        EXPECT_EQ(Editor().GetCurrentMediaObject(), fMenu->fClipParams.Get());
        EXPECT_EQ(Evo::History->GetUndoCount(), steps + 1);
        ASSERT_TRUE(Evo::History->Undo());
        EXPECT_EQ(Xml(), before);
    }
}

}  // namespace
