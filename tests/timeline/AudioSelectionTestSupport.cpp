// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/AudioSelectionTestSupport.h"

#include <algorithm>

namespace TestSupport {

// Answers a clip's questions about its timeline with fixed arithmetic, and builds the clips and
// sounds of the audio tests. MakeClip hangs the integer and floating-point functions on the clip
// as its hooks. A test puts a sound in the backend's table, makes a clip and calls Open, which
// ends the decoding itself. The clips of one AudioClips share its backend and log.
int64_t AudioTimeline(TORBTLIntParam code, int64_t value) {
    switch (code) {
        case ipScalePoint:
            return value == RulerPoint::StartView ? 0 : kAudioViewEnd;
        case ipPosToPixel:
        case ipLenToPixel:
            return value * 2;
        case ipPixelToPos:
        case ipPixelToLen:
            return value / 2;
        case ipDivFramerate:
            return value / kFramesPerSecond;
        case ipMulFramerate:
            return value * kFramesPerSecond;
        default:
            return -1;
    }
}

// Keeps the fraction that the integer function drops: 3 pixels are 1.5 frames here and 1 there.
// Codes it does not list, such as ipPosToPixel, give -1.
double AudioTimelineFloat(TORBTLIntParam code, double value) {
    switch (code) {
        case ipPixelToLen:
            return value / 2;
        case ipDivFramerate:
            return value / kFramesPerSecond;
        case ipMulFramerate:
            return value * kFramesPerSecond;
        default:
            return -1;
    }
}

// Only positions shift with the view; lengths fall through to AudioTimeline. With first at 50,
// frame 60 lies at pixel 20, and pixel 20 gives frame 60 again.
TORBTLGetParentParametr ScrolledAudioTimeline(int64_t first) {
    return [first](TORBTLIntParam code, int64_t value) -> int64_t {
        switch (code) {
            case ipScalePoint:
                return (value == RulerPoint::StartView ? 0 : kAudioViewEnd) + first;
            case ipPosToPixel:
                return (value - first) * 2;
            case ipPixelToPos:
                return value / 2 + first;
            default:
                return AudioTimeline(code, value);
        }
    };
}

FakeSound RampSound(int64_t samples, int32_t channels) {
    FakeSound sound{kSoundRate, 16, {}};
    for (int32_t channel = 0; channel < channels; ++channel) {
        std::vector<int32_t> values(static_cast<size_t>(samples));
        for (int64_t i = 0; i < samples; ++i)
            values[static_cast<size_t>(i)] = static_cast<int32_t>(((channel + 1) * 1000 + i) % 30000);
        sound.channels.push_back(std::move(values));
    }
    return sound;
}

int CountLines(const EventLog& log, const std::string& line) {
    return static_cast<int>(std::count(log->begin(), log->end(), line));
}

AudioClips::AudioClips() = default;

// Members are initialised in the order of their declaration, log first, so own still holds the
// backend when its log is copied. Declaring backend before log would read a moved-from pointer.
AudioClips::AudioClips(std::shared_ptr<FakeBackend> own) : log(own->log), backend(std::move(own)) {}

std::unique_ptr<TORBAudioSelection2> AudioClips::MakeClip(int64_t start, int64_t end) {
    auto clip = std::make_unique<TORBAudioSelection2>();
    clip->OnGetParentParametr = AudioTimeline;
    clip->OnGetFloatParentParametr = AudioTimelineFloat;
    clip->AudioRate = kSoundRate;
    clip->AudioSampleSize = 16;
    clip->AudioChannelCount = 2;
    clip->SetDrawRect({0, 0, 0, 40}, false);
    clip->SetPos(start, end);
    return clip;
}

void AudioClips::Open(TORBAudioSelection2& clip, const std::string& path) {
    clip.OpenFile(path);
    if (FakeAudioEditor* editor = LastEditor(); editor != nullptr && editor->Opening()) editor->End();
}

FakeAudioEditor* AudioClips::LastEditor() const {
    // The backend holds the editor weakly, so this pointer is good only while an owner, such as
    // the clip, keeps the editor.
    return backend->audioEditor.lock().get();
}

}  // namespace TestSupport
