// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditBrushFrame.h"

#include <string>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "designer/BrushPreviews.h"
#include "designer/ColorButton.h"
#include "designer/FrameBrackets.h"
#include "designer/PictureMenu.h"
#include "evo/EvoPainter.h"
#include "evo/ModelTestSupport.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeShellPorts.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"
#include "support/TempFolder.h"
#include "utils/ValueEdit.h"

namespace {

using Evo::MakeRef;
using Evo::TEvoBrush;
using TestSupport::FakeFileDialogs;

// QIcon has no equality operator, so tests compare rendered images instead. QImage treats two
// images of different formats as unequal, hence the conversion of both sides to one fixed format.
QImage Picture(const QIcon& icon, QSize size) {
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A brush frame over the real history and a real painter, bound to its
// brush, with scripted file dialogs and messages.
class BrushFrame : public EvoTest::HistoryFixture {
protected:
    // The global painter is set before the frame is built and cleared after the frame is
    // destroyed, so it is in place for the frame's whole life. Keep that order when adding steps
    // here or in TearDown.
    void SetUp() override {
        HistoryFixture::SetUp();
        Evo::GlobalPainter = fPainter.Get();
        frame = std::make_unique<TFrmEditBrush>(nullptr, &files, &colors);
        brackets = std::make_unique<FrameTest::Brackets>(*frame);
        frame->show();
    }
    // A begin without its end fails whichever test caused it. The check comes before the reset
    // because the brackets were attached to the frame.
    void TearDown() override {
        brackets->ExpectBalanced();
        frame.reset();
        Evo::GlobalPainter = nullptr;
        HistoryFixture::TearDown();
    }

    // The brush of the kind, unrecorded, bound to the frame.
    void Bind(Evo::TEvoBrushType type, const std::string& texture = {}) {
        // Fields are written directly, past any setter, so the undo history stays as it was. They
        // are written before SetBrush so that the frame shows the new state. Leaving out the
        // texture also drops the path of an earlier Bind; the colours, alphas and patterns set by
        // the test stay.
        brush->fType = type;
        brush->fTexturePath = texture;
        frame->SetBrush(brush.Get());
    }
    // The count runs on from the last Clear, so tests that loop over cases clear the history first
    // and then compare against an absolute number.
    int Steps() { return history().GetUndoCount(); }
    // Writes a real, decodable picture into the temporary folder. A failed save is reported with
    // EXPECT because ASSERT can't be used in a function that returns a value; the path is returned
    // either way.
    std::string PictureFile() const {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const std::string path = (folder.Path() / "texture.png").string();
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }

    Evo::Ref<Evo::TEvoPainter> fPainter = MakeRef<Evo::TEvoPainter>();
    TestSupport::TempFolder folder;
    FakeFileDialogs files;
    TestSupport::FakeColorChooser colors;
    TestSupport::ScriptedMessages messages;
    // Built in SetUp rather than with the fixture, since the painter has to be published first. It
    // receives the addresses of files and colors, which are declared above it and so outlive it.
    std::unique_ptr<TFrmEditBrush> frame;
    std::unique_ptr<FrameTest::Brackets> brackets;
    // The fixture's own reference keeps the brush readable after a test has unbound it from the
    // frame.
    Evo::Ref<TEvoBrush> brush = MakeRef<TEvoBrush>();
};

// Box index and kind share the same number, so picking index 3 asks for btTexture, and the check
// on currentIndex can compare the box with the kind directly.
TEST_F(BrushFrame, TheKindBoxChangesKindAndTextureInOneStepOrNotAtAll) {
    // What the scripted file dialog will answer. None queues no answer, for picks that need no
    // file.
    enum class File { None, Cancelled, Undecodable, Picture };
    struct Case {
        const char* name;
        Evo::TEvoBrushType from;
        int picked;
        File file;
        Evo::TEvoBrushType type;
        // True when the brush should end with the readable picture's path. False together with one
        // step means the old path was cleared; false with no step means it was kept.
        bool textured;
        int steps;
        int messages;
    };
    // In the cancelled case the brush is a gradient, index 3 is picked and the dialog is
    // cancelled: the box has to return to the gradient, with no step and no message. The
    // undecodable file differs only in showing one message.
    const Case cases[] = {
        {"texture to solid clears the file", Evo::btTexture, 0, File::None, Evo::btSolid, false, 1, 0},
        {"texture to hatch clears the file", Evo::btTexture, 2, File::None, Evo::btHatch, false, 1, 0},
        {"cancelled texture keeps the kind", Evo::btGradient, 3, File::Cancelled, Evo::btGradient, false, 0,
         0},
        {"refused texture keeps the kind", Evo::btSolid, 3, File::Undecodable, Evo::btSolid, false, 0, 1},
        {"a readable texture", Evo::btSolid, 3, File::Picture, Evo::btTexture, true, 1, 0},
    };
    const std::string picture = PictureFile();
    // The file exists and is named like a picture, so it is refused for its content and not for
    // its name or absence.
    const std::string undecodable = folder.WriteFile("broken.png", "not a picture at all");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Steps and shown messages are totals, so both are emptied for each case; otherwise the
        // counts of earlier cases would add up.
        history().Clear();
        messages.shown.clear();
        // No such file is created. The path is only a text that the change has to clear and Undo
        // has to bring back.
        const std::string oldTexture = test.from == Evo::btTexture ? "old.png" : "";
        Bind(test.from, oldTexture);
        // Answers are queued before the pick because setCurrentIndex emits its signal at once, and
        // the dialogs are asked for and answered inside that call.
        if (test.file == File::Cancelled) files.answers.push_back(FakeFileDialogs::Cancelled());
        if (test.file == File::Undecodable) {
            files.answers.push_back(FakeFileDialogs::Chosen({undecodable}));
            messages.answers.push_back(mrOk);
        }
        if (test.file == File::Picture) files.answers.push_back(FakeFileDialogs::Chosen({picture}));

        frame->CbxBrushType->setCurrentIndex(test.picked);
        EXPECT_EQ(brush->fType, test.type);
        // Three outcomes: a chosen picture gives its path, another change of kind clears the path,
        // and a refused change leaves it. From btTexture to index 0 there is one step, so
        // "old.png" has to be gone.
        EXPECT_EQ(brush->fTexturePath, test.textured ? picture : test.steps > 0 ? "" : oldTexture);
        EXPECT_EQ(Steps(), test.steps);
        EXPECT_EQ(frame->CbxBrushType->currentIndex(), test.type) << "the box shows the brush's kind";
        // ASSERT, because shown[0] is read next and would lie outside the list if no message came.
        ASSERT_EQ(messages.shown.size(), static_cast<size_t>(test.messages));
        if (test.messages > 0) {
            EXPECT_EQ(messages.shown[0].text, "Image has an invalid format or is corrupt.");
            EXPECT_EQ(messages.shown[0].type, mtError);
        }
        // An answer left over would mean the dialog was not asked, and the next case would then
        // receive it.
        EXPECT_TRUE(files.answers.empty());
        // Without a step there is nothing to undo, and Undo would not return true.
        if (test.steps == 0) continue;
        // A single Undo has to bring back both the kind and the path, which proves that they were
        // recorded together.
        ASSERT_TRUE(history().Undo());
        EXPECT_EQ(brush->fType, test.from);
        EXPECT_EQ(brush->fTexturePath, oldTexture);
    }
    ASSERT_FALSE(files.asked.empty());
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // test: it gives 0 on a match and npos otherwise.
    EXPECT_EQ(files.asked[0].request.filter.rfind("All Supported Images|*.bmp;", 0), 0u);
}

// All values are set once on the brush and Bind changes only the kind, so each page has to pick
// out the values that belong to it. The two alphas differ, so showing the wrong one is noticed.
TEST_F(BrushFrame, EachKindShowsItsPageAndValues) {
    brush->fColor1 = 0x0000FF;
    brush->fColor2 = 0x00FF00;
    brush->fAlpha1 = 40;
    brush->fAlpha2 = 90;
    brush->fHatch = 12;
    brush->fGradient = 3;
    struct Case {
        Evo::TEvoBrushType type;
        // Pointers to members let the constant table name controls of a frame that is built anew
        // for each test; they are resolved with .* on the current frame.
        QWidget* TFrmEditBrush::*page;
        // The slider that shows fAlpha1 on that page: each page has its own, and the page shared
        // by gradient and hatch adds VeTransp2 for fAlpha2.
        TValueEdit* TFrmEditBrush::*firstAlpha;
        // Zero marks a kind without a pattern picker. The loop then stops after the page and the
        // first alpha, so the columns, mark and label of that row are not compared.
        int items;
        int columns;
        int marked;
        const char* label;
    };
    // Gradient and hatch share one page, so going from one to the other has to refill the picker:
    // from 5 items in 1 column with item 3 marked to 50 items in 7 columns with item 12 marked.
    // The marks come from fGradient and fHatch set above.
    const Case cases[] = {
        {Evo::btSolid, &TFrmEditBrush::PnSolid, &TFrmEditBrush::VeTransp, 0, 0, -1, ""},
        {Evo::btGradient, &TFrmEditBrush::PnGradHatch, &TFrmEditBrush::VeTransp1, 5, 1, 3, "Gradient Type"},
        {Evo::btHatch, &TFrmEditBrush::PnGradHatch, &TFrmEditBrush::VeTransp1, 50, 7, 12, "Hatch Type"},
        {Evo::btTexture, &TFrmEditBrush::PnTexture, &TFrmEditBrush::VeTexTransp, 0, 0, -1, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.type));
        Bind(test.type);
        EXPECT_EQ(frame->CbxBrushType->currentIndex(), test.type);
        EXPECT_EQ(frame->PnPages->currentWidget(), (*frame).*test.page);
        EXPECT_EQ(((*frame).*test.firstAlpha)->EdEdit->value(), 40);
        if (test.items == 0) continue;
        EXPECT_EQ(frame->BtnColor1->Color(), 0x0000FF);
        EXPECT_EQ(frame->BtnColor2->Color(), 0x00FF00);
        EXPECT_EQ(frame->VeTransp2->EdEdit->value(), 90);
        EXPECT_EQ(frame->ImType->ItemCount(), test.items);
        EXPECT_EQ(frame->ImType->Columns(), test.columns);
        EXPECT_EQ(frame->ImType->ItemIndex(), test.marked);
        EXPECT_EQ(frame->LblType->text(), test.label);
    }
    EXPECT_EQ(Steps(), 0) << "showing records nothing";
}

TEST_F(BrushFrame, APickInThePickerSetsThePatternAndShowsItsBigPicture) {
    struct Case {
        Evo::TEvoBrushType type;
        int item;
        const QList<QIcon> TFrmEditBrush::*pictures;
        QSize size;
    };
    // Each kind is paired with the icon list that its button draws from and the size at which
    // those pictures are compared.
    const Case cases[] = {{Evo::btHatch, 17, &TFrmEditBrush::IlHatchesBig, BrushPreviews::kHatchBigSize},
                          {Evo::btGradient, 3, &TFrmEditBrush::IlGrad, BrushPreviews::kGradientSize}};
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.type));
        history().Clear();
        Bind(test.type);
        // The button's own drop-down runs a modal loop; the picker opens the same way without one.
        frame->ImType->popup(frame->MbType->mapToGlobal(QPoint(0, frame->MbType->height())));
        // The click is sent to an item inside the popup, so the popup has to be on screen first.
        // ASSERT ends the test here rather than clicking into a window that never appeared.
        ASSERT_TRUE(TestSupport::WaitExposed(frame->ImType));
        QTest::mouseClick(frame->ImType->Item(test.item), Qt::LeftButton);
        // Only the field of the bound kind is read: item 17 has to land in fHatch for the hatch
        // case, item 3 in fGradient for the gradient case.
        EXPECT_EQ(test.type == Evo::btHatch ? brush->fHatch : brush->fGradient, test.item);
        EXPECT_EQ(Steps(), 1);
        // Nothing here closes the popup; the pick itself has to.
        EXPECT_FALSE(frame->ImType->isVisible());
        EXPECT_EQ(Picture(frame->MbType->icon(), test.size),
                  Picture(((*frame).*test.pictures)[test.item], test.size));
    }
}

// Both pairs hold two different values, so a swap that also moved the alphas, or one that copied a
// colour over the other, would show.
TEST_F(BrushFrame, ExchangeSwapsTheColoursInOneStepAndLeavesTheAlphas) {
    brush->fColor1 = 0x0000FF;
    brush->fColor2 = 0x00FF00;
    brush->fAlpha1 = 40;
    brush->fAlpha2 = 90;
    Bind(Evo::btGradient);
    QTest::mouseClick(frame->BtnExchange, Qt::LeftButton);
    EXPECT_EQ(brush->fColor1, 0x00FF00);
    EXPECT_EQ(brush->fColor2, 0x0000FF);
    EXPECT_EQ(brush->fAlpha1, 40);
    EXPECT_EQ(brush->fAlpha2, 90);
    // One begin for two changed colours: both fall into the same bracket, which is why the single
    // Undo below restores the pair.
    EXPECT_EQ(brackets->begins, 1);
    EXPECT_EQ(Steps(), 1);
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(brush->fColor1, 0x0000FF);
    EXPECT_EQ(brush->fColor2, 0x00FF00);
}

// Each slider and colour button reaches its property in one step.
TEST_F(BrushFrame, SlidersAndColourButtonsSetTheirProperty) {
    struct Case {
        const char* name;
        Evo::TEvoBrushType type;
        std::function<void(TFrmEditBrush&)> act;
        std::function<int(const TEvoBrush&)> property;
        int value;
    };
    // Returns an action that holds the member pointer by value, so it stays valid after this
    // lambda has returned. The track is moved without a press, which makes it a complete change by
    // itself and not part of a drag.
    const auto slide = [](TValueEdit* TFrmEditBrush::*slider) {
        return [slider](TFrmEditBrush& shown) { (shown.*slider)->TbTrack->setValue(100); };
    };
    // Setting the colour from code takes the same path as a user's pick here: with a brush bound,
    // SetColor alone has to change the brush and record a step.
    const auto colour = [](TColorButton* TFrmEditBrush::*button) {
        return [button](TFrmEditBrush& shown) { (shown.*button)->SetColor(0x123456); };
    };
    const auto alpha1 = [](const TEvoBrush& b) { return static_cast<int>(b.fAlpha1); };
    const auto alpha2 = [](const TEvoBrush& b) { return static_cast<int>(b.fAlpha2); };
    const auto color1 = [](const TEvoBrush& b) { return b.fColor1; };
    const auto color2 = [](const TEvoBrush& b) { return b.fColor2; };
    const Case cases[] = {
        {"solid transparency", Evo::btSolid, slide(&TFrmEditBrush::VeTransp), alpha1, 100},
        {"first transparency", Evo::btHatch, slide(&TFrmEditBrush::VeTransp1), alpha1, 100},
        {"second transparency", Evo::btHatch, slide(&TFrmEditBrush::VeTransp2), alpha2, 100},
        {"texture transparency", Evo::btTexture, slide(&TFrmEditBrush::VeTexTransp), alpha1, 100},
        {"solid colour", Evo::btSolid, colour(&TFrmEditBrush::BtnColor), color1, 0x123456},
        {"first colour", Evo::btGradient, colour(&TFrmEditBrush::BtnColor1), color1, 0x123456},
        {"second colour", Evo::btGradient, colour(&TFrmEditBrush::BtnColor2), color2, 0x123456},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        history().Clear();
        // A fresh brush for each case. Several cases set fAlpha1 to 100, and a slider already
        // standing at 100 would not signal a change, so reusing the brush could leave the next
        // case without a step.
        brush = MakeRef<TEvoBrush>();
        Bind(test.type);
        test.act(*frame);
        EXPECT_EQ(test.property(*brush), test.value);
        EXPECT_EQ(Steps(), 1);
    }
}

TEST_F(BrushFrame, DisabledTransparencyKeepsAllFourSlidersDisabledInEveryKind) {
    // Set once, before the loop, to show that binding a brush or changing its kind doesn't enable
    // the sliders again.
    frame->SetTransparencyEnabled(false);
    for (const Evo::TEvoBrushType type : {Evo::btSolid, Evo::btGradient, Evo::btHatch, Evo::btTexture}) {
        SCOPED_TRACE(static_cast<int>(type));
        Bind(type);
        // The sliders of pages not currently shown are checked as well; Qt's enabled state doesn't
        // depend on visibility.
        for (TValueEdit* const slider :
             {frame->VeTransp, frame->VeTransp1, frame->VeTransp2, frame->VeTexTransp}) {
            EXPECT_FALSE(slider->TbTrack->isEnabled());
            EXPECT_FALSE(slider->EdEdit->isEnabled());
        }
    }
    frame->SetTransparencyEnabled(true);
    // The last kind bound was a texture, while VeTransp2 belongs to the gradient and hatch page,
    // so enabling has to reach sliders on hidden pages too.
    EXPECT_TRUE(frame->VeTransp2->TbTrack->isEnabled());
}

// No brush is bound in this test, so the lists have to be filled without one. The counts match the
// item counts of the picker: 50 hatches and 5 gradients.
TEST_F(BrushFrame, ThePreviewsAreDrawnOncePerFrameAtTheirSizes) {
    struct Case {
        const QList<QIcon> TFrmEditBrush::*pictures;
        int count;
        QSize size;
    };
    const Case cases[] = {{&TFrmEditBrush::IlHatchesBig, 50, {48, 19}},
                          {&TFrmEditBrush::IlHatchesSmall, 50, {15, 15}},
                          {&TFrmEditBrush::IlGrad, 5, {40, 17}}};
    for (const Case& test : cases) {
        const QList<QIcon>& pictures = (*frame).*test.pictures;
        ASSERT_EQ(pictures.size(), test.count);
        // Comparing with a list of one size demands a single picture per icon at exactly that
        // size, so nothing has to be scaled when it is drawn.
        for (const QIcon& picture : pictures) EXPECT_EQ(picture.availableSizes(), QList<QSize>{test.size});
    }
}

// The first three checks run before any Bind and read the frame's starting values: solid, white
// and fully opaque at 255.
TEST_F(BrushFrame, ShowsItsOwnDefaultBrushAndKeepsTheControlsWhenNoneIsBound) {
    EXPECT_EQ(frame->CbxBrushType->currentIndex(), Evo::btSolid);
    EXPECT_EQ(frame->BtnColor->Color(), 0xFFFFFF);
    EXPECT_EQ(frame->VeTransp->EdEdit->value(), 255);
    Bind(Evo::btHatch);
    // Unbinding leaves the controls as they were, so the box still shows the hatch.
    frame->SetBrush(nullptr);
    EXPECT_EQ(frame->CbxBrushType->currentIndex(), Evo::btHatch);
    // With no brush bound the controls can still be operated. The fixture's brush is read
    // afterwards to show that the frame no longer writes to it, and no bracket may open.
    frame->CbxBrushType->setCurrentIndex(Evo::btSolid);
    QTest::mouseClick(frame->BtnExchange, Qt::LeftButton);
    EXPECT_EQ(brush->fType, Evo::btHatch) << "no brush, no change";
    EXPECT_EQ(brackets->begins, 0);
}

}  // namespace
