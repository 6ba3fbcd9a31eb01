// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/FormShadow.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/skin/SkinData.h"
#include "support/TempFolder.h"

namespace {

using Platform::POINT;

// What the component did to its surface; it outlives the surface.
struct SurfaceLog {
    bool visible = false;
    // Cleared by the surface's destructor, so a test can check that the surface is gone without
    // touching a dead object.
    bool alive = true;
    // The three counters let a test note a count, act, and compare: unchanged proves that nothing
    // was called, and one more proves a single call.
    int shows = 0;
    int images = 0;
    int moves = 0;
    QRect geometry;
    QSize imageSize;
};

// Stands in for the real window behind the form and touches no screen. Whatever the component asks
// of it ends up in the log, which the test holds as well.
class RecordingSurface final : public ShadowSurface {
public:
    explicit RecordingSurface(std::shared_ptr<SurfaceLog> log) : fLog(std::move(log)) {}
    ~RecordingSurface() override { fLog->alive = false; }

    void ShowBehind(QWidget&) override {
        fLog->visible = true;
        ++fLog->shows;
    }
    void Hide() override { fLog->visible = false; }
    bool IsVisible() const override { return fLog->visible; }
    void Move(QPoint topLeft) override {
        // Only the position changes and the size from the last SetImage stays, so comparing the
        // whole rect after a move still catches a wrong size.
        fLog->geometry.moveTopLeft(topLeft);
        ++fLog->moves;
    }
    void SetImage(const QImage& image, const QRect& geometry) override {
        fLog->geometry = geometry;
        fLog->imageSize = image.size();
        ++fLog->images;
    }

private:
    std::shared_ptr<SurfaceLog> fLog;
};

QImage Solid(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A 5 x 5 picture whose pixels all differ, even once premultiplied.
QImage Numbered() {
    QImage image(5, 5, QImage::Format_ARGB32);
    // Steps of 10 survive the rounding of the premultiplication: at full alpha a channel of 5
    // becomes 4 and one of 45 becomes 44, so neighbours stay 10 apart.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgb(10 * x + 5, 10 * y + 5, 0));
    return image;
}

// A shadow with a fake surface whose form has no skin, drawing a 5 x 5
// numbered picture through a mask that shows all of it.
struct Shadowed {
    explicit Shadowed(QWidget* form)
        : shadow(new TNCTFormShadow(form, std::make_unique<RecordingSurface>(log))) {
        // The mask is blue 255 throughout. With hiding on, such pixels come out as 0 and no source
        // pixel could be told from another.
        shadow->SetHideOpaquePixels(false);
    }
    void Draw(POINT lt, POINT rb, QMargins spacing = {}) const {
        shadow->SetShadowParam(Numbered(), Solid({5, 5}, qRgb(0, 0, 255)), lt, rb, spacing.left(),
                               spacing.top(), spacing.right(), spacing.bottom());
    }

    // Must stay declared before the shadow: members are initialised in this order, and the
    // shadow's surface copies this pointer in the constructor.
    std::shared_ptr<SurfaceLog> log = std::make_shared<SurfaceLog>();
    // Not an owner. With a form, the form deletes the shadow and this turns null; without one, the
    // test that made it has to delete it.
    QPointer<TNCTFormShadow> shadow;
};

// Which pixel of the numbered picture (row * 5 + column, from the top) each
// rendered pixel shows, row by row from the top.
std::vector<std::vector<int>> Sources(const TNCTFormShadow& shadow, QSize size) {
    const std::vector<uint32_t>& data = shadow.ShadowData();
    std::map<uint32_t, int> index;
    // The data holds the bottom row first. Entry 0 is therefore source pixel 20, the bottom left
    // one, and entry 24 is (4 - 4) * 5 + 4 = 4, the top right one.
    for (int i = 0; i < static_cast<int>(data.size()); ++i)
        index[data[static_cast<size_t>(i)]] = (4 - i / 5) * 5 + i % 5;
    EXPECT_EQ(index.size(), 25u) << "the numbered pixels stay apart";
    // The rect starts away from the origin on purpose: its position must not shift what is drawn,
    // and the picture is still read from (0, 0).
    const QImage picture = shadow.RenderShadow(QRect(QPoint(40, 30), size));
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < picture.height(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < picture.width(); ++x) {
            // These pixels are fully opaque, so the colour that pixel() returns equals the
            // premultiplied word in the data. A colour that is not in the data gives -1.
            const auto found = index.find(picture.pixel(x, y));
            rows.back().push_back(found == index.end() ? -1 : found->second);
        }
    }
    return rows;
}

// The expected pixels fit this sum: alpha is mask * alpha / 256, or the mask itself at alpha 255,
// and each channel is channel * alpha / 256, rounded down. For mask 200 and alpha 128 that gives
// 100 (0x64), then 200 * 100 / 256 = 78 (0x4E), 39 (0x27) and 19 (0x13). With hideOpaque a mask of
// 255 gives 0 instead.
TEST(FormShadowData, PremultipliesTheImageByTheMasksBlueUnderAlpha) {
    const struct {
        int maskBlue;
        bool hideOpaque;
        int alpha;
        uint32_t pixel;
    } cases[] = {
        {255, true, 255, 0x00000000},  {255, false, 255, 0xFFC76331}, {200, true, 128, 0x644E2713},
        {255, false, 128, 0x7F633118}, {0, false, 255, 0x00000000},   {128, true, 255, 0x80643219},
    };
    for (const auto& c : cases) {
        TNCTFormShadow shadow(nullptr, std::make_unique<NullShadowSurface>());
        shadow.SetHideOpaquePixels(c.hideOpaque);
        shadow.SetAlpha(c.alpha);
        // The mask's red and green, 7 and 9, differ from its blue in all the cases, so reading the
        // wrong channel would change the result.
        shadow.SetShadowParam(Solid({1, 1}, qRgb(200, 100, 50)), Solid({1, 1}, qRgb(7, 9, c.maskBlue)), {},
                              {1, 1}, 0, 0, 0, 0);
        ASSERT_EQ(shadow.ShadowData().size(), 1u);
        EXPECT_EQ(shadow.ShadowData()[0], c.pixel) << c.maskBlue << " " << c.hideOpaque << " " << c.alpha;
    }
}

// A skin with one "Shadow" record, whose mask is picture 0 (2 x 2, all
// 100) and whose image is picture 1, of imageSize.
std::string WriteSkin(const TestSupport::TempFolder& folder, QSize imageSize) {
    EXPECT_TRUE(
        Solid({2, 2}, qRgb(0, 0, 100)).save(QString::fromStdString((folder.Path() / "mask.png").string())));
    EXPECT_TRUE(Solid(imageSize, qRgb(0, 255, 0))
                    .save(QString::fromStdString((folder.Path() / "image.png").string())));
    // A second call in the same folder writes the same file names, which lets a test load a
    // changed skin into the same SkinData.
    return folder.WriteFile(
        "skin.ini",
        "[PICTURES]\ncount=2\n0=mask.png\n1=image.png\n"
        "[SKINCONTROLS]\ncount=1\n0=Shadow:formshadow\n"
        "[Shadow]\npictureindex=0\nskinrect=0,0,2,2\nrightbottompoint=2,2\nFormImageIndex=1\n");
}

TEST(FormShadowData, PicturesOfDifferentSizesGoBackToTheSkinAndNeverReplaceTheData) {
    const TestSupport::TempFolder folder;
    // Declared before the shadow, so that it is destroyed after the shadow that was given its
    // address.
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(WriteSkin(folder, {2, 2})));
    TNCTFormShadow shadow(nullptr, std::make_unique<NullShadowSurface>());
    shadow.SetSkinDataName("Shadow");
    shadow.SetSkinData(&skin);
    const std::vector<uint32_t> fromSkin = shadow.ShadowData();
    // Mask 100 gives alpha 0x64, and green 255 * 100 / 256 = 99 gives 0x63, for all four pixels.
    ASSERT_EQ(fromSkin, std::vector<uint32_t>(4, 0x64006300));

    // Matching pictures passed directly take the place of the skin's data. Red 255 under mask 128
    // gives 255 * 128 / 256 = 127, or 0x7F.
    shadow.SetShadowParam(Solid({1, 1}, qRgb(255, 0, 0)), Solid({1, 1}, qRgb(0, 0, 128)), {}, {1, 1}, 0, 0, 0,
                          0);
    ASSERT_EQ(shadow.ShadowData(), std::vector<uint32_t>{0x807F0000});
    // The mask is now 2 x 1 against an image of 1 x 1. The pair is refused, and the data goes back
    // to the skin's record rather than staying at the red pixel.
    shadow.SetShadowParam(Solid({1, 1}, qRgb(255, 0, 0)), Solid({2, 1}, qRgb(0, 0, 128)), {}, {1, 1}, 0, 0, 0,
                          0);
    EXPECT_EQ(shadow.ShadowData(), fromSkin) << "the skin's record is back";
    EXPECT_EQ(shadow.ShadowDataSize(), QSize(2, 2));

    // Now the skin itself has pictures that do not fit, 3 x 2 against 2 x 2, so there is nothing
    // valid to go back to and the last good data has to stay.
    ASSERT_TRUE(skin.LoadFromFile(WriteSkin(folder, {3, 2})));
    EXPECT_EQ(shadow.ShadowData(), fromSkin) << "an image that does not fit the mask keeps the old data";
    shadow.SetShadowParam(Solid({1, 1}, qRgb(255, 0, 0)), QImage(), {}, {1, 1}, 0, 0, 0, 0);
    EXPECT_EQ(shadow.ShadowData(), fromSkin);
}

// The grids fit these band widths: lt + 1 columns on the left and lt + 1 rows at the bottom, and 5
// - rb - 1 columns on the right and rows at the top, not below 0. The pixel next to the left and
// bottom bands fills the middle. With lt 1 and rb 3 that is two near, one far, and column 2
// repeated, as in 0 1 2 2 2 2 4.
TEST(FormShadowRender, NineSliceCountsRowsFromTheBottom) {
    using Grid = std::vector<std::vector<int>>;
    // With rb 4 the far bands are 5 - 4 - 1 = 0 wide, so the repeated middle row, source row 2,
    // reaches the top edge.
    const std::vector<int> rows1 = {10, 11, 12, 12, 12, 12, 12, 12, 12};
    const struct {
        const char* name;
        POINT lt;
        POINT rb;
        QSize size;
        Grid sources;
    } cases[] = {
        {"corners of 1 to 9 x 7",
         {1, 1},
         {4, 4},
         {9, 7},
         {rows1,
          rows1,
          rows1,
          rows1,
          rows1,
          {15, 16, 17, 17, 17, 17, 17, 17, 17},
          {20, 21, 22, 22, 22, 22, 22, 22, 22}}},
        {"corners of 1 near and 2 far to 7 x 7",
         {1, 1},
         {3, 3},
         {7, 7},
         {{0, 1, 2, 2, 2, 2, 4},
          {10, 11, 12, 12, 12, 12, 14},
          {10, 11, 12, 12, 12, 12, 14},
          {10, 11, 12, 12, 12, 12, 14},
          {10, 11, 12, 12, 12, 12, 14},
          {15, 16, 17, 17, 17, 17, 19},
          {20, 21, 22, 22, 22, 22, 24}}},
        {"a top corner of 2 lands on the bottom band",
         {1, 2},
         {5, 5},
         {4, 6},
         {{5, 6, 7, 7}, {5, 6, 7, 7}, {5, 6, 7, 7}, {10, 11, 12, 12}, {15, 16, 17, 17}, {20, 21, 22, 22}}},
        {"the mask's own size",
         {0, 0},
         {0, 0},
         {5, 5},
         {{0, 1, 2, 3, 4},
          {5, 6, 7, 8, 9},
          {10, 11, 12, 13, 14},
          {15, 16, 17, 18, 19},
          {20, 21, 22, 23, 24}}},
    };
    for (const auto& c : cases) {
        const Shadowed shadowed(nullptr);
        shadowed.Draw(c.lt, c.rb);
        EXPECT_EQ(Sources(*shadowed.shadow, c.size), c.sources) << c.name;
        // There is no form to own this shadow, so the test deletes it.
        delete shadowed.shadow;
    }
}

TEST(FormShadowRender, CornersBeyondTheMaskStayInsideIt) {
    // Corners that cross, lie outside the 5 x 5 mask or are negative. Reading beyond the mask
    // would show up as a pixel that matches no source, which is -1.
    const struct {
        POINT lt;
        POINT rb;
    } corners[] = {{{4, 4}, {5, 5}}, {{7, 7}, {-3, -3}}, {{9, 9}, {5, 5}}, {{-6, -6}, {12, 12}}};
    for (const auto& c : corners) {
        const Shadowed shadowed(nullptr);
        shadowed.Draw(c.lt, c.rb);
        // One size larger than the mask, one smaller, and one so narrow that the left and right
        // bands cannot both fit.
        for (const QSize size : {QSize(12, 12), QSize(3, 3), QSize(1, 9)}) {
            for (const auto& row : Sources(*shadowed.shadow, size))
                for (const int source : row) EXPECT_NE(source, -1) << c.lt.x << " " << size.width();
        }
        delete shadowed.shadow;
    }
}

TEST(FormShadowRender, AnEmptyRectOrNoDataGivesNoPicture) {
    const Shadowed shadowed(nullptr);
    EXPECT_TRUE(shadowed.shadow->RenderShadow(QRect(0, 0, 20, 20)).isNull()) << "no data yet";
    shadowed.Draw({1, 1}, {4, 4});
    // One pixel is less than the corners need, yet it is not empty and must still give a picture.
    EXPECT_FALSE(shadowed.shadow->RenderShadow(QRect(0, 0, 1, 1)).isNull());
    for (const QRect rect : {QRect(0, 0, 0, 5), QRect(0, 0, 5, 0), QRect(10, 10, -3, 5)})
        EXPECT_TRUE(shadowed.shadow->RenderShadow(rect).isNull()) << rect.width() << "x" << rect.height();
    delete shadowed.shadow;
}

// Four different widths, so that a swapped side changes the expected rect.
const QMargins kSpacing(3, 4, 5, 6);

// A top-level form at (100, 80), 200 x 120, with a shadow that reaches
// kSpacing beyond it; not shown yet. Frameless, so that the platform does not
// shift it to fit a frame around it after the fact.
class FormShadowState : public ::testing::Test {
protected:
    FormShadowState() : form(new QWidget(nullptr, Qt::FramelessWindowHint)), shadowed(form) {
        form->setGeometry(100, 80, 200, 120);
        shadowed.Draw({1, 1}, {4, 4}, kSpacing);
    }
    // Deleting the form also deletes the shadow. This body runs before the members are destroyed,
    // so the log is still there when the surface writes to it. A test that deletes the form itself
    // must set the pointer to null.
    ~FormShadowState() override { delete form; }

    QRect Expected() const { return form->frameGeometry().marginsAdded(kSpacing); }
    void Send(QEvent::Type type) const {
        QEvent event(type);
        // Delivered at once, without waiting for the event loop, so the effect can be checked on
        // the next line.
        QCoreApplication::sendEvent(form, &event);
    }

    QWidget* form;
    Shadowed shadowed;
    // Refers to the log held by shadowed, so it has to be declared after it.
    SurfaceLog& log = *shadowed.log;
};

TEST_F(FormShadowState, NothingHappensBeforeTheFormShows) {
    form->move(130, 90);
    form->resize(220, 100);
    Send(QEvent::ActivationChange);
    EXPECT_EQ(log.shows, 0);
    EXPECT_EQ(log.images, 0);
    EXPECT_FALSE(shadowed.shadow->UpdatePending());

    form->show();
    EXPECT_TRUE(log.visible);
    EXPECT_EQ(log.geometry, Expected());
    // The form is at (130, 90), 220 x 100. Taking off 3 and 4 gives (127, 86); adding 3 + 5 and 4
    // + 6 gives 228 x 110.
    EXPECT_EQ(log.geometry, QRect(127, 86, 228, 110));
    EXPECT_EQ(log.imageSize, log.geometry.size());
}

TEST_F(FormShadowState, AMoveMovesWithoutRenderingAndAResizeRenders) {
    form->show();
    const int images = log.images;
    form->move(150, 60);
    EXPECT_EQ(log.images, images);
    EXPECT_GT(log.moves, 0);
    EXPECT_EQ(log.geometry, Expected());

    form->resize(300, 200);
    EXPECT_GT(log.images, images);
    EXPECT_EQ(log.geometry, Expected());
    EXPECT_EQ(log.imageSize, QSize(308, 210));
}

TEST_F(FormShadowState, AHiddenMinimisedOrMaximisedFormHidesItsShadowUntilItIsBack) {
    // Each case puts the form back to normal and visible, which the next one relies on, as they
    // share one form.
    const struct {
        const char* name;
        std::function<void(QWidget&)> away;
        std::function<void(QWidget&)> back;
    } cases[] = {
        {"minimised", [](QWidget& f) { f.setWindowState(Qt::WindowMinimized); },
         [](QWidget& f) { f.setWindowState(Qt::WindowNoState); }},
        {"maximised", [](QWidget& f) { f.setWindowState(Qt::WindowMaximized); },
         [](QWidget& f) { f.setWindowState(Qt::WindowNoState); }},
        {"hidden", [](QWidget& f) { f.hide(); }, [](QWidget& f) { f.show(); }},
    };
    form->show();
    for (const auto& c : cases) {
        c.away(*form);
        EXPECT_FALSE(log.visible) << c.name;
        c.back(*form);
        EXPECT_TRUE(log.visible) << c.name;
        EXPECT_EQ(log.geometry, Expected()) << c.name;
    }
}

TEST_F(FormShadowState, ActivationRendersOnTheTimerWhichNeverShowsAHiddenShadow) {
    form->show();
    const int images = log.images;
    Send(QEvent::ActivationChange);
    EXPECT_TRUE(shadowed.shadow->UpdatePending());
    EXPECT_EQ(log.images, images) << "deferred";
    // Called directly instead of waiting for the timer, which keeps the test independent of real
    // time.
    shadowed.shadow->OnUpdateTimer();
    EXPECT_FALSE(shadowed.shadow->UpdatePending());
    EXPECT_EQ(log.images, images + 1);

    // An update is already pending when the form hides. When it comes due it must not bring the
    // shadow back without its form.
    Send(QEvent::ActivationChange);
    form->hide();
    const int shows = log.shows;
    shadowed.shadow->OnUpdateTimer();
    EXPECT_FALSE(log.visible);
    EXPECT_EQ(log.shows, shows);
}

TEST_F(FormShadowState, DisablingDetachesAndHides) {
    form->show();
    Send(QEvent::ActivationChange);
    shadowed.shadow->SetEnabled(false);
    EXPECT_FALSE(log.visible);
    EXPECT_FALSE(shadowed.shadow->UpdatePending());
    // From here on the form's events must have no effect, neither a render nor a show, although
    // the form itself is visible again.
    const int images = log.images;
    form->resize(250, 150);
    form->hide();
    form->show();
    EXPECT_EQ(log.images, images);
    EXPECT_FALSE(log.visible);

    shadowed.shadow->SetEnabled(true);
    EXPECT_TRUE(log.visible);
    // The form was resized while the shadow was off, so enabling has to take the current geometry
    // and not the last one it saw.
    EXPECT_EQ(log.geometry, Expected());
}

TEST_F(FormShadowState, DestroyingTheFormTakesTheShadowAlong) {
    form->show();
    Send(QEvent::ActivationChange);
    delete form;
    // Keeps the fixture's destructor from deleting the form a second time.
    form = nullptr;
    EXPECT_TRUE(shadowed.shadow.isNull());
    EXPECT_FALSE(log.alive);
}

TEST(FormShadowSkin, ARecordWithoutAnImageNeverShowsTheSurface) {
    const TestSupport::TempFolder folder;
    const std::string synthetic = folder.WriteFile(
        "skin.ini",
        "[SKINCONTROLS]\ncount=1\n0=FormNoShadow:formshadow\n"
        "[FormNoShadow]\npictureindex=0\nskinrect=0,0,2,2\nFormImageIndex=-1\nLeftSpacing=4\n"
        "[PICTURES]\ncount=1\n0=mask.png\n");
    ASSERT_TRUE(
        Solid({2, 2}, qRgb(0, 0, 100)).save(QString::fromStdString((folder.Path() / "mask.png").string())));
    // The same checks run on a small skin written here and on the skin that the build names, so
    // the shipped record is held to the same rule.
    for (const std::string& path : {synthetic, std::string(TESSALY_SHIPPED_SKIN)}) {
        Skin::SkinData skin;
        ASSERT_TRUE(skin.LoadFromFile(path)) << path;
        ASSERT_GE(skin.GetControlIndex("FormNoShadow"), 0) << path;
        QWidget form;
        form.setGeometry(10, 10, 100, 80);
        auto log = std::make_shared<SurfaceLog>();
        auto* shadow = new TNCTFormShadow(&form, std::make_unique<RecordingSurface>(log));
        shadow->SetSkinDataName("FormNoShadow");
        shadow->SetSkinData(&skin);
        form.show();
        form.resize(120, 90);
        // Resizing or showing may have asked for an update. Even one that comes due has no data to
        // draw and must not show the surface.
        shadow->OnUpdateTimer();
        EXPECT_EQ(log->shows, 0) << path;
        EXPECT_TRUE(shadow->ShadowData().empty()) << path;
    }
}

}  // namespace
