// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/av/Frame.h"
#include "platform/av/MediaFormat.h"

// Plays a media source description: file pieces in order, cross-faded where
// a transition joins two, as pictures and sound in the description's
// destination formats. Made by the backend, owned by its user, used on one
// thread at a time; durations and formats change only in open and close, so
// between them any thread may read them.
//
// The description's pieces run one after another, except that a transition
// of length L starts the next piece L before the previous one ends, the
// later piece fading in over the mix of the earlier ones. Video comes out on
// a clock of the destination frame rate: frame k starts at FrameTime(k) and
// exists while that is below the length. Sound comes out from a running audio
// time; seek sets both.
namespace AV {

class XmlVideoSource {
public:
    virtual ~XmlVideoSource() = default;

    // Reads and checks the description and probes its files; a failure
    // result leaves the source as it was.
    virtual int32_t open(const std::string& description) = 0;
    // Video moves to the frame whose slot holds the time, sound to the time
    // itself. E_FAIL for a time that is not a finite number, and while closed.
    virtual int32_t seek(double milliseconds) = 0;
    // The start of the frame the next readVideo gives.
    virtual double videoCurrentTime() const = 0;
    // The next frame of the destination size: BGRA, stored row 0 the bottom
    // line, or I420 when the destination's colour space asks for it. Null
    // past the end and while closed.
    virtual std::shared_ptr<Frame> readVideo() = 0;
    // The same frame in the form's size and colour space (I420, the bitmap
    // form, else BGRA; a size of 0 keeps the destination's), each file's
    // picture fitted straight from its decoded frame: far cheaper than
    // converting readVideo's when the form is small or I420.
    virtual std::shared_ptr<Frame> readVideoAs(const VideoFormat& form) = 0;
    // The sound of the next milliseconds as PCM behind the WAVE header, with
    // SampleFrames(t, milliseconds, rate) sample frames for the running audio
    // time t; fewer at the end, null after it and while closed.
    virtual std::shared_ptr<AudioBuffer> readAudio(double milliseconds) = 0;
    // Gives back every file; durations are 0 until the next open.
    virtual void close() = 0;
    // True once a file of the description could not be lent or set up when
    // its piece played (it went away or became unreadable after open): its
    // pictures came out black and its sound silent. Cleared by open and close.
    virtual bool failed() const = 0;
    virtual double videoDuration() const = 0;
    virtual double audioDuration() const = 0;
    // The description's destination formats, as written there. Null while closed.
    virtual std::shared_ptr<const VideoFormat> videoFormat() const = 0;
    virtual std::shared_ptr<const AudioFormat> audioFormat() const = 0;
};

// The output clock, which every source keeps to the letter so that a caller
// can tell whether a read follows on or needs a seek.
double FrameTime(int64_t frame, double frameRate);
// The frame whose slot holds the time; a time within 1 µs of a slot's start
// counts as in that slot. 0 for times before 0.
int64_t FrameAtTime(double milliseconds, double frameRate);
// The sample frames from time t for the given milliseconds, counted so that
// consecutive reads never drift: floor((t + ms) × rate / 1000) − floor(t × rate / 1000).
int64_t SampleFrames(double t, double milliseconds, int32_t sampleRate);

}  // namespace AV
