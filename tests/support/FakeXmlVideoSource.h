// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/av/FileCache.h"
#include "platform/av/XmlVideoSource.h"
#include "support/EventLog.h"

namespace TestSupport {

// What a fake source plays once open.
struct FakeSourcePlay {
    int32_t openResult = 0;
    // Milliseconds of pictures, and of sound when audioDuration is unset.
    double duration = 0;
    std::optional<double> audioDuration = std::nullopt;
    double frameRate = 25;
    // The form of the silence; 48 kHz, 16 bits, 2 channels unless set.
    AV::AudioFormat sound = [] {
        AV::AudioFormat format;
        format.SampleRate = 48000;
        format.SampleSize = 16;
        format.Channels = 2;
        return format;
    }();
    // The picture of the frame that starts at the time; unset: 16 × 16 black.
    std::function<std::shared_ptr<AV::Frame>(double time)> picture = nullptr;
};

// A multi-video source that decodes nothing: it keeps the real source's
// clock, gives the pictures and the silence of its play, and writes every
// call into the log ("source open", "source seek 300", "source read video 40"
// with the frame's start, "source read audio 40", "source close").
class FakeXmlVideoSource : public AV::XmlVideoSource {
public:
    FakeXmlVideoSource(FakeSourcePlay play, EventLog log, std::shared_ptr<AV::FileCache> files);

    int32_t open(const std::string& description) override;
    int32_t seek(double milliseconds) override;
    double videoCurrentTime() const override;
    std::shared_ptr<AV::Frame> readVideo() override;
    // readVideo's picture, whatever the form.
    std::shared_ptr<AV::Frame> readVideoAs(const AV::VideoFormat& form) override;
    std::shared_ptr<AV::AudioBuffer> readAudio(double milliseconds) override;
    void close() override;
    bool failed() const override { return false; }
    double videoDuration() const override { return fOpen ? fPlay.duration : 0; }
    double audioDuration() const override { return fOpen ? fPlay.audioDuration.value_or(fPlay.duration) : 0; }
    // 16 × 16 BGRA pictures at the play's frame rate, and the play's sound.
    std::shared_ptr<const AV::VideoFormat> videoFormat() const override;
    std::shared_ptr<const AV::AudioFormat> audioFormat() const override;

    // Every description given to open, in order.
    std::vector<std::string> descriptions;
    // The cache the backend was asked to give it.
    std::shared_ptr<AV::FileCache> files;

private:
    void Log(const std::string& event, double number);

    FakeSourcePlay fPlay;
    EventLog fLog;
    bool fOpen = false;
    int64_t fNextFrame = 0;
    double fAudioTime = 0;
};

}  // namespace TestSupport
