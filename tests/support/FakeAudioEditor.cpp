// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FakeAudioEditor.h"

#include <bit>

namespace TestSupport {
namespace {

// Stands in for an audio editor with sounds that a test wrote as plain numbers, and logs the calls
// made on it. open keeps the path and the wanted format but holds no samples; End looks the path
// up, packs the numbers into PCM and hands them to the base class, which then serves reading and
// drawing. stop ends a waiting open early, without sound. The table of sounds and the log are
// shared with each copy, so a test sees the calls of all of them in one order.
std::string Numbers(std::initializer_list<int64_t> numbers) {
    std::string text;
    for (const int64_t number : numbers) text += (text.empty() ? "" : " ") + std::to_string(number);
    return text;
}

std::string Drawn(const Platform::RECT& rect, int64_t first, int64_t count, int32_t channel,
                  int32_t opacity) {
    return Numbers({rect.left, rect.top, rect.right, rect.bottom, first, count, channel, opacity});
}

// Interleaves the channels frame by frame. In 16-bit stereo the sample of frame 3, channel 1 goes
// to byte (3 * 2 + 1) * 2 = 14. The frame count is taken from the first channel, so the others
// must be at least as long; without channels the PCM is empty.
std::shared_ptr<const AV::DecodedAudio> Decoded(const FakeSound& sound) {
    const auto inputs = static_cast<int32_t>(sound.channels.size());
    const size_t frames = inputs > 0 ? sound.channels.front().size() : 0;
    const int32_t bytes = sound.bits / 8;
    std::vector<uint8_t> pcm(frames * inputs * bytes);
    for (size_t frame = 0; frame < frames; ++frame) {
        for (int32_t channel = 0; channel < inputs; ++channel)
            AV::WritePcmSample(&pcm[(frame * inputs + channel) * bytes], sound.bits,
                               sound.channels[channel][frame]);
    }
    return std::make_shared<AV::DecodedAudio>(AV::PcmFormat{sound.rate, sound.bits, inputs, 0},
                                              std::move(pcm));
}

// Output channel o is input channel o modulo the inputs.
std::vector<double> Spread(int32_t inputs, int32_t outputs) {
    // One row of input weights for each output. Two inputs to three outputs set the entries 0, 3
    // and 4, so the third output repeats the first input.
    std::vector<double> weights(static_cast<size_t>(std::max(0, inputs * outputs)), 0.0);
    for (int32_t output = 0; output < outputs && inputs > 0; ++output)
        weights[output * inputs + output % inputs] = 1.0;
    return weights;
}

}  // namespace

void FakeAudioEditor::open(const std::filesystem::path& path, int32_t rate, int32_t bits, int32_t channels,
                           int32_t mask) {
    Log("open " + path.string() + " " + Numbers({rate, bits, channels, mask}));
    fOpening = true;
    fPath = path.string();
    fChannels = channels;
    // A mask is kept only when it names as many speakers as there are channels: 0x3 stays for 2
    // channels and becomes 0 for 6. The log line above shows the mask as it was passed.
    fMask = std::popcount(static_cast<uint32_t>(mask)) == channels ? mask : 0;
    // The format is set at once, without any audio, while the open waits for End.
    Hold({nullptr, AV::PcmFormat{rate, bits, channels, static_cast<uint32_t>(fMask)}, {}});
}

std::shared_ptr<AV::AudioEditor> FakeAudioEditor::createCopy() {
    Log("copy");
    auto copy = std::make_shared<FakeAudioEditor>(fSounds, fLog);
    ShareWith(*copy);
    // The table holds weak pointers, so listing a copy does not keep it alive.
    fSounds->made.push_back(copy);
    return copy;
}

// Sends no event even when an open is waiting, unlike stop.
void FakeAudioEditor::close() {
    Log("close");
    fOpening = false;
    DropSamples();
}

void FakeAudioEditor::stop() {
    Log("stop");
    // Remembered before the flag is cleared, because the event goes out last: a listener that asks
    // Opening from it already gets false.
    const bool opening = fOpening;
    fOpening = false;
    DropSamples();
    if (opening) Notify(AV::AudioEditorEvent::EndOperation, 0);
}

void FakeAudioEditor::setReadPosition(int64_t position) {
    Log("position " + std::to_string(position));
    MemoryAudioEditor::setReadPosition(position);
}

std::unique_ptr<Platform::SafeArray> FakeAudioEditor::readAll(int64_t count) {
    Log("read all " + std::to_string(count));
    return MemoryAudioEditor::readAll(count);
}

std::unique_ptr<Platform::SafeArray> FakeAudioEditor::readChannel(int64_t count, int32_t channel) {
    // Logs the channel before the count, the reverse of the parameters.
    Log("read channel " + Numbers({channel, count}));
    return MemoryAudioEditor::readChannel(count, channel);
}

void FakeAudioEditor::draw(QPainter& painter, const Platform::RECT& rect, int64_t first, int64_t count,
                           int32_t channel, int32_t opacity) {
    Log("draw " + Drawn(rect, first, count, channel, opacity));
    MemoryAudioEditor::draw(painter, rect, first, count, channel, opacity);
}

QImage FakeAudioEditor::render(const Platform::RECT& rect, int64_t first, int64_t count, int32_t channel,
                               int32_t opacity) {
    Log("render " + Drawn(rect, first, count, channel, opacity));
    return MemoryAudioEditor::render(rect, first, count, channel, opacity);
}

void FakeAudioEditor::Progress(int32_t percent) {
    Notify(AV::AudioEditorEvent::BlockOperation, percent);
}

void FakeAudioEditor::End() {
    fOpening = false;
    // The path is looked up now and not in open, so a test may add the sound between the two
    // calls.
    const auto found = fSounds->files.find(fPath);
    if (found == fSounds->files.end()) {
        // An unknown path still reaches the end event below, just with no samples.
        DropSamples();
    } else {
        const FakeSound& sound = found->second;
        const auto channels = static_cast<int32_t>(sound.channels.size());
        // Rate and bits are the sound's own, whatever open asked for; the channel count and mask
        // are those of open, and Spread maps the one to the other.
        Hold({Decoded(sound), AV::PcmFormat{sound.rate, sound.bits, fChannels, static_cast<uint32_t>(fMask)},
              Spread(channels, fChannels)});
    }
    Notify(AV::AudioEditorEvent::EndOperation, 0);
}

}  // namespace TestSupport
