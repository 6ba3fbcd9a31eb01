// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/AnimateButtons.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ImageList.h"
#include "platform/skin/SkinData.h"
#include "support/TempFolder.h"

namespace {

using State = TNCTAnimateButton::TAnimState;

// Tests a bar of animated image buttons by sending it mouse events and calling its layout by hand.
// Each image list has a solid colour of its own, so a single sampled pixel tells which image was
// drawn; kFace is the background without a skin. A layout moves a running animation on by one
// step, so the tests count layouts and need not wait for the timer. Events are delivered
// synchronously, so their effect can be checked on the next line.
const QColor kSmall(Qt::blue);
const QColor kSelect(Qt::red);
const QColor kDown(Qt::green);
const QRgb kFace = qRgb(240, 240, 240);

void Fill(Platform::ImageList& list, int count, const QColor& colour) {
    // The image takes the list's own size, so one helper serves the 32, 40 and 48 pixel lists. A
    // count of 0 leaves the list empty.
    QImage image(list.Width(), list.Height(), QImage::Format_ARGB32);
    image.fill(colour);
    for (int i = 0; i < count; ++i) list.Add(image);
}

void Move(QWidget& widget, int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), widget.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// No release follows: the bar reports a click and changes the down button on the press alone.
void Press(QWidget& widget, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), widget.mapToGlobal(QPointF(x, y)), button,
                      button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

void Leave(QWidget& widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
}

// Three buttons of 32-px small, 48-px select and 40-px down images in solid
// colours, rows 52 px apart on a bar 100 px wide, already painted once so
// that the next paint draws the buttons.
class Bar : public ::testing::Test {
protected:
    Bar() {
        // The lists are filled before the bar gets them, so the three buttons exist once the last
        // list is set.
        Fill(fSmall, 3, kSmall);
        Fill(fSelect, 3, kSelect);
        Fill(fDown, 3, kDown);
        fBar.resize(100, 200);
        fBar.SetDownImage(&fDown);
        fBar.SetSelectImage(&fSelect);
        fBar.SetSmallImage(&fSmall);
        fBar.OnClick = [this](TNCTAnimateButtons* sender, int index) {
            EXPECT_EQ(sender, &fBar);
            fClicks.push_back(index);
        };
        (void)fBar.grab();
    }

    TNCTAnimateButton& Button(int i) { return *fBar.GetButton(i); }
    // At the default of 20 steps, one call moves an animation on by 0.05.
    void Arrange(int times) {
        for (int i = 0; i < times; ++i) fBar.ArrangeButtons();
    }
    // Not grab(): Qt sends a hidden widget a resize event at every grab, and
    // the layout it brings moves the animations on.
    QImage Picture() const { return fBar.RenderSkinImage(); }

    // The lists are declared before the bar, so they are destroyed after it and its pointers to
    // them stay valid to the end.
    Platform::ImageList fSmall{32, 32};
    Platform::ImageList fSelect{48, 48};
    Platform::ImageList fDown{40, 40};
    TNCTAnimateButtons fBar;
    std::vector<int> fClicks;
};

// The count is the minimum over the three lists, so 5, 3 and 4 images give 3 buttons. An empty
// list and a list that was not set both count as none.
TEST(AnimateButtons, TheButtonsAreAsManyAsTheShortestOfAllThreeLists) {
    const struct {
        int down, select, small;
        bool withDown, withSelect, withSmall;
        int buttons;
    } cases[] = {
        {5, 3, 4, true, true, true, 3},  {5, 3, 2, true, true, true, 2},  {0, 3, 4, true, true, true, 0},
        {5, 3, 4, true, true, false, 0}, {5, 3, 4, false, true, true, 0}, {5, 3, 4, true, false, true, 0},
    };
    for (const auto& c : cases) {
        Platform::ImageList down(40, 40), select(48, 48), small(32, 32);
        Fill(down, c.down, kDown);
        Fill(select, c.select, kSelect);
        Fill(small, c.small, kSmall);
        TNCTAnimateButtons bar;
        if (c.withDown) bar.SetDownImage(&down);
        if (c.withSelect) bar.SetSelectImage(&select);
        if (c.withSmall) bar.SetSmallImage(&small);
        EXPECT_EQ(bar.ButtonsCount(), c.buttons) << c.down << " " << c.select << " " << c.small;
    }
}

// The rows' centres are at y 26, 78 and 130, so the move makes button 1 hot and the press makes
// button 2 down. Destroying the list must clear the pointer and both indexes, or they would refer
// to buttons that are gone.
TEST_F(Bar, ADestroyedListIsDroppedAndTakesTheButtonsWithIt) {
    auto small = std::make_unique<Platform::ImageList>(32, 32);
    Fill(*small, 3, kSmall);
    fBar.SetSmallImage(small.get());
    Move(fBar, 50, 78);
    Press(fBar, 50, 130);
    ASSERT_EQ(fBar.HotIndex(), 1);
    ASSERT_EQ(fBar.DownIndex(), 2);

    small.reset();
    EXPECT_EQ(fBar.SmallImage(), nullptr);
    EXPECT_EQ(fBar.ButtonsCount(), 0);
    EXPECT_EQ(fBar.HotIndex(), -1);
    EXPECT_EQ(fBar.DownIndex(), -1);
    const QImage picture = Picture();
    EXPECT_EQ(picture.pixel(50, 26), kFace) << "only the background";
}

TEST_F(Bar, AChangeOfAListsPicturesRebuildsAtTheNextPaintOnly) {
    // One list in two slots: taking it out of one keeps the other's link.
    fBar.SetSelectImage(&fSmall);
    Platform::ImageList other(32, 32);
    Fill(other, 3, kSmall);
    fBar.SetSmallImage(&other);
    // Setting a list rebuilds at once; only a change inside a list is put off until the next
    // paint.
    ASSERT_FALSE(fBar.NeedRebuild());

    // fSmall now has two images and still fills the select slot, while the other two lists have
    // three. The bar therefore keeps its 3 buttons until the paint and has 2 after it.
    fSmall.Delete(0);
    EXPECT_TRUE(fBar.NeedRebuild());
    EXPECT_EQ(fBar.ButtonsCount(), 3);
    (void)fBar.grab();
    EXPECT_FALSE(fBar.NeedRebuild());
    EXPECT_EQ(fBar.ButtonsCount(), 2);
}

// Rectangles are centred on x 50 and y 26 + 52 * i. A 32-pixel image in row 0 spans 34 to 66
// across and 10 to 42 down; the 48-pixel select image spans 26 to 74 and 2 to 50.
TEST_F(Bar, RowsHaveTheSmallPitchAndEveryImageIsCentredOnItsRow) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Button(i).ButtonRect, (Platform::RECT{34, 10 + 52 * i, 66, 42 + 52 * i}))
            << "at rest " << i;

    Move(fBar, 50, 26);
    Arrange(20);
    EXPECT_EQ(Button(0).AnimState, State::asSelected);
    EXPECT_EQ(Button(0).ButtonRect, (Platform::RECT{26, 2, 74, 50})) << "hot";
    EXPECT_EQ(Button(1).ButtonRect, (Platform::RECT{34, 62, 66, 94}));

    Leave(fBar);
    fBar.SetAnimationType(abStretch);
    // Two steps make each layout worth 0.5. Halfway between 32 and 48 is 40 pixels, so row 1 spans
    // 30 to 70 and 58 to 98.
    fBar.SetAnimationStep(2);
    Move(fBar, 50, 78);
    Arrange(1);
    ASSERT_EQ(Button(1).AnimationPos, 0.5);
    EXPECT_EQ(Button(1).ButtonRect, (Platform::RECT{30, 58, 70, 98})) << "stretched halfway";
}

TEST_F(Bar, AHoverGrowsAStepPerLayoutUntilTheTimerStopsAfterTheLast) {
    Move(fBar, 50, 26);
    const QTimer* timer = fBar.AnimationTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 25);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(Button(0).AnimState, State::asGrow);

    // 19 layouts of 0.05 reach 0.95, still growing; the twentieth reaches 1.0 and changes the
    // state.
    Arrange(19);
    EXPECT_EQ(Button(0).AnimState, State::asGrow);
    EXPECT_NEAR(Button(0).AnimationPos, 0.95, 1e-9);
    Arrange(1);
    EXPECT_EQ(Button(0).AnimState, State::asSelected);
    EXPECT_EQ(Button(0).AnimationPos, 1.0);
    EXPECT_TRUE(timer->isActive()) << "it animated at the start of this step";
    // A layout stops the timer only if nothing was animating when it began, so it takes one more
    // after the button has reached its full size.
    Arrange(1);
    EXPECT_FALSE(timer->isActive());
}

// The interval is the animation time divided by the step count, and it is worked out when the step
// count is set. The default time of 500 with 10 steps gives 50 ms.
TEST_F(Bar, OnlyAnAnimationStepOfOneOrMoreSetsTheTimersInterval) {
    fBar.SetAnimationStep(10);
    EXPECT_EQ(fBar.StepFraction(), 0.1) << "before the timer exists";
    Move(fBar, 50, 26);
    ASSERT_EQ(fBar.AnimationTimerInterval(), 50);

    fBar.SetAnimationTime(1000);
    EXPECT_EQ(fBar.AnimationTimerInterval(), 50) << "the time alone";
    EXPECT_EQ(fBar.AnimationTimer()->interval(), 50);
    // The new time was kept although the interval had not moved: 1000 / 8 gives 125 ms, and each
    // step is 1 / 8.
    fBar.SetAnimationStep(8);
    EXPECT_EQ(fBar.AnimationTimer()->interval(), 125);
    EXPECT_EQ(fBar.StepFraction(), 0.125);

    // A refused count leaves the steps, the fraction and the interval as they were and does not
    // stop a running timer. Zero would otherwise be a divisor.
    for (const int refused : {0, -1, INT_MIN}) {
        fBar.SetAnimationStep(refused);
        EXPECT_EQ(fBar.AnimationStep(), 8) << refused;
        EXPECT_EQ(fBar.StepFraction(), 0.125) << refused;
        EXPECT_EQ(fBar.AnimationTimerInterval(), 125) << refused;
        EXPECT_TRUE(fBar.AnimationTimer()->isActive()) << refused;
    }
}

TEST_F(Bar, AnIntervalOfZeroKeepsTheTimerStoppedWhileOn) {
    // Whole milliseconds: 10 / 20 steps gives 0. A QTimer with interval 0 would fire on every pass
    // of the event loop, so the bar keeps it stopped instead.
    fBar.SetAnimationTime(10);
    Move(fBar, 50, 26);
    const QTimer* timer = fBar.AnimationTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(fBar.AnimationTimerInterval(), 0);
    EXPECT_FALSE(timer->isActive());

    // 10 / 5 gives 2 ms, and the timer starts without a new hover because the animation was still
    // wanted. Going back to 20 steps gives 0 again and stops it.
    fBar.SetAnimationStep(5);
    EXPECT_TRUE(timer->isActive()) << "still on, now with 2 ms";
    EXPECT_EQ(timer->interval(), 2);
    fBar.SetAnimationStep(20);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(Bar, MovingFromOneButtonToTheNextShrinksTheOneAndGrowsTheOther) {
    fBar.Hint = "bar";
    Button(1).ButtonHint = "second";
    Move(fBar, 50, 26);
    // Five layouts of 0.05 bring button 0 to 0.25, which is where its shrinking starts.
    Arrange(5);
    Move(fBar, 50, 78);

    EXPECT_EQ(Button(0).AnimState, State::asShrink);
    EXPECT_FALSE(Button(0).IsHot);
    EXPECT_NEAR(Button(0).AnimationPos, 0.25, 1e-9) << "shrinks from where it stands";
    EXPECT_EQ(Button(1).AnimState, State::asGrow);
    EXPECT_TRUE(Button(1).IsHot);
    EXPECT_EQ(fBar.HotIndex(), 1);
    EXPECT_EQ(fBar.Hint, "second");
    EXPECT_TRUE(fBar.HintTimer().isActive());
    EXPECT_EQ(fBar.HintTimer().interval(), 1000);

    // Far below the last image and its caption band, so no button is hit. The bar's own hint,
    // replaced while a button was hot, comes back.
    Move(fBar, 2, 190);
    EXPECT_EQ(fBar.HotIndex(), -1);
    EXPECT_EQ(fBar.Hint, "bar") << "off the buttons";
    EXPECT_FALSE(fBar.HintTimer().isActive());
}

// Leaving the bar puts the hot button at rest at once, whereas a move to another button lets it
// shrink step by step.
TEST_F(Bar, LeavingDropsTheHotButtonToRestAndGivesTheHintBack) {
    fBar.Hint = "bar";
    Button(0).ButtonHint = "first";
    Move(fBar, 50, 26);
    Arrange(3);
    ASSERT_EQ(fBar.Hint, "first");

    Leave(fBar);
    EXPECT_EQ(Button(0).AnimState, State::asIdle);
    EXPECT_FALSE(Button(0).IsHot);
    EXPECT_EQ(fBar.HotIndex(), -1);
    EXPECT_EQ(fBar.Hint, "bar");
}

// Two areas count as a hit: the small image's rectangle, and a band as wide as the bar that starts
// at the row's centre and is one font height tall. Right and bottom edges are outside, so x 65
// hits the image and 66 does not. At x 2 only the band can be hit, from y 26 up to 26 + band - 1.
// The height is read from the font because it differs between systems.
TEST_F(Bar, TheImageOrTheCaptionBandOfAButtonIsHit) {
    const int band = QFontMetrics(fBar.font()).height();
    const struct {
        int x, y, hit;
    } cases[] = {
        {50, 26, 0},        {34, 10, 0},  {65, 41, 0},   {66, 12, -1}, {50, 9, -1},
        {2, 26, 0},         {99, 26, 0},  {100, 26, -1}, {2, 25, -1},  {2, 26 + band - 1, 0},
        {2, 26 + band, -1}, {50, 130, 2}, {2, 78, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(fBar.ButtonAtPoint(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// The presses run in order on one bar, so fClicks grows from case to case. Pressing the down
// button again reports it again and does not release it. A press on no button reports nothing and
// leaves button 2 down.
TEST_F(Bar, APressMakesTheOneDownButtonAndReportsItWithAnyMouseButton) {
    const struct {
        const char* what;
        int x, y;
        Qt::MouseButton mouse;
        int down;
        std::vector<int> clicks;
    } presses[] = {
        {"on the second image", 50, 78, Qt::LeftButton, 1, {1}},
        {"the down button again", 50, 78, Qt::LeftButton, 1, {1}},
        {"in the first caption band", 2, 26, Qt::RightButton, 0, {1, 0}},
        {"on the third image", 50, 130, Qt::MiddleButton, 2, {1, 0, 2}},
        {"on no button", 2, 190, Qt::LeftButton, 2, {1, 0, 2}},
    };
    for (const auto& p : presses) {
        Press(fBar, p.x, p.y, p.mouse);
        EXPECT_EQ(fBar.DownIndex(), p.down) << p.what;
        EXPECT_EQ(fClicks, p.clicks) << p.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Button(i).IsDown, i == p.down) << p.what << ": " << i;
            EXPECT_EQ(Button(i).AnimState, i == p.down ? State::asDown : State::asIdle)
                << p.what << ": " << i;
        }
    }
}

TEST_F(Bar, ADisabledButtonNeverGetsHotOrDown) {
    Button(1).IsEnabled = false;
    fBar.Hint = "bar";
    Button(1).ButtonHint = "second";
    Move(fBar, 50, 78);
    EXPECT_FALSE(Button(1).IsHot);
    EXPECT_EQ(Button(1).AnimState, State::asIdle);
    EXPECT_EQ(fBar.Hint, "bar");
    // The button itself refuses to become hot, so a direct call gets no further than a mouse move.
    Button(1).SetHot(true);
    EXPECT_FALSE(Button(1).IsHot);

    Press(fBar, 50, 78);
    EXPECT_FALSE(Button(1).IsDown);
    EXPECT_EQ(fBar.DownIndex(), -1);
    // OnClick comes even for a disabled button, while DownIndex stays -1; a handler that cares has
    // to look at IsEnabled itself.
    EXPECT_EQ(fClicks, std::vector<int>{1}) << "the press is still reported";
}

// Being down takes precedence over being hot: the hover sets IsHot but starts no growth. The
// 40-pixel down image spans 30 to 70 and 6 to 46.
TEST_F(Bar, AHotDownButtonShowsItsDownImageWithoutAnimating) {
    Press(fBar, 50, 26);
    Move(fBar, 50, 26);
    EXPECT_TRUE(Button(0).IsHot);
    EXPECT_EQ(Button(0).AnimState, State::asDown);
    Arrange(1);
    EXPECT_EQ(Button(0).ButtonRect, (Platform::RECT{30, 6, 70, 46}));
    const QImage picture = Picture();
    // This corner lies outside the small image, which starts at 34, 10, so green here shows that
    // the larger down image was drawn. Column 29 is just left of it.
    EXPECT_EQ(picture.pixelColor(31, 7), kDown);
    EXPECT_EQ(picture.pixelColor(50, 26), kDown);
    EXPECT_EQ(picture.pixel(29, 26), kFace);
}

// The first paint spends itself on the rebuild and draws no buttons, which is why the Bar fixture
// paints once in its constructor.
TEST(AnimateButtons, TheFirstPaintShowsTheBackgroundAndTheSecondTheButtons) {
    Platform::ImageList down(40, 40), select(48, 48), small(32, 32);
    Fill(down, 1, kDown);
    Fill(select, 1, kSelect);
    Fill(small, 1, kSmall);
    TNCTAnimateButtons bar;
    bar.resize(100, 60);
    bar.SetDownImage(&down);
    bar.SetSelectImage(&select);
    bar.SetSmallImage(&small);

    EXPECT_EQ(bar.grab().toImage().pixel(50, 26), kFace);
    EXPECT_FALSE(bar.NeedRebuild());
    EXPECT_EQ(bar.grab().toImage().pixelColor(50, 26), kSmall);
}

TEST_F(Bar, AGrownOrAStretchedButtonDrawsTheSelectImageInItsRect) {
    // Offsets from the row's centre; each case on a button of its own.
    const struct {
        const char* state;
        TNCTTypeAnimation type;
        int row;
        int arranges;
        QPoint inside;
        QPoint outside;
    } cases[] = {
        {"selected", abTransparent, 0, 2, {27, -23}, {25, 0}},
        {"stretched halfway", abStretch, 1, 1, {31, -19}, {29, 0}},
    };
    // With two steps, two layouts complete the growth to 48 pixels and one stretches the image to
    // 40. The inside points lie one pixel in from the left and top edges, the outside points one
    // pixel left of the image.
    fBar.SetAnimationStep(2);
    for (const auto& c : cases) {
        // Puts the button of the case before back to rest, so only the row under test is animated.
        Leave(fBar);
        fBar.SetAnimationType(c.type);
        const int centre = 26 + 52 * c.row;
        Move(fBar, 50, centre);
        Arrange(c.arranges);
        const QImage picture = Picture();
        EXPECT_EQ(picture.pixelColor(c.inside + QPoint(0, centre)), kSelect) << c.state;
        EXPECT_EQ(picture.pixel(c.outside + QPoint(0, centre)), kFace) << c.state;
        EXPECT_EQ(picture.pixelColor(50, 130), kSmall) << c.state << ": the last button rests";
    }
}

TEST_F(Bar, TheCrossFadeDrawsTheSelectImageOverAndTheSmallOneUnder) {
    // Two steps, so one layout stops the fade exactly halfway.
    fBar.SetAnimationStep(2);
    Move(fBar, 50, 26);
    Arrange(1);
    ASSERT_EQ(Button(0).AnimationPos, 0.5);
    EXPECT_EQ(Button(0).ButtonRect, (Platform::RECT{34, 10, 66, 42})) << "a cross-fade keeps the small size";
    // The select image at 0.75 over the face, the small one at 0.5 over that.
    const double red = (240 * 0.25 + 255 * 0.75) * 0.5;
    // The face's 240 is cut to 60 by the select image and to 30 by the small one. Red comes to
    // about 126 and blue to 157.5; the tolerance of 2 allows for rounding in each blend.
    const double green = 240 * 0.25 * 0.5;
    const double blue = green + 255 * 0.5;
    const QColor centre = Picture().pixelColor(50, 26);
    EXPECT_NEAR(centre.red(), red, 2);
    EXPECT_NEAR(centre.green(), green, 2);
    EXPECT_NEAR(centre.blue(), blue, 2);
}

// How many pixels between two rows have nearly the colour: text edges are
// smoothed.
int CountInRows(const QImage& picture, int top, int bottom, QRgb colour) {
    // Each channel may be off by 24, so 240, 15, 15 still counts as the red 255, 0, 0.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
    int count = 0;
    // The bottom row is left out, so a range can end exactly where the next image starts.
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            count += near(qRed(pixel), qRed(colour)) && near(qGreen(pixel), qGreen(colour)) &&
                             near(qBlue(pixel), qBlue(colour))
                         ? 1
                         : 0;
        }
    }
    return count;
}

TEST_F(Bar, CaptionsTakeTheirColoursFromTheSkinThroughTheSystemTable) {
    // Below the first image, above the second: 42..62.
    fBar.SetTextOffset(18);
    Button(0).ButtonCaption = "HHHH";
    TestSupport::TempFolder folder;
    Skin::SkinData skin;
    // cBtnShadow names the system button highlight, white.
    ASSERT_TRUE(skin.LoadFromFile(folder.WriteFile(
        "skin.ini", "[SKINCOLORS]\ncBtnFace=8421376\ncBtnText=255\ncBtnShadow=-16777196\n")));
    const QRgb white = qRgb(255, 255, 255);
    const struct {
        bool skinned;
        bool enabled;
        QRgb face;
        QRgb caption;
    } cases[] = {
        {false, true, kFace, qRgb(0, 0, 0)},
        {false, false, kFace, qRgb(128, 128, 128)},
        {true, true, qRgb(0, 128, 128), qRgb(255, 0, 0)},
        {true, false, qRgb(0, 128, 128), white},
    };
    for (const auto& c : cases) {
        // A null skin brings the default colours back, so the order of the cases does not matter.
        fBar.SetSkinData(c.skinned ? &skin : nullptr);
        Button(0).IsEnabled = c.enabled;
        const QImage picture = Picture();
        EXPECT_EQ(picture.pixel(2, 2), c.face) << c.skinned << c.enabled;
        // Rows 44 to 61 lie between the two images, so only the caption can supply these pixels. A
        // disabled caption takes the skin's cBtnShadow colour, or grey without a skin.
        EXPECT_GT(CountInRows(picture, 44, 62, c.caption), 10) << c.skinned << c.enabled;
    }
}

TEST_F(Bar, ADisabledButtonIsDrawnGreyed) {
    Button(0).IsEnabled = false;
    const QColor centre = Picture().pixelColor(50, 26);
    EXPECT_NE(centre, kSmall);
    // Plain blue has 255 between its red and blue channels; a greyed pixel has them close
    // together.
    EXPECT_LT(std::abs(centre.red() - centre.blue()), 64) << "no longer plainly blue";
}

// Each list gets the bar as its owner, so it is destroyed during the bar's own destruction, unlike
// the fixture's lists, which outlive the bar. The bar must cope with lists going away at that
// moment; the test passes if the delete returns without a crash.
TEST(AnimateButtons, ListsOwnedByTheBarGoWithItQuietly) {
    auto* bar = new TNCTAnimateButtons;
    for (auto set : {&TNCTAnimateButtons::SetSmallImage, &TNCTAnimateButtons::SetSelectImage,
                     &TNCTAnimateButtons::SetDownImage}) {
        auto* list = new Platform::ImageList(32, 32, bar);
        Fill(*list, 2, kSmall);
        (bar->*set)(list);
    }
    ASSERT_EQ(bar->ButtonsCount(), 2);
    delete bar;
}

}  // namespace
