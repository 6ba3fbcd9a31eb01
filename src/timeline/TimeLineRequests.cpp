// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: the answers to the parts' requests, and the audio conversions.
#include "timeline/TimeLine.h"

int64_t TORBTimeLine2::GetParentParametr(TORBTLIntParam, int64_t value) {
    return value;
}
double TORBTimeLine2::GetFloatParentParametr(TORBTLIntParam, double value) {
    return value;
}
Platform::TColor TORBTimeLine2::GetParentColor(TORBTLIntColorParam, int64_t) const {
    return BaseColor();
}
Platform::TColor TORBTimeLine2::BaseColor() const {
    return Platform::clBtnFace;
}
int64_t TORBTimeLine2::SampleToFrame(int64_t samples) const {
    return samples;
}
int64_t TORBTimeLine2::FrameToSample(int64_t frames) const {
    return frames;
}
int64_t TORBTimeLine2::SampleToTime(int64_t samples) const {
    return samples;
}
int64_t TORBTimeLine2::TimeToSample(int64_t seconds) const {
    return seconds;
}
