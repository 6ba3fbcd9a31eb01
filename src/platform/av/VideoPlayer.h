// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/av/VideoSurface.h"
#include "platform/av/XmlVideoSource.h"

// Plays one media source description onto a surface, with its sound. Made by
// the backend, owned by its user; every call may come from any thread and
// returns a result code (Result.h), reads through an out argument. Times are
// milliseconds.
//
// State 0 is stopped, 1 playing, 2 paused. The rate pair's quotient is the
// speed, negative for reverse play. The player raises its events on a thread
// of its own: 10 when the first picture after a start is shown, 20 stopped,
// 40 the speed went back to 1, 50 paused.
namespace AV {

class VideoPlayer {
public:
    // Receives the number of each event the player raises.
    using EventCallback = std::function<void(int32_t event)>;

    virtual ~VideoPlayer() = default;

    // paused: show the frame at the position and hold it.
    virtual int32_t play(bool paused) = 0;
    virtual int32_t stop() = 0;
    virtual int32_t pause(bool flag) = 0;
    virtual int32_t getState(int32_t& state) = 0;
    virtual int32_t getMute(bool& muted) = 0;
    virtual int32_t putMute(bool muted) = 0;
    // 0 to 65535.
    virtual int32_t getAudioVolume(int32_t& volume) = 0;
    virtual int32_t putAudioVolume(int32_t volume) = 0;
    virtual int32_t getRate(int32_t& numerator, int32_t& denominator) = 0;
    virtual int32_t putRate(int32_t numerator, int32_t denominator) = 0;
    // The put is a seek.
    virtual int32_t getCurrentTime(double& milliseconds) = 0;
    virtual int32_t putCurrentTime(double milliseconds) = 0;
    // The range that plays; a negative value leaves that side open.
    virtual int32_t getPlaybackBegin(double& milliseconds) = 0;
    virtual int32_t putPlaybackBegin(double milliseconds) = 0;
    virtual int32_t getPlaybackEnd(double& milliseconds) = 0;
    virtual int32_t putPlaybackEnd(double milliseconds) = 0;
    // Further settings by name ("EndSourceActions").
    virtual int32_t getParameter(const std::string& name, int32_t& value) = 0;
    virtual int32_t putParameter(const std::string& name, int32_t value) = 0;
    // Stops reading and plays this source from now on; null detaches.
    virtual int32_t setSource(std::shared_ptr<XmlVideoSource> source) = 0;
    // What the sound is written as: sample rate, channels, sample size in
    // bits, and a value the player does not use.
    virtual int32_t setAudioOutputFormat(int32_t sampleRate, int32_t channels, int32_t sampleSize,
                                         int32_t reserved) = 0;
    virtual int32_t getWindowHandle(VideoSurface*& surface) = 0;
    virtual int32_t putWindowHandle(VideoSurface* surface) = 0;
    virtual int32_t repaint() = 0;
    // Lends the source to the caller: the player touches it no more until
    // unlockSource. granted is false when there is no source.
    virtual int32_t lockSource(bool& granted) = 0;
    virtual int32_t unlockSource() = 0;
    // Connects a receiver of the events; the cookie names the connection.
    // The player keeps its copy of the receiver until unadvise; a call that
    // began before may still be running when unadvise returns.
    virtual int32_t advise(EventCallback callback, uint32_t& cookie) = 0;
    virtual int32_t unadvise(uint32_t cookie) = 0;
};

}  // namespace AV
