// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/XMLSourcePlayer.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/NumberText.h"
#include "platform/av/FailureReport.h"
#include "platform/av/Result.h"
#include "player/EngineFixture.h"

namespace {

using Platform::NumberText;
using PlayerTest::EngineFixture;
using TestSupport::FakeAnswer;
using Strings = std::vector<std::string>;

// Collects the failures the engine reports, for the life of the object.
class ReportedFailures {
public:
    ReportedFailures() {
        AV::SetFailureHandler([this](const AV::Failure& failure) { calls.push_back(failure.call); });
    }
    ~ReportedFailures() { AV::SetFailureHandler(nullptr); }
    ReportedFailures(const ReportedFailures&) = delete;
    ReportedFailures& operator=(const ReportedFailures&) = delete;

    Strings calls;
};

TEST(XMLSourcePlayer, ConnectsToItsPlayerAndLetsGoOfIt) {
    EngineFixture fixture;
    ASSERT_TRUE(fixture.player);
    EXPECT_EQ(fixture.Calls(), (Strings{"player made", "player advise"}));
    fixture.Attach();
    fixture.Mark();
    fixture.engine.reset();
    // One stop without retries, then the connection goes.
    EXPECT_EQ(fixture.Calls(), (Strings{"player stop", "player unadvise 1"}));
    EXPECT_EQ(fixture.player.use_count(), 1);
}

TEST(XMLSourcePlayer, SeeksInsideThePlaybackRange) {
    const struct {
        double begin;
        double end;
        double to;
        int32_t putResult;
        double put;
    } cases[] = {
        {8000, 20000, 5000, AV::S_OK, 8000},   {8000, 20000, 25000, AV::S_OK, 20000},
        {8000, 20000, 12000, AV::S_OK, 12000}, {8000, 20000, 8000, AV::S_OK, 8000},
        {-1, -1, -30, AV::S_OK, -30},          {-1, 20000, 25000, AV::S_OK, 20000},
        {8000, -1, 5000, AV::S_OK, 8000},      {0, -1, -30, AV::S_OK, 0},
        {-1, -1, 1000, AV::E_FAIL, 1000},
    };
    EngineFixture fixture;
    fixture.Attach();
    for (const auto& c : cases) {
        SCOPED_TRACE(NumberText(c.begin) + ".." + NumberText(c.end) + " seek " + NumberText(c.to));
        fixture.player->playbackBegin = c.begin;
        fixture.player->playbackEnd = c.end;
        fixture.player->script["current time put"] = {{c.putResult}, AV::S_OK};
        fixture.player->calls.clear();
        fixture.Mark();
        EXPECT_EQ(fixture.engine->Seek(c.to), AV::S_OK);
        EXPECT_EQ(fixture.Calls("player current time put"),
                  Strings{"player current time put " + NumberText(c.put)});
    }

    fixture.engine->SetSource(nullptr);
    fixture.Mark();
    EXPECT_EQ(fixture.engine->Seek(1000), AV::E_FAIL);
    EXPECT_EQ(fixture.Calls(), Strings{});
}

TEST(XMLSourcePlayer, StepsOneFrameOnlyWhilePaused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        int32_t state;
        double frameRate;
        double from;
        int32_t direction;
        double begin;
        double end;
        int32_t result;
        std::optional<double> put;
    } cases[] = {
        {"playing", 1, 25, 1000, 1, -1, -1, AV::E_FAIL, {}},
        {"stopped", 0, 25, 1000, -1, -1, -1, AV::E_FAIL, {}},
        {"back at 25 fps", 2, 25, 1000, -1, -1, -1, AV::S_OK, 960},
        {"on at 25 fps", 2, 25, 1000, 1, -1, -1, AV::S_OK, 1040},
        {"on at 29.97 fps", 2, 29.97, 1000, 1, -1, -1, AV::S_OK, 1000 + 1000 / 29.97},
        {"on past the end", 2, 25, 19980, 1, -1, 20000, AV::S_OK, 20000},
        {"back past the begin", 2, 25, 8010, -1, 8000, -1, AV::S_OK, 8000},
        {"no frame rate", 2, 0, 1000, 1, -1, -1, AV::E_FAIL, {}},
        {"a negative frame rate", 2, -25, 1000, 1, -1, -1, AV::E_FAIL, {}},
        {"a frame rate that is no number", 2, nan, 1000, -1, -1, -1, AV::E_FAIL, {}},
        {"an endless frame rate", 2, infinity, 1000, 1, -1, -1, AV::E_FAIL, {}},
        {"a frame rate too small for a step", 2, 1e-310, 1000, 1, -1, -1, AV::E_FAIL, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture fixture;
        fixture.engine->SetSource(fixture.OpenSource({.duration = 30000, .frameRate = c.frameRate}));
        fixture.player->state = c.state;
        fixture.player->currentTime = c.from;
        fixture.player->playbackBegin = c.begin;
        fixture.player->playbackEnd = c.end;
        fixture.Mark();
        EXPECT_EQ(c.direction > 0 ? fixture.engine->NextFrame() : fixture.engine->PrevFrame(), c.result);
        const Strings puts = fixture.Calls("player current time put");
        if (c.put) {
            ASSERT_EQ(puts.size(), 1u);
            EXPECT_DOUBLE_EQ(fixture.player->currentTime, *c.put);
        } else {
            EXPECT_EQ(puts, Strings{});
        }
    }
}

TEST(XMLSourcePlayer, StepsNowhereWhenTheSourceTellsNoPictureFormat) {
    EngineFixture fixture;
    const std::shared_ptr<TestSupport::FakeXmlVideoSource> source = fixture.Attach();
    fixture.player->state = 2;
    source->close();
    fixture.Mark();
    EXPECT_EQ(fixture.engine->NextFrame(), AV::E_FAIL);
    EXPECT_EQ(fixture.engine->PrevFrame(), AV::E_FAIL);
    EXPECT_EQ(fixture.Calls("player current time put"), Strings{});
}

TEST(XMLSourcePlayer, StopAsksAgainUntilThePlayerStops) {
    const struct {
        const char* what;
        FakeAnswer answer;
        int32_t calls;
        int32_t result;
    } cases[] = {
        {"at once", {}, 1, AV::S_OK},
        {"on the third call", {{AV::E_FAIL, AV::E_FAIL}, AV::S_OK}, 3, AV::S_OK},
        {"never", {{}, AV::E_FAIL}, 101, AV::E_FAIL},
        {"never, then with another code",
         {std::vector<int32_t>(100, AV::E_FAIL), AV::E_POINTER},
         101,
         AV::E_POINTER},
        {"with a success other than S_OK", {{}, 1}, 101, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture fixture;
        std::vector<std::chrono::milliseconds> sleeps;
        fixture.engine->SetSleep([&](std::chrono::milliseconds wait) { sleeps.push_back(wait); });
        fixture.Attach();
        fixture.player->script["stop"] = c.answer;
        EXPECT_EQ(fixture.engine->Stop(), c.result);
        EXPECT_EQ(fixture.player->calls["stop"], c.calls);
        EXPECT_EQ(sleeps, std::vector<std::chrono::milliseconds>(c.calls - 1, std::chrono::milliseconds(25)));
    }

    EngineFixture fixture;
    EXPECT_EQ(fixture.engine->Stop(), AV::E_FAIL);
    EXPECT_EQ(fixture.player->calls["stop"], 0);
}

TEST(XMLSourcePlayer, AttachesOnlySourcesWithPicturesOrSound) {
    const struct {
        double video;
        double audio;
        bool attached;
    } cases[] = {
        {0.5, 0, false}, {0, 2000, true}, {2000, 0, true}, {1, 0, true}, {0.99, 0.99, false}, {0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NumberText(c.video) + " ms of video, " + NumberText(c.audio) + " of audio");
        EngineFixture fixture;
        fixture.Attach();
        const auto source = fixture.OpenSource({.duration = c.video, .audioDuration = c.audio});
        fixture.Mark();
        EXPECT_EQ(fixture.engine->SetSource(source), AV::S_OK);
        EXPECT_EQ(fixture.engine->GetSource(), c.attached ? source : nullptr);
        EXPECT_EQ(fixture.player->source, fixture.engine->GetSource());
        const Strings calls = c.attached
                                  ? Strings{"player audio format 48000 2 16 3", "player set source attached"}
                                  : Strings{"player set source none"};
        EXPECT_EQ(fixture.Calls(), calls);
    }
}

// A loader thread attaches sources under the frame's lock while the GUI
// thread's position timer reads the source without it. It catches a race on
// the source only under ThreadSanitizer: run it with scripts/tsan.
TEST(XMLSourcePlayer, GivesItsSourceToOneThreadWhileAnotherAttachesSources) {
    EngineFixture fixture;
    const std::shared_ptr<AV::XmlVideoSource> sources[] = {fixture.OpenSource({.duration = 1000}),
                                                           fixture.OpenSource({.duration = 2000})};
    std::atomic<bool> attached = false;
    std::thread loader([&] {
        for (int i = 0; i < 200; ++i) fixture.engine->SetSource(sources[i % 2]);
        attached = true;
    });
    while (!attached) {
        const std::shared_ptr<AV::XmlVideoSource> seen = fixture.engine->GetSource();
        EXPECT_TRUE(seen == nullptr || seen == sources[0] || seen == sources[1]);
    }
    loader.join();
    EXPECT_EQ(fixture.engine->GetSource(), sources[1]);
}

TEST(XMLSourcePlayer, TellsThePlayerTheSoundFormatAndPassesItsAnswerOn) {
    EngineFixture fixture;
    TestSupport::FakeSourcePlay play{.duration = 1000};
    play.sound.SampleRate = 44100;
    play.sound.SampleSize = 24;
    play.sound.Channels = 6;
    const auto source = fixture.OpenSource(play);
    fixture.player->script["set source"] = {{AV::E_FAIL}, AV::S_OK};
    fixture.Mark();
    EXPECT_EQ(fixture.engine->SetSource(source), AV::E_FAIL);
    EXPECT_EQ(fixture.Calls(), (Strings{"player audio format 44100 2 24 3", "player set source attached"}));
    EXPECT_EQ(fixture.engine->GetSource(), source);
}

TEST(XMLSourcePlayer, PassesCommandsAndSettingsToThePlayer) {
    EngineFixture fixture;
    fixture.Attach();
    AV::VideoSurface* const surface = reinterpret_cast<AV::VideoSurface*>(&fixture);
    const struct {
        const char* what;
        std::function<int32_t(QM3::XMLSourcePlayer&)> call;
        int32_t result;
        Strings calls;
    } cases[] = {
        {"start paused", [](auto& e) { return e.Start(true); }, AV::S_OK, {"player play paused"}},
        {"start", [](auto& e) { return e.Start(false); }, AV::S_OK, {"player play running"}},
        {"pause", [](auto& e) { return e.Pause(false); }, AV::S_OK, {"player pause false"}},
        {"repaint", [](auto& e) { return e.Repaint(), 0; }, 0, {"player repaint"}},
        {"refresh", [](auto& e) { return e.Refresh(), 0; }, 0, {"player repaint"}},
        {"mute",
         [](auto& e) { return e.SetMute(true), e.IsMuted(); },
         1,
         {"player mute put true", "player mute get"}},
        {"volume",
         [](auto& e) { return e.SetVolume(32768), e.GetVolume(); },
         32768,
         {"player volume put 32768", "player volume get"}},
        {"begin",
         [](auto& e) { return e.SetPlaybackBegin(1500.5), int32_t(e.GetPlaybackBegin() * 2); },
         3001,
         {"player playback begin put 1500.5", "player playback begin get"}},
        {"end",
         [](auto& e) { return e.SetPlaybackEnd(-1), int32_t(e.GetPlaybackEnd()); },
         -1,
         {"player playback end put -1", "player playback end get"}},
        {"end-of-source actions",
         [](auto& e) { return e.SetEndSourceActions(2), e.GetEndSourceActions(); },
         2,
         {"player parameter put EndSourceActions 2", "player parameter get EndSourceActions"}},
        {"window",
         [&](auto& e) { return e.SetWindow(surface), int32_t(e.GetWindow() == surface); },
         1,
         {"player window put surface", "player window get"}},
        {"lend the source", [](auto& e) { return e.LockSource(); }, AV::S_OK, {"player lock source"}},
        {"give the source back", [](auto& e) { return e.UnlockSource(), 0; }, 0, {"player unlock source"}},
        {"the position", [](auto& e) { return int32_t(e.GetCurrentTime()); }, 0, {"player current time get"}},
        {"the state", [](auto& e) { return e.GetState(); }, 0, {"player state get"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.Mark();
        EXPECT_EQ(c.call(*fixture.engine), c.result);
        EXPECT_EQ(fixture.Calls(), c.calls);
    }
}

TEST(XMLSourcePlayer, StartsOnlyWithASourceAndLendsOnlyWhatThePlayerLends) {
    EngineFixture fixture;
    fixture.Mark();
    EXPECT_EQ(fixture.engine->Start(true), AV::E_FAIL);
    EXPECT_EQ(fixture.Calls(), Strings{});

    fixture.player->lendsSource = false;
    EXPECT_EQ(fixture.engine->LockSource(), AV::E_FAIL);
    fixture.player->lendsSource = true;
    fixture.player->calls.clear();
    fixture.player->script["lock source"] = {{AV::E_FAIL}, AV::S_OK};
    EXPECT_EQ(fixture.engine->LockSource(), AV::E_FAIL);
    EXPECT_EQ(fixture.engine->LockSource(), AV::S_OK);
}

TEST(XMLSourcePlayer, RateSettersKeepTheOtherHalf) {
    EngineFixture fixture;
    fixture.player->rateNumerator = 3;
    fixture.player->rateDenominator = 4;
    fixture.engine->SetRateNumerator(8);
    EXPECT_EQ(fixture.Calls("player rate put"), Strings{"player rate put 8 4"});
    fixture.Mark();
    fixture.engine->SetRateDenominator(-2);
    EXPECT_EQ(fixture.Calls("player rate put"), Strings{"player rate put 8 -2"});
    EXPECT_EQ(fixture.engine->GetRateNumerator(), 8);
    EXPECT_EQ(fixture.engine->GetRateDenominator(), -2);

    // A pair it cannot read is not written half-known.
    const ReportedFailures failures;
    fixture.player->script["rate get"] = {{}, AV::E_FAIL};
    fixture.Mark();
    fixture.engine->SetRateNumerator(1);
    fixture.engine->SetRateDenominator(1);
    EXPECT_EQ(fixture.Calls("player rate put"), Strings{});
    EXPECT_EQ(failures.calls.size(), 2u);
}

TEST(XMLSourcePlayer, AFailedReadIsReportedAndGivesTheNeutralValue) {
    const struct {
        const char* operation;
        std::function<double(QM3::XMLSourcePlayer&)> read;
        double neutral;
        bool reported;
    } cases[] = {
        {"state get", [](auto& e) { return e.GetState(); }, 0, true},
        {"mute get", [](auto& e) { return e.IsMuted(); }, 0, true},
        {"volume get", [](auto& e) { return e.GetVolume(); }, 0, true},
        {"rate get", [](auto& e) { return e.GetRateNumerator(); }, 1, true},
        {"rate get", [](auto& e) { return e.GetRateDenominator(); }, 1, true},
        {"playback begin get", [](auto& e) { return e.GetPlaybackBegin(); }, -1, true},
        {"playback end get", [](auto& e) { return e.GetPlaybackEnd(); }, -1, true},
        {"current time get", [](auto& e) { return e.GetCurrentTime(); }, 0, true},
        {"window get", [](auto& e) { return e.GetWindow() != nullptr; }, 0, true},
        {"parameter get", [](auto& e) { return e.GetEndSourceActions(); }, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        EngineFixture fixture;
        fixture.player->state = 2;
        fixture.player->muted = true;
        fixture.player->volume = 500;
        fixture.player->rateNumerator = 7;
        fixture.player->rateDenominator = 9;
        fixture.player->playbackBegin = 100;
        fixture.player->playbackEnd = 200;
        fixture.player->currentTime = 150;
        fixture.player->surface = reinterpret_cast<AV::VideoSurface*>(&fixture);
        fixture.player->parameters["EndSourceActions"] = 1;
        EXPECT_NE(c.read(*fixture.engine), c.neutral);
        fixture.player->script[c.operation] = {{}, AV::E_FAIL};
        const ReportedFailures failures;
        EXPECT_EQ(c.read(*fixture.engine), c.neutral);
        EXPECT_EQ(failures.calls.size(), c.reported ? 1u : 0u);
    }
}

TEST(XMLSourcePlayer, WithoutAPlayerCommandsFailAndQueriesAreNeutral) {
    for (const bool noBackend : {false, true}) {
        SCOPED_TRACE(noBackend ? "no backend" : "no player in the backend");
        EngineFixture fixture(false);
        const auto source = fixture.OpenSource({.duration = 1000});
        if (noBackend) {
            const TestSupport::ScopedBackend none(nullptr);
            fixture.engine = std::make_unique<QM3::XMLSourcePlayer>();
        }
        QM3::XMLSourcePlayer& engine = *fixture.engine;
        EXPECT_FALSE(fixture.player);
        EXPECT_EQ(engine.SetSource(source), AV::E_FAIL);
        EXPECT_EQ(engine.GetSource(), nullptr);
        for (const auto& command : std::vector<std::function<int32_t()>>{
                 [&] { return engine.Start(true); }, [&] { return engine.Start(false); },
                 [&] { return engine.Pause(false); }, [&] { return engine.Stop(); },
                 [&] { return engine.Seek(1000); }, [&] { return engine.NextFrame(); },
                 [&] { return engine.PrevFrame(); }, [&] { return engine.LockSource(); }}) {
            EXPECT_EQ(command(), AV::E_FAIL);
        }
        engine.SetMute(true);
        engine.SetVolume(100);
        engine.SetRateNumerator(2);
        engine.SetRateDenominator(3);
        engine.SetPlaybackBegin(10);
        engine.SetPlaybackEnd(20);
        engine.SetEndSourceActions(1);
        engine.SetWindow(reinterpret_cast<AV::VideoSurface*>(&fixture));
        engine.UnlockSource();
        engine.Repaint();
        engine.Refresh();
        EXPECT_EQ(engine.GetState(), 0);
        EXPECT_EQ(engine.GetCurrentTime(), 0);
        EXPECT_EQ(engine.GetVolume(), 0);
        EXPECT_EQ(engine.GetRateNumerator(), 1);
        EXPECT_EQ(engine.GetRateDenominator(), 1);
        EXPECT_EQ(engine.GetPlaybackBegin(), -1);
        EXPECT_EQ(engine.GetPlaybackEnd(), -1);
        EXPECT_FALSE(engine.IsMuted());
        EXPECT_EQ(engine.GetWindow(), nullptr);
        EXPECT_EQ(engine.GetEndSourceActions(), 0);
        // The callbacks still reach their owner.
        int32_t fired = 0;
        engine.OnEvent40 = [&](QM3::XMLSourcePlayer* sender) { fired += sender == &engine; };
        engine.FireEvent40();
        EXPECT_EQ(fired, 1);
    }
}

}  // namespace
