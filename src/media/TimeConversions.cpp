// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/TimeConversions.h"

#include <algorithm>
#include <cmath>

#include "evo/EvoUtils.h"

namespace {

double Clamped(double value, double maximum, double minimum) {
    if (value < minimum) value = minimum;
    if (value > maximum) value = maximum;
    return value;
}

}  // namespace

std::string FormatTimeText(double milliseconds, bool withMilliseconds) {
    // Each product is kept as a double before the next step, so that the
    // fields agree with what the rest of the program computes.
    const double seconds = milliseconds * 0.001;
    const double minutes = seconds * (1.0 / 60);
    const double hours = minutes * (1.0 / 60);
    const auto field = [](double value, double count, int32_t width) {
        return IntToStrZeroPadded(Evo::TruncToInt32(Evo::FloatMod(Evo::FloatTrunc(value), count)), width);
    };
    std::string text = IntToStrZeroPadded(Evo::TruncToInt32(hours), 2) + ":" + field(minutes, 60, 2) + ":" +
                       field(seconds, 60, 2);
    if (withMilliseconds) text.append(".").append(field(milliseconds, 1000, 3));
    return text;
}

std::string IntToStrZeroPadded(int32_t number, int32_t width) {
    std::string text = std::to_string(number);
    if (static_cast<int64_t>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

int64_t TimeToFrame(double milliseconds, double frameRate) {
    const double frame = std::trunc(0.001 * frameRate * milliseconds);
    if (std::isnan(frame)) return 0;
    // Held to the 64-bit range: converting a value beyond it is undefined.
    constexpr double kLimit = 9.2e18;
    return static_cast<int64_t>(std::clamp(frame, -kLimit, kLimit));
}

double FrameToTime(int64_t frame, double frameRate) {
    return static_cast<double>(frame) / frameRate * 1000;
}

double SnapTimeToFrameGrid(double position, double maximum, double minimum, double step, double offset) {
    double t = Clamped(position, maximum, minimum);
    const double x = t - offset;
    if (x > 0 && step > 0) {
        if (Evo::IntDiv(x, step) > 0) {
            const double r = Evo::FloatMod(x, step);
            if (r > step * 0.5) {
                if (const double d = step - r; d < offset) t = x + d + offset;
            } else if (r < offset) {
                t = x - r + offset;
            }
        } else {
            // Below one step: the nearest whole fraction of the step.
            const double a = Evo::IntDiv(step, x);
            const double b = Evo::IntDiv(step, a);
            const double c = Evo::IntDiv(step, a + 1);
            const double tolerance = std::min((b - c) * 0.25, offset);
            if (std::abs(b - x) < tolerance)
                t = b + offset;
            else if (std::abs(c - x) < tolerance)
                t = c + offset;
        }
    }
    return Clamped(t, maximum, minimum);
}
