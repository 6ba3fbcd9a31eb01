// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ImageList.h"
#include "platform/Types.h"
#include "platform/XmlDom.h"
#include "platform/skin/SkinCustomControl.h"
#include "skinned/ControlStyles.h"
#include "timeline/ContainerEvents.h"
#include "timeline/LineContainer.h"
#include "timeline/LineTypes.h"
#include "timeline/TimelineColors.h"
#include "timeline/TimelineFont.h"
#include "timeline/TimelineParams.h"

// Gives a program one widget to work with while the drawing, scrolling and row handling are spread
// over child widgets. Settings go down through the setters, and requests and events come back
// through std::function hooks and Qt signals. Some properties exist only in the container and are
// read from there; others also have a field here, and their setters must keep the two in step.
// Handlers are either stored here and copied down, held by the container alone, or raised by the
// control itself. The ruler can come and go at run time, so code that uses it must expect null.
class QScrollBar;
class QToolButton;
class TORBScaleSlider2;

// When a scroll bar shows.
enum TORBTLScrollVisible : uint8_t {
    svHide = 0,
    svAlways = 1,
    // The starting state is the same as for svHide: CreateContainer() and CreateSlider() single
    // out svAlways and leave the bar hidden for the other two.
    svAuto = 2,
};

// The timeline's own events; the second argument of the progress and the
// head-width events carries the percent and the width.
using TORBTLParsingEvent = std::function<void(QObject* sender, intptr_t value)>;
using TORBTLButtonClickEvent = std::function<void(QObject* sender, int index)>;

// The timeline control: a ruler over a container of groups, lines and clips,
// head buttons above the line headers and two scroll bars. It lays its parts
// out, hands its settings and events to the container, answers the
// conversion and colour requests of its parts, and reads and writes the
// "TimeLine" document. The ruler is not owned; everything else is. GUI
// thread only.
class TORBTimeLine2 : public Skin::SkinCustomControl {
    Q_OBJECT

public:
    // The control is complete but idle afterwards: the container is there and already takes
    // settings, yet stays disabled until SetScale() brings a ruler. A null parent is allowed.
    explicit TORBTimeLine2(QWidget* parent = nullptr);
    ~TORBTimeLine2() override;

    // Parts.
    TORBScaleSlider2* Scale() const { return fScale; }
    // Adopting changes the ruler's parent widget to this control, and releasing it, by null or by
    // another ruler, moves it to this control's own parent and leaves it hidden. A caller who
    // wants to go on using a released ruler has to show it again. If the ruler is deleted
    // elsewhere, the control drops it by itself.
    void SetScale(TORBScaleSlider2* scale);
    // Exists from the constructor to the destructor and must not be deleted by the caller, as
    // nothing here notices its end. For the events that have a field here, set handlers through
    // this class, because the next SetContainerEvent() overwrites those put on the container
    // directly.
    TORBLineContainer2* Container() const { return fContainer; }
    // The container works with this same object, so a change of colour needs no setter. The
    // constructor uses the OnChange hooks of Button and ScrollBar for itself; replacing the one of
    // Button would end the repaint that follows a change.
    TORBTLColors2& ColorsItems() { return *fColorsItems; }
    // The bars belong to the control, which deletes them in its destructor.
    QScrollBar* VertBar() const { return fVertBar; }
    QScrollBar* HorzBar() const { return fHorzBar; }
    // Null outside 0 … ButtonCount-1.
    QToolButton* Button(int index) const;
    // Hides the base's: the head buttons, the bars and the container follow
    // the skin too.
    void SetSkinData(Skin::SkinData* skinData);
    // A virtual call, so it arrives here even through a pointer to the base. SetSkinData() above
    // only hides the base's by name, and a call through a base pointer misses it.
    void ChangeSkinData() override;

    // Properties.
    bool FullCursor() const { return fFullCursor; }
    // More than a flag: it sets or clears the hooks through which the ruler and the container ask
    // for values and colours, and it repaints.
    void SetFullCursor(bool value);
    bool ReindexSelection() const;
    void SetReindexSelection(bool value);
    // Qt's own state, which is also false while a parent widget is disabled. It is separate from
    // the container's, which depends on whether there is a ruler.
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value);
    int ClientWidth() const;
    int ClientHeight() const;
    int32_t HeadWidth() const;
    void SetHeadWidth(int32_t value);
    TORBTLLineHeadType HeadStyle() const;
    void SetHeadStyle(TORBTLLineHeadType value);
    TORBTLOpenAudioType TypeOpenAudio() const;
    void SetTypeOpenAudio(TORBTLOpenAudioType value);
    TORBTLDrawAudioType TypeDrawAudio() const;
    void SetTypeDrawAudio(TORBTLDrawAudioType value);
    int32_t AudioChannelCount() const;
    void SetAudioChannelCount(int32_t value);
    int32_t AudioMask() const;
    void SetAudioMask(int32_t value);
    // The vector is the only record of the count, so the two cannot drift apart. With the three
    // buttons the constructor asks for, the valid indexes are 0 to 2.
    int ButtonCount() const { return static_cast<int>(fButtons.size()); }
    void SetButtonCount(int value);
    const QStringList& ButtonHint() const { return fButtonHint; }
    void SetButtonHint(const QStringList& hints);
    int32_t LineHeight() const;
    void SetLineHeight(int32_t value);
    int32_t GroupHeight() const;
    void SetGroupHeight(int32_t value);
    int FixedLines() const;
    void SetFixedLines(int value);
    float TransparentCrossSelection() const;
    void SetTransparentCrossSelection(float value);
    Platform::TColor ColorBack() const { return fColorBack; }
    void SetColorBack(Platform::TColor value);
    Platform::TColor ColorFullLineCursor() const { return fColorFullLineCursor; }
    void SetColorFullLineCursor(Platform::TColor value);
    Platform::TColor ColorMoveRect() const;
    void SetColorMoveRect(Platform::TColor value);
    const std::string& Caption() const;
    void SetCaption(const std::string& value);
    const std::string& WorkingDir() const { return fWorkingDir; }
    // The assignment alone is enough: the container was given the address of this string and sees
    // the new text through it.
    void SetWorkingDir(const std::string& value) { fWorkingDir = value; }
    TNCTAlignStyle TLTextAlign() const { return fTLTextAlign; }
    void SetTLTextAlign(TNCTAlignStyle value);
    bool ResizeLine() const;
    void SetResizeLine(bool value);
    bool MoveOnlySelectedObject() const;
    void SetMoveOnlySelectedObject(bool value);
    TORBTLScrollVisible ShowVScrol() const { return fShowVScrol; }
    void SetShowVScrol(TORBTLScrollVisible value);
    TORBTLScrollVisible ShowHScrol() const { return fShowHScrol; }
    void SetShowHScrol(TORBTLScrollVisible value);
    TORBTLSuperposition Superposition() const { return fSuperposition; }
    void SetSuperposition(TORBTLSuperposition value);
    int32_t Paragraph() const;
    void SetParagraph(int32_t value);
    int32_t Chamfer() const;
    void SetChamfer(int32_t value);
    bool Gradient() const { return fGradient; }
    void SetGradient(bool value);
    bool ShowHint() const { return fShowHint; }
    void SetShowHint(bool value);
    TNCTBorderStyle Style() const { return fStyle; }
    void SetStyle(TNCTBorderStyle value);
    // Answers with the container's font, which can differ from fFont until SetFont() has been
    // called once.
    const TimelineFont& Font() const;
    void SetFont(const TimelineFont& value);
    Platform::ImageList* ImageList() const { return fImageList.data(); }
    void SetImageList(Platform::ImageList* images);
    bool CopySelectionByMouse() const;
    void SetCopySelectionByMouse(bool value);
    bool TabStop() const { return fTabStop; }
    void SetTabStop(bool value);
    int32_t AudioRate() const { return fAudioRate; }
    void SetAudioRate(int32_t rate);
    int32_t AudioSampleSize() const { return fAudioSampleSize; }
    void SetAudioSampleSize(int32_t size);

    // Events. The drag, key and drawing events go to the container's copy
    // only; setting any other one hands every event to the container again.
    const TORBTLSelectionChangeEvent& OnSelectionChange() const { return fOnSelectionChange; }
    // Takes the handler by value and moves it into its field, so a caller can pass a lambda or
    // give up a function of its own. An empty one switches the event off.
    void SetOnSelectionChange(TORBTLSelectionChangeEvent handler);
    const TORBTLSelectionChangingEvent& OnSelectionChangeing() const { return fOnSelectionChangeing; }
    void SetOnSelectionChangeing(TORBTLSelectionChangingEvent handler);
    const TORBTLMoveSelDragEvent& OnMoveSelDrag() const;
    void SetOnMoveSelDrag(TORBTLMoveSelDragEvent handler);
    const TORBTLStartSelDragEvent& OnStartSelDrag() const { return fOnStartSelDrag; }
    void SetOnStartSelDrag(TORBTLStartSelDragEvent handler);
    const TORBTLEndSelDragEvent& OnEndSelDrag() const { return fOnEndSelDrag; }
    void SetOnEndSelDrag(TORBTLEndSelDragEvent handler);
    const TORBTLSenderEvent& OnStartAudioParsing() const { return fOnStartAudioParsing; }
    void SetOnStartAudioParsing(TORBTLSenderEvent handler);
    const TORBTLSenderEvent& OnEndAudioParsing() const { return fOnEndAudioParsing; }
    void SetOnEndAudioParsing(TORBTLSenderEvent handler);
    const TORBTLParsingEvent& OnAudioParsing() const { return fOnAudioParsing; }
    void SetOnAudioParsing(TORBTLParsingEvent handler);
    const TORBTLMoveLineDragEvent& OnMoveLineDrag() const { return fOnMoveLineDrag; }
    void SetOnMoveLineDrag(TORBTLMoveLineDragEvent handler);
    const TORBTLStartLineDragEvent& OnStartLineDrag() const { return fOnStartLineDrag; }
    void SetOnStartLineDrag(TORBTLStartLineDragEvent handler);
    const TORBTLEndLineDragEvent& OnEndLineDrag() const { return fOnEndLineDrag; }
    void SetOnEndLineDrag(TORBTLEndLineDragEvent handler);
    const TORBTLRowResizingEvent& OnLineResizeing() const { return fOnLineResizeing; }
    void SetOnLineResizeing(TORBTLRowResizingEvent handler);
    const TORBTLRowResizeEvent& OnLineResize() const { return fOnLineResize; }
    void SetOnLineResize(TORBTLRowResizeEvent handler);
    const TORBTLGroupExpandingEvent& OnGroupExpanding() const;
    void SetOnGroupExpanding(TORBTLGroupExpandingEvent handler);
    const TORBTLGroupExpandEvent& OnGroupExpand() const { return fOnGroupExpand; }
    void SetOnGroupExpand(TORBTLGroupExpandEvent handler);
    const TORBTLMoveGroupDragEvent& OnMoveGroupDrag() const;
    void SetOnMoveGroupDrag(TORBTLMoveGroupDragEvent handler);
    const TORBTLStartGroupDragEvent& OnStartGroupDrag() const;
    void SetOnStartGroupDrag(TORBTLStartGroupDragEvent handler);
    const TORBTLEndGroupDragEvent& OnEndGroupDrag() const;
    void SetOnEndGroupDrag(TORBTLEndGroupDragEvent handler);
    const TORBTLDragDropEvent& OnDragDrop() const;
    void SetOnDragDrop(TORBTLDragDropEvent handler);
    const TORBTLDragOverEvent& OnDragOver() const;
    void SetOnDragOver(TORBTLDragOverEvent handler);
    const TORBTLEndDragEvent& OnEndDrag() const;
    void SetOnEndDrag(TORBTLEndDragEvent handler);
    const TORBTLMouseEvent& OnMouseDown() const { return fOnMouseDown; }
    void SetOnMouseDown(TORBTLMouseEvent handler);
    const TORBTLMouseEvent& OnMouseUp() const { return fOnMouseUp; }
    void SetOnMouseUp(TORBTLMouseEvent handler);
    const TORBTLMouseMoveEvent& OnMouseMove() const { return fOnMouseMove; }
    void SetOnMouseMove(TORBTLMouseMoveEvent handler);
    const TORBTLItemParamEvent& OnDblClick() const { return fOnDblClick; }
    void SetOnDblClick(TORBTLItemParamEvent handler);
    const TORBTLItemEvent& OnSelectItem() const { return fOnSelectItem; }
    void SetOnSelectItem(TORBTLItemEvent handler);
    const TORBTLMoveItemEvent& OnMoveItem() const { return fOnMoveItem; }
    void SetOnMoveItem(TORBTLMoveItemEvent handler);
    const TORBTLParsingEvent& OnHeadChange() const { return fOnHeadChange; }
    // Needs no resend to the container. The lambda that CreateContainer() hangs on the container's
    // header change reads this field when it runs, so the new handler counts at once.
    void SetOnHeadChange(TORBTLParsingEvent handler) { fOnHeadChange = std::move(handler); }
    const TORBTLBeginDrawEvent& OnBeginDraw() const;
    void SetOnBeginDraw(TORBTLBeginDrawEvent handler);
    const TORBTLEndDrawEvent& OnEndDraw() const;
    void SetOnEndDraw(TORBTLEndDrawEvent handler);
    const TORBTLTryChangeCursorEvent& OnTryChangeCursor() const { return fOnTryChangeCursor; }
    void SetOnTryChangeCursor(TORBTLTryChangeCursorEvent handler);
    const TORBTLButtonClickEvent& OnButtonClick() const { return fOnButtonClick; }
    // Stored and nothing more, because this event is not among those SetContainerEvent() hands
    // down.
    void SetOnButtonClick(TORBTLButtonClickEvent handler) { fOnButtonClick = std::move(handler); }
    const TORBTLContextPopupEvent& OnContextPopup() const { return fOnContextPopup; }
    void SetOnContextPopup(TORBTLContextPopupEvent handler);
    const TORBTLKeyEvent& OnKeyDown() const;
    void SetOnKeyDown(TORBTLKeyEvent handler);
    const TORBTLKeyPressEvent& OnKeyPress() const;
    void SetOnKeyPress(TORBTLKeyPressEvent handler);
    const TORBTLKeyEvent& OnKeyUp() const;
    void SetOnKeyUp(TORBTLKeyEvent handler);

    // Rows; the operations that need a ruler do nothing and answer null
    // without one.
    TORBLine2* AddLine(TORBLineGroup2* group);
    TORBLine2* InsertLine(TORBLineGroup2* group, int index);
    // The unique_ptr hands the row over: the caller's own pointer is empty after the call, and the
    // plain pointer returned gives no ownership back. The InsertGroup() overload with a unique_ptr
    // works on the same terms.
    TORBLine2* InsertLine(TORBLineGroup2* group, int index, std::unique_ptr<TORBLine2> line);
    TORBLine2* DuplicateLine(TORBLine2* line, TORBLineGroup2* group, int index, bool withSelections);
    TORBSelection2* DuplicateSelection(TORBLine2* line, TORBSelection2* selection);
    TORBLineGroup2* DuplicateGroup(TORBLineGroup2* group, int index, bool withLines, bool withSelections);
    TORBLineGroup2* InsertGroup(int index);
    TORBLineGroup2* InsertGroup(int index, std::unique_ptr<TORBLineGroup2> group);
    TORBLineGroup2* AddGroup();
    void DeleteLine(int index);
    void DeleteLine(TORBLine2* line);
    void DeleteGroup(int index, bool withLines);
    void DeleteGroup(TORBLineGroup2* group, bool withLines);
    // The moves do nothing for a row of another control.
    void MoveLine(TORBLine2* line, int groupIndex, int index);
    void MoveLine(TORBLine2* line, TORBLineGroup2* group, int index);
    void MoveLine(TORBLine2* line, int index);
    void MoveGroup(TORBLineGroup2* group, int index);
    void MoveSelection(TORBSelection2* selection, TORBLine2* line, int index);
    int AddLineToGroup(int lineIndex, int groupIndex);
    void StopParsingAudio();
    // y in the timeline's coordinates.
    void CheckDragSelection(TORBDragDrop& drop);
    void DrawDropRect(TORBLine2* line, int32_t from, int32_t to);
    void RedrawLines();
    void Clear();
    // Points in the timeline's coordinates.
    TORBDrawItem2* GetObjectByCoordinate(int x, int y) const;
    void GetOjectsListByCoordinate(int x, int y, std::vector<TORBTLObjectHit>* list) const;
    TORBBaseLine2* GetItems(int64_t index) const;
    TORBLine2* GetLines(int64_t index) const;
    TORBLineGroup2* GetGroup(int64_t index) const;
    int GetItemCount() const;
    int GetLineCount() const;
    int GetGroupCount() const;
    TORBLine2* GetActivedLine() const;
    TORBLineGroup2* GetActivedGroup() const;
    TORBSelection2* GetSelectSelection() const;
    TORBBaseLine2* GetNextVisibleItem(TORBBaseLine2* row) const;
    TORBBaseLine2* GetPreviousVisibleItem(TORBBaseLine2* row) const;
    int GetMoveCursorPos() const;
    int GetVSmallChange() const;
    int GetVLargeChange() const;
    int32_t GetLineHeadWidth() const;

    // The ruler's view; nothing without one.
    void ZoomIn();
    void ZoomOut();
    void ZoomFull();
    // The ruler's bracket when there is one, which passes it on to the
    // container; the container's otherwise.
    void BeginUpdate();
    void EndUpdate();
    void BeginMoveCursor();
    void EndMoveCursor();
    void DrawMoveCursor(int64_t position);

    // Conversions between audio samples, frames and seconds.
    int64_t SampleToFrame(int64_t samples) const;
    int64_t FrameToSample(int64_t frames) const;
    // The result is a whole number, so parts of a second are lost. At 44100 samples a second,
    // 66150 samples last 1.5 seconds, which an int64_t cannot express.
    int64_t SampleToTime(int64_t samples) const;
    int64_t TimeToSample(int64_t seconds) const;

    // The answers to the parts' requests.
    int64_t GetParentParametr(TORBTLIntParam code, int64_t value);
    // A hook of its own beside the integer one. SetFullCursor(false) takes this one away from the
    // container and leaves it the other.
    double GetFloatParentParametr(TORBTLIntParam code, double value);
    Platform::TColor GetParentColor(TORBTLIntColorParam code, int64_t index) const;

    // The "TimeLine" document.
    void GetXMLString(Dom::Node node, const TORBBaseLine2* from, bool full) const;
    void SetXMLString(const Dom::Node& node);
    std::string GetXMLStrings() const;
    std::string GetFullXMLStrings() const;
    // Throws the timeline codec's ParseError or ConversionError.
    void SetXMLStrings(std::string_view text);
    // True when the file was read to the end; a failure keeps what was read.
    bool Load(const std::filesystem::path& fileName, bool clear);
    // The result is the only report of a failed save, and the compiler warns a caller who ignores
    // it.
    [[nodiscard]] bool Save(const std::filesystem::path& fileName, const TORBBaseLine2* from) const;

    // Layout, run after every change of size, head width, bars or buttons.
    void IsHeadChange();
    // The container also triggers this through its OnVertScrollBarCreate hook, so it can run
    // outside a layout of the control.
    void SetVScrolParameter();
    void SetHScrolParameter();
    // Connected to the bar's valueChanged, which Qt emits for a value set by code as well as for
    // one set by the user. Code here that moves the bar must expect this call.
    void HScrollChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs once, from the constructor. It relies on fColorsItems being set already, which the
    // constructor's initialiser list takes care of.
    void CreateContainer();
    // Hands every event to the container.
    void SetContainerEvent();
    // Requires a ruler in fScale. SetScale() calls it only after storing one and setting its
    // request hooks.
    void CreateSlider();
    void ButtonClick(int index);
    // The ruler's hooks.
    void ChangeArea();
    // This hook and its two neighbours are connected by CreateSlider() whether or not the full
    // cursor is on, and SetScale() clears them when the ruler is released.
    void ChangeFullLine();
    void ScrollingScale();
    void Resize();
    // The row belongs to this control's container.
    bool OwnsRow(const TORBBaseLine2* row) const;
    // The colour the uncovered parts are painted in.
    Platform::TColor BaseColor() const;

    // Layout, scroll bars and head buttons.
    void PlaceParts(int32_t head);
    void Relayout();
    void ShowBar(QScrollBar* bar, bool visible);
    void ShowVertBar(int64_t overflow);
    // hidden: how far the scrolled rows have moved up.
    void HideVertBar(int32_t hidden);
    void ShowButtonHints();
    void ShowButtonImages();
    // Requests.
    int64_t EditMarkPos(int64_t index) const;
    void RunCommand(int64_t command);

    // Null before the first SetScale(), after SetScale(nullptr) and after the ruler was deleted
    // elsewhere, so test it before use.
    TORBScaleSlider2* fScale = nullptr;
    // Kept so that SetScale() can end the watch on a ruler it lets go. It belongs to the ruler in
    // fScale and is replaced with it.
    QMetaObject::Connection fScaleGone;
    // A plain pointer to a child widget. The destructor deletes it by hand so that it goes before
    // the members it points to.
    TORBLineContainer2* fContainer = nullptr;
    // Declared as a member and not as a child widget, so it is destroyed after the destructor's
    // body has run, and by then the container that uses it is gone.
    std::unique_ptr<TORBTLColors2> fColorsItems;
    // The buttons are owned through these plain pointers and deleted from the last to the first.
    std::vector<QToolButton*> fButtons;
    QStringList fButtonHint;
    QScrollBar* fVertBar = nullptr;
    QScrollBar* fHorzBar = nullptr;
    // A QPointer becomes null when the list is deleted, so ImageList() answers null then and not a
    // dangling pointer.
    QPointer<Platform::ImageList> fImageList;
    QMetaObject::Connection fImagesChanged;

    // Remembered for the next ruler as well: SetScale() reads it to decide whether a newly adopted
    // ruler gets the request hooks.
    bool fFullCursor = true;
    bool fMoveCursorActive = false;
    bool fHeadChanged = true;
    bool fHScrollEnabled = true;
    int64_t fLastHScrollPos = 0;
    // SetScale() puts -1 here, a width that cannot occur, so that the layout after a change of
    // ruler does not take the head for unchanged.
    int32_t fLastHeadWidth = 0;
    // The bar's page step holds its page size, so the large step is kept here.
    int32_t fVertLargeChange = 0;
    // The constructor passes the same numbers, 44100 and 16, to the container as literals. A
    // different default for the rate or the sample size has to be changed there too, because the
    // constructor's value replaces the one given here.
    int32_t fAudioRate = 44100;
    int32_t fAudioSampleSize = 16;
    Platform::TColor fColorBack = 0;
    // The constructor copies the field to the container without the setter, which would see no
    // change and return. A new default therefore needs an edit here only.
    Platform::TColor fColorFullLineCursor = Platform::clGreen;
    // The container keeps the address of this string, so it must stay a member of this object and
    // cannot be moved into something allocated anew.
    std::string fWorkingDir;
    // The constructor sends this field to the container, so the default is decided here.
    TNCTAlignStyle fTLTextAlign = alsCenterCenter;
    // With svAuto for both bars, a new control starts with both hidden.
    TORBTLScrollVisible fShowVScrol = svAuto;
    TORBTLScrollVisible fShowHScrol = svAuto;
    TORBTLSuperposition fSuperposition = spNone;
    // Works as the guard in SetGradient(): an equal value does not reach the container. The
    // container is not told this default, so changing it here alone would leave the two apart.
    bool fGradient = false;
    bool fShowHint = true;
    TNCTBorderStyle fStyle = sFlatRect;
    // CreateContainer() turns this into the container's focus policy, so a new default takes
    // effect without a call to SetTabStop().
    bool fTabStop = true;
    // The font last passed to SetFont(), which hands this member to the container.
    TimelineFont fFont;

    // The control's own copies of the handlers. Most setters end in SetContainerEvent(), which
    // copies them down. A new event of this kind needs a field, a setter and a line in
    // SetContainerEvent(); without that line its handler would be stored and not raised.
    TORBTLSelectionChangeEvent fOnSelectionChange;
    TORBTLSelectionChangingEvent fOnSelectionChangeing;
    TORBTLStartSelDragEvent fOnStartSelDrag;
    TORBTLEndSelDragEvent fOnEndSelDrag;
    TORBTLSenderEvent fOnStartAudioParsing;
    TORBTLSenderEvent fOnEndAudioParsing;
    // Not copied down like its neighbours. The container gets a small lambda that calls this
    // field, and gets null while the field is empty.
    TORBTLParsingEvent fOnAudioParsing;
    TORBTLMoveLineDragEvent fOnMoveLineDrag;
    TORBTLStartLineDragEvent fOnStartLineDrag;
    TORBTLEndLineDragEvent fOnEndLineDrag;
    TORBTLRowResizingEvent fOnLineResizeing;
    TORBTLRowResizeEvent fOnLineResize;
    TORBTLGroupExpandEvent fOnGroupExpand;
    TORBTLMouseEvent fOnMouseDown;
    TORBTLMouseEvent fOnMouseUp;
    TORBTLMouseMoveEvent fOnMouseMove;
    TORBTLItemParamEvent fOnDblClick;
    TORBTLItemEvent fOnSelectItem;
    TORBTLMoveItemEvent fOnMoveItem;
    // Raised by the control after it has laid itself out for a new head width, so it is absent
    // from SetContainerEvent().
    TORBTLParsingEvent fOnHeadChange;
    TORBTLTryChangeCursorEvent fOnTryChangeCursor;
    TORBTLButtonClickEvent fOnButtonClick;
    TORBTLContextPopupEvent fOnContextPopup;
};
