// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FakeVideoPlayer.h"

#include <utility>

#include "platform/NumberText.h"

namespace TestSupport {

using Platform::NumberText;

namespace {

// Simulates a player as a set of plain fields behind scripted result codes. Every player call
// passes through Answer, which logs it, counts it and picks its result; Put also stores the value,
// but only on success. Reads fill their output before asking for the result, so a scripted failure
// still leaves the current field in it. The event receiver has its own mutex because Fire may run
// on another thread than the rest.
std::string Flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// Inside the parentheses, script names the parameter and not the member it shadows. The log is
// written to without a check, so it must not be null.
FakeVideoPlayer::FakeVideoPlayer(EventLog log, std::map<std::string, FakeAnswer> script)
    : script(std::move(script)), fLog(std::move(log)) {}

int32_t FakeVideoPlayer::Answer(const std::string& operation, const std::string& arguments) {
    fLog->push_back("player " + operation + (arguments.empty() ? "" : " " + arguments));
    // The count starts at 0 when the map inserts the entry, and goes up for operations without a
    // script too. If first holds two results, calls 0 and 1 take them and call 2 gets then.
    const int32_t call = calls[operation]++;
    const auto found = script.find(operation);
    if (found == script.end()) return AV::S_OK;
    const FakeAnswer& answer = found->second;
    return call < static_cast<int32_t>(answer.first.size()) ? answer.first[call] : answer.then;
}

// Value is deduced from both field and value, so the two must have exactly the same type. After a
// failed put the next read gives the earlier value.
template <class Value>
int32_t FakeVideoPlayer::Put(const std::string& operation, const std::string& arguments, Value& field,
                             Value value) {
    const int32_t result = Answer(operation, arguments);
    if (AV::Succeeded(result)) field = std::move(value);
    return result;
}

int32_t FakeVideoPlayer::play(bool paused) {
    return Answer("play", paused ? "paused" : "running");
}

int32_t FakeVideoPlayer::stop() {
    return Answer("stop");
}

int32_t FakeVideoPlayer::pause(bool flag) {
    return Answer("pause", Flag(flag));
}

int32_t FakeVideoPlayer::getState(int32_t& value) {
    value = state;
    return Answer("state get");
}

int32_t FakeVideoPlayer::getMute(bool& value) {
    value = muted;
    return Answer("mute get");
}

int32_t FakeVideoPlayer::putMute(bool value) {
    return Put("mute put", Flag(value), muted, value);
}

int32_t FakeVideoPlayer::getAudioVolume(int32_t& value) {
    value = volume;
    return Answer("volume get");
}

int32_t FakeVideoPlayer::putAudioVolume(int32_t value) {
    return Put("volume put", NumberText(value), volume, value);
}

int32_t FakeVideoPlayer::getRate(int32_t& numerator, int32_t& denominator) {
    numerator = rateNumerator;
    denominator = rateDenominator;
    return Answer("rate get");
}

// Both numbers go through one Answer, so a rate change is one log entry and one count, and a
// failure keeps the old pair whole. Put could store only one of the two fields.
int32_t FakeVideoPlayer::putRate(int32_t numerator, int32_t denominator) {
    const int32_t result = Answer("rate put", NumberText(numerator) + " " + NumberText(denominator));
    if (AV::Succeeded(result)) {
        rateNumerator = numerator;
        rateDenominator = denominator;
    }
    return result;
}

int32_t FakeVideoPlayer::getCurrentTime(double& value) {
    value = currentTime;
    return Answer("current time get");
}

int32_t FakeVideoPlayer::putCurrentTime(double value) {
    return Put("current time put", NumberText(value), currentTime, value);
}

int32_t FakeVideoPlayer::getPlaybackBegin(double& value) {
    value = playbackBegin;
    return Answer("playback begin get");
}

int32_t FakeVideoPlayer::putPlaybackBegin(double value) {
    return Put("playback begin put", NumberText(value), playbackBegin, value);
}

int32_t FakeVideoPlayer::getPlaybackEnd(double& value) {
    value = playbackEnd;
    return Answer("playback end get");
}

int32_t FakeVideoPlayer::putPlaybackEnd(double value) {
    return Put("playback end put", NumberText(value), playbackEnd, value);
}

// An unknown name reads as 0 and turns a scripted success into E_INVALIDARG; a scripted failure is
// passed on as it is.
int32_t FakeVideoPlayer::getParameter(const std::string& name, int32_t& value) {
    const auto found = parameters.find(name);
    value = found == parameters.end() ? 0 : found->second;
    const int32_t result = Answer("parameter get", name);
    return found == parameters.end() && AV::Succeeded(result) ? AV::E_INVALIDARG : result;
}

int32_t FakeVideoPlayer::putParameter(const std::string& name, int32_t value) {
    const int32_t result = Answer("parameter put", name + " " + NumberText(value));
    if (AV::Succeeded(result)) parameters[name] = value;
    return result;
}

int32_t FakeVideoPlayer::setSource(std::shared_ptr<AV::XmlVideoSource> value) {
    // Made before the call to Put, because value is moved from in that argument list and might
    // already be empty if tested there.
    const std::string attached = value ? "attached" : "none";
    return Put("set source", attached, source, std::move(value));
}

int32_t FakeVideoPlayer::setAudioOutputFormat(int32_t sampleRate, int32_t channels, int32_t sampleSize,
                                              int32_t reserved) {
    return Answer("audio format", NumberText(sampleRate) + " " + NumberText(channels) + " " +
                                      NumberText(sampleSize) + " " + NumberText(reserved));
}

int32_t FakeVideoPlayer::getWindowHandle(AV::VideoSurface*& value) {
    value = surface;
    return Answer("window get");
}

// Keeps the bare pointer without owning it; null clears the surface and is logged as "none".
int32_t FakeVideoPlayer::putWindowHandle(AV::VideoSurface* value) {
    const int32_t result = Answer("window put", value ? "surface" : "none");
    if (AV::Succeeded(result)) surface = value;
    return result;
}

int32_t FakeVideoPlayer::repaint() {
    return Answer("repaint");
}

// Grant and result are separate: with lendsSource false the call still answers S_OK unless the
// script says otherwise. A lock is not matched with a later unlock.
int32_t FakeVideoPlayer::lockSource(bool& granted) {
    granted = lendsSource;
    return Answer("lock source");
}

int32_t FakeVideoPlayer::unlockSource() {
    return Answer("unlock source");
}

// Holds one receiver at a time: a second advise replaces the first and makes its cookie stale.
// Cookies count up from 1, so after two advises unadvise(1) fails and unadvise(2) works. A
// scripted failure leaves the receiver and the caller's cookie untouched.
int32_t FakeVideoPlayer::advise(EventCallback callback, uint32_t& cookie) {
    const int32_t result = Answer("advise");
    if (!AV::Succeeded(result)) return result;
    const std::lock_guard lock(fReceiverMutex);
    fReceiver = std::move(callback);
    cookie = ++fCookie;
    return result;
}

int32_t FakeVideoPlayer::unadvise(uint32_t cookie) {
    const int32_t result = Answer("unadvise", NumberText(cookie));
    const std::lock_guard lock(fReceiverMutex);
    // Each refusal comes back as E_FAIL, whatever failure code the script gave. The check for an
    // empty fReceiver makes a repeated unadvise fail, since fCookie keeps its value.
    if (!AV::Succeeded(result) || cookie != fCookie || !fReceiver) return AV::E_FAIL;
    fReceiver = nullptr;
    return result;
}

void FakeVideoPlayer::Fire(int32_t event) {
    // The copy keeps the callable alive if fReceiver is cleared or replaced during the call.
    EventCallback receiver;
    {
        const std::lock_guard lock(fReceiverMutex);
        receiver = fReceiver;
    }
    // Called outside the lock: a player's thread may still be inside a
    // receiver when unadvise returns.
    if (receiver) receiver(event);
}

}  // namespace TestSupport
