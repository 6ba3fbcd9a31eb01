// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QRgb>
#include <cstdint>

#include "platform/skin/SkinCustomControl.h"
#include "timeline/Line.h"
#include "timeline/TestSkin.h"
#include "timeline/TimelineColors.h"

namespace TestSupport {

// Where the lines below lie in their container.
constexpr int32_t kLineTop = 20;

// A timeline of one pixel per position whose view runs from position 0 to
// position 100000, for pictures of many clips.
int64_t OnePixelPerPosition(TORBTLIntParam code, int64_t value);

// A line set up as its container would, on the two-pixels-per-position
// timeline of EnvelopeTestSupport.h: DrawRect (0, kLineTop, width,
// kLineTop + height), the given indent, its own colour set and an optional
// parent. Its header keeps the line's width of 81.
struct LineOnTimeline {
    LineOnTimeline(int32_t width, int32_t height, int32_t indent = 0,
                   Skin::SkinCustomControl* parent = nullptr);

    // A plain clip over the positions, added last.
    TORBSelection2* AddClip(int64_t start, int64_t end);
    // The row drawn afresh into its own picture.
    const QImage& Drawn();

    TORBTLColors2 Colors;
    TORBLine2 Line;
};

// A skin for lines, of one 36 × 9 picture: nine 3 × 3 blocks in nine
// colours for the track, a one-colour part for the selected track, nine
// other blocks for the header and a one-colour part for the selected header.
// Its records: "ORBLine" (every part, corners at 3,3 and 6,6), "BadHeader"
// (the same with a header corner outside its part), "Clip" (a selection
// record) and "Curve" (an envelope record).
class LineSkin : public TestSkin {
public:
    static constexpr Platform::TColor kFace = Platform::RGB(40, 50, 60);
    static constexpr QRgb kSelectedTrack = 0xffc0ffee;
    static constexpr QRgb kSelectedHeader = 0xffdecade;

    static QRgb TrackBlock(int column, int row);
    static QRgb HeaderBlock(int column, int row);

    LineSkin();
};

}  // namespace TestSupport
