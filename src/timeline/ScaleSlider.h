// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <Qt>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Types.h"
#include "platform/XmlDom.h"
#include "platform/skin/SkinCustomControl.h"
#include "skinned/ControlStyles.h"
#include "timeline/ScaleSliderGeometry.h"
#include "timeline/TimelineFont.h"
#include "timeline/TimelineParams.h"

class QPainter;
class TORBMarker2;
class TORBScaleSliderSkinData;

// A key-down notification as the ruler hands it to OnWMChar; a handler that
// sets Result keeps it from going on to OnKeyDown.
struct TMessage {
    int Key = 0;
    Qt::KeyboardModifiers Modifiers;
    int64_t Result = 0;
};

// The ruler's events; Sender is its EventSender.
using TORBSSNotifyEvent = std::function<void(QObject* sender)>;
using TORBSSMouseEvent =
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
using TORBSSMouseMoveEvent = std::function<void(QObject* sender, Qt::KeyboardModifiers shift, int x, int y)>;
using TORBSSKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using TORBSSKeyPressEvent = std::function<void(QObject* sender, char32_t& key)>;
using TORBSSWMCharEvent = std::function<void(QObject* sender, TMessage& msg)>;
// newValue holds the low 32 bits of the new position; it is not read back.
using TORBSSMarkerPosChangingEvent = std::function<void(QObject* sender, int index, int32_t& newValue)>;
// x is the marker's index when the drag began, y its index now.
using TORBSSMarkerPosChangeEvent = std::function<void(QObject* sender, int x, int y)>;
using TORBSSPosChangingEvent =
    std::function<void(QObject* sender, int64_t changeType, int64_t left, int64_t top)>;
// The timeline's hooks without arguments.
using TORBSSHook = std::function<void()>;

// The time ruler above the timeline's rows. It maps positions (64-bit frame
// numbers in [MinPos, MaxPos]) to pixels for the whole timeline, shows a
// view, a selection with its cursor, two marker lists (not owned) and a
// moving cursor, zooms and scrolls, and turns mouse input into changes of
// these. One band, or with MultiLine a main band over a zoom band that
// magnifies the selection. The timeline owns it when it adopts it, installs
// its hooks and becomes the Sender of its events; a ruler may also stand
// alone. GUI thread only.
class TORBScaleSlider2 : public Skin::SkinCustomControl {
    Q_OBJECT

public:
    explicit TORBScaleSlider2(QWidget* parent = nullptr);
    ~TORBScaleSlider2() override;

    // Conversions. View maps the view; otherwise a non-empty selection is
    // mapped. An empty range or a width of 0 gives the argument back.
    int64_t PosToPixel(int64_t Pos, bool Clip, bool View) const;
    int64_t PixelToPos(int64_t X, bool Clip, bool View) const;
    // Lengths: with two bands and a selection, the selection's span (signed),
    // else the view's.
    int64_t dPosTodPixel(int64_t Length) const;
    int64_t dPixelTodPos(int64_t Length) const;
    float FloatPosToPixel(int64_t Pos, bool Clip, bool View) const;
    float FloatPixelToPos(int64_t X, bool Clip, bool View) const;
    float FloatdPosTodPixel(int64_t Length) const;
    // An empty span gives 0.
    float FloatdPixelTodPos(int64_t Length) const;
    // Milliseconds; the frame itself at a framerate of 0.
    int64_t FrameToTime(int64_t Frame) const;
    int64_t TimeToFrame(int64_t Milliseconds) const;
    // The zoom band's mapping below the main band with two bands.
    int64_t PixelToFrame(Platform::POINT P) const;
    int64_t FrameToX(int64_t Frame, bool View) const;

    // Range, selection, cursor and view. Values are limited, never refused.
    int64_t MinPos() const { return fMinPos; }
    void SetMinPos(int64_t value);
    int64_t MaxPos() const { return fMaxPos; }
    void SetMaxPos(int64_t value);
    int64_t StartSelect() const { return fStartSelect; }
    void SetStartSelect(int64_t value);
    int64_t EndSelect() const { return fEndSelect; }
    void SetEndSelect(int64_t value);
    int64_t SelectPos() const { return fSelectPos; }
    // The published setter of SelectPos: with two bands the select cursor,
    // else an empty selection.
    void SetPos(int64_t value);
    void SetSelectPos(int64_t value);
    int64_t StartView() const { return fStartView; }
    void SetStartView(int64_t value);
    int64_t EndView() const { return fEndView; }
    void SetEndView(int64_t value);
    double RecalcFramerate() const { return fRecalcFramerate; }
    // Not a number, infinite or negative gives 0.
    void SetRecalcFramerate(double value);
    // Puts the ends in order and limits them to the range; repaints and
    // notifies even when nothing changed.
    void SetViewRange(int64_t Start, int64_t End);
    // Limits and orders the ends; nothing when they are the selection already.
    void SelectionRange(int64_t Start, int64_t End);
    static void CorrectSelect(int64_t& A, int64_t& B);

    // Zooming and scrolling.
    // 0 zooms in, 1 out, 2 to the whole range; other kinds do nothing.
    void Zoomed(int Kind);
    void ZoomIn();
    void ZoomOut();
    void ZoomFull();
    // Shifts the view by Delta, held inside the range.
    void Scrolling(int64_t Delta, bool Enabled);

    // Updates: while one is open the ruler shows the picture it had when the
    // outermost began, except in moving-cursor mode.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return fUpdateCount; }
    // The frozen picture; null while no update is open.
    const QImage* UpdateBitmap() const;

    // The moving cursor (the playback position).
    void BeginMoveCursor();
    void EndMoveCursor();
    int MoveCursorMode() const { return fMoveCursorMode; }
    int64_t MoveCursorPos() const { return fMoveCursorPos; }
    // The setter of MoveCursorPos; a position past the view pages forward.
    void DrawMoveCursor(int64_t Pos);

    // Settings.
    bool MultiLine() const { return fMultiLine; }
    void SetMultiLine(bool value);
    bool WantSelectArea() const { return fWantSelectArea; }
    // Turning it off collapses a selection to its start.
    void SetWantSelectArea(bool value);
    bool ShowThumb() const { return fShowThumb; }
    void SetShowThumb(bool value);
    bool MainScaleTicks() const { return fMainScaleTicks; }
    void SetMainScaleTicks(bool value);
    bool ZoomScaleTicks() const { return fZoomScaleTicks; }
    void SetZoomScaleTicks(bool value);
    TNCTBorderStyle Style() const { return fStyle; }
    // sFlatRoundRect clips the window to rounded corners.
    void SetStyle(TNCTBorderStyle value);
    // Dash length of cursor and marker lines, 0 solid.
    int CursorStyle() const { return fCursorStyle; }
    void SetCursorStyle(int value);
    // 0 labels frame numbers, anything else times; negative gives 0.
    int32_t ScaleType() const { return fScaleType; }
    void SetScaleType(int32_t value);
    const std::string& StringAddition() const { return fStringAddition; }
    void SetStringAddition(const std::string& value);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value);
    const TimelineFont& Font() const { return fFont; }
    void SetFont(const TimelineFont& value);
    // The larger of the font's pixel size and 24, doubled with two bands.
    int CalcMinHeight();
    int MinHeight() const { return fMinHeight; }

    // The marker lists, not owned; a list that goes is dropped.
    TORBMarker2* Markers() const { return fMarkers; }
    void SetMarkers(TORBMarker2* value);
    TORBMarker2* FixedMarkers() const { return fFixedMarkers; }
    void SetFixedMarker(TORBMarker2* value);
    // A marker list changed: the rows redraw their lines, the ruler repaints.
    void MarkerChange();

    // Skin.
    int32_t GetSkinData() override;
    // Null without a ruler record.
    const TORBScaleSliderSkinData* SkinRecord() const;

    // Drawing: the whole ruler into any picture of its size, and its parts.
    void DrawControl(QImage& Bitmap) const;
    void DrawScale(QImage& Bitmap, Platform::RECT Band, bool Main) const;
    void DrawSelectArea(QImage& Bitmap, Platform::RECT Band, bool Main) const;
    void DrawCaptions(QImage& Bitmap, Platform::RECT Band, bool Main, bool Ticks) const;
    // X counts from the ruler's parent, like the timeline's lines.
    void DrawLineFromParent(QPainter& Canvas, int64_t X, Platform::TColor Color) const;
    void DrawMarker(QImage& Bitmap, const TORBMarker2* List, Platform::RECT Band, bool Main) const;
    void DrawTriangle(QPainter& Canvas, int32_t X, Platform::RECT Band, ModeDrawTriangle Mode) const;
    void ShowMoveCursor(QImage& Bitmap, Platform::RECT Band, bool Main) const;
    void DrawThumb(QImage& Bitmap, Platform::RECT Band, bool Main) const;

    // Mouse input, also for scripted tests: the band of a point, the press,
    // the drag and the release.
    int HitTest(int64_t X, int64_t Y, bool Main);
    void ScaleMouseDown(int64_t X, int64_t Y, bool Main, int64_t Button);
    void ScaleMouseMove(int64_t X, int64_t Y, int64_t State, bool Main);
    void SetSelect(int64_t X, int64_t Y, int64_t State, bool Main);
    void RecalcPos(int64_t X, bool Main);
    void ChangeSelect(int64_t X, int64_t Y, int32_t Mode);
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Click();
    // A key-down from the parent: OnWMChar, then OnKeyDown unless handled.
    void WMKeyDown(TMessage& Msg);

    // XML: the "ScaleSlider" element. The flag is not used.
    void GetXMLString(Dom::Node Node, bool Full) const;
    // Appends the element's markers to the lists; another node changes nothing.
    void SetXMLString(const Dom::Node& Node);

    // Published events.
    const TORBSSNotifyEvent& OnClick() const { return fOnClick; }
    void SetOnClick(TORBSSNotifyEvent handler) { fOnClick = std::move(handler); }
    const TORBSSNotifyEvent& OnDblClick() const { return fOnDblClick; }
    void SetOnDblClick(TORBSSNotifyEvent handler) { fOnDblClick = std::move(handler); }
    const TORBSSMouseEvent& OnMouseDown() const { return fOnMouseDown; }
    void SetOnMouseDown(TORBSSMouseEvent handler) { fOnMouseDown = std::move(handler); }
    const TORBSSMouseMoveEvent& OnMouseMove() const { return fOnMouseMove; }
    void SetOnMouseMove(TORBSSMouseMoveEvent handler) { fOnMouseMove = std::move(handler); }
    const TORBSSMouseEvent& OnMouseUp() const { return fOnMouseUp; }
    void SetOnMouseUp(TORBSSMouseEvent handler) { fOnMouseUp = std::move(handler); }
    const TORBSSKeyEvent& OnKeyDown() const { return fOnKeyDown; }
    void SetOnKeyDown(TORBSSKeyEvent handler) { fOnKeyDown = std::move(handler); }
    const TORBSSKeyPressEvent& OnKeyPress() const { return fOnKeyPress; }
    void SetOnKeyPress(TORBSSKeyPressEvent handler) { fOnKeyPress = std::move(handler); }
    const TORBSSKeyEvent& OnKeyUp() const { return fOnKeyUp; }
    void SetOnKeyUp(TORBSSKeyEvent handler) { fOnKeyUp = std::move(handler); }
    // Never raised: the ruler swallows focus entry.
    const TORBSSNotifyEvent& OnEnter() const { return fOnEnter; }
    void SetOnEnter(TORBSSNotifyEvent handler) { fOnEnter = std::move(handler); }
    const TORBSSNotifyEvent& OnExit() const { return fOnExit; }
    void SetOnExit(TORBSSNotifyEvent handler) { fOnExit = std::move(handler); }
    // Never raised by the ruler.
    const TORBSSNotifyEvent& OnMouseEnter() const { return fOnMouseEnter; }
    void SetOnMouseEnter(TORBSSNotifyEvent handler) { fOnMouseEnter = std::move(handler); }
    const TORBSSNotifyEvent& OnMouseLeave() const { return fOnMouseLeave; }
    void SetOnMouseLeave(TORBSSNotifyEvent handler) { fOnMouseLeave = std::move(handler); }
    // Sender is the ruler itself.
    const TORBSSWMCharEvent& OnWMChar() const { return fOnWMChar; }
    void SetOnWMChar(TORBSSWMCharEvent handler) { fOnWMChar = std::move(handler); }
    const TORBSSMarkerPosChangingEvent& OnMarkerPosChanging() const { return fOnMarkerPosChanging; }
    void SetOnMarkerPosChanging(TORBSSMarkerPosChangingEvent handler) {
        fOnMarkerPosChanging = std::move(handler);
    }
    const TORBSSMarkerPosChangeEvent& OnMarkerPosChange() const { return fOnMarkerPosChange; }
    void SetOnMarkerPosChange(TORBSSMarkerPosChangeEvent handler) { fOnMarkerPosChange = std::move(handler); }
    const TORBSSNotifyEvent& OnSelectPosChanging() const { return fOnSelectPosChanging; }
    void SetOnSelectPosChanging(TORBSSNotifyEvent handler) { fOnSelectPosChanging = std::move(handler); }
    const TORBSSNotifyEvent& OnViewRangeChange() const { return fOnViewRangeChange; }
    void SetOnViewRangeChange(TORBSSNotifyEvent handler) { fOnViewRangeChange = std::move(handler); }
    const TORBSSPosChangingEvent& OnPosChanging() const { return fOnPosChanging; }
    void SetOnPosChanging(TORBSSPosChangingEvent handler) { fOnPosChanging = std::move(handler); }
    const TORBSSNotifyEvent& OnPosChange() const { return fOnPosChange; }
    void SetOnPosChange(TORBSSNotifyEvent handler) { fOnPosChange = std::move(handler); }

    // The timeline's hooks; an empty one is not called.
    TORBTLGetParentParametr OnGetParentParametr;
    TORBTLGetParentColor OnGetParentColor;
    // The rows' mapping changed.
    TORBSSHook OnChangeArea;
    // The rows must redraw their cursor and marker lines.
    TORBSSHook OnChangeFullLine;
    // Never called by the ruler.
    TORBSSHook OnScrollingScale;

    // Sender of the events; the ruler itself while null.
    QPointer<QObject> EventSender;

    // The bands, set by each drawing.
    mutable int64_t BandSplit = 0;
    mutable Platform::RECT MainRect;
    mutable Platform::RECT ZoomRect;

    // Press and drag state (see TORBScaleSliderHit for the codes).
    // 0 no button down, 1 left down and nothing decided, else the press's hit.
    int64_t MouseState = 0;
    // The press's hit once the mouse moved far enough; 0 for a click.
    int DragMode = 0;
    // The marker whose drag runs, as indexed when it began; -1 for none.
    int DragMarkerIndex = -1;
    int64_t DownPos = 0;
    int64_t DownStartSelect = 0;
    int64_t DownSelectPos = 0;
    int64_t DownLength = 0;
    int64_t DownInMain = 0;
    int64_t DownX = 0;
    // The marker of Markers the last hit test found; -1 for none.
    int64_t HitMarker = 0;
    int64_t HitMarkerFrame = 0;

protected:
    void CreateControlSkinImage(QImage& image) const override;
    void CreateControlDefaultImage(QImage& image) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QObject* Sender() const;
    bool ButtonDown() const { return MouseState != 0; }
    // Asks the timeline, when its hook is set.
    void AskParent(TORBTLIntParam code, int64_t value) const;
    void CallChangeFullLine() const;
    // The selection moved: the rows' mapping with two bands, else their lines.
    void SelectionNotify() const;
    void RaisePosChange() const;
    // The mapping range of a conversion.
    struct Range {
        int64_t Start = 0;
        int64_t End = 0;
    };
    Range MappingRange(bool View) const;
    // The span of the length conversions; 0 only for an empty view.
    int64_t LengthSpan() const;
    int64_t LimitToRange(int64_t value) const;
    // Not a number, infinite or negative gives 0.
    static double LimitFramerate(double value);
    // One end of the selection; changeType is what OnPosChanging reports.
    void SetSelectionEnd(int64_t& end, int64_t value, int64_t changeType);
    template <class Value>
    void SetAndInvalidate(Value& field, const Value& value);
    // Stores a marker list and binds it to the ruler.
    void BindMarkers(TORBMarker2*& field, QMetaObject::Connection& gone, TORBMarker2* value,
                     void (TORBScaleSlider2::*setter)(TORBMarker2*));
    // The element's markers, attributes applied to the index Add returned.
    void ReadMarkerChild(const Dom::Node& child, int64_t& index);
    void ReadFixedMarkerChild(const Dom::Node& child, int64_t& index);
    // Mouse steps: the markers under a point, the cursor jumping to a press
    // on empty ruler, a hovered marker's hint, and one drag step of a marker
    // or of the whole selection from its start.
    int HitTestMarkers(int64_t X, bool Main);
    void JumpCursor(int64_t X);
    void RaisePosChanging(int64_t changeType, int64_t left) const;
    void HoverMarker(bool Main);
    void MoveHitMarker(int64_t pos);
    void MoveSelection(int64_t start);

    bool fMultiLine = false;
    bool fWantSelectArea = true;
    bool fShowThumb = true;
    int fMoveCursorMode = 0;
    int fUpdateCount = 0;
    bool fMainScaleTicks = true;
    bool fZoomScaleTicks = true;
    int32_t fScaleType = 1;
    int fMinHeight = 24;
    int fCursorStyle = 1;
    int64_t fMinPos = 0;
    int64_t fMaxPos = 9000;
    int64_t fStartSelect = 0;
    int64_t fEndSelect = 0;
    double fRecalcFramerate = 25.0;
    int64_t fSelectPos = 0;
    int64_t fMoveCursorPos = -1;
    int64_t fStartView = 0;
    int64_t fEndView = 9000;
    TNCTBorderStyle fStyle = sRect3D;
    std::string fStringAddition;
    TimelineFont fFont;
    TORBMarker2* fMarkers = nullptr;
    TORBMarker2* fFixedMarkers = nullptr;
    QMetaObject::Connection fMarkersGone;
    QMetaObject::Connection fFixedMarkersGone;
    // The last picture the paint cycle showed, and the frozen one.
    QImage fLastPicture;
    std::optional<QImage> fUpdateBitmap;

    TORBSSNotifyEvent fOnClick;
    TORBSSNotifyEvent fOnDblClick;
    TORBSSMouseEvent fOnMouseDown;
    TORBSSMouseMoveEvent fOnMouseMove;
    TORBSSMouseEvent fOnMouseUp;
    TORBSSKeyEvent fOnKeyDown;
    TORBSSKeyPressEvent fOnKeyPress;
    TORBSSKeyEvent fOnKeyUp;
    TORBSSNotifyEvent fOnEnter;
    TORBSSNotifyEvent fOnExit;
    TORBSSNotifyEvent fOnMouseEnter;
    TORBSSNotifyEvent fOnMouseLeave;
    TORBSSWMCharEvent fOnWMChar;
    TORBSSMarkerPosChangingEvent fOnMarkerPosChanging;
    TORBSSMarkerPosChangeEvent fOnMarkerPosChange;
    TORBSSNotifyEvent fOnSelectPosChanging;
    TORBSSNotifyEvent fOnViewRangeChange;
    TORBSSPosChangingEvent fOnPosChanging;
    TORBSSNotifyEvent fOnPosChange;
};
