// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/DrawItem.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "TestDrawItem.h"
#include "platform/GdiShapes.h"
#include "support/TempFolder.h"
#include "timeline/TimelineDrawing.h"

namespace {

using Platform::POINT;
using Platform::RECT;
using Platform::RGB;
using Platform::TColor;
using Strings = std::vector<std::string>;
using TimelineTest::TestDrawItem;

// The caller owns the widget and items get only a bare pointer through SetParent. Its size matters
// because IsVisible measures an item's rectangle against it.
std::unique_ptr<Skin::SkinCustomControl> Control(int width, int height) {
    auto control = std::make_unique<Skin::SkinCustomControl>();
    control->resize(width, height);
    return control;
}

// NeedRedraw and AppearanceChanged start raised, so a test that looks for a change has to clear
// them first. A ColorMask of 0 means that no colour has been set through its own setter, and -1 in
// Index and SkinIndex stands for none.
TEST(DrawItem, StartsShownEnabledUnselectedWithItsStateZero) {
    const TestDrawItem item;
    EXPECT_TRUE(item.Visible());
    EXPECT_TRUE(item.Enabled());
    EXPECT_FALSE(item.Selected());
    EXPECT_TRUE(item.NeedRedraw);
    EXPECT_TRUE(item.AppearanceChanged);
    EXPECT_EQ(item.MouseAction, 0);
    EXPECT_FALSE(item.CursorAccepted);
    EXPECT_EQ(item.VisibleEndPixel, 0);
    EXPECT_EQ(item.PlacementMark, 0);
    EXPECT_EQ(item.Index, -1);
    EXPECT_EQ(item.ColorMask(), 0u);
    EXPECT_EQ(item.TLTextAlign(), alsCenterCenter);
    EXPECT_EQ(item.Style(), sFlatRect);
    EXPECT_EQ(item.SkinIndex(), -1);
    EXPECT_EQ(item.Tooltip(), nullptr);
    EXPECT_EQ(item.ItemKind(), ikSelection);
}

// Each case starts from a fresh item put in a state, with AppearanceChanged
// cleared and the log emptied, then makes one change.
TEST(DrawItem, ChangesRedrawOnlyWhatTheyShowAndMarkTheColoursSetOneByOne) {
    using Act = std::function<void(TestDrawItem&)>;
    const auto none = [](TestDrawItem&) {};
    const auto selected = [](TestDrawItem& item) { item.SetSelected(true); };
    const auto disabled = [](TestDrawItem& item) { item.SetEnabled(false); };
    const auto gradient = [](TestDrawItem& item) { item.SetGradient(true); };
    // The log column is the exact sequence the change must add, empty when it must add nothing.
    // The mask column holds only the bits the change adds, and appearance is the value of
    // AppearanceChanged afterwards, which setup cannot influence because the flag is cleared in
    // between.
    const struct {
        const char* what;
        Act setup;
        Act change;
        Strings log;
        uint32_t mask;
        bool appearance;
    } cases[] = {
        {"select", none, [](TestDrawItem& i) { i.SetSelected(true); }, {"redraw", "select"}, 0, true},
        {"deselect", selected, [](TestDrawItem& i) { i.SetSelected(false); }, {"redraw"}, 0, true},
        {"select a disabled item", disabled, [](TestDrawItem& i) { i.SetSelected(true); }, {}, 0, false},
        {"deselect a disabled item",
         [](TestDrawItem& i) {
             // Selecting comes first because selecting an item that is already disabled has no
             // visible effect, as the case above shows. The change then meets an item that is both
             // selected and disabled.
             i.SetSelected(true);
             i.SetEnabled(false);
         },
         [](TestDrawItem& i) { i.SetSelected(false); },
         {},
         0,
         false},
        {"back colour", none, [](TestDrawItem& i) { i.SetBackColor(5); }, {"redraw"}, 0x2, false},
        {"back colour it has", none, [](TestDrawItem& i) { i.SetBackColor(0); }, {}, 0, false},
        {"back colour when selected", selected, [](TestDrawItem& i) { i.SetBackColor(5); }, {}, 0x2, false},
        {"back colour when disabled", disabled, [](TestDrawItem& i) { i.SetBackColor(5); }, {}, 0x2, false},
        {"end back colour", none, [](TestDrawItem& i) { i.SetEndBackColor(5); }, {}, 0x4, false},
        {"end back colour with gradient",
         gradient,
         [](TestDrawItem& i) { i.SetEndBackColor(5); },
         {"redraw"},
         0x4,
         false},
        {"disabled colour", none, [](TestDrawItem& i) { i.SetDisabledColor(5); }, {}, 0x8, false},
        {"disabled colour when disabled",
         disabled,
         [](TestDrawItem& i) { i.SetDisabledColor(5); },
         {"redraw"},
         0x8,
         false},
        {"end disabled colour when disabled",
         disabled,
         [](TestDrawItem& i) { i.SetEndDisabledColor(5); },
         {},
         0x10,
         false},
        {"selected colour", none, [](TestDrawItem& i) { i.SetSelectedColor(5); }, {}, 0x20, false},
        {"selected colour when selected",
         selected,
         [](TestDrawItem& i) { i.SetSelectedColor(5); },
         {"redraw"},
         0x20,
         false},
        {"end selected colour when selected, with gradient",
         [](TestDrawItem& i) {
             // Both states are needed here: without a gradient an end colour asks for no redraw,
             // as the end back and end disabled cases show.
             i.SetSelected(true);
             i.SetGradient(true);
         },
         [](TestDrawItem& i) { i.SetEndSelectedColor(5); },
         {"redraw"},
         0x40,
         false},
        {"border colour", none, [](TestDrawItem& i) { i.SetBorderColor(5); }, {"redraw"}, 0x1, true},
        {"disabled border colour",
         none,
         [](TestDrawItem& i) { i.SetDisabledBorderColor(5); },
         {"redraw"},
         0x2000,
         true},
        {"selected border colour",
         none,
         [](TestDrawItem& i) { i.SetSelectedBorderColor(5); },
         {"redraw"},
         0x4000,
         true},
        {"border colour it has", none, [](TestDrawItem& i) { i.SetBorderColor(0); }, {}, 0, false},
        {"colour set",
         none,
         [](TestDrawItem& i) {
             // Assigning a whole set is the other way to give an item its colours. It must leave
             // the mask at 0, since the bits stand only for colours that went through their own
             // setters.
             TORBDrawItemColor2 colors;
             i.AssignColors(colors);
         },
         {},
         0,
         false},
        {"hide", none, [](TestDrawItem& i) { i.SetVisible(false); }, {"redraw"}, 0, false},
        {"hide, told to the owner",
         [](TestDrawItem& i) {
             // With a handler in place the log holds "visible" and no "redraw", so telling the
             // owner takes the place of the item's own redraw request. The handler is stored in
             // the item it refers to, so the reference cannot outlive its target.
             i.OnItemVisibleChange = [&i](TORBDrawItem2*) { i.Log.push_back("visible"); };
         },
         [](TestDrawItem& i) { i.SetVisible(false); },
         {"visible"},
         0,
         false},
        {"show",
         [](TestDrawItem& i) { i.SetVisible(false); },
         [](TestDrawItem& i) { i.SetVisible(true); },
         {"redraw"},
         0,
         true},
        {"disable", none, [](TestDrawItem& i) { i.SetEnabled(false); }, {"redraw"}, 0, true},
        {"gradient", none, [](TestDrawItem& i) { i.SetGradient(true); }, {"redraw"}, 0, true},
        {"style", none, [](TestDrawItem& i) { i.SetStyle(sRect3D); }, {"redraw"}, 0, false},
        {"style it has", none, [](TestDrawItem& i) { i.SetStyle(sFlatRect); }, {}, 0, false},
        {"alignment", none, [](TestDrawItem& i) { i.SetTLTextAlign(alsLeftTop); }, {"redraw"}, 0, false},
        {"caption", none, [](TestDrawItem& i) { i.SetCaption("Title"); }, {"redraw"}, 0, false},
        {"hint", none, [](TestDrawItem& i) { i.SetHint("Title"); }, {}, 0, false},
        {"another font",
         none,
         [](TestDrawItem& i) {
             // The font dies when the lambda returns, so the item must take its contents and not
             // keep its address.
             TimelineFont font;
             font.SetHeight(-20);
             i.SetFont(&font);
         },
         {"redraw"},
         0,
         false},
        {"its own font", none, [](TestDrawItem& i) { i.SetFont(i.GetFont()); }, {}, 0, false},
        {"skin name", none, [](TestDrawItem& i) { i.SetSkinName("ORBLine"); }, {"skin", "redraw"}, 0, false},
    };
    for (const auto& c : cases) {
        TestDrawItem item;
        c.setup(item);
        // Taken after setup, so only the bits added by the change itself are compared.
        const uint32_t maskBefore = item.ColorMask();
        // A new item starts with this flag raised and setups such as selecting raise it too, so it
        // can only be cleared here, between setup and change.
        item.AppearanceChanged = false;
        item.Log.clear();
        c.change(item);
        EXPECT_EQ(item.Log, c.log) << c.what;
        // Equality leaves no room for an extra bit or a lost one: with 0 before and 0x2 in the
        // case, only 0x2 passes.
        EXPECT_EQ(item.ColorMask(), maskBefore | c.mask) << c.what;
        EXPECT_EQ(item.AppearanceChanged, c.appearance) << c.what;
    }
}

// The table above watches redraws and marks. Here the values are read back after setters that ask
// for no redraw, so that a skipped redraw is not taken for a skipped store.
TEST(DrawItem, KeepsWhatTheSettersStore) {
    TestDrawItem item;
    item.SetSelected(true);
    // The item is selected at this point, which is the state where a new back colour logs nothing.
    item.SetBackColor(RGB(1, 2, 3));
    // Disabling has to come between selecting and deselecting, so that the deselection acts on a
    // disabled item.
    item.SetEnabled(false);
    item.SetSelected(false);
    TimelineFont font;
    // A negative height counts as a size in pixels, so -20 must come back as a PixelSize of 20.
    font.SetHeight(-20);
    item.SetFont(&font);
    EXPECT_EQ(item.GetBackColor(), RGB(1, 2, 3)) << "stored without a redraw";
    EXPECT_FALSE(item.Selected()) << "a disabled item can still be deselected";
    EXPECT_EQ(item.GetFont()->PixelSize(), 20);
    EXPECT_NE(item.GetFont(), &font) << "the font is copied";
}

// The limits are inclusive on all four sides: for the 100 by 50 control, right and bottom may be 0
// or more, left at most 100 and top at most 50. Without a parent there is no size to compare with,
// so only the two lower limits remain: a rectangle at 1000 passes, while a right edge of -1 still
// fails.
TEST(DrawItem, IsVisibleWhileItsRectangleTouchesTheParent) {
    const auto control = Control(100, 50);
    const struct {
        const char* what;
        bool withParent;
        RECT rect;
        bool visible;
    } cases[] = {
        {"inside", true, {10, 10, 20, 20}, true},
        {"right edge negative", true, {-20, 10, -1, 20}, false},
        {"bottom edge negative", true, {10, -20, 20, -1}, false},
        {"right edge at zero", true, {-20, 10, 0, 20}, true},
        {"bottom edge at zero", true, {10, -20, 20, 0}, true},
        {"top at the height", true, {10, 50, 20, 60}, true},
        {"top beyond the height", true, {10, 51, 20, 60}, false},
        {"left at the width", true, {100, 10, 110, 20}, true},
        {"left beyond the width", true, {101, 10, 110, 20}, false},
        {"far off without a parent", false, {1000, 1000, 1010, 1010}, true},
        {"negative without a parent", false, {-20, 10, -1, 20}, false},
    };
    for (const auto& c : cases) {
        TestDrawItem item;
        if (c.withParent) item.SetParent(control.get());
        item.SetDrawRect(c.rect, false);
        EXPECT_EQ(item.IsVisible(), c.visible) << c.what;
    }
    // The rectangle is within the limits, so only the flag set by SetVisible can turn the answer
    // to false.
    TestDrawItem hidden;
    hidden.SetDrawRect({10, 10, 20, 20}, false);
    hidden.SetVisible(false);
    EXPECT_FALSE(hidden.IsVisible());
}

TEST(DrawItem, ARectangleOfAnotherSizeNeedsARedraw) {
    TestDrawItem item;
    item.SetDrawRect({10, 20, 60, 40}, false);
    // Right and bottom are exclusive: 60 - 10 gives 50 and 40 - 20 gives 20, with nothing added.
    EXPECT_EQ(item.DrawWidth(), 50);
    EXPECT_EQ(item.DrawHeight(), 20);
    EXPECT_EQ(item.LastDrawRect(), (RECT{10, 20, 60, 40}));
    // The flag is raised from the start, so it has to be lowered before a move can show that it
    // stays down.
    item.NeedRedraw = false;
    // From 30 to 80 and from 0 to 20 is again 50 by 20, so only the position differs.
    item.SetDrawRect({30, 0, 80, 20}, false);
    EXPECT_FALSE(item.NeedRedraw) << "moved only";
    // One pixel more, 81 - 30 = 51, is enough to count as another size.
    item.SetDrawRect({30, 0, 81, 20}, false);
    EXPECT_TRUE(item.NeedRedraw);
    EXPECT_TRUE(item.Log.empty()) << "the owner is not asked";
}

// An empty optional means that no tooltip covers the point, which keeps that case apart from a
// tooltip whose text is empty.
std::optional<std::string> HintAt(QWidget* control, POINT point) {
    const auto tip = TTooltipWnd::TipAt(control, point);
    return tip ? std::optional(tip->text) : std::nullopt;
}

// The steps build on each other: the tooltip is made, follows the hint, the rectangle and the
// visibility, is dropped, is made again and finally changes parent. Each check asks the control
// what it would show at a point, so it sees what the tooltip window knows and not only what the
// item stores.
TEST(DrawItem, OwnsATooltipOverItsRectangleWhileItShowsHints) {
    const auto control = Control(200, 100);
    TestDrawItem item;
    item.SetParent(control.get());
    item.SetDrawRect({10, 20, 60, 40}, false);
    item.SetHint("one");
    // This call makes the tooltip, so the parent, rectangle and hint are all given before it.
    item.SetShowHint(true);
    ASSERT_NE(item.Tooltip(), nullptr);
    // One entry for the whole sequence: setting the parent, rectangle and hint logs nothing, and
    // the tool rectangle is asked for once.
    EXPECT_EQ(item.Log, Strings{"tool rect"});
    EXPECT_EQ(HintAt(control.get(), {30, 30}), "one");

    item.SetHint("two");
    EXPECT_EQ(HintAt(control.get(), {30, 30}), "two") << "the hint follows";
    // The new rectangle does not overlap the old one, so (110, 5) must start to answer and (30,
    // 30) must stop.
    item.SetDrawRect({100, 0, 120, 10}, false);
    EXPECT_EQ(HintAt(control.get(), {110, 5}), "two") << "so does the rectangle";
    EXPECT_EQ(HintAt(control.get(), {30, 30}), std::nullopt);
    item.SetVisible(false);
    EXPECT_EQ(HintAt(control.get(), {110, 5}), std::nullopt) << "a hidden item shows no hint";
    item.SetVisible(true);
    EXPECT_EQ(HintAt(control.get(), {110, 5}), "two");

    item.SetShowHint(false);
    EXPECT_EQ(item.Tooltip(), nullptr);
    EXPECT_EQ(HintAt(control.get(), {110, 5}), std::nullopt);
    // No tooltip exists now, so these two changes can only be kept by the item. The tooltip made
    // next must take both from there.
    item.SetHint("three");
    item.SetDrawRect({0, 50, 40, 90}, false);
    item.SetShowHint(true);
    EXPECT_EQ(HintAt(control.get(), {20, 70}), "three")
        << "a new tooltip with the current hint and rectangle";

    const auto other = Control(200, 100);
    // Changing the parent must do two things, take the tooltip from the old control and put it on
    // the new one, so both controls are asked about the same point.
    item.SetParent(other.get());
    EXPECT_EQ(HintAt(control.get(), {20, 70}), std::nullopt);
    EXPECT_EQ(HintAt(other.get(), {20, 70}), "three") << "the tooltip moves with the parent";
}

// Unlike the test for IsVisible, this one excludes the right and bottom edges: for {10, 20, 60,
// 40} the point (59, 39) is the last one inside, and x = 60 or y = 40 is already out. DblClick
// both returns the answer and calls the handler, and the two must agree.
TEST(DrawItem, ADoubleClickInsideTheRectangleIsTheItemsAndTold) {
    TestDrawItem item;
    QObject timeline;
    // The handler's sender must be this object and not the item, which comes as the second
    // argument.
    item.EventSender = &timeline;
    item.SetDrawRect({10, 20, 60, 40}, false);
    std::vector<POINT> told;
    item.OnDblClick = [&](QObject* sender, TORBDrawItem2* clicked, int param) {
        EXPECT_EQ(sender, &timeline);
        EXPECT_EQ(clicked, &item);
        EXPECT_EQ(param, 0);
        // Only the number of entries matters, so an empty point is enough to count a call.
        told.push_back({});
    };
    const struct {
        POINT point;
        bool inside;
    } cases[] = {{{10, 20}, true}, {{59, 39}, true}, {{60, 30}, false}, {{30, 40}, false}, {{9, 30}, false}};
    for (const auto& c : cases) {
        // Item and handler serve all the points, so the calls counted for one point must not carry
        // over to the next.
        told.clear();
        EXPECT_EQ(item.DblClick(c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(told.size(), c.inside ? 1u : 0u) << c.point.x << "," << c.point.y;
    }
}

TEST(DrawItem, AsksTheTimelineForPixelsOfALength) {
    TestDrawItem item;
    EXPECT_EQ(item.SampleToPixel(7), 7) << "alone, a length is its pixels";
    // The sum is 4294967303, and cutting it to 32 bits drops the 4294967296 and leaves 7.
    EXPECT_EQ(item.SampleToPixel((int64_t{1} << 32) + 7), 7) << "the low 32 bits";
    // Any request other than ipLenToPixel would get -1, so the 15 below, which is 30 / 2, also
    // proves that the item asks with the right code.
    item.OnGetParentParametr = [](TORBTLIntParam code, int64_t value) {
        return code == ipLenToPixel ? value / 2 : -1;
    };
    EXPECT_EQ(item.SampleToPixel(30), 15);
}

TEST(DrawItem, KeepsCopiesOfItsParametersByIndex) {
    TestDrawItem item;
    // AddParam returns the index of the new parameter, so on an empty list the answers run 0, 1,
    // 2.
    EXPECT_EQ(item.AddParam(Platform::Variant(int32_t{1})), 0);
    EXPECT_EQ(item.AddParam(Platform::Variant(std::string("two"))), 1);
    EXPECT_EQ(item.AddParam(Platform::Variant::Boolean(true)), 2);
    item.SetParam(1, Platform::Variant(std::string("2")));
    // With three parameters the last index is 2. Index 3 must not append and -1 must not reach the
    // last one: both calls are ignored.
    item.SetParam(3, Platform::Variant(int32_t{9}));
    item.SetParam(-1, Platform::Variant(int32_t{9}));
    // Removing the first shifts the others down, so "2" moves to index 0 and true to index 1. The
    // call with 5 after it is out of range and changes nothing.
    item.RemoveParam(0);
    item.RemoveParam(5);
    ASSERT_EQ(item.ParamCount(), 2);
    EXPECT_EQ(item.GetParam(0), Platform::Variant(std::string("2")));
    EXPECT_EQ(item.GetParam(1), Platform::Variant::Boolean(true));
    // Reading outside the list gives an empty Variant instead of failing, at either end.
    EXPECT_TRUE(item.GetParam(2).IsEmpty());
    EXPECT_TRUE(item.GetParam(-1).IsEmpty());
    item.ClearParams();
    EXPECT_EQ(item.ParamCount(), 0);
}

// A skin of two pictures whose records are named for what they test.
class SkinFolder {
public:
    // Both colours are written to the ini file as decimal numbers, so 0x336699 stands there as
    // 3368601. They differ from each other so that a test can tell which of them a getter
    // returned.
    static constexpr TColor kFace = 0x336699;
    static constexpr TColor kShadow = 0x112233;

    SkinFolder() {
        // Each picture has one colour of its own, red for the atlas and black for the mask, so a
        // mix-up of the two shows in a comparison.
        Picture(Qt::red).save(Path("atlas.png"));
        Picture(Qt::black).save(Path("mask.png"));
        // The place in SKINCONTROLS is the index a lookup reports, so ORBSelection is 0 and
        // BadMask is 3. With count=2 the valid picture indexes are 0 and 1, which puts 2 in
        // BeyondList and 7 in BadMask outside the list.
        fIni = fFolder.WriteFile(
            "skin.ini", "[SKINCOLORS]\ncBtnFace=" + std::to_string(kFace) +
                            "\ncBtnShadow=" + std::to_string(kShadow) +
                            "\n[PICTURES]\ncount=2\n0=atlas.png\n1=mask.png\n"
                            "[SKINCONTROLS]\ncount=4\n0=ORBSelection:selection\n1=NoPicture:selection\n"
                            "2=BeyondList:selection\n3=BadMask:selection\n"
                            "[ORBSelection]\npictureindex=0\nmaskpictureindex=1\n"
                            "[NoPicture]\npictureindex=-1\nmaskpictureindex=1\n"
                            "[BeyondList]\npictureindex=2\n"
                            "[BadMask]\npictureindex=0\nmaskpictureindex=7\n");
    }
    const std::string& Ini() const { return fIni; }
    // This makes both the files and the images they are compared with. PNG loses nothing, so a
    // loaded picture can be expected to equal a fresh one.
    static QImage Picture(Qt::GlobalColor color) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }

private:
    QString Path(const char* name) const { return QString::fromStdString((fFolder.Path() / name).string()); }

    TestSupport::TempFolder fFolder;
    std::string fIni;
};

TEST(DrawItemSkin, FindsItsRecordAndPicturesByName) {
    const SkinFolder folder;
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(folder.Ini()));
    // Never loaded, so it is a skin object without any records, which is a different case from a
    // null pointer.
    Skin::SkinData emptySkin;
    // A record counts only when its picture index is in the list. Otherwise the index stays -1 and
    // the mask is left out as well, even a valid one as in NoPicture. A bad mask costs only the
    // mask: BadMask still gives index 3 and its picture.
    const struct {
        const char* what;
        bool withParent;
        Skin::SkinData* skin;
        const char* name;
        int32_t index;
        bool picture;
        bool mask;
    } cases[] = {
        {"no parent", false, &skin, "ORBSelection", -1, false, false},
        {"no skin data", true, nullptr, "ORBSelection", -1, false, false},
        {"an empty skin", true, &emptySkin, "ORBSelection", -1, false, false},
        {"no record of the name", true, &skin, "ORBLine", -1, false, false},
        {"no picture", true, &skin, "NoPicture", -1, false, false},
        {"a picture beyond the list", true, &skin, "BeyondList", -1, false, false},
        {"a mask beyond the list", true, &skin, "BadMask", 3, true, false},
        {"a record with both pictures", true, &skin, "ORBSelection", 0, true, true},
    };
    for (const auto& c : cases) {
        const auto control = Control(100, 50);
        control->SetSkinData(c.skin);
        TestDrawItem item;
        if (c.withParent) item.SetParent(control.get());
        item.SetSkinName(c.name);
        // The lookup comes last because the parent, its skin and the name all decide the result.
        item.GetSkinData();
        EXPECT_EQ(item.SkinIndex(), c.index) << c.what;
        // Where no picture is expected, the item must hold a null image, which is what QImage()
        // compares equal to.
        EXPECT_EQ(item.SkinPicture(), c.picture ? SkinFolder::Picture(Qt::red) : QImage()) << c.what;
        EXPECT_EQ(item.SkinMaskPicture(), c.mask ? SkinFolder::Picture(Qt::black) : QImage()) << c.what;
    }
}

TEST(DrawItemSkin, ASkinDecidesTheColoursWhileTheItemStillRecordsItsOwn) {
    const SkinFolder folder;
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(folder.Ini()));
    // The expected value comes from ChangeColor itself, so the test fixes which base colour and
    // which step are used, not the arithmetic.
    const TColor lighter = ChangeColor(SkinFolder::kFace, 30);
    // Pointers to member functions let one loop run all the setter and getter pairs. The skinned
    // column shows the pattern: borders take the shadow colour, back and disabled colours the face
    // colour, and selected colours the changed face colour.
    const struct {
        const char* what;
        void (TORBDrawItem2::*set)(TColor);
        TColor (TORBDrawItem2::*get)() const;
        TColor skinned;
        uint32_t bit;
    } cases[] = {
        {"border", &TORBDrawItem2::SetBorderColor, &TORBDrawItem2::GetBorderColor, SkinFolder::kShadow, 0x1},
        {"disabled border", &TORBDrawItem2::SetDisabledBorderColor, &TORBDrawItem2::GetDisabledBorderColor,
         SkinFolder::kShadow, 0x2000},
        {"selected border", &TORBDrawItem2::SetSelectedBorderColor, &TORBDrawItem2::GetSelectedBorderColor,
         SkinFolder::kShadow, 0x4000},
        {"back", &TORBDrawItem2::SetBackColor, &TORBDrawItem2::GetBackColor, SkinFolder::kFace, 0x2},
        {"end back", &TORBDrawItem2::SetEndBackColor, &TORBDrawItem2::GetEndBackColor, SkinFolder::kFace,
         0x4},
        {"disabled", &TORBDrawItem2::SetDisabledColor, &TORBDrawItem2::GetDisabledColor, SkinFolder::kFace,
         0x8},
        {"end disabled", &TORBDrawItem2::SetEndDisabledColor, &TORBDrawItem2::GetEndDisabledColor,
         SkinFolder::kFace, 0x10},
        {"selected", &TORBDrawItem2::SetSelectedColor, &TORBDrawItem2::GetSelectedColor, lighter, 0x20},
        {"end selected", &TORBDrawItem2::SetEndSelectedColor, &TORBDrawItem2::GetEndSelectedColor, lighter,
         0x40},
    };
    const auto control = Control(100, 50);
    const auto unskinned = Control(100, 50);
    control->SetSkinData(&skin);
    for (const auto& c : cases) {
        TestDrawItem item;
        // The colour is first set and read under a control without skin data, which proves that it
        // was stored before a skin comes into play.
        item.SetParent(unskinned.get());
        (item.*c.set)(RGB(7, 8, 9));
        EXPECT_EQ((item.*c.get)(), RGB(7, 8, 9)) << c.what << " without a skin";
        // Only the parent changes here. The getter must now give the skin's colour although the
        // setter was not called again.
        item.SetParent(control.get());
        EXPECT_EQ((item.*c.get)(), c.skinned) << c.what;
        // The bit of the one colour set remains and the skin adds none, so the item's own choice
        // stays on record while the skin hides it.
        EXPECT_EQ(item.ColorMask(), c.bit) << c.what;
    }
}

TEST(DrawItemSkin, ASkinRectangleMustLieWithinThePart) {
    // The part is 20 wide and 10 high, and the client rectangle and points are measured from its
    // top left corner. That is why {0, 0, 20, 10} fits although the part itself starts at (10,
    // 10).
    const RECT part{10, 10, 30, 20};
    const RECT client{0, 0, 20, 10};
    // The largest point that is allowed: both limits are inclusive, so 20 and 10 pass while 21 and
    // 11 are refused below.
    const POINT corner{20, 10};
    EXPECT_TRUE(TORBDrawItem2::CheckCorrectSkinRectParam(part, client, {0, 0}, corner, corner, corner))
        << "both ends included";
    // Each case has one fault. The client cases carry the valid corner as their point, and the
    // point cases carry the valid client.
    const struct {
        const char* what;
        RECT client;
        POINT point;
    } refused[] = {
        {"client right", {0, 0, 21, 10}, corner},
        {"client bottom", {0, 0, 20, 11}, corner},
        {"client left", {-1, 0, 20, 10}, corner},
        {"client top", {0, -1, 20, 10}, corner},
        {"point x", client, {21, 10}},
        {"point y", client, {20, 11}},
        {"negative point", client, {-1, 0}},
    };
    // The point is tried in the last place and then in the first, with (0, 0) in the others, so a
    // refusal cannot depend on one position only.
    for (const auto& c : refused) {
        EXPECT_FALSE(
            TORBDrawItem2::CheckCorrectSkinRectParam(part, c.client, {0, 0}, {0, 0}, {0, 0}, c.point))
            << c.what;
        EXPECT_FALSE(
            TORBDrawItem2::CheckCorrectSkinRectParam(part, c.client, c.point, {0, 0}, {0, 0}, {0, 0}))
            << c.what;
    }
}

// The test colours all differ from this one, so a pixel that still has it was not painted.
constexpr QRgb kSentinel = qRgb(1, 2, 3);
// The body lies inside the 12 by 8 canvas with unpainted pixels on every side, so drawing past any
// edge shows up. Right and bottom are exclusive: it covers x from 2 to 7 and y from 2 to 5.
constexpr RECT kBody{2, 2, 8, 6};
const TColor kRed = RGB(200, 0, 0);
const TColor kBlue = RGB(0, 0, 200);

QImage Canvas() {
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(kSentinel);
    return image;
}

// A TColor and a QRgb keep their channels in different places, so they cannot be compared
// directly. qRgb also sets full alpha, as reading a pixel of an RGB32 image does.
QRgb Rgb(TColor color) {
    return qRgb(Platform::GetRValue(color), Platform::GetGValue(color), Platform::GetBValue(color));
}

// The pixels that are no longer the sentinel, as a rectangle; empty for none.
RECT PaintedArea(const QImage& image) {
    // Starts as a null rectangle, which uniting ignores, so the first painted pixel sets the area
    // alone. The result is a bounding box: pixels from x = 2 to 7 give left 2 and right 8.
    QRect painted;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kSentinel) painted |= QRect(x, y, 1, 1);
    return Platform::ToRECT(painted);
}

// An item over kBody whose draw events are logged; the begin event answers
// accept.
struct DrawnItem {
    // Both handlers capture this, so the object has to stay where it was built and must not be
    // copied or moved.
    explicit DrawnItem(bool accept) {
        item.EventSender = &timeline;
        item.SetDrawRect(kBody, false);
        item.SetBackColor(kRed);
        // The last parameter goes both ways: it arrives as true, and what the handler leaves in it
        // decides whether the item paints its body.
        item.OnBeginDraw = [this, accept](QObject* sender, TORBDrawItem2*, QPainter* canvas, const RECT& rect,
                                          bool& accepted) {
            EXPECT_EQ(sender, &timeline);
            EXPECT_TRUE(canvas->isActive());
            EXPECT_EQ(rect, kBody);
            EXPECT_TRUE(accepted) << "asked with the default";
            item.Log.push_back("begin");
            accepted = accept;
        };
        item.OnEndDraw = [this](QObject* sender, TORBDrawItem2*, QPainter* canvas, const RECT& rect) {
            EXPECT_EQ(sender, &timeline);
            EXPECT_TRUE(canvas->isActive());
            EXPECT_EQ(rect, kBody);
            item.Log.push_back("end");
        };
        // The setters above may log redraws, so the log is emptied last and starts with the first
        // draw.
        item.Log.clear();
    }
    // Declared before the item so that it is destroyed after it, as the item holds its address.
    QObject timeline;
    TestDrawItem item;
};

TEST(DrawItemDrawing, FollowsOneOrderInOneOrTwoPasses) {
    // Modes are the passes of successive Draw calls on one image. Mode 0 does everything at once,
    // while 1 and 2 share the work, with an overlay in each and the end event only after the
    // second. A refusal still runs the steps up to the first overlay but leaves out the fill, the
    // end event and the whole second pass.
    const struct {
        const char* what;
        bool accept;
        std::vector<int> modes;
        Strings log;
        bool filled;
    } cases[] = {
        {"one pass", true, {0}, {"begin", "skin", "body", "inner", "overlay 0", "end"}, true},
        {"two passes",
         true,
         {1, 2},
         {"begin", "skin", "body", "inner", "overlay 1", "overlay 2", "end"},
         true},
        {"one pass refused", false, {0}, {"begin", "skin", "body", "inner", "overlay 0"}, false},
        {"two passes refused", false, {1, 2}, {"begin", "skin", "body", "inner", "overlay 1"}, false},
        {"a second pass alone", true, {2}, {}, false},
    };
    for (const auto& c : cases) {
        // A second pass depends on what the first one left behind, so every case needs its own
        // item.
        DrawnItem drawn(c.accept);
        QImage image = Canvas();
        for (const int mode : c.modes) drawn.item.Draw(&image, mode);
        EXPECT_EQ(drawn.item.Log, c.log) << c.what;
        EXPECT_EQ(PaintedArea(image), c.filled ? kBody : RECT{}) << c.what;
        // The flag falls whenever a pass has run, even a refused one. It stays raised only where
        // nothing was logged, as for a second pass alone.
        EXPECT_EQ(drawn.item.NeedRedraw, c.log.empty()) << c.what;
    }
}

TEST(DrawItemDrawing, DrawsNothingWithoutAPictureOrWhileNotVisible) {
    DrawnItem drawn(true);
    drawn.item.Draw(nullptr, 0);
    QImage image = Canvas();
    // A right edge of -1 is just past the limit that IsVisible allows, so the item counts as out
    // of sight.
    drawn.item.SetDrawRect({-10, 2, -1, 6}, false);
    drawn.item.Draw(&image, 0);
    // The rectangle goes back into view so that the hidden state alone stops the next draw.
    drawn.item.SetDrawRect(kBody, false);
    drawn.item.SetVisible(false);
    // Hiding the item logs a redraw of its own, which must not be mistaken for drawing.
    drawn.item.Log.clear();
    drawn.item.Draw(&image, 0);
    EXPECT_TRUE(drawn.item.Log.empty());
    EXPECT_TRUE(drawn.item.NeedRedraw);
    EXPECT_EQ(PaintedArea(image), RECT{});
}

TEST(DrawItemDrawing, ARefusingHandlerDrawsTheBackgroundItself) {
    DrawnItem drawn(false);
    const TColor green = RGB(0, 200, 0);
    // A copy of the first handler, because the assignment below replaces it. The new handler calls
    // the copy for its checks and its refusal, then paints.
    const auto refuse = drawn.item.OnBeginDraw;
    drawn.item.OnBeginDraw = [&](QObject* sender, TORBDrawItem2* item, QPainter* canvas, const RECT& rect,
                                 bool& accept) {
        refuse(sender, item, canvas, rect, accept);
        Platform::FillRect(*canvas, rect, green);
    };
    QImage image = Canvas();
    drawn.item.Draw(&image, 0);
    EXPECT_EQ(PaintedArea(image), kBody);
    // The item's own back colour is red, so green here shows that the item did not paint over what
    // the handler drew.
    EXPECT_EQ(image.pixel(kBody.left, kBody.top), Rgb(green));
}

TEST(DrawItemDrawing, TheBodyIsSolidOrAGradientFromItsFirstRow) {
    for (const bool gradient : {false, true}) {
        DrawnItem drawn(true);
        drawn.item.SetGradient(gradient);
        // The end colour is given in both runs, so the run without a gradient also proves that it
        // is ignored there.
        drawn.item.SetEndBackColor(kBlue);
        QImage image = Canvas();
        drawn.item.Draw(&image, 0);
        ASSERT_EQ(PaintedArea(image), kBody) << gradient;
        for (int x = kBody.left; x < kBody.right; ++x) {
            EXPECT_EQ(image.pixel(x, kBody.top), Rgb(kRed)) << gradient;
            // The bottom edge is exclusive, so the last row is 6 - 1 = 5. It must still be red for
            // a solid body and must have moved away from red for a gradient; its exact shade is
            // left open.
            EXPECT_EQ(image.pixel(x, kBody.bottom - 1) == Rgb(kRed), !gradient) << gradient;
        }
    }
}

}  // namespace
