// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/AudioEditor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <span>

#include <gtest/gtest.h>

#include "platform/av/DecodedAudio.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "support/MediaClips.h"
#include "support/Program.h"

namespace {

using AV::AudioEditorEvent::BlockOperation;
using AV::AudioEditorEvent::EndOperation;
using Bytes = std::vector<uint8_t>;

// What an editor tells it, in order, and whether all of it came on the GUI thread.
class Listener : public AV::AudioEditorSink {
public:
    // The event is recorded before onEvent runs, so when a handler calls stop(), the end that stop
    // sends from inside the call lands after the event that triggered it.
    int32_t Invoke(int32_t dispId, int64_t value) override {
        events.emplace_back(dispId, value);
        // Once a single event arrives on another thread this stays false, so one check at the end
        // of a test covers every event.
        onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (onEvent) onEvent(dispId);
        return AV::S_OK;
    }

    // Counts the ends over the listener's whole life, not those of the latest operation;
    // Editor::Open therefore adds to the count it finds.
    int Ends() const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [](const auto& event) { return event.first == EndOperation; }));
    }

    std::vector<std::pair<int32_t, int64_t>> events;
    bool onGuiThread = true;
    // May be left empty; Invoke calls it only when it is set.
    std::function<void(int32_t dispId)> onEvent;
};

// Delivers what the workers posted so far.
void Settle() {
    // Handles what is queued now and does not wait for workers. It makes an unwanted late event
    // show up in the listener before a test checks that nothing more came.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Runs the GUI thread's events until the listener heard that many ends, at most a minute.
bool WaitForEnd(const Listener& listener, int ends = 1) {
    // The editor's events need this thread's event loop, so the wait has to pump events instead of
    // sleeping. If the ends are already there it returns at once without handling any event.
    const QDeadlineTimer deadline(60000);
    while (listener.Ends() < ends && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return listener.Ends() >= ends;
}

// Both members are initialized before the constructor body runs, so the listener is registered
// before any operation can start and misses none of its events.
struct Editor {
    std::shared_ptr<AV::AudioEditor> editor = AV::MakeDefaultBackend()->CreateAudioEditor();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();

    Editor() { editor->advise(listener); }
    // Opens and waits for the end.
    bool Open(const std::string& path, int32_t rate, int32_t bits, int32_t channels, int32_t mask = 0) {
        // The count is taken before open(), so an earlier operation's end cannot satisfy this
        // wait: with one end already heard, it waits for the second. A true result means only that
        // the operation ended; a file that cannot be read ends as well.
        const int ends = listener->Ends();
        editor->open(path, rate, bits, channels, mask);
        return WaitForEnd(*listener, ends + 1);
    }
};

// The samples behind a read's header.
Bytes Samples(const std::unique_ptr<Platform::SafeArray>& read, int32_t header) {
    // A missing array, or one shorter than its header, gives no samples instead of reading out of
    // bounds. The result then looks like an empty read, so tests that care check the array itself
    // first.
    if (!read || read->Size() < static_cast<size_t>(header)) return {};
    return Bytes(read->Data() + header, read->Data() + read->Size());
}

// Reads a little-endian header field of up to four bytes: the bytes FE FF at offset 0 give 0xFFFE.
// The caller must keep at + bytes within the array, as nothing here checks it.
uint32_t Field(const Platform::SafeArray& read, size_t at, size_t bytes) {
    uint32_t value = 0;
    for (size_t byte = 0; byte < bytes; ++byte) value |= uint32_t{read.Data()[at + byte]} << (8 * byte);
    return value;
}

// The ffmpeg program's decoding of the clip's first audio track at the rate,
// as 8-bit unsigned or 16- or 32-bit signed samples; mixed into the layout of
// the mask unless it is 0.
Bytes Reference(const std::string& clip, int32_t rate, int32_t bits, uint32_t mask) {
    // Only errors are logged, and the samples go to standard output, where RunProgram collects
    // them. Standard input is left alone through -nostdin.
    std::vector<std::string> arguments = {"ffmpeg", "-nostdin", "-v",    "error", "-i",
                                          clip,     "-map",     "0:a:0", "-ar",   std::to_string(rate)};
    if (mask != 0) {
        // Room for "0x", eight hexadecimal digits and the terminating zero, the longest text a
        // 32-bit mask can give. A mask of 0x3F becomes aformat=channel_layouts=0x3F.
        char layout[16];
        std::snprintf(layout, sizeof layout, "0x%X", mask);
        arguments.insert(arguments.end(), {"-af", std::string("aformat=channel_layouts=") + layout});
    }
    // Both 24 and 32 bits ask for s32le; the 24-bit case is packed down below.
    arguments.insert(arguments.end(), {"-f", bits == 8 ? "u8" : bits == 16 ? "s16le" : "s32le", "-"});
    const TestSupport::ProgramOutput output = TestSupport::RunProgram(arguments);
    EXPECT_EQ(output.exitCode, 0);
    Bytes samples(output.standardOutput.begin(), output.standardOutput.end());
    if (bits != 24) return samples;
    // 24-bit samples are the top three bytes of 32-bit ones.
    Bytes packed;
    // The samples are little-endian, so the byte skipped at the start of each four is the lowest:
    // 11 22 33 44 becomes 22 33 44.
    for (size_t at = 0; at + 4 <= samples.size(); at += 4)
        packed.insert(packed.end(), &samples[at + 1], &samples[at + 4]);
    return packed;
}

// The largest difference between samples both hold.
int64_t LargestDifference(const Bytes& ours, const Bytes& theirs, int32_t bits) {
    const size_t bytes = bits / 8;
    int64_t largest = 0;
    // Compares only the length both share, and two buffers with nothing in common give 0. A small
    // result therefore says nothing about missing samples, so the lengths need a check of their
    // own.
    for (size_t at = 0; at + bytes <= std::min(ours.size(), theirs.size()); at += bytes) {
        // The first sample is widened before the subtraction because two 32-bit samples can lie up
        // to 4294967295 apart, which does not fit in 32 bits.
        const int64_t difference =
            int64_t{AV::ReadPcmSample(&ours[at], bits)} - AV::ReadPcmSample(&theirs[at], bits);
        largest = std::max(largest, std::abs(difference));
    }
    return largest;
}

// One channel of interleaved samples.
Bytes Channel(const Bytes& samples, int32_t channel, int32_t channels, int32_t bits) {
    // The channel counts from 0 here, while readChannel counts from 1. For channel 1 of 2 at 16
    // bits the copy starts at byte 2 and steps by 4, taking bytes 2-3, 6-7 and so on.
    const size_t bytes = bits / 8;
    Bytes picked;
    for (size_t at = channel * bytes; at + bytes <= samples.size(); at += channels * bytes)
        picked.insert(picked.end(), &samples[at], &samples[at + bytes]);
    return picked;
}

TEST(AudioEditor, DecodesAsTheFfmpegProgramDoes) {
    // With mask 0 the expected layout follows from the channel count: 1 gives 0x4, 2 gives 0x3 and
    // 6 gives 0x3F. The mask 0x7 has three speaker bits for two channels, and that case expects
    // 0x3 too, while 0x33 and 0x60F match their counts and are expected unchanged.
    const struct {
        const char* clip;
        double seconds;
        int32_t fileChannels;
        int32_t rate, bits, channels, mask;
        // The layout readAll mixes into.
        uint32_t layout;
    } cases[] = {
        {"tones.wav", 3, 2, 48000, 16, 2, 0, 0x3},      {"tones.wav", 3, 2, 44100, 8, 2, 0x3, 0x3},
        {"tones.wav", 3, 2, 22050, 24, 2, 0x7, 0x3},    {"tones.wav", 3, 2, 48000, 32, 1, 0, 0x4},
        {"tones.wav", 3, 2, 48000, 16, 4, 0x33, 0x33},  {"tones.mp3", 3, 2, 48000, 16, 2, 0, 0x3},
        {"tones.mp3", 3, 2, 44100, 32, 2, 0, 0x3},      {"six.wav", 1, 6, 48000, 16, 6, 0, 0x3F},
        {"six.wav", 1, 6, 48000, 24, 2, 0, 0x3},        {"six.wav", 1, 6, 44100, 16, 6, 0x60F, 0x60F},
        {"half_silent.wav", 1, 1, 48000, 8, 1, 0, 0x4}, {"tone.wav", 1.5, 1, 48000, 16, 2, 0, 0x3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.rate) + " Hz, " +
                     std::to_string(c.bits) + " bits, " + std::to_string(c.channels) + " channels");
        const std::string clip = TestSupport::MediaClip(c.clip);
        Editor opened;
        ASSERT_TRUE(opened.Open(clip, c.rate, c.bits, c.channels, c.mask));
        AV::AudioEditor& editor = *opened.editor;
        const int64_t frames = editor.samplesCount();
        // Resampling may round the length, so one frame either way is accepted; 1.5 seconds at
        // 48000 Hz should give about 72000 frames.
        EXPECT_NEAR(static_cast<double>(frames), c.seconds * c.rate, 1.0);
        // This is the file's own channel count, not the requested one: six.wav opened for two
        // channels still reports 6.
        EXPECT_EQ(editor.channels(), c.fileChannels);

        // Up to two channels the samples follow a plain 18-byte WAVEFORMATEX; more channels take
        // the 40-byte extensible form, which has room for the speaker mask.
        const int32_t header = c.channels > 2 ? 40 : 18;
        const std::unique_ptr<Platform::SafeArray> all = editor.readAll(frames);
        ASSERT_TRUE(all);
        // For 144000 frames of 16-bit stereo this is 18 + 144000 * 2 * 16 / 8 = 576018 bytes.
        ASSERT_EQ(all->Size(), header + frames * c.channels * c.bits / 8);
        // The offsets are those of WAVEFORMATEX: format tag at 0, channels at 2, sample rate at 4,
        // bits at 14 and the size of the extension at 16. That size is 0 for the plain header and
        // 22 for the extensible one, whose speaker mask sits at 20.
        EXPECT_EQ(Field(*all, 0, 2), c.channels > 2 ? 0xFFFEu : 1u);
        EXPECT_EQ(Field(*all, 2, 2), static_cast<uint32_t>(c.channels));
        EXPECT_EQ(Field(*all, 4, 4), static_cast<uint32_t>(c.rate));
        EXPECT_EQ(Field(*all, 14, 2), static_cast<uint32_t>(c.bits));
        EXPECT_EQ(Field(*all, 16, 2), header - 18u);
        if (c.channels > 2) {
            EXPECT_EQ(Field(*all, 20, 4), c.layout);
        }
        const Bytes mixed = Reference(clip, c.rate, c.bits, c.layout);
        EXPECT_NEAR(static_cast<double>(mixed.size()) / (c.channels * c.bits / 8),
                    static_cast<double>(frames), 1.0);
        // Rounding may differ by one step of the sample format, at every bit depth.
        EXPECT_LE(LargestDifference(Samples(all, header), mixed, c.bits), 1);

        // Mask 0 leaves out the layout filter, so this reference keeps the file's own channels.
        // readChannel picks from those, at the requested rate and bit depth, and not from the mix
        // that readAll returns.
        const Bytes file = Reference(clip, c.rate, c.bits, 0);
        for (int32_t channel = 1; channel <= c.fileChannels; ++channel) {
            // Reads advance the position, so it is set explicitly to start each channel at frame
            // 0.
            editor.setReadPosition(0);
            const std::unique_ptr<Platform::SafeArray> one = editor.readChannel(frames, channel);
            ASSERT_TRUE(one);
            // A single channel always has the plain header, even when the editor was opened for
            // more than two channels.
            EXPECT_EQ(one->Size(), 18 + frames * c.bits / 8);
            EXPECT_EQ(Field(*one, 2, 2), 1u);
            EXPECT_LE(LargestDifference(Samples(one, 18), Channel(file, channel - 1, c.fileChannels, c.bits),
                                        c.bits),
                      1)
                << "channel " << channel;
        }
    }
}

TEST(AudioEditor, ReadsWrapAroundTheFileBothWays) {
    Editor opened;
    ASSERT_TRUE(opened.Open(TestSupport::MediaClip("half_silent.wav"), 8000, 16, 2));
    AV::AudioEditor& editor = *opened.editor;
    const int64_t n = editor.samplesCount();
    ASSERT_EQ(n, 8000);
    // One full pass from the start serves as the model for all the wrapped reads. The file is
    // opened for two channels, but readChannel returns one, so a frame here is two bytes.
    const Bytes whole = Samples(editor.readChannel(n, 1), 18);
    // Frame f of the file, repeated without end in both directions.
    const auto expected = [&](int64_t from, int64_t count) {
        Bytes bytes;
        for (int64_t frame = from; frame < from + count; ++frame) {
            // The % of a negative number is negative or zero in C++, so n is added before the
            // second %: frame -10 of 8000 becomes -10 + 8000 = 7990.
            const int64_t at = (frame % n + n) % n;
            bytes.insert(bytes.end(), &whole[at * 2], &whole[at * 2 + 2]);
        }
        return bytes;
    };
    // The cases cross the end, cross the start, begin several lengths before or after the file, go
    // round more than twice in one read, and read nothing at all.
    const struct {
        int64_t position, count;
    } cases[] = {{n - 10, 20}, {-10, 20}, {-3 * n - 7, 30}, {5 * n + 3, 12}, {4100, 2 * n + 5}, {0, 0}};
    for (const auto& c : cases) {
        editor.setReadPosition(c.position);
        // The position may lie anywhere outside the file: -3 * n - 7 reads from frame n - 7, and 5
        // * n + 3 from frame 3.
        EXPECT_EQ(Samples(editor.readChannel(c.count, 1), 18), expected(c.position, c.count)) << c.position;
        // The next read goes on where this one stopped.
        EXPECT_EQ(Samples(editor.readChannel(5, 1), 18), expected(c.position + c.count, 5)) << c.position;
    }
    // readAll wraps the same way.
    editor.setReadPosition(0);
    const Bytes all = Samples(editor.readAll(n), 18);
    editor.setReadPosition(-2);
    // A frame of 16-bit stereo is four bytes, so eight bytes are two frames: four frames from -2
    // are the file's last two followed by its first two.
    Bytes wrapped(all.end() - 8, all.end());
    wrapped.insert(wrapped.end(), all.begin(), all.begin() + 8);
    EXPECT_EQ(Samples(editor.readAll(4), 18), wrapped);
}

TEST(AudioEditor, ReportsRisingProgressThenOneEndOnTheGuiThread) {
    Editor opened;
    ASSERT_TRUE(opened.Open(TestSupport::MediaClip("tones.mp3"), 48000, 16, 2));
    // Without this, an event still queued behind the end would go unseen and events.back() could
    // pass too early.
    Settle();
    const auto& events = opened.listener->events;
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), std::make_pair(BlockOperation, int64_t{0}));
    EXPECT_EQ(events[events.size() - 2], std::make_pair(BlockOperation, int64_t{100}));
    EXPECT_EQ(events.back(), std::make_pair(EndOperation, int64_t{0}));
    // Starts after the first event and stops before the end. The comparison is strict, so a
    // percentage sent twice fails just like one that falls.
    for (size_t at = 1; at + 1 < events.size(); ++at) {
        EXPECT_EQ(events[at].first, BlockOperation);
        EXPECT_GT(events[at].second, events[at - 1].second);
    }
    EXPECT_TRUE(opened.listener->onGuiThread);
}

TEST(AudioEditor, FilesItCannotReadAndBadArgumentsEndWithNoSamples) {
    // An unusable rate, bit depth or channel count leaves no format to build an array with. When
    // the format is usable but nothing was decoded, reads still return a header and silence: ten
    // frames of 16-bit stereo are 18 + 40 bytes.
    const struct {
        std::string path;
        int32_t rate, bits, channels;
        // A read gives silence in this many bytes; -1: no array.
        int64_t readBytes;
    } cases[] = {
        {"/no/such/file.wav", 48000, 16, 2, 18 + 40},
        {TestSupport::MediaClip("random.bin"), 48000, 8, 1, 18 + 10},
        {TestSupport::MediaClip("seek.mkv"), 48000, 16, 2, 18 + 40},
        {TestSupport::MediaClip("tones.wav"), 0, 16, 2, -1},
        {TestSupport::MediaClip("tones.wav"), 48000, 12, 2, -1},
        {TestSupport::MediaClip("tones.wav"), 48000, 16, 0, -1},
        {TestSupport::MediaClip("tones.wav"), 48000, 16, 9, -1},
        {TestSupport::MediaClip("tones.wav"), 400000, 16, 2, 18 + 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.rate) + " " + std::to_string(c.bits) + " " +
                     std::to_string(c.channels));
        Editor opened;
        ASSERT_TRUE(opened.Open(c.path, c.rate, c.bits, c.channels));
        Settle();
        EXPECT_EQ(opened.listener->Ends(), 1);
        EXPECT_EQ(opened.listener->events.back(), std::make_pair(EndOperation, int64_t{0}));
        EXPECT_EQ(opened.editor->samplesCount(), 0);
        EXPECT_EQ(opened.editor->channels(), 0);
        const std::unique_ptr<Platform::SafeArray> read = opened.editor->readAll(10);
        // A null array is mapped to -1 so that one comparison covers both outcomes.
        ASSERT_EQ(read ? static_cast<int64_t>(read->Size()) : -1, c.readBytes);
        if (read) {
            // Silence in unsigned 8-bit samples is the midpoint 0x80; the signed formats use 0.
            EXPECT_EQ(Samples(read, 18), Bytes(c.readBytes - 18, c.bits == 8 ? 0x80 : 0));
        }
    }
}

TEST(AudioEditor, StopEndsAtOnceAndDropsWhatWasUnderway) {
    Editor opened;
    opened.editor->open(TestSupport::MediaClip("tones.mp3"), 48000, 16, 2, 0);
    // No event loop has run since open(), so the end seen below can only have been sent from
    // within stop() itself.
    opened.editor->stop();
    EXPECT_EQ(opened.listener->events, (std::vector<std::pair<int32_t, int64_t>>{{EndOperation, 0}}));
    // Delivers anything the abandoned decoding had posted; the counts below show that none of it
    // reaches the listener.
    Settle();
    EXPECT_EQ(opened.listener->Ends(), 1);
    EXPECT_EQ(opened.listener->events.size(), 1u);
    EXPECT_EQ(opened.editor->samplesCount(), 0);

    // Stopped from its own progress handler, after which nothing more comes.
    Editor stopping;
    // stop() runs here inside the delivery of the first progress event, so the editor has to cope
    // with being stopped in the middle of its own notification.
    stopping.listener->onEvent = [&](int32_t dispId) {
        if (dispId == BlockOperation) stopping.editor->stop();
    };
    stopping.editor->open(TestSupport::MediaClip("tones.mp3"), 48000, 16, 2, 0);
    ASSERT_TRUE(WaitForEnd(*stopping.listener));
    Settle();
    EXPECT_EQ(stopping.listener->events,
              (std::vector<std::pair<int32_t, int64_t>>{{BlockOperation, 0}, {EndOperation, 0}}));

    // A finished editor has nothing to stop; stop still drops the samples.
    Editor finished;
    ASSERT_TRUE(finished.Open(TestSupport::MediaClip("half_silent.wav"), 48000, 16, 1));
    // The comparison is with the count before stop(), since the finished open has already sent its
    // progress and its end.
    const size_t heard = finished.listener->events.size();
    finished.editor->stop();
    EXPECT_EQ(finished.listener->events.size(), heard);
    EXPECT_EQ(finished.editor->samplesCount(), 0);
}

TEST(AudioEditor, CloseAndAnotherOpenSendNothingForTheOperationTheyEnd) {
    Editor closed;
    closed.editor->open(TestSupport::MediaClip("tones.mp3"), 48000, 16, 2, 0);
    // Unlike stop(), close() sends no end for the operation it abandons.
    closed.editor->close();
    Settle();
    EXPECT_TRUE(closed.listener->events.empty());
    EXPECT_EQ(closed.editor->samplesCount(), 0);

    Editor reopened;
    // Replaced before it can finish. The open that follows waits for the first end ever heard, and
    // 48000 frames in one channel show that it belongs to half_silent.wav.
    reopened.editor->open(TestSupport::MediaClip("tones.mp3"), 48000, 16, 2, 0);
    ASSERT_TRUE(reopened.Open(TestSupport::MediaClip("half_silent.wav"), 48000, 16, 1));
    Settle();
    EXPECT_EQ(reopened.listener->Ends(), 1);
    EXPECT_EQ(reopened.editor->samplesCount(), 48000);
    EXPECT_EQ(reopened.editor->channels(), 1);
}

TEST(AudioEditor, ACopySharesTheSamplesAndKeepsItsOwnPositionLookAndListeners) {
    Editor opened;
    ASSERT_TRUE(opened.Open(TestSupport::MediaClip("tones.wav"), 48000, 16, 2));
    AV::AudioEditor& editor = *opened.editor;
    // Set before the copy is made, so the copy starts with this value; the later change to the
    // copy must not reach back.
    editor.setColorBoundary(0x123456);
    const std::shared_ptr<AV::AudioEditor> copy = editor.createCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->samplesCount(), editor.samplesCount());
    EXPECT_EQ(copy->channels(), 2);
    EXPECT_EQ(copy->colorBoundary(), 0x123456);

    // The two positions differ on purpose: the copy's read at 2000 must not be affected by the
    // original's 1000, and the original must give the same bytes once it is moved to 2000.
    editor.setReadPosition(1000);
    copy->setReadPosition(2000);
    copy->setColorBoundary(0x654321);
    const Bytes fromCopy = Samples(copy->readAll(100), 18);
    editor.setReadPosition(2000);
    EXPECT_EQ(Samples(editor.readAll(100), 18), fromCopy);
    EXPECT_EQ(editor.colorBoundary(), 0x123456);

    // The copy's samples outlive the original's.
    editor.close();
    EXPECT_EQ(editor.samplesCount(), 0);
    copy->setReadPosition(2000);
    EXPECT_EQ(Samples(copy->readAll(100), 18), fromCopy);
    // Neither closing the original nor stopping the copy may add to the one end heard from the
    // first open.
    copy->stop();
    Settle();
    EXPECT_EQ(opened.listener->Ends(), 1);
}

TEST(AudioEditor, DestroyedWhileDecodingLeavesNothingBehind) {
    // Destroys the editor before any event was delivered, after the first one, and well into the
    // decoding.
    for (const int progressBeforeDestruction : {0, 1, 5}) {
        auto listener = std::make_shared<Listener>();
        std::shared_ptr<AV::AudioEditor> editor = AV::MakeDefaultBackend()->CreateAudioEditor();
        editor->advise(listener);
        editor->open(TestSupport::MediaClip("tones.mp3"), 44100, 24, 6, 0);
        const QDeadlineTimer deadline(60000);
        while (static_cast<int>(listener->events.size()) < progressBeforeDestruction &&
               !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The test keeps its own reference to the listener, so it can still count events after the
        // editor is gone. Anything the workers had already posted is flushed by Settle and must
        // not arrive.
        const size_t heard = listener->events.size();
        editor.reset();
        Settle();
        EXPECT_EQ(listener->events.size(), heard);
    }
}

TEST(AudioEditor, ListenersComeAndGoByCookie) {
    Editor opened;
    auto second = std::make_shared<Listener>();
    const uint32_t cookie = opened.editor->advise(second);
    EXPECT_NE(cookie, 0u);
    // Cookie 0 stands for no registration, which is why a real one must differ from it.
    EXPECT_EQ(opened.editor->advise(nullptr), 0u);
    ASSERT_TRUE(opened.Open(TestSupport::MediaClip("half_silent.wav"), 48000, 16, 1));
    EXPECT_EQ(second->events, opened.listener->events);
    opened.editor->unadvise(cookie);
    ASSERT_TRUE(opened.Open(TestSupport::MediaClip("half_silent.wav"), 48000, 16, 1));
    // The second listener stays at the one end it heard before unadvise, while the first goes on
    // to two.
    EXPECT_EQ(second->Ends(), 1);
    EXPECT_EQ(opened.listener->Ends(), 2);
}

}  // namespace
