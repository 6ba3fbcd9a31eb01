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
#include "platform/av/ffmpeg/EncodingLadder.h"
#include "platform/av/ffmpeg/PacketSpool.h"
#include "platform/av/ffmpeg/PictureReplay.h"
#include "platform/av/ffmpeg/PictureSoftener.h"

// Encodes one run of a title's pictures into its spool, holding every group
// of pictures to a DVD player's buffer and the run to its average rate. A
// group's packets are written to the spool at once and measured as they come
// out of the encoder; a group that would run the buffer dry, or that takes
// the run too far beyond its average for the rest of the run to make up, is
// taken back out of the spool and encoded again one step coarser than it was
// (EncodingLadder), until it holds. Only a group that runs the buffer dry at
// the coarsest step fails the run; one over the average there is kept. An
// encoder opened again where the run has spent beyond its average aims lower
// until that is made up. The pictures encoded again come from the encoding
// taken back, decoded again, so that no group's pictures are kept meanwhile:
// that encoding spent more bits on them than the one that replaces it may.
// The buffer starts full for the title's first run and, for every later
// run, at the least the run before can leave it (empty, and one picture's
// inflow), so that runs encoded side by side join safely whatever each of
// them does. Owned by the run's thread.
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
    // ignores the buffer until a group is first encoded again.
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
    // buffer dry at the coarsest step; negative while none did.
    double TooBusyAt() const { return fTooBusyAt; }
    const RunEncoding& Encoding() const { return fEncoding; }

private:
    // RunsDry and OverAverage: the open group is encoded again.
    enum class Outcome { Going, Failed, RunsDry, OverAverage };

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
    // starting the open group again coarser as the buffer and average ask.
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
    // Before a group eased to the linear scale: flushes the encoder, and
    // opens it again once all it had has held.
    Outcome Reopen();
    Outcome Measure();
    // Whether the open group, all measured, takes the run too far beyond
    // its average rate.
    bool OverAverage() const;
    // The bits of the open group's packets, all measured.
    int64_t GroupBits() const;
    // The bits the run may have spent before the picture, beyond what the
    // rest of the run can make up.
    double Allowed(int64_t end) const;
    // The average rate an encoder opened at the open group aims at.
    double AverageToAimAt() const;
    // Moves on past the open group, which held.
    void Confirm();
    // Gives up the open group's encoding and starts it again one step
    // coarser; false when there is none, or the encoder fails.
    bool Coarsen();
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

    // The run's first picture.
    int64_t fFirst;
    // The open group's first picture, where its packets start in the spool,
    // and the buffer before it.
    int64_t fGroupFirst;
    int64_t fGroupStart = 0;
    PlayerBuffer fConfirmed;
    // The bits of the groups before it.
    int64_t fConfirmedBits = 0;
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

    EncodingLadder fLadder;
    // Whether the encoder was opened with the non-linear scale.
    bool fNonLinearOpen = false;
    // When the last picture that ran the buffer dry is decoded.
    double fDryAt = 0;
    double fTooBusyAt = -1;
    RunEncoding fEncoding;
};

}  // namespace AV::FFmpeg
