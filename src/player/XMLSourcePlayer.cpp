// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/XMLSourcePlayer.h"

#include <cmath>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/av/Backend.h"
#include "platform/av/FailureReport.h"
#include "platform/av/Result.h"
#include "player/VideoPlayerRepeatableEvents.h"

namespace QM3 {
namespace {

// Puts checks and fallbacks in front of the backend's video player. Commands with a result return
// E_FAIL without a player, setters then do nothing, and the queries built on ReadOr give a fixed
// value. CreatePlayer joins the player to an event sink, which calls the FireEvent methods on the
// player's thread; ReleasePlayer parts them again. fSource records what SetSource attached and is
// reached only through CurrentSource and StoreSource, which lock it.
constexpr const char* kEndSourceActions = "EndSourceActions";
constexpr int32_t kPaused = 2;
// Stop asks this many times, waiting between, before its last try.
constexpr int32_t kStopTries = 100;
constexpr std::chrono::milliseconds kStopWait{25};

// The value a player read gives; fallback without a player, and when the
// read fails, which is reported first.
template <class Value>
Value ReadOr(const std::shared_ptr<AV::VideoPlayer>& player, int32_t (AV::VideoPlayer::*read)(Value&),
             Value fallback, const char* call) {
    if (!player) return fallback;
    Value value = fallback;
    return AVCheck(((*player).*read)(value), call) ? value : fallback;
}

// Calling an empty std::function would throw, so an unset callback is skipped.
void Call(const XMLSourcePlayer::Callback& callback, XMLSourcePlayer* sender) {
    if (callback) callback(sender);
}

}  // namespace

XMLSourcePlayer::XMLSourcePlayer()
    : fSleep([](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); }) {
    // Virtual, but during construction this runs the version of this class, not an override.
    CreatePlayer();
}

XMLSourcePlayer::~XMLSourcePlayer() {
    // One plain try, without the waits of Stop.
    if (fPlayer) fPlayer->stop();
    ReleasePlayer();
}

void XMLSourcePlayer::CreatePlayer() {
    StoreSource(nullptr);
    fPlayer = nullptr;
    fSink = nullptr;
    const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend();
    if (backend) fPlayer = backend->CreateVideoPlayer();
    if (!fPlayer) return;
    fCookie = 0;
    fSink = std::make_shared<VideoPlayerRepeatableEvents>();
    // The connection holds the sink too, so an event in flight outlives our release.
    if (!AV::Succeeded(fPlayer->advise([sink = fSink](int32_t event) { sink->Invoke(event); }, fCookie)))
        return;
    // Comes last: until here the sink has no engine and drops events. If advise failed it stays
    // that way, and the player works without events.
    fSink->SetEngine(this);
}

// A second call finds null pointers and changes nothing, so the destructor may follow an earlier
// release.
void XMLSourcePlayer::ReleasePlayer() {
    if (fSink && fPlayer) fPlayer->unadvise(fCookie);
    // The player may still be inside the sink on its thread; this waits for it.
    if (fSink) fSink->SetEngine(nullptr);
    fSink = nullptr;
    fPlayer = nullptr;
    StoreSource(nullptr);
}

int32_t XMLSourcePlayer::Start(bool paused) {
    if (!fPlayer || !CurrentSource()) return AV::E_FAIL;
    return fPlayer->play(paused);
}

int32_t XMLSourcePlayer::Pause(bool flag) {
    if (!fPlayer) return AV::E_FAIL;
    return fPlayer->pause(flag);
}

// Only S_OK counts as stopped; any other code, even a successful one, leads to another try. The
// caller is blocked meanwhile: 100 waits of 25 ms make 2.5 seconds before the last try, whose
// result is returned as it is.
int32_t XMLSourcePlayer::Stop() {
    if (!fPlayer || !CurrentSource()) return AV::E_FAIL;
    for (int32_t tries = 0; tries < kStopTries; ++tries) {
        if (fPlayer->stop() == AV::S_OK) return AV::S_OK;
        fSleep(kStopWait);
    }
    return fPlayer->stop();
}

int32_t XMLSourcePlayer::Seek(double milliseconds) {
    if (!fPlayer || !CurrentSource()) return AV::E_FAIL;
    const double begin = GetPlaybackBegin();
    // A negative bound, also the fallback of a failed read, leaves its side open. With a range of
    // 1000 to 5000, a seek to 200 goes to 1000 and one to 9000 goes to 5000. The end is applied
    // last, so it wins over a begin that lies behind it.
    if (begin >= 0 && begin > milliseconds) milliseconds = begin;
    const double end = GetPlaybackEnd();
    if (end >= 0 && end < milliseconds) milliseconds = end;
    fPlayer->putCurrentTime(milliseconds);
    return AV::S_OK;
}

int32_t XMLSourcePlayer::Step(int32_t direction) {
    if (GetState() != kPaused) return AV::E_FAIL;
    // The local pointer keeps the source alive while its format is read, even if another thread
    // attaches a new one.
    const std::shared_ptr<AV::XmlVideoSource> source = CurrentSource();
    const std::shared_ptr<const AV::VideoFormat> format = source ? source->videoFormat() : nullptr;
    if (!format) return AV::E_FAIL;
    // An audio-only description has no frame rate; its step would be endless.
    const double rate = format->FrameRate;
    const double step = 1000 / rate;
    // Checked after the division: a rate of 0 or NaN fails the first test, and a rate so small
    // that 1000 / rate overflows fails the last.
    if (!(rate > 0 && std::isfinite(rate) && std::isfinite(step))) return AV::E_FAIL;
    // At 25 frames a second a step is 40 ms, so stepping back from 1000 seeks to 960. Seek then
    // keeps the result inside the playback range.
    return Seek(GetCurrentTime() + direction * step);
}

int32_t XMLSourcePlayer::NextFrame() {
    return Step(1);
}

int32_t XMLSourcePlayer::PrevFrame() {
    return Step(-1);
}

int32_t XMLSourcePlayer::LockSource() {
    if (!fPlayer) return AV::E_FAIL;
    bool granted = false;
    // The call can succeed without granting the lock; that too is E_FAIL, and the caller must not
    // unlock.
    return AV::Succeeded(fPlayer->lockSource(granted)) && granted ? AV::S_OK : AV::E_FAIL;
}

void XMLSourcePlayer::UnlockSource() {
    if (fPlayer) fPlayer->unlockSource();
}

void XMLSourcePlayer::Repaint() {
    if (fPlayer) fPlayer->repaint();
}

void XMLSourcePlayer::Refresh() {
    if (fPlayer) fPlayer->repaint();
}

// Runs inside the sink's Invoke with its mutex held. A callback that led to ReleasePlayer on this
// thread would wait for itself.
void XMLSourcePlayer::FireEvent10() {
    Call(OnEvent10, this);
}

void XMLSourcePlayer::FireEvent20() {
    Call(OnEvent20, this);
}

void XMLSourcePlayer::FireEvent50() {
    Call(OnEvent50, this);
}

void XMLSourcePlayer::FireEvent40() {
    Call(OnEvent40, this);
}

void XMLSourcePlayer::FireEvent30() {
    Call(OnEvent30, this);
}

int32_t XMLSourcePlayer::GetState() {
    // A failed read gives 0, not the paused state, so Step then refuses to move.
    return ReadOr(fPlayer, &AV::VideoPlayer::getState, 0, "fPlayer->getState(state)");
}

bool XMLSourcePlayer::IsMuted() {
    return ReadOr(fPlayer, &AV::VideoPlayer::getMute, false, "fPlayer->getMute(muted)");
}

void XMLSourcePlayer::SetMute(bool muted) {
    if (fPlayer) fPlayer->putMute(muted);
}

int32_t XMLSourcePlayer::GetVolume() {
    return ReadOr(fPlayer, &AV::VideoPlayer::getAudioVolume, 0, "fPlayer->getAudioVolume(volume)");
}

void XMLSourcePlayer::SetVolume(int32_t volume) {
    if (fPlayer) fPlayer->putAudioVolume(volume);
}

std::optional<XMLSourcePlayer::Rate> XMLSourcePlayer::ReadRate() {
    Rate rate;
    if (!fPlayer || !AVCheck(fPlayer->getRate(rate.numerator, rate.denominator),
                             "fPlayer->getRate(numerator, denominator)"))
        return std::nullopt;
    return rate;
}

int32_t XMLSourcePlayer::GetRateNumerator() {
    // Without a readable pair this falls back to 1 / 1, the normal speed.
    return ReadRate().value_or(Rate()).numerator;
}

void XMLSourcePlayer::SetRateNumerator(int32_t numerator) {
    // The player takes both halves together, so the other one is read first and written back; if
    // that read fails, nothing is written. Going from 1/1 to 3/2 therefore passes through 3/1 when
    // the numerator is set first.
    if (const std::optional<Rate> rate = ReadRate()) fPlayer->putRate(numerator, rate->denominator);
}

int32_t XMLSourcePlayer::GetRateDenominator() {
    return ReadRate().value_or(Rate()).denominator;
}

void XMLSourcePlayer::SetRateDenominator(int32_t denominator) {
    if (const std::optional<Rate> rate = ReadRate()) fPlayer->putRate(rate->numerator, denominator);
}

double XMLSourcePlayer::GetPlaybackBegin() {
    return ReadOr(fPlayer, &AV::VideoPlayer::getPlaybackBegin, -1.0, "fPlayer->getPlaybackBegin(begin)");
}

void XMLSourcePlayer::SetPlaybackBegin(double milliseconds) {
    if (fPlayer) fPlayer->putPlaybackBegin(milliseconds);
}

double XMLSourcePlayer::GetPlaybackEnd() {
    return ReadOr(fPlayer, &AV::VideoPlayer::getPlaybackEnd, -1.0, "fPlayer->getPlaybackEnd(end)");
}

void XMLSourcePlayer::SetPlaybackEnd(double milliseconds) {
    if (fPlayer) fPlayer->putPlaybackEnd(milliseconds);
}

int32_t XMLSourcePlayer::GetEndSourceActions() {
    int32_t actions = 0;
    // The player's parameters are read by name, which ReadOr cannot do. A failure gives 0 and,
    // unlike there, does not go through AVCheck.
    if (!fPlayer || !AV::Succeeded(fPlayer->getParameter(kEndSourceActions, actions))) return 0;
    return actions;
}

void XMLSourcePlayer::SetEndSourceActions(int32_t actions) {
    if (fPlayer) fPlayer->putParameter(kEndSourceActions, actions);
}

double XMLSourcePlayer::GetCurrentTime() {
    return ReadOr(fPlayer, &AV::VideoPlayer::getCurrentTime, 0.0, "fPlayer->getCurrentTime(time)");
}

std::shared_ptr<AV::XmlVideoSource> XMLSourcePlayer::GetSource() {
    return CurrentSource();
}

int32_t XMLSourcePlayer::SetSource(std::shared_ptr<AV::XmlVideoSource> source) {
    if (!fPlayer) return AV::E_FAIL;
    if (source && source->videoDuration() < 1 && source->audioDuration() < 1) source = nullptr;
    StoreSource(source);
    if (source) {
        // The output format is set before the source is attached. A source without an audio format
        // leaves the earlier setting in place.
        if (const std::shared_ptr<const AV::AudioFormat> sound = source->audioFormat())
            fPlayer->setAudioOutputFormat(sound->SampleRate, 2, sound->SampleSize, 3);
    }
    return fPlayer->setSource(source);
}

std::shared_ptr<AV::XmlVideoSource> XMLSourcePlayer::CurrentSource() const {
    const std::lock_guard lock(fSourceLock);
    // Returns a counted copy, so the caller's source survives a StoreSource on another thread.
    return fSource;
}

void XMLSourcePlayer::StoreSource(std::shared_ptr<AV::XmlVideoSource> source) {
    const std::lock_guard lock(fSourceLock);
    fSource = std::move(source);
}

AV::VideoSurface* XMLSourcePlayer::GetWindow() {
    // The type is spelled out because a plain nullptr fallback would not match the deduced pointer
    // type.
    return ReadOr<AV::VideoSurface*>(fPlayer, &AV::VideoPlayer::getWindowHandle, nullptr,
                                     "fPlayer->getWindowHandle(surface)");
}

void XMLSourcePlayer::SetWindow(AV::VideoSurface* surface) {
    // The surface is not owned here and must outlive its use by the player.
    if (fPlayer) fPlayer->putWindowHandle(surface);
}

}  // namespace QM3
