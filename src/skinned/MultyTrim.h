// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QSize>
#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Types.h"
#include "platform/skin/SkinCustomControl.h"
#include "skinned/ControlStyles.h"
#include "skinned/MultyTrimLists.h"

class QContextMenuEvent;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QResizeEvent;
class QWheelEvent;
class TNCTMultyTrimSkinData;

// Where the thumb sits: centred on the track, or a small thumb above it.
enum TNCTMTThumbType : uint8_t {
    ttTop = 0,
    ttCenter = 1,
};

// The parts the bar offers to OnCustomDraw before drawing them.
enum MTTypeDraw : uint8_t {
    tdScale = 0,
    tdLeftBoundary = 1,
    tdRightBoundary = 2,
    tdSelection = 3,
    tdFadeIn = 4,
    tdFadeOut = 5,
    tdMarker = 6,
    tdThumb = 7,
    tdZoomStart = 8,
    tdZoomEnd = 9,
    tdZoomArea = 10,
    tdZoomLink = 11,
};

// What lies under a point of the bar. HitTest gives the codes of the lower
// scale negated; the view handles and the zoom area exist only above.
enum TNCTMTHitCode : int32_t {
    htNone = 0,
    htThumb = 1,
    htSelStart = 2,
    htSelEnd = 3,
    htFadeIn = 4,
    htFadeOut = 5,
    htZoomStart = 6,
    htZoomEnd = 7,
    htZoomArea = 8,
    htMarker = 9,
    htFixedMarker = 10,
};

// A hit code (signed by scale) and, for ranges and markers, the item's index.
struct TNCTMTHit {
    int32_t Code = htNone;
    int Index = 0;
    bool operator==(const TNCTMTHit&) const = default;
};

// A vertical band of the bar in upper-scale pixels: top inside, bottom just
// outside.
struct TNCTMTBand {
    int32_t Top = 0;
    int32_t Bottom = 0;
    bool operator==(const TNCTMTBand&) const = default;
};

// The bar's events; Sender is the bar.
using TNCTMTNotifyEvent = std::function<void(QObject* sender)>;
using TNCTMTIndexEvent = std::function<void(QObject* sender, int index)>;
// Acept, true on entry, set false refuses the step.
using TNCTMTChangingSelectionEvent =
    std::function<void(QObject* sender, int index, TORBTLSelChanging changeType, int32_t sPos, int32_t ePos,
                       int32_t fIn, int32_t fOut, bool& Acept)>;
// The handler may change NewValue.
using TNCTMTChangingMarkerEvent = std::function<void(QObject* sender, int index, int32_t& NewValue)>;
// Cnv draws the part's image (the thumb's own image for a skinned thumb), rc
// the part's rect in it; clearing DefaultDraw keeps the bar from drawing it.
using TNCTMTCustomDrawEvent = std::function<void(QObject* sender, MTTypeDraw type, int index, bool upScale,
                                                 QPainter& Cnv, Platform::RECT rc, bool& DefaultDraw)>;
using TNCTMTMouseEvent =
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
using TNCTMTMouseMoveEvent = std::function<void(QObject* sender, Qt::KeyboardModifiers shift, int x, int y)>;
using TNCTMTKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using TNCTMTKeyPressEvent = std::function<void(QObject* sender, char32_t& key)>;

// The skinned horizontal position bar: one value (the play position) as a
// thumb on a track, ranges with optional fades and point markers on the same
// track. With ShowZoom a second, lower scale magnifies the view
// StartView..EndView, which a zoom area on the upper scale shows and moves.
// Drawn from its "multytrim" record (default name "VUZMultyTrim") or, without
// one, with plain shapes. Owns its range and marker lists; owned by its parent
// widget. GUI thread only.
class TNCTMultyTrim : public Skin::SkinCustomControl {
    Q_OBJECT

public:
    // The screen cursors the bar registers and shows.
    static constexpr int32_t crMTHand = 15;
    static constexpr int32_t crMTMoveV = 22;
    static constexpr int32_t crMTMoveR = 23;
    static constexpr int32_t crMTMoveL = 24;
    static constexpr int32_t crMTMoveH = 25;
    static constexpr int32_t crMTCloseHand = 26;
    static constexpr int32_t crMTMoveLB = 27;
    static constexpr int32_t crMTMoveRB = 28;
    static constexpr int32_t crMTMove = 29;
    static constexpr int32_t crMTMove2 = 30;
    // Handle tolerances in pixels, toward a range's inside and outside.
    static constexpr int32_t kInwardTolerance = 10;
    static constexpr int32_t kOutwardTolerance = 1;

    explicit TNCTMultyTrim(QWidget* parent = nullptr);
    ~TNCTMultyTrim() override;

    // Value and range. Values are clamped, never refused.
    int32_t Value() const { return fValue; }
    // Clamped into MinValue..MaxValue; OnChange after the repaint request
    // when it changed.
    void SetValue(int32_t value);
    int32_t MinValue() const { return fMinValue; }
    // Pulls Value up to it and clears the hover; the layout stays.
    void SetMinValue(int32_t value);
    int32_t MaxValue() const { return fMaxValue; }
    // Pulls Value down to it; the layout stays.
    void SetMaxValue(int32_t value);
    // Ordered; Value and the view are clamped into it.
    void SetRange(int32_t a, int32_t b);
    int32_t StartView() const { return fStartView; }
    void SetStartView(int32_t value);
    int32_t EndView() const { return fEndView; }
    void SetEndView(int32_t value);
    // Both ends clamped into the range, then ordered.
    void SetView(int32_t a, int32_t b);

    // Settings.
    // Height of the default selection bar and size of a default marker.
    uint32_t SizeSelectBar() const { return fSizeSelectBar; }
    void SetSizeSelectBar(uint32_t value);
    bool UseFade() const { return fUseFade; }
    // Switches the fades of every range.
    void SetUseFade(bool value);
    bool ShowThumb() const { return fShowThumb; }
    void SetShowThumb(bool value);
    bool MoveThumbIfMoveSelection() const { return fMoveThumbIfMoveSelection; }
    void SetMoveThumbIfMoveSelection(bool value);
    bool MoveThumbIfMoveMarker() const { return fMoveThumbIfMoveMarker; }
    void SetMoveThumbIfMoveMarker(bool value);
    bool ShowBoundaryThumb() const { return fShowBoundaryThumb; }
    void SetShowBoundaryThumb(bool value);
    bool ShowZoom() const { return fShowZoom; }
    // Asks the skin for the height again, lays out, OnChangeLinesCount.
    void SetShowZoom(bool value);
    bool JumpWhenClick() const { return fJumpWhenClick; }
    void SetJumpWhenClick(bool value);
    bool CanFocused() const { return fCanFocused; }
    // Also whether the bar takes the focus (Tab and click).
    void SetCanFocused(bool value);
    bool MouseSupport() const { return fMouseSupport; }
    void SetMouseSupport(bool value);
    bool MoveZoomAreaByMouse() const { return fMoveZoomAreaByMouse; }
    void SetMoveZoomAreaByMouse(bool value);
    bool MoveMarkerByMouse() const { return fMoveMarkerByMouse; }
    void SetMoveMarkerByMouse(bool value);
    TNCTMTThumbType ThumbType() const { return fThumbType; }
    void SetThumbType(TNCTMTThumbType value);
    // Not owned; opens on the context-menu event when set.
    QMenu* PopupMenu() const { return fPopupMenu; }
    void SetPopupMenu(QMenu* menu);

    // The lists, owned by the bar; their changes repaint it.
    TNCTMTSelections* Selections() const { return fSelections.get(); }
    TNCTMTMarkers* Markers() const { return fMarkers.get(); }
    int SelectedMarker() const { return fSelectedMarker; }
    // OnSelectMarker when the index changes; repaints.
    void SelectMarker(int index);

    // Mappings. Upper maps MinValue..MaxValue, otherwise the view (the whole
    // range while the view is empty). Without offset they convert lengths.
    // A track under 1 px gives its left edge (0 without offset).
    int32_t ValueToPixel(int64_t value, bool upper, bool clamp, bool offset) const;
    // The lower scale with ShowZoom from half the height down. A track under
    // 1 px gives the scale's low value (0 without offset).
    int32_t PixelToValue(int32_t x, int32_t y, bool offset) const;
    // The same on the scale given.
    int32_t PixelToScaleValue(int32_t x, bool upper, bool offset) const;

    // What lies under (x, y); the thumb also while hidden.
    TNCTMTHit HitTest(int32_t x, int32_t y) const;

    // Layout, in control pixels; the bands and the track in upper-scale
    // pixels, the lower scale's moved down by LowerBandShift.
    const Platform::RECT& UpperScaleRect() const { return fUpperScale; }
    // Empty without ShowZoom.
    const Platform::RECT& LowerScaleRect() const { return fLowerScale; }
    const Platform::RECT& TrackRect() const { return fTrack; }
    // Empty without ShowZoom.
    const Platform::RECT& ZoomAreaRect() const { return fZoomArea; }
    TNCTMTBand ThumbBand() const { return fThumbBand; }
    TNCTMTBand MarkerBand() const { return fMarkerBand; }
    int32_t LowerBandShift() const { return fLowerScale.top - fTrack.top; }
    int32_t GetThumbWidth() const;
    // Recomputes every rect and band, then repaints.
    void UpdateLayout();

    // Input state: the value of the handle under the pointer (MinValue - 1
    // for none), the drag code (signed by scale, 0 idle), the range dragged.
    int64_t HoverValue() const { return fHoverValue; }
    int32_t DragCode() const { return fDragCode; }
    int DragIndex() const { return fDragIndex; }
    bool ThumbDragged() const { return fThumbDragged; }

    // Skin.
    int32_t GetSkinData() override;
    void ChangeSkinData() override;
    // The skin's size for the bar: with a record the skin image's height,
    // with ShowZoom two track bands and the gap between them.
    void CalcSize(int32_t& width, int32_t& height) const;
    // Null without a "multytrim" record.
    const TNCTMultyTrimSkinData* SkinRecord() const;
    // The record's height while it asks for one.
    QSize sizeHint() const override;

    // Mouse input in control pixels, as the events give it; public for
    // scripted tests.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    void MouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    // One step per event, only while focused with CanFocused: a positive
    // delta steps down, 0 does nothing. False when it did nothing.
    bool MouseWheel(int delta);

    // Events.
    TNCTMTNotifyEvent OnChange;
    TNCTMTNotifyEvent OnLastChange;
    TNCTMTNotifyEvent OnEndChangingValue;
    TNCTMTNotifyEvent OnStartDragButton;
    TNCTMTChangingSelectionEvent OnChangingSelection;
    TNCTMTIndexEvent OnChangeSelection;
    TNCTMTChangingMarkerEvent OnChangingMarker;
    TNCTMTIndexEvent OnChangeMarker;
    TNCTMTIndexEvent OnSelectMarker;
    TNCTMTNotifyEvent OnChangeLinesCount;
    TNCTMTCustomDrawEvent OnCustomDraw;
    // Kept for owners; the bar raises neither.
    TNCTMTIndexEvent OnInsertSelection;
    TNCTMTIndexEvent OnDeleteSelection;
    TNCTMTMouseEvent OnMouseDown;
    TNCTMTMouseMoveEvent OnMouseMove;
    TNCTMTMouseEvent OnMouseUp;
    TNCTMTNotifyEvent OnResize;
    TNCTMTKeyEvent OnKeyDown;
    TNCTMTKeyPressEvent OnKeyPress;
    TNCTMTKeyEvent OnKeyUp;

protected:
    // Both draw the whole bar through DrawScales.
    void CreateControlSkinImage(QImage& image) const override;
    void CreateControlDefaultImage(QImage& image) const override;
    // AlphaBlend fades the skinned thumb only.
    bool AlphaBlendsWholeImage() const override { return false; }

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // A skin image with its nine-slice corners and client rect: the range
    // body's and the fades' images.
    struct ImageGroup {
        Platform::RECT Source;
        Platform::RECT Client;
        Platform::POINT LT;
        Platform::POINT RT;
        Platform::POINT LB;
        Platform::POINT RB;
    };

    // Layout (MultyTrim.cpp).
    void ScaleRange(bool upper, int64_t& lo, int64_t& hi) const;
    bool LowerScaleAt(int32_t y) const;
    void CalcScaleRects();
    void CalcTrackRect();
    void CalcZoomArea();
    void CalcThumbBand();
    void CalcMarkerBand();
    // The thumb's images come from the skin (a record with a small thumb).
    bool SkinThumb() const;
    // What HitTest finds at value xv with the tolerances as value spans:
    // a range's handle, a marker, a view handle (y in upper-scale pixels).
    TNCTMTHit HitSelections(int64_t xv, int64_t inward, int64_t outward) const;
    TNCTMTHit HitMarkers(int64_t xv, int64_t inward) const;
    int32_t HitViewHandles(int64_t xv, int64_t inward, int64_t y) const;
    void RegisterCursors();

    // What the drawing asks of the skin (MultyTrim.cpp).
    // Skin-drawn: a record and a non-empty skin rect of its own.
    bool SkinDrawn() const;
    // Ranges from the skin: skin data, not empty, a record.
    bool SelectionsSkinDrawn() const;
    // The skin's button face, else clBtnFace.
    Platform::TColor FaceColor() const;
    // The record's picture; null without a record.
    QImage SkinPicture() const;
    // The body's images are the fade group's, the fades' the selection group's.
    ImageGroup SelectionGroup() const;
    ImageGroup FadeGroup() const;
    // OnCustomDraw's DefaultDraw for the part; true without a handler.
    bool CustomDraw(MTTypeDraw type, int index, bool upScale, QPainter& Cnv, const Platform::RECT& rc) const;

    // Drawing (MultyTrimDrawing.cpp); Cnv draws on the control's image.
    void DrawScales(QImage& image) const;
    void DrawScaleBackground(QPainter& Cnv, bool upper) const;
    void DrawDefaultBackground(QPainter& Cnv, const Platform::RECT& r) const;
    void DrawSkinBackground(QPainter& Cnv, bool upper) const;
    void DrawSelections(QPainter& Cnv, bool upper) const;
    void DrawDefaultSelections(QPainter& Cnv, bool upper) const;
    void DrawSkinSelections(QPainter& Cnv, bool upper) const;
    void DrawDefaultBoundaries(QPainter& Cnv, int index, int32_t xs, int32_t xe, bool upper, int32_t yTop,
                               int32_t h) const;
    void DrawSkinBoundaries(QPainter& Cnv, int index, int32_t xs, int32_t xe, bool upper,
                            int32_t yCentre) const;
    void DrawSkinSelectionPart(QPainter& Cnv, const Platform::RECT& target, const ImageGroup& group,
                               bool leftShown, bool rightShown) const;
    void DrawHoverLine(QPainter& Cnv, bool upper) const;
    void DrawZoomLink(QPainter& Cnv) const;
    void DrawZoomFunnel(QPainter& Cnv) const;
    void DrawDefaultZoomHandles(QPainter& Cnv) const;
    void DrawSkinZoomHandles(QPainter& Cnv) const;
    void DrawSkinZoomArea(QPainter& Cnv) const;
    void DrawThumb(QPainter& Cnv, bool upper) const;
    void DrawDefaultThumb(QPainter& Cnv, const Platform::RECT& rc, bool active) const;
    void DrawSkinThumb(QPainter& Cnv, const Platform::RECT& rc, bool active, bool upper) const;
    void DrawMarkers(QPainter& Cnv, bool upper) const;
    void DrawDefaultMarker(QPainter& Cnv, int index, int32_t x, const Platform::RECT& r, bool upper) const;
    void DrawSkinMarker(QPainter& Cnv, int index, int32_t x, const Platform::RECT& r, bool upper) const;

    // Input (MultyTrimInput.cpp).
    // Where a handle's step puts the dragged range.
    struct Positions {
        int64_t Start;
        int64_t End;
        int64_t FadeIn;
        int64_t FadeOut;
    };
    // The value under x on the scale a drag began on, clamped to that scale.
    int32_t DragValue(int64_t x) const;
    void DragStep(int32_t x);
    // A step of handle h (a hit code) of the dragged range s toward v.
    void DragHandle(int32_t h, const TNCTMTSelection& s, int64_t v);
    // Offers the dragged range's step (its handle to v) to OnChangingSelection
    // and applies it when accepted; the thumb follows an accepted step when
    // asked to.
    void StepSelection(TORBTLSelChanging changeType, int64_t v, const Positions& to);
    void DragMarker(int32_t v);
    void DragViewEdge(int32_t x);
    void DragZoomArea(int32_t x);
    // The previous range's End (MinValue for the first), the next range's
    // Start (MaxValue for the last).
    int32_t PreviousEnd(int index) const;
    int32_t NextStart(int index) const;
    // Hover value, cursor and the fixed-marker state for a pointer at rest.
    void Hover(int32_t x, int32_t y);
    // Where a click that moved nothing puts Value.
    int32_t ClickValue(int32_t h, int32_t x, int32_t y) const;

    // Values and settings.
    int32_t fValue = 0;
    int32_t fMinValue = 0;
    int32_t fMaxValue = 9000;
    int32_t fStartView = 0;
    int32_t fEndView = 9000;
    uint32_t fSizeSelectBar = 10;
    bool fUseFade = false;
    bool fShowThumb = true;
    bool fMoveThumbIfMoveSelection = false;
    bool fMoveThumbIfMoveMarker = false;
    bool fShowBoundaryThumb = false;
    bool fShowZoom = false;
    bool fJumpWhenClick = true;
    bool fCanFocused = false;
    bool fMouseSupport = true;
    bool fMoveZoomAreaByMouse = true;
    bool fMoveMarkerByMouse = true;
    TNCTMTThumbType fThumbType = ttCenter;
    QPointer<QMenu> fPopupMenu;

    std::unique_ptr<TNCTMTSelections> fSelections;
    std::unique_ptr<TNCTMTMarkers> fMarkers;
    int fSelectedMarker = 0;

    // Layout.
    Platform::RECT fUpperScale;
    Platform::RECT fLowerScale;
    Platform::RECT fTrack;
    Platform::RECT fZoomArea;
    TNCTMTBand fThumbBand;
    TNCTMTBand fMarkerBand;

    // Drag state.
    int32_t fDragCode = htNone;
    // The range dragged, kept until mouse-up.
    int fDragIndex = 0;
    int32_t fGrabOffset = 0;
    bool fThumbDragged = false;
    bool fMarkerMoved = false;
    // Anything moved during this press: a drag, not a click.
    bool fMoved = false;
    int32_t fPressValue = 0;
    // The button of a press on the bar whose release has not come yet.
    Qt::MouseButton fHeldButton = Qt::NoButton;
    // 64 bits so that MinValue - 1 never overflows.
    int64_t fHoverValue = -1;

    // The height the skin asks for; 0 while it asks for none.
    int32_t fSkinHeight = 0;
    bool fInGetSkinData = false;
    // The skinned scale's image, kept until a resize or a skin change.
    mutable QImage fBackground;
};
