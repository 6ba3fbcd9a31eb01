// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/GdiShapes.h"
#include "platform/QtColor.h"
#include "platform/skin/SkinData.h"
#include "platform/skin/SkinImage.h"
#include "platform/skin/TransparentBlt.h"
#include "skinned/TimelineSkinRecords.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/ScaleSliderGeometry.h"
#include "timeline/TimelineDrawing.h"
#include "utils/TimeText.h"

using Platform::POINT;
using Platform::RECT;
using Platform::TColor;

namespace {

using Platform::ClampToFarPixel;
using Platform::Low32;

// Limits a 64-bit value to the 32-bit range, so a value that is too large stays at the nearest end
// instead of wrapping to the other sign.
int32_t Saturate32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Multiplies with the compiler's overflow check. On overflow neither factor can be zero, so
// comparing their signs is enough to pick the end of the range that the true product passed.
int64_t SaturatingProduct(int64_t a, int64_t b) {
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return product;
}

// TickRows and LabelTop both take the length from here, which keeps a label next to the end of its
// tick.
int32_t TickLength(bool major) {
    return major ? RulerGeometry::kMajorTick : RulerGeometry::kMinorTick;
}

// Labels and marker numbers are centred on their x and hang from their top.
void DrawCentredText(QPainter& painter, const TimelineFont& font, TColor color, const std::string& text,
                     int32_t x, int32_t top) {
    const QFontMetrics metrics(font.Font);
    const QString shown = QString::fromStdString(text);
    painter.setFont(font.Font);
    painter.setPen(Platform::OpaqueQtColor(color));
    // QPainter takes the y of the text's baseline, not of its top, so the ascent is added to make
    // the text hang from top.
    painter.drawText(QPoint(x - metrics.horizontalAdvance(shown) / 2, top + metrics.ascent()), shown);
}

// The skin record and the picture its images are cut from.
struct SkinLook {
    // This reference borrows the record from the ruler's skin, so a SkinLook must not be kept
    // longer than the skin; the drawing methods fetch one anew on each call.
    const TORBScaleSliderSkinData& Record;
    QImage Picture;
};

// An empty result means that the ruler has no skin record or no skin data, and callers then draw
// the plain look.
std::optional<SkinLook> LookOf(const TORBScaleSlider2& ruler) {
    const TORBScaleSliderSkinData* record = ruler.SkinRecord();
    if (record == nullptr || ruler.SkinData() == nullptr) return std::nullopt;
    return SkinLook{*record, ruler.SkinData()->Picture(record->PictureIndex)};
}

// Skin points such as LBPoint are given in the skin's own rows. Subtracting this height from such
// a y gives its offset from the bottom edge: y 36 in a rectangle 40 high is -4, four rows above
// the bottom, whatever the height of the band.
int32_t SkinRectHeight(const TORBScaleSliderSkinData& record) {
    return record.SkinRect.bottom - record.SkinRect.top;
}

// An image of the skin drawn with its transparent colour left out.
void DrawKeyed(QPainter& painter, const SkinLook& look, const RECT& source, const RECT& target) {
    Skin::TransparentBlt(painter, Platform::ToQRect(target), look.Picture, source,
                         look.Record.TransparentColor);
}

// The thumb or the moving cursor at x: the skin's image centred in the band,
// or the plain outline.
void DrawCursorShape(QImage& bitmap, const std::optional<SkinLook>& look, const RECT& image, const RECT& band,
                     int32_t x, int32_t halfWidth) {
    QPainter painter(&bitmap);
    // With a skin only image counts and halfWidth is ignored; without one it is the other way
    // round, so callers may then pass an empty image rectangle.
    if (look) {
        const RECT target =
            RulerGeometry::CentredImageRect(x, band, image.right - image.left, image.bottom - image.top);
        DrawKeyed(painter, *look, image, target);
        return;
    }
    const auto outline = RulerGeometry::ThumbOutline(x, band, halfWidth);
    // The canvas's own pen, which nothing before has changed.
    Platform::Polygon(painter, {outline.begin(), outline.end()}, Platform::clBlack, Platform::clBtnFace);
}

// The active marker takes the list's active colour in place of its own. clNone from either source
// falls back to green, so a marker is still drawn in a real colour.
TColor MarkerColor(const TORBMarker2& list, int index) {
    const TColor color = index == list.ActivedMarker() ? list.ColorActived() : list.GetMarkerColor(index);
    return color == Platform::clNone ? Platform::clGreen : color;
}

// The timeline's lines, when it asks for them.
void DrawParentLines(const TORBScaleSlider2& ruler, QImage& bitmap) {
    if (!ruler.OnGetParentParametr) return;
    QPainter painter(&bitmap);
    // The count is asked for again on every pass, so the callback must keep answering consistently
    // while the lines are drawn.
    for (int64_t i = 0; i < ruler.OnGetParentParametr(ipEditMarkCount, 0); ++i) {
        const int64_t v = ruler.OnGetParentParametr(ipEditMarkPos, i);
        // A negative position means there is no line to draw for this entry; the later entries are
        // still visited.
        if (v < 0) continue;
        const TColor color =
            ruler.OnGetParentColor ? ruler.OnGetParentColor(icpFullLineCursor, 0) : Platform::clGreen;
        // DrawLineFromParent expects an x in the parent's coordinates and subtracts the control's
        // own x again, so that offset is added here first.
        ruler.DrawLineFromParent(painter, v + ruler.x(), color);
    }
}

// One band, each part over the one before.
void DrawBand(const TORBScaleSlider2& ruler, QImage& bitmap, const RECT& band, bool main) {
    // The order decides what stays visible: background, selection, ticks and labels, lines,
    // markers, then the cursor and thumb on top. Each step opens its own QPainter on the bitmap
    // and ends it before returning, because a QImage can have only one active painter at a time.
    ruler.DrawScale(bitmap, band, main);
    ruler.DrawSelectArea(bitmap, band, main);
    ruler.DrawCaptions(bitmap, band, main, main ? ruler.MainScaleTicks() : ruler.ZoomScaleTicks());
    if (main) DrawParentLines(ruler, bitmap);
    ruler.DrawMarker(bitmap, ruler.Markers(), band, main);
    ruler.DrawMarker(bitmap, ruler.FixedMarkers(), band, main);
    ruler.ShowMoveCursor(bitmap, band, main);
    if (ruler.ShowThumb()) ruler.DrawThumb(bitmap, band, main);
}

// The step is truncated, so ticks can lie closer than 5 pixels and labels of
// a wide font would run into each other: the interval grows by whole
// multiples until neighbouring labels keep a small gap.
int64_t ClearLabelInterval(int64_t interval, int32_t labelWidth, double pixelsPerTick) {
    constexpr int32_t kLabelGap = 4;
    const double spacing = static_cast<double>(interval) * pixelsPerTick;
    // Without labels, or without any spacing to measure, the interval goes back unchanged, which
    // also keeps the division below away from zero.
    if (interval <= 0 || spacing <= 0) return interval;
    // With interval 10 and 5 pixels per tick, labels are 50 pixels apart. A label 120 wide needs
    // 124, and 124 / 50 rounds up to 3, giving interval 30. A label 40 wide gives factor 1 and
    // leaves the interval alone.
    return interval * static_cast<int64_t>(std::ceil((labelWidth + kLabelGap) / spacing));
}

}  // namespace

namespace RulerGeometry {

// With two bands the upper one gets half the height rounded down, so a height of 41 gives 20 rows
// to Main and 21 to Zoom. With one band Main takes everything and Zoom is left as Bands
// initialises it.
Bands LayOutBands(int32_t width, int32_t height, bool multiLine) {
    Bands bands;
    const int32_t split = multiLine ? height / 2 : height;
    bands.BandSplit = split;
    bands.Main = {0, 0, width, split};
    if (multiLine) bands.Zoom = {0, split, width, height};
    return bands;
}

// Finds how many positions one tick stands for, allowing about 5 pixels per tick after 3 are set
// aside. A band 503 wide holds 100 ticks, so a range of 1050 gives 1050 / 100 = 10. The step is at
// least 1 when a tick fits; 0 means the band is under 8 pixels wide, and LayOutTicks then returns
// no ticks.
int64_t TickStep(const RECT& band, int64_t start, int64_t end) {
    const int64_t ticks = (int64_t{band.right} - band.left - 3) / 5;
    if (ticks < 1) return 0;
    return std::max<int64_t>((end - start) / ticks, 1);
}

// Returns how many ticks lie between two labels, or 0 for no labels. The label width times 2.3 is
// compared with the pixels that 1000 ticks cover: a width of 40 needs about 92, and against 40
// pixels that is 10 * trunc(2.3 + 1) = 30. When there is room, fixed intervals of 30 or 15 apply.
int64_t LabelInterval(int32_t labelWidth, int64_t pixelsPer1000Ticks, int64_t step) {
    if (pixelsPer1000Ticks <= 0) return 0;
    // 2.3 as the single-precision value it has always been.
    const double needed = double{static_cast<float>(2.3)} * labelWidth;
    const auto pixels = static_cast<double>(pixelsPer1000Ticks);
    if (needed >= pixels) return 10 * static_cast<int64_t>(std::trunc(needed / pixels + 1.0));
    return step == 1 ? 30 : 15;
}

// Walks the multiples of the step through the visible range and turns each into a pixel column,
// with text for the major ones. For a band from 0 to 503 and a range from 0 to 1050, the step is
// 10 and position 210 lands on 210 * 500 / 1050 = 100.
std::vector<Tick> LayOutTicks(const TickInput& input) {
    const RECT& band = input.Band;
    const int64_t step = TickStep(band, input.Start, input.End);
    if (step == 0) return {};
    const int32_t pixels = band.right - band.left - 3;
    const int32_t span = Low32(input.End - input.Start);
    const int64_t interval = ClearLabelInterval(
        LabelInterval(input.LabelWidth, input.LengthToPixels(SaturatingProduct(1000, step)), step),
        input.LabelWidth, span > 0 ? static_cast<double>(step) * pixels / span : 0.0);
    // Ticks lie on multiples of step, counted from the one of MinPos; those a
    // whole tick or more before Start fall left of the band, so the walk
    // begins one tick before it.
    int64_t k = std::max((input.Start - input.MinPos) / step, input.Start / step - 1);
    std::vector<Tick> ticks;
    for (int64_t p = k * step; p < input.End; ++k, p += step) {
        const int64_t x = int64_t{band.left} + Platform::MulDiv(Low32(p - input.Start), pixels, span);
        // The walk may begin before Start, so ticks that fall outside the band are dropped here
        // and the loop goes on.
        if (x >= band.left && x < band.right) {
            // Major ticks are chosen by k, the tick's number counted from position zero, not by
            // its place on screen. At an unchanged step and interval, labels therefore stay on the
            // same positions while the view scrolls.
            const bool major = interval > 0 && k % interval == 0;
            ticks.push_back({static_cast<int32_t>(x), major, p, major ? input.LabelOf(p) : std::string()});
        }
        // The next position would lie beyond End. Leaving here avoids the addition in the loop
        // header, which could overflow when End is near the 64-bit limit.
        if (p > input.End - step) break;
    }
    return ticks;
}

// Scale type 0 shows the position itself and ignores milliseconds; every other type shows the time
// and ignores pos. The addition follows either text.
std::string LabelText(int64_t pos, int64_t milliseconds, int32_t scaleType, const std::string& addition) {
    const std::string text =
        scaleType == 0 ? std::to_string(Low32(pos)) : ZEZEVIVE::TimeToStr(Saturate32(milliseconds), 1);
    return text + addition;
}

// Both rows are inclusive, and the outermost row of the band stays free. With a band from 0 to 40
// and a length of 8, a hanging tick covers rows 1 to 7 and a standing one rows 32 to 38.
Rows TickRows(const RECT& band, bool major, bool hanging) {
    const int32_t length = TickLength(major);
    if (hanging) return {band.top + 1, band.top + length - 1};
    return {band.bottom - length, band.bottom - 2};
}

// A hanging tick has its label directly below it; a standing tick has the label above, with the
// text's height subtracted so that it ends where the tick begins.
int32_t LabelTop(const RECT& band, bool major, bool hanging, int32_t textHeight) {
    const int32_t length = TickLength(major);
    return hanging ? band.top + length : band.bottom - length - textHeight;
}

// The ends may come in either order, since a selection can be stored backwards. They are sorted as
// 64-bit values and only then narrowed, and one row is left free at the top and bottom.
RECT SelectArea(const RECT& band, int64_t startX, int64_t endX) {
    const auto [left, right] = std::minmax(startX, endX);
    return {ClampToFarPixel(left), band.top + 1, ClampToFarPixel(right), band.bottom - 1};
}

// The base lies on the band's edge and the tip points inwards. Only base corners are pulled inside
// the band, so near a side the triangle becomes lopsided while its tip stays exactly on x. Any
// mode other than mdtBottom is treated as top, so mdtBoth has to be split up beforehand, as
// DrawTriangle does.
std::array<POINT, 3> TriangleCorners(int32_t x, const RECT& band, ModeDrawTriangle mode) {
    const bool bottom = mode == mdtBottom;
    const int32_t edge = bottom ? band.bottom : band.top;
    const int32_t tip = bottom ? edge - kTriangleSize : edge + kTriangleSize;
    const auto inside = [&band](int32_t corner) {
        if (corner <= band.left) return band.left + 1;
        if (corner >= band.right) return band.right - 1;
        return corner;
    };
    return {{{inside(x - kTriangleSize), edge}, {x, tip}, {inside(x + kTriangleSize), edge}}};
}

// The outline is a box that narrows to a point below, with the first corner repeated at the end to
// close it. For a band from 0 to 34 the height is 30, which puts the top at 2, the shoulders at 20
// and the tip at 30.
std::array<POINT, 6> ThumbOutline(int32_t x, const RECT& band, int32_t halfWidth) {
    const int32_t height = band.bottom - band.top - 4;
    const int32_t top = band.top + 2;
    const int32_t shoulder = band.top + height * 2 / 3;
    const int32_t tip = band.top + height;
    return {{{x - halfWidth, top},
             {x - halfWidth, shoulder},
             {x, tip},
             {x + halfWidth, shoulder},
             {x + halfWidth, top},
             {x - halfWidth, top}}};
}

// An 11 by 20 image at x 50 in a band from 0 to 40 gets left 45 and top 10. An image taller than
// the band gets a negative offset and sticks out equally, to within a pixel, above and below.
RECT CentredImageRect(int32_t x, const RECT& band, int32_t width, int32_t height) {
    const int32_t left = x - width / 2;
    const int32_t top = band.top + (band.bottom - band.top - height) / 2;
    return {left, top, left + width, top + height};
}

RECT MarkerImageRect(int32_t x, int32_t baseline, int32_t width, int32_t height) {
    const int32_t left = x - width / 2;
    return {left, baseline - height, left + width, baseline};
}

// The x is the centre of the number, because DrawCentredText centres on it; the shift of 7 moves
// it off the marker's line. Vertically the number goes to the end of the band opposite the ticks.
POINT MarkerNumberOrigin(int32_t x, const RECT& band, bool hanging) {
    constexpr int32_t kAside = 7;
    constexpr int32_t kAboveBottom = 11;
    return {x + kAside, hanging ? band.bottom - kAboveBottom : band.top + 1};
}

// Both ends count as visible. The test takes the 64-bit pixel, so DrawMarker can narrow x to 32
// bits once it has passed.
bool MarkerVisible(int64_t x, int32_t width) {
    return x >= 0 && x <= width;
}

// Converts a pixel of the zoom band, which spans the selection, into the pixel of the same
// position on the full scale. With width 100, range 0 to 1000 and selection 200 to 700, a pixel is
// worth 10 positions in full and 5 in the selection. Pixel 60 then becomes 200 / 10 + 60 * 5 / 10
// = 50.
int32_t CarriedLineX(int32_t v, int64_t minPos, int64_t maxPos, int64_t startSelect, int64_t endSelect,
                     int32_t width) {
    const int32_t fullPerPixel = Platform::MulDiv(1, Low32(maxPos - minPos), width);
    const int32_t selectedPerPixel = Platform::MulDiv(1, Low32(endSelect - startSelect), width);
    const int32_t start = Platform::MulDiv(1, Low32(startSelect), fullPerPixel);
    const int32_t offset = Platform::MulDiv(v, selectedPerPixel, fullPerPixel);
    return Saturate32(int64_t{start} + offset);
}

}  // namespace RulerGeometry

// Draws exactly as the default image does; the choice between skinned and plain look is made
// inside the single drawing methods through LookOf.
void TORBScaleSlider2::CreateControlSkinImage(QImage& image) const {
    DrawControl(image);
}

void TORBScaleSlider2::CreateControlDefaultImage(QImage& image) const {
    DrawControl(image);
}

void TORBScaleSlider2::DrawControl(QImage& Bitmap) const {
    // A ready bitmap replaces all drawing, but only while no moving cursor is shown, as the cursor
    // has to be drawn afresh.
    if (fUpdateBitmap && fMoveCursorMode == 0) {
        QPainter painter(&Bitmap);
        // Source mode overwrites the target's pixels, alpha included, instead of blending the
        // ready bitmap with what was there.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, *fUpdateBitmap);
        return;
    }
    const RulerGeometry::Bands bands = RulerGeometry::LayOutBands(width(), height(), fMultiLine);
    // The layout is stored in members although the method is const. This must come before
    // DrawBand, because DrawLineFromParent reads MainRect and ZoomRect.
    BandSplit = bands.BandSplit;
    MainRect = bands.Main;
    ZoomRect = bands.Zoom;
    DrawBand(*this, Bitmap, MainRect, true);
    if (fMultiLine) DrawBand(*this, Bitmap, ZoomRect, false);
}

void TORBScaleSlider2::DrawScale(QImage& Bitmap, RECT Band, bool Main) const {
    const std::optional<SkinLook> look = LookOf(*this);
    QPainter painter(&Bitmap);
    if (!look) {
        Platform::FillRect(painter, Band, Platform::clBtnFace);
        DrawFrame3D(painter, Platform::clBtnShadow, fStyle != sRect3D, Band);
        return;
    }
    // The selection area covers the whole zoom band.
    if (!Main && fStartSelect != fEndSelect) return;
    const TORBScaleSliderSkinData& r = look->Record;
    // The background is built at the full width of the bitmap but only the height of this band,
    // then placed at the band's top.
    const QImage back =
        Skin::CreateSkinImage(look->Picture, r.SkinRect, r.LTPoint, r.RTPoint, r.LBPoint, r.RBPoint, r.ClRect,
                              QSize(Bitmap.width(), Band.bottom - Band.top));
    if (!back.isNull()) painter.drawImage(0, Band.top, back);
}

void TORBScaleSlider2::DrawSelectArea(QImage& Bitmap, RECT Band, bool Main) const {
    // Equal ends mean that nothing is selected.
    if (fStartSelect == fEndSelect) return;
    const auto [low, high] = std::minmax(fStartSelect, fEndSelect);
    // The main band shows where the selection lies within the full scale, while the zoom band is
    // itself the selection and is therefore filled from side to side.
    const int64_t left = Main ? PosToPixel(low, false, true) : Band.left;
    const int64_t right = Main ? PosToPixel(high, false, true) : Band.right;
    RECT area = RulerGeometry::SelectArea(Band, left, right);
    const std::optional<SkinLook> look = LookOf(*this);
    QPainter painter(&Bitmap);
    if (!look) {
        Platform::FillRect(painter, area, ChangeColor(Platform::clBtnFace, 30));
        return;
    }
    const TORBScaleSliderSkinData& r = look->Record;
    // The skin sets its own top and bottom margins in place of the one-row margin from SelectArea;
    // only left and right are kept. With LBPoint.y 36 and a skin height of 40, the area ends 4
    // rows above the band's bottom.
    area.top = Band.top + r.LTPoint.y;
    area.bottom = Band.bottom + r.LBPoint.y - SkinRectHeight(r);
    const QImage image =
        Skin::CreateSkinImage(look->Picture, r.SelectAreaRect, r.LTSAPoint, r.RTSAPoint, r.LBSAPoint,
                              r.RBSAPoint, r.ClSARect, QSize(area.right - area.left, area.bottom - area.top));
    if (!image.isNull()) painter.drawImage(area.left, area.top, image);
}

void TORBScaleSlider2::DrawCaptions(QImage& Bitmap, RECT Band, bool Main, bool Ticks) const {
    const Range range = MappingRange(Main);
    const QFontMetrics metrics(fFont.Font);
    RulerGeometry::TickInput input;
    input.Band = Band;
    input.Start = range.Start;
    input.End = range.End;
    input.MinPos = fMinPos;
    input.LabelWidth = metrics.horizontalAdvance(
        QString::fromStdString(RulerGeometry::LabelText(range.End, 0, fScaleType, {})));
    // LayOutTicks reaches the ruler only through these two functions. Both capture this, which is
    // fine because they are called before input goes out of scope.
    input.LengthToPixels = [this](int64_t length) { return dPosTodPixel(length); };
    input.LabelOf = [this](int64_t pos) {
        return RulerGeometry::LabelText(pos, FrameToTime(pos), fScaleType, fStringAddition);
    };
    const std::vector<RulerGeometry::Tick> ticks = RulerGeometry::LayOutTicks(input);
    QPainter painter(&Bitmap);
    for (const RulerGeometry::Tick& tick : ticks) {
        const RulerGeometry::Rows rows = RulerGeometry::TickRows(Band, tick.Major, Ticks);
        // Last is an inclusive row while a RECT excludes its right and bottom edges, hence the two
        // additions of 1; the tick is one pixel wide.
        Platform::FillRect(painter, {tick.X, rows.First, tick.X + 1, rows.Last + 1}, Platform::cl3DDkShadow);
        if (tick.Major)
            DrawCentredText(painter, fFont, fFont.Color, tick.Label, tick.X,
                            RulerGeometry::LabelTop(Band, true, Ticks, metrics.height()));
    }
}

void TORBScaleSlider2::DrawLineFromParent(QPainter& Canvas, int64_t X, TColor Color) const {
    const int64_t v = X - x();
    if (v < 0) return;
    const int32_t at = ClampToFarPixel(v);
    // With one band, or nothing selected, the same x serves the whole height and a single line is
    // enough.
    if (!fMultiLine || fStartSelect == fEndSelect) {
        DrawDashedLine(Canvas, Color, at, 0, height(), fCursorStyle);
        return;
    }
    // With a selection the two bands have different scales, so the line is split: the zoom band
    // keeps the given x, and the main band gets the x that CarriedLineX finds for the same
    // position.
    DrawDashedLine(Canvas, Color, at, ZoomRect.top, height(), fCursorStyle);
    const int32_t carried =
        RulerGeometry::CarriedLineX(at, fMinPos, fMaxPos, fStartSelect, fEndSelect, width());
    DrawDashedLine(Canvas, Color, carried, 0, MainRect.bottom, fCursorStyle);
}

void TORBScaleSlider2::DrawMarker(QImage& Bitmap, const TORBMarker2* List, RECT Band, bool Main) const {
    if (List == nullptr || List->GetCount() == 0) return;
    const std::optional<SkinLook> look = LookOf(*this);
    const bool ticks = Main ? fMainScaleTicks : fZoomScaleTicks;
    QPainter painter(&Bitmap);
    for (int i = 0; i < List->GetCount(); ++i) {
        const int64_t at = PosToPixel(List->GetMarker(i), false, Main);
        if (!RulerGeometry::MarkerVisible(at, width())) continue;
        const auto x = static_cast<int32_t>(at);
        if (look) {
            const TORBScaleSliderSkinData& r = look->Record;
            // The active image wins over the fixed one, so a fixed marker that is active looks
            // active.
            const RECT& image = i == List->ActivedMarker() ? r.ActivedMarkerRect
                                : List->GetFixed(i)        ? r.FixedMarkerRect
                                                           : r.MarkerRect;
            const int32_t baseline = height() + r.LBPoint.y - SkinRectHeight(r);
            DrawKeyed(painter, *look, image,
                      RulerGeometry::MarkerImageRect(x, baseline, image.right - image.left,
                                                     image.bottom - image.top));
            continue;
        }
        const TColor color = MarkerColor(*List, i);
        // A negative style means that the marker has none of its own and follows the ruler's
        // cursor style.
        const int style = List->GetStyle(i) < 0 ? fCursorStyle : List->GetStyle(i);
        DrawDashedLine(painter, color, x, Band.top, Band.bottom, style);
        if (List->GetDigit(i)) {
            const POINT origin = RulerGeometry::MarkerNumberOrigin(x, Band, ticks);
            DrawCentredText(painter, fFont, color, std::to_string(i + 1), origin.x, origin.y);
        }
        // The pen is set again because DrawCentredText changes it. Width 0 is Qt's cosmetic pen,
        // one pixel wide under any scaling; together with the brush it gives DrawTriangle its
        // outline and fill.
        painter.setPen(QPen(Platform::OpaqueQtColor(color), 0));
        painter.setBrush(Platform::OpaqueQtColor(color));
        DrawTriangle(painter, x, Band, Main ? mdtTop : mdtBottom);
    }
}

// Draws with the pen and brush already set on the canvas. Smoothing is switched off only between
// save and restore, so the caller's render hints come back unchanged.
void TORBScaleSlider2::DrawTriangle(QPainter& Canvas, int32_t X, RECT Band, ModeDrawTriangle Mode) const {
    if (Mode == mdtBoth) {
        DrawTriangle(Canvas, X, Band, mdtTop);
        DrawTriangle(Canvas, X, Band, mdtBottom);
        return;
    }
    QPolygon triangle;
    for (const POINT& corner : RulerGeometry::TriangleCorners(X, Band, Mode))
        triangle << Platform::ToQPoint(corner);
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.drawPolygon(triangle, Qt::OddEvenFill);
    Canvas.restore();
}

void TORBScaleSlider2::ShowMoveCursor(QImage& Bitmap, RECT Band, bool Main) const {
    // Mode 0 means that no cursor is being moved; it is the same test that lets DrawControl use
    // the ready bitmap.
    if (fMoveCursorMode == 0) return;
    const std::optional<SkinLook> look = LookOf(*this);
    DrawCursorShape(Bitmap, look, look ? look->Record.MoveCursorRect : RECT{}, Band,
                    ClampToFarPixel(PosToPixel(fMoveCursorPos, false, Main)),
                    RulerGeometry::kMoveCursorHalfWidth);
}

// Marks fSelectPos in the given band, using the same shape code as the moving cursor. Whether a
// thumb is wanted at all is not checked here but by the caller, as DrawBand does with ShowThumb.
void TORBScaleSlider2::DrawThumb(QImage& Bitmap, RECT Band, bool Main) const {
    const std::optional<SkinLook> look = LookOf(*this);
    DrawCursorShape(Bitmap, look, look ? look->Record.CursorRect : RECT{}, Band,
                    ClampToFarPixel(PosToPixel(fSelectPos, false, Main)), RulerGeometry::kThumbHalfWidth);
}
