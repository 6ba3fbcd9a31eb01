// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Types.h"
#include "timeline/TimelineParams.h"

class QPainter;

// How an envelope joins its points.
enum TORBTLEnvelopeType : uint8_t {
    etConstant = 0,  // the first point's value over the whole width
    etLine = 1,      // a straight line through exactly two points
    etPolyline = 2,  // straight pieces through every point
    etBezier = 3,    // a smooth curve sampled from cubic pieces
};

// One control point: x a position counted from the selection's start, y a value.
struct TORBPoint {
    TORBPoint() = default;
    TORBPoint(int64_t px, float py) : x(px), y(py) {}
    bool operator==(const TORBPoint&) const = default;

    int64_t x = 0;
    float y = 0.0f;
};

// A curve of control points laid over one timeline selection, which owns it,
// gives it its rectangle, draws it, routes the mouse to it, and multiplies
// sound by it. Positions become pixels through OnParentParam; while that is
// not connected they are used as they are. GUI thread.
class TORBEnvelope2 {
public:
    // What HitTest found.
    static constexpr int kHitPoint = 2003;
    static constexpr int kHitCurve = 2004;
    static constexpr int kBezierSamples = 32;

    explicit TORBEnvelope2(TORBTLEnvelopeType type);

    // Points and values; an index out of range reads 0 and changes nothing.
    int GetCountNew() const { return static_cast<int>(fPoints.size()); }
    int64_t GetValueX(int index) const;
    float GetValueY(int index) const;
    TORBPoint GetValue(int index) const;
    void SetValueX(int index, int64_t x);
    void SetValueY(int index, float y);
    void SetValue(int index, const TORBPoint& point);
    int AddPoint(int64_t x, float y);
    void DeletePoint(int index);

    float MinY() const { return fMinY; }
    float MaxY() const { return fMaxY; }
    void SetMinY(float value);
    void SetMaxY(float value);
    TORBTLEnvelopeType Type() const { return fType; }
    void SetType(TORBTLEnvelopeType type);
    int LineWidth() const { return fLineWidth; }
    int PointRadius() const { return fPointRadius; }
    void SetLineWidth(int width);
    void SetPointRadius(int radius);

    // Line and point colours while enabled, disabled, and selected. A
    // change redraws only when the state draws with that colour.
    Platform::TColor LineColor() const { return fLineColors[kNormal]; }
    Platform::TColor DisabledLineColor() const { return fLineColors[kDisabled]; }
    Platform::TColor SelectedLineColor() const { return fLineColors[kSelected]; }
    Platform::TColor PointColor() const { return fPointColors[kNormal]; }
    Platform::TColor DisabledPointColor() const { return fPointColors[kDisabled]; }
    Platform::TColor SelectedPointColor() const { return fPointColors[kSelected]; }
    void SetColor(Platform::TColor color) { StoreColor(fLineColors[kNormal], color, kNormal); }
    void SetDisabledColor(Platform::TColor color) { StoreColor(fLineColors[kDisabled], color, kDisabled); }
    void SetSelectedColor(Platform::TColor color) { StoreColor(fLineColors[kSelected], color, kSelected); }
    void SetPointColor(Platform::TColor color) { StoreColor(fPointColors[kNormal], color, kNormal); }
    void SetDisabledPointColor(Platform::TColor color) {
        StoreColor(fPointColors[kDisabled], color, kDisabled);
    }
    void SetSelectedPointColor(Platform::TColor color) {
        StoreColor(fPointColors[kSelected], color, kSelected);
    }

    bool Visible() const { return fVisible; }
    bool Enabled() const { return fEnabled; }
    bool Selected() const { return fSelected; }
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    void SetSelected(bool selected);
    bool Applied() const { return fApplied; }
    void SetApplied(bool applied) { fApplied = applied; }
    int HeaderWidth() const { return fHeaderWidth; }
    void SetHeaderWidth(int width) { fHeaderWidth = width; }
    int ClipTop() const { return fClipTop; }
    void SetClipTop(int top) { fClipTop = top; }

    bool Zoomed() const { return fZoomed; }
    bool Recalc() const { return fRecalc; }
    void Zoom();
    void RedrawMe(bool recalc);

    int HitIndex() const { return fHitIndex; }
    int AnchorIndex() const { return fAnchorIndex; }
    int CurrentIndex() const { return fCurrentIndex; }
    int ExternDirection() const { return fExternDirection; }
    int GrowDirection() const { return fGrowDirection; }
    int BezierCount() const { return fBezierCount; }
    int BezierSamples() const { return fBezierSamples; }
    const std::vector<float>& BezierX() const { return fBezierX; }
    const std::vector<float>& BezierY() const { return fBezierY; }
    int64_t VisibleLeft() const { return fVisibleLeft; }
    int64_t VisibleRight() const { return fVisibleRight; }
    const Platform::RECT& DrawRect() const { return fRect; }

    // Evaluation. With inValues x is a position and the answer a value;
    // without, x is a pixel offset from the rectangle's left edge and the
    // answer a pixel row.
    float GetCurrentValue(double x, bool inValues);
    float GetEnvelopeValue(double position) { return GetCurrentValue(position, true); }
    // value × the curve at position, truncated toward zero and held to int32.
    // Whether the envelope is applied at all is its caller's concern.
    int32_t GetParam(int64_t position, int64_t value);
    // Bracket a run of evaluations at non-decreasing positions, so that the
    // smooth curve is searched on from where the last one ended.
    void StartReadEnv();
    void EndReadEnv();
    bool Reading() const { return fReading; }
    float LineValueBetweenPoint(int i1, int i2, int64_t x, bool inValues);
    float BezierValueBetweenPoint(int64_t x, bool inValues);
    int FindIndex(int64_t x, bool inValues);
    int CreateBezierArray();

    // Values and pixel rows inside the rectangle, and lengths between them.
    float EnvelopeToPoint(float value) const;
    float PointToEnvelope(int32_t y) const;
    int32_t EnvelopeLenToPointLen(int64_t length) const;
    int64_t PointLenToEnvelopeLen(int32_t length) const;

    // Mouse editing in the owner's pixels, the rectangle's space.
    int HitTest(Platform::POINT point);
    int SetPointValueByCoordinate(int index, int32_t x, int32_t y);
    int AddPointByCoordinate(int32_t x, int32_t y);
    int InternalAddPointByCoordinate(int32_t x, int32_t y);
    void StartMoveLine(int32_t x, int32_t y);
    void MoveLine(int32_t x, int32_t y);
    void EndMoveLine() {}

    // Layout and drawing. An edge resize is BeginExternChange, any number
    // of SetDrawRect, then EndExternChange.
    void SetDrawRect(const Platform::RECT& rect);
    void Draw(QPainter& painter, int unused);
    void BeginExternChange(bool fromRight);
    void EndExternChange();

    std::function<void()> OnRedraw;
    TORBTLGetParentParametr OnParentParam;

private:
    // The three states that each have their own pair of colours.
    enum ColorUse : size_t { kNormal, kDisabled, kSelected };

    ColorUse InUse() const { return !fEnabled ? kDisabled : (fSelected ? kSelected : kNormal); }
    int64_t Ask(TORBTLIntParam code, int64_t value) const { return AskParent(OnParentParam, code, value); }
    bool InRange(int index) const { return index >= 0 && index < GetCountNew(); }
    bool IsTwoPointType() const { return fType == etConstant || fType == etLine; }
    bool HasSamples() const;
    int32_t Row(float value) const;
    void StoreColor(Platform::TColor& field, Platform::TColor color, ColorUse use);
    void AnchorFollowsRightEdge(int64_t width, bool grew);
    void AnchorFollowsLeftEdge(int64_t shift);
    void DrawSamples(QPainter& painter);
    void DrawSegments(QPainter& painter, int first);
    void DrawPoints(QPainter& painter, int first);

    TORBTLEnvelopeType fType;
    std::vector<TORBPoint> fPoints;
    std::vector<float> fBezierX;
    std::vector<float> fBezierY;
    Platform::RECT fRect;
    bool fVisible = true;
    bool fEnabled = true;
    bool fSelected = false;
    bool fZoomed = false;
    bool fRecalc = true;
    bool fApplied = true;
    bool fReading = false;
    int fReadCursor = 0;
    int fHeaderWidth = 0;
    int fClipTop = 0;
    int fGrowDirection = 0;
    int fHitIndex = -1;
    int fAnchorIndex = -1;
    int fCurrentIndex = -1;
    int fExternDirection = 0;
    int fBezierCount = 0;
    int fBezierSamples = kBezierSamples;
    int fLineWidth = 2;
    int fPointRadius = 3;
    int64_t fSavedEndX = 0;
    float fSavedEndY = 0.0f;
    // The segment drag: rows of its two points, the mouse's start row, and
    // the index of its second point.
    int32_t fMoveRow1 = 0;
    int32_t fMoveStartY = 0;
    int32_t fMoveRow2 = 0;
    int fMoveIndex = -1;
    float fMinY = 0.0f;
    float fMaxY = 1.0f;
    int64_t fVisibleLeft = 0;
    int64_t fVisibleRight = 0;
    std::array<Platform::TColor, 3> fLineColors{Platform::clBlack, Platform::clBtnFace, Platform::clBtnFace};
    std::array<Platform::TColor, 3> fPointColors{Platform::RGB(255, 0, 0), Platform::clBtnFace,
                                                 Platform::clBtnFace};
};
