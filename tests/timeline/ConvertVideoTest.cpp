// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The extraction of a video's sound into MP3, on generated clips; the MP3s
// are checked by ffprobe.
#include "timeline/ConvertVideo.h"

#include <QCoreApplication>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/av/DefaultBackend.h"
#include "platform/av/Frame.h"
#include "platform/av/Result.h"
#include "support/AudioProbe.h"
#include "support/FakeFileCache.h"
#include "support/MediaClips.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Runs the thread that extracts a video's sound and checks the files, names and folders it leaves,
// then tests its text and buffer helpers on their own. MakeThread fills in the thread's fields and
// Run takes it to its end; the outcome is read from the same SourceFile and OutputFolder that held
// the input. WatchedBackend hands the work to the real reader and writer while it counts the
// chunks written and notes the closing. The clock is fixed at this time, and the folder name below
// is its stamp, so the two must change together.
const QDateTime kNow(QDate(2009, 11, 5), QTime(7, 4, 9));
const std::string kOutputFolder = "Converted Audio (2009-11-05_07.04.09)";

// The real reader and a real writer whose calls are watched.
class WatchedWriter final : public AV::AudioFileWriter {
public:
    // The counter and the flag are references into the backend, so they can still be read when the
    // writer is gone, but the backend must outlive the writer.
    WatchedWriter(std::unique_ptr<AV::AudioFileWriter> writer, std::function<void()> afterWrite, int& writes,
                  bool& closed)
        : fWriter(std::move(writer)), fAfterWrite(std::move(afterWrite)), fWrites(writes), fClosed(closed) {}
    int32_t setFormat(int32_t rate, int32_t kbps, int32_t channels) override {
        return fWriter->setFormat(rate, kbps, channels);
    }
    int32_t createFile(const fs::path& path, int32_t type) override {
        return fWriter->createFile(path, type);
    }
    // The real write comes first, so the hook runs when the chunk is already in the file. A failed
    // write is counted too, and its result goes back unchanged.
    int32_t write(const Platform::SafeArray& buffer) override {
        const int32_t result = fWriter->write(buffer);
        ++fWrites;
        fAfterWrite();
        return result;
    }
    int32_t close() override {
        fClosed = true;
        return fWriter->close();
    }

private:
    std::unique_ptr<AV::AudioFileWriter> fWriter;
    std::function<void()> fAfterWrite;
    int& fWrites;
    bool& fClosed;
};

// Only the sound writer and the media reader are real; whatever else the backend is asked for
// still comes from FakeBackend.
class WatchedBackend final : public TestSupport::FakeBackend {
public:
    std::unique_ptr<AV::AudioFileWriter> CreateAudioFileWriter() override {
        // The hook is copied here, so a test must set afterWrite before the thread makes its
        // writer. The counter and the flag are passed by reference.
        return std::make_unique<WatchedWriter>(fReal->CreateAudioFileWriter(), afterWrite, writes, closed);
    }
    std::shared_ptr<AV::MediaFile> OpenMediaFile(const std::string& path, int32_t& result) override {
        return fReal->OpenMediaFile(path, result);
    }

    std::function<void()> afterWrite = [] {};
    // Has no lock, and neither has the flag below, so tests read them only after Run has waited
    // for the thread.
    int writes = 0;
    bool closed = false;

private:
    std::shared_ptr<AV::Backend> fReal = AV::MakeDefaultBackend();
};

class ConvertVideo : public ::testing::Test {
protected:
    std::unique_ptr<TORBTLConvertVideo2> MakeThread(const std::string& clip, int32_t rate, int32_t channels) {
        auto thread = std::make_unique<TORBTLConvertVideo2>();
        // A name with a leading slash is taken as a full path; others are looked up among the
        // generated clips.
        thread->SourceFile = clip.starts_with('/') ? clip : TestSupport::MediaClip(clip);
        thread->OutputFolder = fFolder.Path().string();
        thread->SampleRate = rate;
        thread->ChannelCount = channels;
        thread->Clock = [] { return kNow; };
        return thread;
    }

    // Runs the extraction to its end; its OnTerminate runs once.
    static void Run(TORBTLConvertVideo2& thread) {
        int ends = 0;
        thread.OnTerminate = [&ends] { ++ends; };
        thread.Resume();
        thread.WaitFor();
        // The end notice can still be waiting in Qt's event queue when WaitFor returns. Handling
        // events here delivers it before the count is checked, and before the local counter it
        // refers to goes away.
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, 1);
    }

    std::string Output(const std::string& name) const {
        return (fFolder.Path() / kOutputFolder / name).string();
    }

    TestSupport::TempFolder fFolder;
};

TEST_F(ConvertVideo, WritesTheSoundAsMp3InTheAskedForm) {
    // The clips' names count on in the one folder of this second.
    const struct {
        const char* clip;
        int32_t rate, channels;
        const char* output;
    } cases[] = {{"pattern_mono.mp4", 44100, 1, "pattern_mono_1.mp3"},
                 {"pattern_stereo.mp4", 48000, 2, "pattern_stereo_1.mp3"},
                 {"pattern_stereo.mp4", 22050, 1, "pattern_stereo_2.mp3"},
                 {"pattern_mono.mp4", 32000, 2, "pattern_mono_2.mp3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        // Each case needs a new thread, since a run overwrites the source and the folder it was
        // given.
        const std::unique_ptr<TORBTLConvertVideo2> thread = MakeThread(c.clip, c.rate, c.channels);
        Run(*thread);
        // After a success SourceFile names the MP3 and OutputFolder the stamped folder inside the
        // one given.
        EXPECT_EQ(thread->SourceFile, Output(c.output));
        EXPECT_EQ(thread->OutputFolder, (fFolder.Path() / kOutputFolder).string());
        TestSupport::ExpectMp3(thread->SourceFile, c.rate, c.channels, 2.0);
    }
}

TEST_F(ConvertVideo, GivesTheBareNameWhenAllNinetyNineNamesAreTaken) {
    fs::create_directories(fFolder.Path() / kOutputFolder);
    // Each temporary stream creates an empty file and closes it at once, which takes the numbers 1
    // to 99.
    for (int n = 1; n <= 99; ++n) std::ofstream(Output("pattern_mono_" + std::to_string(n) + ".mp3"));
    const std::unique_ptr<TORBTLConvertVideo2> thread = MakeThread("pattern_mono.mp4", 44100, 1);
    Run(*thread);
    EXPECT_EQ(thread->SourceFile, "pattern_mono.mp4");
    EXPECT_FALSE(fs::exists(Output("pattern_mono_100.mp3")));
    // Still empty, so the last taken name was not written over when the numbers ran out.
    EXPECT_EQ(fs::file_size(Output("pattern_mono_99.mp3")), 0u);
}

TEST_F(ConvertVideo, LeavesNoTraceOfAFileItCannotRead) {
    const std::string missing = (fFolder.Path() / "missing.mp4").string();
    for (const std::string& clip : {TestSupport::MediaClip("random.bin"), missing}) {
        SCOPED_TRACE(clip);
        const std::unique_ptr<TORBTLConvertVideo2> thread = MakeThread(clip, 44100, 2);
        Run(*thread);
        // The failure comes before the stamped folder is made, so both fields stay as they were. A
        // later failure, as with a video without sound, cuts the source to its bare name.
        EXPECT_EQ(thread->SourceFile, clip);
        EXPECT_EQ(thread->OutputFolder, fFolder.Path().string());
        EXPECT_TRUE(fs::is_empty(fFolder.Path()));
    }
}

TEST_F(ConvertVideo, FailsOnAVideoWithoutSoundAfterMakingTheFolder) {
    const std::unique_ptr<TORBTLConvertVideo2> thread = MakeThread("pattern_silent.mp4", 44100, 2);
    Run(*thread);
    EXPECT_EQ(thread->SourceFile, "pattern_silent.mp4");
    EXPECT_TRUE(fs::is_directory(fFolder.Path() / kOutputFolder));
    EXPECT_TRUE(fs::is_empty(fFolder.Path() / kOutputFolder));
}

TEST_F(ConvertVideo, RefusesAnEmptyOutputFolder) {
    const std::unique_ptr<TORBTLConvertVideo2> thread = MakeThread("pattern_mono.mp4", 44100, 1);
    thread->OutputFolder.clear();
    const std::string source = thread->SourceFile;
    Run(*thread);
    EXPECT_EQ(thread->SourceFile, source);
    EXPECT_EQ(thread->OutputFolder, "");
    // Joined to an empty folder, the stamped name would land in the root or in the working folder,
    // so neither place may hold it.
    EXPECT_FALSE(fs::exists("/" + kOutputFolder));
    EXPECT_FALSE(fs::exists(kOutputFolder));
}

// Half a second is read at a time: 22050 sample frames at 44.1 kHz, 5512 at
// 11025 Hz, which fall just short of each half second. The clip's sound
// lasts a little over 2 s (its last AAC frame), so reading to the end takes
// a short last chunk. ffprobe counts the encoder's padding in the MP3s at
// 11025 Hz (about 0.15 s).
TEST_F(ConvertVideo, ReadsFromTheStartToTheFirstChunkPastTheEnd) {
    // A start of -1 reads from the beginning and an end of -1 to the end of the sound. At 11025 Hz
    // two chunks reach only 999.9 ms, so an end of 1000 takes a third and gives 1.5 s. From 1000
    // to the end there are two full chunks and a short one. An end of 1 ms still costs a whole
    // chunk, an end of 0 none.
    const struct {
        int64_t start, end;
        int32_t rate;
        int writes;
        double seconds;
    } cases[] = {{-1, 1000, 44100, 2, 1.0},  {-1, 1000, 11025, 3, 1.5}, {1000, -1, 44100, 3, 1.0},
                 {500, 1000, 44100, 1, 0.5}, {-1, 1, 44100, 1, 0.5},    {-1, 0, 44100, 0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << " at " << c.rate);
        const auto backend = std::make_shared<WatchedBackend>();
        const TestSupport::ScopedBackend scoped(backend);
        const TestSupport::TempFolder folder;
        const std::unique_ptr<TORBTLConvertVideo2> thread = MakeThread("pattern_stereo.mp4", c.rate, 2);
        thread->OutputFolder = folder.Path().string();
        thread->StartPosition = c.start;
        thread->EndPosition = c.end;
        Run(*thread);
        EXPECT_EQ(backend->writes, c.writes);
        // Holds for the case without a single write too: the writer is closed on that path as
        // well.
        EXPECT_TRUE(backend->closed);
        if (c.writes == 0) continue;
        // The tolerance has to cover the padding of about 0.15 s at 11025 Hz, yet stay below the
        // half second of one chunk.
        EXPECT_NEAR(TestSupport::ProbeAudio(thread->SourceFile).seconds, c.seconds, 0.2);
    }
}

TEST_F(ConvertVideo, TerminatedItFinishesTheChunkClosesTheFilesAndKeepsTheBareName) {
    const auto backend = std::make_shared<WatchedBackend>();
    const TestSupport::ScopedBackend scoped(backend);
    const std::unique_ptr<TORBTLConvertVideo2> thread = MakeThread("pattern_stereo.mp4", 44100, 2);
    // Asks for the end from within the first write, so the thread finds the request before its
    // second chunk. The hook holds the thread by reference, and the thread outlives the run.
    backend->afterWrite = [&thread] { thread->Terminate(); };
    Run(*thread);
    // The bare name is also what a failure leaves, so a caller cannot tell from it that a playable
    // half second lies in the folder.
    EXPECT_EQ(thread->SourceFile, "pattern_stereo.mp4");
    EXPECT_EQ(backend->writes, 1);
    EXPECT_TRUE(backend->closed);
    EXPECT_NEAR(TestSupport::ProbeAudio(Output("pattern_stereo_1.mp3")).seconds, 0.5, 0.1);
}

TEST_F(ConvertVideo, TerminatedBeforeItStartsItLeavesEverything) {
    const std::unique_ptr<TORBTLConvertVideo2> thread = MakeThread("pattern_stereo.mp4", 44100, 2);
    const std::string source = thread->SourceFile;
    // Comes before Run resumes the thread, so no work is done and the full path stays, yet Run
    // still expects the one end notice.
    thread->Terminate();
    Run(*thread);
    EXPECT_EQ(thread->SourceFile, source);
    EXPECT_TRUE(fs::is_empty(fFolder.Path()));
}

// The width pads with zeros and never cuts: 5 in width 2 gives 05, while 123 stays whole. Zero in
// width -1 gives an empty text without even the suffix, whereas 3 in that width keeps it.
TEST(ConvertVideoText, FormatsNumbersAndTheDateTimeStamp) {
    const struct {
        int32_t value, width;
        const char* suffix;
        const char* text;
    } cases[] = {
        {5, 2, "-", "05-"}, {10, 2, "", "10"},   {123, 2, "", "123"}, {5, 3, ".", "005."},
        {42, 3, "", "042"}, {100, 3, "", "100"}, {7, 1, "x", "7x"},   {7, 0, "", "7"},
        {0, -1, "s", ""},   {3, -1, "s", "3s"},  {0, 2, "", "00"},    {2009, 2, "", "2009"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TORBTLConvertVideo2::FormatNumber(c.value, c.width, c.suffix), c.text)
            << c.value << " width " << c.width;
    }
    TORBTLConvertVideo2 thread;
    thread.Clock = [] { return kNow; };
    EXPECT_EQ(thread.GetDateTimeStamp(), "2009-11-05_07.04.09");
    thread.Clock = [] { return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)); };
    EXPECT_EQ(thread.GetDateTimeStamp(), "2026-12-31_23.59.58");
}

TEST(ConvertVideoText, MakesTheFirstFreeNumberedName) {
    const TestSupport::TempFolder folder;
    const std::string base = folder.Path().string();
    EXPECT_EQ(TORBTLConvertVideo2::MakeOutputName(base, "clip.mp4", ".mp3"), base + "/clip_1.mp3");
    // A slash at the end of the folder is not doubled, and only the last extension is dropped, so
    // a.b.avi keeps its a.b.
    EXPECT_EQ(TORBTLConvertVideo2::MakeOutputName(base + "/", "a.b.avi", ".mp3"), base + "/a.b_1.mp3");
    folder.WriteFile("clip_1.mp3", "");
    folder.WriteFile("clip_3.mp3", "");
    // The search starts at 1 and takes the first gap, so 2 is chosen although 3 is taken.
    EXPECT_EQ(TORBTLConvertVideo2::MakeOutputName(base, "clip.mp4", ".mp3"), base + "/clip_2.mp3");
    for (int n = 1; n <= 99; ++n) folder.WriteFile("clip_" + std::to_string(n) + ".mp3", "");
    EXPECT_EQ(TORBTLConvertVideo2::MakeOutputName(base, "clip.mp4", ".mp3"), "");
    // The name is free because the new extension is part of what is looked for; the 99 MP3s do not
    // block a WAV.
    EXPECT_EQ(TORBTLConvertVideo2::MakeOutputName(base, "clip.mkv", ".wav"), base + "/clip_1.wav");
}

TEST(ConvertVideoText, MakesTheWaveBufferFromTheSamples) {
    const struct {
        int32_t channels, rate;
        std::vector<uint8_t> header;
    } cases[] = {
        {1, 44100, {1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0, 0, 0}},
        {2, 48000, {1, 0, 2, 0, 0x80, 0xBB, 0, 0, 0x00, 0xEE, 2, 0, 4, 0, 16, 0, 0, 0}},
        {6, 8000, {1, 0, 6, 0, 0x40, 0x1F, 0, 0, 0x00, 0x77, 1, 0, 12, 0, 16, 0, 0, 0}},
    };
    // Three 16-bit elements hold exactly the six bytes below. The copy checks no bounds, so the
    // two sizes must change together.
    std::unique_ptr<Platform::SafeArray> samples = Platform::SafeArray::Create(Platform::VT_I2, {{3, 0}});
    const std::vector<uint8_t> sampleBytes = {1, 2, 3, 4, 0xFF, 0x7F};
    std::copy(sampleBytes.begin(), sampleBytes.end(), samples->Data());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        const std::unique_ptr<Platform::SafeArray> buffer =
            TORBTLConvertVideo2::MakeWaveBuffer(samples.get(), c.channels, c.rate);
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->ElementType(), Platform::VT_UI1);
        // The result is one flat run of bytes: 18 bytes of header, then the samples unchanged.
        // Three samples do not fill whole frames of 2 or 6 channels, and they are still copied in
        // full.
        EXPECT_EQ(buffer->Dimensions(), 1u);
        std::vector<uint8_t> expected = c.header;
        expected.insert(expected.end(), sampleBytes.begin(), sampleBytes.end());
        EXPECT_EQ(std::vector<uint8_t>(buffer->Data(), buffer->Data() + buffer->Size()), expected);
    }
    // Without samples the result is an empty array of 16-bit elements, not null and without a
    // header, so the element type tells the two outcomes apart.
    const std::unique_ptr<Platform::SafeArray> none = TORBTLConvertVideo2::MakeWaveBuffer(nullptr, 2, 44100);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->ElementType(), Platform::VT_I2);
    EXPECT_EQ(none->Size(), 0u);
}

}  // namespace
