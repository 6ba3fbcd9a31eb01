// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoStyles.h"

#include <functional>

#include <gtest/gtest.h>

#include "evo/EvoActions.h"
#include "evo/EvoPainter.h"
#include "evo/EvoUtils.h"
#include "evo/EvoXMLParser.h"
#include "evo/ModelTestSupport.h"

namespace {

using namespace Evo;

using EvoStyles = EvoTest::HistoryFixture;
using EvoTest::Setter;
using EvoTest::SetterCase;

// Each call makes a separate bitmap with the same pixel, so two results differ as pointers but
// agree in their XML.
Ref<TEvoBitmap> Texture() {
    Ref<TEvoBitmap> texture = MakeRef<TEvoBitmap>(1, 1);
    texture->Fill(0x11223344);
    return texture;
}

TEST_F(EvoStyles, SettersRecordAndUndo) {
    // The lambda below captures this Ref by value, which keeps the bitmap alive for as long as the
    // case table holds the setter.
    const Ref<TEvoBitmap> texture = Texture();
    // The number in each case is the action ID the setter records. IDs are counted per class: 0 is
    // the width of a pen, the type of a brush and the font of a text. They need not follow the
    // order of the elements: a pen's colour is 2, and horizontal alignment is 13 while vertical is
    // 12.
    const SetterCase cases[] = {
        Setter<TEvoPen>("pen color", 2, true, [](TEvoPen& p) { p.SetColor(0x123456); }),
        Setter<TEvoPen>("pen alpha", 1, true, [](TEvoPen& p) { p.SetAlpha(7); }),
        Setter<TEvoPen>("pen width", 0, true, [](TEvoPen& p) { p.SetWidth(3); }),
        Setter<TEvoBrush>("brush type", 0, true, [](TEvoBrush& b) { b.SetType(btHatch); }),
        Setter<TEvoBrush>("brush color 1", 1, true, [](TEvoBrush& b) { b.SetColor1(0x010203); }),
        Setter<TEvoBrush>("brush color 2", 2, true, [](TEvoBrush& b) { b.SetColor2(0x040506); }),
        Setter<TEvoBrush>("brush alpha 1", 3, true, [](TEvoBrush& b) { b.SetAlpha1(9); }),
        Setter<TEvoBrush>("brush alpha 2", 4, true, [](TEvoBrush& b) { b.SetAlpha2(10); }),
        Setter<TEvoBrush>("brush hatch", 5, true, [](TEvoBrush& b) { b.SetHatch(11); }),
        Setter<TEvoBrush>("brush gradient", 6, true, [](TEvoBrush& b) { b.SetGradient(4); }),
        Setter<TEvoBrush>("brush texture", 7, false,
                          [texture](TEvoBrush& b) { b.SetBuiltInTexture(texture.Get()); }),
        Setter<TEvoBrush>("brush texture path", 8, false, [](TEvoBrush& b) { b.SetTexturePath("/a.png"); }),
        Setter<TEvoTextSettings>("font", 0, true, [](TEvoTextSettings& t) { t.SetFontName("Serif"); }),
        Setter<TEvoTextSettings>("size", 1, true, [](TEvoTextSettings& t) { t.SetFontSize(30); }),
        Setter<TEvoTextSettings>("bold", 2, true, [](TEvoTextSettings& t) { t.SetBold(true); }),
        Setter<TEvoTextSettings>("italic", 3, true, [](TEvoTextSettings& t) { t.SetItalic(true); }),
        Setter<TEvoTextSettings>("underline", 4, true, [](TEvoTextSettings& t) { t.SetUnderline(true); }),
        Setter<TEvoTextSettings>("strikeout", 5, true, [](TEvoTextSettings& t) { t.SetStrikeout(true); }),
        Setter<TEvoTextSettings>("shadow on", 6, true, [](TEvoTextSettings& t) { t.SetShadowOn(true); }),
        Setter<TEvoTextSettings>("shadow x", 7, true, [](TEvoTextSettings& t) { t.SetShadowX(5); }),
        Setter<TEvoTextSettings>("shadow y", 8, true, [](TEvoTextSettings& t) { t.SetShadowY(6); }),
        Setter<TEvoTextSettings>("shadow color", 9, true,
                                 [](TEvoTextSettings& t) { t.SetShadowColor(0x070809); }),
        Setter<TEvoTextSettings>("shadow alpha", 10, true, [](TEvoTextSettings& t) { t.SetShadowAlpha(12); }),
        Setter<TEvoTextSettings>("shadow blur", 11, true, [](TEvoTextSettings& t) { t.SetShadowBlur(3); }),
        Setter<TEvoTextSettings>("align h", 13, true, [](TEvoTextSettings& t) { t.SetAlignH(2); }),
        Setter<TEvoTextSettings>("align v", 12, true, [](TEvoTextSettings& t) { t.SetAlignV(0); }),
    };
    for (const SetterCase& c : cases) CheckSetter(c);
}

// A colour with the top bit set (a system colour, -1) reads back as it was
// saved, whichever form a file holds it in.
TEST_F(EvoStyles, ColoursReadBackInEitherForm) {
    // Each case ties an element name to the member it fills, so renaming either one means changing
    // this table.
    const EvoTest::ColorCase cases[] = {
        EvoTest::Color("pen", "color", true, &TEvoPen::fColor),
        EvoTest::Color("brush first", "color1", true, &TEvoBrush::fColor1),
        EvoTest::Color("brush second", "color2", true, &TEvoBrush::fColor2),
        EvoTest::Color("shadow", "shadow_color", false, &TEvoTextSettings::fShadowColor),
    };
    for (const EvoTest::ColorCase& c : cases) EvoTest::CheckColor(c);
}

TEST_F(EvoStyles, AssignGoesThroughTheSettersInOrder) {
    const auto pen = MakeRef<TEvoPen>();
    const auto sourcePen = MakeRef<TEvoPen>();
    const auto brush = MakeRef<TEvoBrush>();
    const auto sourceBrush = MakeRef<TEvoBrush>();
    // Fields are written directly here, before any operation is open. The texture and its path
    // have to be set for actions 7 and 8 to appear below; a brush without them records neither, as
    // the brush-only style test shows.
    sourceBrush->fBuiltInTexture = Texture();
    sourceBrush->fTexturePath = "/t.png";
    const auto settings = MakeRef<TEvoTextSettings>();
    const auto sourceSettings = MakeRef<TEvoTextSettings>();
    sourceSettings->fFontName = "Serif";

    history().BeginOperation("assign");
    pen->Assign(sourcePen.Get());
    // Both pens hold the defaults, yet three actions appear: these setters record even when the
    // value stays the same. The list is read while the operation is still open.
    EXPECT_EQ(RecordedIDs(), (std::vector<int32_t>{2, 1, 0}));
    history().EndOperation();

    history().BeginOperation("assign");
    brush->Assign(sourceBrush.Get());
    EXPECT_EQ(RecordedIDs(), (std::vector<int32_t>{0, 1, 2, 3, 4, 6, 5, 7, 8})) << "gradient before hatch";
    EXPECT_EQ(brush->fBuiltInTexture.Get(), sourceBrush->fBuiltInTexture.Get()) << "shared, not copied";
    history().EndOperation();

    history().BeginOperation("assign");
    settings->Assign(sourceSettings.Get());
    // As in the setter table, 13 is horizontal and 12 vertical alignment, so the horizontal one is
    // assigned first.
    EXPECT_EQ(RecordedIDs(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12}));
    history().EndOperation();
    // Only the font name differed between the two, so equal XML shows that it arrived and that
    // nothing else was disturbed.
    EXPECT_EQ(settings->GetXML(""), sourceSettings->GetXML(""));
}

TEST_F(EvoStyles, TransformsScaleLengthsUndoably) {
    const auto pen = MakeRef<TEvoPen>();
    pen->fWidth = 3;
    const auto settings = MakeRef<TEvoTextSettings>();
    settings->fShadowBlur = 1;
    const std::string penBefore = pen->GetXML("");
    const std::string settingsBefore = settings->GetXML("");

    // The offsets 5 and 7 are there to be ignored: a width of 3 must become 6 and then 12, with no
    // offset added to a length.
    const TEvoTransform doubling(5, 7, 2);
    history().BeginOperation("scale");
    pen->ApplyTransform(&doubling);
    settings->ApplyTransform(&doubling);
    pen->ApplyTransform(&doubling);
    settings->ApplyTransform(&doubling);
    // Parentheses, not braces, make this four copies of the ID. Each ApplyTransform call records
    // one action, however many fields it scales, and two calls on the same object are not merged.
    EXPECT_EQ(RecordedIDs(), (std::vector<int32_t>(4, kTransformAction)));
    history().EndOperation();
    EXPECT_EQ(pen->fWidth, 12);
    // Two doublings multiply by 4, so the default size is 24 and the default shadow offsets are 2.
    EXPECT_EQ(settings->fFontSize, 96);
    EXPECT_EQ(settings->fShadowX, 8);
    EXPECT_EQ(settings->fShadowY, 8);
    EXPECT_EQ(settings->fShadowBlur, 4);

    // Both doublings of both objects belong to one operation, so one undo goes back to 3 and not
    // to 6.
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(pen->fWidth, 3);
    EXPECT_EQ(pen->GetXML(""), penBefore);
    EXPECT_EQ(settings->GetXML(""), settingsBefore);
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(pen->fWidth, 12);
    EXPECT_EQ(settings->fFontSize, 96);

    // With a scale of 1 no length changes, and then nothing may be recorded, whatever the offset
    // is.
    const TEvoTransform moveOnly(5, 7, 1);
    history().BeginOperation("move");
    pen->ApplyTransform(&moveOnly);
    settings->ApplyTransform(&moveOnly);
    EXPECT_TRUE(RecordedIDs().empty());
    history().EndOperation();
    EXPECT_EQ(pen->fWidth, 12);
}

TEST_F(EvoStyles, DefaultsMatchTheGoldenElements) {
    const Ref<IEvoXMLObject> objects[] = {MakeRef<TEvoPen>(), MakeRef<TEvoBrush>(),
                                          MakeRef<TEvoTextSettings>()};
    // Runs parallel to objects: entry i is the golden file of object i, so both arrays must be
    // extended together and in the same order.
    const char* files[] = {"pen_default.xml", "brush_default.xml", "text_content_default.xml"};
    for (size_t i = 0; i < std::size(objects); ++i) {
        const std::string golden = EvoTest::ReadData(files[i]);
        EXPECT_EQ(objects[i]->GetXML(""), golden) << files[i];
    }

    // Reading a default element brings changed objects back to the defaults.
    const auto pen = MakeRef<TEvoPen>();
    // Direct writes move the fields away from the defaults, so the read has to overwrite them to
    // match the file again.
    pen->fColor = 5;
    pen->fWidth = 9;
    ASSERT_TRUE(pen->SetXML(EvoTest::ReadData("pen_default.xml")));
    EXPECT_EQ(pen->GetXML(""), EvoTest::ReadData("pen_default.xml"));
    const auto brush = MakeRef<TEvoBrush>();
    brush->fType = btTexture;
    brush->fTexturePath = "/x.png";
    ASSERT_TRUE(brush->SetXML(EvoTest::ReadData("brush_default.xml")));
    EXPECT_EQ(brush->GetXML(""), EvoTest::ReadData("brush_default.xml"));
    const auto settings = MakeRef<TEvoTextSettings>();
    settings->fBold = true;
    settings->fFontName = "Other";
    ASSERT_TRUE(settings->SetXML(EvoTest::ReadData("text_content_default.xml")));
    EXPECT_EQ(settings->GetXML(""), EvoTest::ReadData("text_content_default.xml"));
}

TEST_F(EvoStyles, StyleMatchesItsGoldenElement) {
    const std::string golden = EvoTest::ReadData("style.xml");
    const auto pen = MakeRef<TEvoPen>();
    const auto brush = MakeRef<TEvoBrush>();
    const auto settings = MakeRef<TEvoTextSettings>();
    TEvoXMLParser parser;
    parser.BeginParseStr(golden);
    // The parser must already hold the text when it is passed in. Flags of 0 take everything from
    // the style, size and alignment included.
    StyleFromXML(parser, pen.Get(), brush.Get(), settings.Get(), 0);

    EXPECT_EQ(pen->fColor, 255);
    EXPECT_EQ(pen->fAlpha, 128);
    EXPECT_EQ(pen->fWidth, 3);
    EXPECT_EQ(brush->fType, btHatch);
    EXPECT_EQ(brush->fHatch, 10);
    EXPECT_EQ(brush->fColor2, 0xFF0000);
    EXPECT_EQ(brush->fTexturePath, "/img/tile.png");
    EXPECT_EQ(settings->fFontName, "DejaVu Serif");
    // 36.5 has an exact float form, so comparing for equality is sound here, and the value shows
    // that font sizes keep their fraction, unlike a written pen width.
    EXPECT_EQ(settings->fFontSize, 36.5f);
    EXPECT_EQ(settings->fShadowY, -2);
    EXPECT_EQ(settings->fAlignH, 2);
    EXPECT_EQ(settings->fAlignV, 0);
    // Writing the three objects again must give the file back byte for byte, so spacing and line
    // breaks count as well.
    EXPECT_EQ(StyleToXML(pen.Get(), brush.Get(), settings.Get()), golden);

    // A null object leaves its part empty but still present. The reader needs all three parts in
    // order, so none may be dropped.
    EXPECT_EQ(
        StyleToXML(nullptr, nullptr, nullptr),
        "<style>\r\n<pen_style></pen_style><brush_style></brush_style><text_style></text_style></style>\r\n");
}

TEST_F(EvoStyles, PenWidthIsWrittenWhole) {
    const auto pen = MakeRef<TEvoPen>();
    // 2.75 tells cutting from rounding: rounding would write 3. A pen saved and read again
    // therefore loses its fraction.
    pen->fWidth = 2.75f;
    const std::string xml = pen->GetXML("");
    EXPECT_NE(xml.find("<width>2</width>"), std::string::npos) << xml;
    ASSERT_TRUE(pen->SetXML(xml));
    EXPECT_EQ(pen->fWidth, 2.0f);

    // Reading is more lenient than writing: it keeps a fraction and takes either a point or a
    // comma as the decimal sign.
    for (const char* width : {"1.5", "1,5"}) {
        ASSERT_TRUE(pen->SetXML(std::string("<pen><color>1</color><alpha>2</alpha><width>") + width +
                                "</width></pen>"));
        EXPECT_EQ(pen->fWidth, 1.5f) << width;
    }
    // 1e300 fits a double but not a float, so the value is limited rather than refused or turned
    // into infinity.
    ASSERT_TRUE(pen->SetXML("<pen><color>1</color><alpha>2</alpha><width>1e300</width></pen>"));
    EXPECT_EQ(pen->fWidth, FLT_MAX) << "held to the float range";
}

TEST_F(EvoStyles, RefusesBadElements) {
    const std::string pen = EvoTest::ReadData("pen_default.xml");
    const std::string settings = EvoTest::ReadData("text_content_default.xml");
    // Works on its own copy, so the golden text stays intact for the next case. Only the first
    // match is replaced, and a missing one makes replace throw std::out_of_range, so a changed
    // golden file shows up as a failure.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* name;
        // Held by the base class so that pens, brushes and texts share one table.
        Ref<IEvoXMLObject> object;
        std::string xml;
        int32_t code;
    };
    // The codes follow the kind of error: 5 for a wrong number of children, 3 for a child with
    // another name than expected, 4 for a value that cannot be taken, 10 for encoded data that
    // cannot be decoded. The font of bad length has 7 characters, while Base64 works in groups of
    // 4.
    const Case cases[] = {
        {"pen with 2 children", MakeRef<TEvoPen>(), "<pen><color>1</color><alpha>2</alpha></pen>", 5},
        {"pen children out of order", MakeRef<TEvoPen>(),
         replaced(pen, "<color>0</color>", "<alpha>0</alpha>"), 3},
        {"pen alpha not a number", MakeRef<TEvoPen>(),
         replaced(pen, "<alpha>255</alpha>", "<alpha>x</alpha>"), 4},
        {"font padded in the middle", MakeRef<TEvoTextSettings>(), replaced(settings, "QXJpYWw=", "QXJpYW=x"),
         10},
        {"font of bad length", MakeRef<TEvoTextSettings>(), replaced(settings, "QXJpYWw=", "QXJpYWw"), 10},
        {"bold not a flag", MakeRef<TEvoTextSettings>(),
         replaced(settings, "<bold>0</bold>", "<bold>2</bold>"), 4},
        {"brush without children", MakeRef<TEvoBrush>(), "<brush/>", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(EvoTest::ReadError(*c.object, c.xml), c.code) << c.name;

    const auto empty = MakeRef<TEvoTextSettings>();
    // An empty font element is not an error; it sets an empty name.
    ASSERT_TRUE(empty->SetXML(replaced(settings, "QXJpYWw=", "")));
    EXPECT_EQ(empty->fFontName, "");
}

TEST_F(EvoStyles, FontNamesAreUtf8AndOldOnesWindows1252) {
    const std::string settings = EvoTest::ReadData("text_content_default.xml");
    const auto read = [&](const std::string& base64) {
        std::string text = settings;
        // 8 is the length of the encoded name being replaced, so it has to change along with that
        // text.
        text.replace(text.find("QXJpYWw="), 8, base64);
        const auto object = MakeRef<TEvoTextSettings>();
        // EXPECT is needed here: ASSERT returns without a value, which a lambda that returns the
        // name does not allow.
        EXPECT_TRUE(object->SetXML(text)) << base64;
        return object->fFontName;
    };
    // Valid UTF-8 comes back unchanged. In the next case E9 would open a three-byte sequence that
    // never follows, so the name is converted and ends up as the same C3 A9.
    EXPECT_EQ(read(EncodeBase64("Caf\xC3\xA9")), "Caf\xC3\xA9");
    EXPECT_EQ(read("Q2Fm6Q=="), "Caf\xC3\xA9") << "the byte E9 alone is Windows-1252";

    const auto written = MakeRef<TEvoTextSettings>();
    written->fFontName = "Caf\xC3\xA9";
    // Names are written as UTF-8 whatever form they were read from, so saving an old file converts
    // it.
    EXPECT_NE(written->GetXML("").find("<font>" + EncodeBase64("Caf\xC3\xA9") + "</font>"),
              std::string::npos);
}

TEST_F(EvoStyles, BrushReadsItsTextureFirst) {
    // The bitmap's own XML is nested inside the brush element, so this text follows the format
    // that TEvoBitmap writes.
    const std::string withTexture =
        "<brush><type>3</type><color1>0</color1><color2>0</color2><alpha1>9</alpha1>"
        "<alpha2>0</alpha2><hatch>0</hatch><gradient>0</gradient><built_in_texture>" +
        Texture()->GetXML("") + "</built_in_texture><texture_path/></brush>";
    const auto brush = MakeRef<TEvoBrush>();
    ASSERT_TRUE(brush->SetXML(withTexture));
    ASSERT_TRUE(brush->fBuiltInTexture);
    EXPECT_EQ(brush->fBuiltInTexture->GetXML(""), Texture()->GetXML(""));

    // A broken bitmap fails the read and leaves the texture there was.
    const Ref<TEvoBitmap> kept = Texture();
    brush->fBuiltInTexture = kept;
    std::string broken = withTexture;
    // The 9 characters are the 8 of the attribute's opening and the first digit of its value,
    // which becomes 1 while the data stays as it is. This breaks the bitmap only as long as that
    // digit is not already 1.
    broken.replace(broken.find("enc_sz=\""), 9, "enc_sz=\"1");
    EXPECT_EQ(EvoTest::ReadError(*brush, broken), 10);
    EXPECT_EQ(brush->fBuiltInTexture.Get(), kept.Get());
    // One reference is held by kept and one by the brush, so the failed read neither dropped nor
    // leaked any.
    EXPECT_EQ(EvoTest::RefCount(kept.Get()), 2);

    // An empty element keeps the texture.
    std::string empty = withTexture;
    // Cuts from the opening tag up to the closing tag and puts the opening tag back, which leaves
    // the element in place without content.
    empty.replace(empty.find("<built_in_texture>"),
                  empty.find("</built_in_texture>") - empty.find("<built_in_texture>"), "<built_in_texture>");
    ASSERT_TRUE(brush->SetXML(empty));
    EXPECT_EQ(brush->fBuiltInTexture.Get(), kept.Get());
}

TEST_F(EvoStyles, StyleFlagsKeepTheTargetsSizeAndAlignment) {
    const std::string golden = EvoTest::ReadData("style.xml");
    struct Case {
        int32_t flags;
        float size;
        uint8_t alignH, alignV;
    };
    // Flag 1 keeps the target's size and flag 2 its alignment; 3 combines them. The style holds
    // 36.5, 2, 0 and the target 10, 1, 1, so flag 1 gives 10, 2, 0 and flag 2 gives 36.5, 1, 1.
    const Case cases[] = {{0, 36.5f, 2, 0}, {1, 10, 2, 0}, {2, 36.5f, 1, 1}, {3, 10, 1, 1}};
    for (const Case& c : cases) {
        const auto settings = MakeRef<TEvoTextSettings>();
        settings->fFontSize = 10;
        TEvoXMLParser parser;
        parser.BeginParseStr(golden);
        // Null targets are allowed even though the style holds a pen and a brush; those parts are
        // simply not applied.
        StyleFromXML(parser, nullptr, nullptr, settings.Get(), c.flags);
        EXPECT_EQ(settings->fFontSize, c.size) << c.flags;
        EXPECT_EQ(settings->fAlignH, c.alignH) << c.flags;
        EXPECT_EQ(settings->fAlignV, c.alignV) << c.flags;
        // No flag protects the font name, which comes from the style in all four cases.
        EXPECT_EQ(settings->fFontName, "DejaVu Serif") << c.flags;
    }
}

TEST_F(EvoStyles, StyleAppliesOnlyWhatItHoldsAndIsUndoable) {
    // The empty pen and text parts have to stay in the text, since a style with parts missing is
    // refused.
    const std::string brushOnly = "<style>\r\n<pen_style></pen_style><brush_style>" +
                                  EvoTest::ReadData("brush_default.xml") +
                                  "</brush_style><text_style></text_style></style>\r\n";
    const auto pen = MakeRef<TEvoPen>();
    // The changed colour, type and font name are markers: only the brush's may be replaced,
    // because only its part has content.
    pen->fColor = 77;
    const auto brush = MakeRef<TEvoBrush>();
    brush->fType = btHatch;
    const auto settings = MakeRef<TEvoTextSettings>();
    settings->fFontName = "Mine";

    history().BeginOperation("style");
    TEvoXMLParser parser;
    parser.BeginParseStr(brushOnly);
    StyleFromXML(parser, pen.Get(), brush.Get(), settings.Get(), 0);
    // Actions 7 and 8 are absent because the default brush has no texture to assign.
    EXPECT_EQ(RecordedIDs(), (std::vector<int32_t>{0, 1, 2, 3, 4, 6, 5})) << "only the brush's setters";
    history().EndOperation();
    EXPECT_EQ(pen->fColor, 77);
    EXPECT_EQ(brush->fType, btSolid);
    EXPECT_EQ(settings->fFontName, "Mine");
    // Applying a style goes through the recording setters, so undo brings the hatch type back.
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(brush->fType, btHatch);
}

TEST_F(EvoStyles, StyleThatFailsToReadAssignsNothing) {
    const std::string golden = EvoTest::ReadData("style.xml");
    std::string badBrush = golden;
    // 14 is the length of the searched element. Only the brush part is damaged; the pen part
    // before it stays readable.
    badBrush.replace(badBrush.find("<type>2</type>"), 14, "<type>x</type>");
    struct Case {
        const char* name;
        std::string xml;
        int32_t code;
    };
    // A missing part is reported as a wrong name, 3, and not as a wrong child count, 5. The broken
    // brush gives 4 although no brush is passed in, so parts are read even without a target.
    const Case cases[] = {
        {"another root", "<styles/>", 3},
        {"brush part broken", badBrush, 4},
        {"parts missing", "<style><pen_style/></style>", 3},
        {"parts out of order", "<style><brush_style/><pen_style/><text_style/></style>", 3},
    };
    for (const Case& c : cases) {
        const auto pen = MakeRef<TEvoPen>();
        // 0 means that nothing was thrown, and no case expects it, so a style accepted by mistake
        // fails the test.
        int32_t code = 0;
        try {
            TEvoXMLParser parser;
            parser.BeginParseStr(c.xml);
            StyleFromXML(parser, pen.Get(), nullptr, nullptr, 0);
        } catch (const TEvoXMLError& error) {
            code = error.ErrorCode;
        }
        EXPECT_EQ(code, c.code) << c.name;
        // The style's pen has colour 255, so an assignment made before the brush part failed would
        // show here. All parts must be read before the first is applied.
        EXPECT_EQ(pen->GetXML(""), EvoTest::ReadData("pen_default.xml")) << c.name;
    }
}

TEST_F(EvoStyles, ObjectsWithRecordingOffAddNothing) {
    const auto pen = MakeRef<TEvoPen>();
    const auto brush = MakeRef<TEvoBrush>();
    const auto settings = MakeRef<TEvoTextSettings>();
    pen->fHistoryOn = false;
    brush->fHistoryOn = false;
    settings->fHistoryOn = false;
    const TEvoTransform doubling(0, 0, 2);
    // The operation is open on purpose: without it, an empty record would not prove that
    // fHistoryOn is what stops the recording.
    history().BeginOperation("off");
    pen->SetWidth(4);
    pen->ApplyTransform(&doubling);
    brush->SetType(btGradient);
    // The temporary Ref releases its reference at the end of this statement, so the brush keeps
    // the bitmap only through a reference of its own.
    brush->SetBuiltInTexture(Texture().Get());
    settings->SetFontSize(12);
    settings->ApplyTransform(&doubling);

    // A painter built from three nulls still has a brush to fill, as GetBrush shows below. Handing
    // the styles over must not record anything either.
    TEvoPainter painter(nullptr, nullptr, nullptr);
    painter.SetBrush(brush.Get());
    painter.SetPen(pen.Get());
    painter.SetTextSettings(settings.Get());
    EXPECT_TRUE(RecordedIDs().empty());
    history().EndOperation();
    // Recording is off but the changes still take effect: 4 doubles to 8, and the size 12 to 24.
    EXPECT_EQ(pen->fWidth, 8);
    EXPECT_EQ(settings->fFontSize, 24);
    // An operation that ends without actions leaves no undo step behind.
    EXPECT_EQ(history().GetUndoCount(), 0);
    EXPECT_EQ(painter.GetBrush()->fType, btGradient);
}

}  // namespace
