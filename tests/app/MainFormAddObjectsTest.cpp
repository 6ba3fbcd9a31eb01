// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/CanvasScene.h"
#include "app/MainWindowFixture.h"
#include "designer/EditNameForm.h"
#include "designer/ImageFilter.h"
#include "designer/PageCanvas.h"
#include "designer/TrackerChoice.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "evo/EvoHistory.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoStyles.h"
#include "evo/EvoText.h"
#include "media/MediaSources.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace Evo;
using AppTest::MainWindow;
using TestSupport::FakeFileDialogs;
using Box = std::array<float, 4>;

// A title set with the pages "Menu" and "Extra" on the project's 720 x 576
// page, "Menu" current, and the program's painter for pictures.
class MainWindowAddObjects : public MainWindow {
protected:
    // The base fixture has to run first because it builds the window that the title set goes into.
    // The editor is handed its own project again once the title set is in it. The two globals are
    // plain pointers to objects that the fixture's references keep alive, so they stay good for
    // the whole test.
    void SetUp() override {
        MainWindow::SetUp();
        fTitleSet = AddTitleSet("Titles");
        fPage = fTitleSet->fPageList->GetPage(0);
        fForm->fEditor->SetProject(fForm->fEditor->GetProject());
        GlobalPainter = fPainter.Get();
        GlobalCA = fAllocator.Get();
    }

    // The globals are cleared before the base takes the window down. The painter and allocator
    // themselves go later, with the fixture object, so neither global is left pointing at a
    // destroyed object between tests.
    void TearDown() override {
        GlobalPainter = nullptr;
        GlobalCA = nullptr;
        MainWindow::TearDown();
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }
    // Buttons live in a group of their own, so both groups are summed. That lets the same
    // before-and-after check serve commands that add to either one.
    int32_t Layers() const { return fPage->fLayers->GetCount() + fPage->fButtons->GetCount(); }

    // Reads the rectangle of the content that EditedContent picks for the layer. Content without a
    // rectangle gives four zeros, which no expected rectangle in these tests matches, so a wrong
    // kind shows up as a failed comparison and not as a crash.
    static Box RectOf(TEvoLayer& layer) {
        auto* content = dynamic_cast<IEvoRectangularContent*>(EditedContent(layer.fContent.Get()));
        if (content == nullptr) return {};
        const TEvoBaseRect& rect = *content->GetRect();
        return {rect.x1, rect.y1, rect.x2, rect.y2};
    }

    // The command adds one layer in one step, and one Undo takes it away.
    TEvoLayer* AddedBy(void (TFrmMain::*command)()) {
        // Counts are compared with their values before the command, so the helper can be called
        // again and again on the same page. The checks are EXPECT because ASSERT cannot be used in
        // a function that returns a value. The result is the editor's selected layer, so it is the
        // new object only if the command also selects what it adds.
        const int32_t layers = Layers();
        const int32_t steps = History->GetUndoCount();
        (fForm.get()->*command)();
        EXPECT_EQ(Layers(), layers + 1);
        EXPECT_EQ(History->GetUndoCount(), steps + 1);
        return Editor().GetSelectedLayer();
    }

    // Call it straight after the command that added the layer, since Undo takes back the latest
    // step. The layer's name is read after the undo, so the object must outlive its removal from
    // the page.
    void ExpectUndoRemoves(const TEvoLayer* layer) {
        const int32_t layers = Layers();
        ASSERT_TRUE(History->Undo());
        EXPECT_EQ(Layers(), layers - 1);
        EXPECT_EQ(fPage->fLayerSystem->fLayerList->FindByName(layer->fName), nullptr);
    }

    // Writes a one-coloured picture into the test's program folder and returns its full path. Qt
    // picks the file format from the ending of the name, so the name needs one such as ".png". The
    // colour plays no part in the checks; only the size does.
    std::string Picture(const std::string& name, int width, int height) const {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const std::string path = (fProgram.Path() / name).string();
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return path;
    }

    TDVDTitleSet* fTitleSet = nullptr;
    TDVDPage* fPage = nullptr;
    // These references own what GlobalPainter and GlobalCA point to between SetUp and TearDown.
    Ref<TEvoPainter> fPainter = MakeRef<TEvoPainter>();
    Ref<TEvoDCA> fAllocator = MakeRef<TEvoDCA>();
};

// Each command's object is built whole before its step: centred on the
// page, named after its kind, with its own copies of the default pen and brush.
TEST_F(MainWindowAddObjects, EachCommandAddsItsObjectCentredNamedAndWithOwnStyles) {
    // The page's centre is 360, 288. A box of 200 by 200 round it runs from 260 to 460 and from
    // 188 to 388; the text and the button are 300 wide, so they run from 210 to 510. The pie and
    // the sector share a content id, and the next test tells them apart by their ratio.
    const struct {
        const char* name;
        void (TFrmMain::*command)();
        uint32_t contentId;
        Box rect;
        bool toButtons;
        bool brush;
    } rows[] = {
        {"Text 1", &TFrmMain::AddTextClick, 5, {210, 188, 510, 388}, false, true},
        {"Line 1", &TFrmMain::AddLineClick, 1, {260, 188, 460, 388}, false, false},
        {"Rectangle 1", &TFrmMain::AddRectClick, 2, {260, 188, 460, 388}, false, true},
        {"Ellipse 1", &TFrmMain::AddEllipseClick, 3, {260, 188, 460, 388}, false, true},
        {"Pie 1", &TFrmMain::AddPieClick, 6, {260, 188, 460, 388}, false, true},
        {"Sector 1", &TFrmMain::AddSectorClick, 6, {260, 188, 460, 388}, false, true},
        {"Button 1", &TFrmMain::AddButtonClick, 257, {210, 188, 510, 388}, true, false},
    };
    // The objects pile up on one page, yet each row expects the number 1, because each kind's name
    // is numbered by itself. The rectangles also show that a new object is not shifted away from
    // those already at the centre.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TEvoLayer* const layer = AddedBy(row.command);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->fName, row.name);
        EXPECT_EQ(layer->fContent->GetContentID(), row.contentId);
        EXPECT_EQ(layer->fOwner, row.toButtons ? fPage->fButtons : fPage->fLayers);
        EXPECT_EQ(RectOf(*layer), row.rect);
        // Pen and brush are checked just for content that offers the vector interface; other
        // content skips this part.
        auto* const vector = dynamic_cast<IEvoVectorContent*>(layer->fContent.Get());
        if (vector != nullptr) {
            TEvoPen* const pen = vector->GetPen();
            // A different address proves a copy: were the default pen itself handed out, changing
            // one object's pen would change the default too.
            EXPECT_NE(pen, fForm->fDefaultPen.Get());
            EXPECT_EQ(std::tuple(pen->fColor, pen->fWidth, pen->fAlpha), std::tuple(0, 2.0f, uint8_t{255}));
            TEvoBrush* const brush = vector->GetBrush();
            // Having no brush is an expected result as well: the line must give null here, while
            // the rectangle must give a brush.
            ASSERT_EQ(brush != nullptr, row.brush);
            if (brush != nullptr) {
                EXPECT_NE(brush, fForm->fDefaultBrush.Get());
                EXPECT_EQ(brush->fColor1, 0x7F7F7F);
            }
        }
    }
}

TEST_F(MainWindowAddObjects, KindsCarryTheirOwnValues) {
    auto* text = dynamic_cast<TEvoText*>(AddedBy(&TFrmMain::AddTextClick)->fContent.Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Text");
    EXPECT_EQ(text->fTextSettings->fFontSize, 50.0f);
    EXPECT_EQ(text->fTextSettings->fFontName, "Arial");
    // Both commands make the same class with the same angles, so the ratio is the one value here
    // that sets them apart: -1 for the pie and 0.5 for the sector.
    const struct {
        void (TFrmMain::*command)();
        double ratio;
    } sectors[] = {{&TFrmMain::AddPieClick, -1.0}, {&TFrmMain::AddSectorClick, 0.5}};
    for (const auto& row : sectors) {
        auto* sector = dynamic_cast<TEvoSector*>(AddedBy(row.command)->fContent.Get());
        ASSERT_NE(sector, nullptr);
        EXPECT_EQ(std::tuple(sector->start_angle, sector->sweep_angle, sector->ratio),
                  std::tuple(45.0, 270.0, row.ratio));
    }
    auto* button = dynamic_cast<TDVDButton*>(AddedBy(&TFrmMain::AddButtonClick)->fContent.Get());
    ASSERT_NE(button, nullptr);
    // A new button starts with no action attached, and its key is -1 to match.
    EXPECT_EQ(button->fAction.Get(), nullptr);
    EXPECT_EQ(button->fActionKey, -1);
    EXPECT_EQ(button->fType, 0u);
}

// The canvas shows the new object as soon as it is added, and not after Undo.
TEST_F(MainWindowAddObjects, TheCanvasShowsEachNewObjectAtOnce) {
    fPage->SetSize(720, 576);
    fForm->show();
    ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    // The page is drawn once by hand, so that the colour sampled next is that of the finished
    // empty page and not of a view still waiting for its first refresh.
    Editor().fRefresh.Set({TEditorRefreshFlags::CurrentPage, TEditorRefreshFlags::PageImage});
    fForm->UpdateViews(false);
    // Grabs the view afresh on each call and reads its middle pixel. New objects are centred on
    // the page, so a filled rectangle or ellipse covers that point.
    const auto centre = [this] {
        const QImage image = fForm->IvMain->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    const QColor empty = centre();
    // Red, so that the fill stands out on the grey page.
    fForm->fDefaultBrush->fColor1 = 0x0000FF;
    // The tool buttons are clicked, which tests their connection to the commands too. There is no
    // UpdateViews call between the click and the sample, so the command has to bring the view up
    // to date by itself. The undo at the end of each pass gives the next shape the same empty
    // page.
    for (const char* name : {"BtnAddRect", "BtnAddEllipse"}) {
        SCOPED_TRACE(name);
        auto* const button = fForm->findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(centre(), QColor(Qt::red));
        fForm->UndoClick();
        EXPECT_EQ(centre(), empty);
    }
}

// Names are unique across the whole page: a button's name counts too.
TEST_F(MainWindowAddObjects, NamesSkipNamesOfEveryGroup) {
    // The name is put into the button group, while the text command adds to the other group. A
    // search through the text's own group alone would find "Text 1" free and make a duplicate.
    AppTest::CanvasScene::Append(*fPage->fButtons, "Text 1", MakeRef<TDVDButton>().Get());
    EXPECT_EQ(AddedBy(&TFrmMain::AddTextClick)->fName, "Text 2");
    // "Text 1" is held by the button and "Text 2" by the layer just added, so the next free number
    // is 3.
    EXPECT_EQ(AddedBy(&TFrmMain::AddTextClick)->fName, "Text 3");
}

TEST_F(MainWindowAddObjects, OneUndoTakesEachAddedObjectAway) {
    // Text and pie go to the layers and the button goes to the button group, so removal is tried
    // in both. Each pass leaves the page as it found it.
    for (auto command : {&TFrmMain::AddTextClick, &TFrmMain::AddPieClick, &TFrmMain::AddButtonClick}) {
        const TEvoLayer* layer = AddedBy(command);
        ExpectUndoRemoves(layer);
    }
}

TEST_F(MainWindowAddObjects, WithoutAPageNothingIsAdded) {
    EmptyProject();
    fForm->AddTextClick();
    fForm->AddRectClick();
    // With no page there are no layers to count, so the undo count shows that neither command made
    // a step.
    EXPECT_EQ(History->GetUndoCount(), 0);
}

// A picture keeps its proportions, its longer side at most 300 pixels.
TEST_F(MainWindowAddObjects, PicturesAreSizedByTheirProportions) {
    // 1000 x 500 shrinks to 300 x 150, giving 360 - 150 = 210 and 288 - 75 = 213 for the left and
    // top. 100 x 400 shrinks to 75 x 300; its left edge would be 322.5 and is expected at 322,
    // with the width still 75. 120 x 80 is already under the limit and is not enlarged.
    const struct {
        int width, height;
        Box rect;
    } rows[] = {
        {1000, 500, {210, 213, 510, 363}},
        {100, 400, {322, 138, 397, 438}},
        {120, 80, {300, 248, 420, 328}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        const std::string path = Picture(std::to_string(row.width) + ".png", row.width, row.height);
        // The answer must be queued before the command runs, because the command asks for the file
        // while it is running.
        fFiles.answers.push_back(FakeFileDialogs::Chosen({path}));
        TEvoLayer* const layer = AddedBy(&TFrmMain::AddImageClick);
        auto* image = dynamic_cast<TEvoImage*>(layer->fContent.Get());
        ASSERT_NE(image, nullptr);
        // rfind with position 0 can match only at the start, so this checks the prefix and leaves
        // the number open.
        EXPECT_EQ(layer->fName.rfind("Image ", 0), 0u);
        EXPECT_EQ(image->image_path, path);
        EXPECT_TRUE(image->fRect->save_aspect);
        EXPECT_EQ(RectOf(*layer), row.rect);
        EXPECT_EQ(fFiles.asked.back().request.filter, kImageFilter);
    }
}

TEST_F(MainWindowAddObjects, AnUnreadablePictureOrACancelAddsNothing) {
    // The name ends like a picture's, so the failure comes from the content and not from the
    // file's ending.
    const std::string broken = fProgram.WriteFile("broken.png", "not a picture");
    // The two answers serve the two calls below in order: first the broken file, then the cancel.
    fFiles.answers = {FakeFileDialogs::Chosen({broken}), FakeFileDialogs::Cancelled()};
    TestSupport::ScriptedMessages messages({mrOk});
    fForm->AddImageClick();
    fForm->AddImageClick();
    // One message for two calls: the broken file is reported, and the cancel stays silent. ASSERT
    // guards the indexing that follows.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Image has an invalid format or is corrupt.");
    EXPECT_EQ(messages.shown[0].type, mtError);
    EXPECT_EQ(Layers(), 0);
    EXPECT_EQ(History->GetUndoCount(), 0);
}

// The name dialog answers with the typed name, or is cancelled.
class MainWindowPages : public MainWindowAddObjects {
protected:
    // The form exists only after the base SetUp, so the dialog can be handed over no earlier.
    void SetUp() override {
        MainWindowAddObjects::SetUp();
        fForm->SetNameDialog(&fNameDialog);
    }
    // The form merely borrows the dialog, which is a member of the fixture, so it is detached
    // while the form is still there.
    void TearDown() override {
        fForm->SetNameDialog(nullptr);
        MainWindowAddObjects::TearDown();
    }

    // Types the name and closes the next name dialog; the result holds what
    // it proposed once it ran.
    static std::shared_ptr<std::string> AnswerName(const char* typed, bool ok) {
        // The string is shared because the handler runs later, after this function has returned;
        // caller and handler each hold it. It stays empty if the dialog never opens, so comparing
        // it with the expected proposal also shows that the dialog ran.
        auto proposal = std::make_shared<std::string>();
        TestSupport::WithModal<TFrmEditName>([=](TFrmEditName& dialog) {
            *proposal = dialog.EdName->text().toStdString();
            // The name is typed on Cancel too, so a cancelled dialog has a changed name to throw
            // away.
            dialog.EdName->setText(typed);
            (ok ? dialog.BtnOk : dialog.BtnCancel)->click();
        });
        return proposal;
    }

    std::vector<std::string> PageNames() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < fTitleSet->fPageList->GetCount(); ++i)
            names.push_back(fTitleSet->fPageList->GetPage(i)->fName);
        return names;
    }

    TFrmEditName fNameDialog{nullptr};
};

TEST_F(MainWindowPages, AddPageProposesTheFirstFreeNameAndCancelAddsNothing) {
    std::shared_ptr<std::string> proposal = AnswerName("Ignored", false);
    fForm->AddPageClick();
    EXPECT_EQ(*proposal, "Page 1");
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"Menu", "Extra"}));
    EXPECT_EQ(History->GetUndoCount(), 0);

    // The proposal is "Page 1" once more, as the cancelled attempt used up no name.
    proposal = AnswerName("Bonus", true);
    fForm->AddPageClick();
    EXPECT_EQ(*proposal, "Page 1");
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"Menu", "Extra", "Bonus"}));
    EXPECT_EQ(Editor().GetCurrentPage()->fName, "Bonus");
    EXPECT_EQ(History->GetUndoCount(), 1);
    ASSERT_TRUE(History->Undo());
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"Menu", "Extra"}));
}

TEST_F(MainWindowPages, RemovePageOnlyWhereAllowedAndInOneStep) {
    fForm->fEditor->GetProject()->fCustomMode = false;
    fPage->fType = 2;
    // Mode and type were written straight into the objects, so the command states must be worked
    // out again before they are read.
    Editor().UpdateCommandStates();
    ASSERT_FALSE(Editor().fCanRemovePage);
    // Called directly, past any disabled control, so the command itself has to refuse.
    fForm->RemovePageClick();
    EXPECT_EQ(PageNames().size(), 2u);
    EXPECT_EQ(History->GetUndoCount(), 0);

    fForm->fEditor->GetProject()->fCustomMode = true;
    fPage->fType = 0;
    Editor().UpdateCommandStates();
    ASSERT_TRUE(Editor().fCanRemovePage);
    fForm->RemovePageClick();
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"Extra"}));
    EXPECT_EQ(History->GetUndoCount(), 1);
    ASSERT_TRUE(History->Undo());
    // The order matters as well as the names: Undo puts the page back in first place, not at the
    // end.
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"Menu", "Extra"}));
}

TEST_F(MainWindowPages, RenamePageTakesTheCurrentObjectFirst) {
    // "Menu" stays the current page while "Extra" is the selected object, so the proposal tells
    // which of the two the command took.
    Editor().SelectObject(fTitleSet->fPageList->GetPage(1), false);
    const std::shared_ptr<std::string> proposal = AnswerName("Bonus", true);
    fForm->RenamePageClick();
    EXPECT_EQ(*proposal, "Extra");
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"Menu", "Bonus"}));
    EXPECT_EQ(History->GetUndoCount(), 1);
}

}  // namespace
