// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/QtAudioOutput.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QTimer>

#include "platform/av/MediaLog.h"

namespace AV {

namespace {

// How often the sink's thread hands the device what was written.
constexpr int kFeedMilliseconds = 5;

// Int24 leaves the sample format at Qt's Unknown, which no device plays, so a caller has to rule
// it out first, as ChooseDeviceShape does.
QAudioFormat QtFormat(const FFmpeg::PcmShape& shape) {
    QAudioFormat format;
    format.setSampleRate(shape.rate);
    format.setChannelCount(shape.channels);
    switch (shape.sample) {
        case FFmpeg::PcmSample::UInt8:
            format.setSampleFormat(QAudioFormat::UInt8);
            break;
        case FFmpeg::PcmSample::Int16:
            format.setSampleFormat(QAudioFormat::Int16);
            break;
        case FFmpeg::PcmSample::Int32:
            format.setSampleFormat(QAudioFormat::Int32);
            break;
        case FFmpeg::PcmSample::Float:
            format.setSampleFormat(QAudioFormat::Float);
            break;
        // Qt has no 24-bit samples.
        case FFmpeg::PcmSample::Int24:
            break;
    }
    return format;
}

FFmpeg::PcmShape ShapeOf(const QAudioFormat& format) {
    // Int16 is the starting value and stays for Int16 itself and for a sample format outside the
    // cases below.
    FFmpeg::PcmShape shape{format.sampleRate(), format.channelCount(), FFmpeg::PcmSample::Int16};
    switch (format.sampleFormat()) {
        case QAudioFormat::UInt8:
            shape.sample = FFmpeg::PcmSample::UInt8;
            break;
        case QAudioFormat::Int32:
            shape.sample = FFmpeg::PcmSample::Int32;
            break;
        case QAudioFormat::Float:
            shape.sample = FFmpeg::PcmSample::Float;
            break;
        default:
            break;
    }
    return shape;
}

bool IsFailure(QAudio::Error error) {
    // An underrun is left out on purpose: the sink merely ran dry and plays on once Feed brings
    // more.
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

}  // namespace

// What write leaves for the sink's thread, and what that thread tells back.
struct QtAudioOutput::Buffer {
    // Device sample frames played since open or the last clear.
    std::atomic<int64_t> played = 0;
    // Set by Fail on the sink's thread, or by open when no device form could be prepared. From
    // then on write and playedFrames turn to fNull, until close clears it.
    std::atomic<bool> failed = false;

    void Reset(size_t capacity) {
        {
            const std::lock_guard lock(fMutex);
            fBytes.assign(capacity, 0);
        }
        Empty();
    }
    // Only Put uses up room and only the writing thread calls it, so the answer can grow but not
    // shrink before that thread's next Put.
    size_t Room() {
        const std::lock_guard lock(fMutex);
        return fBytes.size() - fUsed;
    }
    // As much of the bytes as there is room for.
    void Put(const uint8_t* data, size_t size) {
        const std::lock_guard lock(fMutex);
        size = std::min(size, fBytes.size() - fUsed);
        for (size_t done = 0; done < size;) {
            const size_t at = (fStart + fUsed) % fBytes.size();
            // A run ends at the end of the ring, so a wrapping write takes two passes: with 10
            // bytes of capacity, fStart 6 and fUsed 2, putting 5 bytes copies 2 at offset 8 and
            // then 3 at offset 0.
            const size_t run = std::min(size - done, fBytes.size() - at);
            std::copy_n(data + done, run, fBytes.data() + at);
            done += run;
            fUsed += run;
        }
    }
    // Copies up to most of the oldest bytes into out, leaving them in place.
    size_t Peek(uint8_t* out, size_t most) {
        // Separate from Drop because the device may accept less than it is offered; what it leaves
        // must still be the oldest sound in the ring.
        const std::lock_guard lock(fMutex);
        const size_t size = std::min(most, fUsed);
        for (size_t done = 0; done < size;) {
            const size_t at = (fStart + done) % fBytes.size();
            const size_t run = std::min(size - done, fBytes.size() - at);
            std::copy_n(fBytes.data() + at, run, out + done);
            done += run;
        }
        return size;
    }
    void Empty() {
        const std::lock_guard lock(fMutex);
        fStart = 0;
        fUsed = 0;
    }
    void Drop(size_t size) {
        const std::lock_guard lock(fMutex);
        size = std::min(size, fUsed);
        // The max keeps the modulo from dividing by zero when the capacity is 0, as it is after
        // close.
        fStart = (fStart + size) % std::max<size_t>(fBytes.size(), 1);
        fUsed -= size;
    }

private:
    std::mutex fMutex;
    std::vector<uint8_t> fBytes;
    size_t fStart = 0;
    size_t fUsed = 0;
};

// The device's sink; made, called and destroyed on the output's thread.
class QtAudioOutput::Sink {
public:
    // Constructed on the sink's thread, which makes fTimer belong to that thread, so Feed and the
    // state handler run there too.
    Sink(const QAudioDevice& device, const FFmpeg::PcmShape& shape, std::shared_ptr<Buffer> buffer)
        : fAudio(device, QtFormat(shape)),
          fFrameBytes(shape.FrameBytes()),
          fRate(shape.rate),
          fBuffer(std::move(buffer)) {
        QObject::connect(&fAudio, &QAudioSink::stateChanged, &fTimer, [this] {
            if (IsFailure(fAudio.error())) Fail("it stopped with error " + std::to_string(fAudio.error()));
        });
        QObject::connect(&fTimer, &QTimer::timeout, &fTimer, [this] { Feed(); });
        fTimer.setTimerType(Qt::PreciseTimer);
    }

    void Start() {
        // Both counts start over with the device, because processedUSecs also counts from the
        // start of the sink.
        fWritten = 0;
        fBuffer->played = 0;
        fDevice = fAudio.start();
        if (fDevice == nullptr || IsFailure(fAudio.error())) {
            Fail("it cannot be opened");
            return;
        }
        // Restart comes through here as well, so a clear during a pause must leave the new run
        // paused.
        if (fSuspended) fAudio.suspend();
        fTimer.start(kFeedMilliseconds);
    }
    // Drops what the device holds and starts again.
    void Restart() {
        // A failed device is not tried again; only the count goes back to 0, so that playedFrames
        // continues from the null output's cleared count alone.
        if (fBuffer->failed) {
            fBuffer->played = 0;
            return;
        }
        fTimer.stop();
        fAudio.stop();
        Start();
    }
    void Suspend() {
        fSuspended = true;
        if (fBuffer->failed) return;
        // Feed does nothing while suspended, so this is the last chance to report the position
        // before the pause.
        Publish();
        fAudio.suspend();
    }
    void Resume() {
        fSuspended = false;
        if (!fBuffer->failed) fAudio.resume();
    }

private:
    void Feed() {
        if (fBuffer->failed || fSuspended) return;
        Publish();
        // Rounded down to whole frames so that a frame is not split between two writes: 1002 free
        // bytes at 4 bytes a frame give 1000.
        const qsizetype room = fAudio.bytesFree() / fFrameBytes * fFrameBytes;
        if (room <= 0) return;
        fChunk.resize(static_cast<size_t>(room));
        const size_t size = fBuffer->Peek(fChunk.data(), fChunk.size());
        if (size == 0) return;
        const qint64 put =
            fDevice->write(reinterpret_cast<const char*>(fChunk.data()), static_cast<qint64>(size));
        if (put < 0) {
            Fail("it refused sound");
            return;
        }
        // Only what the device took leaves the ring; the rest is peeked again on the next tick. A
        // Put in between is harmless, as it only appends behind these bytes.
        fBuffer->Drop(static_cast<size_t>(put));
        fWritten += put / fFrameBytes;
    }
    // Tells the player how far the device played, never past what it got.
    void Publish() {
        // Microseconds to frames: 500000 at a rate of 48000 give 24000.
        const int64_t played = fAudio.processedUSecs() * fRate / 1000000;
        fBuffer->played = std::clamp<int64_t>(played, 0, fWritten);
    }
    void Fail(const std::string& why) {
        // The timer and the state handler can both report the same breakdown; only the first
        // report is logged.
        if (fBuffer->failed) return;
        fTimer.stop();
        fBuffer->failed = true;
        WriteLog(LogLevel::Error, "Sound device: " + why + "; playback goes on without sound");
    }

    QAudioSink fAudio;
    // Declared after fAudio and so destroyed before it. As the context object of both connections
    // it cuts them, and a state change during fAudio's destruction cannot reach the handler.
    QTimer fTimer;
    QIODevice* fDevice = nullptr;
    int32_t fFrameBytes;
    int32_t fRate;
    std::shared_ptr<Buffer> fBuffer;
    std::vector<uint8_t> fChunk;
    int64_t fWritten = 0;
    bool fSuspended = false;
};

QtAudioOutput::QtAudioOutput(const QAudioDevice& device, double bufferMilliseconds)
    : fDevice(device),
      fBufferMilliseconds(bufferMilliseconds),
      fThreadContext(new QObject),
      fBuffer(std::make_shared<Buffer>()),
      fNull(SteadyClock(), bufferMilliseconds) {
    fThread.setObjectName("sound output");
    // Moved before the thread starts; work invoked on this object then runs in that thread's event
    // loop.
    fThreadContext->moveToThread(&fThread);
    fThread.start();
}

QtAudioOutput::~QtAudioOutput() {
    // close needs the event loop still running to destroy the sink on its own thread, so it comes
    // before quit. The context object is deleted once the thread has ended.
    close();
    fThread.quit();
    fThread.wait();
    delete fThreadContext;
}

void QtAudioOutput::OnSinkThread(const std::function<void()>& work) const {
    // Blocks until the work is done, which lets callers capture this and touch members without a
    // lock. Called from the sink's own thread it would deadlock.
    QMetaObject::invokeMethod(fThreadContext, work, Qt::BlockingQueuedConnection);
}

void QtAudioOutput::ChooseDeviceShape(const AudioFormat& format) {
    fShape = FFmpeg::IntegerPcm(format.SampleRate, format.Channels, format.SampleSize);
    fResampler.reset();
    // The player's own form is preferred, as it needs no resampler; fResampler being empty is what
    // tells write to copy the bytes straight through.
    if (fShape.sample != FFmpeg::PcmSample::Int24 && fDevice.isFormatSupported(QtFormat(fShape))) {
        fDeviceShape = fShape;
        return;
    }
    fDeviceShape = ShapeOf(fDevice.preferredFormat());
    fResampler.emplace(fShape, fDeviceShape);
}

bool QtAudioOutput::open(const AudioFormat& format) {
    // Whatever was open ends first, even when the new format is then refused.
    close();
    if (!IsPcmOutputFormat(format)) return false;
    fFormat = format;
    // Opened along with the device, so that it can take over at once if the device fails at any
    // later point.
    fNull.open(format);
    try {
        ChooseDeviceShape(format);
    } catch (const std::runtime_error& error) {
        // No sink is made on this path. The output still counts as open and write goes to fNull,
        // so the player keeps its timing.
        fBuffer->failed = true;
        WriteLog(LogLevel::Error,
                 std::string("Sound device: ") + error.what() + "; playback goes on without sound");
        return true;
    }
    // Capacity in the device's form: 200 ms at a rate of 48000 are 9600 frames, or 38400 bytes
    // with 4 bytes a frame.
    const auto frames = static_cast<size_t>(fBufferMilliseconds * fDeviceShape.rate / 1000);
    fBuffer->Reset(frames * fDeviceShape.FrameBytes());
    OnSinkThread([this] {
        fSink = std::make_unique<Sink>(fDevice, fDeviceShape, fBuffer);
        fSink->Start();
    });
    return true;
}

// Takes what fits and returns the bytes consumed in the player's form, possibly 0, without waiting
// for room. The caller offers the rest again.
size_t QtAudioOutput::write(const uint8_t* data, size_t size) {
    if (fFormat.SampleRate == 0) return 0;
    if (fBuffer->failed) return fNull.write(data, size);
    const int32_t frameBytes = fShape.FrameBytes();
    const auto offered = static_cast<int64_t>(size / frameBytes);
    // Counted in device frames, whereas offered counts the player's; the two compare directly only
    // when there is no resampler.
    const auto room = static_cast<int64_t>(fBuffer->Room() / fDeviceShape.FrameBytes());
    if (!fResampler) {
        const size_t taken = std::min(offered, room) * frameBytes;
        fBuffer->Put(data, taken);
        return taken;
    }
    const int64_t frames = std::min(offered, fResampler->InputFitting(room));
    if (frames <= 0) return 0;
    const std::vector<uint8_t> converted = fResampler->Convert(data, frames);
    fBuffer->Put(converted.data(), converted.size());
    // The converted size can differ from this, so the count returned is of the input consumed.
    return static_cast<size_t>(frames * frameBytes);
}

int64_t QtAudioOutput::playedFrames() const {
    if (fFormat.SampleRate == 0) return 0;
    // The device counts its own frames, the player those of its form.
    const int64_t played = fBuffer->played * fShape.rate / std::max(fDeviceShape.rate, 1);
    // The device's last count stays as the base, so the position goes on from there after a
    // failure instead of jumping back.
    return fBuffer->failed ? played + fNull.playedFrames() : played;
}

void QtAudioOutput::suspend() {
    fNull.suspend();
    OnSinkThread([this] {
        if (fSink) fSink->Suspend();
    });
}

void QtAudioOutput::resume() {
    fNull.resume();
    OnSinkThread([this] {
        if (fSink) fSink->Resume();
    });
}

void QtAudioOutput::clear() {
    fNull.clear();
    if (fResampler) fResampler->Reset();
    OnSinkThread([this] {
        // Emptied on the sink's thread, so it cannot fall between Feed's Peek and Drop, where Drop
        // would then remove newer sound.
        fBuffer->Empty();
        if (fSink) fSink->Restart();
    });
}

void QtAudioOutput::close() {
    // The sink goes first: after this nothing else uses the ring or sets failed, and both can be
    // reset below.
    OnSinkThread([this] { fSink.reset(); });
    fNull.close();
    fResampler.reset();
    fFormat = AudioFormat();
    fBuffer->Reset(0);
    fBuffer->played = 0;
    fBuffer->failed = false;
}

bool QtAudioOutput::failed() const {
    return fBuffer->failed;
}

}  // namespace AV
