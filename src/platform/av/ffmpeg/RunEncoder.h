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
// out of the encoder. A group that would run the buffer dry is taken back out
// of the spool and encoded again one step coarser than it was
// (EncodingLadder), until it holds; at the coarsest step it fails the run.
// A group that takes the run too far beyond its average for the rest of the
// run to make up, and spends more than its share of what the run may still
// spend, is encoded again at the lower average rate that spreads the excess
// over the rest of the run (the first group of a fresh encoder at the same
// rate, without the fresh start's burst); only where the encoder already
// quantised it at its coarsest is it encoded again one step coarser instead,
// and at the coarsest step it is kept. A group within its share is kept: the
// encoder is making up for the groups before it. Every encoder opened again
// starts at the quantiser step at which pictures as complex as the last ones
// measured take its average rate. The pictures encoded again come from the
// encoding taken back, decoded again, so that no group's pictures are kept
// meanwhile: that encoding spent more bits on them than the one that
// replaces it may. The buffer starts full for the title's first run and, for
// every later run, at the least the run before can leave it (empty, and one
// picture's inflow), so that runs encoded side by side join safely whatever
// each of them does. Owned by the run's thread.
namespace AV::FFmpeg {

// What holding a run to the buffer and its average cost.
struct RunEncoding {
    // Groups encoded more than once, and the encodings of pictures beyond the first.
    int64_t groupsEncodedAgain = 0;
    int64_t picturesEncodedAgain = 0;
    // The pictures of the run's stream that were softened.
    int64_t picturesSoftened = 0;
    // How often the encoder was opened again after its first opening.
    int64_t reopenings = 0;
};

class RunEncoder {
public:
    // The run's pictures are [first, end) of the title's [0, titleEnd); its
    // groups start at the numbers in groupStarts, first among them. The
    // packets go into the spool, open and empty. oversized: tests only, the
    // run's encoding ignores the buffer until a group is first encoded again.
    RunEncoder(const DvdFormat& format, int64_t first, int64_t end, int64_t titleEnd,
               const std::set<int64_t>& groupStarts, PacketSpoolWriter& spool, bool oversized = false);

    // False when libavcodec refuses.
    bool Open();
    // The run's next picture. False when the encoder or the spool failed, or
    // when even the softest pictures cannot keep the buffer (TooBusyAt).
    bool Encode(const Frame& picture);
    // After the last picture: encodes what the encoder holds.
    bool Finish();

    // When the picture that ran the buffer dry at the coarsest step is shown
    // (seconds into the title); negative while none did.
    double TooBusyAt() const { return fTooBusyAt; }
    const RunEncoding& Encoding() const { return fEncoding; }

private:
    // RunsDry and OverAverage: the open group is encoded again one step
    // coarser; AimTooHigh: at a lower average rate.
    enum class Outcome { Going, Failed, RunsDry, OverAverage, AimTooHigh };

    // A picture to encode, and whether its buffer is one of ours to use again.
    struct Source {
        FramePtr picture;
        bool ours = false;
    };

    // What a packet written since the open group began takes from the buffer.
    struct Written {
        int64_t bits = 0;
        // The picture's number in the title, as it is shown.
        int64_t shown = 0;
        // Where the spool goes on after it.
        int64_t end = 0;
        // The quantiser step of its picture, and the picture's type.
        int32_t step = 0;
        AVPictureType type = AV_PICTURE_TYPE_NONE;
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
    // What to do with the open group, all measured, that kept the buffer.
    Outcome Judge() const;
    // Whether the open group takes the run too far beyond its average rate.
    bool OverAverage() const;
    // Whether the open group spends more than its share of what the run may still spend.
    bool OverShare() const;
    // Whether the encoder quantised the open group at its coarsest step.
    bool AtCoarsest() const;
    // The bits of the open group's packets, all measured.
    int64_t GroupBits() const;
    // The bits an average picture of the open group's first pictures would
    // take at a step of 1.
    double Complexity(size_t pictures) const;
    // The bits the run may have spent before the picture, beyond what the
    // rest of the run can make up.
    double Allowed(int64_t end) const;
    // What the run may spend beyond its average on its first pictures.
    double StartingBits() const;
    // The average rate an encoder opened at the open group aims at: what
    // the run may still spend over what is left of it, the average at most.
    double AverageToAimAt() const;
    // Moves on past the open group, which held.
    void Confirm();
    // Eases fully off a coarser step where the footage turned calmer.
    void NoteHeldComplexity();
    // Gives up the open group's encoding and starts it again one step
    // coarser; false when there is none, or the encoder fails.
    bool Coarsen();
    // Gives up the open group's encoding and starts it again at the lower aim.
    bool LowerAim();
    // Takes the open group and those after it back out of the spool, to be
    // fed again from what they were encoded as.
    bool TakeBack();
    bool Restart();
    // The step an encoder opened again starts at: where pictures as
    // complex as the last ones measured take the aim; 0 before any.
    int32_t StartingStep(double aim) const;
    int64_t GroupLength() const;
    double FrameSeconds() const;

    DvdFormat fFormat;
    int64_t fEnd;
    int64_t fTitleEnd;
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
    // Whether the encoder was opened with the non-linear scale, and the
    // average rate it aims at (0 before it was first opened).
    bool fNonLinearOpen = false;
    double fAim = 0;
    // Whether the open group is the first of an encoder opened without a
    // starting step.
    bool fColdStart = false;
    // The bits an average picture of those last measured would take at a
    // step of 1: where the rate control stood.
    double fComplexity = 0;
    // The step and complexity of the last group that held.
    size_t fHeldStep = 0;
    double fHeldComplexity = 0;
    // When the last picture that ran the buffer dry is shown.
    double fDryAt = 0;
    double fTooBusyAt = -1;
    RunEncoding fEncoding;
};

}  // namespace AV::FFmpeg
