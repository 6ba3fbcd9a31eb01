// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoBitmap.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "evo/EvoUtils.h"
#include "evo/EvoXMLParser.h"
#include "evo/Libpng.h"
#include "evo/ModelTestSupport.h"
#include "support/FakeFrameTransform.h"
#include "support/Frames.h"

namespace {

using Evo::MakeRef;
using Evo::Ref;
using Evo::TEvoBitmap;
using EvoTest::Bytes;
using EvoTest::DecodeWithLibpng;
using EvoTest::EncodeWithLibpng;
using EvoTest::UniformPngWithLibpng;

// Returns a copy, so a result taken earlier can be compared after the bitmap changes or dies. A
// bitmap without a pixel buffer gives an empty vector, not a failure.
Bytes PixelBytes(const TEvoBitmap& bitmap) {
    const auto pixels = bitmap.Pixels();
    if (pixels == nullptr) return {};
    return Bytes(pixels->Data(), pixels->Data() + pixels->Size());
}

// 2 × 2, stored row 0 (the bottom line) red and green, row 1 blue and a
// half-transparent white: every byte tells where it went.
Ref<TEvoBitmap> FourColours() {
    // Pixels are stored blue, green, red, alpha, so 0, 0, 255, 255 is opaque red. Two rows of two
    // pixels at four bytes make the 16 bytes.
    const Bytes stored = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 128};
    Ref<TEvoBitmap> bitmap = MakeRef<TEvoBitmap>(2, 2);
    // Writes past the setters, straight into the buffer. This comes before the first GetXML call,
    // when there is no encoding yet that could disagree with the pixels.
    std::memcpy(bitmap->fPixels->Data(), stored.data(), stored.size());
    return bitmap;
}

// Has to match the writer character for character, with the space before the closing bracket and
// the final CRLF, because tests compare GetXML output with it. The size is passed separately from
// the text so that a test can make them disagree.
std::string Element(int32_t width, int32_t height, int64_t size, const std::string& text) {
    return "<bitmap width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" enc_sz=\"" + std::to_string(size) + "\" >" + text + "</bitmap>\r\n";
}

std::string ElementOf(const Bytes& png) {
    // The size attribute counts the bytes of the PNG, not the longer Base64 text. Width and height
    // are fixed at 2 even when the PNG inside has other dimensions.
    return Element(2, 2, static_cast<int64_t>(png.size()),
                   Evo::EncodeBase64Buffer(png.data(), static_cast<int32_t>(png.size())));
}

TEST(EvoBitmap, SizesAndEmptiness) {
    EXPECT_TRUE(TEvoBitmap().IsEmpty());
    EXPECT_TRUE(TEvoBitmap(0, 100).IsEmpty());
    EXPECT_TRUE(TEvoBitmap(100, -1).IsEmpty());
    EXPECT_EQ(TEvoBitmap().GetAspect(), 1.0);
    // 720 / 576 is 1.25; an empty bitmap answers 1.0, so no division by a zero height takes place.
    EXPECT_EQ(TEvoBitmap(720, 576).GetAspect(), 1.25);

    TEvoBitmap bitmap(3, 2);
    EXPECT_EQ(bitmap.GetWidth(), 3u);
    EXPECT_EQ(bitmap.GetHeight(), 2u);
    // A new bitmap starts cleared: 3 * 2 pixels of four bytes are 24 zeros.
    EXPECT_EQ(PixelBytes(bitmap), Bytes(24, 0));
    // The value reads the same from either end, FF 00 00 FF, so this check holds whatever the byte
    // order of the integer.
    bitmap.Fill(static_cast<int32_t>(0xFF0000FF));
    for (size_t pixel = 0; pixel < 24; pixel += 4)
        EXPECT_EQ(Bytes(bitmap.fPixels->Data() + pixel, bitmap.fPixels->Data() + pixel + 4),
                  (Bytes{0xFF, 0x00, 0x00, 0xFF}));
    bitmap.SetSize(0, 100);
    EXPECT_EQ(bitmap.GetWidth(), 3u) << "a zero size leaves the pixels";
    // A real resize throws the old picture away and leaves 4 * 5 * 4 = 80 zero bytes; nothing of
    // the fill survives.
    bitmap.SetSize(4, 5);
    EXPECT_EQ(PixelBytes(bitmap), Bytes(80, 0));

    // The source is a temporary that is gone after this statement, so the copy must not depend on
    // it for its pixels.
    const TEvoBitmap copy(FourColours().Get());
    EXPECT_EQ(PixelBytes(copy), PixelBytes(*FourColours()));
    // The cast selects the overload taking a bitmap pointer, for which null means an empty bitmap.
    EXPECT_TRUE(TEvoBitmap(static_cast<const TEvoBitmap*>(nullptr)).IsEmpty());
}

TEST(EvoBitmap, WritesTheEmptyElement) {
    // An empty tag name falls back to "bitmap". The three attributes are written even with nothing
    // to store, since the reader refuses an element that lacks one.
    EXPECT_EQ(TEvoBitmap().GetXML(""), "<bitmap width=\"0\" height=\"0\" enc_sz=\"0\" ></bitmap>\r\n");
    EXPECT_EQ(TEvoBitmap().GetXML("thumb"), "<thumb width=\"0\" height=\"0\" enc_sz=\"0\" ></thumb>\r\n");
}

TEST(EvoBitmap, RoundTripsByteForByte) {
    const std::string first = FourColours()->GetXML("");
    std::string text = first;
    for (int cycle = 0; cycle < 3; ++cycle) {
        // A fresh bitmap per cycle gets its pixels and its encoding from the text alone, so a loss
        // in either direction would show up in the next comparison.
        TEvoBitmap read;
        ASSERT_TRUE(read.SetXML(text)) << cycle;
        EXPECT_EQ(PixelBytes(read), PixelBytes(*FourColours())) << cycle;
        text = read.GetXML("");
        EXPECT_EQ(text, first) << cycle;
    }
}

TEST(EvoBitmap, KeepsItsEncodingUntilThePixelsChange) {
    // A PNG the bitmap would not write itself comes back unchanged.
    const Bytes png = EncodeWithLibpng(2, 2, Bytes(16, 0x40));
    TEvoBitmap bitmap;
    ASSERT_TRUE(bitmap.SetXML(ElementOf(png)));
    EXPECT_EQ(bitmap.fEncoded, png);
    EXPECT_EQ(bitmap.GetXML(""), ElementOf(png));
    // Changing the pixels must drop the kept PNG; otherwise the next GetXML would still write the
    // old picture.
    bitmap.Fill(0);
    EXPECT_TRUE(bitmap.fEncoded.empty());
    EXPECT_NE(bitmap.GetXML(""), ElementOf(png));
}

TEST(EvoBitmap, RefusesBadElementsAndKeepsItsPixels) {
    const Bytes png = EncodeWithLibpng(2, 2, Bytes(16, 0x40));
    const std::string text = Evo::EncodeBase64Buffer(png.data(), static_cast<int32_t>(png.size()));
    const int64_t size = static_cast<int64_t>(png.size());
    const std::string notPng = Evo::EncodeBase64("these bytes are no PNG");
    struct Case {
        const char* name;
        std::string xml;
        int32_t code;
    };
    // The first rows break the agreement between text and size. The 22 matches the length of the
    // plain text that is no PNG, so that row passes the size check and fails later, with 4 instead
    // of 10. The last three rows fail on the attributes: one missing, two swapped, one not
    // numeric.
    const Case cases[] = {
        {"enc_sz one short", Element(2, 2, size - 1, text), 10},
        {"enc_sz one long", Element(2, 2, size + 1, text), 10},
        {"text not a multiple of 4", Element(2, 2, size, text.substr(1)), 10},
        {"padded in the middle", Element(2, 2, 3, "ab=c"), 10},
        {"no text", Element(2, 2, size, ""), 10},
        {"bytes that are no PNG", Element(2, 2, 22, notPng), 4},
        // A side above 4096 is refused before any decoding.
        {"4097 × 2", ElementOf(UniformPngWithLibpng(4097, 2, 0x40)), 10},
        {"2 × 4097", ElementOf(UniformPngWithLibpng(2, 4097, 0x40)), 10},
        {"5000 × 5000", ElementOf(UniformPngWithLibpng(5000, 5000, 0x40)), 10},
        {"two attributes", "<bitmap width=\"2\" height=\"2\">" + text + "</bitmap>", 5},
        {"attributes out of order", "<bitmap height=\"2\" width=\"2\" enc_sz=\"1\"></bitmap>", 3},
        {"size not a number", "<bitmap width=\"x\" height=\"2\" enc_sz=\"1\"></bitmap>", 4},
    };
    for (const Case& c : cases) {
        const Ref<TEvoBitmap> bitmap = FourColours();
        // Taken before the bad read, which also makes the bitmap keep an encoding. A refused
        // element must then leave both the pixels and the written text as they were.
        const std::string before = bitmap->GetXML("");
        EXPECT_EQ(EvoTest::ReadError(*bitmap, c.xml), c.code) << c.name;
        EXPECT_EQ(PixelBytes(*bitmap), PixelBytes(*FourColours())) << c.name;
        EXPECT_EQ(bitmap->GetXML(""), before) << c.name;
        // The same input goes through SetXML too, where the caller sees only false instead of a
        // code.
        EXPECT_FALSE(bitmap->SetXML(c.xml)) << c.name;
    }
    // 4096 is the largest side accepted, the exact neighbour of the refused 4097. The element
    // itself says 2 by 2, yet the bitmap ends up 4096 wide, so the dimensions come from the PNG
    // and not from the attributes.
    for (const auto& [width, height] : {std::pair{4096u, 2u}, std::pair{2u, 4096u}}) {
        TEvoBitmap bitmap;
        EXPECT_TRUE(bitmap.SetXML(ElementOf(UniformPngWithLibpng(width, height, 0x40))))
            << width << " × " << height;
        EXPECT_EQ(bitmap.GetWidth(), width);
    }
}

TEST(EvoBitmap, ZeroSizeEmptiesWithoutReadingTheText) {
    // One zero side is enough. The first text is not Base64 and does not fit its size of 3, but it
    // must not be looked at: the read succeeds and the old pixels go.
    for (const std::string& xml : {Element(0, 5, 3, "not base64 at all"), Element(5, 0, 0, "")}) {
        const Ref<TEvoBitmap> bitmap = FourColours();
        EXPECT_EQ(EvoTest::ReadError(*bitmap, xml), 0) << xml;
        EXPECT_TRUE(bitmap->IsEmpty()) << xml;
    }
}

// A failed encoding must not be kept or written: an element whose text is
// empty while enc_sz is not would fail the whole load.
TEST(EvoBitmap, WithoutPngWriterWritesAnEmptyElementAndRetriesLater) {
    // Must run before the writer's name is read, as the name is expected to be in place from then
    // on.
    Evo::RCInitializer();
    const std::string writer = Evo::PngEncoderClsid;
    ASSERT_EQ(writer, "png");
    const Ref<TEvoBitmap> bitmap = FourColours();
    // The name is a global shared with the other tests in the process. It is put back below, and
    // only non-fatal checks stand in between, so the restoring line is reached even when one of
    // them fails.
    Evo::PngEncoderClsid.clear();
    EXPECT_EQ(bitmap->GetXML(""), TEvoBitmap().GetXML(""));
    EXPECT_TRUE(bitmap->fEncoded.empty());
    // Nothing was kept from the failed attempt, so the next call encodes afresh and gives the
    // normal text.
    Evo::PngEncoderClsid = writer;
    EXPECT_EQ(bitmap->GetXML(""), FourColours()->GetXML(""));
}

TEST(EvoBitmap, PngRowsAreTheStoredRowsInOrder) {
    const Ref<TEvoBitmap> bitmap = FourColours();
    // Called for its side effect: it fills fEncoded, which is decoded next.
    bitmap->GetXML("");
    uint32_t width = 0;
    uint32_t height = 0;
    // PNG pixels come out as red, green, blue, alpha, so the stored red 0, 0, 255, 255 must read
    // 255, 0, 0, 255 here.
    const Bytes rgba = DecodeWithLibpng(bitmap->fEncoded, width, height);
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 2u);
    // PNG row 0 is stored row 0: red, green; then blue and the half-transparent white.
    EXPECT_EQ(rgba, (Bytes{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}));

    // The opposite direction, with a PNG made by libpng: reading must swap red and blue back and
    // keep the row order.
    const Bytes made = EncodeWithLibpng(2, 2, rgba);
    TEvoBitmap read;
    ASSERT_TRUE(read.SetXML(ElementOf(made)));
    EXPECT_EQ(PixelBytes(read), PixelBytes(*bitmap));
}

TEST(EvoBitmap, AssignToBitmapTurnsTheRowsTopDown) {
    QImage image;
    FourColours()->AssignToBitmap(&image);
    ASSERT_EQ(image.format(), QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 255, 255)) << "the last stored row is the top line";
    EXPECT_EQ(image.pixel(1, 0), qRgba(255, 255, 255, 128));
    EXPECT_EQ(image.pixel(0, 1), qRgba(255, 0, 0, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgba(0, 255, 0, 255));

    // An empty bitmap leaves the target image alone instead of clearing it, and a null target is
    // accepted quietly.
    QImage untouched(1, 1, QImage::Format_RGB32);
    TEvoBitmap().AssignToBitmap(&untouched);
    EXPECT_EQ(untouched.size(), QSize(1, 1));
    FourColours()->AssignToBitmap(nullptr);
}

TEST(EvoBitmap, EncodeAndDecodeCheckTheirArguments) {
    EXPECT_TRUE(
        EvoTest::FailsCheck([] { TEvoBitmap::Encode(nullptr); }, "Bitmap!=NULL", "TEvoBitmap::Encode"));
    EXPECT_TRUE(
        EvoTest::FailsCheck([] { TEvoBitmap::Decode(nullptr); }, "EncodedData!=NULL", "TEvoBitmap::Decode"));
}

// A frame whose every byte differs from its neighbours.
std::shared_ptr<AV::Frame> MakeFrame(int32_t width, int32_t height, uint32_t colorSpace, int32_t stride = 0) {
    auto frame = TestSupport::MakeFrame(width, height, colorSpace, stride);
    // The bytes run 1, 8, 15 and so on, wrapping at 256. Neighbours differ by 7, so a shifted or
    // swapped byte is noticed.
    for (int32_t i = 0; i < frame->BufferSize(); ++i) frame->Buffer()[i] = static_cast<uint8_t>(i * 7 + 1);
    return frame;
}

Bytes FrameBytes(const AV::Frame& frame) {
    return Bytes(frame.Buffer(), frame.Buffer() + frame.BufferSize());
}

// Alpha is the fourth byte of a pixel, hence the start at 3 and the step of 4. The argument is
// taken by value, so the caller's bytes stay as they are.
Bytes Opaque(Bytes bytes) {
    for (size_t alpha = 3; alpha < bytes.size(); alpha += 4) bytes[alpha] = 255;
    return bytes;
}

TEST(EvoBitmap, WrapsOrCopiesFrames) {
    struct Case {
        const char* name;
        uint32_t colorSpace;
        int32_t stride;
        bool copyData;
        bool forceOpaque;
        bool shares;
    };
    const Case cases[] = {
        {"bitmap form shared", AV::ColorSpaceBitmap, 0, false, false, true},
        {"BGRA shared", AV::ColorSpaceBGRA, 0, false, false, true},
        {"shared, made opaque", AV::ColorSpaceBitmap, 0, false, true, true},
        {"copied", AV::ColorSpaceBitmap, 0, true, false, false},
        {"copied, made opaque", AV::ColorSpaceBitmap, 0, true, true, false},
    };
    for (const Case& c : cases) {
        const auto frame = MakeFrame(3, 2, c.colorSpace, c.stride);
        // Must be saved before the bitmap is built, because making a shared frame opaque writes
        // into the frame itself.
        const Bytes original = FrameBytes(*frame);
        TEvoBitmap bitmap(frame, c.copyData, c.forceOpaque);
        EXPECT_EQ(bitmap.GetWidth(), 3u) << c.name;
        EXPECT_EQ(bitmap.GetHeight(), 2u) << c.name;
        // Equal addresses are what proves sharing; equal contents would also be true of a copy.
        EXPECT_EQ(bitmap.fPixels->Data() == frame->Buffer(), c.shares) << c.name;
        EXPECT_EQ(bitmap.OwnsPixels(), !c.shares) << c.name;
        const Bytes expected = c.forceOpaque ? Opaque(original) : original;
        EXPECT_EQ(PixelBytes(bitmap), expected) << c.name;
        EXPECT_EQ(FrameBytes(*frame), c.shares ? expected : original)
            << c.name << ": a copy leaves the frame";
    }
}

TEST(EvoBitmap, ConvertsOtherFramesWhenCopying) {
    // Grey in I420, and BGRA rows padded to 16 bytes.
    const auto grey = MakeFrame(4, 4, AV::ColorSpaceI420);
    // With all three planes at 128 the colour is neutral. Video black is 16 and the range spans
    // 219 steps, so (128 - 16) * 255 / 219 gives about 130 for blue, green and red; the tolerance
    // of 4 allows for rounding.
    std::memset(grey->Buffer(), 128, static_cast<size_t>(grey->BufferSize()));
    const TEvoBitmap fromI420(grey, true, false);
    ASSERT_EQ(fromI420.GetWidth(), 4u);
    for (size_t i = 0; i < fromI420.fPixels->Size(); ++i)
        EXPECT_NEAR(fromI420.fPixels->Data()[i], i % 4 == 3 ? 255 : 130, 4) << i;
    EXPECT_TRUE(fromI420.OwnsPixels());

    const auto padded = MakeFrame(2, 2, AV::ColorSpaceBGRA, 16);
    const TEvoBitmap fromPadded(padded, true, false);
    // Two pixels fill 8 of the 16 bytes in a row, so bytes 0 to 7 and 16 to 23 are expected and
    // the padding must be left out.
    Bytes visible;
    for (int row = 0; row < 2; ++row)
        visible.insert(visible.end(), padded->Buffer() + row * 16, padded->Buffer() + row * 16 + 8);
    EXPECT_EQ(PixelBytes(fromPadded), visible);

    // Neither layout can be used in place, one being planar and the other having gaps between
    // rows, so asking to share them has to fail rather than convert silently.
    for (const auto& frame : {grey, padded})
        EXPECT_TRUE(EvoTest::FailsCheck([&] { TEvoBitmap(frame, false, true); }, "CopyData",
                                        "TEvoBitmap::TEvoBitmap"));
    EXPECT_TRUE(EvoTest::FailsCheck([] { TEvoBitmap(nullptr, true, false); }, "UncompFrame != NULL",
                                    "TEvoBitmap::TEvoBitmap"));
}

TEST(EvoBitmap, SharingBitmapHoldsItsFrame) {
    auto frame = MakeFrame(2, 2, AV::ColorSpaceBitmap);
    // A weak pointer watches the frame without keeping it alive, so after the reset below only the
    // bitmap can be holding it.
    const std::weak_ptr<AV::Frame> watch = frame;
    const Bytes original = FrameBytes(*frame);
    auto bitmap = MakeRef<TEvoBitmap>(frame, false, false);
    frame.reset();
    // Stops the test on failure, since the next line would read the pixels of a destroyed frame.
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(PixelBytes(*bitmap), original);

    // A strong reference is taken again before the bitmap goes, so that the frame outlives it and
    // its bytes can still be inspected.
    frame = watch.lock();
    bitmap.Reset();
    EXPECT_EQ(FrameBytes(*frame), original) << "destroying the bitmap leaves the frame's bytes";

    TEvoBitmap read(frame, false, false);
    // Reading into a sharing bitmap must switch it to pixels of its own; decoding into the shared
    // buffer would overwrite the frame.
    ASSERT_TRUE(read.SetXML(FourColours()->GetXML("")));
    EXPECT_TRUE(read.OwnsPixels());
    EXPECT_EQ(FrameBytes(*frame), original);
}

TEST(EvoBitmap, TakesWhatItConvertsFromTheFrameTransformInPlace) {
    const auto yuv = MakeFrame(4, 2, AV::ColorSpaceI420);
    const auto answer = MakeFrame(4, 2, AV::ColorSpaceBitmap);
    {
        // The fake is in place only within this block, so it is gone before the failing one is set
        // up below.
        const TestSupport::FakeFrameTransforms fake(answer);
        const TEvoBitmap bitmap(yuv, true, false);
        EXPECT_EQ(PixelBytes(bitmap), FrameBytes(*answer));
        const std::vector<AV::VideoFormat> targets = fake.Targets();
        // One conversion is expected, and the test must stop otherwise because the first entry is
        // read next.
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_EQ(targets[0].ColorSpace, AV::ColorSpaceBitmap);
        EXPECT_EQ(targets[0].Width, 4);
        EXPECT_EQ(targets[0].Height, 2);
    }
    const TestSupport::FakeFrameTransforms failing(nullptr);
    // The source frame is valid here; it is the missing result of the conversion that has to be
    // caught, by the same check as a null argument.
    EXPECT_TRUE(EvoTest::FailsCheck([&] { TEvoBitmap(yuv, true, false); }, "UncompFrame != NULL",
                                    "TEvoBitmap::TEvoBitmap"));
}

}  // namespace
