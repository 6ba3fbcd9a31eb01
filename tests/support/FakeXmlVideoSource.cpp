// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FakeXmlVideoSource.h"

#include <charconv>
#include <cmath>

#include "platform/av/Result.h"

namespace TestSupport {

// Acts as an opened video source that makes its frames and sound from a FakeSourcePlay, logging
// opens, seeks, reads and closes. Video and audio have separate positions, a frame number and a
// time in milliseconds: each read advances its own, while open, seek and close set both. Reads and
// formats give null until open succeeds.
FakeXmlVideoSource::FakeXmlVideoSource(FakeSourcePlay play, EventLog log,
                                       std::shared_ptr<AV::FileCache> files)
    : files(std::move(files)), fPlay(std::move(play)), fLog(std::move(log)) {}

void FakeXmlVideoSource::Log(const std::string& event, double number) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, number);
    fLog->push_back("source " + event + " " + std::string(text, end));
}

int32_t FakeXmlVideoSource::open(const std::string& description) {
    fLog->push_back("source open");
    descriptions.push_back(description);
    // A failed open leaves fOpen and both positions as they were, so a source that was already
    // open stays open.
    if (!AV::Succeeded(fPlay.openResult)) return fPlay.openResult;
    fOpen = true;
    fNextFrame = 0;
    fAudioTime = 0;
    return fPlay.openResult;
}

int32_t FakeXmlVideoSource::seek(double milliseconds) {
    Log("seek", milliseconds);
    if (!fOpen || !std::isfinite(milliseconds)) return AV::E_FAIL;
    fNextFrame = AV::FrameAtTime(milliseconds, fPlay.frameRate);
    // A seek before the start puts the audio at 0; the frame number is whatever FrameAtTime gives.
    fAudioTime = std::max(milliseconds, 0.0);
    return AV::S_OK;
}

double FakeXmlVideoSource::videoCurrentTime() const {
    return fOpen ? AV::FrameTime(fNextFrame, fPlay.frameRate) : 0;
}

std::shared_ptr<AV::Frame> FakeXmlVideoSource::readVideo() {
    const double time = videoCurrentTime();
    Log("read video", time);
    if (!fOpen || !(time < fPlay.duration)) return nullptr;
    // Advanced before the picture is made, so videoCurrentTime() below is the next frame's time
    // and the difference is this frame's duration. A null picture uses up its frame too.
    ++fNextFrame;
    std::shared_ptr<AV::Frame> frame;
    if (fPlay.picture) {
        frame = fPlay.picture(time);
    } else {
        frame = std::make_shared<AV::Frame>();
        frame->SetWidth(16);
        frame->SetHeight(16);
        frame->SetAspectRatioX(16);
        frame->SetAspectRatioY(16);
        frame->SetColorSpace(AV::ColorSpaceBGRA);
        frame->DerivePlanes();
        frame->Allocate(-1);
        // Alpha is the fourth byte of a BGRA pixel, so bytes 3, 7, 11 and so on are set to 255 to
        // make the picture opaque.
        for (int32_t at = 3; at < frame->BufferSize(); at += 4) frame->Buffer()[at] = 255;
    }
    if (frame) {
        frame->SetTimeStamp(time);
        frame->SetDuration(videoCurrentTime() - time);
    }
    return frame;
}

// The format asked for is ignored, and the log shows an ordinary "read video".
std::shared_ptr<AV::Frame> FakeXmlVideoSource::readVideoAs(const AV::VideoFormat&) {
    return readVideo();
}

std::shared_ptr<AV::AudioBuffer> FakeXmlVideoSource::readAudio(double milliseconds) {
    Log("read audio", milliseconds);
    if (!fOpen || !(milliseconds >= 0) || !std::isfinite(milliseconds)) return nullptr;
    const int64_t first = AV::SampleFrames(0, fAudioTime, fPlay.sound.SampleRate);
    const int64_t total = AV::SampleFrames(0, audioDuration(), fPlay.sound.SampleRate);
    if (first >= total) return nullptr;
    // Cuts the last read short. With 1000 ms of sound at 48000 Hz, a read of 200 ms at 900 gets
    // min(9600, 48000 - 43200) = 4800 sample frames.
    const int64_t count =
        std::min(AV::SampleFrames(fAudioTime, milliseconds, fPlay.sound.SampleRate), total - first);
    // Moves on by the full time asked for even when the read was cut short, so the next one starts
    // past the end and gives null.
    fAudioTime += milliseconds;
    auto sound = std::make_shared<AV::AudioBuffer>();
    if (!sound->AllocatePcm(fPlay.sound.SampleRate, fPlay.sound.SampleSize, fPlay.sound.Channels, count))
        return nullptr;
    return sound;
}

std::shared_ptr<const AV::VideoFormat> FakeXmlVideoSource::videoFormat() const {
    if (!fOpen) return nullptr;
    // Describes the default frame of readVideo; frames from fPlay.picture are not checked against
    // it.
    auto format = std::make_shared<AV::VideoFormat>();
    format->Width = 16;
    format->Height = 16;
    format->AspectRatioX = 16;
    format->AspectRatioY = 16;
    format->FrameRate = fPlay.frameRate;
    format->ColorSpace = AV::ColorSpaceBGRA;
    return format;
}

std::shared_ptr<const AV::AudioFormat> FakeXmlVideoSource::audioFormat() const {
    return fOpen ? std::make_shared<AV::AudioFormat>(fPlay.sound) : nullptr;
}

void FakeXmlVideoSource::close() {
    fLog->push_back("source close");
    fOpen = false;
    fNextFrame = 0;
    fAudioTime = 0;
}

}  // namespace TestSupport
