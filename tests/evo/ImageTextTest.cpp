// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>

#include <gtest/gtest.h>

#include "evo/ContentTestSupport.h"
#include "evo/EvoImage.h"
#include "evo/EvoText.h"
#include "evo/EvoUtils.h"

namespace {

using namespace Evo;
using EvoTest::Lines;
using EvoImageText = EvoTest::ContentFixture;

// Only the calls among the lines.
Lines Calls(const Lines& lines) {
    Lines calls;
    // A call is logged with its arguments in brackets; a group of state such as "paint.pen" has
    // none.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(calls),
                 [](const std::string& line) { return line.find('(') != std::string::npos; });
    return calls;
}

TEST_F(EvoImageText, AnImageDrawsItsFileElseItsOwnPicture) {
    fTarget = MakeRef<TEvoBitmap>(64, 64);
    fFile->pictures["/p.png"] = {40, 20};
    const auto image = MakeRef<TEvoImage>();
    // The corners are given in reverse, yet the calls below expect 10,20,30,40: the image is drawn
    // in the normalised rectangle.
    image->fRect->SetRect(30, 40, 10, 20);
    image->alpha = 128;
    EXPECT_TRUE(Calls(Drawn(*image)).empty()) << "no picture at all";

    // Both sources are set now, and the log shows the file winning. Its 40 by 20 picture is drawn
    // 20 by 20, hence the copy of 20x20.
    image->built_in_bitmap = MakeRef<TEvoBitmap>(4, 2);
    image->image_path = "/p.png";
    EXPECT_EQ(Calls(Drawn(*image)),
              (Lines{"file.LoadImage(/p.png)", "paint.DrawImageScale(10,20,30,40,20x20)"}))
        << "drawn from a copy of the size drawn";
    // Without a path the image falls back to its own picture, which is smaller than the area drawn
    // and so is used at its own 4x2.
    image->image_path.clear();
    const Lines drawn = Drawn(*image);
    EXPECT_EQ(Calls(drawn), (Lines{"paint.DrawImageScale(10,20,30,40,4x2)"}));
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "paint.brush"), drawn.end())
        << "the alpha goes as the brush's";
    // The built-in picture is still set, but a path that cannot be loaded does not fall back to
    // it.
    image->image_path = "/missing.png";
    EXPECT_EQ(Calls(Drawn(*image)), (Lines{"file.LoadImage(/missing.png)"}))
        << "a missing file draws nothing";
}

TEST_F(EvoImageText, NewImageAndTextMatchTheGoldenElements) {
    // The operation is open before the image is made, because the constructor itself records a
    // change.
    history().BeginOperation("new image");
    const auto image = MakeRef<TEvoImage>();
    EXPECT_EQ(RecordedIDs(), std::vector<int32_t>{4}) << "keeping the aspect is recorded";
    history().EndOperation();
    EXPECT_EQ(image->GetXML(""), EvoTest::ReadData("image_new.xml"));
    EXPECT_EQ(MakeRef<TEvoText>()->GetXML(""), EvoTest::ReadData("text_new.xml"));

    const auto text = MakeRef<TEvoText>();
    text->text = "Kapitel 1 – Anfang";
    text->angle = 12.5;
    const std::string xml = text->GetXML("");
    EXPECT_NE(xml.find("<text>" + EncodeBase64("Kapitel 1 – Anfang") + "</text>\r\n<angle>12.5</angle>\r\n"),
              std::string::npos);
    const auto read = MakeRef<TEvoText>();
    ASSERT_TRUE(read->SetXML(xml));
    EXPECT_EQ(read->text, "Kapitel 1 – Anfang");
    EXPECT_EQ(read->angle, 12.5);

    // Texts stored in the old single-byte form read as Windows-1252.
    std::string old = xml;
    const std::string encoded = EncodeBase64("Kapitel 1 – Anfang");
    // 0xE9, 0x96 and 0xFC are é, an en dash and ü in Windows-1252. In this order they are not
    // valid UTF-8, so the text cannot be taken for the new form.
    old.replace(old.find(encoded), encoded.size(), EncodeBase64("Caf\xE9 \x96 Men\xFC"));
    ASSERT_TRUE(read->SetXML(old));
    EXPECT_EQ(read->text, "Café – Menü");
}

TEST_F(EvoImageText, TypingInOneOperationIsOneActionPerText) {
    const auto first = MakeRef<TEvoText>();
    const auto second = MakeRef<TEvoText>();
    first->text = "old";
    history().BeginOperation("type");
    // The three calls share one action, which keeps the first old value and the last new one: undo
    // goes from "abc" straight to "old".
    for (const char* typed : {"a", "ab", "abc"}) first->SetTextMerged(typed);
    EXPECT_EQ(RecordedIDs(), std::vector<int32_t>{0});
    history().EndOperation();
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(first->text, "old");
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(first->text, "abc");

    // Two texts edited in turn in one operation keep their own changes.
    history().BeginOperation("type in two");
    first->SetTextMerged("x");
    second->SetTextMerged("y");
    // The action recorded last belongs to the other text, so this one cannot be merged into the
    // earlier action for "x". Each of the four calls therefore adds its own.
    first->SetTextMerged("xz");
    second->SetTextMerged("yz");
    EXPECT_EQ(RecordedIDs(), (std::vector<int32_t>{0, 0, 0, 0}));
    history().EndOperation();
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(first->text, "abc");
    EXPECT_EQ(second->text, "");
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(first->text, "xz");
    EXPECT_EQ(second->text, "yz");

    history().BeginOperation("after another kind");
    first->SetAngle(5);
    first->SetTextMerged("q");
    first->SetText("r");
    // The last action is a text change on the same object, but it came from SetText, so this call
    // does not merge into it. The angle and three text changes make four actions.
    first->SetTextMerged("s");
    EXPECT_EQ(RecordedIDs(), (std::vector<int32_t>{1, 0, 0, 0}));
    history().EndOperation();

    // With no operation open there is no action to merge into, and the text still has to change.
    first->SetTextMerged("outside");
    EXPECT_EQ(first->text, "outside");
}

TEST_F(EvoImageText, TurnedTextHitsAndBoundsAsDrawn) {
    const auto text = MakeRef<TEvoText>();
    // A block of 100 by 20 around the centre (50, 10), its corners given in reverse. Turned by 90
    // degrees it reaches 10 to each side and 50 up and down, so from 40 to 60 across and from -40
    // to 60 down.
    text->fRect->SetRect(100, 20, 0, 0);
    text->angle = 90;
    EXPECT_TRUE(text->HitTest(50, 50)) << "inside the turned block, outside the rectangle";
    EXPECT_TRUE(text->HitTest(41, -39));
    EXPECT_FALSE(text->HitTest(90, 10)) << "inside the rectangle, outside the turned block";

    const auto bounds = MakeRef<TEvoBoundRect>();
    text->GetBounds(bounds.Get());
    // A tolerance, because the sine and cosine of the turn are not exact in floating point.
    EXPECT_NEAR(bounds->fLeft, 40, 1e-4);
    EXPECT_NEAR(bounds->fTop, -40, 1e-4);
    EXPECT_NEAR(bounds->fRight, 60, 1e-4);
    EXPECT_NEAR(bounds->fBottom, 60, 1e-4);

    text->angle = 0;
    EXPECT_TRUE(text->HitTest(90, 10));
    EXPECT_FALSE(text->HitTest(50, 50));
    // Cleared so that nothing of the turned block can remain in the second result.
    bounds->Clear();
    text->GetBounds(bounds.Get());
    EXPECT_EQ(bounds->fLeft, 0);
    EXPECT_EQ(bounds->fBottom, 20);
}

TEST_F(EvoImageText, TextDrawsInItsNormalisedRectangleTurned) {
    const auto text = MakeRef<TEvoText>();
    text->fRect->SetRect(100, 20, 0, 0);
    text->text = "Play";
    text->angle = 90;
    EXPECT_EQ(Drawn(*text), (Lines{"paint.pen", "text.pen", "paint.brush", "text.brush", "text.settings",
                                   "text.Draw(Play,0,0,100,20)"}));
    // The groups name only the kind of state, so the angle is looked up in the raw log, which
    // still has its lines after Drawn.
    EXPECT_EQ(fLog->at(fLog->size() - 3), "text.formatRotate=90");
}

TEST_F(EvoImageText, TextScalesWithItsFontButKeepsItsAngle) {
    const auto text = MakeRef<TEvoText>();
    text->fRect->SetRect(10, 10, 30, 20);
    text->angle = 30;
    const std::string before = text->GetXML("");
    history().BeginOperation("scale");
    // Scales by 2 about the origin: x2 goes from 30 to 60 and y1 from 10 to 20. Font size and pen
    // width grow with it, but an even scale turns nothing, so the angle stays 30.
    text->ApplyTransform(MakeRef<TEvoTransform>(0, 0, 2).Get());
    history().EndOperation();
    EXPECT_EQ(text->fRect->x2, 60);
    EXPECT_EQ(text->fRect->y1, 20);
    EXPECT_EQ(text->fTextSettings->fFontSize, 48);
    EXPECT_EQ(text->fPen->fWidth, 2);
    EXPECT_EQ(text->angle, 30);
    ASSERT_TRUE(history().Undo());
    // Comparing the whole element shows that one Undo takes back the rectangle, the font and the
    // pen together.
    EXPECT_EQ(text->GetXML(""), before);
}

}  // namespace
