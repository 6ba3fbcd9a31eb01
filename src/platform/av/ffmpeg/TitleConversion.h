// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/av/Converter.h"
#include "platform/av/FileCache.h"
#include "platform/av/PictureHandover.h"
#include "platform/av/TitlesetAuthoring.h"
#include "platform/av/VideoRate.h"
#include "platform/av/WorkGate.h"
#include "platform/av/ffmpeg/FFmpegXmlVideoSource.h"
#include "platform/av/ffmpeg/RunEncoder.h"
#include "platform/av/ffmpeg/RunPacer.h"
#include "platform/av/ffmpeg/TitleTask.h"

// One conversion of a title set into the staging folder. The title's
// pictures are cut into runs that start closed groups of pictures; each run
// is read from a source of its own on one thread and encoded on another into
// a spool file, each group held to a player's buffer and each run to the
// average rate (RunEncoder), the sound is encoded once on one more thread,
// and the spools are then muxed in order into the title's stream. No more
// than a few pictures of each run are in memory at once; the check of the
// muxed stream keeps a size and a time for every picture. Run on one
// thread, which is a member of the gate, as are the threads it starts.
namespace AV::FFmpeg {

// How a title's pictures are cut into runs that are encoded side by side.
// Runs start at the source's key frames, or near them where that ends the
// conversion sooner than decoding no picture twice.
struct RunPlan {
    // How many runs are encoded at once, and the threads their decoding
    // shares when there are fewer runs; 0: as many as the task's thread type
    // asks of the cores (the converter decides).
    int32_t workers = 0;
    // A run lasts at least this many seconds, unless the title is shorter:
    // the encoder's rate control needs that long to settle on the average
    // rate, and the seek that starts each run stays a small part of its work.
    double shortestRun = 10.0;
    // Tests only: each run's encoding ignores the player's buffer until it
    // first runs it dry, so that a group of every run whose pictures are not
    // all plain is encoded again.
    bool oversized = false;
};

// The file the title's stream is muxed into, given the one staged for it;
// empty: that one. Tests name a device that fails every write (/dev/full)
// for a disk that fills up.
using StreamTarget = std::function<std::string(const std::string& staged)>;

class TitleConversion {
public:
    // Encodes at least one run at a time, whatever plan.workers says;
    // authoring is used when author is set.
    TitleConversion(TitleTask task, std::shared_ptr<FileCache> files, bool author,
                    TitlesetAuthoring authoring, RunPlan plan, StreamTarget streamTarget, WorkGate& gate);

    // Converts the title, telling progress (in millionths, below 1,000,000)
    // as it rises. S_OK, an E_CONVERT_… code (ErrorText says why), or
    // E_CANCELLED when the gate was cancelled. A title whose pictures even
    // at the coarsest step would run a player's buffer dry fails with
    // E_CONVERT_TOO_BUSY; one whose stream the meter still finds beyond a
    // player's limits with E_CONVERT_ENCODE. Unless S_OK, every file the
    // conversion staged is gone.
    int32_t Run(const std::function<void(int32_t millionths)>& progress);
    const std::string& ErrorText() const { return fErrorText; }
    // Once Run has returned.
    const EncodedAgain& Encoding() const { return fEncoding; }

private:
    // Pictures [first, end) encoded apart into the spool file.
    struct PictureRun {
        int64_t first = 0;
        int64_t end = 0;
        std::string spool;
    };

    int32_t Convert(const std::function<void(int32_t)>& progress);
    // The threads' work; each records its failure and cancels the gate. A
    // run is read on a thread of its own and encoded on the run's thread.
    void EncodeRun(size_t index, RunPacer& pacer);
    void ReadRun(FFmpegXmlVideoSource& source, size_t index, RunPacer& pacer, PictureHandover& pictures);
    void EncodePictures(const PictureRun& run, PictureHandover& pictures);
    void RecordEncoding(const RunEncoding& encoding);
    void EncodeSound();
    // Cuts the pictures into at most one run per worker, each starting at or
    // near a key frame of the source close to its even share, so that the
    // runs end soonest, and plans the groups.
    void PlanRuns(FFmpegXmlVideoSource& source, const std::vector<int64_t>& chapterFrames);
    // The first frame that shows the source's key frame on that side of the
    // cut; none when the source cannot tell.
    std::optional<int64_t> KeyFrameStart(FFmpegXmlVideoSource& source, int64_t cut, KeyFrameSide side) const;
    // Whether a group starting at the frame would leave none shorter than a
    // VOBU beside a chapter.
    bool ClearOfChapters(int64_t frame, const std::vector<int64_t>& chapterFrames) const;
    // Telling the progress meanwhile; returns as soon as the last is done.
    void WaitForWorkers(std::vector<std::thread>& threads, const std::function<void(int32_t)>& progress);
    void WorkerDone();
    // The decoding threads each run takes of the workers.
    int32_t RunDecoderThreads() const;
    // Holds back the runs that get ahead, so that the runs end together.
    RunPacer MakePacer() const;
    bool Mux(const std::string& stream, const std::function<void(int32_t)>& progress);
    // Fails the title when the muxed pictures break a DVD player's limits.
    bool CheckRate(const VideoRateMeter& pictures);
    void Fail(int32_t code, std::string text);
    // Fails with pictures that no encoding fits into the buffer, from that second of the title on.
    void FailTooBusy(double seconds);
    // Fails with why writing the file failed, a full disk named as such.
    void FailWrite(const std::string& path, int error);
    std::string StagedPath(const std::string& suffix) const;
    void RemoveStagedFiles() const;
    // The part of the whole conversion done by the encoders, in millionths.
    int32_t EncodingProgress() const;
    void Report(const std::function<void(int32_t)>& progress, double done) const;

    TitleTask fTask;
    std::shared_ptr<FileCache> fFiles;
    bool fAuthor;
    TitlesetAuthoring fAuthoring;
    RunPlan fPlan;
    StreamTarget fStreamTarget;
    WorkGate& fGate;
    std::string fStaging;
    bool fStagingMade = false;

    double fDuration = 0;
    int64_t fFrames = 0;
    // The first frame of every group of pictures.
    std::set<int64_t> fGroupStarts;
    std::vector<PictureRun> fRuns;
    std::string fSoundSpool;
    std::atomic<int64_t> fFramesDone{0};
    std::atomic<int64_t> fSoundDone{0};

    std::mutex fMutex;
    // The workers not yet done; under fMutex once they have started.
    int32_t fRunning = 0;
    std::condition_variable fWorkersDone;
    int32_t fError = 0;
    std::string fErrorText;
    // Under fMutex while the runs are encoded.
    EncodedAgain fEncoding;
};

// The cores this process may run on.
int32_t AvailableCores();

}  // namespace AV::FFmpeg
