// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
// How an audio clip draws: sections at the repetition boundaries, chamfered
// frames, the waveform, from a per-channel cache while the file fits.
#include "timeline/AudioSelection.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/GdiShapes.h"
#include "platform/skin/SkinData.h"
#include "skinned/TimelineSkinRecords.h"
#include "timeline/TimelineDrawing.h"

using Platform::POINT;
using Platform::RECT;
using Platform::TColor;

namespace {

// What the editor takes for fully opaque strokes.
constexpr int32_t kOpaque = 255;

// Where each shape of the skin record starts in the skin rects and points,
// and the four rects of a shape.
constexpr size_t kOpenShape = 0;
// Named after the side without a slope: this shape is open on the left and closed on the right.
// Each shape owns four entries in a row, in fSkinRects as well as in fSkinPoints.
constexpr size_t kLeftOpenShape = 4;
constexpr size_t kClosedShape = 8;
constexpr size_t kRightOpenShape = 12;
// Added to a shape's start to pick one of its rects: the selected picture of the closed shape is
// entry 8 + 2 = 10. GetSkinData must fill the array in this order.
constexpr size_t kImage = 0;
constexpr size_t kClient = 1;
constexpr size_t kSelectedImage = 2;
constexpr size_t kDisabledImage = 3;

RECT Shifted(RECT rect, int32_t dx) {
    rect.left += dx;
    rect.right += dx;
    return rect;
}

// Points slot at a painter on image for as long as it lives, so that one
// painter serves every section and the next painter on image can begin.
class LentPainter {
public:
    // The destructor body runs before the members are destroyed, so the slot is null again before
    // the painter ends. Copying is barred because a second owner would clear the slot while the
    // first still paints.
    LentPainter(QPainter*& slot, QImage* image) : fPainter(image), fSlot(slot) { fSlot = &fPainter; }
    ~LentPainter() { fSlot = nullptr; }
    LentPainter(const LentPainter&) = delete;
    LentPainter& operator=(const LentPainter&) = delete;

private:
    QPainter fPainter;
    QPainter*& fSlot;
};

// Before the first zoom or draw the ruler has not been read yet.
bool WindowUnknown(const TORBAudioSelection2& clip) {
    // The fields start as chamfer -1 and window 0 to -1, so both tests hold until SetInternalParam
    // has run with a parent hook.
    return clip.ChamferSamples() < 0 || clip.ViewEndSample() < clip.ViewStartSample();
}

// The whole frames in a number of samples.
int64_t WholeFrames(const TORBAudioSelection2& clip, int64_t samples) {
    // Guards the divisions below. Without a hook one frame counts as one second: 100000 samples at
    // a rate of 44100 give 2, the started third frame being dropped.
    if (clip.AudioRate <= 0) return 0;
    if (!clip.OnGetFloatParentParametr) return samples / clip.AudioRate;
    return static_cast<int64_t>(std::trunc(
        clip.OnGetFloatParentParametr(ipMulFramerate, static_cast<double>(samples)) / clip.AudioRate));
}

int32_t PixelLength(const TORBAudioSelection2& clip, int64_t frames) {
    return static_cast<int32_t>(AskParent(clip.OnGetParentParametr, ipLenToPixel, frames));
}

// The track pixel of a timeline sample, header not included.
int32_t PixelOfSample(const TORBAudioSelection2& clip, int64_t sample) {
    // The sample becomes a whole frame first, so samples within the same frame share one pixel.
    return static_cast<int32_t>(
        AskParent(clip.OnGetParentParametr, ipPosToPixel, clip.SampleToFrame(sample)));
}

// A drawn x as the fades count it: from the clip's own left edge.
int32_t OwnPixel(const TORBAudioSelection2& clip, int32_t x) {
    // With a header of 100 and a clip that starts at 40, a drawn x of 190 becomes 50.
    return x - clip.HeaderWidth() - clip.DrawRect().left;
}

// The frame of one section: its top edge runs from left to right (outside)
// on row top. cut lowers the edge of a section too narrow for its chamfers,
// so that the slopes meet.
struct SectionFrame {
    int32_t cut = 0;
    // The top edge covers left up to, but not including, right; both are equal when the slopes
    // meet on an even width.
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
};

// With chamfer 10 and both sides closed, a width of 14 gives cut 10 - 7 = 3: each slope is 7
// pixels wide, they meet in the middle, and the top lies 3 rows lower. With one closed side and
// width 6, cut is 4 and the single slope spans the whole section.
SectionFrame FrameOf(const RECT& rect, int32_t chamfer, bool leftClosed, bool rightClosed) {
    const int32_t width = rect.right - rect.left;
    int32_t cut = 0;
    if (leftClosed && (rightClosed ? 2 * chamfer : chamfer) >= width)
        cut = rightClosed ? chamfer - width / 2 : chamfer - width;
    else if (rightClosed && chamfer >= width)
        cut = chamfer - width;
    return {cut, leftClosed ? rect.left + chamfer - cut : rect.left,
            rightClosed ? rect.right + cut - chamfer : rect.right, rect.top + cut};
}

// A closed side lies on a repetition boundary and gets a slope; an open side is cut by the clip or
// the view and stays vertical.
struct SectionSides {
    bool leftClosed = false;
    bool rightClosed = false;
};

// Without a gradient only first is used; with one, first is the colour at the top and second the
// one at the bottom.
struct FrameColors {
    TColor first = 0;
    TColor second = 0;
    bool gradient = false;
};

// Row of a gradient over height rows from first to second, channel by channel.
TColor GradientRow(TColor first, TColor second, int32_t row, int32_t height) {
    // Resolves system colours first, since the channels can only be mixed as plain RGB. A channel
    // going from 0 to 200 is 50 at row 5 of 20; row 0 gives first exactly.
    const TColor from = Platform::ColorToRGB(first);
    const TColor to = Platform::ColorToRGB(second);
    const auto channel = [row, height](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(a + (static_cast<double>(b) - a) * row / height);
    };
    return Platform::RGB(channel(Platform::GetRValue(from), Platform::GetRValue(to)),
                         channel(Platform::GetGValue(from), Platform::GetGValue(to)),
                         channel(Platform::GetBValue(from), Platform::GetBValue(to)));
}

// The body, the chamfer slopes row by row and the strips below them.
void FillSection(QPainter& painter, const RECT& rect, const SectionFrame& frame, int32_t chamfer,
                 SectionSides sides, const FrameColors& colors) {
    // A gradient starts at the given top colour, not at colors.first, so that a part beginning
    // lower down can continue from the row above it.
    const auto area = [&](const RECT& part, TColor top) {
        if (colors.gradient)
            DrawGradient(painter, top, colors.second, part);
        else
            Platform::FillRect(painter, part, colors.first);
    };
    // The body between the slopes exists only while they do not meet. The first and last rows are
    // left to the outline.
    if (frame.cut == 0) area({frame.left, frame.top + 1, frame.right, rect.bottom - 1}, colors.first);
    if (!sides.leftClosed && !sides.rightClosed) return;
    const int32_t height = rect.bottom - rect.top;
    TColor row = colors.first;
    // Starts below the top row and stops before the bottom row, even when the chamfer is higher
    // than the clip.
    for (int32_t i = 1; i <= chamfer && i < height - 1; ++i) {
        if (colors.gradient) row = GradientRow(colors.first, colors.second, i, height);
        // Rows above the lowered top are not painted, but their colour is computed above, so row
        // is right when the loop ends.
        if (i <= frame.cut) continue;
        const int32_t y = rect.top + i;
        // Row i reaches i - cut pixels to the left of the top edge; at i = chamfer it arrives
        // exactly at rect.left, where the strip below takes over.
        if (sides.leftClosed)
            Platform::FillRect(painter, {frame.left + frame.cut - i, y, frame.left, y + 1}, row);
        // Mirrors the left slope; from one column early, so that an odd
        // width leaves no gap between slopes that meet.
        if (sides.rightClosed)
            Platform::FillRect(painter, {frame.right - 1, y, frame.right + i - frame.cut, y + 1}, row);
    }
    // row still holds the colour of the last slope row, so the gradient runs on into the strips
    // without a jump.
    if (sides.rightClosed) area({frame.right - 1, rect.top + chamfer, rect.right, rect.bottom - 1}, row);
    if (sides.leftClosed) area({rect.left, rect.top + chamfer, frame.left, rect.bottom - 1}, row);
}

// The pixels from a to b, both included, along a straight or 45° line.
void Stroke(QPainter& painter, POINT a, POINT b, TColor color) {
    // FillRect leaves out the right and bottom edge, hence the + 1. Equal points paint a single
    // pixel, which is how the slope of an open side vanishes.
    if (a.x == b.x || a.y == b.y) {
        Platform::FillRect(
            painter, {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1},
            color);
        return;
    }
    // Steps x and y together and counts by x alone, so a slanted line must cover as many rows as
    // columns. The chamfer slopes do: both distances are chamfer - cut.
    const int32_t dx = b.x > a.x ? 1 : -1;
    const int32_t dy = b.y > a.y ? 1 : -1;
    for (int32_t i = 0; i <= std::abs(b.x - a.x); ++i)
        Platform::FillRect(painter, {a.x + i * dx, a.y + i * dy, a.x + i * dx + 1, a.y + i * dy + 1}, color);
}

// The outline from the bottom-left corner up, over the slopes and the top
// edge, down and back along the bottom: up to the end of the top edge in
// rising (when the right side is closed), the rest in falling.
void OutlineSection(QPainter& painter, const RECT& rect, const SectionFrame& frame, int32_t chamfer,
                    SectionSides sides, TColor rising, TColor falling) {
    // These points are pixels to be painted, so right and bottom edges are taken one less than in
    // the rect.
    const POINT bottomLeft{rect.left, rect.bottom - 1};
    // On an open side the foot coincides with the end of the top edge, and the side runs straight
    // up to it.
    const POINT leftFoot{rect.left, sides.leftClosed ? rect.top + chamfer : frame.top};
    const POINT topLeft{frame.left, frame.top};
    // When the slopes meet on an even width this lies one pixel left of topLeft; Stroke sorts the
    // ends, so the order does no harm.
    const POINT topRight{frame.right - 1, frame.top};
    const POINT rightFoot{rect.right - 1, sides.rightClosed ? rect.top + chamfer : frame.top};
    const POINT bottomRight{rect.right - 1, rect.bottom - 1};
    // Strokes share their corner pixels and the later one wins, so the bottom-left corner ends up
    // in the falling colour.
    Stroke(painter, bottomLeft, leftFoot, rising);
    Stroke(painter, leftFoot, topLeft, rising);
    Stroke(painter, topLeft, topRight, sides.rightClosed ? rising : falling);
    Stroke(painter, topRight, rightFoot, falling);
    Stroke(painter, rightFoot, bottomRight, falling);
    Stroke(painter, bottomRight, bottomLeft, falling);
}

}  // namespace

// ---- Skin and colours ----

void TORBAudioSelection2::GetSkinData() {
    TORBDrawItem2::GetSkinData();
    // An index of -1 and a record of another type both give null and are treated alike: the clip
    // draws without a skin.
    const auto* record = SkinIndex() == -1
                             ? nullptr
                             : dynamic_cast<const TORBAudioSelectionSkinData*>(
                                   Parent()->SkinData()->Controls()[static_cast<size_t>(SkinIndex())].get());
    if (record == nullptr) {
        ClearSkinIndex();
        // Once: the line may give another colour afterwards.
        if (fSavedWaveColor != Platform::clNone)
            SetWaveColor(std::exchange(fSavedWaveColor, Platform::clNone));
        return;
    }
    const TORBAudioSelectionSkinData& r = *record;
    // Four rects for each shape, in the order open, left open, closed, right open. The shape and
    // picture constants index this list, so the order here and there must change together.
    fSkinRects = {r.SkinRect,
                  r.ClRect,
                  r.ActivedRect,
                  r.DisabledRect,
                  r.LeftOpenRect,
                  r.LeftOpenClientRect,
                  r.LeftOpenSelectedRect,
                  r.LeftOpenDisabledRect,
                  r.ClosedRect,
                  r.ClosedClientRect,
                  r.ClosedSelectedRect,
                  r.ClosedDisabledRect,
                  r.RightOpenRect,
                  r.RightOpenClientRect,
                  r.RightOpenSelectedRect,
                  r.RightOpenDisabledRect};
    // Four points for each shape in the same shape order; DrawSkinImageRect passes them on in the
    // order they are stored.
    fSkinPoints = {r.LTPoint,   r.RTPoint,   r.LBPoint,   r.RBPoint,  r.LTLOPoint, r.RTLOPoint,
                   r.LBLOPoint, r.RBLOPoint, r.LTCPoint,  r.RTCPoint, r.LBCPoint,  r.RBCPoint,
                   r.LTROPoint, r.RTROPoint, r.LBROPoint, r.RBROPoint};
    fSavedWaveColor = GetWaveColor();
    SetWaveColor(r.WaveColor);
}

Platform::TColor TORBAudioSelection2::GetWaveColor() const {
    return UsesSkinColors() ? Parent()->SkinData()->cHighLight : fWaveColor;
}

void TORBAudioSelection2::SetWaveColor(Platform::TColor color) {
    if (color == fWaveColor) return;
    fWaveColor = color;
    // The editor receives plain RGB. clNone stands for no colour and leaves the editor's own
    // setting alone.
    if (fEditor && color != Platform::clNone) fEditor->setColorDigitalWaveform(Platform::ColorToRGB(color));
    // The cached pictures carry the old colour, so they are rendered anew before the redraw.
    GetAudioBitmap();
    RedrawMe();
}

// ---- The view window and the cache ----

void TORBAudioSelection2::SetChamfer(int32_t chamfer) {
    if (chamfer == fChamfer) return;
    fChamfer = chamfer;
    // Edges snap within the chamfer, and the cached pictures are as high as
    // the clip below it: both follow at once.
    SetInternalParam();
    // Only emptied here: DrawItem renders the cache again when it finds it empty.
    fWaveBitmaps.clear();
    if (fOpened) SetEnvelopeRect(0);
    RedrawMe();
}

void TORBAudioSelection2::SetInternalParam() {
    // Without a parent hook the old values stay, and a window not yet known remains unknown.
    if (!OnGetParentParametr) return;
    fChamferSamples = FrameToSample(Ask(ipPixelToLen, fChamfer));
    fViewStartSample = FrameToSample(Ask(ipScalePoint, RulerPoint::StartView));
    fViewEndSample = FrameToSample(Ask(ipScalePoint, RulerPoint::EndView));
}

void TORBAudioSelection2::Zoom() {
    // Width and window length are remembered before the base call and SetInternalParam replace
    // them; the test at the end compares against them.
    const int32_t width = DrawWidth();
    const int64_t window = fViewEndSample - fViewStartSample;
    TORBSelection2::Zoom();
    // Must come before the finer chamfer below, which overwrites the one set here. A chamfer worth
    // 0.4 frames is 705 samples at 44100 samples and 25 frames a second, a length that whole
    // frames cannot express.
    SetInternalParam();
    // The chamfer in samples without rounding the pixels to whole frames first.
    fChamferSamples =
        OnGetFloatParentParametr
            ? static_cast<int64_t>(std::trunc(OnGetFloatParentParametr(
                  ipDivFramerate, OnGetFloatParentParametr(ipPixelToLen, fChamfer) * AudioRate)))
            : int64_t{fChamfer} * AudioRate;
    // The pictures show the whole file, so scrolling at the same scale keeps them; only a new
    // scale or clip width calls for rendering.
    if (fViewEndSample - fViewStartSample != window || DrawWidth() != width) GetAudioBitmap();
}

void TORBAudioSelection2::SetDrawRect(const RECT& rect, bool fromPixels) {
    const int32_t height = DrawHeight();
    TORBSelection2::SetDrawRect(rect, fromPixels);
    // The height of a picture follows from the clip's height, so a mere move keeps the cache.
    if (DrawHeight() != height) GetAudioBitmap();
}

void TORBAudioSelection2::SetEnvelopeRect(int edge) {
    // A closed clip or one without a chamfer has no slopes to leave room for, so the base
    // placement serves.
    if (!fOpened || fChamfer < 1) {
        TORBSelection2::SetEnvelopeRect(edge);
        return;
    }
    PlaceEnvelopes(edge, DrawRect().top + fChamfer, DrawRect().top);
}

void TORBAudioSelection2::GetAudioBitmap() {
    if (WindowUnknown(*this)) SetInternalParam();
    const int64_t samples = SamplesCount();
    // The pixel width of one whole repetition at the current scale. DrawWaveSection measures its
    // source part with the same conversion, so both agree.
    const int32_t width = samples > 0 ? PixelLength(*this, SampleToFrame(samples)) : 0;
    // The height below the chamfer shared among the channels: a height of 60 with chamfer 10 and
    // two channels gives 25 each.
    const int32_t band = AudioChannelCount > 0 ? (DrawHeight() - fChamfer) / AudioChannelCount : 0;
    // Cleared before the tests, so that a failed one leaves an empty cache, which tells
    // DrawWaveSection to draw straight from the editor.
    fWaveBitmaps.clear();
    if (!fOpened || samples <= 0 || fChamfer == 0 || !IsVisible() ||
        samples >= fViewEndSample - fViewStartSample || width < 1 || band < 1)
        return;
    // The editor counts channels from 1, the vector from 0: channel 2 is picture 1.
    for (int32_t channel = 1; channel <= AudioChannelCount; ++channel)
        fWaveBitmaps.push_back(fEditor->render({0, 0, width, band}, 0, samples, channel, kOpaque));
}

// ---- Section layout ----

void TORBAudioSelection2::GetDrawParametr() {
    // The steps below divide by n, so an empty or closed file returns here and leaves the previous
    // layout in place.
    const int64_t n = SamplesCount();
    if (!fOpened || n <= 0) return;
    TORBAudioSections& s = fSections;
    // The visible part of the clip in timeline samples. As an example for the steps below, take n
    // = 1000, origin 0, from = 2300, to = 5400 and a last boundary at 9000.
    const int64_t from = std::max(fSelectionStartSample, fViewStartSample);
    const int64_t to = std::min(fSelectionStartSample + fSampleLength, fViewEndSample);
    s.FirstBoundary = fAudioOrigin;
    // Moves to the first boundary after from: 0 + (2300 / 1000 + 1) * 1000 = 3000. An origin equal
    // to from stays, and there is then no first section.
    if (s.FirstBoundary < from) s.FirstBoundary += ((from - s.FirstBoundary) / n + 1) * n;
    int64_t last = fLastBoundary;
    // Moves back by whole repetitions to a boundary before to: 9000 - (3600 / 1000 + 1) * 1000 =
    // 5000.
    if (last > to) last -= ((last - to) / n + 1) * n;
    // The file sample at which the first section starts: 1000 - 3000 + 2300 = 300, leaving 700
    // samples up to the boundary.
    s.FirstOffset = n - s.FirstBoundary + from;
    s.FirstLength = s.FirstBoundary - from;
    // On a boundary the formula gives n, one past the last sample of the file.
    if (s.FirstLength == 0) s.FirstOffset = 0;
    // The view or the clip may end before the first boundary. The section then stops short of the
    // file's end, and DrawFirstSection leaves its right side open.
    if (from + s.FirstLength > to) s.FirstLength = to - from;
    // In the example (5000 - 3000) / 1000 = 2 whole repetitions. It turns zero or negative when
    // none fits, and last is then pulled to the first boundary.
    s.FullCount = static_cast<int32_t>((last - s.FirstBoundary) / n);
    if (s.FullCount <= 0) {
        s.FullCount = 0;
        last = s.FirstBoundary;
    }
    s.FirstBoundaryPixel = PixelOfSample(*this, s.FirstBoundary);
    s.LastBoundaryPixel = s.FullCount > 0 ? PixelOfSample(*this, last) : s.FirstBoundaryPixel;
    // The first sample after the first section and the whole repetitions: 2300 + 700 + 2000 =
    // 5000, so the last section has 400 samples.
    const int64_t rest = from + s.FirstLength + s.FullCount * n;
    // A snapped end counts as lying on the boundary, so a few samples left over make no sliver of
    // a last section.
    if (rest >= to || rest >= fViewEndSample || fEndSnapped) {
        s.LastLength = 0;
        // The first section is then the only one and has to end where the clip is drawn to end,
        // not at the boundary's pixel.
        if (s.FullCount == 0) s.FirstBoundaryPixel = LastDrawRect().right;
    } else {
        s.LastLength = to - rest;
    }
    // Added last, because both sources of these pixels, the ruler and LastDrawRect, leave out the
    // header.
    s.FirstBoundaryPixel += HeaderWidth();
    s.LastBoundaryPixel += HeaderWidth();
}

void TORBAudioSelection2::GetFadeHeight(int32_t a, int32_t b) {
    // fadeIn is the pixel at which the fade-in ends, fadeOut the one at which the fade-out begins,
    // both from the clip's left edge like a and b.
    const int32_t fadeIn = FadeInPixels();
    const int32_t fadeOut = GetWidth() - FadeOutPixels();
    const int32_t c = fChamfer;
    const auto within = [](int32_t x, int32_t from, int32_t to) { return x >= from && x <= to; };
    // A negative value means an open side, or a joint left of the clip's edge. Insets whose fade
    // point lies on no slope here keep their value, since the other sections call this too.
    if (a >= 0) {
        // Follows the slope: with a = 50 and chamfer 10, a fade point at 53 is 7 pixels below the
        // top, and one at 60 is level with it.
        if (within(fadeIn, a, a + c)) FadeInLineInset = a + c - fadeIn;
        if (within(fadeOut, a, a + c)) FadeOutLineInset = a + c - fadeOut;
    }
    if (b >= 0) {
        // The mirrored slope: with b = 100 and chamfer 10, a point at 96 is 6 pixels below the
        // top.
        if (within(fadeIn, b - c, b)) FadeInLineInset = fadeIn + c - b;
        if (within(fadeOut, b - c, b)) FadeOutLineInset = fadeOut + c - b;
    }
}

// ---- Drawing ----

void TORBAudioSelection2::DrawItem(QImage* image) {
    if (!DrawAccepted || image == nullptr) return;
    if (WindowUnknown(*this)) SetInternalParam();
    // Without audio, or with neither chamfer nor skin, there are no sections to draw and the base
    // draws a plain clip.
    if (!fOpened || !fEditor || (fChamfer == 0 && SkinIndex() == -1)) {
        TORBSelection2::DrawItem(image);
        return;
    }
    const RECT rect = Shifted(LastDrawRect(), HeaderWidth());
    // Disabled takes precedence over selected. DrawSection fills with these two colours where no
    // skin picture is drawn.
    if (!Enabled()) {
        fFillColor = GetDisabledColor();
        fEndFillColor = GetEndDisabledColor();
    } else if (Selected()) {
        fFillColor = GetSelectedColor();
        fEndFillColor = GetEndSelectedColor();
    } else {
        fFillColor = GetBackColor();
        fEndFillColor = GetEndBackColor();
    }
    // The cache stays empty while the file does not fit into the view; the sections then draw
    // through the editor.
    if (fWaveBitmaps.empty()) GetAudioBitmap();
    {
        // Lives in a block of its own: Qt allows one active painter on a picture, and the base
        // call and the caption below paint on the same one.
        const LentPainter painter(fWaveGraphics, image);
        GetDrawParametr();
        fDrawingLastSection = false;
        DrawFirstSection(image, rect);
        if (fSections.FullCount > 0) DrawFullSection(image, rect);
        DrawLastSection(image, rect);
    }
    // Calls the base explicitly, since this class's own override would paint the waveform once
    // more over the finished sections.
    TORBSelection2::DrawInternalArea(image, rect);
    QPainter painter(image);
    DrawCaption(painter, {rect.left, fChamfer, rect.right, rect.bottom});
}

void TORBAudioSelection2::DrawInternalArea(QImage* image, const RECT& rect) {
    const int64_t n = SamplesCount();
    if (image != nullptr && fOpened && n > 0) {
        // The file position of the clip's start, as the reads take it.
        const int64_t start = fSelectionStartSample;
        // The second modulo keeps the result positive: a start 300 samples before the origin with
        // n = 1000 gives -300, then 700.
        const int64_t position = ((start - fAudioOrigin) % n + n) % n;
        // Samples hidden to the left of the view are skipped, and the length is then cut at the
        // view's end.
        const int64_t skip = start < fViewStartSample ? fViewStartSample - start : 0;
        int64_t length = fSampleLength - skip;
        if (start < fViewEndSample) length = std::min(length, fViewEndSample - start - skip);
        const LentPainter painter(fWaveGraphics, image);
        DrawWaveSection(image, rect, skip + position, length);
    }
    TORBSelection2::DrawInternalArea(image, rect);
}

void TORBAudioSelection2::DrawFirstSection(QImage* image, const RECT& rect) {
    const TORBAudioSections& s = fSections;
    if (s.FirstLength <= 0) return;
    const RECT section{rect.left, rect.top, s.FirstBoundaryPixel, rect.bottom};
    // Closed only when the section really reaches the end of the file; if the view or the clip
    // ends earlier, the side is a plain cut.
    const bool rightClosed = s.FirstOffset + s.FirstLength == SamplesCount();
    // Set before DrawSection because DrawWaveForm reads it to decide whether to leave room for the
    // border on the right.
    fDrawingLastSection = s.FullCount == 0 && s.LastLength == 0;
    DrawSection(image, section, false, rightClosed, s.FirstOffset, s.FirstLength);
    GetFadeHeight(-1, rightClosed ? OwnPixel(*this, section.right) : -1);
}

void TORBAudioSelection2::DrawFullSection(QImage* image, const RECT& rect) {
    const TORBAudioSections& s = fSections;
    const int64_t n = SamplesCount();
    int32_t left = s.FirstBoundaryPixel;
    // Draws one repetition from left to the given pixel and moves left there, so neighbours share
    // the joint without a gap.
    const auto repetition = [&](int32_t right) {
        DrawSection(image, {left, rect.top, right, rect.bottom}, true, true, 0, n);
        GetFadeHeight(OwnPixel(*this, left), OwnPixel(*this, right));
        left = right;
    };
    int64_t boundary = s.FirstBoundary + n;
    // Places all but the last repetition: with a count of 3, a first boundary at 3000 and n =
    // 1000, the right edges are 4000 and 5000. The last one ends at the pixel GetDrawParametr
    // stored.
    for (int32_t i = 1; i < s.FullCount; ++i, boundary += n)
        repetition(PixelOfSample(*this, boundary) + HeaderWidth());
    fDrawingLastSection = s.LastLength == 0;
    repetition(s.LastBoundaryPixel);
}

void TORBAudioSelection2::DrawLastSection(QImage* image, const RECT& rect) {
    const TORBAudioSections& s = fSections;
    if (s.LastLength == 0) return;
    fDrawingLastSection = true;
    // Starts at file sample 0 because its left edge is a boundary; the right edge is the clip's
    // own and stays open.
    DrawSection(image, {s.LastBoundaryPixel, rect.top, rect.right, rect.bottom}, true, false, 0,
                s.LastLength);
    GetFadeHeight(OwnPixel(*this, s.LastBoundaryPixel), -1);
}

void TORBAudioSelection2::DrawSection(QImage* image, const RECT& rect, bool leftClosed, bool rightClosed,
                                      int64_t offset, int64_t length) {
    const RECT visible = Shifted(LastDrawRect(), HeaderWidth());
    // Returns before save(), so that save and restore stay paired. Sections outside the drawn clip
    // cost nothing.
    if (rect.right <= rect.left || rect.right <= visible.left || rect.left >= visible.right) return;
    // Needs the painter lent by DrawItem; outside such a block the pointer is null.
    QPainter& painter = *fWaveGraphics;
    painter.save();
    // A slope cut to fit may reach a pixel past the section.
    painter.setClipRect(Platform::ToQRect(rect));
    const int32_t width = rect.right - rect.left;
    const SectionSides sides{leftClosed, rightClosed};
    const SectionFrame frame = FrameOf(rect, fChamfer, leftClosed, rightClosed);
    RECT wave = rect;
    // When the skin has no usable picture, the section is filled like one without a skin, and the
    // waveform starts below the chamfer.
    if (SkinIndex() == -1 || !DrawSkinImageRect(image, leftClosed, rightClosed, rect)) {
        if (width > 1)
            FillSection(painter, rect, frame, fChamfer, sides, {fFillColor, fEndFillColor, Gradient()});
        wave.top += fChamfer;
    }
    // Up to two pixels are taken up by the borders and leave no room for a waveform.
    if (width > 2) {
        const int64_t n = SamplesCount();
        // A closed right side is the end of the file.
        if (rightClosed) length = leftClosed ? n : n - offset;
        DrawWaveSection(image, wave, leftClosed ? 0 : offset, length);
    }
    // Drawn after the waveform, so the border stays on top of it.
    if (SkinIndex() == -1) {
        const TColor pen =
            Selected() ? GetSelectedBorderColor() : (Enabled() ? GetBorderColor() : GetDisabledBorderColor());
        const bool raised = Style() == sRect3D;
        OutlineSection(painter, rect, frame, fChamfer, sides, raised ? Platform::clBtnHighlight : pen,
                       raised ? Platform::clBtnShadow : pen);
    }
    // Lifts the clip rect; otherwise the next section would be cut to this one.
    painter.restore();
}

bool TORBAudioSelection2::DrawSkinImageRect(QImage* image, bool leftClosed, bool rightClosed,
                                            const RECT& rect) {
    Q_ASSERT(fWaveGraphics != nullptr && fWaveGraphics->device() == image);
    size_t shape = leftClosed ? (rightClosed ? kClosedShape : kRightOpenShape)
                              : (rightClosed ? kLeftOpenShape : kOpenShape);
    const size_t state = !Enabled() ? kDisabledImage : (Selected() ? kSelectedImage : kImage);
    RECT source = fSkinRects[shape + state];
    // Falls back to the open shape in its normal state. The shape changes along with the picture,
    // so that client rect and points fit the picture used.
    if (IsEmptyRect(source)) {
        shape = kOpenShape;
        source = fSkinRects[kOpenShape + kImage];
    }
    // False makes DrawSection fill the section itself.
    if (IsEmptyRect(source)) return false;
    const std::optional<QImage> picture =
        StretchSkinPart(SkinPicture(),
                        {source, fSkinRects[shape + kClient], fSkinPoints[shape], fSkinPoints[shape + 1],
                         fSkinPoints[shape + 2], fSkinPoints[shape + 3]},
                        QSize(rect.right - rect.left, DrawHeight()));
    if (!picture) return false;
    fWaveGraphics->drawImage(QPoint(rect.left, rect.top), *picture);
    return true;
}

void TORBAudioSelection2::DrawWaveSection(QImage* image, const RECT& rect, int64_t offset, int64_t length) {
    if (fWaveBitmaps.empty()) {
        DrawWaveForm(image, rect, offset, length);
        return;
    }
    // From samples to whole frames to pixels, giving the column of the cached picture at which
    // this section begins.
    const int32_t sourceX = PixelLength(*this, WholeFrames(*this, offset));
    const int32_t sourceWidth = PixelLength(*this, WholeFrames(*this, length));
    // Less than one pixel of sound has nothing to copy.
    if (sourceWidth < 1) return;
    const auto channels = static_cast<int32_t>(fWaveBitmaps.size());
    const int32_t band = (rect.bottom - rect.top) / channels;
    for (int32_t i = 0; i < channels; ++i) {
        const QImage& picture = fWaveBitmaps[static_cast<size_t>(i)];
        // Scales the part to the section's width, which may differ from the source by rounding, as
        // both come from separate conversions.
        fWaveGraphics->drawImage(QRect(rect.left, rect.top + i * band, rect.right - rect.left, band), picture,
                                 QRect(sourceX, 0, sourceWidth, picture.height()));
    }
}

void TORBAudioSelection2::DrawWaveForm(QImage* image, const RECT& rect, int64_t offset, int64_t length) {
    Q_ASSERT(fWaveGraphics != nullptr && fWaveGraphics->device() == image);
    if (!fOpened || !fEditor) return;
    // One pixel of samples is left out where the border crosses the clip's
    // own ends.
    const int64_t perPixel = fChamfer != 0 ? fChamferSamples / fChamfer : 0;
    const int64_t before = fSelectionStartSample > fViewStartSample ? perPixel : 0;
    // Applies only to the section that ends the clip, and only when that end is inside the view.
    const int64_t after =
        fDrawingLastSection && fSelectionStartSample + fSampleLength < fViewEndSample ? perPixel : 0;
    RECT area{rect.left + (before != 0 ? 1 : 0), rect.top + 1, rect.right - (after != 0 ? 1 : 0),
              rect.bottom - 1};
    const int64_t first = offset + before;
    const int64_t count = length - before - after;
    // A single channel takes the whole height; otherwise the channels are stacked in equal bands.
    if (fDrawType != datAllChannels) {
        fEditor->draw(*fWaveGraphics, area, first, count, static_cast<int32_t>(fChannel), kOpaque);
        return;
    }
    // Guards the division below.
    if (AudioChannelCount < 1) return;
    const int32_t band = (area.bottom - area.top) / AudioChannelCount;
    // Kept apart because area is moved from band to band: with a height of 50 and two channels,
    // the bands start at top and top + 25.
    const int32_t top = area.top;
    for (int32_t channel = 1; channel <= AudioChannelCount; ++channel) {
        area.top = top + (channel - 1) * band;
        area.bottom = area.top + band;
        fEditor->draw(*fWaveGraphics, area, first, count, channel, kOpaque);
    }
}
