// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/Rollouts.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "platform/skin/SkinData.h"

namespace {

// Three roll-outs, 40, 60 and 30 px high, in a shown holder of 200 x 100
// that sits in a window.
class Holder : public ::testing::Test {
protected:
    // The window owns the holder, so a test that deletes fHolder itself is fine: a destroyed
    // widget leaves its parent's child list. The roll-outs are made without a parent and get one
    // from SetRolloutHolder, after the window is already on screen.
    Holder() : fHolder(new TNCTRolloutHolder(&fWindow)) {
        fWindow.resize(300, 200);
        fHolder->setGeometry(0, 0, 200, 100);
        fWindow.show();
        // The starting width of 50 differs from the stacked width on purpose, so a width check
        // fails unless the holder has set it.
        for (const int height : {40, 60, 30}) {
            auto* rollout = new TNCTRollout;
            rollout->resize(50, height);
            rollout->SetRolloutHolder(fHolder);
            fRollouts.push_back(rollout);
        }
    }

    TNCTRollout* At(int index) const { return fRollouts[static_cast<size_t>(index)]; }

    // Gives the y of the three in creation order, not in stacking order. After a reorder the
    // numbers need not rise: {92, 31, 0} means that the first made is now lowest. It reads through
    // the stored pointers, so it must not run after one of the roll-outs was deleted.
    std::vector<int> Tops() const {
        std::vector<int> tops;
        for (const TNCTRollout* rollout : fRollouts) tops.push_back(rollout->y());
        return tops;
    }

    // The holder's stacking order, as indexes into the three.
    std::vector<int> Order() const {
        // Looks up the widget at each place among the three known pointers. A roll-out made by a
        // test itself matches none of them and leaves no entry.
        std::vector<int> order;
        for (int i = 0; i < fHolder->RolloutCount(); ++i)
            for (size_t j = 0; j < fRollouts.size(); ++j)
                if (fHolder->GetRollout(i) == fRollouts[j]) order.push_back(static_cast<int>(j));
        return order;
    }

    // Must stay declared before fHolder, whose initializer passes this window's address as the
    // parent.
    QWidget fWindow;
    TNCTRolloutHolder* fHolder;
    std::vector<TNCTRollout*> fRollouts;
};

// Delivers a move with no button held straight to the widget, before returning, so the cursor can
// be checked on the next line without an event loop or a real pointer.
void MoveMouse(QWidget* widget, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, y), widget->mapToGlobal(QPointF(5, y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST_F(Holder, StacksOnePixelApartAtTheInnerPanelsWidthLessOne) {
    // Each top is the previous top plus that roll-out's height plus 1: 0, then 0 + 40 + 1 = 41,
    // then 41 + 60 + 1 = 102.
    EXPECT_EQ(Tops(), (std::vector<int>{0, 41, 102}));
    for (const TNCTRollout* rollout : fRollouts) {
        EXPECT_EQ(rollout->x(), 0);
        // The scroll bar takes 18 of the holder's 200 px and one more is left free, which gives
        // 181. Other tests pass 181 when they resize, so that just the height changes.
        EXPECT_EQ(rollout->width(), 200 - 18 - 1);
        EXPECT_EQ(rollout->parentWidget(), fHolder->InnerPanel());
        EXPECT_TRUE(rollout->isVisible());
    }
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(At(2)->GetIndex(), 2);
}

TEST_F(Holder, ALaidOutRolloutsContentFollowsTheStackedWidth) {
    auto* rollout = new TNCTRollout;
    auto* layout = new QVBoxLayout(rollout);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(rollout);
    layout->addWidget(content);
    rollout->resize(50, 20);
    rollout->SetRolloutHolder(fHolder);
    // With zero margins the content is as wide as its roll-out. No event is handled between the
    // stacking and this check, so the layout must already have been applied when SetRolloutHolder
    // returns.
    EXPECT_EQ(content->width(), 181);
}

TEST_F(Holder, HidingClosesTheGapAtOnceAndShowingReopensIt) {
    At(1)->hide();
    EXPECT_FALSE(At(1)->WillBeVisible);
    // The hidden roll-out keeps its place in the order but takes neither height nor gap, so the
    // third moves up to 40 + 1 = 41.
    EXPECT_EQ(At(2)->y(), 41);
    At(1)->show();
    EXPECT_EQ(At(2)->y(), 102);

    // A hidden ancestor hides the roll-outs from Qt, not from the stacking.
    fWindow.hide();
    EXPECT_FALSE(At(1)->isVisible());
    EXPECT_TRUE(At(1)->WillBeVisible);
    // Resized while nothing is visible to Qt. The second still counts with its 60 px because
    // WillBeVisible is what the stacking goes by: 50 + 1 = 51, then 51 + 60 + 1 = 112.
    At(0)->resize(181, 50);
    fWindow.show();
    EXPECT_EQ(Tops(), (std::vector<int>{0, 51, 112}));
}

TEST_F(Holder, UpdateBracketsHoldResizesAndVisibilityButNotOrderOrInsertion) {
    fHolder->BeginUpdate();
    // Both changes are held back: the tops stay as they were until something restacks.
    At(0)->resize(181, 50);
    At(1)->hide();
    EXPECT_EQ(Tops(), (std::vector<int>{0, 41, 102}));
    // A reorder restacks at once, even inside the bracket, and takes the held changes along. The
    // third goes to 0, the first to 30 + 1 = 31 with its new height of 50, and the hidden second
    // takes no room.
    EXPECT_TRUE(fHolder->SetRolloutIndex(At(2), 0));
    EXPECT_EQ(At(2)->y(), 0);
    EXPECT_EQ(At(0)->y(), 31);
    auto* fourth = new TNCTRollout;
    fourth->resize(50, 10);
    fourth->SetRolloutHolder(fHolder);
    // Insertion also stacks at once: 31 + 50 + 1 = 82, directly below the first, since the second
    // is still hidden.
    EXPECT_EQ(fourth->y(), 82);
    fHolder->EndUpdate();

    // Nested brackets. The inner end already restacks what was held, while the outer one keeps
    // holding later changes.
    fHolder->BeginUpdate();
    fHolder->BeginUpdate();
    At(1)->show();
    EXPECT_EQ(fourth->y(), 82);
    fHolder->EndUpdate();
    // The order is now third, first, second, fourth. The second reappears at 82 and pushes the
    // fourth to 82 + 60 + 1 = 143.
    EXPECT_EQ(At(1)->y(), 82);
    EXPECT_EQ(fourth->y(), 143);
    // Still inside the outer bracket, so the second stays at 82 until the last end brings it to 31
    // + 40 + 1 = 72.
    At(0)->resize(181, 40);
    EXPECT_EQ(At(1)->y(), 82);
    fHolder->EndUpdate();
    EXPECT_EQ(At(1)->y(), 72);

    // An unmatched end changes nothing and leaves no bracket behind.
    fHolder->EndUpdate();
    // The resize takes effect at once, 31 + 20 + 1 = 52, which shows that the surplus end did not
    // upset the bracket count.
    At(0)->resize(181, 20);
    EXPECT_EQ(At(1)->y(), 52);
}

// The cases run one after another on the same holder, so each expected order builds on the one
// before. With three roll-outs the highest valid index is 2; 3 is refused rather than cut down to
// the end.
TEST_F(Holder, SetRolloutIndexMovesWithinTheListOnly) {
    const struct {
        int index;
        bool moved;
        std::vector<int> order;
    } cases[] = {
        {3, false, {0, 1, 2}}, {-1, false, {0, 1, 2}}, {0, true, {2, 0, 1}},
        {2, true, {0, 1, 2}},  {1, true, {0, 2, 1}},
    };
    for (const auto& step : cases) {
        EXPECT_EQ(fHolder->SetRolloutIndex(At(2), step.index), step.moved) << step.index;
        EXPECT_EQ(Order(), step.order) << step.index;
    }
    TNCTRollout stranger;
    EXPECT_FALSE(fHolder->SetRolloutIndex(&stranger, 0));
    EXPECT_EQ(fHolder->GetRolloutIndex(&stranger), -1);
    EXPECT_EQ(stranger.GetIndex(), -1);
    EXPECT_EQ(fHolder->GetRollout(-1), nullptr);
    EXPECT_EQ(fHolder->GetRollout(3), nullptr);

    // The loop leaves {0, 2, 1}. Moving the first to place 2 gives {2, 1, 0}, with tops 0, 30 + 1
    // = 31 and 31 + 60 + 1 = 92.
    At(0)->SetIndex(2);
    EXPECT_EQ(Order(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Tops(), (std::vector<int>{92, 31, 0}));
}

TEST_F(Holder, ScrollsWhileTheContentIsTallerThanTheHolder) {
    QScrollBar* bar = fHolder->ScrollBar();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->minimum(), 0);
    // The content ends at 102 + 30 = 132, which is 32 more than the holder's height of 100.
    EXPECT_EQ(bar->maximum(), 32);
    EXPECT_EQ(bar->pageStep(), 100);
    EXPECT_EQ(bar->geometry(), QRect(182, 0, 18, 100));
    EXPECT_EQ(fHolder->InnerPanel()->height(), 132);

    bar->setValue(20);
    EXPECT_EQ(fHolder->InnerPanel()->y(), -20);

    // Rolled up, the second is 18 px high and the content is 40 + 1 + 18 + 1 + 30 = 90, less than
    // the holder's 100. The scroll position must then go back to 0, or the panel would stay
    // shifted with a disabled bar, and the panel grows to fill the holder.
    At(1)->SetRollUpState(true);
    EXPECT_EQ(At(1)->height(), 18);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(fHolder->InnerPanel()->y(), 0);
    EXPECT_EQ(fHolder->InnerPanel()->height(), 100);

    At(1)->SetRollUpState(false);
    EXPECT_EQ(At(1)->height(), 60);
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->maximum(), 32);

    // A taller holder takes the page along, and then holds all of it.
    fHolder->resize(200, 120);
    // 132 - 120 = 12 px are left to scroll; at a height of 140 nothing is.
    EXPECT_EQ(bar->maximum(), 12);
    EXPECT_EQ(bar->pageStep(), 120);
    fHolder->resize(200, 140);
    EXPECT_FALSE(bar->isEnabled());
}

TEST_F(Holder, ExtractingGivesTheRolloutToTheHoldersParent) {
    At(0)->SetRolloutHolder(nullptr);
    EXPECT_EQ(At(0)->Holder(), nullptr);
    EXPECT_EQ(At(0)->GetIndex(), -1);
    EXPECT_EQ(At(0)->parentWidget(), &fWindow);
    EXPECT_TRUE(At(0)->isVisible());
    // The two that remain close up: the second goes to 0 and the third to 60 + 1 = 61.
    EXPECT_EQ(At(1)->y(), 0);
    EXPECT_EQ(At(2)->y(), 61);

    // A hidden roll-out stays hidden through the move to another holder.
    TNCTRolloutHolder other(&fWindow);
    At(1)->hide();
    At(1)->SetRolloutHolder(&other);
    EXPECT_EQ(At(1)->Holder(), &other);
    EXPECT_EQ(fHolder->RolloutCount(), 1);
    EXPECT_EQ(other.GetRollout(0), At(1));
    EXPECT_EQ(At(1)->parentWidget(), other.InnerPanel());
    // Asks for the roll-out's own hidden flag. isVisible() would also be false because of a parent
    // that is not shown, and so would prove nothing here.
    EXPECT_TRUE(At(1)->isHidden());
    EXPECT_EQ(At(2)->y(), 0);
    // A holder that does not list the roll-out leaves it alone.
    fHolder->ExtractRollout(At(1));
    EXPECT_EQ(At(1)->Holder(), &other);
}

TEST_F(Holder, DestroyingARolloutTakesItOffTheList) {
    // Leaves a dangling pointer in fRollouts, so Tops() and At(1) must not be used from here on.
    // The third closes up to 40 + 1 = 41 and its index drops to 1.
    delete At(1);
    EXPECT_EQ(fHolder->RolloutCount(), 2);
    EXPECT_EQ(At(2)->y(), 41);
    EXPECT_EQ(At(2)->GetIndex(), 1);
}

TEST_F(Holder, DestroyingTheHolderLeavesNoRolloutPointingAtIt) {
    // One roll-out lives elsewhere while still listed; the rest go with the
    // inner panel.
    QWidget elsewhere;
    // Reparented directly, not through SetRolloutHolder, so the holder still lists it although the
    // widget will outlive the holder.
    At(0)->setParent(&elsewhere);
    const QPointer<TNCTRollout> onPanel = At(1);
    delete fHolder;
    EXPECT_EQ(onPanel, nullptr);
    // The survivor must have been detached by the holder's destructor, or Holder() would return a
    // deleted object.
    EXPECT_EQ(At(0)->Holder(), nullptr);
    EXPECT_EQ(At(0)->GetIndex(), -1);
}

// The caption is 18 px high: rows 0 to 17 belong to it, and 18 is the first row below. The cursor
// rows test both sides of that edge.
TEST_F(Holder, CaptionBarShowsTheHandAndAClickThereRollsUpOrDown) {
    const struct {
        int y;
        Qt::CursorShape shape;
    } cursors[] = {{0, Qt::PointingHandCursor},
                   {17, Qt::PointingHandCursor},
                   {18, Qt::ArrowCursor},
                   {39, Qt::ArrowCursor}};
    for (const auto& at : cursors) {
        MoveMouse(At(0), at.y);
        EXPECT_EQ(At(0)->cursor().shape(), at.shape) << at.y;
    }

    // Neither a left click below the caption nor a right click on it may toggle the state.
    QTest::mouseClick(At(0), Qt::LeftButton, {}, QPoint(5, 25));
    QTest::mouseClick(At(0), Qt::RightButton, {}, QPoint(5, 10));
    EXPECT_FALSE(At(0)->RollUpState());
    QTest::mouseClick(At(0), Qt::LeftButton, {}, QPoint(5, 17));
    EXPECT_TRUE(At(0)->RollUpState());
    EXPECT_EQ(At(0)->height(), 18);
    // The full height is remembered while rolled up, which is how the second click can restore 40.
    // Meanwhile the next roll-out sits at 18 + 1 = 19.
    EXPECT_EQ(At(0)->UnrolledHeight(), 40);
    EXPECT_EQ(At(1)->y(), 19);
    QTest::mouseClick(At(0), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_FALSE(At(0)->RollUpState());
    EXPECT_EQ(At(0)->height(), 40);
    EXPECT_EQ(At(1)->y(), 41);
}

TEST(Rollout, BoldHeaderHoldsThroughSkinLoads) {
    TNCTRollout rollout;
    Skin::SkinData skin;
    rollout.SetBoldHeader(true);
    EXPECT_TRUE(rollout.CaptionBold());
    // The skin has nothing loaded. Taking it over must not reset the caption's weight, which stays
    // as set until SetBoldHeader(false).
    rollout.SetSkinData(&skin);
    EXPECT_TRUE(rollout.CaptionBold());
    rollout.SetBoldHeader(false);
    EXPECT_FALSE(rollout.CaptionBold());
    EXPECT_TRUE(rollout.WillBeVisible);
    EXPECT_EQ(rollout.Holder(), nullptr);
}

}  // namespace
