// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "app/CanvasScene.h"
#include "app/MainWindowFixture.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDPages.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "evo/EvoUtils.h"
#include "evo/EvoXMLText.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace Evo;
using AppTest::MainWindow;
using TestSupport::FakeFileDialogs;
using TestSupport::ScriptedMessages;

// The window shown and active on a 720 x 576 page with a text on a layer of
// its own and a button showing a text.
class MainWindowInPlaceEdit : public MainWindow {
protected:
    // Builds the page before the window is shown: a text on a layer of its own, a text inside a
    // button, and a rectangle as background. The wait for an active window comes last, since
    // typing and loss of focus depend on it.
    void SetUp() override {
        MainWindow::SetUp();
        fPage = AddTitleSet("Titles")->fPageList->GetPage(0);
        fPage->SetSize(720, 576);
        fText = Text("Headline", {400, 60, 650, 120});
        fTextLayer = AppTest::CanvasScene::Append(*fPage->fLayers, "Headline", fText);
        fButtonText = Text("Play", {100, 450, 260, 490});
        const Ref<TDVDButton> button = MakeRef<TDVDButton>();
        // The button shares the text object that fButtonText points to, so a test can read through
        // that pointer what an edit wrote into the button.
        button->fContent = Ref<TEvoContent>::Share(fButtonText);
        fButtonLayer = AppTest::CanvasScene::Append(*fPage->fButtons, "Play", button.Get());
        const Ref<TEvoRect> ground = MakeRef<TEvoRect>();
        ground->fRect->SetRect(0, 0, 720, 576);
        // The background records no history while its content is set, so this preparation is not a
        // step of its own. Recording must be switched on again afterwards.
        fPage->fBackground->fHistoryOn = false;
        fPage->fBackground->SetContent(ground.Get());
        fPage->fBackground->fHistoryOn = true;
        fForm->show();
        fForm->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(fForm.get()));
    }

    // Makes a text whose box is given as left, top, right and bottom. The fixture keeps a
    // reference in fTexts, so the returned pointer stays valid for the whole test, even when the
    // vector grows and moves its entries.
    TEvoText* Text(const std::string& words, std::array<float, 4> c) {
        fTexts.push_back(MakeRef<TEvoText>());
        TEvoText* const text = fTexts.back().Get();
        text->text = words;
        text->fRect->SetRect(c[0], c[1], c[2], c[3]);
        return text;
    }

    // The selection is made on the editor and not through the window, so the views are updated by
    // hand before any input is sent.
    void Select(TEvoLayer* layer) {
        fForm->fEditor->SelectObject(layer, false);
        fForm->UpdateViews(false);
    }

    // Turns a point on the page into a pixel of the canvas. Tests give positions in page units and
    // so do not depend on the zoom or on where the page lies in the control.
    QPoint Control(QPointF page) const { return fForm->IvMain->PageToControl(page).toPoint(); }

    // Selects the layer and double-clicks its words as a user does: a
    // click, then a press, the double click and the release.
    void DoubleClick(TEvoLayer* layer) {
        Select(layer);
        // The layer must hold a text, or a button that holds one. For anything else the cast gives
        // null, and this line would dereference it.
        const TEvoBaseRect& r = *dynamic_cast<TEvoText*>(EditedContentOf(layer))->fRect;
        // Aims at the middle of the box. For the headline that is (400 + 650) / 2 = 525 and (60 +
        // 120) / 2 = 90.
        const QPoint at = Control({(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2});
        PageCanvas* const canvas = fForm->IvMain;
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
        QTest::mousePress(canvas, Qt::LeftButton, {}, at);
        QTest::mouseDClick(canvas, Qt::LeftButton, {}, at);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
    }

    // Looks through a button to the content inside it, because for a button it is the inner text
    // that is edited and not the button itself.
    static TEvoContent* EditedContentOf(TEvoLayer* layer) {
        if (auto* button = dynamic_cast<TDVDButton*>(layer->fContent.Get())) return button->fContent.Get();
        return layer->fContent.Get();
    }

    // Searched for at each call, since the canvas has such a child only for an edit. The result is
    // null when there is none, so call this while a text is being edited.
    QPlainTextEdit* Editor() const { return fForm->IvMain->findChild<QPlainTextEdit*>(); }

    // Ctrl+End first, so the new characters follow the old words wherever the caret stood when the
    // edit began. With an empty string nothing is typed and the words stay as they are.
    void TypeAtTheEnd(const QString& typed) const {
        QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(Editor(), typed);
    }

    // The links and safe areas over a clear page at 100 %: clear when none is drawn.
    QImage Overlays() const {
        QImage image(720, 576, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it must be filled before drawing, or the
        // comparison with a clear image would mean nothing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        fForm->DrawPageOverlays(painter, 720, 576, 1.0);
        return image;
    }

    std::string Saved(const std::string& name) const { return (fFolder.Path() / name).string(); }

    // Whether the file keeps the layer of that name shown.
    static bool SavedShown(const std::string& path, const std::string& layer) {
        return TestSupport::ReadBytes(path).find("name=\"" + EncodeBase64(layer) + "\" enabled=\"" +
                                                 Flag(true)) != std::string::npos;
    }

    TestSupport::TempFolder fFolder;
    TDVDPage* fPage = nullptr;
    // Keeps the texts alive for the raw pointers fText and fButtonText.
    std::vector<Ref<TEvoText>> fTexts;
    TEvoText* fText = nullptr;
    TEvoLayer* fTextLayer = nullptr;
    TEvoText* fButtonText = nullptr;
    TEvoLayer* fButtonLayer = nullptr;
};

TEST_F(MainWindowInPlaceEdit, ChangedWordsAreOneStepThatUndoTakesBackUnchangedWordsNone) {
    // The layer and the text are listed separately because the button's layer holds a button, and
    // the text to compare lies inside it.
    const struct {
        const char* name;
        TEvoLayer* layer;
        TEvoText* text;
        const char* typed;
        int32_t steps;
    } rows[] = {
        {"text unchanged", fTextLayer, fText, "", 0},
        {"text changed", fTextLayer, fText, "s", 1},
        {"button unchanged", fButtonLayer, fButtonText, "", 0},
        {"button changed", fButtonLayer, fButtonText, "!", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TEvoLayer* const layer = row.layer;
        TEvoText* const text = row.text;
        // Words and step count are read anew in each row, because changes add up. The second row
        // turns "Headline" into "Headlines" and leaves it so after its redo.
        const std::string before = text->text;
        const int32_t steps = History->GetUndoCount();
        DoubleClick(layer);
        ASSERT_TRUE(fForm->IvMain->IsEditingText());
        EXPECT_TRUE(fForm->fInPlaceTextEdit);
        EXPECT_FALSE(layer->fEnabled) << "the words show only in the editor";
        EXPECT_EQ(History->GetUndoCount(), steps) << "hiding is no step";
        TypeAtTheEnd(row.typed);
        // Ctrl+Return ends the edit and keeps the words.
        QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_FALSE(fForm->fInPlaceTextEdit);
        EXPECT_TRUE(layer->fEnabled);
        EXPECT_EQ(text->text, before + row.typed);
        EXPECT_EQ(History->GetUndoCount(), steps + row.steps);
        EXPECT_EQ(fForm->IvMain->Tracker().text.toStdString(), text->text) << "the tracker has the new words";
        // An unchanged edit made no step. Undoing here would take back the step of an earlier row,
        // such as the "s" typed into the headline.
        if (row.steps == 0) continue;
        fForm->UndoClick();
        EXPECT_EQ(text->text, before);
        EXPECT_TRUE(layer->fEnabled);
        fForm->RedoClick();
        EXPECT_EQ(text->text, before + row.typed);
    }
}

TEST_F(MainWindowInPlaceEdit, EditTextStartsLikeADoubleClickAndNothingStartsTwice) {
    Select(fTextLayer);
    // The middle of the headline in page units, the same point that DoubleClick works out from the
    // text's box.
    const QPoint centre = Control({525, 90});
    fForm->IvMain->StartInPlaceEdit(centre);
    ASSERT_TRUE(fForm->IvMain->IsEditingText());
    EXPECT_FALSE(fTextLayer->fEnabled);
    fForm->IvMain->StartInPlaceEdit(centre);
    EXPECT_TRUE(fForm->IvMain->IsEditingText()) << "a second start is ignored";
    fForm->EndInPlaceTextEdit();
    EXPECT_TRUE(fTextLayer->fEnabled);

    // The background holds a rectangle. The point still lies over the headline, so this shows that
    // the selected layer decides and not what is under the point.
    Select(fPage->fBackground.Get());
    fForm->IvMain->StartInPlaceEdit(centre);
    EXPECT_FALSE(fForm->fInPlaceTextEdit) << "no text selected";
    EXPECT_TRUE(fTextLayer->fEnabled);
}

TEST_F(MainWindowInPlaceEdit, TheLinksHideWhileTheWordsAreEdited) {
    TDVDEditorSettings& settings = *fForm->fEditor->fSettings;
    settings.fShowLinks = true;
    // With the safe areas switched off, the links are what remains to be drawn, and a clear image
    // means that they are hidden.
    settings.fShowCRTCrop = settings.fShowLCD43Crop = settings.fShowLCD169Crop = false;
    Select(fButtonLayer);
    const QImage clear = [] {
        QImage image(720, 576, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        return image;
    }();
    // Shows first that the links are drawn at all; otherwise the check during the edit would pass
    // for the wrong reason.
    ASSERT_NE(Overlays(), clear) << "the button's link handles";
    DoubleClick(fButtonLayer);
    ASSERT_TRUE(fForm->fInPlaceTextEdit);
    EXPECT_EQ(Overlays(), clear);
    fForm->EndInPlaceTextEdit();
    EXPECT_NE(Overlays(), clear);
}

// However the edit is left, the text shows again and is saved shown.
TEST_F(MainWindowInPlaceEdit, EveryWayOutShowsTheTextAgain) {
    // Another page of the current list, so that the page change row has somewhere to go.
    TDVDPage* const extra = fForm->fEditor->GetCurrentPageList()->GetPage(1);
    // Each row types one "!" and then leaves the edit in its own way. The last field tells whether
    // that character must stay, which is the case for all of them but undo.
    const struct {
        const char* way;
        std::function<void(const std::string& file)> leave;
        bool kept;
    } rows[] = {
        {"focus loss", [&](const std::string&) { fForm->TvTreeView->setFocus(); }, true},
        {"a click elsewhere on the page",
         [&](const std::string&) {
             // The point (50, 50) lies outside the boxes of both texts, so the click does not land
             // in the words being edited.
             QTest::mouseClick(fForm->IvMain, Qt::LeftButton, {}, Control({50, 50}));
         },
         true},
        {"page change",
         [&](const std::string&) {
             fForm->fEditor->SetCurrentPage(extra);
             fForm->UpdateViews(false);
         },
         true},
        {"save",
         [&](const std::string& file) {
             fFiles.answers = {FakeFileDialogs::Chosen({file})};
             // An ASSERT in a lambda leaves just the lambda; the checks after row.leave still run.
             ASSERT_TRUE(fForm->SaveProject(true));
         },
         true},
        {"undo", [&](const std::string&) { fForm->UndoClick(); }, false},
        {"close",
         [&](const std::string& file) {
             // Closing asks one question, answered with Yes, and the save that follows takes its
             // file name from the prepared dialog answer.
             ScriptedMessages messages({mrYes});
             fFiles.answers = {FakeFileDialogs::Chosen({file})};
             EXPECT_TRUE(fForm->close());
             EXPECT_EQ(messages.shown.size(), 1u) << "the words changed the project";
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.way);
        // The page change row leaves another page current, so each row returns to the page with
        // the headline.
        fForm->fEditor->SetCurrentPage(fPage);
        // Marks the project as saved, so the question in the close row must come from the words
        // typed in that row.
        fForm->fSaved = true;
        const std::string before = fText->text;
        DoubleClick(fTextLayer);
        ASSERT_TRUE(fForm->fInPlaceTextEdit);
        TypeAtTheEnd("!");
        // Named after the row, so no two rows share a file, and its existence later tells whether
        // this row has saved.
        const std::string file = Saved(std::string(row.way) + ".dvdprj");
        row.leave(file);
        EXPECT_FALSE(fForm->fInPlaceTextEdit);
        EXPECT_FALSE(fForm->IvMain->IsEditingText());
        EXPECT_TRUE(fTextLayer->fEnabled);
        EXPECT_EQ(fText->text, row.kept ? before + "!" : before);
        // Save and close have written the file themselves. For the other rows the project is saved
        // here, so the same check of the file serves them all.
        if (!std::filesystem::exists(file)) {
            fFiles.answers = {FakeFileDialogs::Chosen({file})};
            ASSERT_TRUE(fForm->SaveProject(true));
        }
        EXPECT_TRUE(SavedShown(file, "Headline"));
        // Closing hides the window, and a row can type into the editor only in an active window,
        // so it is brought back at the end of each row.
        fForm->show();
        fForm->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(fForm.get()));
    }
}

}  // namespace
