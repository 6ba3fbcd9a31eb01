// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QImage>

#include "platform/av/DvdMenuBuilder.h"

// Shared by the tests of the menu builder and of the disc it feeds.
namespace MenuTest {

using ImageAnswer = AV::MenuAnswer<std::shared_ptr<AV::Frame>>;
using AudioAnswer = AV::MenuAnswer<std::shared_ptr<AV::AudioBuffer>>;

// Answers the menu build as scripted and logs its requests: "image P E F",
// "audio P MS", "info P E".
class ScriptedRequests : public AV::MenuRequests {
public:
    ImageAnswer requestImage(int32_t page, int32_t entry, int32_t frame) override;
    AudioAnswer requestAudio(int32_t page, double durationMs) override;
    AV::MenuAnswer<AV::MenuVideoInfo> requestVideoInfo(int32_t page, int32_t entry) override;
    bool progress(int32_t page, int32_t percent) override;

    // Unset: no answer.
    std::function<ImageAnswer(int32_t page, int32_t entry, int32_t frame)> image;
    std::function<AudioAnswer(int32_t page, double durationMs)> audio;
    // (page, entry) -> where its button leads; others are not answered.
    std::map<std::pair<int32_t, int32_t>, AV::MenuVideoInfo> videoInfo;
    bool cancelVideoInfo = false;
    // Asks the build to stop at this progress call (counted from 1); 0: never.
    int32_t stopAtProgress = 0;

    std::vector<std::string> log;
    int32_t progressCalls = 0;
};

// A BGRA frame (stored bottom row first) of the picture.
std::shared_ptr<AV::Frame> FrameOf(const QImage& picture);
// 16-bit stereo PCM at 48 kHz: a 440 Hz sine of the length.
std::shared_ptr<AV::AudioBuffer> Sine(double milliseconds);

// A button of the type and link in the rectangle.
AV::MenuButton Button(const std::string& type, int32_t link, int32_t left, int32_t top, int32_t right,
                      int32_t bottom);

// A moving page of the frames with only its background entry, which moves as long.
AV::MenuPage MovingPage(int32_t frames);

}  // namespace MenuTest
