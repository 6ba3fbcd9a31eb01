// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "platform/av/DvdFormat.h"
#include "platform/av/Frame.h"
#include "platform/av/PlayerBuffer.h"
#include "platform/av/ffmpeg/DvdStreamWriter.h"
#include "platform/av/ffmpeg/PacketSpool.h"
#include "platform/av/ffmpeg/PictureReplay.h"
#include "platform/av/ffmpeg/PictureSoftener.h"

// Encodes one run of a title's pictures into its spool, holding every group
// of pictures to a DVD player's buffer. A group's packets are measured as
// they come out of the encoder and are written at once; a group that would
// run the buffer dry is taken back out of the spool and encoded again with
// its pictures softened, more at each try, until it holds; the softest
// always do. Its pictures come from the encoding taken back, decoded again,
// so that no group's pictures are kept meanwhile: that encoding spent more
// bits on them than the one that replaces it may. The groups after it stay
// softened while they hold, and ease off one step after every two. The
// buffer starts full for the title's first run and, for every later run, at
// the least the run before can leave it (empty, and one picture's inflow),
// so that runs encoded side by side join safely whatever each of them does.
// Owned by the run's thread.
namespace AV::FFmpeg {

// What holding a run to the buffer cost.
struct RunEncoding {
    // Groups encoded more than once, and the encodings of pictures beyond the first.
    int64_t groupsEncodedAgain = 0;
    int64_t picturesEncodedAgain = 0;
};

class RunEncoder {
public:
    // The run's pictures are [first, end) of the title; its groups start at
    // the numbers in groupStarts, first among them. The packets go into the
    // spool, open and empty. oversized: tests only, the run's encoding
    // ignores the buffer until it first runs it dry.
    RunEncoder(const DvdFormat& format, int64_t first, int64_t end, const std::set<int64_t>& groupStarts,
               PacketSpoolWriter& spool, bool oversized = false);

    // False when libavcodec refuses.
    bool Open();
    // The run's next picture. False when the encoder or the spool failed, or
    // when even the softest pictures cannot keep the buffer (TooBusyAt).
    bool Encode(const Frame& picture);
    // After the last picture: encodes what the encoder holds.
    bool Finish();

    // The decoding time (seconds into the title) of the picture that ran the
    // buffer dry at the softest; negative while none did.
    double TooBusyAt() const { return fTooBusyAt; }
    const RunEncoding& Encoding() const { return fEncoding; }

private:
    enum class Outcome { Going, Failed, RunsDry };

    // A picture to encode, and whether its buffer is one of ours to use again.
    struct Source {
        FramePtr picture;
        bool ours = false;
    };

    // What a packet written since the open group began takes from the buffer.
    struct Written {
        int64_t bits = 0;
        int64_t decodeTime = 0;
        // Where the spool goes on after it.
        int64_t end = 0;
    };

    // Feeds the encoder what it has not had and measures what comes out,
    // starting the open group again softer as the buffer asks.
    bool Pump();
    Outcome Feed();
    // The next picture the encoder has not had, softened as the step asks;
    // none when it cannot be had.
    Source NextPicture();
    // A picture whose buffer, one the encoder has let go of, may be written
    // over, and one to keep for that.
    FramePtr Spare();
    void Recycle(FramePtr picture);
    // Writes a packet of the encoder's and keeps what measuring it takes.
    bool Keep(AVPacket& packet);
    // Flushes the encoder and measures the rest of its packets.
    Outcome Flush();
    Outcome Measure();
    // Moves on past the open group, which held.
    void Confirm();
    // Gives up the open group's encoding and starts it again one step softer;
    // false when there is none, or the encoder fails.
    bool Soften();
    bool Restart();
    int64_t GroupLength() const;
    double FrameSeconds() const;

    DvdFormat fFormat;
    int64_t fEnd;
    const std::set<int64_t>& fGroupStarts;
    PacketSpoolWriter& fSpool;
    bool fOversized;
    DvdVideoEncoder fEncoder;
    PictureSoftener fSoftener;

    // The open group's first picture, where its packets start in the spool,
    // and the buffer before it.
    int64_t fGroupFirst;
    int64_t fGroupStart = 0;
    PlayerBuffer fConfirmed;
    // The buffer after the packets measured since.
    PlayerBuffer fTrial;
    // The pictures from the open group on that the encoder has had, and the
    // packets it gave for them.
    size_t fFed = 0;
    std::deque<Written> fWritten;
    size_t fMeasured = 0;
    bool fFlushed = false;
    bool fEnded = false;
    // The pictures the encoder has not had: first those of encodings given
    // up, then the run's own as they came.
    std::deque<PictureReplay> fReplays;
    std::deque<FramePtr> fWaiting;
    std::vector<FramePtr> fSpare;

    // The softening in use (an index into the steps), and the groups that
    // held under it in a row.
    size_t fStep = 0;
    int32_t fHeld = 0;
    // When the last picture that ran the buffer dry is decoded.
    double fDryAt = 0;
    double fTooBusyAt = -1;
    RunEncoding fEncoding;
};

}  // namespace AV::FFmpeg
