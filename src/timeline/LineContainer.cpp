// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The container's life, the settings and hooks it hands every row, and the
// notifications it relays from the rows to the timeline.
#include "timeline/LineContainer.h"

#include <QCursor>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "platform/RegularFile.h"
#include "skinned/ShellChangeNotify.h"
#include "timeline/LineGroup.h"
#include "timeline/Marker.h"
#include "timeline/RowKinds.h"
#include "timeline/TimelineCursors.h"

using Platform::TColor;

namespace {

// Every audio selection of the rows, in row and selection order.
template <class Visit>
void ForEachAudioSelection(const TORBRowList& rows, Visit visit) {
    // Rows that are not lines and selections that are not audio are passed over. The loop walks
    // the list itself, so a visitor must not add or remove rows while it runs.
    for (const auto& row : rows)
        if (const TORBLine2* line = AsLine(row.get()))
            for (int i = 0; i < line->GetSelectionCount(); ++i)
                if (TORBAudioSelection2* audio = AsAudioSelection(line->GetSelection(i))) visit(*audio);
}

// The first audio selection that passes the test, or null.
template <class Test>
TORBAudioSelection2* FindAudioSelection(const TORBRowList& rows, Test test) {
    // Stays null when no selection passes, which callers such as OpenAudioFileIsExist use as their
    // answer.
    TORBAudioSelection2* found = nullptr;
    ForEachAudioSelection(rows, [&](TORBAudioSelection2& audio) {
        // The walk cannot be stopped early, so the null check keeps the first match and spares the
        // later selections the test.
        if (found == nullptr && test(audio)) found = &audio;
    });
    return found;
}

// Opened for reading only, so that asking never brings back a deleted file;
// only a regular file, whose open never blocks.
bool CanRead(const std::string& fileName) {
    return Platform::RegularFile(fileName).IsOpen();
}

}  // namespace

TORBLineContainer2::TORBLineContainer2(QWidget* parent)
    : Skin::SkinCustomControl(parent),
      EventSender(this),
      fEditMarks(new TORBMarker2(this)),
      fChangeNotify(std::make_unique<TNCTShellChangeNotify>()) {
    // The back buffer covers every pixel; nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Focus comes by the Tab key; with this policy a mouse click alone does not give it.
    setFocusPolicy(Qt::TabFocus);
    // Hover cursors need moves without a button; drops come from the
    // timeline's handlers.
    setMouseTracking(true);
    setAcceptDrops(true);
    // The position is asked for at each call and mapped into the widget's own coordinates, so it
    // is current even when no mouse event has arrived.
    MousePosition = [this] { return mapFromGlobal(QCursor::pos()); };
    // The notifier belongs to the container, so the captured pointer is good for as long as the
    // notifier can call.
    fChangeNotify->OnFileChange = [this](TNCTShellChangeNotify* sender, const std::string& dirName,
                                         const std::string& fileName, int refCount) {
        IsAudioFileChange(sender, dirName, fileName, refCount);
    };
    // A change of the edit marks repaints the lines drawn from them.
    fEditMarks->SetParent(this);
    RegisterTimelineCursors();
}

TORBLineContainer2::~TORBLineContainer2() {
    // The hooks go before the rows do. Whatever Clear sets off, RefreshScrollBar and the other
    // callers of these hooks then find them empty and do not reach into an owner that may itself
    // be half destroyed.
    OnVertScrollBarCreate = nullptr;
    OnGetParentParametr = nullptr;
    OnGetFloatParentParametr = nullptr;
    OnGetParentColor = nullptr;
    OnLineHeaderChange = nullptr;
    Clear();
}

QObject* TORBLineContainer2::Sender() const {
    // With no EventSender set, the container names itself. The cast is needed because the method
    // is const while handlers take a plain QObject pointer.
    return EventSender ? EventSender.data() : const_cast<TORBLineContainer2*>(this);
}

void TORBLineContainer2::RefreshScrollBar() {
    if (OnVertScrollBarCreate) OnVertScrollBarCreate();
}

void TORBLineContainer2::SetColors(const TORBTLColors2* colors) {
    // Only the pointer is kept, so the colors must outlive their use here. Existing rows are not
    // told; they receive the pointer when SetLineProperty or SetItemEvent next runs for them.
    fColors = colors;
}

void TORBLineContainer2::SetWorkingDir(const std::string* workingDir) {
    // The string is shared by pointer as well and must stay alive; lines get it through
    // SetLineProperty.
    fWorkingDir = workingDir;
}

// What every row receives.

void TORBLineContainer2::SetItemProperty(TORBBaseLine2* row) {
    row->SetTLTextAlign(TLTextAlign);
    // Every row points at the container's one font, so the font must stay in place while rows
    // exist.
    row->SetFont(&fFont);
    row->SetStyle(Style);
    // The three parent hooks are handed over as they stand now. Replacing one on the container
    // later reaches existing rows only after another pass through SetPropertys.
    row->OnGetParentParametr = OnGetParentParametr;
    row->OnGetFloatParentParametr = OnGetFloatParentParametr;
    row->OnGetParentColor = OnGetParentColor;
    row->SetGradient(Gradient);
    // Qt also reports a widget as disabled when one of its parents is, so a new row starts in the
    // state that is really in force.
    row->SetEnabled(isEnabled());
    row->SetParent(this);
    row->GetSkinData();
}

void TORBLineContainer2::SetLineProperty(TORBLine2* line) {
    line->SetTransparent(TransparentCrossSelection);
    line->Superposition = Superposition;
    line->SetTypeOpenAudio(TypeOpenAudio);
    line->SetTypeDrawAudio(TypeDrawAudio);
    line->HeadStyle = HeadStyle;
    line->ReindexSelection = ReindexSelection;
    line->Colors = fColors;
    line->WorkingDir = fWorkingDir;
    line->SetAudioSampleSize(AudioSampleSize);
    line->SetAudioMask(AudioMask);
    line->SetAudioChannelCount(AudioChannelCount);
    line->SetAudioRate(AudioRate);
    line->SetChamfer(Chamfer);
    // This puts the default in place of a minimum height the line had of its own, unlike
    // SetLineHeight, which leaves such a height alone.
    line->MinHeight = LineHeight;
    line->ChangeHeadWidth(HeadWidth);
    line->SetParagraph(LeftParagraph);
    // Colors are optional; without them the line keeps those it already has.
    if (fColors != nullptr) {
        line->AssignColors(fColors->Line);
        line->AssignHeadColors(fColors->Line);
    }
    // The part common to lines and groups runs last, so the parent is set and the skin data
    // fetched once the line's own settings are in place.
    SetItemProperty(line);
}

void TORBLineContainer2::SetGroupProperty(TORBLineGroup2* group) {
    // The group gets the address of the live list, not a copy, so it sees rows come and go and
    // must not outlive the container.
    group->RowList = &fRows;
    if (fColors != nullptr) {
        group->AssignColors(fColors->GroupLine);
    }
    SetItemProperty(group);
}

void TORBLineContainer2::SetItemEvent(TORBBaseLine2* row) {
    row->SetParagraph(LeftParagraph);
    row->SetParent(this);
    row->Colors = fColors;
    row->EventSender = Sender();
    // The hooks set here and in SetLineEvent and SetGroupEvent capture the container, so a row
    // must not call them once the container is gone.
    row->OnRedrawItem = [this](TORBDrawItem2* item) { DrawLine(item); };
    row->OnItemSelect = [this](QObject* sender, TORBDrawItem2* item) { SelectItemInContainer(sender, item); };
    // These three handlers are passed on without a lambda in between. Assigning a new one to the
    // container therefore needs another SetEvents before existing rows use it.
    row->OnDblClick = OnDblClick;
    row->OnBeginDraw = OnBeginDraw;
    row->OnEndDraw = OnEndDraw;
    row->OnHeightChange = [this](QObject* sender, TORBBaseLine2* changed, int32_t height) {
        ChangeLineHeigh(sender, changed, height);
    };
    row->OnItemVisibleChange = [this](TORBDrawItem2* item) { SetVisibleItem(item); };
}

void TORBLineContainer2::SetLineEvent(TORBLine2* line) {
    line->OnChannelSplit = [this](TORBLine2* split, TORBAudioSelection2* selection, int channels) {
        MultiplyChannel(split, selection, channels);
    };
    line->OnNeedInterface = [this](TORBAudioSelection2* selection, const std::string& fileName) {
        return NeedInterface(selection, fileName);
    };
    line->OnHeadWidthChange = [this](int32_t width) { SetLineHeadWidth(width); };
    line->OnLineSelectionChange = [this](QObject* sender, TORBTLSelChanging kind, TORBLine2* changed,
                                         TORBSelection2* selection, int64_t start, int64_t end,
                                         int64_t fadeIn, int64_t fadeOut) {
        SelectionChange(sender, kind, changed, selection, start, end, fadeIn, fadeOut);
    };
    // The four values travel by reference all the way to the owner's handler, which can so correct
    // a drag before the line applies it.
    line->OnLineSelectionChangeing = [this](QObject* sender, TORBTLSelChanging kind, TORBLine2* changed,
                                            TORBSelection2* selection, int64_t& start, int64_t& end,
                                            int64_t& fadeIn, int64_t& fadeOut) {
        SelectionChangeing(sender, kind, changed, selection, start, end, fadeIn, fadeOut);
    };
    line->OnSelectionRemoved = [this](TORBSelection2* selection) { DeleteSelectionInLine(selection); };
    line->OnAudioParsingEnd = [this](QObject* sender) { EndAudioParsing(sender); };
    line->OnAudioParsingBegin = [this](QObject* sender) { BeginAudioParsing(sender); };
    line->OnAudioParsingStep = [this](QObject* sender, int32_t percent) { AudioParsing(sender, percent); };
    SetItemEvent(line);
    // Called last, when both the line's own hooks and the common ones are in place.
    line->SetEvents();
}

void TORBLineContainer2::SetGroupEvent(TORBLineGroup2* group) {
    // The default group height is set along with the events, not in SetGroupProperty, so SetEvents
    // puts it back on every group.
    group->MinHeight = GroupHeight;
    group->OnEnableGroup = [this](TORBLineGroup2* changed) { SetEnableGroup(changed); };
    group->OnReadLine = [this](const Dom::Node& element, TORBLineGroup2* owner, int indexInGroup,
                               bool withContent) {
        return InsertLineFromNode(element, owner, indexInGroup, withContent);
    };
    group->OnExpandCollapse = [this](int globalIndex, bool expand) { CollapseExpand(globalIndex, expand); };
    group->OnDeleteLine = [this](int lineIndex) { DeleteLine(lineIndex); };
    SetItemEvent(group);
}

// Brings all existing rows up to date with the container's current settings; a row that is neither
// a line nor a group is left alone.
void TORBLineContainer2::SetPropertys() {
    for (const auto& row : fRows) {
        if (TORBLine2* line = AsLine(row.get()))
            SetLineProperty(line);
        else if (TORBLineGroup2* group = AsGroup(row.get()))
            SetGroupProperty(group);
    }
}

void TORBLineContainer2::SetEvents() {
    for (const auto& row : fRows) {
        if (TORBLine2* line = AsLine(row.get()))
            SetLineEvent(line);
        else if (TORBLineGroup2* group = AsGroup(row.get()))
            SetGroupEvent(group);
    }
}

// Settings.

void TORBLineContainer2::SetTransparent(float transparency) {
    // The sign is dropped and the value capped at 1: -0.4 becomes 0.4 and 2.5 becomes 1.
    TransparentCrossSelection = std::min(std::abs(transparency), 1.0f);
    for (const auto& row : fRows)
        if (TORBLine2* line = AsLine(row.get())) line->SetTransparent(TransparentCrossSelection);
}

void TORBLineContainer2::SetSuperPosition(TORBTLSuperposition superposition) {
    if (superposition == Superposition) return;
    Superposition = superposition;
    for (const auto& row : fRows)
        if (TORBLine2* line = AsLine(row.get())) line->Superposition = superposition;
}

void TORBLineContainer2::SetHeadStyle(TORBTLLineHeadType style) {
    if (style == HeadStyle) return;
    HeadStyle = style;
    for (const auto& row : fRows)
        if (TORBLine2* line = AsLine(row.get())) line->HeadStyle = style;
}

void TORBLineContainer2::SetCaption(const std::string& caption) {
    fCaption = caption;
    RedrawLines();
}

void TORBLineContainer2::SetTLTextAlign(TNCTAlignStyle align) {
    if (align == TLTextAlign) return;
    TLTextAlign = align;
    RedrawLines();
}

void TORBLineContainer2::SetChamfer(int32_t chamfer) {
    if (chamfer == Chamfer) return;
    Chamfer = chamfer;
    for (const auto& row : fRows)
        if (TORBLine2* line = AsLine(row.get())) line->SetChamfer(chamfer);
}

// The format of the audio cannot change under an open file.
template <class Value>
void TORBLineContainer2::SetAudioSetting(Value& field, Value value, void (TORBLine2::*set)(Value)) {
    // A refused change is silent: neither the field nor the lines take the value, so a caller that
    // must know has to read the field back. The cheap comparison comes first and saves the walk
    // over all clips.
    if (value == field || OpenAudioFileIsExist()) return;
    // The field is set before the lines, so that container and lines agree on one format; lines
    // added later get it from SetLineProperty.
    field = value;
    for (const auto& row : fRows)
        if (TORBLine2* line = AsLine(row.get())) (line->*set)(value);
}

void TORBLineContainer2::SetAudioMask(int32_t mask) {
    SetAudioSetting(AudioMask, mask, &TORBLine2::SetAudioMask);
}

void TORBLineContainer2::SetAudioChannelCount(int32_t count) {
    SetAudioSetting(AudioChannelCount, count, &TORBLine2::SetAudioChannelCount);
}

void TORBLineContainer2::SetAudioRate(int32_t rate) {
    SetAudioSetting(AudioRate, rate, &TORBLine2::SetAudioRate);
}

void TORBLineContainer2::SetAudioSampleSize(int32_t size) {
    SetAudioSetting(AudioSampleSize, size, &TORBLine2::SetAudioSampleSize);
}

void TORBLineContainer2::SetTypeOpenAudio(TORBTLOpenAudioType type) {
    if (type == TypeOpenAudio) return;
    TypeOpenAudio = type;
    for (const auto& row : fRows)
        if (TORBLine2* line = AsLine(row.get())) line->SetTypeOpenAudio(type);
}

void TORBLineContainer2::SetTypeDrawAudio(TORBTLDrawAudioType type) {
    if (type == TypeDrawAudio) return;
    TypeDrawAudio = type;
    for (const auto& row : fRows)
        if (TORBLine2* line = AsLine(row.get())) line->SetTypeDrawAudio(type);
}

void TORBLineContainer2::SetGradient(bool gradient) {
    if (gradient == Gradient) return;
    Gradient = gradient;
    // Gradient, hint, style and border settings go to every row, groups included, while the audio
    // and head settings go to lines only.
    for (const auto& row : fRows) row->SetGradient(gradient);
}

void TORBLineContainer2::SetShowHint(bool showHint) {
    if (showHint == ShowHint) return;
    ShowHint = showHint;
    for (const auto& row : fRows) row->SetShowHint(showHint);
}

void TORBLineContainer2::SetStyle(TNCTBorderStyle style) {
    if (style == Style) return;
    Style = style;
    for (const auto& row : fRows) row->SetStyle(style);
}

void TORBLineContainer2::SetFont(const TimelineFont& font) {
    fFont = font;
    // The address is the same as before, but the rows are given it again so that each can respond
    // to the changed font.
    for (const auto& row : fRows) row->SetFont(&fFont);
    RedrawLines();
}

void TORBLineContainer2::SetBorderColor(TColor color) {
    if (color == BorderColor) return;
    BorderColor = color;
    for (const auto& row : fRows) row->SetBorderColor(color);
}

void TORBLineContainer2::SetDisabledBorderColor(TColor color) {
    if (color == DisabledBorderColor) return;
    DisabledBorderColor = color;
    for (const auto& row : fRows) row->SetDisabledBorderColor(color);
}

void TORBLineContainer2::SetSelectedBorderColor(TColor color) {
    if (color == SelectedBorderColor) return;
    SelectedBorderColor = color;
    for (const auto& row : fRows) row->SetSelectedBorderColor(color);
}

void TORBLineContainer2::SetMarkerColor(TColor color) {
    if (color == MarkerColor) return;
    MarkerColor = color;
    // The color shows only in edit marks, so without marks there is nothing to draw again.
    if (fEditMarks->GetCount() > 0) RedrawLines();
}

void TORBLineContainer2::SetBackColor(TColor color) {
    if (color == BackColor) return;
    BackColor = color;
    RedrawLines();
}

void TORBLineContainer2::SetLineHeight(int32_t height) {
    if (height < 0) return;
    // Only lines still at the old default follow the new one. With a default of 40 and lines at 40
    // and 60, a new height of 50 gives 50 and 60.
    for (const auto& row : fRows)
        if (row->ItemKind() == ikLine && row->MinHeight == LineHeight) row->MinHeight = height;
    // Must come after the loop, which compares against the old default.
    LineHeight = height;
}

void TORBLineContainer2::SetGroupHeight(int32_t height) {
    if (height < 0) return;
    // Groups follow the same rule: a minimum height that differs from the old default is kept.
    for (const auto& row : fRows)
        if (row->ItemKind() == ikLineGroup && row->MinHeight == GroupHeight) row->MinHeight = height;
    GroupHeight = height;
}

void TORBLineContainer2::SetLeftParagraph(int32_t paragraph) {
    if (paragraph < 0 || paragraph == LeftParagraph) return;
    LeftParagraph = paragraph;
    for (const auto& row : fRows) row->SetParagraph(paragraph);
}

void TORBLineContainer2::SetLineHeadWidth(int32_t width) {
    // The field is set before the loop below. Should a line answer ChangeHeadWidth by reporting
    // the same width through OnHeadWidthChange, the call ends here instead of going round again.
    if (width == HeadWidth) return;
    HeadWidth = width;
    for (const auto& row : fRows)
        if (TORBLine2* line = AsLine(row.get())) line->ChangeHeadWidth(width);
    // Reported once, after all lines have the new width.
    if (OnLineHeaderChange) OnLineHeaderChange(width);
}

void TORBLineContainer2::SetEnabled(bool enabled) {
    setEnabled(enabled);
    for (const auto& row : fRows) row->SetEnabled(enabled);
    // Without rows the loop above does nothing, so the container itself asks for the redraw.
    if (fRows.empty()) RedrawLines();
}

// Audio.

void TORBLineContainer2::StopOpeningAudio() {
    // Uses the same tests as OpenAudioFileIsExist, except for Opened: a clip that has finished
    // opening is not stopped and goes on blocking changes of the audio format.
    ForEachAudioSelection(fRows, [](TORBAudioSelection2& audio) {
        if (audio.Busy() || audio.ConvertState() == 1) audio.Stop();
    });
}

bool TORBLineContainer2::OpenAudioFileIsExist() const {
    return FindAudioSelection(fRows, [](const TORBAudioSelection2& audio) {
               return audio.Opened() || audio.Busy() || audio.ConvertState() == 1;
           }) != nullptr;
}

void TORBLineContainer2::BeginAudioParsing(QObject* /*sender*/) {
    bool first = false;
    {
        const std::lock_guard lock(fAudioLock);
        // Only the step from 0 to 1 counts as the start. When three clips begin one after another,
        // the owner hears of it once.
        first = ++fAudioParsingCount == 1;
    }
    // The handler may call back, so it runs outside the lock.
    if (first && OnStartAudioParsing) OnStartAudioParsing(Sender());
}

void TORBLineContainer2::EndAudioParsing(QObject* /*sender*/) {
    // Decided under the lock, reported outside it. With two clips running, the first end takes the
    // count from 2 to 1 and reports nothing; the second takes it to 0 and reports.
    bool last = false;
    {
        const std::lock_guard lock(fAudioLock);
        // An end without a start still ends; the count stays at 0 so that
        // the next start is reported.
        last = fAudioParsingCount <= 1;
        fAudioParsingCount = std::max(fAudioParsingCount - 1, 0);
    }
    if (last && OnEndAudioParsing) OnEndAudioParsing(Sender());
}

void TORBLineContainer2::AudioParsing(QObject* /*sender*/, int32_t /*percent*/) {
    // The percent a clip passes in is not used; each report works out the progress of all clips
    // anew.
    if (!OnAudioParsing) return;
    // The average of the busy audio selections that reported; without one,
    // all is done.
    int64_t sum = 0;
    int32_t count = 0;
    {
        const std::lock_guard lock(fAudioLock);
        ForEachAudioSelection(fRows, [&](const TORBAudioSelection2& audio) {
            // A negative progress means that the clip has not reported yet. Busy clips at 30 and
            // 80 and a third at -1 give 110 / 2 = 55.
            if (!audio.Busy() || audio.Progress() < 0) return;
            sum += audio.Progress();
            ++count;
        });
    }
    constexpr int32_t kDone = 100;
    OnAudioParsing(Sender(), count > 0 ? static_cast<int32_t>(sum / count) : kDone);
}

int TORBLineContainer2::AudioParsingCount() const {
    const std::lock_guard lock(fAudioLock);
    // The lock makes the read consistent, but the count may have changed by the time the caller
    // looks at it.
    return fAudioParsingCount;
}

// Row callbacks.

void TORBLineContainer2::SelectItemInContainer(QObject* /*sender*/, TORBDrawItem2* item) {
    // While the mouse is in the middle of an action that may move only the selected object, a
    // newly selected item is deselected again and the current choice stands.
    if (MoveOnlySelectedObject && MouseState != msIdle) {
        if (item != nullptr) item->SetSelected(false);
        return;
    }
    auto* row = dynamic_cast<TORBBaseLine2*>(item);
    if (row == nullptr) {
        // The item is a selection or null. A null item stays null through both casts and so clears
        // the selection.
        SelectSelection(dynamic_cast<TORBSelection2*>(item));
        return;
    }
    // Selecting the active row again changes nothing, which also ends any call that comes back for
    // the same row.
    if (row == ActiveItem) return;
    // The old row and selection are held in locals because deselecting them can call back into the
    // container and change the members.
    TORBBaseLine2* oldRow = ActiveItem;
    TORBSelection2* oldSelection = SelectedSelection;
    if (oldRow != nullptr) oldRow->SetSelected(false);
    if (oldSelection != nullptr) oldSelection->SetSelected(false);
    ActiveItem = row;
    SelectedSelection = nullptr;
    if (OnSelectItem) OnSelectItem(Sender(), row);
    // A selection that lies on the newly active row remains the container's selection; one on
    // another row is dropped.
    if (oldSelection != nullptr && oldSelection->OwnerItem == row) SelectedSelection = oldSelection;
    // A line remembers its own selected selection, so returning to the line marks that selection
    // again.
    if (TORBLine2* line = AsLine(row))
        if (TORBSelection2* active = line->SelectedSelection(); active != nullptr && !active->Selected())
            active->SetSelected(true);
}

void TORBLineContainer2::SelectSelection(TORBSelection2* selection) {
    // The previous selection is released first, unless it is the one being selected now.
    if (SelectedSelection != nullptr && SelectedSelection != selection) SelectedSelection->SetSelected(false);
    if (selection == nullptr) {
        // Selecting nothing also takes the selected state from the active row.
        if (ActiveItem != nullptr) ActiveItem->SetSelected(false);
    } else if (auto* line = dynamic_cast<TORBLine2*>(selection->OwnerItem)) {
        // The line must know the selection before it is selected itself: SelectItemInContainer
        // asks the line for its selected selection and marks that one.
        line->SetSelectedSelection(selection);
        if (!line->Selected()) {
            // Cleared so that the row change set off by the next call finds no old selection to
            // deselect, even when it is this very one.
            SelectedSelection = nullptr;
            line->SetSelected(true);
        }
    }
    // Set after the line, because a change of the active row resets this field on the way.
    SelectedSelection = selection;
    if (OnSelectItem) OnSelectItem(Sender(), selection);
}

void TORBLineContainer2::ChangeLineHeigh(QObject* /*sender*/, TORBBaseLine2* row, int32_t height) {
    // Without a valid index there is no telling which rows come after this one.
    if (row == nullptr || row->GlobalIndex < 0) return;
    if (ItemIsVisible(row)) {
        Platform::RECT rect = row->DrawRect();
        // Taken before the bottom edge moves. A row from 100 to 140 given a height of 60 changes
        // by 20: its bottom goes to 160 and the rows after it shift down by 20.
        const int32_t change = height - (rect.bottom - rect.top);
        rect.bottom = rect.top + height;
        row->SetDrawRect(rect, true);
        ChangePosY(row->GlobalIndex + 1, GetRowCount() - 1, change);
    } else {
        // A hidden row takes up no room, so its height is only remembered and no other row moves.
        row->KeepHeight(height);
    }
    // Comes after the rows have moved, so that the scroll bar is worked out from the new heights.
    RefreshScrollBar();
    if (OnLineResize) OnLineResize(Sender(), row, height);
}

void TORBLineContainer2::SetEnableGroup(TORBLineGroup2* group) {
    // Lines take over the group's state whatever their own was; an index that yields no line is
    // skipped.
    for (int k = 0; k < group->LineCount(); ++k)
        if (TORBLine2* line = group->GetLine(k)) line->SetEnabled(group->Enabled());
}

void TORBLineContainer2::SelectionChange(QObject* /*sender*/, TORBTLSelChanging kind, TORBLine2* line,
                                         TORBSelection2* selection, int64_t start, int64_t end,
                                         int64_t fadeIn, int64_t fadeOut) {
    // The change is complete, so the marks SelectionChangeing showed during a mouse action go
    // away. A change made while the mouse is idle leaves the marks alone.
    if (MouseState != msIdle) fEditMarks->Clear();
    if (OnSelectionChange) OnSelectionChange(Sender(), kind, line, selection, start, end, fadeIn, fadeOut);
}

void TORBLineContainer2::SelectionChangeing(QObject* /*sender*/, TORBTLSelChanging kind, TORBLine2* line,
                                            TORBSelection2* selection, int64_t& start, int64_t& end,
                                            int64_t& fadeIn, int64_t& fadeOut) {
    // The handler runs first because it may alter the four values; the marks below are then placed
    // from what it left in them.
    if (line != nullptr && OnSelectionChangeing)
        OnSelectionChangeing(Sender(), kind, line, selection, start, end, fadeIn, fadeOut);
    // Old marks go on every call, so a drag shows the mark of its current place only.
    fEditMarks->Clear();
    // The scale belongs to the parent, so every conversion to pixels goes through its hook.
    const auto pixel = [this](TORBTLIntParam code, int64_t value) {
        return AskParent(OnGetParentParametr, code, value);
    };
    switch (kind) {
        case scStart:
            fEditMarks->Add(pixel(ipPosToPixel, start));
            break;
        case scEnd:
            fEditMarks->Add(pixel(ipPosToPixel, end));
            break;
        case scFadeIn:
            // A fade is a length, not a position, so it is measured from the edge of the clip.
            // With a left edge at 200 and a fade-in 30 pixels long the mark stands at 230; a
            // fade-out is taken off the right edge instead.
            if (selection != nullptr)
                fEditMarks->Add(selection->DrawRect().left + pixel(ipLenToPixel, fadeIn));
            break;
        case scFadeOut:
            if (selection != nullptr)
                fEditMarks->Add(selection->DrawRect().right - pixel(ipLenToPixel, fadeOut));
            break;
        // The other kinds of change show no mark, and the earlier ones are already cleared.
        default:
            break;
    }
}

TORBAudioSelection2* TORBLineContainer2::NeedInterface(TORBAudioSelection2* selection,
                                                       const std::string& fileName) {
    // Only a clip that has the data, or is getting it, can share it: one
    // that failed or never opened would keep the requester waiting.
    TORBAudioSelection2* partner = FindAudioSelection(fRows, [&](const TORBAudioSelection2& audio) {
        // The requester is left out by address, since it may carry the same file name and would
        // otherwise be found as its own partner.
        return &audio != selection && (audio.Opened() || audio.Busy()) &&
               TORBAudioSelection2::SameFile(audio.FileName(), fileName);
    });
    // With no clip to share from, the requester gets the container's notifier, whose reports come
    // back through IsAudioFileChange. A requester with a partner is not given it here.
    if (partner == nullptr && selection != nullptr) selection->ChangeNotify = fChangeNotify.get();
    // The partner still belongs to its line, so the caller must not delete it.
    return partner;
}

void TORBLineContainer2::IsAudioFileChange(TNCTShellChangeNotify* /*sender*/, const std::string& /*dirName*/,
                                           const std::string& fileName, int /*refCount*/) {
    // A notice about a file that can no longer be read, for instance after its deletion, leaves
    // the clips as they are.
    if (!CanRead(fileName)) return;
    // Unlike NeedInterface, this search does not ask for the clip's state, so a clip that failed
    // to open can be refreshed once its file changes.
    TORBAudioSelection2* changed = FindAudioSelection(fRows, [&](const TORBAudioSelection2& audio) {
        return TORBAudioSelection2::SameFile(audio.FileName(), fileName);
    });
    if (changed != nullptr) changed->RefreshAudio();
}
