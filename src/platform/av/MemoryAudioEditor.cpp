// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/MemoryAudioEditor.h"

#include <limits>

#include "platform/av/MediaFormat.h"

namespace AV {
namespace {

// Reads and draws samples held in memory and tells listeners of events. Hold brings in the samples
// with their output form and mixing weights. Both read methods pass a form and weights to Read,
// which builds a WAVE header followed by the mixed samples and moves the read position on. Drawing
// uses the same samples but leaves that position alone.
QRect ToQRect(const Platform::RECT& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace

bool MemoryAudioEditor::IsReadable(const PcmFormat& form) {
    AudioFormat format;
    format.SampleRate = form.sampleRate;
    format.SampleSize = form.bitsPerSample;
    format.Channels = form.channels;
    format.ChannelsMask = form.channelMask;
    return IsPcmOutputFormat(format);
}

std::unique_ptr<Platform::SafeArray> MemoryAudioEditor::readAll(int64_t count) {
    return Read(count, fAudio.output, fAudio.remix);
}

std::unique_ptr<Platform::SafeArray> MemoryAudioEditor::readChannel(int64_t count, int32_t channel) {
    const PcmFormat form{fAudio.output.sampleRate, fAudio.output.bitsPerSample, 1, 0};
    // One weight per source channel, 1 for the wanted one: channel 2 of 2 gives {0, 1}. Channels
    // count from 1, and a number outside the range leaves every weight at 0, which mixes to
    // silence.
    std::vector<double> pick(fAudio.samples ? fAudio.samples->Format().channels : 0, 0.0);
    if (channel >= 1 && channel <= static_cast<int32_t>(pick.size())) pick[channel - 1] = 1.0;
    return Read(count, form, pick);
}

std::unique_ptr<Platform::SafeArray> MemoryAudioEditor::Read(int64_t count, const PcmFormat& form,
                                                             std::span<const double> weights) {
    if (count < 0 || !IsReadable(form)) return nullptr;
    const AudioBuffer::HeaderForm headerForm =
        form.channels > 2 ? AudioBuffer::HeaderForm::Extensible : AudioBuffer::HeaderForm::Plain;
    const int32_t header = AudioBuffer::HeaderSize(headerForm);
    const int64_t frameBytes = form.bitsPerSample / 8 * form.channels;
    // Dividing the limit avoids overflow in count * frameBytes. IsReadable has already ruled out 0
    // channels and sizes below 8 bits, so frameBytes is at least 1.
    if (count > (std::numeric_limits<int32_t>::max() - header) / frameBytes) return nullptr;
    const auto size = static_cast<uint32_t>(header + count * frameBytes);
    std::unique_ptr<Platform::SafeArray> array = Platform::SafeArray::Create(Platform::VT_I1, {{size, 0}});
    AudioBuffer::WritePcmHeader(std::span(array->Data(), header), form, headerForm);
    uint8_t* samples = array->Data() + header;
    const int64_t frames = samplesCount();
    // Returning here leaves the position alone and keeps the remainder below from dividing by 0.
    if (frames == 0) {
        WritePcmSilence(samples, form.bitsPerSample, count * form.channels);
        return array;
    }
    fAudio.samples->Mix(fPosition, count, weights, samples);
    // Reading goes round at the end: with 10 frames, position 8 and count 25, the next read starts
    // at 8 + 5 = 13, wrapped to 3. The inner wrap is there because setReadPosition stores any
    // number.
    fPosition = WrapFrame(WrapFrame(fPosition, frames) + count % frames, frames);
    return array;
}

int64_t MemoryAudioEditor::samplesCount() const {
    return fAudio.samples ? fAudio.samples->Frames() : 0;
}

int32_t MemoryAudioEditor::channels() const {
    return fAudio.samples ? fAudio.samples->Format().channels : 0;
}

uint32_t MemoryAudioEditor::advise(std::shared_ptr<AudioEditorSink> sink) {
    if (!sink) return 0;
    // Cookies start at 1, since 0 is the answer for a null sink.
    const uint32_t cookie = fNextCookie++;
    fSinks.emplace(cookie, std::move(sink));
    return cookie;
}

void MemoryAudioEditor::draw(QPainter& painter, const Platform::RECT& rect, int64_t first, int64_t count,
                             int32_t channel, int32_t opacity) {
    QtGui::DrawWaveform(painter, ToQRect(rect), fAudio.samples.get(), {first, count, channel}, fLook,
                        opacity);
}

QImage MemoryAudioEditor::render(const Platform::RECT& rect, int64_t first, int64_t count, int32_t channel,
                                 int32_t opacity) {
    return QtGui::RenderWaveform(ToQRect(rect).size(), fAudio.samples.get(), {first, count, channel}, fLook,
                                 opacity);
}

void MemoryAudioEditor::Hold(Held audio) {
    fAudio = std::move(audio);
    fPosition = 0;
}

void MemoryAudioEditor::ShareWith(MemoryAudioEditor& copy) const {
    // Both editors then point to the same const samples, while the form and weights are copied.
    copy.Hold(fAudio);
    copy.fLook = fLook;
}

void MemoryAudioEditor::Notify(int32_t event, int64_t value) {
    // Copied shared pointers keep each sink alive and the loop valid when a listener calls
    // unadvise or destroys the editor. A listener removed during the round is still called in it.
    std::vector<std::shared_ptr<AudioEditorSink>> sinks;
    for (const auto& [cookie, sink] : fSinks) sinks.push_back(sink);
    for (const std::shared_ptr<AudioEditorSink>& sink : sinks) sink->Invoke(event, value);
}

}  // namespace AV
