// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/VideoPanel.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <QColor>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/av/FrameImage.h"
#include "support/Frames.h"
#include "support/Patience.h"

namespace {

using TestSupport::MakeFrame;

// A frame whose top half is one colour and bottom half another (B, G, R).
std::shared_ptr<AV::Frame> TwoColours(QColor top, QColor bottom, uint32_t colorSpace = AV::ColorSpaceBGRA,
                                      int32_t stride = 0) {
    std::shared_ptr<AV::Frame> frame = MakeFrame(2, 2, colorSpace, stride);
    for (int32_t line = 0; line < 2; ++line) {
        // Stored row 0 is the bottom line.
        const QColor colour = line == 0 ? bottom : top;
        for (int32_t x = 0; x < 2; ++x) {
            uint8_t* pixel = frame->Buffer() + line * frame->Stride(0) + x * 4;
            pixel[0] = static_cast<uint8_t>(colour.blue());
            pixel[1] = static_cast<uint8_t>(colour.green());
            pixel[2] = static_cast<uint8_t>(colour.red());
            // The fourth byte is zero so that an image that took it for alpha would come out
            // transparent; the FrameImage test expects an alpha of 255.
            pixel[3] = 0;
        }
    }
    return frame;
}

// An I420 frame with luma `top` over `bottom` and no colour.
std::shared_ptr<AV::Frame> TwoLumas(uint8_t top, uint8_t bottom) {
    std::shared_ptr<AV::Frame> frame = MakeFrame(16, 16, AV::ColorSpaceI420);
    // Here row 0 is the top line, the reverse of the row order in TwoColours.
    for (int32_t line = 0; line < 16; ++line)
        std::memset(frame->PlaneData(0) + line * frame->Stride(0), line < 8 ? top : bottom, 16);
    // 128 is the neutral chroma value, so the picture is grey. The chroma planes have half the
    // luma's lines, hence 8 rows for 16.
    for (int plane : {1, 2}) std::memset(frame->PlaneData(plane), 128, 8 * frame->Stride(plane));
    return frame;
}

// Compares channel by channel and ignores alpha. The tolerance leaves room for rounding when luma
// and chroma are turned into RGB.
bool Near(QColor a, QColor b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string Text(QColor colour) {
    return colour.name().toStdString();
}

TEST(FrameImage, TurnsEveryPictureFormIntoATopDownImage) {
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const struct {
        const char* what;
        std::shared_ptr<AV::Frame> frame;
        QColor top;
        QColor bottom;
    } cases[] = {
        {"BGRA", TwoColours(red, blue), red, blue},
        {"the bitmap form", TwoColours(red, blue, AV::ColorSpaceBitmap), red, blue},
        {"BGRA with padded rows", TwoColours(blue, red, AV::ColorSpaceBGRA, 12), blue, red},
        {"I420", TwoLumas(235, 16), Qt::white, Qt::black},
    };
    AV::FrameTransform transform;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = FrameImage(*c.frame, transform);
        // An assertion that ends the test, because the pixel reads below need an image.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(c.frame->Width(), c.frame->Height()));
        // Opposite corners are read, so an image left upside down shows the two colours swapped.
        const QColor top = image.pixelColor(0, 0);
        const QColor bottom = image.pixelColor(image.width() - 1, image.height() - 1);
        EXPECT_TRUE(Near(top, c.top)) << Text(top);
        EXPECT_TRUE(Near(bottom, c.bottom)) << Text(bottom);
        EXPECT_EQ(top.alpha(), 255);
    }
}

TEST(FrameImage, RefusesFramesItCannotShow) {
    std::shared_ptr<AV::Frame> otherForm = MakeFrame(2, 2, AV::ColorSpaceBGRA);
    // The pixels are sound here; only the colour space is one the conversion does not know.
    otherForm->SetColorSpace(0x12345);
    std::shared_ptr<AV::Frame> noPixels = std::make_shared<AV::Frame>();
    noPixels->SetWidth(2);
    noPixels->SetHeight(2);
    noPixels->SetColorSpace(AV::ColorSpaceBGRA);
    // This frame has a size and a form but was never given a buffer.
    noPixels->DerivePlanes();
    std::shared_ptr<AV::Frame> cutShort = MakeFrame(2, 2, AV::ColorSpaceBGRA);
    // The height is raised after the buffer was made for two rows, so a third row would lie beyond
    // the pixels.
    cutShort->SetHeight(3);
    AV::FrameTransform transform;
    for (const auto& frame : {otherForm, noPixels, cutShort})
        EXPECT_TRUE(FrameImage(*frame, transform).isNull());
}

// Counts its paints.
class CountingPanel : public VideoPanel {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        VideoPanel::paintEvent(event);
    }
};

QImage Shown(VideoPanel& panel) {
    // QWidget::grab paints the widget into a pixmap through paintEvent, so the panel need not be
    // shown on screen.
    return panel.grab().toImage();
}

TEST(VideoPanel, ShowsTheNewestFrameOverItsWholeAreaAndBlackWithout) {
    VideoPanel panel;
    panel.resize(64, 48);
    EXPECT_EQ(Shown(panel).pixelColor(32, 24), QColor(Qt::black));

    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    std::thread player([&] {
        panel.Surface()->present(TwoColours(blue, blue));
        // The second frame differs from the first only in its top half, so a panel that kept the
        // older one would show blue at the top corners.
        panel.Surface()->present(TwoColours(red, blue));
    });
    // Both frames have been presented once the thread is joined, so the picture grabbed next has
    // to hold the second.
    player.join();
    const QImage shown = Shown(panel);
    // The outermost pixels of a 64 by 48 panel are 63 and 47. Checking all four corners shows that
    // a 2 by 2 frame is stretched to the edges without a margin.
    for (const auto& [x, y, colour] :
         {std::tuple{0, 0, red}, std::tuple{63, 0, red}, std::tuple{0, 47, blue}, std::tuple{63, 47, blue}}) {
        EXPECT_TRUE(Near(shown.pixelColor(x, y), colour))
            << x << ", " << y << ": " << Text(shown.pixelColor(x, y));
    }

    panel.Surface()->present(TwoLumas(235, 235));
    EXPECT_TRUE(Near(Shown(panel).pixelColor(32, 24), Qt::white));
    panel.Surface()->clear();
    EXPECT_EQ(Shown(panel).pixelColor(32, 24), QColor(Qt::black));
}

TEST(VideoPanel, PaintsOnTheGuiThreadAfterThePlayerPresents) {
    CountingPanel panel;
    panel.resize(32, 24);
    panel.show();
    ASSERT_TRUE(TestSupport::WaitExposed(&panel));
    // Lets paints that belong to showing the window happen first, so they are not counted for the
    // first call below.
    QTest::qWait(10);
    for (const auto& call : std::vector<std::function<void(AV::VideoSurface&)>>{
             [](AV::VideoSurface& s) { s.present(TwoColours(Qt::red, Qt::red)); },
             [](AV::VideoSurface& s) { s.repaint(); },
             [](AV::VideoSurface& s) { s.clear(); },
         }) {
        const int before = panel.paints;
        std::thread player([&] { call(*panel.Surface()); });
        player.join();
        // Joining the thread runs no events on this one, so the count can only have changed if the
        // call itself painted. The paint is due later, while the test waits.
        EXPECT_EQ(panel.paints, before);
        EXPECT_TRUE(TestSupport::WaitFor([&] { return panel.paints > before; }));
    }
}

TEST(VideoPanel, APaintRequestedByThePlayerIsDroppedWithThePanel) {
    auto panel = std::make_unique<VideoPanel>();
    panel->Surface()->present(TwoColours(Qt::red, Qt::red));
    // The panel goes before its events are processed, so a paint request still queued is met by
    // processEvents without a panel. The test has no expectation; it passes if that does no harm.
    panel.reset();
    QCoreApplication::processEvents();
}

}  // namespace
