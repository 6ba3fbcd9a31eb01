// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The timeline's answers to the requests of its ruler, container and rows,
// and the conversions between audio samples, frames and seconds.
#include <limits>

#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"
#include "timeline/TimelineDrawing.h"

using Platform::Low32;
using Platform::SaturateToInt64;
using Platform::TColor;

namespace {

using Real = long double;

// How much darker than the base colour the ruler's lines are drawn.
constexpr int kCursorShade = -90;
// Like its neighbours, this is handed to ChangeColor as the delta on BaseColor in GetParentColor,
// so the lines follow the skin or the container's background.
constexpr int kMoveCursorShade = -70;
constexpr int kSelectionEdgeShade = -50;

// A list index from a request's value; -1 for one no list can hold, so a
// huge value never wraps onto a real entry.
int ListIndex(int64_t value) {
    // The range is tested before the cast: 4294967296 narrowed straight to int would typically
    // become entry 0, but here it gives -1.
    return value >= 0 && value <= std::numeric_limits<int>::max() ? static_cast<int>(value) : -1;
}

// A ruler without a list counts as having no markers, so the count requests need no null test of
// their own.
int MarkerCount(const TORBMarker2* list) {
    return list != nullptr ? list->GetCount() : 0;
}

// The marker's own dash style, or the ruler's when it has none.
int64_t MarkerStyle(const TORBScaleSlider2& ruler, const TORBMarker2* list, int64_t index) {
    // Style 0 is a real style, so only a negative one, or a missing list, falls back to the
    // ruler's.
    const int style = list != nullptr ? list->GetStyle(ListIndex(index)) : -1;
    return style >= 0 ? style : ruler.CursorStyle();
}

// The last argument is true for a ruler with one band and false for one with two. FloatPixel
// passes the same flags, so both conversions ask for the same band.
int64_t Pixel(const TORBScaleSlider2& ruler, int64_t position) {
    return ruler.PosToPixel(position, false, !ruler.MultiLine());
}

double FloatPixel(const TORBScaleSlider2& ruler, int64_t position) {
    return ruler.FloatPosToPixel(position, false, !ruler.MultiLine());
}

// Equal ends mean that nothing is selected; there is no separate flag for it.
bool SelectionEmpty(const TORBScaleSlider2& ruler) {
    return ruler.StartSelect() == ruler.EndSelect();
}

// With two bands the rows show the selection, else the view.
bool RowsShowSelection(const TORBScaleSlider2& ruler) {
    return ruler.MultiLine() && !SelectionEmpty(ruler);
}

// Only a missing list is answered with -1 here. An index too large for int still reaches
// GetMarker, as -1.
int64_t MarkerPixel(const TORBScaleSlider2& ruler, const TORBMarker2* list, int64_t index) {
    return list != nullptr ? Pixel(ruler, list->GetMarker(ListIndex(index))) : -1;
}

// Decodes one number that carries several kinds of request. The named points are matched first;
// then numbers from FirstMarker upward are marker pixels and numbers from FirstMarkerStyle
// downward are marker styles. Marker 3 is therefore FirstMarker + 3, and its style
// FirstMarkerStyle - 3.
int64_t PointOf(const TORBScaleSlider2& ruler, int64_t point) {
    switch (point) {
        // The view's start and end must make the same choice, or the rows would get one edge from
        // the selection and the other from the view.
        case RulerPoint::StartView:
            return RowsShowSelection(ruler) ? ruler.StartSelect() : ruler.StartView();
        case RulerPoint::EndView:
            return RowsShowSelection(ruler) ? ruler.EndSelect() : ruler.EndView();
        case RulerPoint::MinPosPixel:
            return Pixel(ruler, ruler.MinPos());
        case RulerPoint::MaxPosPixel:
            return Pixel(ruler, ruler.MaxPos());
        case RulerPoint::MinPos:
            return ruler.MinPos();
        case RulerPoint::MaxPos:
            return ruler.MaxPos();
        case RulerPoint::SelectPosPixel:
            return Pixel(ruler, ruler.SelectPos());
        case RulerPoint::MoveCursorPos:
            // -1 tells the asker that no move cursor is in use; FloatPointOf gives the position
            // whatever the mode.
            return ruler.MoveCursorMode() != 0 ? ruler.MoveCursorPos() : -1;
        case RulerPoint::StartSelectPixel:
            // An empty selection has no edges to draw, so both edge requests answer -1 instead of
            // two equal pixels.
            return SelectionEmpty(ruler) ? -1 : Pixel(ruler, ruler.StartSelect());
        case RulerPoint::EndSelectPixel:
            return SelectionEmpty(ruler) ? -1 : Pixel(ruler, ruler.EndSelect());
        case RulerPoint::CursorStyle:
            return ruler.CursorStyle();
        case RulerPoint::EndViewPixel:
            return Pixel(ruler, ruler.EndView());
        case RulerPoint::StartViewPixel:
            return Pixel(ruler, ruler.StartView());
        case RulerPoint::Enabled:
            return ruler.Enabled() ? 1 : 0;
        case RulerPoint::Visible:
            return ruler.isHidden() ? 0 : 1;
        default:
            break;
    }
    // The range tests must stay behind the switch, since a named point may not be taken for a
    // marker number.
    if (point >= RulerPoint::FirstMarker)
        return MarkerPixel(ruler, ruler.Markers(), point - RulerPoint::FirstMarker);
    if (point <= RulerPoint::FirstMarkerStyle)
        return MarkerStyle(ruler, ruler.Markers(), RulerPoint::FirstMarkerStyle - point);
    // What is left, -6 to -9, asks for the pixel of the number itself.
    return Pixel(ruler, point);
}

// Positions rather than the rows' choice, and pixels as fractions.
double FloatPointOf(const TORBScaleSlider2& ruler, int64_t point) {
    switch (point) {
        // Unlike PointOf, the view's ends ignore the selection here, even with two bands.
        case RulerPoint::StartView:
            return static_cast<double>(ruler.StartView());
        case RulerPoint::EndView:
            return static_cast<double>(ruler.EndView());
        case RulerPoint::MinPosPixel:
            return FloatPixel(ruler, ruler.MinPos());
        case RulerPoint::MaxPosPixel:
            return FloatPixel(ruler, ruler.MaxPos());
        case RulerPoint::SelectPosPixel:
            return FloatPixel(ruler, ruler.SelectPos());
        case RulerPoint::MoveCursorPos:
            return static_cast<double>(ruler.MoveCursorPos());
        case RulerPoint::StartSelectPixel:
            return FloatPixel(ruler, ruler.StartSelect());
        case RulerPoint::EndSelectPixel:
            return FloatPixel(ruler, ruler.EndSelect());
        default:
            break;
    }
    // A marker is answered with its position, where PointOf gives its pixel.
    if (point >= RulerPoint::FirstMarker) {
        const TORBMarker2* list = ruler.Markers();
        return list != nullptr
                   ? static_cast<double>(list->GetMarker(ListIndex(point - RulerPoint::FirstMarker)))
                   : -1;
    }
    // This test has to come before the call below: PointOf would answer Enabled with 1 or 0, and
    // the numbers under it with a pixel.
    if (point <= RulerPoint::Enabled && point >= RulerPoint::ValuePixelLast) return -1;
    return static_cast<double>(PointOf(ruler, point));
}

// One value carries two requests: from 0 up it is an index and asks for the pixel, below 0 it asks
// for a style. -1 means the style of marker 0 and -3 that of marker 2. -1 - value cannot overflow,
// because even the smallest int64_t maps onto the largest.
int64_t FixedMarker(const TORBScaleSlider2& ruler, int64_t value) {
    const TORBMarker2* list = ruler.FixedMarkers();
    if (value >= 0) return MarkerPixel(ruler, list, value);
    return MarkerStyle(ruler, list, -1 - value);
}

// A rate of 0 leaves the value as it is, as the ruler's FrameToTime does.
Real DivFramerate(const TORBScaleSlider2& ruler, Real value) {
    // At 25 frames per second 250 becomes 10. The zero test avoids a division by zero.
    const double rate = ruler.RecalcFramerate();
    return rate == 0 ? value : value / rate;
}

// There is no exception for a rate of 0 here: the result is then 0, so this undoes DivFramerate
// only for other rates.
Real MulFramerate(const TORBScaleSlider2& ruler, Real value) {
    return value * ruler.RecalcFramerate();
}

// A null skin and an empty one both count as no skin, which sends the callers to their plain
// colours.
bool HasSkin(const Skin::SkinData* skin) {
    return skin != nullptr && !skin->Empty();
}

// The list's colour for the marker at index: the active marker in the
// active colour, one outside the list in the default colour.
TColor MarkerColor(const TORBMarker2& list, int64_t index) {
    // The -1 for an oversized index fails the same range test as a negative one, so GetMarkerColor
    // is asked only for entries the list holds.
    const int marker = ListIndex(index);
    if (marker < 0 || marker >= list.GetCount()) return list.ColorDefault();
    return marker == list.ActivedMarker() ? list.ColorActived() : list.GetMarkerColor(marker);
}

}  // namespace

// Answers an integer request by its code; what value means, and the unit of the answer, depend on
// that code. Without a ruler every request returns its value unchanged, even the ones that would
// run a command. An unknown code gives -1, which is also a regular answer of some requests.
int64_t TORBTimeLine2::GetParentParametr(TORBTLIntParam code, int64_t value) {
    if (fScale == nullptr) return value;
    const TORBScaleSlider2& ruler = *fScale;
    switch (code) {
        case ipEditMarkCount:
            return fContainer->EditMarks()->GetCount();
        case ipEditMarkPos:
            return EditMarkPos(value);
        case ipScalePointCount:
            // This is one past the last marker's point number, in the numbering PointOf decodes:
            // with 3 markers the last one is FirstMarker + 2.
            return RulerPoint::FirstMarker + MarkerCount(ruler.Markers());
        case ipScalePoint:
            return PointOf(ruler, value);
        case ipPosToPixel:
            return Pixel(ruler, value);
        case ipLenToPixel:
            return ruler.dPosTodPixel(value);
        case ipPixelToPos:
            return ruler.PixelToPos(value, false, !ruler.MultiLine());
        case ipPixelToLen:
            return ruler.dPixelTodPos(value);
        case ipHeadChanged:
            // The flag is raised before the call, so it is already set while IsHeadChange runs.
            // The -1 returned is no sign of failure.
            fHeadChanged = true;
            IsHeadChange();
            return -1;
        case ipDivFramerate:
            // The division runs in floating point and is brought back to int64_t only at the end,
            // so a large intermediate value cannot overflow an integer.
            return SaturateToInt64(DivFramerate(ruler, Real(value)));
        case ipMulFramerate:
            return SaturateToInt64(MulFramerate(ruler, Real(value)));
        case ipCommand:
            // The answer is 0 whether or not RunCommand knew the command.
            RunCommand(value);
            return 0;
        case ipFixedMarkCount:
            return MarkerCount(ruler.FixedMarkers());
        case ipFixedMarker:
            return FixedMarker(ruler, value);
        default:
            return -1;
    }
}

// The fractional twin of GetParentParametr. Positions, pixels and indices use the value converted
// to an integer, while the frame rate conversions use the value itself: 30 divided at 25 frames
// per second gives 1.2. Commands and fixed markers are not served here and answer -1.
double TORBTimeLine2::GetFloatParentParametr(TORBTLIntParam code, double value) {
    if (fScale == nullptr) return value;
    const TORBScaleSlider2& ruler = *fScale;
    const int64_t whole = SaturateToInt64(value);
    switch (code) {
        case ipEditMarkCount:
        case ipScalePointCount:
        case ipHeadChanged:
            return static_cast<double>(GetParentParametr(code, whole));
        case ipEditMarkPos:
            return static_cast<double>(EditMarkPos(whole));
        case ipScalePoint:
            return FloatPointOf(ruler, whole);
        case ipPosToPixel:
            return FloatPixel(ruler, whole);
        case ipLenToPixel:
            return ruler.FloatdPosTodPixel(whole);
        case ipPixelToPos:
            return ruler.FloatPixelToPos(whole, true, !ruler.MultiLine());
        case ipPixelToLen:
            return ruler.FloatdPixelTodPos(whole);
        case ipDivFramerate:
            return static_cast<double>(DivFramerate(ruler, value));
        case ipMulFramerate:
            return static_cast<double>(MulFramerate(ruler, value));
        default:
            return -1;
    }
}

// A mark is only meaningful while the mouse operation that set it runs.
int64_t TORBTimeLine2::EditMarkPos(int64_t index) const {
    const TORBMarker2& marks = *fContainer->EditMarks();
    const int mark = ListIndex(index);
    // The range test also catches ListIndex's -1, so GetMarker sees only existing marks.
    if (mark < 0 || mark >= marks.GetCount() || fContainer->MouseState == msIdle) return -1;
    return marks.GetMarker(mark);
}

// The ruler's requests to the rows; an unknown command does nothing rather
// than open a bracket nobody closes.
void TORBTimeLine2::RunCommand(int64_t command) {
    switch (command) {
        case TimelineCommand::BeginUpdate:
            fContainer->BeginUpdate();
            break;
        case TimelineCommand::EndUpdate:
            fContainer->EndUpdate();
            break;
        case TimelineCommand::BeginMoveCursor:
            // In both directions the flag changes before the container is told, so whatever runs
            // inside that call meets the new state.
            fMoveCursorActive = true;
            fContainer->BeginMoveCursor();
            break;
        case TimelineCommand::EndMoveCursor:
            fMoveCursorActive = false;
            fContainer->EndMoveCursor();
            break;
        case TimelineCommand::RedrawFullCursor:
            // This command is DrawMoveCursor with an extra first step: the rows are invalidated
            // only when the full cursor is on, and the cursor is drawn either way.
            if (fFullCursor) fContainer->InvalidateTL();
            [[fallthrough]];
        case TimelineCommand::DrawMoveCursor:
            // fScale needs no test on this path because GetParentParametr returns early without a
            // ruler. Another caller would have to check it first.
            fContainer->DrawMoveCursor(fScale->MoveCursorPos());
            break;
        default:
            break;
    }
}

TColor TORBTimeLine2::GetParentColor(TORBTLIntColorParam code, int64_t index) const {
    switch (code) {
        case icpCursor:
            return ChangeColor(BaseColor(), kCursorShade);
        case icpMoveCursor:
            return ChangeColor(BaseColor(), kMoveCursorShade);
        case icpSelectionEdge:
            return ChangeColor(BaseColor(), kSelectionEdgeShade);
        case icpFullLineCursor:
            return fContainer->ColorFullLineCursor;
        case icpMarker:
            // Without a ruler or a list the marker colour falls through to the face colour at the
            // end.
            if (fScale != nullptr && fScale->Markers() != nullptr)
                return MarkerColor(*fScale->Markers(), index);
            break;
        case icpFixedMarker:
            if (fScale != nullptr && fScale->FixedMarkers() != nullptr)
                return MarkerColor(*fScale->FixedMarkers(), index);
            break;
        case icpBase:
            return BaseColor();
        default:
            break;
    }
    // This looks at the timeline's own skin, while BaseColor looks at the container's.
    return HasSkin(SkinData()) ? SkinData()->cBtnFace : Platform::clBtnFace;
}

// The container's skin wins over its BackColor, so a skin changes all the shades derived from this
// colour.
TColor TORBTimeLine2::BaseColor() const {
    const Skin::SkinData* skin = fContainer->SkinData();
    return HasSkin(skin) ? skin->cBtnFace : fContainer->BackColor;
}

// Conversions.

int64_t TORBTimeLine2::SampleToFrame(int64_t samples) const {
    // Samples times frame rate over audio rate: 96000 samples at 48000 Hz and 25 frames per second
    // are 50 frames. The operands are reduced to 32 bits first.
    if (fScale == nullptr) return samples;
    return Platform::MulDiv(Low32(samples), Platform::TruncToInt32(fScale->RecalcFramerate()), fAudioRate);
}

// Reverses SampleToFrame by swapping the two rates: 50 frames become 96000 samples again. Without
// a ruler there is no frame rate, and the number passes through.
int64_t TORBTimeLine2::FrameToSample(int64_t frames) const {
    if (fScale == nullptr) return frames;
    return Platform::MulDiv(Low32(frames), fAudioRate, Platform::TruncToInt32(fScale->RecalcFramerate()));
}

// Seconds depend on the audio rate alone, so no ruler is needed: 144000 samples at 48000 Hz are 3
// seconds.
int64_t TORBTimeLine2::SampleToTime(int64_t samples) const {
    return Platform::MulDiv(Low32(samples), 1, fAudioRate);
}

// The reverse product: 3 seconds at 48000 Hz are 144000 samples.
int64_t TORBTimeLine2::TimeToSample(int64_t seconds) const {
    return Platform::MulDiv(Low32(seconds), fAudioRate, 1);
}
