// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "MenuTestSupport.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/BgraImage.h"

namespace MenuTest {

ImageAnswer ScriptedRequests::requestImage(int32_t page, int32_t entry, int32_t frame) {
    // Logged before the answer is looked up, so requests that are cancelled or go unanswered are
    // recorded as well.
    log.push_back("image " + std::to_string(page) + " " + std::to_string(entry) + " " +
                  std::to_string(frame));
    // Calling an empty std::function throws, so an unset script is turned into an empty answer
    // here.
    return image ? image(page, entry, frame) : ImageAnswer{};
}

AudioAnswer ScriptedRequests::requestAudio(int32_t page, double durationMs) {
    // Rounded to whole milliseconds so the text is stable: 200.0 is logged as "200", where
    // std::to_string on the double would give "200.000000".
    log.push_back("audio " + std::to_string(page) + " " + std::to_string(std::lround(durationMs)));
    return audio ? audio(page, durationMs) : AudioAnswer{};
}

AV::MenuAnswer<AV::MenuVideoInfo> ScriptedRequests::requestVideoInfo(int32_t page, int32_t entry) {
    log.push_back("info " + std::to_string(page) + " " + std::to_string(entry));
    if (cancelVideoInfo) return AV::MenuAnswer<AV::MenuVideoInfo>::Cancel();
    const auto found = videoInfo.find({page, entry});
    // An empty answer lets the build go on without a target, unlike Cancel() above, which ends it.
    if (found == videoInfo.end()) return {};
    return {found->second, false};
}

bool ScriptedRequests::progress(int32_t, int32_t) {
    // Counts before comparing, so the first call is 1 and the default 0 never matches. With 3, the
    // third call returns true.
    return ++progressCalls == stopAtProgress;
}

std::shared_ptr<AV::Frame> FrameOf(const QImage& picture) {
    auto frame = std::make_shared<AV::Frame>();
    frame->SetWidth(picture.width());
    frame->SetHeight(picture.height());
    // The aspect ratio is set to the pixel size, which means square pixels: a 40 × 20 picture
    // counts as 2:1 when it is fitted.
    frame->SetAspectRatioX(picture.width());
    frame->SetAspectRatioY(picture.height());
    frame->SetColorSpace(AV::ColorSpaceBGRA);
    const std::vector<uint8_t> rows = Platform::ImageToBottomUpBgra(picture);
    // Size and colour space must be set before this point, since the buffer is laid out from them.
    // The size check protects the copy below: 40 × 20 in BGRA needs exactly 3200 bytes, and any
    // other buffer size gives a null frame.
    if (!frame->DerivePlanes() || !frame->Allocate(-1) ||
        static_cast<size_t>(frame->BufferSize()) != rows.size())
        return nullptr;
    std::memcpy(frame->Buffer(), rows.data(), rows.size());
    return frame;
}

std::shared_ptr<AV::AudioBuffer> Sine(double milliseconds) {
    auto sound = std::make_shared<AV::AudioBuffer>();
    // 48 sample frames make a millisecond, so 1000 ms gives 48000 and 200 ms gives 9600.
    const auto frames = static_cast<int64_t>(std::lround(milliseconds * 48.0));
    if (!sound->AllocatePcm(48000, 16, 2, frames)) return nullptr;
    // The samples start after the header at the front of the buffer; writing from Buffer() itself
    // would overwrite it.
    auto* samples = reinterpret_cast<int16_t*>(sound->Buffer() + AV::AudioBuffer::kHeaderSize);
    for (int64_t at = 0; at < frames; ++at) {
        const auto value = static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * 440 * at / 48000.0));
        // Stereo is interleaved, so frame n takes slots 2n and 2n + 1. The peak of 12000 stays
        // well within 16 bits.
        samples[2 * at] = samples[2 * at + 1] = value;
    }
    return sound;
}

AV::MenuButton Button(const std::string& type, int32_t link, int32_t left, int32_t top, int32_t right,
                      int32_t bottom) {
    AV::MenuButton button;
    button.Type = type;
    button.Link = link;
    button.HasRect = true;
    button.Left = left;
    button.Top = top;
    button.Right = right;
    button.Bottom = bottom;
    return button;
}

AV::MenuPage MovingPage(int32_t frames) {
    AV::MenuPage page;
    page.Frames = frames;
    page.Type = 1;
    AV::MenuButton background;
    background.Type = "Button::Design";
    // As long as the page itself, so the builder asks for a new background picture on every frame.
    // With 1 it would be asked for once.
    background.Frames = frames;
    page.Buttons.push_back(background);
    return page;
}

}  // namespace MenuTest
