// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoContent.h"

#include <typeinfo>

#include <gtest/gtest.h>

#include "evo/ContentTestSupport.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "evo/EvoXMLParser.h"

namespace {

using namespace Evo;
using EvoContent = EvoTest::ContentFixture;

TEST(EvoBaseRect, KeepsItsCornersAndAnswersNormalised) {
    TEvoBaseRect rect;
    // This is a plain TEST without the history fixture, so recording is switched off before the
    // first setter runs.
    rect.fHistoryOn = false;
    // Both corners are given the wrong way round. The getters sort them, so x runs from 5 to 10
    // and y from 8 to 20, with the centre at 7.5 and 14, while the XML further down keeps the
    // order given here.
    rect.SetRect(10, 20, 5, 8);
    EXPECT_EQ(rect.GetLeft(), 5);
    EXPECT_EQ(rect.GetRight(), 10);
    EXPECT_EQ(rect.GetTop(), 8);
    EXPECT_EQ(rect.GetBottom(), 20);
    EXPECT_EQ(rect.GetWidth(), 5);
    EXPECT_EQ(rect.GetHeight(), 12);
    EXPECT_EQ(rect.GetCenterX(), 7.5);
    EXPECT_EQ(rect.GetCenterY(), 14);
    EXPECT_NE(rect.GetXML("").find("<x1>10</x1>\r\n<y1>20</y1>\r\n<x2>5</x2>\r\n<y2>8</y2>"),
              std::string::npos);

    struct Case {
        float x, y;
        bool inside;
    };
    // All four edges belong to the rectangle, corners included; the last four points lie just
    // outside one edge each.
    const Case cases[] = {{5, 8, true},       {10, 20, true},       {7, 8, true},       {10, 14, true},
                          {7, 7.999f, false}, {10.001f, 14, false}, {4.999f, 9, false}, {7, 20.001f, false}};
    for (const Case& c : cases) EXPECT_EQ(rect.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;

    const auto bounds = MakeRef<TEvoBoundRect>();
    rect.GetBounds(bounds.Get());
    EXPECT_FALSE(bounds->fEmpty);
    EXPECT_EQ(bounds->fLeft, 5);
    EXPECT_EQ(bounds->fRight, 10);
    EXPECT_EQ(bounds->fTop, 8);
    EXPECT_EQ(bounds->fBottom, 20);
}

TEST(EvoBoundRect, UnitesOnlyWhatIsNotEmpty) {
    TEvoBoundRect box;
    TEvoBoundRect empty;
    box.Union(&empty);
    EXPECT_TRUE(box.fEmpty) << "empty into empty";

    // Setting the sides is what makes the box count as not empty.
    TEvoBoundRect other;
    other.SetLeft(-4);
    other.SetRight(6);
    other.SetTop(1);
    other.SetBottom(3);
    // The first real box must be taken over as it is. If an empty box were merged as a point at
    // zero, the top would become 0 instead of 1 and the height 3 instead of 2.
    box.Union(&other);
    EXPECT_FALSE(box.fEmpty);
    EXPECT_EQ(box.GetWidth(), 10);
    EXPECT_EQ(box.GetHeight(), 2);
    box.Union(&empty);
    EXPECT_EQ(box.fLeft, -4) << "an empty box changes nothing";

    TEvoBoundRect far;
    far.SetLeft(20);
    far.SetRight(30);
    far.SetTop(-5);
    far.SetBottom(0);
    // Each side is settled on its own: left min(-4, 20), right max(6, 30), top min(1, -5), bottom
    // max(3, 0).
    box.Union(&far);
    EXPECT_EQ(box.fLeft, -4);
    EXPECT_EQ(box.fRight, 30);
    EXPECT_EQ(box.fTop, -5);
    EXPECT_EQ(box.fBottom, 3);

    box.Clear();
    EXPECT_TRUE(box.fEmpty);
    EXPECT_EQ(box.fRight, 0);
}

TEST_F(EvoContent, RectangleRecordsWholeChangesAndTransforms) {
    const auto rect = MakeRef<TEvoBaseRect>();
    const auto source = MakeRef<TEvoBaseRect>();
    // Keeps the preparation of the source out of the history, so that only changes to rect are
    // counted.
    source->fHistoryOn = false;
    source->SetRect(1, 2, 3, 4);
    source->save_aspect = true;
    const std::string before = rect->GetXML("");

    history().BeginOperation("assign");
    rect->Assign(nullptr);
    EXPECT_TRUE(RecordedIDs().empty());
    rect->Assign(source.Get());
    // Scales by 2 first and shifts afterwards: x 1 becomes 1 * 2 + 10 = 12 and y 2 becomes 2 * 2 +
    // 20 = 24.
    rect->ApplyTransform(MakeRef<TEvoTransform>(10, 20, 2).Get());
    // Assigning leaves one record of the whole XML instead of one per property, and the transform
    // adds a record of its own.
    EXPECT_EQ(RecordedIDs(), (std::vector<int32_t>{kXMLAction, kTransformAction}));
    history().EndOperation();
    EXPECT_EQ(rect->GetXML(""),
              "<rect>\r\n<save_aspect>1</save_aspect>\r\n<x1>12</x1>\r\n<y1>24</y1>\r\n"
              "<x2>16</x2>\r\n<y2>28</y2>\r\n</rect>\r\n");
    const std::string after = rect->GetXML("");

    // Both changes lie in one operation, so a single undo has to reverse the transform as well as
    // the assignment.
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(rect->GetXML(""), before);
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(rect->GetXML(""), after);
}

TEST_F(EvoContent, SettersRecordAndUndo) {
    using EvoTest::Setter;
    // The lambda below captures this reference by value, which keeps the bitmap alive for as long
    // as the case exists.
    const Ref<TEvoBitmap> picture = MakeRef<TEvoBitmap>(1, 1);
    // The number after the name is the ID expected for the change. IDs start again in each class,
    // so 1 is y1 for a rectangle and alpha for an image, while SetRect is recorded as a whole XML
    // change.
    const EvoTest::SetterCase cases[] = {
        Setter<TEvoBaseRect>("rect", kXMLAction, true, [](TEvoBaseRect& r) { r.SetRect(1, 2, 3, 4); }),
        Setter<TEvoBaseRect>("y1", 1, true, [](TEvoBaseRect& r) { r.SetY1(5); }),
        Setter<TEvoBaseRect>("y2", 3, true, [](TEvoBaseRect& r) { r.SetY2(6); }),
        Setter<TEvoBaseRect>("save aspect", 4, true, [](TEvoBaseRect& r) { r.SetSaveAspect(true); }),
        Setter<TEvoSector>("start angle", 0, true, [](TEvoSector& s) { s.SetStartAngle(10); }),
        Setter<TEvoSector>("sweep angle", 1, true, [](TEvoSector& s) { s.SetSweepAngle(20); }),
        Setter<TEvoSector>("ratio", 2, true, [](TEvoSector& s) { s.SetRatio(-1); }),
        Setter<TEvoImage>("picture", 0, false,
                          [picture](TEvoImage& i) { i.SetBuiltInBitmap(picture.Get()); }),
        Setter<TEvoImage>("alpha", 1, true, [](TEvoImage& i) { i.SetAlpha(7); }),
        Setter<TEvoImage>("path", 2, false, [](TEvoImage& i) { i.SetImagePath("/a.png"); }),
        Setter<TEvoImage>("scale type", 3, false, [](TEvoImage& i) { i.SetInscribeType(2); }),
        Setter<TEvoText>("text", 0, true, [](TEvoText& t) { t.SetText("Play"); }),
        Setter<TEvoText>("angle", 1, true, [](TEvoText& t) { t.SetAngle(15); }),
        Setter<TEvoLayer>("name", 1, true, [](TEvoLayer& l) { l.SetName("Title"); }),
        Setter<TEvoLayer>("enabled", 2, true, [](TEvoLayer& l) { l.SetEnabled(false); }),
    };
    for (const EvoTest::SetterCase& c : cases) CheckSetter(c);
}

TEST_F(EvoContent, AllocatorMakesTheModelsContentAndAsksTheFallbackAboveIt) {
    const std::pair<uint32_t, const std::type_info*> made[] = {
        {1, &typeid(TEvoLine)},  {2, &typeid(TEvoRect)}, {3, &typeid(TEvoEllipse)},
        {4, &typeid(TEvoImage)}, {5, &typeid(TEvoText)}, {6, &typeid(TEvoSector)},
    };
    for (const auto& [id, type] : made) {
        const Ref<TEvoContent> content = GlobalCA->Create(id);
        ASSERT_TRUE(content) << id;
        // Dereferencing gives the dynamic type, so a related class returned by mistake would not
        // pass.
        EXPECT_EQ(typeid(*content), *type) << id;
        EXPECT_EQ(content->GetContentID(), id);
        EXPECT_EQ(EvoTest::RefCount(content.Get()), 1) << "the caller holds the only reference";
        EXPECT_EQ(content->Owner, nullptr);
    }
    // With no fallback set, unknown IDs give an empty reference on both sides of 256.
    for (uint32_t id : {0u, 7u, 254u, 255u, 256u, 300u}) EXPECT_FALSE(GlobalCA->Create(id)) << id;

    std::vector<uint32_t> asked;
    // The fallback returns a new object as a plain pointer, or null when it does not know the ID
    // either. It is consulted for 300 and 256 but not for 254, which the list of asked IDs proves.
    fAllocator->SetDefaultAllocator([&](uint32_t id) -> TEvoContent* {
        asked.push_back(id);
        return id == 300 ? new TEvoRect() : nullptr;
    });
    EXPECT_TRUE(GlobalCA->Create(300));
    EXPECT_FALSE(GlobalCA->Create(256));
    EXPECT_FALSE(GlobalCA->Create(254)) << "below the fallback's range";
    EXPECT_EQ(asked, (std::vector<uint32_t>{300, 256}));

    // An empty function removes the fallback. This also matters because the lambda refers to a
    // local vector that ends with this test.
    fAllocator->SetDefaultAllocator({});
    EXPECT_FALSE(GlobalCA->Create(300));
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(EvoContent, WrapsContentWithItsId) {
    const std::string none = EvoTest::ReadData("content_none.xml");
    // Having no content is still written as an element, and reading that element back gives an
    // empty reference.
    EXPECT_EQ(TEvoContent::ContentToXML(nullptr, "content"), none);
    TEvoXMLParser parser;
    parser.BeginParseStr(none);
    EXPECT_FALSE(TEvoContent::XMLToContent(parser));

    for (uint32_t id = 1; id <= 6; ++id) {
        const Ref<TEvoContent> content = GlobalCA->Create(id);
        const std::string wrapped = TEvoContent::ContentToXML(content.Get(), "content");
        EXPECT_TRUE(wrapped.starts_with("<content content_id=\"" + std::to_string(id) + "\" >\r\n<"));
        const Ref<TEvoContent> read = TEvoContent::XMLTextToContent(wrapped);
        ASSERT_TRUE(read) << id;
        EXPECT_EQ(read->GetContentID(), id);
        // Written under another tag, to show that the wrapper's name is the caller's choice and is
        // not kept with the content.
        EXPECT_EQ(TEvoContent::ContentToXML(read.Get(), "clip"),
                  TEvoContent::ContentToXML(content.Get(), "clip"));
    }
    EXPECT_FALSE(TEvoContent::XMLTextToContent("<content content_id=\"2\" ><rect/></content>"))
        << "a content that fails to read is dropped";
    EXPECT_FALSE(TEvoContent::XMLTextToContent("not XML"));
}

TEST_F(EvoContent, ReadingContentNeedsTheAllocator) {
    GlobalCA = nullptr;
    // ID 0 stands for no content and needs no allocator, so this returns empty; ID 2 below has to
    // be created and trips the check.
    EXPECT_FALSE(TEvoContent::XMLTextToContent("<content content_id=\"0\" ></content>"));
    EXPECT_TRUE(EvoTest::FailsCheck(
        [] { TEvoContent::XMLTextToContent("<content content_id=\"2\" ><rect/></content>"); },
        "GlobalCA!=NULL", "TEvoContent::XMLToContent"));
}

TEST_F(EvoContent, StylesTravelBetweenContentsOfDifferentFacets) {
    const auto text = MakeRef<TEvoText>();
    text->fPen->fColor = 255;
    text->fBrush->fType = btHatch;
    text->fTextSettings->fFontName = "DejaVu Serif";
    const std::string style = ContentStyleToXML(text.Get());
    EXPECT_EQ(style, StyleToXML(text->fPen.Get(), text->fBrush.Get(), text->fTextSettings.Get()));
    // An image has no pen, brush or text settings, so its style equals one built from three nulls.
    EXPECT_EQ(ContentStyleToXML(MakeRef<TEvoImage>().Get()), StyleToXML(nullptr, nullptr, nullptr));

    const auto line = MakeRef<TEvoLine>();
    history().BeginOperation("paste style");
    EXPECT_TRUE(XMLToContentStyle(style, line.Get(), 0));
    // A line takes the pen and leaves no record for the brush and text settings that the style
    // also carries.
    EXPECT_EQ(RecordedIDs(), (std::vector<int32_t>{2, 1, 0})) << "only the pen's setters";
    history().EndOperation();
    EXPECT_EQ(line->fPen->fColor, 255);

    const auto target = MakeRef<TEvoText>();
    target->fTextSettings->fFontSize = 10;
    // The flag holds back the font size alone: the name and the brush are applied, but the 10 set
    // above stays.
    EXPECT_TRUE(XMLToContentStyle(EvoTest::ReadData("style.xml"), target.Get(), kStyleKeepFontSize));
    EXPECT_EQ(target->fTextSettings->fFontName, "DejaVu Serif");
    EXPECT_EQ(target->fTextSettings->fFontSize, 10);
    EXPECT_EQ(target->fBrush->fType, btHatch);
    // An incomplete style is reported as a failure, not taken as one with nothing to apply.
    EXPECT_FALSE(XMLToContentStyle("<style><pen_style/></style>", target.Get(), 0));
}

}  // namespace
