// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/av/VideoPlayer.h"
#include "platform/av/XmlVideoSource.h"

namespace QM3 {

class VideoPlayerRepeatableEvents;

// The playback engine behind every preview: one video player of the media
// backend, the source attached to it, and the sink of its events. It clamps
// seeks to the playback range, steps single frames, refuses empty sources
// and hands the player's events to the OnEvent callbacks. Without a player
// (none in the backend) every command fails and every query gives a neutral
// value. Owned by its player frame, whose lock serialises the commands; the
// callbacks run on the player's thread and must only post or make atomic
// writes. Times are milliseconds.
class XMLSourcePlayer {
public:
    using Callback = std::function<void(XMLSourcePlayer* sender)>;
    using SleepFunction = std::function<void(std::chrono::milliseconds)>;

    XMLSourcePlayer();
    virtual ~XMLSourcePlayer();
    XMLSourcePlayer(const XMLSourcePlayer&) = delete;
    XMLSourcePlayer& operator=(const XMLSourcePlayer&) = delete;

    // paused: show the frame at the position and hold it.
    virtual int32_t Start(bool paused);
    virtual int32_t Pause(bool flag);
    // Asks the player to stop until it does, 25 ms apart, at most 101 times.
    virtual int32_t Stop();
    // Seeks inside the playback range; S_OK whenever player and source exist.
    virtual int32_t Seek(double milliseconds);
    // One frame on or back, only while paused.
    virtual int32_t NextFrame();
    virtual int32_t PrevFrame();
    // S_OK when the player lent its source; UnlockSource only after that.
    virtual int32_t LockSource();
    virtual void UnlockSource();
    virtual void Repaint();
    virtual void Refresh();
    virtual void FireEvent10();
    virtual void FireEvent20();
    virtual void FireEvent50();
    virtual void FireEvent40();
    virtual void FireEvent30();
    // 0 stopped, 1 playing, 2 paused.
    virtual int32_t GetState();
    virtual bool IsMuted();
    virtual void SetMute(bool muted);
    virtual int32_t GetVolume();
    virtual void SetVolume(int32_t volume);
    // The speed is numerator / denominator.
    virtual int32_t GetRateNumerator();
    virtual void SetRateNumerator(int32_t numerator);
    virtual int32_t GetRateDenominator();
    virtual void SetRateDenominator(int32_t denominator);
    // -1: that side of the range is open.
    virtual double GetPlaybackBegin();
    virtual void SetPlaybackBegin(double milliseconds);
    virtual double GetPlaybackEnd();
    virtual void SetPlaybackEnd(double milliseconds);
    // What the player does at the end of the range.
    virtual int32_t GetEndSourceActions();
    virtual void SetEndSourceActions(int32_t actions);
    virtual double GetCurrentTime();
    virtual std::shared_ptr<AV::XmlVideoSource> GetSource();
    // A source with neither video nor audio of 1 ms is detached instead.
    virtual int32_t SetSource(std::shared_ptr<AV::XmlVideoSource> source);
    virtual AV::VideoSurface* GetWindow();
    virtual void SetWindow(AV::VideoSurface* surface);
    // Run once, by the constructor.
    virtual void CreatePlayer();
    // Returns when no event callback is running any more; later events are dropped.
    virtual void ReleasePlayer();

    // How Stop waits between its tries; tests put their own in place.
    void SetSleep(SleepFunction sleep) { fSleep = std::move(sleep); }

    // Empty until the owner sets them, which it does before the first event.
    Callback OnEvent10;
    Callback OnEvent20;
    Callback OnEvent50;
    Callback OnEvent40;
    Callback OnEvent30;

private:
    // Seeks one frame on (+1) or back (-1).
    int32_t Step(int32_t direction);
    struct Rate {
        int32_t numerator = 1;
        int32_t denominator = 1;
    };
    // The player's rate pair; none without a player or when the read failed.
    std::optional<Rate> ReadRate();

    // A loader thread attaches sources under the frame's lock; the GUI
    // thread's timer reads the source without it.
    std::shared_ptr<AV::XmlVideoSource> CurrentSource() const;
    void StoreSource(std::shared_ptr<AV::XmlVideoSource> source);

    mutable std::mutex fSourceLock;
    std::shared_ptr<AV::XmlVideoSource> fSource;
    std::shared_ptr<AV::VideoPlayer> fPlayer;
    std::shared_ptr<VideoPlayerRepeatableEvents> fSink;
    uint32_t fCookie = 0;
    SleepFunction fSleep;
};

}  // namespace QM3
