// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>

#include "dvd/ProjectTestSupport.h"
#include "evo/ContentTestSupport.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "evo/ModelTestSupport.h"

namespace {

using namespace Evo;
using DvdTest::Placeholder;
using EvoTest::FailsCheck;
using EvoTest::ReadError;
using EvoTest::RefCount;

// Tests a DVD button from its model to its pixels. The first group changes buttons and actions
// inside history operations, then checks what was recorded, what undo and redo restore and what
// the XML says, including links to buttons or files that have been removed. The second group draws
// buttons with real drawing components and looks at the pixels of the mask outline. The fixture's
// history takes one operation at a time, opened and closed around the setters, and Undo takes back
// the latest one.
class Buttons : public DvdTest::ProjectFixture {
protected:
    // The property ids the open operation's actions carry, in recording order.
    std::vector<int32_t> Recorded() {
        std::vector<int32_t> ids;
        TEvoOperation* operation = history().GetOperation();
        // The null check comes first in the condition, so the list is simply empty when no
        // operation is open.
        for (int32_t i = 0; operation != nullptr && i < operation->GetCount(); ++i) {
            // Value and object actions number their properties separately, so equal ids in the
            // result can mean different properties. Actions of other types are left out.
            if (auto* value = dynamic_cast<TEvoValueAction*>(operation->GetAction(i)))
                ids.push_back(value->fPropID);
            if (auto* object = dynamic_cast<TEvoShareObjectAction*>(operation->GetAction(i)))
                ids.push_back(object->fPropID);
        }
        return ids;
    }

    static Ref<TDVDButton> ButtonOver(float x1, float y1, float x2, float y2) {
        Ref<TDVDButton> button = MakeRef<TDVDButton>();
        // The field is set directly instead of through SetContent, so building a test button does
        // not go through the undoable setter.
        button->fContent = Placeholder(x1, y1, x2, y2);
        return button;
    }
};

TEST_F(Buttons, EachSetterRecordsItsOwnUndo) {
    const Ref<TDVDButton> button = ButtonOver(10, 10, 50, 30);
    const Ref<TDVDButton> below = ButtonOver(10, 40, 50, 60);
    history().BeginOperation("key and neighbour");
    button->SetActionKey(7);
    button->SetDownButton(below.Get());
    // Setting the neighbour or the key to what it already is must add no record, hence two ids for
    // four calls.
    button->SetDownButton(below.Get());
    button->SetActionKey(7);
    EXPECT_EQ(Recorded(), (std::vector<int32_t>{5, 5})) << "the key's value, the neighbour's object";
    history().EndOperation();
    // A second operation shows that undo goes back one at a time: the key goes from 2 to 7 while
    // the neighbour stays, and only the next undo clears both.
    history().BeginOperation("other key");
    button->SetActionKey(2);
    history().EndOperation();

    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(button->fActionKey, 7);
    EXPECT_EQ(button->GetDownButton(), below.Get());
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(button->fActionKey, -1);
    EXPECT_EQ(button->GetDownButton(), nullptr);
    // A missing neighbour is written as link 0.
    EXPECT_NE(button->GetXML("").find("<action_down>0</action_down>"), std::string::npos);
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(button->fActionKey, 7);
    EXPECT_EQ(button->GetDownButton(), below.Get());
    EXPECT_NE(
        button->GetXML("").find("<action_down>" + std::to_string(below->EnsureLinkID()) + "</action_down>"),
        std::string::npos);
}

TEST_F(Buttons, ContentAndActionAreUndoable) {
    const Ref<TDVDButton> button = MakeRef<TDVDButton>();
    const Ref<TEvoContent> placeholder = Placeholder(0, 0, 10, 10);
    const Ref<TPlayAction> play = MakeRef<TPlayAction>();
    history().BeginOperation("fill");
    button->SetContent(placeholder.Get());
    button->SetContent(placeholder.Get());
    button->SetAction(play.Get());
    button->SetAction(play.Get());
    EXPECT_EQ(Recorded(), (std::vector<int32_t>{0, 1}));
    history().EndOperation();
    // The rectangle is the content's own object and not a copy, so changing it changes the
    // content.
    EXPECT_EQ(button->GetContentRect(), dynamic_cast<IEvoRectangularContent&>(*placeholder).GetRect());
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(button->GetContent(), nullptr);
    EXPECT_EQ(button->GetAction(), nullptr);
    // One reference is the local variable and the other the undo record. The button has let go of
    // the action, but redo needs it alive.
    EXPECT_EQ(RefCount(play.Get()), 2) << "the action's record keeps it";
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(button->GetContent(), placeholder.Get());
    EXPECT_EQ(button->GetAction(), play.Get());

    // The content already belongs to a layer, and SetContent refuses content that has an owner.
    // The check fails before anything changes, so the button keeps its placeholder.
    const Ref<TEvoLayer> layer = EvoTest::NamedLayer("owned", MakeRef<TEvoRect>().Get());
    EXPECT_TRUE(FailsCheck([&] { button->SetContent(layer->fContent.Get()); }, "Content->Owner==NULL",
                           "TDVDButton::SetContent"));
    EXPECT_EQ(button->GetContent(), placeholder.Get());
}

// A button without content has no place on the page.
TEST_F(Buttons, WithoutContentNothingIsHitOrBounded) {
    const Ref<TDVDButton> empty = MakeRef<TDVDButton>();
    EXPECT_FALSE(empty->HitTest(0, 0));
    const Ref<TEvoBoundRect> bounds = MakeRef<TEvoBoundRect>();
    empty->GetBounds(bounds.Get());
    // Transforming a button without content must simply do nothing, just as GetBounds leaves the
    // bounds empty.
    empty->ApplyTransform(MakeRef<TEvoTransform>(5, 5, 2).Get());
    EXPECT_TRUE(bounds->fEmpty);
    EXPECT_EQ(empty->GetContentRect(), nullptr);
    EXPECT_NE(
        empty->GetXML("").find("<content content_id=\"0\" >\r\n</content>\r\n<button_action type=\"0\" >\r\n"
                               "</button_action>\r\n"),
        std::string::npos);

    const Ref<TDVDButton> placed = ButtonOver(10, 20, 30, 40);
    // The corner point itself still counts as a hit, while one unit beyond the right edge does
    // not.
    EXPECT_TRUE(placed->HitTest(10, 40));
    EXPECT_FALSE(placed->HitTest(31, 30));
    placed->ApplyTransform(MakeRef<TEvoTransform>(1, 2, 2).Get());
    // The right edge is scaled and then moved: 30 · 2 + 1 = 61.
    EXPECT_EQ(placed->GetContentRect()->x2, 61);
}

TEST_F(Buttons, ReadingReplacesContentAndAction) {
    const Ref<TDVDButton> button = ButtonOver(0, 0, 10, 10);
    button->fType = 0xC0000001;
    button->SetActionKey(4);
    const Ref<TPlayAction> previous = MakeRef<TPlayAction>();
    button->SetAction(previous.Get());
    const std::string written = button->GetXML("");
    // The type is written as a signed 32-bit number: 0xC0000001 is 3221225473, less 4294967296
    // gives -1073741823. Reading must turn it back into the same unsigned value.
    EXPECT_NE(written.find("<type>-1073741823</type>"), std::string::npos);

    const Ref<TDVDButton> read = MakeRef<TDVDButton>();
    ASSERT_TRUE(read->SetXML(written));
    EXPECT_EQ(read->GetXML(""), written);
    EXPECT_EQ(read->fType, 0xC0000001u);

    // Only content and action are required; the rest has defaults.
    ASSERT_TRUE(
        read->SetXML("<dvd_button><content content_id=\"0\" /><button_action type=\"0\" /></dvd_button>"));
    // The object held key 4 and a type from the read before, so these checks show that absent
    // children reset the fields instead of leaving old values.
    EXPECT_EQ(read->fActionKey, -1);
    EXPECT_EQ(read->fType, 0u);
    EXPECT_EQ(read->GetContent(), nullptr);
    EXPECT_EQ(read->GetAction(), nullptr) << "type 0: no action";

    // An action type of 3 is rejected with code 10. By then the old action is already gone, so a
    // failed read does not leave the button as it was.
    EXPECT_EQ(ReadError(*button,
                        "<dvd_button><content content_id=\"0\" /><button_action type=\"3\" /></dvd_button>"),
              10);
    EXPECT_EQ(button->GetAction(), nullptr);
    // Only the local variable still holds the action.
    EXPECT_EQ(RefCount(previous.Get()), 1) << "the previous action was let go";
    // A missing content or action gives 5, and a type that is not a number gives 4.
    EXPECT_EQ(ReadError(*button, "<dvd_button><button_action type=\"0\" /></dvd_button>"), 5);
    EXPECT_EQ(ReadError(*button, "<dvd_button><content content_id=\"0\" /></dvd_button>"), 5);
    EXPECT_EQ(ReadError(*button,
                        "<dvd_button><type>x</type><content content_id=\"0\" /><button_action type=\"0\" />"
                        "</dvd_button>"),
              4);
}

TEST_F(Buttons, UnregisteredButtonsAreLinkedAsNone) {
    const Ref<TDVDButton> left = ButtonOver(0, 0, 10, 10);
    const Ref<TDVDButton> right = ButtonOver(20, 0, 30, 10);
    left->SetRightButton(right.Get());
    // The id is given out on request, and the first one is 1. The XML checks below rely on that
    // number.
    const uint32_t id = right->EnsureLinkID();
    EXPECT_EQ(id, 1u);
    EXPECT_NE(right->GetXML("").find("<link_id>1</link_id>"), std::string::npos);

    history().BeginOperation("delete");
    // Taking the link back inside an operation makes it undoable, which the checks after Undo rely
    // on.
    right->UnregisterLink();
    history().EndOperation();
    EXPECT_NE(left->GetXML("").find("<action_right>0</action_right>"), std::string::npos);
    // The button on the right is still alive through the local reference, but without a registered
    // link it no longer counts as a neighbour.
    EXPECT_EQ(left->GetRightButton(), nullptr);
    ASSERT_TRUE(history().Undo());
    // Undo brings back the same id, so the link written for the left button is 1 again and not a
    // new number.
    EXPECT_NE(left->GetXML("").find("<action_right>1</action_right>"), std::string::npos);
    EXPECT_EQ(left->GetRightButton(), right.Get());
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(left->GetRightButton(), nullptr);
}

TEST_F(Buttons, PlayActionsFollowTheirSource) {
    const Ref<TMediaFileComposite> files = MakeRef<TMediaFileComposite>();
    const Ref<TMediaFile> file = MakeRef<TMediaFile>();
    ASSERT_TRUE(
        file->SetXML("<media_file><media_container><link_id>0</link_id></media_container><path type=\"1\" "
                     "encoded=\"1\"></path><duration>5000</duration><video_track>0</video_track>"
                     "<audio_track>0</audio_track><sp_track>-1</sp_track><thumbnail/></media_file>"));
    files->Add(file.Get());
    const Ref<TPlayAction> play = MakeRef<TPlayAction>();
    // Without a source the time reads as 0, whatever is stored.
    EXPECT_EQ(play->GetTime(), 0.0) << "no source";

    history().BeginOperation("point");
    play->SetSource(file.Get());
    play->SetTime(1500);
    play->SetTime(1500);
    // Id 1 is the source and 0 the time. The time appears twice because SetTime, unlike the
    // button's setters, does not compare with the old value.
    EXPECT_EQ(Recorded(), (std::vector<int32_t>{1, 0, 0})) << "the time is recorded also when unchanged";
    history().EndOperation();
    EXPECT_EQ(play->GetSource(), file.Get());
    EXPECT_EQ(play->GetTime(), 1500);

    history().BeginOperation("remove the file");
    // Removing the file and invalidating its link belong to one operation, so a single undo
    // restores both.
    files->Remove(file.Get());
    file->InvalidateLinkTarget();
    history().EndOperation();
    EXPECT_EQ(play->GetSource(), nullptr);
    EXPECT_EQ(play->GetTime(), 0.0);
    // The stored time survives the loss of its source: the XML still has 1500 while GetTime gives
    // 0. That is why undoing the removal needs no new time.
    EXPECT_EQ(play->GetXML(""),
              "<play_action>\r\n<time>1500</time>\r\n<source_link>0</source_link></play_action>\r\n");
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(play->GetSource(), file.Get());
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(play->GetSource(), nullptr);
    // The field is read directly, since GetTime would give 0 here just for lack of a source and
    // prove nothing about the undo.
    EXPECT_EQ(play->fTime, 0.0);

    const Ref<TGotoPageAction> go = MakeRef<TGotoPageAction>();
    const Ref<TDVDPage> page = MakeRef<TDVDPage>();
    history().BeginOperation("go");
    go->SetPage(page.Get());
    history().EndOperation();
    EXPECT_EQ(go->GetPage(), page.Get());
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(go->GetPage(), nullptr);

    // A play action needs both its time and its source link; leaving out either gives 3, as does a
    // wrongly named child in a page action.
    EXPECT_EQ(ReadError(*MakeRef<TPlayAction>(), "<play_action><time>1</time></play_action>"), 3);
    EXPECT_EQ(ReadError(*MakeRef<TPlayAction>(), "<play_action><source_link>1</source_link></play_action>"),
              3);
    EXPECT_EQ(ReadError(*MakeRef<TGotoPageAction>(), "<goto_page_action><link>1</link></goto_page_action>"),
              3);
}

// Buttons draw their content and its outline in the button mask, with the
// program's own drawing components, into a transparent page.
class ButtonOutline : public ::testing::Test {
protected:
    // The global is a plain pointer to the fixture's painter, so TearDown clears it before the
    // painter goes.
    void SetUp() override { GlobalPainter = fPainter.Get(); }
    void TearDown() override { GlobalPainter = nullptr; }

    // Draws the object into a new transparent 100 × 80 page.
    QImage Drawn(IEvoVectorObject& object) {
        // The page is kept in a field so that a test can also look at the raw bitmap after the
        // call, as the last one does.
        fPage = MakeRef<TEvoBitmap>(100, 80);
        fPage->Fill(0);
        fPainter->BeginPaint(fPage.Get());
        object.Draw();
        fPainter->EndPaint();
        QImage image;
        fPage->AssignToBitmap(&image);
        return image;
    }

    Ref<TEvoPainter> fPainter = MakeRef<TEvoPainter>();
    Ref<TEvoBitmap> fPage;
};

TEST_F(ButtonOutline, StrokeInTheMaskAroundTheContent) {
    const Ref<TDVDProject> project = MakeRef<TDVDProject>();
    project->fButtonMask->SetSize(7);
    project->fButtonMask->SetColor(0x00FF00);
    project->fButtonMask->SetAlpha(200);
    // The stroke is centred on the content's edge. Size 7 spans 16.5 to 23.5, covering columns 17
    // to 22 fully and leaving 24 as the first untouched one; size 5 spans 17.5 to 22.5, which
    // gives 18 and 23.
    const struct {
        const char* name;
        bool withProject;
        QColor stroke;
        // Around the left edge at x = 20: the outermost column the stroke
        // covers fully, and the first column of the content it leaves alone.
        int outermost, inside;
    } cases[] = {
        {"the project's mask", true, QColor(0, 255, 0, 200), 17, 24},
        {"no current project", false, QColor(255, 255, 255, 159), 18, 23},
    };
    const Ref<TEvoContent> placeholder = Placeholder(20, 20, 80, 60);
    // The placeholder drawn alone gives the reference colour for the inside of the button, where
    // no stroke may show.
    const QColor grey = Drawn(*placeholder).pixelColor(50, 40);
    ASSERT_EQ(grey.alpha(), 127);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a project the history comes from MakeCurrent; without one the test has to supply
        // its own, because History is used in both cases.
        if (c.withProject) project->MakeCurrent();
        const Ref<TEvoHistory> history = MakeRef<TEvoHistory>();
        if (!c.withProject) History = history.Get();
        History->BeginOperation("drag");
        const Ref<TDVDButton> button = MakeRef<TDVDButton>();
        button->fContent = placeholder;
        const QImage image = Drawn(*button);
        // This has to be asked while the operation is still open.
        EXPECT_TRUE(History->GetOperation()->IsEmpty()) << "drawing records nothing";
        History->EndOperation();
        // All three globals are cleared in each round, so the second case really runs without a
        // current project and none of them points to the local history.
        History = nullptr;
        CurrentProject = nullptr;
        LinkManager = nullptr;

        EXPECT_EQ(image.pixelColor(c.outermost, 40), c.stroke);
        // Column 19 lies just outside the content, so the stroke there is over a transparent page
        // and shows its exact colour and alpha.
        EXPECT_EQ(image.pixelColor(19, 40), c.stroke);
        EXPECT_EQ(image.pixelColor(50, 19), c.stroke) << "the top edge";
        // The next column out is only half covered by the stroke, so its alpha must be lower.
        EXPECT_LT(image.pixelColor(c.outermost - 1, 40).alpha(), c.stroke.alpha()) << "the stroke's width";
        EXPECT_EQ(image.pixelColor(c.inside, 40), grey) << "the content alone";
        EXPECT_EQ(image.pixelColor(50, 40), grey);
        EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
    }
}

TEST_F(ButtonOutline, NothingWithoutARectangularContent) {
    const Ref<TDVDButton> empty = MakeRef<TDVDButton>();
    const Ref<TDVDButton> nested = MakeRef<TDVDButton>();
    const Ref<TDVDButton> inner = MakeRef<TDVDButton>();
    inner->fContent = Placeholder(20, 20, 80, 60);
    // The content of this button is another button, which is not a rectangular content. Nothing
    // may be drawn, not even the placeholder inside the inner one.
    nested->fContent = Ref<TEvoContent>::Share(inner.Get());
    for (TDVDButton* button : {empty.Get(), nested.Get()}) {
        Drawn(*button);
        EXPECT_TRUE(EvoTest::AllPixels(*fPage, 0));
    }
}

}  // namespace
