// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/QtWaveform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <limits>

#include <gtest/gtest.h>

#include "platform/av/DecodedAudio.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "support/FakeFileCache.h"
#include "support/MediaClips.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Samples are little-endian. Eight-bit ones are unsigned with silence at 0x80, so byte 0x00 reads
// as -128; wider ones are signed, so the 16-bit bytes FE FF read as -2. Each case is also written
// back, which must reproduce the same bytes.
TEST(PcmSample, ReadsAndWritesEachWidthOnItsOwnScale) {
    const struct {
        int32_t bits;
        Bytes bytes;
        int32_t value;
    } cases[] = {
        {8, {0x00}, -128},
        {8, {0x80}, 0},
        {8, {0xFF}, 127},
        {16, {0x00, 0x80}, -32768},
        {16, {0xFF, 0x7F}, 32767},
        {16, {0xFE, 0xFF}, -2},
        {24, {0x00, 0x00, 0x80}, -8388608},
        {24, {0x01, 0x00, 0x00}, 1},
        {24, {0xFF, 0xFF, 0xFF}, -1},
        {32, {0x00, 0x00, 0x00, 0x80}, std::numeric_limits<int32_t>::min()},
        {32, {0xFF, 0xFF, 0xFF, 0x7F}, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AV::ReadPcmSample(c.bytes.data(), c.bits), c.value) << c.bits << " " << c.value;
        Bytes written(c.bytes.size());
        AV::WritePcmSample(written.data(), c.bits, c.value);
        EXPECT_EQ(written, c.bytes) << c.bits << " " << c.value;
    }
}

// Values round to the nearest step, with -2.5 going away from zero to -3 (FD FF), and those out of
// range stop at the end of the scale instead of wrapping: 200 in eight bits becomes 127, stored as
// 0xFF.
TEST(PcmSample, WritesRoundedAndHeldToTheScale) {
    const struct {
        int32_t bits;
        double value;
        Bytes bytes;
    } cases[] = {
        {8, 200, {0xFF}},
        {8, -300, {0x00}},
        {8, 0.4, {0x80}},
        {16, 40000, {0xFF, 0x7F}},
        {16, -2.5, {0xFD, 0xFF}},
        {24, -1e9, {0x00, 0x00, 0x80}},
        {32, 3e9, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& c : cases) {
        Bytes written(c.bytes.size());
        AV::WritePcmSample(written.data(), c.bits, c.value);
        EXPECT_EQ(written, c.bytes) << c.bits << " " << c.value;
    }
    // The fourth byte keeps its 0x11, which shows that a count of 3 writes three samples and no
    // more.
    Bytes silence(4, 0x11);
    AV::WritePcmSilence(silence.data(), 8, 3);
    EXPECT_EQ(silence, (Bytes{0x80, 0x80, 0x80, 0x11}));
}

TEST(DecodedAudio, GivesTheExtentOfAnyStretchWrappingAroundTheFile) {
    // Mono, frame f holds the value f.
    const int64_t frames = 1000;
    Bytes pcm(frames * 2);
    for (int64_t frame = 0; frame < frames; ++frame) AV::WritePcmSample(&pcm[frame * 2], 16, frame);
    const AV::DecodedAudio audio({8000, 16, 1, 0}, pcm);
    ASSERT_EQ(audio.Frames(), frames);
    // A stretch includes from and excludes to, and positions wrap modulo 1000. So 990 to 1010
    // covers frames 990 to 999 and 0 to 9, with extent 0 to 999, while 1200 to 1250 reads frames
    // 200 to 249. An empty stretch gives 0 for both ends.
    const struct {
        int64_t from, to;
        int32_t low, high;
    } cases[] = {
        {0, 10, 0, 9},    {990, 1010, 0, 999}, {-5, 3, 0, 999},        {100, 700, 100, 699},
        {3, 260, 3, 259}, {0, 5000, 0, 999},   {1200, 1250, 200, 249}, {5, 5, 0, 0},
    };
    for (const auto& c : cases) {
        const AV::DecodedAudio::Peak peak = audio.Extent(0, c.from, c.to);
        // Peaks are fractions of full scale, and 32768 is a power of two, so scaling back is exact
        // and plain equality works.
        EXPECT_EQ(peak.low * 32768, c.low) << c.from << " " << c.to;
        EXPECT_EQ(peak.high * 32768, c.high) << c.from << " " << c.to;
    }
    // Channels count from 0 here, so 1 is missing from a mono file and gives 0. The editor's
    // render counts from 1.
    EXPECT_EQ(audio.Extent(1, 0, 10).high, 0);
}

// The half-silent clip opened with the FFmpeg editor, the strokes green and
// the lines off, the middle line red and the boundaries blue (TColor is
// 0x00BBGGRR).
class Waveform : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is shared because the sink may stay with the editor after SetUp returns, when a
        // local variable would be gone.
        auto ended = std::make_shared<bool>(false);
        struct Sink : AV::AudioEditorSink {
            explicit Sink(std::shared_ptr<bool> ended) : ended(std::move(ended)) {}
            int32_t Invoke(int32_t dispId, int64_t) override {
                if (dispId == AV::AudioEditorEvent::EndOperation) *ended = true;
                return AV::S_OK;
            }
            std::shared_ptr<bool> ended;
        };
        // The sink is attached before open so that the end event cannot come before anyone
        // listens.
        editor->advise(std::make_shared<Sink>(ended));
        editor->open(TestSupport::MediaClip("half_silent.wav"), 8000, 16, 1, 0);
        // Opening finishes through events, so the loop has to pump them. If the end does not come
        // within a minute, the sample count check below fails instead of the test hanging.
        const QDeadlineTimer deadline(60000);
        while (!*ended && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(editor->samplesCount(), 8000);
        editor->setCenterLineEnabled(false);
        editor->setBoundaryEnabled(false);
        editor->setColorDigitalWaveform(0x0000FF00);
        editor->setColorCenterLine(0x000000FF);
        editor->setColorBoundary(0x00FF0000);
    }

    // 100 × 41 pixels: the middle row is 20, full scale rows 0 and 40.
    QImage Render(int64_t first, int64_t count, int32_t channel = 1, int32_t opacity = 255) {
        // The rectangle's right and bottom are exclusive; the odd height of 41 gives one exact
        // middle row.
        return editor->render({0, 0, 100, 41}, first, count, channel, opacity);
    }

    std::shared_ptr<AV::AudioEditor> editor = AV::MakeDefaultBackend()->CreateAudioEditor();
};

const QRgb kGreen = qRgba(0, 255, 0, 255);
const QRgb kRed = qRgba(255, 0, 0, 255);
const QRgb kBlue = qRgba(0, 0, 255, 255);
const QRgb kNone = qRgba(0, 0, 0, 0);

TEST_F(Waveform, RendersTheLoudHalfOnATransparentGround) {
    const QImage image = Render(0, 8000);
    ASSERT_EQ(image.size(), QSize(100, 41));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    // Each column covers 80 samples, so column 49 ends at sample 3999, still silent, and the loud
    // half begins at column 50. Silence is still drawn as a stroke on row 20. The loud strokes
    // reach rows 6 and 34 but not rows 1 and 39.
    const struct {
        int x, y;
        QRgb color;
    } probes[] = {
        {10, 5, kNone},   {10, 35, kNone},  {49, 10, kNone}, {10, 20, kGreen}, {60, 6, kGreen},
        {75, 20, kGreen}, {90, 34, kGreen}, {75, 1, kNone},  {75, 39, kNone},
    };
    for (const auto& p : probes) EXPECT_EQ(image.pixel(p.x, p.y), p.color) << p.x << ", " << p.y;
}

TEST_F(Waveform, WrapsAroundTheFileAndMarksWhereItStartsAgain) {
    editor->setBoundaryEnabled(true);
    // Half a file: the loud half first, then the silent one, then loud again.
    const QImage wrapped = Render(4000, 10000);
    // With 100 samples to a column, columns 0 to 39 show samples 4000 to 7999, columns 40 to 79
    // the silent half, and the rest the loud half again.
    EXPECT_EQ(wrapped.pixel(10, 8), kGreen);
    EXPECT_EQ(wrapped.pixel(60, 8), kNone);
    EXPECT_EQ(wrapped.pixel(90, 8), kGreen);
    // The file starts again at sample 8000 of the span, column 40.
    EXPECT_EQ(wrapped.pixel(40, 8), kBlue);
    EXPECT_EQ(wrapped.pixel(39, 8), kGreen);
    EXPECT_EQ(wrapped.pixel(41, 8), kNone);
    // Column 0 begins the span but lies in the middle of the file, so it gets no boundary.
    EXPECT_EQ(wrapped.pixel(0, 8), kGreen);
}

TEST_F(Waveform, DrawsTheLinesOnlyWhenAskedAndWithTheOpacity) {
    EXPECT_EQ(Render(0, 8000).pixel(10, 20), kGreen);
    editor->setCenterLineEnabled(true);
    // The center line is drawn over the strokes: the same pixel was green before.
    EXPECT_EQ(Render(0, 8000).pixel(10, 20), kRed);
    EXPECT_EQ(Render(0, 8000).pixel(75, 20), kRed);
    // Opacity goes into the alpha while the color stays full green, as the image format is not
    // premultiplied.
    EXPECT_EQ(Render(0, 8000, 1, 128).pixel(75, 10), qRgba(0, 255, 0, 128));
}

TEST_F(Waveform, AMissingChannelOrNoSamplesDrawNothing) {
    editor->setCenterLineEnabled(true);
    editor->setBoundaryEnabled(true);
    // Channels count from 1, so both 2 and 0 are missing from this mono clip. Both lines are
    // switched on to show that they vanish along with the strokes.
    for (const QImage& image : {Render(0, 8000, 2), Render(0, 8000, 0), Render(0, 0)}) {
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) ASSERT_EQ(image.pixel(x, y), kNone) << x << ", " << y;
        }
    }
    editor->close();
    EXPECT_EQ(Render(0, 8000).pixel(10, 20), kNone);
    // A rectangle of zero width gives a null image, unlike the calls above, which give a
    // full-sized transparent one.
    EXPECT_TRUE(editor->render({0, 0, 0, 10}, 0, 8000, 1, 255).isNull());
}

TEST_F(Waveform, DrawsOnlyIntoItsRectangle) {
    QImage target(200, 100, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&target);
        editor->draw(painter, {50, 20, 150, 61}, 0, 8000, 1, 255);
    }
    // The rectangle starts at (50, 20), so this is its column 75, row 10, in the loud half. Pixel
    // (60, 25) is its column 10, row 5, where the white showing through proves that draw paints no
    // ground.
    EXPECT_EQ(target.pixel(125, 30), kGreen);
    EXPECT_EQ(target.pixel(125, 62), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(49, 40), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(60, 25), qRgb(255, 255, 255));
}

TEST(FakeAudioEditor, ServesItsTableAndSpeaksOnTheTestsWord) {
    auto backend = std::make_shared<TestSupport::FakeBackend>();
    backend->sounds->files["/a.wav"] = {8000, 16, {{1, 2, 3, 4}, {-1, -2, -3, -4}}};
    const std::shared_ptr<AV::AudioEditor> editor = backend->CreateAudioEditor();
    const std::shared_ptr<TestSupport::FakeAudioEditor> fake = backend->audioEditor.lock();
    ASSERT_EQ(fake, editor);
    std::vector<std::pair<int32_t, int64_t>> heard;
    struct Sink : AV::AudioEditorSink {
        explicit Sink(std::vector<std::pair<int32_t, int64_t>>& heard) : heard(heard) {}
        int32_t Invoke(int32_t dispId, int64_t value) override {
            heard.emplace_back(dispId, value);
            return AV::S_OK;
        }
        std::vector<std::pair<int32_t, int64_t>>& heard;
    };
    editor->advise(std::make_shared<Sink>(heard));

    editor->open("/a.wav", 8000, 16, 2, 0);
    // The fake's open only starts the operation: the sample count stays 0 until the test calls
    // End, so a test can look at the state in between.
    EXPECT_TRUE(fake->Opening());
    EXPECT_EQ(editor->samplesCount(), 0);
    fake->Progress(40);
    fake->End();
    // Event 1 carries the progress value and event 3 marks the end.
    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, int64_t>>{{1, 40}, {3, 0}}));
    EXPECT_EQ(editor->samplesCount(), 4);
    EXPECT_EQ(editor->channels(), 2);
    editor->setReadPosition(3);
    const std::unique_ptr<Platform::SafeArray> read = editor->readChannel(3, 2);
    ASSERT_TRUE(read);
    // Reading three samples of channel 2 from position 3 wraps after the last one: -4, then -1 and
    // -2, as 16-bit little-endian. They fill the last 6 of the 24 bytes, from offset 18.
    EXPECT_EQ(Bytes(read->Data() + 18, read->Data() + read->Size()),
              (Bytes{0xFC, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF}));

    const std::shared_ptr<AV::AudioEditor> copy = editor->createCopy();
    EXPECT_EQ(copy->samplesCount(), 4);
    EXPECT_EQ(backend->sounds->made.size(), 2u);
    editor->open("/missing.wav", 8000, 16, 2, 0);
    // Stopping a pending open also raises the end event, the third one heard, and the samples of
    // the earlier file are gone.
    editor->stop();
    EXPECT_EQ(heard.back(), std::make_pair(int32_t{3}, int64_t{0}));
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(editor->samplesCount(), 0);
    // The log keeps the order of the calls; the test's own Progress and End leave no entry, nor do
    // advise and the sample count queries.
    EXPECT_EQ(*backend->log, (std::vector<std::string>{"audio open /a.wav 8000 16 2 0", "audio position 3",
                                                       "audio read channel 2 3", "audio copy",
                                                       "audio open /missing.wav 8000 16 2 0", "audio stop"}));
}

}  // namespace
