// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The timeline control's life: its parts and how they are wired, the ruler
// it adopts, and the settings and events it hands to its container.
#include "timeline/TimeLine.h"

#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include "platform/ImageList.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"

using Platform::TColor;

// Builds the control's child widgets and keeps them wired together while the control lives. The
// constructor makes the bars and the container, then pushes the starting settings down through the
// same setters a program uses later. SetScale() adopts a ruler, which enables the container, and
// the destructor releases it. Setters write through to the container, and some also keep a copy
// here. Many event setters store a handler and let SetContainerEvent() copy the stored set down;
// other handlers live in the container alone. Requests from the ruler and the container come back
// through hooks that capture this control.
TORBTimeLine2::TORBTimeLine2(QWidget* parent)
    : Skin::SkinCustomControl(parent), fColorsItems(std::make_unique<TORBTLColors2>()) {
    // The container is given this same colour object, but the hook repaints the control itself,
    // where the head buttons sit.
    fColorsItems->Button.OnChange = [this] { update(); };
    // An empty lambda, not a null hook: a change of the bar colours can be announced, and nothing
    // is repainted for it.
    fColorsItems->ScrollBar.OnChange = [] {};
    fHorzBar = new QScrollBar(Qt::Horizontal, this);
    fHorzBar->setFixedHeight(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    fHorzBar->move(0, 0);
    // An explicit hide() also keeps the bar hidden when the control is first shown, because Qt
    // then shows only the children that were not hidden explicitly.
    fHorzBar->hide();
    connect(fHorzBar, &QScrollBar::valueChanged, this, [this] { HScrollChange(); });
    // Must come before the setters below, which use fContainer without a null check.
    CreateContainer();
    fContainer->SetTLTextAlign(fTLTextAlign);
    // The fields already hold 44100 and 16. The calls are needed because the setters, which have
    // no equality test, are what brings the values to the container.
    SetAudioRate(44100);
    SetAudioSampleSize(16);
    SetAudioMask(11);
    SetAudioChannelCount(1);
    SetChamfer(0);
    // fFullCursor is already true, yet the call has work to do: it gives the container its colour
    // hook, which CreateContainer() leaves unset.
    SetFullCursor(true);
    SetButtonCount(3);
    SetTypeOpenAudio(oatAllChannelPerLine);
    SetTypeDrawAudio(datAllChannels);
    SetColorBack(Platform::clBtnFace);
    // Written straight to the container, because SetColorFullLineCursor() would return early: the
    // field starts as clGreen, so passing clGreen again changes nothing and the container would
    // not get it.
    fContainer->ColorFullLineCursor = fColorFullLineCursor;
    // The children cover the control; only the corners are painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With both attributes set Qt erases nothing before paintEvent(), so any spot that no child
    // covers must be painted there.
    setAttribute(Qt::WA_NoSystemBackground);
    // The first layout comes last, when the container, the bars and the buttons it places exist.
    IsHeadChange();
}

TORBTimeLine2::~TORBTimeLine2() {
    // The ruler belongs to the form, not to this control.
    SetScale(nullptr);
    // Deleted here and not left to QWidget's destructor, which runs only after the members are
    // gone: the container holds pointers to fColorsItems and fWorkingDir. It also goes before the
    // vertical bar it was given.
    delete fContainer;
    delete fVertBar;
    delete fHorzBar;
    // No layout on the way out.
    for (auto button = fButtons.rbegin(); button != fButtons.rend(); ++button) delete *button;
}

// Makes the container and the vertical bar and connects them. It overwrites both pointers without
// deleting what they held, so it is for one call, from the constructor.
void TORBTimeLine2::CreateContainer() {
    fContainer = new TORBLineContainer2(this);
    // False during construction, as there is no ruler yet. SetScale() repeats this test when a
    // ruler comes or goes.
    fContainer->SetEnabled(fScale != nullptr);
    fContainer->OnVertScrollBarCreate = [this] { SetVScrolParameter(); };
    // This hook stays for the container's whole life. SetFullCursor() clears and sets the
    // floating-point and colour hooks but leaves this one alone.
    fContainer->OnGetParentParametr = [this](TORBTLIntParam code, int64_t value) {
        return GetParentParametr(code, value);
    };
    fContainer->OnGetFloatParentParametr = [this](TORBTLIntParam code, double value) {
        return GetFloatParentParametr(code, value);
    };
    // The layout runs first, so a handler that reads positions sees the parts already placed for
    // the new width. fOnHeadChange is looked up at the time of the call, so a handler set later
    // works without new wiring.
    fContainer->OnLineHeaderChange = [this](int32_t width) {
        IsHeadChange();
        if (fOnHeadChange) fOnHeadChange(this, width);
    };
    fContainer->EventSender = this;
    fContainer->SetColors(fColorsItems.get());
    // The container gets the address of the string, not its text, so the string has to outlive the
    // container.
    fContainer->SetWorkingDir(&fWorkingDir);
    fContainer->setFocusPolicy(fTabStop ? Qt::TabFocus : Qt::NoFocus);
    fVertBar = new QScrollBar(Qt::Vertical, this);
    fVertBar->setObjectName("vscrollbar");
    fVertBar->move(fVertBar->x(), -1);
    // Only svAlways shows the bar from the start. With the default svAuto it begins hidden, just
    // as with svHide.
    fVertBar->setVisible(fShowVScrol == svAlways);
    fContainer->SetVertScrollBar(fVertBar);
    // On the first call the stored handlers are still empty, so the container starts with empty
    // hooks for them.
    SetContainerEvent();
}

// The ruler.

void TORBTimeLine2::SetScale(TORBScaleSlider2* scale) {
    // Also covers null to null, so the destructor's call does nothing when no ruler was adopted.
    if (scale == fScale) return;
    if (fScale != nullptr) {
        // Without this, deleting a released ruler later would run the lambda from CreateSlider().
        // If ruler A was replaced by B, A's end would set fScale to null and disable the container
        // while B is still in use.
        disconnect(fScaleGone);
        // The hooks capture this control. A released ruler may live longer, so it must not keep a
        // way to call back into it.
        fScale->OnChangeArea = nullptr;
        fScale->OnChangeFullLine = nullptr;
        fScale->OnScrollingScale = nullptr;
        fScale->OnGetParentParametr = nullptr;
        fScale->OnGetParentColor = nullptr;
        // Makes the ruler a sibling of this control, or a top-level widget if the control has no
        // parent. As long as it is a child here, Qt would delete it together with the control.
        // Changing the parent also hides it.
        fScale->setParent(parentWidget());
    }
    fScale = scale;
    // No real width is negative, so the width remembered for the former ruler cannot pass for the
    // current one in the layout that follows.
    fLastHeadWidth = -1;
    if (fScale != nullptr) {
        // Called with the stored value to give the new ruler its request hooks. If full cursor is
        // off, the ruler gets none.
        SetFullCursor(fFullCursor);
        CreateSlider();
    }
    if (fContainer == nullptr) return;
    fContainer->SetEnabled(fScale != nullptr);
    fContainer->EditMarks()->OnMarkerEventForParent = nullptr;
    // The container sets its edit marks while it paints, so the ruler only
    // repaints: its full marker change would repaint the container again.
    if (fScale != nullptr)
        fContainer->EditMarks()->OnMarkerEventForParent = [scale = fScale] { scale->update(); };
    // Runs after the pointer, the hooks and the enabled state are settled, so the layout sees the
    // new ruler or its absence.
    IsHeadChange();
    update();
}

// Needs fScale set, as SetScale() has done by then. It takes the ruler in as a child widget and
// connects the three notifications that have no link to the full cursor.
void TORBTimeLine2::CreateSlider() {
    fScale->setParent(this);
    fScale->OnChangeArea = [this] { ChangeArea(); };
    fScale->OnChangeFullLine = [this] { ChangeFullLine(); };
    fScale->OnScrollingScale = [this] { ScrollingScale(); };
    // Needed because setParent() hides a widget, even one that was visible before.
    fScale->show();
    // Covers a ruler deleted by its owner while still adopted. By the time destroyed is emitted
    // the ruler's own part is already gone, so the lambda only forgets the pointer and calls
    // nothing on it. The edit-mark hook holds a raw pointer to the same ruler and must go too.
    fScaleGone = connect(fScale, &QObject::destroyed, this, [this] {
        fScale = nullptr;
        fContainer->SetEnabled(false);
        fContainer->EditMarks()->OnMarkerEventForParent = nullptr;
    });
    if (fShowHScrol == svAlways)
        SetHScrolParameter();
    else
        fHorzBar->hide();
}

// Rebuilds the request hooks from the flag. There is no early return for an equal value, because
// the constructor and SetScale() call it with the value already stored just to have the hooks set.
void TORBTimeLine2::SetFullCursor(bool value) {
    fFullCursor = value;
    if (fScale != nullptr) {
        // Cleared first, so passing false leaves the ruler without answers to number and colour
        // requests.
        fScale->OnGetParentParametr = nullptr;
        fScale->OnGetParentColor = nullptr;
        if (value) {
            fScale->OnGetParentParametr = [this](TORBTLIntParam code, int64_t v) {
                return GetParentParametr(code, v);
            };
            fScale->OnGetParentColor = [this](TORBTLIntColorParam code, int64_t index) {
                return GetParentColor(code, index);
            };
        }
    }
    // The same for the container, but its integer hook stays in place: with false the container
    // can still ask for whole-number conversions, while floating-point and colour requests have no
    // hook.
    fContainer->OnGetParentColor = nullptr;
    fContainer->OnGetFloatParentParametr = nullptr;
    if (value) {
        fContainer->OnGetParentColor = [this](TORBTLIntColorParam code, int64_t index) {
            return GetParentColor(code, index);
        };
        fContainer->OnGetFloatParentParametr = [this](TORBTLIntParam code, double v) {
            return GetFloatParentParametr(code, v);
        };
    }
    // The hooks affect what is drawn, so the container is invalidated as well as this control.
    fContainer->InvalidateTL();
    update();
}

// Settings the container keeps.

bool TORBTimeLine2::ReindexSelection() const {
    return fContainer->ReindexSelection;
}

// The container's field is the only copy, so the comparison is made against it. Writing the field
// is not enough by itself; SetPropertys() has to follow.
void TORBTimeLine2::SetReindexSelection(bool value) {
    if (value == fContainer->ReindexSelection) return;
    fContainer->ReindexSelection = value;
    fContainer->SetPropertys();
}

// Measures the container and not this control, so the bars and the ruler beside it do not count.
int TORBTimeLine2::ClientWidth() const {
    return fContainer->width();
}

int TORBTimeLine2::ClientHeight() const {
    return fContainer->height();
}

int32_t TORBTimeLine2::HeadWidth() const {
    return fContainer->HeadWidth;
}

// Does no layout itself. The control is laid out again when the container reports a new width
// through OnLineHeaderChange.
void TORBTimeLine2::SetHeadWidth(int32_t value) {
    fContainer->SetLineHeadWidth(value);
}

TORBTLLineHeadType TORBTimeLine2::HeadStyle() const {
    return fContainer->HeadStyle;
}

void TORBTimeLine2::SetHeadStyle(TORBTLLineHeadType value) {
    fContainer->SetHeadStyle(value);
}

TORBTLOpenAudioType TORBTimeLine2::TypeOpenAudio() const {
    return fContainer->TypeOpenAudio;
}

void TORBTimeLine2::SetTypeOpenAudio(TORBTLOpenAudioType value) {
    fContainer->SetTypeOpenAudio(value);
}

TORBTLDrawAudioType TORBTimeLine2::TypeDrawAudio() const {
    return fContainer->TypeDrawAudio;
}

void TORBTimeLine2::SetTypeDrawAudio(TORBTLDrawAudioType value) {
    fContainer->SetTypeDrawAudio(value);
}

int32_t TORBTimeLine2::AudioChannelCount() const {
    return fContainer->AudioChannelCount;
}

void TORBTimeLine2::SetAudioChannelCount(int32_t value) {
    fContainer->SetAudioChannelCount(value);
}

int32_t TORBTimeLine2::AudioMask() const {
    return fContainer->AudioMask;
}

void TORBTimeLine2::SetAudioMask(int32_t value) {
    fContainer->SetAudioMask(value);
}

// The rate is kept in two places, and AudioRate() answers from the copy here. Set it through this
// method, since a change made on the container directly would leave the two apart.
void TORBTimeLine2::SetAudioRate(int32_t rate) {
    fAudioRate = rate;
    fContainer->SetAudioRate(rate);
}

void TORBTimeLine2::SetAudioSampleSize(int32_t size) {
    fAudioSampleSize = size;
    fContainer->SetAudioSampleSize(size);
}

int32_t TORBTimeLine2::LineHeight() const {
    return fContainer->LineHeight;
}

void TORBTimeLine2::SetLineHeight(int32_t value) {
    fContainer->SetLineHeight(value);
}

int32_t TORBTimeLine2::GroupHeight() const {
    return fContainer->GroupHeight;
}

void TORBTimeLine2::SetGroupHeight(int32_t value) {
    fContainer->SetGroupHeight(value);
}

int TORBTimeLine2::FixedLines() const {
    return fContainer->GetFixedLines();
}

void TORBTimeLine2::SetFixedLines(int value) {
    fContainer->SetFixedLines(value);
}

float TORBTimeLine2::TransparentCrossSelection() const {
    return fContainer->TransparentCrossSelection;
}

void TORBTimeLine2::SetTransparentCrossSelection(float value) {
    fContainer->SetTransparent(value);
}

// The stored colour never changes, so only a colour other than clBlack
// reaches the container.
void TORBTimeLine2::SetColorBack(TColor value) {
    if (value != fColorBack) fContainer->SetBackColor(value);
}

void TORBTimeLine2::SetColorFullLineCursor(TColor value) {
    if (value == fColorFullLineCursor) return;
    fColorFullLineCursor = value;
    fContainer->ColorFullLineCursor = value;
}

TColor TORBTimeLine2::ColorMoveRect() const {
    return fContainer->ColorMoveRect;
}

// Writes a plain field of the container and announces nothing, like SetResizeLine(),
// SetMoveOnlySelectedObject() and SetCopySelectionByMouse(). The new value counts from the next
// time the container reads it.
void TORBTimeLine2::SetColorMoveRect(TColor value) {
    fContainer->ColorMoveRect = value;
}

const std::string& TORBTimeLine2::Caption() const {
    return fContainer->GetCaption();
}

// No copy is kept here, so the text is compared with the container's own, and setting the same
// caption again does no work.
void TORBTimeLine2::SetCaption(const std::string& value) {
    if (value != fContainer->GetCaption()) fContainer->SetCaption(value);
}

// Passes the value on even if it is unchanged. SetGradient() and SetStyle() below return early in
// that case.
void TORBTimeLine2::SetTLTextAlign(TNCTAlignStyle value) {
    fTLTextAlign = value;
    fContainer->SetTLTextAlign(value);
}

bool TORBTimeLine2::ResizeLine() const {
    return fContainer->ResizeLine;
}

void TORBTimeLine2::SetResizeLine(bool value) {
    fContainer->ResizeLine = value;
}

bool TORBTimeLine2::MoveOnlySelectedObject() const {
    return fContainer->MoveOnlySelectedObject;
}

void TORBTimeLine2::SetMoveOnlySelectedObject(bool value) {
    fContainer->MoveOnlySelectedObject = value;
}

void TORBTimeLine2::SetSuperposition(TORBTLSuperposition value) {
    fSuperposition = value;
    fContainer->SetSuperPosition(value);
}

int32_t TORBTimeLine2::Paragraph() const {
    return fContainer->LeftParagraph;
}

void TORBTimeLine2::SetParagraph(int32_t value) {
    fContainer->SetLeftParagraph(value);
}

int32_t TORBTimeLine2::Chamfer() const {
    return fContainer->Chamfer;
}

void TORBTimeLine2::SetChamfer(int32_t value) {
    fContainer->SetChamfer(value);
}

// The constructor does not pass the initial false on, and SetGradient(false) on a new control
// returns early. Until the first real change the container therefore keeps its own starting value.
// The same holds for SetStyle() and sFlatRect.
void TORBTimeLine2::SetGradient(bool value) {
    if (value == fGradient) return;
    fGradient = value;
    fContainer->SetGradient(value);
}

void TORBTimeLine2::SetStyle(TNCTBorderStyle value) {
    if (value == fStyle) return;
    fStyle = value;
    fContainer->SetStyle(value);
}

// Reads the container's font and not fFont, so before the first SetFont() the answer is whatever
// font the container started with. The reference must not be used after the control is gone.
const TimelineFont& TORBTimeLine2::Font() const {
    return *fContainer->GetFont();
}

void TORBTimeLine2::SetFont(const TimelineFont& value) {
    fFont = value;
    // Hands over the member rather than the parameter, which may be a temporary of the caller.
    fContainer->SetFont(fFont);
}

bool TORBTimeLine2::CopySelectionByMouse() const {
    return fContainer->CopySelectionByMouse;
}

void TORBTimeLine2::SetCopySelectionByMouse(bool value) {
    fContainer->CopySelectionByMouse = value;
}

// The early return is harmless for the default, because CreateContainer() has already applied it.
// The policy is set on the container, as that is the widget that takes the keyboard. TabFocus lets
// Tab reach it but does not include focus by a click.
void TORBTimeLine2::SetTabStop(bool value) {
    if (value == fTabStop) return;
    fTabStop = value;
    fContainer->setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
}

// Events.

void TORBTimeLine2::SetContainerEvent() {
    // Copies the stored handlers into the container. The container holds copies, so a changed
    // field has no effect there until this runs again, and a handler put directly on the container
    // for one of these events is overwritten by the next call.
    TORBLineContainer2& c = *fContainer;
    c.OnSelectionChange = fOnSelectionChange;
    c.OnSelectionChangeing = fOnSelectionChangeing;
    c.OnStartSelDrag = fOnStartSelDrag;
    c.OnEndSelDrag = fOnEndSelDrag;
    c.OnStartAudioParsing = fOnStartAudioParsing;
    c.OnEndAudioParsing = fOnEndAudioParsing;
    // Emptied first and filled only if a handler exists, so the container's hook is null when
    // nobody listens.
    c.OnAudioParsing = nullptr;
    if (fOnAudioParsing)
        c.OnAudioParsing = [this](QObject* sender, int32_t percent) {
            // Tested again at the time of the call, since the lambda reads the field and not a
            // copy of the handler. The 32-bit percent widens to the intptr_t the handler takes.
            if (fOnAudioParsing) fOnAudioParsing(sender, percent);
        };
    c.OnMoveLineDrag = fOnMoveLineDrag;
    c.OnStartLineDrag = fOnStartLineDrag;
    c.OnEndLineDrag = fOnEndLineDrag;
    c.OnLineResizeing = fOnLineResizeing;
    c.OnLineResize = fOnLineResize;
    c.OnGroupExpand = fOnGroupExpand;
    c.OnMouseDown = fOnMouseDown;
    c.OnMouseUp = fOnMouseUp;
    c.OnMouseMove = fOnMouseMove;
    c.OnDblClick = fOnDblClick;
    c.OnSelectItem = fOnSelectItem;
    c.OnMoveItem = fOnMoveItem;
    c.OnTryChangeCursor = fOnTryChangeCursor;
    c.OnContextPopup = fOnContextPopup;
    // Comes last, so what is passed on from here already includes the handlers assigned above.
    c.SetEvents();
}

// The pattern for the setters down to SetOnContextPopup(): store the handler, then send the stored
// set again. An empty function removes the handler.
void TORBTimeLine2::SetOnSelectionChange(TORBTLSelectionChangeEvent handler) {
    fOnSelectionChange = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnSelectionChangeing(TORBTLSelectionChangingEvent handler) {
    fOnSelectionChangeing = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnStartSelDrag(TORBTLStartSelDragEvent handler) {
    fOnStartSelDrag = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnEndSelDrag(TORBTLEndSelDragEvent handler) {
    fOnEndSelDrag = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnStartAudioParsing(TORBTLSenderEvent handler) {
    fOnStartAudioParsing = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnEndAudioParsing(TORBTLSenderEvent handler) {
    fOnEndAudioParsing = std::move(handler);
    SetContainerEvent();
}

// An empty handler leaves the container's hook null, as SetContainerEvent() then installs no
// wrapper.
void TORBTimeLine2::SetOnAudioParsing(TORBTLParsingEvent handler) {
    fOnAudioParsing = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnMoveLineDrag(TORBTLMoveLineDragEvent handler) {
    fOnMoveLineDrag = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnStartLineDrag(TORBTLStartLineDragEvent handler) {
    fOnStartLineDrag = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnEndLineDrag(TORBTLEndLineDragEvent handler) {
    fOnEndLineDrag = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnLineResizeing(TORBTLRowResizingEvent handler) {
    fOnLineResizeing = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnLineResize(TORBTLRowResizeEvent handler) {
    fOnLineResize = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnGroupExpand(TORBTLGroupExpandEvent handler) {
    fOnGroupExpand = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnMouseDown(TORBTLMouseEvent handler) {
    fOnMouseDown = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnMouseUp(TORBTLMouseEvent handler) {
    fOnMouseUp = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnMouseMove(TORBTLMouseMoveEvent handler) {
    fOnMouseMove = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnDblClick(TORBTLItemParamEvent handler) {
    fOnDblClick = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnSelectItem(TORBTLItemEvent handler) {
    fOnSelectItem = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnMoveItem(TORBTLMoveItemEvent handler) {
    fOnMoveItem = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnTryChangeCursor(TORBTLTryChangeCursorEvent handler) {
    fOnTryChangeCursor = std::move(handler);
    SetContainerEvent();
}

void TORBTimeLine2::SetOnContextPopup(TORBTLContextPopupEvent handler) {
    fOnContextPopup = std::move(handler);
    SetContainerEvent();
}

// The container raises these itself, so its copy is the only one.

const TORBTLMoveSelDragEvent& TORBTimeLine2::OnMoveSelDrag() const {
    return fContainer->OnMoveSelDrag;
}

// SetContainerEvent() does not touch this handler, so it survives when another event is set. The
// same is true of the setters that follow.
void TORBTimeLine2::SetOnMoveSelDrag(TORBTLMoveSelDragEvent handler) {
    fContainer->OnMoveSelDrag = std::move(handler);
}

const TORBTLGroupExpandingEvent& TORBTimeLine2::OnGroupExpanding() const {
    return fContainer->OnGroupExpanding;
}

void TORBTimeLine2::SetOnGroupExpanding(TORBTLGroupExpandingEvent handler) {
    fContainer->OnGroupExpanding = std::move(handler);
}

const TORBTLMoveGroupDragEvent& TORBTimeLine2::OnMoveGroupDrag() const {
    return fContainer->OnMoveGroupDrag;
}

void TORBTimeLine2::SetOnMoveGroupDrag(TORBTLMoveGroupDragEvent handler) {
    fContainer->OnMoveGroupDrag = std::move(handler);
}

const TORBTLStartGroupDragEvent& TORBTimeLine2::OnStartGroupDrag() const {
    return fContainer->OnStartGroupDrag;
}

void TORBTimeLine2::SetOnStartGroupDrag(TORBTLStartGroupDragEvent handler) {
    fContainer->OnStartGroupDrag = std::move(handler);
}

const TORBTLEndGroupDragEvent& TORBTimeLine2::OnEndGroupDrag() const {
    return fContainer->OnEndGroupDrag;
}

void TORBTimeLine2::SetOnEndGroupDrag(TORBTLEndGroupDragEvent handler) {
    fContainer->OnEndGroupDrag = std::move(handler);
}

const TORBTLDragDropEvent& TORBTimeLine2::OnDragDrop() const {
    return fContainer->OnDragDrop;
}

void TORBTimeLine2::SetOnDragDrop(TORBTLDragDropEvent handler) {
    fContainer->OnDragDrop = std::move(handler);
}

const TORBTLDragOverEvent& TORBTimeLine2::OnDragOver() const {
    return fContainer->OnDragOver;
}

void TORBTimeLine2::SetOnDragOver(TORBTLDragOverEvent handler) {
    fContainer->OnDragOver = std::move(handler);
}

const TORBTLEndDragEvent& TORBTimeLine2::OnEndDrag() const {
    return fContainer->OnEndDrag;
}

void TORBTimeLine2::SetOnEndDrag(TORBTLEndDragEvent handler) {
    fContainer->OnEndDrag = std::move(handler);
}

const TORBTLKeyEvent& TORBTimeLine2::OnKeyDown() const {
    return fContainer->OnKeyDown;
}

// The key handlers sit where the keys arrive: the focus policy belongs to the container.
void TORBTimeLine2::SetOnKeyDown(TORBTLKeyEvent handler) {
    fContainer->OnKeyDown = std::move(handler);
}

const TORBTLKeyPressEvent& TORBTimeLine2::OnKeyPress() const {
    return fContainer->OnKeyPress;
}

void TORBTimeLine2::SetOnKeyPress(TORBTLKeyPressEvent handler) {
    fContainer->OnKeyPress = std::move(handler);
}

const TORBTLKeyEvent& TORBTimeLine2::OnKeyUp() const {
    return fContainer->OnKeyUp;
}

void TORBTimeLine2::SetOnKeyUp(TORBTLKeyEvent handler) {
    fContainer->OnKeyUp = std::move(handler);
}

// The rows hold the drawing handlers, so a change reaches every row.

const TORBTLBeginDrawEvent& TORBTimeLine2::OnBeginDraw() const {
    return fContainer->OnBeginDraw;
}

// Calls the container's SetEvents() directly. SetContainerEvent() would only add a fresh copy of
// handlers that have not changed.
void TORBTimeLine2::SetOnBeginDraw(TORBTLBeginDrawEvent handler) {
    fContainer->OnBeginDraw = std::move(handler);
    fContainer->SetEvents();
}

const TORBTLEndDrawEvent& TORBTimeLine2::OnEndDraw() const {
    return fContainer->OnEndDraw;
}

void TORBTimeLine2::SetOnEndDraw(TORBTLEndDrawEvent handler) {
    fContainer->OnEndDraw = std::move(handler);
    fContainer->SetEvents();
}
