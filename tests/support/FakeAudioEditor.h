// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/av/MemoryAudioEditor.h"
#include "support/EventLog.h"

namespace TestSupport {

// A sound as a test writes it: per channel, the samples on the scale of
// bits (8 bits -128 … 127, the others signed), all channels equally long.
struct FakeSound {
    int32_t rate = 48000;
    int32_t bits = 16;
    std::vector<std::vector<int32_t>> channels;
};

class FakeAudioEditor;

// What the fake audio editors serve, by path, and every editor made, copies
// included, oldest first.
struct FakeSounds {
    std::map<std::string, FakeSound> files;
    std::vector<std::weak_ptr<FakeAudioEditor>> made;
};

// An audio editor that decodes nothing: open keeps the call, and the path's
// sound (none for a path not in the table) arrives when the test calls End.
// Reads and drawing are the real editors' over that sound, in its rate and
// bits (a test opens with those); readAll gives output channel o the file's
// channel o modulo its count. Events go to the listeners at once, on the
// test's thread. The calls are written into the log: "audio open PATH RATE
// BITS CHANNELS MASK", "audio copy", "audio close", "audio stop", "audio
// position P", "audio read all N", "audio read channel C N", "audio draw L T
// R B FIRST COUNT CHANNEL OPACITY", "audio render …" (the same numbers).
class FakeAudioEditor : public AV::MemoryAudioEditor {
public:
    FakeAudioEditor(std::shared_ptr<FakeSounds> sounds, EventLog log)
        : fSounds(std::move(sounds)), fLog(std::move(log)) {}

    void open(const std::filesystem::path& path, int32_t rate, int32_t bits, int32_t channels,
              int32_t mask) override;
    std::shared_ptr<AV::AudioEditor> createCopy() override;
    void close() override;
    // The end at once when an open waits for it.
    void stop() override;
    void setReadPosition(int64_t position) override;
    std::unique_ptr<Platform::SafeArray> readAll(int64_t count) override;
    std::unique_ptr<Platform::SafeArray> readChannel(int64_t count, int32_t channel) override;
    void draw(QPainter& painter, const Platform::RECT& rect, int64_t first, int64_t count, int32_t channel,
              int32_t opacity) override;
    QImage render(const Platform::RECT& rect, int64_t first, int64_t count, int32_t channel,
                  int32_t opacity) override;

    // The progress event with the value.
    void Progress(int32_t percent);
    // The open's sound, then the end event.
    void End();
    // An open waits for End.
    bool Opening() const { return fOpening; }

private:
    void Log(const std::string& line) { fLog->push_back("audio " + line); }

    std::shared_ptr<FakeSounds> fSounds;
    EventLog fLog;
    bool fOpening = false;
    std::string fPath;
    int32_t fChannels = 0;
    int32_t fMask = 0;
};

}  // namespace TestSupport
