// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/AudioEditorCallback.h"

#include <QImage>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/Result.h"

namespace {

// An editor that only keeps its listeners.
class ListenedEditor final : public AV::AudioEditor {
public:
    // Cookies count up from 1 and are not given out again after unadvise, so 0 is left to mean
    // "not connected" and a stale cookie cannot hit a later sink.
    uint32_t advise(std::shared_ptr<AV::AudioEditorSink> sink) override {
        sinks[++fLastCookie] = std::move(sink);
        return fLastCookie;
    }
    void unadvise(uint32_t cookie) override { sinks.erase(cookie); }

    // The rest of the interface does nothing; the tests here use only the two methods above and
    // the map of sinks.
    void open(const std::filesystem::path&, int32_t, int32_t, int32_t, int32_t) override {}
    std::shared_ptr<AV::AudioEditor> createCopy() override { return nullptr; }
    void close() override {}
    void stop() override {}
    void setReadPosition(int64_t) override {}
    std::unique_ptr<Platform::SafeArray> readAll(int64_t) override { return nullptr; }
    std::unique_ptr<Platform::SafeArray> readChannel(int64_t, int32_t) override { return nullptr; }
    int64_t samplesCount() const override { return 0; }
    int32_t channels() const override { return 0; }
    bool boundaryEnabled() const override { return false; }
    void setBoundaryEnabled(bool) override {}
    bool centerLineEnabled() const override { return false; }
    void setCenterLineEnabled(bool) override {}
    Platform::TColor colorDigitalWaveform() const override { return 0; }
    void setColorDigitalWaveform(Platform::TColor) override {}
    Platform::TColor colorCenterLine() const override { return 0; }
    void setColorCenterLine(Platform::TColor) override {}
    Platform::TColor colorBoundary() const override { return 0; }
    void setColorBoundary(Platform::TColor) override {}
    Platform::TColor colorAnalogWaveform() const override { return 0; }
    void setColorAnalogWaveform(Platform::TColor) override {}
    void draw(QPainter&, const Platform::RECT&, int64_t, int64_t, int32_t, int32_t) override {}
    QImage render(const Platform::RECT&, int64_t, int64_t, int32_t, int32_t) override { return {}; }

    std::map<uint32_t, std::shared_ptr<AV::AudioEditorSink>> sinks;

private:
    uint32_t fLastCookie = 0;
};

TEST(CSimpleAudioEditorCallback2, InvokeCallsTheClosureOfTheEvent) {
    // The value reaches only the block closure, cut to 32 bits: 0x100000007 arrives as 7 and -1
    // stays -1. A known event without a closure still returns S_OK, while ids outside 1 to 3 give
    // E_NOTIMPL even with all closures set.
    const struct {
        int32_t dispId;
        int64_t value;
        bool closuresSet;
        int32_t result;
        const char* calls;
    } cases[] = {
        {1, 42, true, AV::S_OK, "block 42"}, {1, 0x100000007, true, AV::S_OK, "block 7"},
        {1, -1, true, AV::S_OK, "block -1"}, {2, 5, true, AV::S_OK, "position"},
        {3, 5, true, AV::S_OK, "end"},       {1, 42, false, AV::S_OK, ""},
        {2, 0, false, AV::S_OK, ""},         {3, 0, false, AV::S_OK, ""},
        {0, 0, true, AV::E_NOTIMPL, ""},     {4, 0, true, AV::E_NOTIMPL, ""},
        {-1, 0, true, AV::E_NOTIMPL, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.dispId << (c.closuresSet ? " set" : " unset"));
        CSimpleAudioEditorCallback2 sink;
        // Each closure appends to this string, so the comparison below finds a wrong closure, a
        // second call and a wrong value alike.
        std::string calls;
        if (c.closuresSet) {
            sink.OnBlockOperation = [&calls](int32_t value) { calls += "block " + std::to_string(value); };
            sink.OnChangePlayPosition = [&calls] { calls += "position"; };
            sink.OnEndOperation = [&calls] { calls += "end"; };
        }
        EXPECT_EQ(sink.Invoke(c.dispId, c.value), c.result);
        EXPECT_EQ(calls, c.calls);
    }
}

// Two connections to one editor show that each has its own sink and cookie, and that ending one
// leaves the other in place.
TEST(CSimpleAudioEditorCallback2, ConnectsToAnEditorAndLetsGo) {
    const auto editor = std::make_shared<ListenedEditor>();
    EditorConnection first = ConnectEditor(editor);
    EditorConnection second = ConnectEditor(editor);
    ASSERT_TRUE(first.sink);
    EXPECT_NE(first.cookie, 0u);
    EXPECT_NE(first.cookie, second.cookie);
    // The editor's map owns the sink, and the sink reaches the editor through lock(), that is,
    // without owning it; an owning pointer back would keep both alive in a cycle.
    EXPECT_EQ(first.sink->Editor.lock(), editor);
    EXPECT_EQ(editor->sinks.at(first.cookie), first.sink);
    EXPECT_FALSE(first.sink->OnBlockOperation || first.sink->OnEndOperation ||
                 first.sink->OnChangePlayPosition);

    int ends = 0;
    first.sink->OnEndOperation = [&ends] { ++ends; };
    // Invoked through the editor's own reference, the way an event would come, to show that a
    // closure set after connecting is the one called.
    EXPECT_EQ(editor->sinks.at(first.cookie)->Invoke(AV::AudioEditorEvent::EndOperation, 0), AV::S_OK);
    EXPECT_EQ(ends, 1);

    // Watches the sink without owning it. With a shared_ptr here, the sink would outlive the
    // disconnection and the check for its end would fail.
    const std::weak_ptr<CSimpleAudioEditorCallback2> gone = first.sink;
    DisconnectEditor(*editor, first);
    EXPECT_TRUE(gone.expired()) << "the editor and the connection held the only references";
    EXPECT_EQ(first.sink, nullptr);
    EXPECT_EQ(first.cookie, 0u);
    EXPECT_EQ(editor->sinks.size(), 1u);
    EXPECT_TRUE(editor->sinks.contains(second.cookie));
    DisconnectEditor(*editor, second);
    EXPECT_TRUE(editor->sinks.empty());
}

}  // namespace
