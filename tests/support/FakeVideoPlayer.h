// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/av/Result.h"
#include "platform/av/VideoPlayer.h"
#include "support/EventLog.h"

namespace TestSupport {

// What one operation of the fake player answers: the results of its first
// calls in order, then `then` for every later call.
struct FakeAnswer {
    std::vector<int32_t> first;
    int32_t then = AV::S_OK;
};

// A video player that plays nothing. It writes every call with its arguments
// into the log ("player play paused", "player current time put 8000",
// "player rate put 4 4", "player set source attached"), answers each
// operation as the script says, keeps what a successful put writes and
// gives it back on reads. Events reach the advised receiver only through
// Fire. One thread at a time, except Fire.
class FakeVideoPlayer : public AV::VideoPlayer {
public:
    explicit FakeVideoPlayer(EventLog log, std::map<std::string, FakeAnswer> script = {});

    int32_t play(bool paused) override;
    int32_t stop() override;
    int32_t pause(bool flag) override;
    int32_t getState(int32_t& value) override;
    int32_t getMute(bool& value) override;
    int32_t putMute(bool value) override;
    int32_t getAudioVolume(int32_t& value) override;
    int32_t putAudioVolume(int32_t value) override;
    int32_t getRate(int32_t& numerator, int32_t& denominator) override;
    int32_t putRate(int32_t numerator, int32_t denominator) override;
    int32_t getCurrentTime(double& value) override;
    int32_t putCurrentTime(double value) override;
    int32_t getPlaybackBegin(double& value) override;
    int32_t putPlaybackBegin(double value) override;
    int32_t getPlaybackEnd(double& value) override;
    int32_t putPlaybackEnd(double value) override;
    int32_t getParameter(const std::string& name, int32_t& value) override;
    int32_t putParameter(const std::string& name, int32_t value) override;
    int32_t setSource(std::shared_ptr<AV::XmlVideoSource> value) override;
    int32_t setAudioOutputFormat(int32_t sampleRate, int32_t channels, int32_t sampleSize,
                                 int32_t reserved) override;
    int32_t getWindowHandle(AV::VideoSurface*& value) override;
    int32_t putWindowHandle(AV::VideoSurface* value) override;
    int32_t repaint() override;
    int32_t lockSource(bool& granted) override;
    int32_t unlockSource() override;
    int32_t advise(EventCallback callback, uint32_t& cookie) override;
    int32_t unadvise(uint32_t cookie) override;

    // Raises the event on the calling thread, as the player's own thread
    // would; nothing happens when no receiver is advised. Any thread.
    void Fire(int32_t event);

    // Answers by operation, named as in the log without "player " and the
    // arguments ("stop", "current time put"); S_OK for any other.
    std::map<std::string, FakeAnswer> script;
    // The calls made of each operation.
    std::map<std::string, int32_t> calls;
    // What the reads give; the start values of a player.
    int32_t state = 0;
    bool muted = false;
    int32_t volume = 65535;
    int32_t rateNumerator = 1;
    int32_t rateDenominator = 1;
    double currentTime = 0;
    double playbackBegin = -1;
    double playbackEnd = -1;
    std::map<std::string, int32_t> parameters;
    std::shared_ptr<AV::XmlVideoSource> source;
    AV::VideoSurface* surface = nullptr;
    // The answer of lockSource.
    bool lendsSource = true;

private:
    // Logs the call and gives the scripted result.
    int32_t Answer(const std::string& operation, const std::string& arguments = {});
    // Answers, and keeps the value in the field when the answer is a success.
    template <class Value>
    int32_t Put(const std::string& operation, const std::string& arguments, Value& field, Value value);

    EventLog fLog;
    std::mutex fReceiverMutex;
    EventCallback fReceiver;
    uint32_t fCookie = 0;
};

}  // namespace TestSupport
