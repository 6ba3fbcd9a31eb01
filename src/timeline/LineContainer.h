// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/XmlDom.h"
#include "platform/skin/SkinCustomControl.h"
#include "skinned/ControlStyles.h"
#include "timeline/BaseLine.h"
#include "timeline/ContainerEvents.h"
#include "timeline/Line.h"
#include "timeline/LineTypes.h"
#include "timeline/TimelineColors.h"
#include "timeline/TimelineFont.h"

class TNCTShellChangeNotify;
class TORBAudioSelection2;
class TORBLineGroup2;
class TORBMarker2;

// What the mouse is doing on the container; idle unless a drag runs.
enum TORBTLMouseState : uint8_t {
    msIdle = 0,
    msRowPressed,
    msRowPressedRight,
    msLineWork,
    msSelectionPressed,
    msExpandButton,
    msRowHeight,
    msHeadWidth,
    msRefused,
    msRowDrag,
    msSelectionDrag,
    msApplying,
};

// One object under a point: a row, a selection, or an envelope's curve (5)
// or point (6); kind is the item kind otherwise.
struct TORBTLObjectHit {
    static constexpr int kEnvelopeCurve = 5;
    static constexpr int kEnvelopePoint = 6;

    void* Object = nullptr;
    int Kind = 0;

    friend bool operator==(const TORBTLObjectHit&, const TORBTLObjectHit&) = default;
};

// The timeline's handlers as the container raises them; Sender is the
// container's EventSender.
using TORBTLRowResizeEvent = std::function<void(QObject* sender, TORBBaseLine2* row, int32_t height)>;
using TORBTLGroupExpandEvent = std::function<void(QObject* sender, TORBLineGroup2* group, bool expanded)>;
using TORBTLGroupExpandingEvent =
    std::function<void(QObject* sender, TORBLineGroup2* group, bool expand, bool& accept)>;
using TORBTLNotifyEvent = std::function<void()>;
using TORBTLWidthEvent = std::function<void(int32_t width)>;

// The control under the ruler that holds the timeline's rows: lines and the
// groups that head runs of them. It owns the row list and keeps its index
// schemes, hands every row the shared settings and hooks, relays their
// notifications, lays the rows out from a non-scrolling fixed area and a
// scrolled rest, and paints them from one back buffer with the ruler's
// full-height lines over them. It takes the mouse: hover cursors, dragging
// rows and clips to new places, row heights and the header width, and it
// moves rows and clips on request. GUI thread only, except the
// audio-parsing notifications.
class TORBLineContainer2 : public Skin::SkinCustomControl, public TORBRowView {
    Q_OBJECT

public:
    explicit TORBLineContainer2(QWidget* parent = nullptr);
    ~TORBLineContainer2() override;

    // Rows.
    const TORBRowList& Rows() const { return fRows; }
    int GetRowCount() const { return static_cast<int>(fRows.size()); }
    // Null outside the list.
    TORBBaseLine2* GetRow(int globalIndex) const;
    int GetLineCount() const;
    int GetGroupCount() const { return fGroupCount; }
    TORBLine2* GetLine(int lineIndex) const;
    TORBLineGroup2* GetGroup(int groupIndex) const;
    TORBLine2* GetActivedLine() const;
    TORBLineGroup2* GetActivedGroup() const;
    TORBSelection2* GetSelectSelection() const { return SelectedSelection; }
    TimelineFont* GetFont() { return &fFont; }
    const std::string& GetCaption() const { return fCaption; }

    // Index schemes; -1 where there is no such row unless said otherwise.
    int DrawIndexToGlobalIndex(int drawIndex) const;
    int GlobalIndexToLineIndex(int globalIndex) const;
    int LineIndexToGlobalIndex(int lineIndex) const;
    int GlobalIndexToGroupIndex(int globalIndex) const;
    int GroupIndexToGlobalIndex(int groupIndex) const;
    int IndexInGroupToGlobalIndex(const TORBLineGroup2* group, int indexInGroup) const;

    // Structure.
    TORBLine2* InsertLine(TORBLineGroup2* group, int indexInGroup);
    TORBLine2* InsertLine(TORBLineGroup2* group, int indexInGroup, std::unique_ptr<TORBLine2> line);
    TORBLine2* AddLine(TORBLineGroup2* group);
    TORBLineGroup2* InsertGroup(int drawIndex);
    TORBLineGroup2* InsertGroup(int drawIndex, std::unique_ptr<TORBLineGroup2> group);
    TORBLineGroup2* AddGroup();
    void DeleteLine(int lineIndex);
    void DeleteGroup(int groupIndex, bool withLines);
    // Deletes the row; heightChange is lowered by the heights that went.
    void Delete(int64_t globalIndex, int64_t& heightChange, bool withLines);
    void Clear();
    TORBLineGroup2* DuplicateGroup(TORBLineGroup2* group, int drawIndex, bool withLines, bool withSelections);
    TORBLine2* DuplicateLine(TORBLine2* line, TORBLineGroup2* group, bool withSelections, int indexInGroup);
    TORBSelection2* DuplicateSelection(TORBLine2* target, TORBSelection2* selection);
    // The line's request to lay a multi-channel file over lines: channels 2
    // and up each get a copy of the line below it, showing that channel.
    void MultiplyChannel(TORBLine2* line, TORBAudioSelection2* selection, int channels);
    void DeleteSelectionInLine(TORBSelection2* selection);
    // Renumbers every row after a change of the list.
    void RenameGroup();
    // Checks the list's invariants: global, line and group indexes, group
    // pointers, the group count and the fixed count. For tests.
    bool CheckConsistency() const;

    // Settings handed to the rows.
    void SetTransparent(float transparency);
    void SetSuperPosition(TORBTLSuperposition superposition);
    void SetHeadStyle(TORBTLLineHeadType style);
    void SetCaption(const std::string& caption);
    void SetTLTextAlign(TNCTAlignStyle align);
    void SetChamfer(int32_t chamfer);
    void SetAudioMask(int32_t mask);
    void SetAudioChannelCount(int32_t count);
    void SetTypeOpenAudio(TORBTLOpenAudioType type);
    void SetTypeDrawAudio(TORBTLDrawAudioType type);
    void SetAudioRate(int32_t rate);
    void SetAudioSampleSize(int32_t size);
    void SetGradient(bool gradient);
    void SetShowHint(bool showHint);
    void SetStyle(TNCTBorderStyle style);
    void SetFont(const TimelineFont& font);
    void SetBorderColor(Platform::TColor color);
    void SetDisabledBorderColor(Platform::TColor color);
    void SetSelectedBorderColor(Platform::TColor color);
    void SetMarkerColor(Platform::TColor color);
    void SetBackColor(Platform::TColor color);
    void SetLineHeight(int32_t height);
    void SetGroupHeight(int32_t height);
    void SetLeftParagraph(int32_t paragraph);
    void SetFixedLines(int count);
    int GetFixedLines() const;
    void SetFixedHeight();
    void SetLineHeadWidth(int32_t width);
    void SetEnabled(bool enabled);
    void SetPropertys();
    void SetEvents();
    void SetItemProperty(TORBBaseLine2* row);
    void SetLineProperty(TORBLine2* line);
    void SetGroupProperty(TORBLineGroup2* group);
    void SetItemEvent(TORBBaseLine2* row);
    void SetLineEvent(TORBLine2* line);
    void SetGroupEvent(TORBLineGroup2* group);
    // Who hands the rows their colours; not owned.
    void SetColors(const TORBTLColors2* colors);
    // The timeline's working folder, handed to every line; not owned.
    void SetWorkingDir(const std::string* workingDir);

    // Audio.
    void StopOpeningAudio();
    bool OpenAudioFileIsExist() const;
    void BeginAudioParsing(QObject* sender);
    void EndAudioParsing(QObject* sender);
    void AudioParsing(QObject* sender, int32_t percent);
    int AudioParsingCount() const;
    // Another audio selection that shows the file, or null after handing
    // the requester the container's watcher.
    TORBAudioSelection2* NeedInterface(TORBAudioSelection2* selection, const std::string& fileName);
    // The watcher's report that a registered audio file changed.
    void IsAudioFileChange(TNCTShellChangeNotify* sender, const std::string& dirName,
                           const std::string& fileName, int refCount);
    TNCTShellChangeNotify* ChangeNotify() const { return fChangeNotify.get(); }

    // Row callbacks.
    void SelectItemInContainer(QObject* sender, TORBDrawItem2* item);
    void ChangeLineHeigh(QObject* sender, TORBBaseLine2* row, int32_t height);
    void SetEnableGroup(TORBLineGroup2* group);
    void SelectionChange(QObject* sender, TORBTLSelChanging kind, TORBLine2* line, TORBSelection2* selection,
                         int64_t start, int64_t end, int64_t fadeIn, int64_t fadeOut);
    void SelectionChangeing(QObject* sender, TORBTLSelChanging kind, TORBLine2* line,
                            TORBSelection2* selection, int64_t& start, int64_t& end, int64_t& fadeIn,
                            int64_t& fadeOut);

    // Hits, in client coordinates.
    TORBDrawItem2* GetObjectByCoordinate(int x, int y) const;
    void GetOjectsListByCoordinate(int x, int y, std::vector<TORBTLObjectHit>& list) const;
    void GetOjectsListByCoordinateInSelection(int x, int y, std::vector<TORBTLObjectHit>& list,
                                              TORBSelection2* selection) const;

    // Input. Points are in client coordinates; the Qt event handlers call
    // these, and tests call them directly.
    // Hit code of the point on the row at globalIndex.
    int HitTest(int x, int y, int globalIndex) const;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void WMDBLClick(int x, int y);
    // delta in eighths of a degree, as Qt's angleDelta().y().
    void MouseWheelHandler(int delta);
    // (-1, -1) for a menu asked for from the keyboard.
    void WMContextMenu(Platform::POINT point);
    void DragOver(QObject* source, int x, int y, TDragState state, bool& accept);
    void DragDrop(QObject* source, int x, int y);
    void DoEndDrag(QObject* target, int x, int y);
    // One auto-scroll step, run by the timer while the button is held.
    void OnTimer();
    // Where the auto-scroll step reads the mouse; client coordinates.
    std::function<QPoint()> MousePosition;

    // Steps of a drag.
    // Moves DropIndex one shown row towards y; true when it moved.
    bool MoveLine(int x, int y);
    bool SelectGroupHeader(int globalIndex, int x, int y);
    void ChangeSize(int x, int y);
    void SendOnMoveSelection();
    // 0 not placeable, 1 placed at the (possibly shifted) edges, 4 inserted
    // into the line's sequence.
    int CorrectSuperPos(int32_t& left, int32_t& right, TORBBaseLine2* row, TORBSelection2* selection);
    // The drop of the dragged selection.
    void MoveSelection();
    // -1 invalid, 0 nothing to do, 1 move the pressed row.
    int GetMoveParametr(int& groupIndex, int& position, int& moveType);
    // The drop of the dragged row.
    void MoveElement();

    // Moves on request.
    void MoveLine(TORBLine2* line, TORBLineGroup2* group, int indexInGroup);
    void MoveLineInGlobalIndex(TORBLine2* line, int groupGlobalIndex, int fixedEntries, int globalIndex);
    void MoveGroup(TORBLineGroup2* group, int drawIndex);
    void MoveGroupInGlobalIndex(TORBLineGroup2* group, int globalIndex);
    void MoveSelection(TORBSelection2* selection, TORBLine2* line, int index);
    void DragSelection(TORBDragDrop& drop);
    // 0, or -1 when either index names no row.
    int AddLineToGroup(int lineIndex, int groupIndex);

    // XML: the "LineContainer" element.
    void GetXMLString(Dom::Node node, const TORBBaseLine2* from, bool full) const;
    void SetXMLString(const Dom::Node& node);
    TORBLine2* InsertLineFromNode(const Dom::Node& node, TORBLineGroup2* group, int indexInGroup,
                                  bool withContent);
    std::string GetXMLStrings() const;
    std::string GetFullXMLStrings() const;
    // Throws the timeline codec's ParseError or ConversionError.
    void SetXMLStrings(std::string_view text);
    // False, and the container as it was, when the file cannot be read or
    // parsed; a bad value mid-way keeps what was read before it.
    bool Load(const std::filesystem::path& fileName, bool clear);
    [[nodiscard]] bool Save(const std::filesystem::path& fileName, const TORBBaseLine2* from) const;

    // Layout and scrolling.
    Platform::RECT RectForNewLine(int globalIndex, const TORBBaseLine2* row) const;
    void ChangePosY(int from, int to, int32_t dy);
    void Scroll(int32_t dy, int from);
    void ScrollChange();
    void MakeVisible(TORBBaseLine2* row) override;
    void SetVisibleItem(TORBDrawItem2* item);
    bool ItemIsVisible(const TORBBaseLine2* row) const;
    TORBBaseLine2* GetNextVisibleItem(const TORBBaseLine2* row) const;
    TORBBaseLine2* GetNextVisibleItem(int globalIndex) const;
    TORBBaseLine2* GetPreviosVisibleItem(const TORBBaseLine2* row) const;
    TORBBaseLine2* GetPreviosVisibleItem(int globalIndex) const;
    void CollapseExpand(int globalIndex, bool expand);
    void Zoom(bool full);
    void Resize();
    // The bar the timeline made; the container reads and positions it.
    void SetVertScrollBar(QScrollBar* bar);
    QScrollBar* VertScrollBar() const { return fVertScrollBar.data(); }

    // Update and painting.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return fUpdateCount; }
    void DrawLine(TORBDrawItem2* item);
    void InvalidateTL();
    void RedrawLines();
    // Renders every row into the back buffer; tests call it without a window.
    void RedrawContainer();
    const QImage& BackBuffer() const { return fBackBuffer; }
    void ChangeSkinData() override;
    void DrawMoveLineRect(QImage& image);
    void DrawMoveSelectionRect(QImage& image);
    void DrawDropSelectionRect(QImage& image);
    void DrawDropRect(TORBLine2* line, int32_t from, int32_t to);
    // A header control's background: image gets the top-left part of the
    // row's header picture; indent and top the row's. False without one.
    bool WMGetBkgrnd(const TORBBaseLine2* row, QImage& image, int32_t& indent, int32_t& top) const;

    // The move cursor: a vertical line over the painted rows, never in the
    // back buffer.
    void BeginMoveCursor();
    void DrawMoveCursor(int64_t position);
    void EndMoveCursor();

    // Settings, as stored.
    int32_t LineHeight = 60;
    int32_t GroupHeight = 20;
    int32_t HeadWidth = 81;
    int32_t LeftParagraph = 5;
    int FixedCount = 0;
    float TransparentCrossSelection = 0.5f;
    TORBTLSuperposition Superposition = spNone;
    TORBTLLineHeadType HeadStyle = lhtNone;
    TNCTAlignStyle TLTextAlign = alsNone;
    TNCTBorderStyle Style = sFlatRect;
    bool Gradient = false;
    bool ShowHint = true;
    int32_t Chamfer = 0;
    bool ReindexSelection = false;
    bool ResizeLine = true;
    bool CopySelectionByMouse = true;
    bool MoveOnlySelectedObject = false;
    int32_t AudioRate = 0;
    int32_t AudioSampleSize = 0;
    int32_t AudioMask = 0;
    int32_t AudioChannelCount = 1;
    TORBTLOpenAudioType TypeOpenAudio = oatOneChannelPerLine;
    TORBTLDrawAudioType TypeDrawAudio = datCurrentChannel;
    Platform::TColor BackColor = 0;
    Platform::TColor BorderColor = 0;
    Platform::TColor DisabledBorderColor = 0;
    Platform::TColor SelectedBorderColor = 0;
    Platform::TColor MarkerColor = 0;
    Platform::TColor ColorMoveRect = 0;
    Platform::TColor ColorFullLineCursor = Platform::clGreen;

    // Selection and press state.
    TORBBaseLine2* ActiveItem = nullptr;
    TORBSelection2* SelectedSelection = nullptr;
    TORBBaseLine2* PressedItem = nullptr;
    TORBSelection2* PressedSelection = nullptr;
    // The object passed as Sender; the timeline sets itself.
    QPointer<QObject> EventSender;

    // Input and drag state.
    TORBTLMouseState MouseState = msIdle;
    int LastMouseX = -1;
    int LastMouseY = -1;
    bool InMouseDown = false;
    bool HoverAccepted = true;
    bool DropAccepted = false;
    int DropIndex = -1;
    TORBLineGroup2* TargetGroup = nullptr;
    // 0 none, 1 move, 2 copy.
    int MoveKind = 0;
    int Placement = 1;
    int InsertIndex = 0;
    Platform::RECT DragRect;
    int32_t GrabLeft = 0;
    int32_t GrabRight = 0;
    int32_t LastDragX = 0;
    int64_t DragStart = 0;
    int64_t DragEnd = 0;
    bool RowResized = false;
    bool MoveCursorWanted = false;
    bool MoveCursorActive = false;
    int64_t MoveCursorPos = 0;

    // Scrolling.
    int64_t ScrollPos = 0;
    bool ScrollLock = false;

    // Drop feedback of a platform drag.
    TORBLine2* DropLine = nullptr;
    int32_t DropFrom = 0;
    int32_t DropTo = 0;
    bool DropShown = false;

    // The edit marks: full-height lines while a mouse operation runs.
    TORBMarker2* EditMarks() const { return fEditMarks; }

    // Links to the timeline.
    TORBTLNotifyEvent OnVertScrollBarCreate;
    TORBTLGetParentParametr OnGetParentParametr;
    TORBTLGetFloatParentParametr OnGetFloatParentParametr;
    TORBTLGetParentColor OnGetParentColor;
    TORBTLWidthEvent OnLineHeaderChange;
    // The timeline's handlers.
    TORBTLSelectionChangeEvent OnSelectionChange;
    TORBTLSelectionChangingEvent OnSelectionChangeing;
    TORBTLSenderEvent OnEndAudioParsing;
    TORBTLSenderEvent OnStartAudioParsing;
    TORBTLProgressEvent OnAudioParsing;
    TORBTLRowResizeEvent OnLineResize;
    TORBTLGroupExpandEvent OnGroupExpand;
    TORBTLGroupExpandingEvent OnGroupExpanding;
    TORBTLItemEvent OnSelectItem;
    TORBTLItemParamEvent OnDblClick;
    TORBTLBeginDrawEvent OnBeginDraw;
    TORBTLEndDrawEvent OnEndDraw;
    TORBTLTryChangeCursorEvent OnTryChangeCursor;
    TORBTLMoveSelDragEvent OnMoveSelDrag;
    TORBTLStartSelDragEvent OnStartSelDrag;
    TORBTLEndSelDragEvent OnEndSelDrag;
    TORBTLMoveLineDragEvent OnMoveLineDrag;
    TORBTLStartLineDragEvent OnStartLineDrag;
    TORBTLEndLineDragEvent OnEndLineDrag;
    TORBTLRowResizingEvent OnLineResizeing;
    TORBTLMoveGroupDragEvent OnMoveGroupDrag;
    TORBTLStartGroupDragEvent OnStartGroupDrag;
    TORBTLEndGroupDragEvent OnEndGroupDrag;
    TORBTLDragDropEvent OnDragDrop;
    TORBTLDragOverEvent OnDragOver;
    TORBTLEndDragEvent OnEndDrag;
    TORBTLMouseEvent OnMouseDown;
    TORBTLMouseEvent OnMouseUp;
    TORBTLMouseMoveEvent OnMouseMove;
    TORBTLMoveItemEvent OnMoveItem;
    TORBTLContextPopupEvent OnContextPopup;
    TORBTLKeyEvent OnKeyDown;
    TORBTLKeyPressEvent OnKeyPress;
    TORBTLKeyEvent OnKeyUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QObject* Sender() const;
    // After a row was put at place: when that is the end of the list, numbers
    // it and gives it its fixed height as RenameGroup and
    // SetFixedLines(fixedLines) would, without a walk over every row, so that
    // a long document reads in linear time. False, changing nothing, anywhere
    // else or when the change reaches beyond the new row.
    bool SettleAppendedRow(int place, int fixedLines);
    // The rows that the first entries take: a group counts with its lines.
    int FixedRowsOf(int entries) const;
    // Where the scrolled area starts: the bottom of the last visible fixed
    // row, or 0.
    int32_t FixedBottom() const;
    // Drops every pointer to the row (or its selections) before it goes.
    void ForgetRow(const TORBBaseLine2* row);
    void DeleteRowAt(int globalIndex, bool withLines);
    // Lays the visible rows from globalIndex on one under another from top.
    void StackFrom(int globalIndex, int32_t top);
    // Moves a group's lines under it or into it, and the rows after them.
    void LayOutGroupLines(TORBLineGroup2* group, bool expand);
    // Positions the bar, which scrolls the rows through its change handler.
    void SetScrollPosition(int64_t position);
    // A selection (or none) asked to become the selected one.
    void SelectSelection(TORBSelection2* selection);
    template <class Value>
    void SetAudioSetting(Value& field, Value value, void (TORBLine2::*set)(Value));
    // The move cursor's line, drawn over a picture of the rows.
    void PaintMoveCursor(QPainter& painter) const;
    void DrawFullHeightLines(QImage& image) const;
    // Asks the timeline to fit the bar to the rows' height.
    void RefreshScrollBar();

    // Mouse input and drag steps.
    QPoint InTimeline(int x, int y) const;
    bool VertBarShown() const;
    bool CopyWanted(Qt::KeyboardModifiers shift) const;
    void Hover(Qt::KeyboardModifiers shift, int x, int y);
    // The zone's cursor when the timeline lets it change, else the current one.
    int32_t HoverCursor(TORBBaseLine2* row, TORBTLTryChangeCursor zone, int32_t cursor);
    TORBDrawItem2* PressRow(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                            int globalIndex, int code);
    TORBDrawItem2* PressTrack(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                              int globalIndex);
    void StartAutoScroll();
    void StartRowDrag(Qt::KeyboardModifiers shift, int x, int y);
    void RowDragStep(Qt::KeyboardModifiers shift, int x, int y);
    void ReportRowStep();
    void StartSelectionDrag(Qt::KeyboardModifiers shift, int x, int y);
    // Where the pressed clip is held: its frame, grab offsets and range.
    void GrabSelection(int x);
    void SelectionDragStep(int x, int y);
    void SelectionStepAfterScroll();
    void ReleaseDrag(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // Drops and moves.
    void RaiseMoveItem(TORBTLItemMoveType moveType, TORBDrawItem2* item, TORBDrawItem2* subItem);

    TORBRowList fRows;
    int fGroupCount = 0;
    int fUpdateCount = 0;
    TimelineFont fFont;
    std::string fCaption;
    const TORBTLColors2* fColors = nullptr;
    const std::string* fWorkingDir = nullptr;
    TORBMarker2* fEditMarks = nullptr;
    std::unique_ptr<TNCTShellChangeNotify> fChangeNotify;
    QPointer<QScrollBar> fVertScrollBar;
    QImage fBackBuffer;
    // Created at the first press that needs it.
    QTimer* fAutoScroll = nullptr;
    mutable std::mutex fAudioLock;
    int fAudioParsingCount = 0;
};
