// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/SkinCustomControl.h"

#include <gtest/gtest.h>
#include <memory>

#include "SkinTestSupport.h"
#include "platform/skin/PackRecords.h"
#include "support/TempFolder.h"

namespace {

// Checks how a control finds its record in the skin data and what it draws with or without one.
// SkinFolder writes skins around a single nine-block picture, SkinData loads them, and the control
// looks its name up and renders. Whether a record was used shows in the pixels: nine-sliced blocks
// with one, this plain colour without. Each SkinFolder must outlive the loads made from it, and
// the tests cover skin data that is reloaded, exchanged or destroyed under a living control.
const QColor kDefaultLook(40, 80, 120);

// A control that draws track-bar records only, and a solid colour without one.
class TrackBarLike : public Skin::SkinCustomControl {
public:
    // 15 x 12 leaves 9 x 6 between the 3-pixel corners of a 9 x 9 picture, so both axes stretch,
    // and by different factors.
    TrackBarLike() { resize(15, 12); }
    // Gives the index only when the named record is of this class, else -1; the test with "box",
    // an edit record, relies on it.
    int32_t GetSkinData() override { return GetSkinDataOf<Skin::SkinTrackBarRecord>(); }

protected:
    void CreateControlDefaultImage(QImage& image) const override { image.fill(kDefaultLook); }
};

// The same, blending its parts itself: RenderSkinImage leaves its image as drawn.
class BlendsItsOwnParts : public TrackBarLike {
protected:
    bool AlphaBlendsWholeImage() const override { return false; }
};

// The nine blocks as the skin's one picture, under a skin whose records are
// the entries given for its control section, each drawing the whole picture;
// the track bar "slider" has the blocks' corner points.
class SkinFolder {
public:
    SkinFolder() {
        // PNG keeps every pixel as it is, so the tests can compare colours exactly after loading.
        TestSupport::NineBlocks().save(QString::fromStdString((fFolder.Path() / "atlas.png").string()));
    }

    std::string Write(const std::string& name, const std::string& controls) const {
        return fFolder.WriteFile(
            name, "[PICTURES]\ncount=1\n0=atlas.png\n[SKINCONTROLS]\n" + controls + "[slider]\n" + kWhole +
                      "lefttoppoint=3,3\nrightbottompoint=6,6\n" + "[box]\n" + kWhole + "[plain]\n" + kWhole);
    }
    std::string Missing() const { return (fFolder.Path() / "missing.ini").string(); }

private:
    static constexpr const char* kWhole = "pictureindex=0\nskinrect=0,0,9,9\n";
    TestSupport::TempFolder fFolder;
};

// The number before each name is also the index expected for it: slider 0, box 1, plain 2.
const char* const kThreeRecords = "count=3\n0=slider:trackbar\n1=box:edit\n2=plain:button\n";

// QImage's comparison takes the format into account, so this one has to match that of the rendered
// image.
QImage Filled(QSize size, const QColor& color) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

TEST(SkinCustomControl, DrawsARecordOfItsClassAndElseItsDefaultLook) {
    const SkinFolder folder;
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(folder.Write("skin.ini", kThreeRecords)));
    const struct {
        const char* what;
        bool withSkin;
        const char* name;
        int32_t index;
    } cases[] = {
        {"no skin data", false, "slider", -1},
        {"a record of its class", true, "slider", 0},
        {"a record of another class", true, "box", -1},
        {"a name no record has", true, "none", -1},
    };
    for (const auto& c : cases) {
        TrackBarLike control;
        if (c.withSkin) control.SetSkinData(&skin);
        // In the case without skin data the name is a good one, so the -1 comes from the missing
        // data alone.
        control.SetSkinDataName(c.name);
        EXPECT_EQ(control.SkinIndex(), c.index) << c.what;
        const QImage image = control.RenderSkinImage();
        if (c.index >= 0) {
            EXPECT_TRUE(TestSupport::IsNineSliced(image)) << c.what;
            // grab runs the widget's paint code; the conversion brings its result to the format of
            // the rendered image before they are compared.
            EXPECT_EQ(control.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), image)
                << "paints what it renders";
        } else {
            EXPECT_EQ(image, Filled(control.size(), kDefaultLook)) << c.what;
        }
    }
}

TEST(SkinCustomControl, TheBaseStretchesAnyRecordByItsCornerPoints) {
    const SkinFolder folder;
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(folder.Write("skin.ini", kThreeRecords)));
    Skin::SkinCustomControl control;
    control.SetSkinData(&skin);
    control.resize(15, 12);
    control.SetSkinDataName("slider");
    EXPECT_TRUE(TestSupport::IsNineSliced(control.RenderSkinImage()));

    // A root record has no corners: the whole rect stretches, here twice over.
    control.SetSkinDataName("plain");
    // Twice 9 on both axes, so source pixel x / 2, y / 2 is exact: target columns 16 and 17 both
    // show source column 8.
    control.resize(18, 18);
    const QImage image = control.RenderSkinImage();
    const QImage blocks = TestSupport::NineBlocks();
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x)
            ASSERT_EQ(image.pixel(x, y), blocks.pixel(x / 2, y / 2)) << x << ", " << y;
}

TEST(SkinCustomControl, FollowsTheLoadsOfItsSkinDataOnly) {
    const SkinFolder folder;
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(folder.Write("a.ini", kThreeRecords)));
    TrackBarLike control;
    control.SetSkinData(&skin);
    control.SetSkinDataName("slider");
    ASSERT_EQ(control.SkinIndex(), 0);

    // Starts at a value other than the expected -1, so the check fails if the signal never comes.
    int32_t indexDuringLoad = 0;
    // Connected after SetSkinData, because Qt calls slots in the order of their connection:
    // whatever the control connected there has run when this one reads the index.
    QObject::connect(&skin, &Skin::SkinData::aboutToChange, [&] { indexDuringLoad = control.SkinIndex(); });
    // The slider moves from place 0 to 1, so an index kept from the old skin would be wrong.
    ASSERT_TRUE(skin.LoadFromFile(folder.Write("b.ini", "count=2\n0=plain:button\n1=slider:trackbar\n")));
    EXPECT_EQ(indexDuringLoad, -1) << "the records go at the start of a load";
    EXPECT_EQ(control.SkinIndex(), 1) << "and are found anew at its end";

    EXPECT_FALSE(skin.LoadFromFile(folder.Missing()));
    EXPECT_EQ(control.SkinIndex(), 1) << "a failed load keeps the record";
    EXPECT_TRUE(TestSupport::IsNineSliced(control.RenderSkinImage()));

    // Held by pointer so that it can be destroyed below while the control still refers to it.
    auto other = std::make_unique<Skin::SkinData>();
    ASSERT_TRUE(other->LoadFromFile(folder.Write("c.ini", kThreeRecords)));
    control.SetSkinData(other.get());
    EXPECT_EQ(control.SkinIndex(), 0);
    // A skin without records would turn the index to -1 if the control still listened; the slot
    // above reads 0 during this load instead.
    ASSERT_TRUE(skin.LoadFromFile(folder.Write("d.ini", "count=0\n")));
    EXPECT_EQ(indexDuringLoad, 0) << "the former skin data is no longer followed";
    EXPECT_EQ(control.SkinIndex(), 0);

    // The control has to let go of the pointer by itself and return to its default look; nothing
    // tells it to here.
    other.reset();
    EXPECT_EQ(control.SkinData(), nullptr);
    EXPECT_EQ(control.SkinIndex(), -1);
    EXPECT_EQ(control.RenderSkinImage(), Filled(control.size(), kDefaultLook));
}

TEST(SkinCustomControl, AlphaBlendDrawsWithTheOpacityOfItsValue) {
    // The value is kept within 0 to 255, so 300 becomes 255 and -5 becomes 0. With blending off
    // 128 is still kept, but the image stays opaque.
    const struct {
        bool alphaBlend;
        int value;
        int keptValue;
        int alpha;
    } cases[] = {
        {false, 128, 128, 255}, {true, 128, 128, 128}, {true, 255, 255, 255},
        {true, 0, 0, 0},        {true, 300, 255, 255}, {true, -5, 0, 0},
    };
    for (const auto& c : cases) {
        TrackBarLike control;
        control.SetAlphaBlend(c.alphaBlend);
        control.SetAlphaBlendValue(c.value);
        EXPECT_EQ(control.AlphaBlendValue(), c.keptValue);
        // The look is one flat colour, so one pixel speaks for the whole image; the tolerance of 1
        // allows for rounding.
        EXPECT_NEAR(qAlpha(control.RenderSkinImage().pixel(7, 6)), c.alpha, 1)
            << c.alphaBlend << " " << c.value;
        BlendsItsOwnParts own;
        own.SetAlphaBlend(c.alphaBlend);
        own.SetAlphaBlendValue(c.value);
        EXPECT_EQ(own.RenderSkinImage(), Filled(own.size(), kDefaultLook)) << "left as drawn";
    }
}

}  // namespace
