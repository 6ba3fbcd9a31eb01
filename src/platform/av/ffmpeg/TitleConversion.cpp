// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/TitleConversion.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/NumberText.h"
#include "platform/av/Result.h"
#include "platform/av/Staging.h"
#include "platform/av/TitlesetManifest.h"
#include "platform/av/WriteFailure.h"
#include "platform/av/ffmpeg/DvdStreamWriter.h"
#include "platform/av/ffmpeg/PacketSpool.h"
#include "platform/av/ffmpeg/RunStarts.h"

namespace AV::FFmpeg {
namespace {

// Sound is read and encoded this many milliseconds at a time.
constexpr double kSoundStep = 1000.0;
// The sound's share of the encoding work, against the pictures' 1.
constexpr double kSoundWeight = 0.05;
// How the whole conversion divides: encoding, muxing, then authoring.
constexpr double kEncodedAt = 0.85;
constexpr double kMuxedAt = 0.9;
constexpr double kEncodedAtWithoutAuthoring = 0.9;
constexpr auto kLookInterval = std::chrono::milliseconds(50);
constexpr int32_t kMillion = 1000000;
// Times computed two ways may part by a rounding.
constexpr double kTimeSlack = 0.001;
// Pictures a run's reader may have ready before the encoder takes them.
constexpr size_t kPicturesAhead = 2;

// Where encoding ends in the whole conversion.
constexpr double EncodedAt(bool author) {
    return author ? kEncodedAt : kEncodedAtWithoutAuthoring;
}

// The pictures of a title: every frame whose start lies before its end.
int64_t FrameCount(double duration, double frameRate) {
    // The floor is a first guess, and the loops correct it against FrameTime, which the rest of
    // the conversion counts with. At 25 frames a second 1001 ms guesses 25, and as frame 25 starts
    // at 1000 the count becomes 26; 1000 ms stays at 25. A duration of 0 gives 0.
    auto frames = static_cast<int64_t>(std::floor(duration * frameRate / 1000.0));
    while (frames > 0 && !(FrameTime(frames - 1, frameRate) < duration)) --frames;
    while (FrameTime(frames, frameRate) < duration) ++frames;
    return frames;
}

}  // namespace

// Counts the cores this thread may run on, which can be fewer than the machine has. The mask call
// can fail, for one when the system has more cores than cpu_set_t holds; hardware_concurrency then
// stands in, and as it may answer 0, the result is held to at least 1.
int32_t AvailableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

TitleConversion::TitleConversion(TitleTask task, std::shared_ptr<FileCache> files, bool author,
                                 TitlesetAuthoring authoring, RunPlan plan, StreamTarget streamTarget,
                                 WorkGate& gate)
    : fTask(std::move(task)),
      fFiles(std::move(files)),
      fAuthor(author),
      fAuthoring(std::move(authoring)),
      fPlan({std::max(1, plan.workers), plan.shortestRun, plan.oversized}),
      fStreamTarget(std::move(streamTarget)),
      fGate(gate),
      fStaging(StagingFolder(fTask.outputFolder)) {}

// Staged files go after a cancellation as well as after an error. Convert joins its threads before
// it returns, so none still writes to them.
int32_t TitleConversion::Run(const std::function<void(int32_t)>& progress) {
    const int32_t result = Convert(progress);
    if (result != S_OK) RemoveStagedFiles();
    return result;
}

// The stages run in order: staging folder, probe, plan, the run and sound threads, mux, manifest,
// authoring. Fail only records the error and cancels the gate, so the checks of fGate.Pass between
// the stages are what ends the conversion, and ended then tells an error from a plain
// cancellation.
int32_t TitleConversion::Convert(const std::function<void(int32_t)>& progress) {
    const auto ended = [this] { return fError != 0 ? fError : E_CANCELLED; };
    std::string why;
    if (!MakeStagingFolder(fTask.outputFolder, why)) {
        Fail(E_CONVERT_WRITE, why);
        return ended();
    }
    fStagingMade = true;
    // A title set that cannot be authored is not worth converting.
    if (fAuthor && !fAuthoring.canAuthorAs(fTask.outputFolder, fTask.titleset, why))
        Fail(E_CONVERT_AUTHORING, why);
    if (!fGate.Pass()) return ended();
    RemoveStagedFiles();
    FFmpegXmlVideoSource probe(fFiles);
    if (probe.Open(fTask.source) != S_OK) Fail(E_CONVERT_SOURCE, "the title's media files cannot be read");
    fDuration = probe.videoDuration();
    fFrames = FrameCount(fDuration, fTask.format.FrameRate());
    // After a failed Open this may fail a second time, but Fail keeps the first reason. A title of
    // no frames must not get past here, as EncodingProgress divides by fFrames.
    if (fFrames == 0) Fail(E_CONVERT_SOURCE, "the title has no pictures");
    if (!fGate.Pass()) return ended();

    const DvdFormat& format = fTask.format;
    const ChapterPlacement chapters =
        PlaceChapters(fTask.chapterTimes, fFrames, format.FrameRate(), format.MinVobuFrames());
    PlanRuns(probe, chapters.dvdChapterFrames);
    probe.close();
    fEncoding.runs = static_cast<int64_t>(fRuns.size());
    fSoundSpool = StagedPath("-audio.spool");
    std::vector<std::thread> threads;
    // One for each run and one for the sound, set before the first thread starts, since a quick
    // worker could otherwise count down from the wrong number.
    fRunning = static_cast<int32_t>(fRuns.size()) + 1;
    // The threads hold references to this pacer and to entries of fRuns, so the pacer has to live,
    // and fRuns stay unchanged, until WaitForWorkers has joined them.
    RunPacer pacer = MakePacer();
    for (size_t run = 0; run < fRuns.size(); ++run) {
        threads.emplace_back([this, run, &pacer] {
            EncodeRun(run, pacer);
            WorkerDone();
        });
    }
    threads.emplace_back([this] {
        EncodeSound();
        WorkerDone();
    });
    WaitForWorkers(threads, progress);
    if (!fGate.Pass()) return ended();

    const std::string stream = StagedPath(".mpg");
    if (!Mux(stream, progress)) return ended();
    std::error_code error;
    for (const PictureRun& run : fRuns) std::filesystem::remove(run.spool, error);
    std::filesystem::remove(fSoundSpool, error);

    TitlesetManifest manifest;
    manifest.number = fTask.titleset;
    manifest.stream = std::filesystem::path(stream).filename().string();
    manifest.ntsc = fTask.format.ntsc;
    manifest.wide = fTask.format.wide;
    manifest.frames = fFrames;
    manifest.dvdChapterFrames = chapters.dvdChapterFrames;
    manifest.chapters = chapters.chapters;
    if (!WriteTitlesetManifest(fStaging, manifest, why)) {
        Fail(E_CONVERT_WRITE, why);
        return ended();
    }
    if (fAuthor) {
        const bool authored = fAuthoring.author(
            fTask.outputFolder, fStaging, manifest, fGate,
            [&](double done) { Report(progress, kMuxedAt + (1.0 - kMuxedAt) * done); }, why);
        if (!authored) {
            // A cancelled authoring records no error, so ended answers E_CANCELLED.
            if (!fGate.Cancelled()) Fail(E_CONVERT_AUTHORING, why);
            return ended();
        }
        // The authored title set holds the stream now.
        std::filesystem::remove(stream, error);
    }
    return S_OK;
}

// Cuts the title into runs that encode side by side. Even cuts come first, each then offers nearby
// starts with their decoding cost, ChooseRunStarts picks among them, and the groups are laid again
// round the chosen starts. Has to run before the pacer and the threads, which read fRuns and
// fGroupStarts.
void TitleConversion::PlanRuns(FFmpegXmlVideoSource& source, const std::vector<int64_t>& chapterFrames) {
    const DvdFormat& format = fTask.format;
    const int64_t shortest = std::max<int64_t>(1, std::lround(fPlan.shortestRun * format.FrameRate()));
    // With 10000 frames, 1500 as the shortest run and 8 workers there are 6 runs; a title shorter
    // than 1500 frames gets one, and the loop below offers nothing.
    const int64_t count = std::clamp<int64_t>(fFrames / shortest, 1, fPlan.workers);
    const std::vector<int64_t> groups = PlanGroups(fFrames, chapterFrames, format.GopSize());
    // Near each even cut a run may start at the source's key frame on either
    // side, or where a group would start, decoding from the key frame before.
    std::vector<RunStart> offered;
    for (int64_t run = 1; run < count; ++run) {
        const int64_t cut = fFrames * run / count;
        const std::optional<int64_t> before = KeyFrameStart(source, cut, KeyFrameSide::AtOrBefore);
        const std::optional<int64_t> after = KeyFrameStart(source, cut, KeyFrameSide::AtOrAfter);
        // The second value is the number of frames decoded only to reach the start, none at a key
        // frame.
        for (const std::optional<int64_t>& key : {before, after})
            if (key && ClearOfChapters(*key, chapterFrames)) offered.push_back({*key, 0});
        const auto group = std::lower_bound(groups.begin(), groups.end(), cut);
        if (group == groups.end()) continue;
        // The nearest key frame at or before the group counts. For a cut at 3000 and a group at
        // 3010, a key frame at 3004 costs 6 frames; if the next one is at 3040 and the one before
        // at 2950, the cost is 60. With neither known it is entered as 0.
        const std::optional<int64_t> decodedFrom = after && *after <= *group ? after : before;
        offered.push_back({*group, decodedFrom ? std::max<int64_t>(0, *group - *decodedFrom) : 0});
    }
    const std::vector<int64_t> firsts =
        ChooseRunStarts(offered, fFrames, count, fPlan.workers, format.MinVobuFrames());
    // Every run starts a group of its own.
    std::vector<int64_t> starts = chapterFrames;
    starts.insert(starts.end(), firsts.begin(), firsts.end());
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    const std::vector<int64_t> laid = PlanGroups(fFrames, starts, format.GopSize());
    fGroupStarts.insert(laid.begin(), laid.end());
    for (size_t run = 0; run < firsts.size(); ++run) {
        PictureRun planned;
        planned.first = firsts[run];
        planned.end = run + 1 < firsts.size() ? firsts[run + 1] : fFrames;
        planned.spool = StagedPath("-video-" + std::to_string(run) + ".spool");
        fRuns.push_back(planned);
    }
}

std::optional<int64_t> TitleConversion::KeyFrameStart(FFmpegXmlVideoSource& source, int64_t cut,
                                                      KeyFrameSide side) const {
    const double rate = fTask.format.FrameRate();
    const std::optional<double> key = source.KeyFrame(FrameTime(cut, rate), side);
    if (!key) return std::nullopt;
    // The first frame that shows the key frame or a later one.
    int64_t frame = FrameAtTime(*key, rate);
    // A key frame between two frame starts belongs to the later one. At 25 frames a second a key
    // at 1010 ms falls in frame 25, which starts at 1000, so frame 26 is taken; the slack keeps a
    // rounding from causing such a step.
    if (FrameTime(frame, rate) < *key - kTimeSlack) ++frame;
    return frame;
}

bool TitleConversion::ClearOfChapters(int64_t frame, const std::vector<int64_t>& chapterFrames) const {
    // A group shorter than a VOBU only where a chapter starts.
    const int64_t vobu = fTask.format.MinVobuFrames();
    // With a shortest length of 10 and a chapter at 500, frames 490, 500 and 510 are clear and 495
    // is not. Without chapters every frame is.
    return std::all_of(chapterFrames.begin(), chapterFrames.end(), [&](int64_t chapter) {
        return chapter == frame || std::abs(chapter - frame) >= vobu;
    });
}

// Depends on the number of runs, so it is right only once PlanRuns is done. The pacer and the
// runs' sources take the same figure.
int32_t TitleConversion::RunDecoderThreads() const {
    return DecoderThreadsPerRun(fPlan.workers, static_cast<int32_t>(fRuns.size()));
}

RunPacer TitleConversion::MakePacer() const {
    std::vector<int64_t> pictures;
    for (const PictureRun& run : fRuns) pictures.push_back(run.end - run.first);
    return RunPacer(pictures, RunsFillingCores(fPlan.workers, RunDecoderThreads()), fGate);
}

void TitleConversion::EncodeRun(size_t index, RunPacer& pacer) {
    const WorkGate::Member member(fGate);
    const PictureRun& run = fRuns[index];
    // Fewer runs than workers (a short title, or key frames far apart) leave
    // cores that the runs' decoding, most of the work, can take.
    FFmpegXmlVideoSource source(fFiles, RunDecoderThreads());
    if (source.Open(fTask.source) != S_OK ||
        source.seek(FrameTime(run.first, fTask.format.FrameRate())) != S_OK)
        return Fail(E_CONVERT_SOURCE, "the title's media files cannot be read");
    // Decoding, most of the work, goes on while the pictures before are
    // encoded, so that a run takes more than one core once others are done.
    PictureHandover pictures(kPicturesAhead, fGate);
    std::thread reader([&] { ReadRun(source, index, pacer, pictures); });
    EncodePictures(run, pictures);
    // EncodePictures may leave early while the reader waits for room in Give; Quit lets it out,
    // and without that the join could wait for ever.
    pictures.Quit();
    reader.join();
}

void TitleConversion::ReadRun(FFmpegXmlVideoSource& source, size_t index, RunPacer& pacer,
                              PictureHandover& pictures) {
    const WorkGate::Member member(fGate);
    const PictureRun& run = fRuns[index];
    for (int64_t frame = run.first; frame < run.end && fGate.Pass() && pacer.Pace(index); ++frame) {
        std::shared_ptr<Frame> picture = source.readVideo();
        if (!picture || source.failed()) {
            Fail(E_CONVERT_DECODE, "a media file of the title went away or could not be read");
            break;
        }
        pacer.Advance(index);
        if (!pictures.Give(std::move(picture))) break;
    }
    // Reached on every way out of the loop. End makes Take give null once nothing is left, without
    // which EncodePictures would go on waiting for a picture after the reader has stopped.
    pacer.Finish(index);
    pictures.End();
}

// Takes the pictures from ReadRun and writes their packets to the run's own spool, which Mux later
// reads in run order. An early return leaves a partial spool, which Run removes when the
// conversion ends without success.
void TitleConversion::EncodePictures(const PictureRun& run, PictureHandover& pictures) {
    PacketSpoolWriter spool;
    if (!spool.Open(run.spool)) return FailWrite(run.spool, spool.Error());
    RunEncoder encoder(fTask.format, run.first, run.end, fFrames, fGroupStarts, spool, fPlan.oversized);
    if (!encoder.Open()) return Fail(E_CONVERT_ENCODE, "the MPEG-2 encoder cannot be opened");
    bool encoded = true;
    for (int64_t frame = run.first; encoded && frame < run.end; ++frame) {
        if (!fGate.Pass()) return;
        const std::shared_ptr<Frame> picture = pictures.Take();
        // The reader has recorded why it stopped early.
        if (!picture) return;
        encoded = encoder.Encode(*picture);
        if (encoded) ++fFramesDone;
    }
    encoded = encoded && encoder.Finish();
    RecordEncoding(encoder.Encoding());
    // A picture the encoder refused would leave the run short.
    if (!encoded || !spool.Close()) {
        // The most precise cause goes first: a failed write also makes the encoding fail, and the
        // last message is left for what neither the spool nor TooBusyAt explains.
        if (spool.Error() != 0) return FailWrite(run.spool, spool.Error());
        if (encoder.TooBusyAt() >= 0) return FailTooBusy(encoder.TooBusyAt());
        Fail(E_CONVERT_ENCODE, "the MPEG-2 encoder failed");
    }
}

void TitleConversion::RecordEncoding(const RunEncoding& encoding) {
    // Several runs can end at the same time and add to the same sums. The last figure counts runs,
    // not groups: runs with 3, 0 and 2 groups encoded again add 2.
    const std::lock_guard lock(fMutex);
    fEncoding.groupsEncodedAgain += encoding.groupsEncodedAgain;
    fEncoding.picturesEncodedAgain += encoding.picturesEncodedAgain;
    fEncoding.picturesSoftened += encoding.picturesSoftened;
    fEncoding.reopenings += encoding.reopenings;
    if (encoding.groupsEncodedAgain > 0) ++fEncoding.runsEncodedAgain;
}

void TitleConversion::FailTooBusy(double seconds) {
    Fail(E_CONVERT_TOO_BUSY, "at " + Platform::FixedText(seconds, 2) +
                                 " s even softened pictures would run a DVD player's video buffer dry");
}

void TitleConversion::EncodeSound() {
    const WorkGate::Member member(fGate);
    FFmpegXmlVideoSource source(fFiles, 1);
    DvdAudioEncoder encoder(fTask.format);
    PacketSpoolWriter spool;
    if (source.Open(fTask.source) != S_OK)
        return Fail(E_CONVERT_SOURCE, "the title's media files cannot be read");
    if (!encoder.Open()) return Fail(E_CONVERT_ENCODE, "the AC-3 encoder cannot be opened");
    if (!spool.Open(fSoundSpool)) return FailWrite(fSoundSpool, spool.Error());
    const PacketSink sink = [&](AVPacket& packet) { return spool.Write(packet); };
    bool encoded = true;
    while (encoded) {
        if (!fGate.Pass()) return;
        const std::shared_ptr<AudioBuffer> sound = source.readAudio(kSoundStep);
        // Asked before the null check, since a null alone would pass for the normal end of the
        // sound.
        if (source.failed())
            return Fail(E_CONVERT_DECODE, "a media file of the title went away or could not be read");
        if (!sound) break;
        encoded = encoder.Encode(*sound, sink);
        fSoundDone += static_cast<int64_t>(sound->Duration());
    }
    // The order matters: Finish still writes its last packets through the sink, so the spool can
    // close only after it.
    if (!encoded || !encoder.Finish(sink) || !spool.Close()) {
        if (spool.Error() != 0) return FailWrite(fSoundSpool, spool.Error());
        Fail(E_CONVERT_ENCODE, "the AC-3 encoder failed");
    }
}

// Progress is reported from the calling thread. The lock is let go meanwhile, because the workers
// need fMutex to record errors and to sign off. After a cancellation the reports stop but the wait
// goes on until fRunning is 0, as the threads use objects owned by Convert.
void TitleConversion::WaitForWorkers(std::vector<std::thread>& threads,
                                     const std::function<void(int32_t)>& progress) {
    std::unique_lock lock(fMutex);
    while (!fWorkersDone.wait_for(lock, kLookInterval, [this] { return fRunning == 0; })) {
        lock.unlock();
        if (fGate.Pass()) progress(EncodingProgress());
        lock.lock();
    }
    lock.unlock();
    for (std::thread& thread : threads) thread.join();
}

void TitleConversion::WorkerDone() {
    const std::lock_guard lock(fMutex);
    if (--fRunning == 0) fWorkersDone.notify_all();
}

bool TitleConversion::Mux(const std::string& stream, const std::function<void(int32_t)>& progress) {
    const DvdFormat& format = fTask.format;
    DvdMuxer muxer(format);
    PacketSpoolReader sound;
    PacketSpoolReader pictures;
    const PacketPtr video(av_packet_alloc());
    const PacketPtr audio(av_packet_alloc());
    const std::string target = fStreamTarget ? fStreamTarget(stream) : stream;
    const auto failed = [&] {
        if (muxer.Error() != 0)
            FailWrite(stream, muxer.Error());
        else
            Fail(E_CONVERT_WRITE, "the title's stream cannot be written in the staging folder");
        return false;
    };
    if (!video || !audio || !muxer.Open(target) || !sound.Open(fSoundSpool) || !pictures.Open(fRuns[0].spool))
        return failed();
    size_t run = 0;
    // Joins the runs' spools into one series: when one is used up the next is opened, and an empty
    // one is passed over. False can mean the end or a failure, so the readers are asked for
    // failures after the loop.
    const auto nextPicture = [&] {
        while (!pictures.Read(*video)) {
            if (pictures.Failed() || ++run == fRuns.size()) return false;
            if (!pictures.Open(fRuns[run].spool)) return false;
        }
        return true;
    };
    const AVRational videoTime = DvdVideoEncoder::TimeBase(format);
    const AVRational audioTime = DvdAudioEncoder::TimeBase();
    // A picture lasts one tick of the encoder's time base.
    VideoRateMeter rate(videoTime.num, videoTime.den, 1);
    const double muxedAt = fAuthor ? kMuxedAt : 1.0;
    const double encodedAt = EncodedAt(fAuthor);
    int64_t videoPackets = 0;
    bool haveVideo = nextPicture();
    bool haveAudio = sound.Read(*audio);
    bool written = true;
    while (written && (haveVideo || haveAudio)) {
        if (!fGate.Pass()) return false;
        // Packets go in by their decoding times; the muxer interleaves the rest.
        if (haveVideo && (!haveAudio || av_compare_ts(video->dts, videoTime, audio->dts, audioTime) <= 0)) {
            rate.Add(video->dts, video->data, static_cast<size_t>(video->size));
            written = muxer.WriteVideo(*video, videoTime);
            haveVideo = nextPicture();
            if (++videoPackets % format.GopSize() == 0)
                Report(progress,
                       encodedAt + (muxedAt - encodedAt) * static_cast<double>(videoPackets) / fFrames);
        } else {
            written = muxer.WriteAudio(*audio, audioTime);
            haveAudio = sound.Read(*audio);
        }
    }
    if (!written || pictures.Failed() || sound.Failed() || run < fRuns.size() - 1 || !muxer.Close())
        return failed();
    return CheckRate(rate);
}

// The aimed and written rates are stored before the limits are checked, so they are there even
// when the title fails.
bool TitleConversion::CheckRate(const VideoRateMeter& pictures) {
    // The whole title's figures, which the build tells the user.
    const VideoRate rate = pictures.Measure();
    fEncoding.aimedBitsPerSecond = fTask.format.videoBitrate;
    fEncoding.writtenBitsPerSecond = rate.averageBitsPerSecond;
    const std::string breach = DvdRateBreach(rate);
    if (breach.empty()) return true;
    Fail(E_CONVERT_ENCODE, "the title's video breaks a DVD player's limits: " + breach);
    return false;
}

void TitleConversion::FailWrite(const std::string& path, int error) {
    Fail(E_CONVERT_WRITE, WriteFailureReason(path, error, fStaging));
}

// Called from any worker. The first error wins, as those after it are often only results of the
// cancellation. It is recorded before Cancel, so that whoever stops at the gate finds the reason
// already there; Cancel is called without the lock held.
void TitleConversion::Fail(int32_t code, std::string text) {
    {
        const std::lock_guard lock(fMutex);
        if (fError == 0) {
            fError = code;
            fErrorText = std::move(text);
        }
    }
    fGate.Cancel();
}

// The suffix has to begin with a dot or a hyphen, or RemoveStagedFiles will not find the file.
std::string TitleConversion::StagedPath(const std::string& suffix) const {
    return (std::filesystem::path(fStaging) / (TitlesetFilePrefix(fTask.titleset) + suffix)).string();
}

void TitleConversion::RemoveStagedFiles() const {
    // Whatever stands in the way of the staging folder is left alone.
    if (!fStagingMade) return;
    const std::string prefix = TitlesetFilePrefix(fTask.titleset);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fStaging, error)) {
        const std::string name = entry.path().filename().string();
        // The character behind the prefix must match too, so a prefix ending in 1 does not take
        // the files of one ending in 10. The size test comes first and keeps that index in range.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            (name[prefix.size()] == '.' || name[prefix.size()] == '-')) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

int32_t TitleConversion::EncodingProgress() const {
    const double pictures = static_cast<double>(fFramesDone) / static_cast<double>(fFrames);
    const double sound = fDuration > 0 ? std::min(1.0, static_cast<double>(fSoundDone) / fDuration) : 1.0;
    const double encodedAt = EncodedAt(fAuthor);
    // Half the pictures and all the sound, with authoring, give 850000 * 0.55 / 1.05, about
    // 445238.
    return static_cast<int32_t>(encodedAt * kMillion * (pictures + kSoundWeight * sound) /
                                (1.0 + kSoundWeight));
}

void TitleConversion::Report(const std::function<void(int32_t)>& progress, double done) const {
    // Held to 999999 at most, so a done of 1, which muxing without authoring can reach, does not
    // yet read as finished.
    progress(std::min(kMillion - 1, static_cast<int32_t>(done * kMillion)));
}

}  // namespace AV::FFmpeg
