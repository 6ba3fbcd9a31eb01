// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <QToolButton>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ImageList.h"
#include "platform/QtColor.h"
#include "platform/skin/SkinData.h"
#include "timeline/Marker.h"
#include "timeline/TimeLineTestSupport.h"

using Platform::TColor;
using TestSupport::TestTimeLine;

namespace {

// Drives the timeline control and checks what reaches the parts around it: the container, the
// ruler, the scroll bars and the head buttons. Tests start from a fresh control, and most tables
// build one for each row, so cases do not affect each other. Plain filled images stand for icons,
// which lets a single sampled pixel tell which image a button shows. The ruler, image list and
// skin have lives of their own, so several tests swap or destroy one side and check that no link
// is left behind.
QImage Filled(QColor color) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The colour at the middle of button i's icon; invalid without an icon.
QColor IconColor(const TORBTimeLine2& timeline, int i) {
    const QIcon icon = timeline.Button(i)->icon();
    // The invalid QColor differs from every real colour, so expected lists can use QColor() for a
    // button without an icon. The size asked for matches the 16 by 16 image lists.
    return icon.isNull() ? QColor() : icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

std::vector<QColor> IconColors(const TORBTimeLine2& timeline) {
    std::vector<QColor> colors;
    for (int i = 0; i < timeline.ButtonCount(); ++i) colors.push_back(IconColor(timeline, i));
    return colors;
}

QStringList Hints(const TORBTimeLine2& timeline) {
    QStringList hints;
    for (int i = 0; i < timeline.ButtonCount(); ++i) hints << timeline.Button(i)->toolTip();
    return hints;
}

QColor Screen(TColor color) {
    // Colours such as clBtnFace are resolved to RGB first, so they can be compared with a grabbed
    // pixel.
    return Platform::OpaqueQtColor(Platform::ColorToRGB(color));
}

}  // namespace

TEST(TimeLineControl, OnlyAColourOtherThanBlackReachesTheContainersBackground) {
    struct Case {
        TColor set;
        TColor background;
    };
    const TColor navy = Platform::RGB(0, 0, 128);
    // Black leaves the container at its button face colour, while navy is passed on unchanged.
    const Case cases[] = {{Platform::clBlack, Platform::clBtnFace}, {navy, navy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        TestTimeLine t;
        t.timeline->SetColorBack(c.set);
        EXPECT_EQ(t.timeline->Container()->BackColor, c.background);
        // The getter does not follow the setter: it answers black for both rows.
        EXPECT_EQ(t.timeline->ColorBack(), Platform::clBlack);
    }
}

TEST(TimeLineControl, TheContainerWorksOnlyUnderARuler) {
    TestTimeLine t;
    TORBLineContainer2& container = *t.timeline->Container();
    EXPECT_EQ(t.ruler->parentWidget(), t.timeline);
    EXPECT_TRUE(t.ruler->OnChangeArea);
    EXPECT_TRUE(container.isEnabled());

    auto* second = new TORBScaleSlider2(t.form.get());
    // Taking a second ruler hands the first back to the form and clears its hooks, so it can no
    // longer call into this control. The container stays enabled because there is still a ruler.
    t.timeline->SetScale(second);
    EXPECT_EQ(t.timeline->Scale(), second);
    EXPECT_EQ(t.ruler->parentWidget(), t.form.get());
    EXPECT_FALSE(t.ruler->OnChangeArea);
    EXPECT_FALSE(t.ruler->OnGetParentParametr);
    EXPECT_EQ(second->parentWidget(), t.timeline);
    EXPECT_TRUE(container.isEnabled());

    // The control has to notice by itself that its ruler was destroyed: the pointer becomes null
    // and the container is disabled.
    delete second;
    EXPECT_EQ(t.timeline->Scale(), nullptr);
    EXPECT_FALSE(container.isEnabled());

    // A ruler that was let go can be taken again, which enables the container once more. Letting
    // it go by null disables the container just as destruction does.
    t.timeline->SetScale(t.ruler);
    EXPECT_TRUE(container.isEnabled());
    t.timeline->SetScale(nullptr);
    EXPECT_FALSE(container.isEnabled());
}

TEST(TimeLineControl, HeadButtonsReportTheirIndexesToTheHandler) {
    TestTimeLine t;
    std::vector<std::pair<QObject*, int>> clicks;
    t.timeline->SetOnButtonClick(
        [&clicks](QObject* sender, int index) { clicks.emplace_back(sender, index); });
    // Taken before the clicks, as the view must come out of all three unchanged.
    const int64_t start = t.ruler->StartView();
    const int64_t end = t.ruler->EndView();
    for (int i = 0; i < 3; ++i) t.timeline->Button(i)->click();
    QObject* sender = t.timeline;
    EXPECT_EQ(clicks, (std::vector<std::pair<QObject*, int>>{{sender, 0}, {sender, 1}, {sender, 2}}));
    // The handler replaces the zooms.
    EXPECT_EQ(t.ruler->StartView(), start);
    EXPECT_EQ(t.ruler->EndView(), end);

    // Buttons made after the handler was set must report too, so the new last one is clicked and
    // gives index 4.
    t.timeline->SetButtonCount(5);
    clicks.clear();
    t.timeline->Button(4)->click();
    EXPECT_EQ(clicks, (std::vector<std::pair<QObject*, int>>{{sender, 4}}));
}

TEST(TimeLineControl, HeadButtonsZoomTheRulerWithoutAHandler) {
    // Each case starts from the view 200 to 400. Zooming in goes to the selection and not to the
    // middle of the view, hence 0 to 50. Zooming out doubles the width of 200 around the middle at
    // 300, which gives 100 to 500.
    const struct {
        int button;
        int64_t start;
        int64_t end;
    } cases[] = {
        {0, 0, 50},     // in, around the empty selection at 0
        {1, 100, 500},  // out
        {2, 0, 1000},   // the whole range
        {3, 200, 400},  // a fourth button does nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TestTimeLine t;
        // One more than the three buttons with a zoom, so that the last case has something to
        // click.
        t.timeline->SetButtonCount(4);
        t.ruler->SetViewRange(200, 400);
        t.timeline->Button(c.button)->click();
        EXPECT_EQ(t.ruler->StartView(), c.start);
        EXPECT_EQ(t.ruler->EndView(), c.end);
    }
}

TEST(TimeLineControl, HeadButtonsComeAndGoFromTheEnd) {
    TestTimeLine t;
    struct Case {
        int count;
        int expected;
    };
    // The counts run on one control, each starting from the last: 3 grows to 5, shrinks to 2, and
    // -1 is taken as 0. The final 1 checks that buttons can come back after there were none.
    const Case cases[] = {{3, 3}, {5, 5}, {2, 2}, {-1, 0}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // A QPointer turns null when its button is destroyed, so the comparison at the end of the
        // loop never uses a stale address. It is also null when the previous count was 0, and then
        // that comparison is skipped.
        QPointer<QToolButton> first = t.timeline->Button(0);
        t.timeline->SetButtonCount(c.count);
        EXPECT_EQ(t.timeline->ButtonCount(), c.expected);
        // The index just past the end and a negative index both give null.
        EXPECT_EQ(t.timeline->Button(c.expected), nullptr);
        EXPECT_EQ(t.timeline->Button(-1), nullptr);
        for (int i = 0; i < c.expected; ++i) {
            EXPECT_EQ(t.timeline->Button(i)->parentWidget(), t.timeline);
            EXPECT_EQ(t.timeline->Button(i)->focusPolicy(), Qt::NoFocus);
            // isHidden asks about the button's own state, so it gives an answer even while the
            // form is not shown.
            EXPECT_FALSE(t.timeline->Button(i)->isHidden());
        }
        // The first button survives as long as any does.
        if (first && c.expected > 0) {
            EXPECT_EQ(t.timeline->Button(0), first.data());
        }
    }
}

TEST(TimeLineControl, HeadButtonsShowTheirHintLinesWhileHintsAreOn) {
    TestTimeLine t;
    TORBTimeLine2& timeline = *t.timeline;
    timeline.SetButtonHint({"In", "Out"});
    EXPECT_EQ(timeline.ButtonHint(), (QStringList{"In", "Out"}));
    // Two lines for three buttons leave the last one with an empty hint.
    EXPECT_EQ(Hints(timeline), (QStringList{"In", "Out", ""}));
    timeline.SetShowHint(false);
    EXPECT_FALSE(timeline.Container()->ShowHint);
    EXPECT_EQ(Hints(timeline), (QStringList{"", "", ""}));
    timeline.SetShowHint(true);
    EXPECT_TRUE(timeline.Container()->ShowHint);
    // One line more than there are buttons. It is kept rather than dropped, and shows as soon as a
    // fourth button is made.
    timeline.SetButtonHint({"In", "Out", "All", "More"});
    EXPECT_EQ(Hints(timeline), (QStringList{"In", "Out", "All"}));
    timeline.SetButtonCount(4);
    EXPECT_EQ(Hints(timeline), (QStringList{"In", "Out", "All", "More"}));
}

TEST(TimeLineControl, HeadButtonsShowTheImagesOfTheirIndexes) {
    TestTimeLine t;
    TORBTimeLine2& timeline = *t.timeline;
    auto images = std::make_unique<Platform::ImageList>(16, 16);
    images->Add(Filled(Qt::red));
    images->Add(Filled(Qt::green));
    timeline.SetImageList(images.get());
    EXPECT_EQ(timeline.ImageList(), images.get());
    // The list holds two images, so the third button has no icon yet.
    EXPECT_EQ(IconColors(timeline), (std::vector<QColor>{Qt::red, Qt::green, QColor()}));

    // The list is changed without another SetImageList, so the buttons must follow its changes
    // themselves: index 0 turns yellow and index 2 gains an icon.
    images->Add(Filled(Qt::blue));
    images->Replace(0, Filled(Qt::yellow));
    EXPECT_EQ(IconColors(timeline), (std::vector<QColor>{Qt::yellow, Qt::green, Qt::blue}));
    // Removes the third button and makes it anew. A new button has to fetch its image, since the
    // list does not change at this point.
    timeline.SetButtonCount(2);
    timeline.SetButtonCount(3);
    EXPECT_EQ(IconColor(timeline, 2), QColor(Qt::blue));

    // A list let go no longer reaches the buttons.
    Platform::ImageList other(16, 16);
    // An empty list clears all the icons, and the later Replace in the old list must not bring any
    // back.
    timeline.SetImageList(&other);
    images->Replace(1, Filled(Qt::red));
    EXPECT_EQ(IconColors(timeline), (std::vector<QColor>{QColor(), QColor(), QColor()}));
    other.Add(Filled(Qt::cyan));
    EXPECT_EQ(IconColor(timeline, 0), QColor(Qt::cyan));

    timeline.SetImageList(images.get());
    // Destroys the list while the control holds it. The control must drop its pointer and clear
    // the icons.
    images.reset();
    EXPECT_EQ(timeline.ImageList(), nullptr);
    EXPECT_EQ(IconColors(timeline), (std::vector<QColor>{QColor(), QColor(), QColor()}));
}

TEST(TimeLineControl, EnabledReachesEveryPart) {
    struct Case {
        const char* what;
        bool withRuler;
    };
    const Case cases[] = {{"with a ruler", true}, {"without a ruler", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTimeLine t;
        TORBTimeLine2& timeline = *t.timeline;
        timeline.SetShowVScrol(svAlways);
        timeline.SetShowHScrol(svAlways);
        // Without a ruler the container is disabled before SetEnabled is ever called, which makes
        // its expectations below differ from those of the other parts.
        if (!c.withRuler) timeline.SetScale(nullptr);
        const std::vector<QWidget*> parts{timeline.Container(), timeline.VertBar(), timeline.HorzBar(),
                                          timeline.Button(0),   timeline.Button(1), timeline.Button(2)};
        timeline.SetEnabled(false);
        EXPECT_FALSE(timeline.Enabled());
        // A ruler the control does not hold is left alone.
        EXPECT_EQ(t.ruler->Enabled(), !c.withRuler);
        for (QWidget* part : parts) EXPECT_FALSE(part->isEnabled()) << part->metaObject()->className();
        timeline.SetEnabled(true);
        EXPECT_TRUE(timeline.Enabled());
        // Holds for both cases: a held ruler is enabled again, and one let go was never disabled.
        EXPECT_TRUE(t.ruler->Enabled());
        // Enabling the control does not override the need for a ruler, so the container stays
        // disabled without one. The loop below skips it for that reason.
        EXPECT_EQ(timeline.Container()->isEnabled(), c.withRuler);
        for (QWidget* part : parts) {
            if (part != timeline.Container()) {
                EXPECT_TRUE(part->isEnabled()) << part->metaObject()->className();
            }
        }
    }
}

TEST(TimeLineControl, ANewHeadWidthIsLaidOutAndReported) {
    TestTimeLine t;
    std::vector<std::pair<QObject*, intptr_t>> reports;
    t.timeline->SetOnHeadChange(
        [&reports](QObject* sender, intptr_t width) { reports.emplace_back(sender, width); });
    t.timeline->SetHeadWidth(100);
    QObject* sender = t.timeline;
    // One entry in the list also shows that the change is reported just once.
    EXPECT_EQ(reports, (std::vector<std::pair<QObject*, intptr_t>>{{sender, 100}}));
    EXPECT_EQ(t.timeline->HeadWidth(), 100);
    EXPECT_EQ(t.ruler->x(), 100);
    // QRect::right() is the last pixel inside, so 99 means the last button ends right where the
    // ruler begins at 100.
    EXPECT_EQ(t.timeline->Button(2)->geometry().right(), 99);
}

TEST(TimeLineControl, TheSkinReachesTheContainerAndLaysTheControlOutAgain) {
    TestTimeLine t;
    auto skin = std::make_unique<Skin::SkinData>();
    t.timeline->SetSkinData(skin.get());
    EXPECT_EQ(t.timeline->SkinData(), skin.get());
    EXPECT_EQ(t.timeline->Container()->SkinData(), skin.get());
    // A head width set behind the control's back shows at the next skin.
    t.timeline->Container()->HeadWidth = 90;
    // The signal alone has to trigger the layout, as writing the field above moved nothing.
    emit skin->changed();
    EXPECT_EQ(t.ruler->x(), 90);
    // Both the control and its container hold the skin, and both must forget it when it is
    // destroyed.
    skin.reset();
    EXPECT_EQ(t.timeline->SkinData(), nullptr);
    EXPECT_EQ(t.timeline->Container()->SkinData(), nullptr);
}

TEST(TimeLineControl, RedrawingUnderTheMoveCursorKeepsItAndTheUpdate) {
    TestTimeLine t;
    TORBLineContainer2& container = *t.timeline->Container();
    container.BeginUpdate();
    container.BeginMoveCursor();
    t.timeline->RedrawLines();
    EXPECT_TRUE(container.MoveCursorActive);
    EXPECT_TRUE(container.MoveCursorWanted);
    // The two Begin calls account for the 2. RedrawLines must leave the count as it found it, or
    // the End calls below would not bring it back to 0.
    EXPECT_EQ(container.UpdateCount(), 2);
    container.EndMoveCursor();
    container.EndUpdate();
    EXPECT_EQ(container.UpdateCount(), 0);
}

TEST(TimeLineControl, TheUncoveredCornersArePaintedInTheBaseColour) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*act)(TORBTimeLine2&);
        QPoint pixel;
    };
    // Each case takes away or rearranges what covers a spot and samples a pixel there: along the
    // top for the ruler, at the left for the head, and in the corner where the two bars meet.
    const Case cases[] = {
        {"the ruler's place without a ruler", [](TORBTimeLine2& t) { t.SetScale(nullptr); }, {300, 5}},
        {"the head without buttons", [](TORBTimeLine2& t) { t.SetButtonCount(0); }, {40, 5}},
        {"the corner between the bars",
         [](TORBTimeLine2& t) {
             t.SetShowVScrol(svAlways);
             t.SetShowHScrol(svAlways);
         },
         {599, 299}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTimeLine t;
        t.form->show();
        c.act(*t.timeline);
        // grab() paints the control into a picture, so the result does not depend on what is on
        // the screen.
        const QImage picture = t.timeline->grab().toImage();
        EXPECT_EQ(picture.pixelColor(c.pixel), Screen(Platform::clBtnFace));
    }
}

TEST(TimeLineControl, AnImageListAndARulerOutliveTheControlSafely) {
    Platform::ImageList images(16, 16);
    auto form = std::make_unique<QWidget>();
    auto* ruler = new TORBScaleSlider2(form.get());
    auto* timeline = new TORBTimeLine2(form.get());
    timeline->SetScale(ruler);
    timeline->SetImageList(&images);
    delete timeline;
    // The ruler goes back to the form, and neither reaches the control now.
    EXPECT_EQ(ruler->parentWidget(), form.get());
    EXPECT_FALSE(ruler->OnChangeArea);
    // A link left in the list or the ruler would call into the deleted control here. The view
    // start of 100 then shows that the ruler still works on its own.
    images.Add(Filled(Qt::red));
    ruler->SetViewRange(100, 200);
    EXPECT_EQ(ruler->StartView(), 100);
}

TEST(TimeLineControl, AClipDraggedUnderTheRulerMarksItsEdgesOnce) {
    TestTimeLine t;
    TORBLineContainer2& container = *t.timeline->Container();
    TORBLine2* line = t.Line(2);
    const Platform::RECT& clip = line->GetSelection(0)->DrawRect();
    // The clip's rectangle does not include the head, so its width is added to get a container
    // position. The middle of the clip is used to grab its body and not an edge: with a head of 80
    // and a clip from 20 to 220, x is 200.
    const int x = container.HeadWidth + (clip.left + clip.right) / 2;
    const int y = (line->DrawRect().top + line->DrawRect().bottom) / 2;
    container.MouseMove(Qt::NoModifier, x, y);
    container.MouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
    container.MouseMove(Qt::NoModifier, x + 10, y);
    // Stops the test unless a drag is under way, since the counts of marks below mean nothing
    // otherwise.
    ASSERT_EQ(container.MouseState, msSelectionDrag);
    // Painting sets the edit marks, which the ruler hears of without
    // repainting the rows again.
    t.timeline->RedrawLines();
    // One mark for each edge of the clip. Painting again must not add to them.
    EXPECT_EQ(container.EditMarks()->GetCount(), 2);
    container.MouseUp(Qt::LeftButton, Qt::NoModifier, x + 10, y);
    // The marks belong to the drag and go when the button is released.
    EXPECT_EQ(container.EditMarks()->GetCount(), 0);
    EXPECT_TRUE(container.CheckConsistency());
}

TEST(TimeLineControl, DrawHandlersSetLaterReachTheRowsThatExist) {
    TestTimeLine t;
    int begun = 0;
    int ended = 0;
    // The rows were made with the control, so the handlers have to be passed on to them and not
    // just kept for rows made later.
    t.timeline->SetOnBeginDraw(
        [&begun](QObject*, TORBDrawItem2*, QPainter*, const Platform::RECT&, bool&) { ++begun; });
    t.timeline->SetOnEndDraw(
        [&ended](QObject*, TORBDrawItem2*, QPainter*, const Platform::RECT&) { ++ended; });
    // Marks the rows as out of date first, so that the redraw really paints them and calls the
    // handlers.
    t.timeline->Container()->InvalidateTL();
    t.timeline->Container()->RedrawContainer();
    // Checked only for being above zero, as the number of calls depends on how many items are
    // painted.
    EXPECT_GT(begun, 0);
    EXPECT_GT(ended, 0);
}
