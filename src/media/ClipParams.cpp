// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/ClipParams.h"

#include <cmath>

#include "evo/EvoNumberText.h"
#include "evo/EvoPathConverter.h"
#include "evo/EvoPropertyActions.h"
#include "evo/EvoXMLText.h"

using namespace Evo;

namespace {

// Undo property ids; 1 is not used.
enum : int32_t {
    // A setter records its field under one of these ids and OnRestoreAction picks the field by the
    // same id, so both places must agree.
    kStartTime = 0,
    kClipDuration = 2,
    kFadeSize = 3,
    kFadeStyle = 4,
    kFilePath = 5,
    kVideoTrack = 6,
    kAudioTrack = 7
};

// NaN compares unequal even to itself, so equality alone would record and announce it as a change
// every time. A stored NaN also counts as the same, whatever the new value.
bool SameOrNotANumber(double stored, double value) {
    return stored == value || std::isnan(stored) || std::isnan(value);
}

}  // namespace

// The shared end of every setter. It does not compare values itself; callers do that first where
// they want to. OnChange comes last, so a listener reads the new value.
template <class T>
void TClipParams::Change(int32_t propID, T& field, const T& value) {
    SetValue(*this, propID, field, value);
    if (OnChange) OnChange(this);
}

void TClipParams::SetStartTime(double value) {
    if (!SameOrNotANumber(fStartTime, value)) Change(kStartTime, fStartTime, value);
}

void TClipParams::SetClipDuration(double value) {
    if (!SameOrNotANumber(fClipDuration, value)) Change(kClipDuration, fClipDuration, value);
}

void TClipParams::SetFadeSize(double value) {
    if (!SameOrNotANumber(fFadeSize, value)) Change(kFadeSize, fFadeSize, value);
}

void TClipParams::SetFadeStyle(int32_t value) {
    if (value != fFadeStyle) Change(kFadeStyle, fFadeStyle, value);
}

void TClipParams::SetVideoTrack(int32_t value) {
    if (value != fVideoTrack) Change(kVideoTrack, fVideoTrack, value);
}

void TClipParams::SetAudioTrack(int32_t value) {
    if (value != fAudioTrack) Change(kAudioTrack, fAudioTrack, value);
}

void TClipParams::SetFilePath(const std::string& value) {
    Change(kFilePath, fFilePath, value);
}

// With a clip of 5000 and a fade of 100 this gives 4900; with a fade of 6000 it gives 0 instead of
// -1000.
double TClipParams::GetDurationWithoutFade() const {
    return fFadeSize > fClipDuration ? 0.0 : fClipDuration - fFadeSize;
}

// Each differing value is recorded and announced on its own, so a listener may be called up to
// seven times and see a mix of old and new values. The path goes last and is announced even when
// equal, so the final call comes after all the other values were handed over.
void TClipParams::Assign(const TClipParams& other) {
    SetStartTime(other.fStartTime);
    SetClipDuration(other.fClipDuration);
    SetFadeSize(other.fFadeSize);
    SetFadeStyle(other.fFadeStyle);
    SetVideoTrack(other.fVideoTrack);
    SetAudioTrack(other.fAudioTrack);
    SetFilePath(other.fFilePath);
}

void TClipParams::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    const TEvoValue* value = RestoredValue(action, backward, propID);
    // Null means there is no value to put back here, so nothing is announced.
    if (value == nullptr) return;
    switch (propID) {
        case kStartTime:
            Restore(fStartTime, *value);
            break;
        case kClipDuration:
            Restore(fClipDuration, *value);
            break;
        case kFadeSize:
            Restore(fFadeSize, *value);
            break;
        case kFadeStyle:
            Restore(fFadeStyle, *value);
            break;
        case kFilePath:
            Restore(fFilePath, *value);
            break;
        case kVideoTrack:
            Restore(fVideoTrack, *value);
            break;
        case kAudioTrack:
            Restore(fAudioTrack, *value);
            break;
        default:
            return;
    }
    // Reached only when a known field was restored; an unknown id returns from the switch without
    // a call.
    if (OnChange) OnChange(this);
}

// The children must stay in the order SetXML reads them, since the reader checks each name in
// turn.
std::string TClipParams::GetXML(const std::string& nodeName) {
    return Element(
        nodeName.empty() ? "clip_params" : nodeName,
        Leaf("start_time", FloatToStr(fStartTime)) + Leaf("clip_duration", FloatToStr(fClipDuration)) +
            Leaf("fade_size", FloatToStr(fFadeSize)) + Leaf("fade_style", std::to_string(fFadeStyle)) +
            PathConverter->PathToXML(fFilePath, "file_path") +
            Leaf("video_track", std::to_string(fVideoTrack)) +
            Leaf("audio_track", std::to_string(fAudioTrack)));
}

// Writes the fields directly, past the setters, so loading leaves no undo records. If a child
// raises an error, Done is skipped and the parser stays below the element.
void TClipParams::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    fStartTime = children.Double("start_time");
    fClipDuration = children.Double("clip_duration");
    fFadeSize = children.Double("fade_size");
    fFadeStyle = children.Int("fade_style");
    fFilePath = PathConverter->XMLToPath(children.Next("file_path"));
    fVideoTrack = children.Int("video_track");
    fAudioTrack = children.Int("audio_track");
    children.Done();
}
