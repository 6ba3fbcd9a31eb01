// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// A line's selection list, the settings it hands down, its colours and the
// geometry of its row.
#include "timeline/Line.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/skin/SkinData.h"
#include "timeline/ImageSelection.h"
#include "timeline/LineGroup.h"
#include "timeline/RowKinds.h"
#include "timeline/TimelineDrawing.h"

using Platform::RECT;
using Platform::TColor;

// The colours set here are the plain ones the getters answer without a skin. SetHeightParagraph
// runs while the list is still empty, so it only replaces the paragraph defaults with those of the
// current style.
TORBLine2::TORBLine2() : TORBBaseLine2(ikLine, "Line", "ORBLine") {
    HeadWidth = 81;
    fSelectedColor = fEndSelectedColor = ChangeColor(Platform::clBtnFace, 90);
    fBackColor = fEndBackColor = ChangeColor(Platform::clBtnFace, 60);
    fDisabledColor = fEndDisabledColor = Platform::clBtnFace;
    fDisabledHeadColor = fSelectedHeadColor = fEndHeaderColor = Platform::clBtnFace;
    fEndDisabledHeadColor = fEndSelectedHeadColor = fHeaderColor = Platform::clBtnFace;
    SetHeightParagraph();
    TORBLine2::GetSkinData();
}

// The hooks are cleared before anything is destroyed, so taking down the controls and clips cannot
// call out of a half-dismantled line. The clips go in the body, while the line they point to
// through OwnerItem still has its members.
TORBLine2::~TORBLine2() {
    // The selections go without telling anyone: the line's hooks go with it.
    OnSelectionRemoved = nullptr;
    OnRedrawItem = nullptr;
    fSelectedSelection = nullptr;
    Group = nullptr;
    ClearControls(true);
    fSelections.clear();
}

// Selections.

TORBSelection2* TORBLine2::GetSelection(int index) const {
    // The range is checked before the cast, since a negative index would turn into a huge size_t.
    if (index < 0 || index >= GetSelectionCount()) return nullptr;
    return fSelections[static_cast<size_t>(index)].get();
}

int TORBLine2::GetSelectSelectionIndex() const {
    // The clip's own Index is trusted to equal its place in the list, which holds because
    // IndexSelectionList runs after insertions and deletions.
    return fSelectedSelection != nullptr ? fSelectedSelection->Index : -1;
}

// Stores the pointer and nothing more: no redraw, no OnItemSelect, and no check that the clip
// belongs to this line. The line does not own it through this field.
void TORBLine2::SetSelectedSelection(TORBSelection2* selection) {
    fSelectedSelection = selection;
}

TORBSelection2* TORBLine2::AddSimpleSelection() {
    return InsertSimpleSelection(GetSelectionCount());
}

TORBImageSelection2* TORBLine2::AddImageSelection() {
    return InsertImageSelection(GetSelectionCount());
}

TORBAudioSelection2* TORBLine2::AddAudioSelection() {
    return InsertAudioSelection(GetSelectionCount());
}

RECT TORBLine2::CreateNewSelectionRect() const {
    // "Last" means last in the list, which is the latest start only while the list is sorted. With
    // a last clip ending at column 120 the new one starts at 121, and an empty line starts at 0.
    const int32_t x = fSelections.empty() ? 0 : fSelections.back()->DrawRect().right + 1;
    // Left and right are the same column, so a new clip begins without width. In a row 40 high
    // with paragraphs 2 and 3 it runs from 2 to 37.
    return {x, fTopParagraph, x, DrawHeight() - fBottomParagraph};
}

namespace {

// A new selection of the line's kind, placed right after the last one;
// its positions come from that place, so it takes the line's conversion
// hooks and whatever prepare gives it first.
template <class Kind>
std::unique_ptr<Kind> NewSelection(const TORBTLGetParentParametr& hook, const RECT& rect,
                                   const std::function<void(Kind&)>& prepare = {}) {
    auto selection = std::make_unique<Kind>();
    selection->OnGetParentParametr = hook;
    if (prepare) prepare(*selection);
    selection->SetDrawRect(rect, true);
    return selection;
}

// The entry of the timeline's colour set that a selection of the kind takes.
const TORBDrawItemColor2& ColorsOfKind(const TORBTLColors2& colors, TORBTLItemKind kind) {
    // A kind without an entry of its own falls back to the plain selection's colours.
    switch (kind) {
        case ikAudioSelection:
            return colors.AudioSelection;
        case ikImageSelection:
            return colors.ImageSelection;
        default:
            return colors.Selection;
    }
}

using SelectionList = std::vector<std::unique_ptr<TORBSelection2>>;

// Calls visit for the audio clips in list order and passes over the others, so the audio setters
// need no check of their own.
template <class Visit>
void ForEachAudioSelection(const SelectionList& selections, Visit visit) {
    for (const auto& selection : selections)
        if (TORBAudioSelection2* audio = AsAudioSelection(selection.get())) visit(*audio);
}

}  // namespace

// The index settles the place in the list, not on the track: the clip is laid after the last one
// whatever index says. With ReindexSelection set, the sort in InsertSelection then orders it by
// its start. The same holds for the image and audio variants.
TORBSelection2* TORBLine2::InsertSimpleSelection(int index) {
    auto selection = NewSelection<TORBSelection2>(OnGetParentParametr, CreateNewSelectionRect());
    SetSelectionProperty(selection.get());
    return InsertSelection(index, std::move(selection));
}

TORBImageSelection2* TORBLine2::InsertImageSelection(int index) {
    auto selection = NewSelection<TORBImageSelection2>(OnGetParentParametr, CreateNewSelectionRect());
    SetSelectionProperty(selection.get());
    return static_cast<TORBImageSelection2*>(InsertSelection(index, std::move(selection)));
}

TORBAudioSelection2* TORBLine2::InsertAudioSelection(int index) {
    auto selection = NewSelection<TORBAudioSelection2>(
        OnGetParentParametr, CreateNewSelectionRect(), [this](TORBAudioSelection2& audio) {
            // SetSelectionEvent sets this hook again later, but the clip's positions are worked
            // out as soon as this function returns, so it has to be here by then.
            audio.OnGetFloatParentParametr = OnGetFloatParentParametr;
            audio.AudioRate = fAudioRate;
            audio.AudioSampleSize = fAudioSampleSize;
            audio.AudioMask = fAudioMask;
            audio.SetChamfer(fChamfer);
            audio.AudioChannelCount = fAudioChannelCount;
            audio.SetDrawType(fTypeDrawAudio);
            audio.SetOpenType(fTypeOpenAudio);
        });
    SetSelectionProperty(selection.get());
    // The cast holds because InsertSelection answers the very object it was given, and null only
    // for null.
    return static_cast<TORBAudioSelection2*>(InsertSelection(index, std::move(selection)));
}

// The other insertions end here. The clip is put in the list, tied to the line, given its hooks,
// and then numbered, so a clip moved over from another line is bound to this one in the same way
// as a new one.
TORBSelection2* TORBLine2::InsertSelection(int index, std::unique_ptr<TORBSelection2> owned) {
    if (!owned) return nullptr;
    // With three clips, index 10 becomes 3 (append) and -1 becomes 0.
    index = std::clamp(index, 0, GetSelectionCount());
    // Taken before the move, which leaves owned empty.
    TORBSelection2* selection = owned.get();
    fSelections.insert(fSelections.begin() + index, std::move(owned));
    // Keeps the index on the same clip when a new one goes in at or before it: 2 becomes 3 after
    // an insertion at 1. The value -1 stays, as index is at least 0 here.
    if (MouseSelectionIndex >= index) ++MouseSelectionIndex;
    selection->SetParent(Parent());
    selection->EventSender = EventSender;
    selection->OwnerItem = this;
    if (TORBAudioSelection2* audio = AsAudioSelection(selection)) audio->OnChannelSplit = OnChannelSplit;
    // The clip gets what is left of the header after the indent: 81 with an indent of 20 gives 61.
    // LineToGroup and ExpandCollapse hand it out again.
    selection->SetHeaderWidth(HeadWidth - Indent);
    // Provisional: IndexSelectionList below renumbers the list and may move the clip first.
    selection->Index = index;
    selection->SetVisible(Visible());
    SetSelectionEvent(selection);
    IndexSelectionList();
    // The first clip on a line becomes the selected one; later ones leave the choice alone.
    if (fSelectedSelection == nullptr) fSelectedSelection = selection;
    RedrawMe();
    return selection;
}

void TORBLine2::DeleteSelection(int index) {
    DeleteSelection(index, true);
}

std::unique_ptr<TORBSelection2> TORBLine2::DeleteSelection(int index, bool destroy) {
    if (index < 0 || index >= GetSelectionCount()) return nullptr;
    // Moved out before the erase, so the clip outlives its slot and can still be compared,
    // announced and handed back.
    std::unique_ptr<TORBSelection2> selection = std::move(fSelections[static_cast<size_t>(index)]);
    fSelections.erase(fSelections.begin() + index);
    // Losing the selected clip passes the selection to the first one left, or to none. The mouse
    // index is then 0 or -1, which the decrement further down cannot touch, as index is never
    // below 0.
    if (selection.get() == fSelectedSelection) {
        fSelectedSelection = fSelections.empty() ? nullptr : fSelections.front().get();
        MouseSelectionIndex = fSelections.empty() ? -1 : 0;
    }
    // The listener gets a clip that is still alive but already off the list, so GetSelectionCount
    // is one lower during the call. Destroying it has to wait until after this.
    if (OnSelectionRemoved) OnSelectionRemoved(selection.get());
    if (destroy) {
        selection.reset();
    } else {
        selection->OnRedrawItem = nullptr;
        selection->OnItemSelect = nullptr;
        selection->OnDblClick = nullptr;
        selection->OwnerItem = nullptr;
    }
    // A clip removed before the mouse's one shifts it down: 3 becomes 2 after deleting index 1.
    if (index < MouseSelectionIndex) --MouseSelectionIndex;
    IndexSelectionList();
    RedrawMe();
    return selection;
}

void TORBLine2::ClearSelections() {
    while (!fSelections.empty()) {
        // Here the clip is still in the list while the hook runs, unlike in DeleteSelection; the
        // pop that follows destroys it. Clips go from last to first.
        if (OnSelectionRemoved) OnSelectionRemoved(fSelections.back().get());
        fSelections.pop_back();
    }
    fSelectedSelection = nullptr;
    MouseSelectionIndex = -1;
    RedrawMe();
}

void TORBLine2::IndexSelectionList() {
    // Any order of equal starts will do; stable keeps the list calm.
    if (ReindexSelection)
        std::stable_sort(fSelections.begin(), fSelections.end(),
                         [](const auto& a, const auto& b) { return a->StartPos() < b->StartPos(); });
    // Runs even without the sort, since an insertion or deletion alone already leaves the old
    // numbers wrong.
    for (size_t i = 0; i < fSelections.size(); ++i) fSelections[i]->Index = static_cast<int32_t>(i);
}

// Gives a clip the line's look before it joins the list. Hooks to the line itself come later, from
// SetSelectionEvent.
void TORBLine2::SetSelectionProperty(TORBSelection2* selection) {
    selection->SetParent(Parent());
    selection->Colors = Colors;
    selection->SetTLTextAlign(TLTextAlign());
    selection->SetEnabled(Enabled());
    selection->SetVisible(Visible());
    selection->SetGradient(Gradient());
    selection->Transparency = fTransparentCrossSelection;
    // Without a colour set the clip keeps the colours it was made with.
    if (Colors != nullptr) selection->AssignColors(ColorsOfKind(*Colors, selection->ItemKind()));
    if (TORBAudioSelection2* audio = AsAudioSelection(selection)) {
        if (Colors != nullptr) audio->SetWaveColor(Colors->AudioSelection.ColorWaveForm);
        if (WorkingDir != nullptr) audio->WorkingDir = *WorkingDir;
    }
    selection->GetSkinData();
    selection->SetEvents();
}

void TORBLine2::SetSelectionEvent(TORBSelection2* selection) {
    // Whatever part of a clip asks for a redraw, the whole line is redrawn. The lambda holds this
    // line, so the hook must not be called once the line is gone.
    selection->OnRedrawItem = [this](TORBDrawItem2* item) { DrawSelection(item); };
    selection->OnItemSelect = OnItemSelect;
    selection->OnDblClick = OnDblClick;
    selection->OnGetParentParametr = OnGetParentParametr;
    selection->OnGetFloatParentParametr = OnGetFloatParentParametr;
    selection->OnGetParentColor = OnGetParentColor;
    selection->OnBeginDraw = OnBeginDraw;
    selection->OnEndDraw = OnEndDraw;
    selection->Colors = Colors;
    // Goes through SelectionChange so that the line can sort before the outside hears of the
    // change. The hook for a change still under way, set below, is passed straight on.
    selection->OnItemSelectionChange = [this](QObject* sender, TORBTLSelChanging kind, TORBLine2* line,
                                              TORBSelection2* changed, int64_t start, int64_t end,
                                              int64_t fadeIn, int64_t fadeOut) {
        SelectionChange(sender, kind, line, changed, start, end, fadeIn, fadeOut);
    };
    selection->OnItemSelectionChangeing = OnLineSelectionChangeing;
    if (TORBAudioSelection2* audio = AsAudioSelection(selection)) {
        audio->OnNeedInterface = OnNeedInterface;
        audio->OnAudioParsingEnd = OnAudioParsingEnd;
        audio->OnAudioParsingBegin = OnAudioParsingBegin;
        audio->OnAudioParsingStep = OnAudioParsingStep;
    }
    selection->SetEvents();
}

// Clips receive the hooks by assignment, so a hook replaced on the line reaches those already
// there when this is called again.
void TORBLine2::SetEvents() {
    for (const auto& selection : fSelections) SetSelectionEvent(selection.get());
}

void TORBLine2::SelectionChange(QObject* sender, TORBTLSelChanging kind, TORBLine2* /*line*/,
                                TORBSelection2* selection, int64_t start, int64_t end, int64_t fadeIn,
                                int64_t fadeOut) {
    // A moved start can change the order, so the list is sorted and numbered before the outer hook
    // runs; a listener then reads the new indices. The line passed on is this one, whatever the
    // clip reported.
    if (kind == scStart) IndexSelectionList();
    if (OnLineSelectionChange)
        OnLineSelectionChange(sender, kind, this, selection, start, end, fadeIn, fadeOut);
}

void TORBLine2::DrawSelection(TORBDrawItem2* /*item*/) {
    RedrawMe();
}

void TORBLine2::SetVisibleSelection(bool /*visible*/) {
    // Clips follow the line's own state and not the argument, so the line's visibility has to be
    // set before this call.
    for (const auto& selection : fSelections) selection->SetVisible(Visible());
}

// Settings handed down.

void TORBLine2::SetGradient(bool gradient) {
    // An unchanged value stops here, so a clip given a gradient of its own keeps it until the
    // line's really changes. The setters below with the same test behave alike.
    if (gradient == Gradient()) return;
    TORBDrawItem2::SetGradient(gradient);
    for (const auto& selection : fSelections) selection->SetGradient(gradient);
}

void TORBLine2::SetBorderColor(TColor color) {
    if (color == fBorderColor) return;
    TORBDrawItem2::SetBorderColor(color);
    for (const auto& selection : fSelections) selection->SetBorderColor(color);
}

void TORBLine2::SetDisabledBorderColor(TColor color) {
    if (color == fDisabledBorderColor) return;
    TORBDrawItem2::SetDisabledBorderColor(color);
    for (const auto& selection : fSelections) selection->SetDisabledBorderColor(color);
}

void TORBLine2::SetSelectedBorderColor(TColor color) {
    if (color == fSelectedBorderColor) return;
    TORBDrawItem2::SetSelectedBorderColor(color);
    for (const auto& selection : fSelections) selection->SetSelectedBorderColor(color);
}

void TORBLine2::SetFont(const TimelineFont* font) {
    // Null is ignored. There is no test for an equal font, so any other call reaches the clips and
    // redraws.
    if (font == nullptr) return;
    TORBDrawItem2::SetFont(font);
    for (const auto& selection : fSelections) selection->SetFont(font);
    RedrawMe();
}

void TORBLine2::SetShowHint(bool showHint) {
    if (showHint == ShowHint()) return;
    TORBDrawItem2::SetShowHint(showHint);
    for (const auto& selection : fSelections) selection->SetShowHint(showHint);
}

void TORBLine2::SetStyle(TNCTBorderStyle style) {
    if (style == Style()) return;
    TORBDrawItem2::SetStyle(style);
    for (const auto& selection : fSelections) selection->SetStyle(style);
    // The paragraphs depend on the style, so the clips must be laid out again.
    SetHeightParagraph();
}

void TORBLine2::SetEnabled(bool enabled) {
    if (enabled != Enabled()) {
        TORBDrawItem2::SetEnabled(enabled);
        // The controls are held in QPointer, which turns null when a widget is destroyed
        // elsewhere; hence the test.
        for (const auto& control : fControls)
            if (control) control->setEnabled(enabled);
        for (const auto& selection : fSelections) selection->SetEnabled(enabled);
        SetHeightParagraph();
    }
    // Outside the test: the line is redrawn even when the state stays the same.
    RedrawMe();
}

void TORBLine2::SetSelected(bool selected) {
    if (selected == Selected()) return;
    TORBDrawItem2::SetSelected(selected);
    SetHeightParagraph();
}

void TORBLine2::SetVisible(bool visible) {
    // A line cannot be shown while its group is hidden, but it can be hidden at any time.
    if (visible == Visible() || (visible && Group != nullptr && !Group->Visible())) return;
    SetVisibleControl(visible);
    TORBDrawItem2::SetVisible(visible);
}

void TORBLine2::SetTransparent(float transparency) {
    // The sign is dropped and the value capped at 1: -0.3 becomes 0.3 and 2.5 becomes 1.
    transparency = std::min(std::abs(transparency), 1.0f);
    fTransparentCrossSelection = transparency;
    for (const auto& selection : fSelections) selection->Transparency = transparency;
    // The redraw is asked for only under this placement rule; otherwise the new value is just
    // stored and handed down.
    if (Superposition == spInsertIn) RedrawMe();
}

// The audio settings go to every audio selection as well.

void TORBLine2::SetChamfer(int32_t chamfer) {
    if (chamfer == fChamfer) return;
    // The kept value is also what InsertAudioSelection gives to new clips, so old and new ones
    // agree. The same goes for the setters below that keep a field.
    fChamfer = chamfer;
    ForEachAudioSelection(fSelections, [chamfer](TORBAudioSelection2& audio) { audio.SetChamfer(chamfer); });
    RedrawMe();
}

void TORBLine2::SetAudioMask(int32_t mask) {
    if (mask == fAudioMask) return;
    fAudioMask = mask;
    ForEachAudioSelection(fSelections, [mask](TORBAudioSelection2& audio) { audio.AudioMask = mask; });
}

void TORBLine2::SetAudioChannelCount(int32_t count) {
    if (count == fAudioChannelCount) return;
    fAudioChannelCount = count;
    ForEachAudioSelection(fSelections,
                          [count](TORBAudioSelection2& audio) { audio.AudioChannelCount = count; });
}

void TORBLine2::SetTypeDrawAudio(TORBTLDrawAudioType type) {
    if (type == fTypeDrawAudio) return;
    fTypeDrawAudio = type;
    ForEachAudioSelection(fSelections, [type](TORBAudioSelection2& audio) { audio.SetDrawType(type); });
}

void TORBLine2::SetTypeOpenAudio(TORBTLOpenAudioType type) {
    if (type == fTypeOpenAudio) return;
    fTypeOpenAudio = type;
    ForEachAudioSelection(fSelections, [type](TORBAudioSelection2& audio) { audio.SetOpenType(type); });
}

void TORBLine2::SetAudioRate(int32_t rate) {
    if (rate == fAudioRate) return;
    fAudioRate = rate;
    ForEachAudioSelection(fSelections, [rate](TORBAudioSelection2& audio) { audio.AudioRate = rate; });
}

void TORBLine2::SetAudioSampleSize(int32_t size) {
    if (size == fAudioSampleSize) return;
    fAudioSampleSize = size;
    ForEachAudioSelection(fSelections, [size](TORBAudioSelection2& audio) { audio.AudioSampleSize = size; });
}

// Not kept by the line: each clip shows the channel it can.
void TORBLine2::SetAudioChannel(int32_t channel) {
    ForEachAudioSelection(fSelections, [channel](TORBAudioSelection2& audio) { audio.SetChannel(channel); });
}

void TORBLine2::Zoom() {
    for (const auto& selection : fSelections) selection->Zoom();
    // Only marks the line; RedrawMe is not called here.
    NeedRedraw = true;
}

// Colours.

TColor TORBLine2::GetBackColor() const {
    // UsesSkinColors has to be asked first, as the skin may be read only through a parent that has
    // one. The other colour getters rely on the same guard.
    return UsesSkinColors() ? ChangeColor(Parent()->SkinData()->cBtnFace, 30) : fBackColor;
}

TColor TORBLine2::GetEndBackColor() const {
    // The same shade as the start colour, so under a skin a gradient between the two is flat.
    return UsesSkinColors() ? ChangeColor(Parent()->SkinData()->cBtnFace, 30) : fEndBackColor;
}

TColor TORBLine2::GetSelectedColor() const {
    return UsesSkinColors() ? ChangeColor(Parent()->SkinData()->cBtnFace, 90) : fSelectedColor;
}

TColor TORBLine2::GetEndSelectedColor() const {
    return UsesSkinColors() ? ChangeColor(Parent()->SkinData()->cBtnFace, 90) : fEndSelectedColor;
}

TColor TORBLine2::GetHeaderColor() const {
    // Under a skin the six header getters answer this one colour, so they tell neither state nor
    // gradient end apart.
    return UsesSkinColors() ? Parent()->SkinData()->cBtnFace : fHeaderColor;
}

TColor TORBLine2::GetEndHeaderColor() const {
    return UsesSkinColors() ? Parent()->SkinData()->cBtnFace : fEndHeaderColor;
}

TColor TORBLine2::GetDisabledHeadColor() const {
    return UsesSkinColors() ? Parent()->SkinData()->cBtnFace : fDisabledHeadColor;
}

TColor TORBLine2::GetEndDisabledHeadColor() const {
    return UsesSkinColors() ? Parent()->SkinData()->cBtnFace : fEndDisabledHeadColor;
}

TColor TORBLine2::GetSelectedHeadColor() const {
    return UsesSkinColors() ? Parent()->SkinData()->cBtnFace : fSelectedHeadColor;
}

TColor TORBLine2::GetEndSelectedHeadColor() const {
    return UsesSkinColors() ? Parent()->SkinData()->cBtnFace : fEndSelectedHeadColor;
}

// Expects one of the six header bits. End colours count only with a gradient, and disabled wins
// over selected: on a line that is both, the disabled colours are in use and the selected ones are
// not.
bool TORBLine2::HeadColorInUse(uint32_t bit) const {
    const bool end = (bit & (kEndHeaderColorBit | kEndDisabledHeadColorBit | kEndSelectedHeadColorBit)) != 0;
    if (end && !Gradient()) return false;
    if ((bit & (kHeaderColorBit | kEndHeaderColorBit)) != 0) return Enabled() && !Selected();
    if ((bit & (kDisabledHeadColorBit | kEndDisabledHeadColorBit)) != 0) return !Enabled();
    return Enabled() && Selected();
}

void TORBLine2::StoreHeadColor(TColor& field, TColor color, uint32_t bit) {
    if (color == field) return;
    field = color;
    // The bit is set even when the colour is not showing now, so the choice is recorded in any
    // state. Setting the colour already held leaves the bit as it was.
    MarkColor(bit);
    if (!HeadColorInUse(bit)) return;
    AppearanceChanged = true;
    RedrawMe();
}

void TORBLine2::SetHeaderColor(TColor color) {
    StoreHeadColor(fHeaderColor, color, kHeaderColorBit);
}

void TORBLine2::SetEndHeaderColor(TColor color) {
    StoreHeadColor(fEndHeaderColor, color, kEndHeaderColorBit);
}

void TORBLine2::SetDisabledHeadColor(TColor color) {
    StoreHeadColor(fDisabledHeadColor, color, kDisabledHeadColorBit);
}

void TORBLine2::SetEndDisabledHeadColor(TColor color) {
    StoreHeadColor(fEndDisabledHeadColor, color, kEndDisabledHeadColorBit);
}

void TORBLine2::SetSelectedHeadColor(TColor color) {
    StoreHeadColor(fSelectedHeadColor, color, kSelectedHeadColorBit);
}

void TORBLine2::SetEndSelectedHeadColor(TColor color) {
    StoreHeadColor(fEndSelectedHeadColor, color, kEndSelectedHeadColorBit);
}

void TORBLine2::AssignHeadColors(const TORBLineColor2& colors) {
    fHeaderColor = colors.ColorHead;
    fEndHeaderColor = colors.ColorHeadEnd;
    fDisabledHeadColor = colors.ColorHeadDisabled;
    fEndDisabledHeadColor = colors.ColorHeadDisabledEnd;
    fSelectedHeadColor = colors.ColorHeadSelected;
    fEndSelectedHeadColor = colors.ColorHeadSelectedEnd;
    // The caller has to ask for the redraw; this flag only notes that the look has changed.
    AppearanceChanged = true;
}

// Geometry of the row.

void TORBLine2::SetHeightParagraph() {
    const bool raised = Style() == sRect3D;
    // The two paragraphs add up to 5 either way, so a change of style shifts the clips by one
    // pixel without resizing them: in a row 40 high, 2 to 37 becomes 3 to 38.
    fTopParagraph = raised ? 3 : 2;
    fBottomParagraph = raised ? 2 : 3;
    RelaySelections();
}

// Clips hold rectangles of their own, so this must follow any change of DrawHeight or of a
// paragraph.
void TORBLine2::RelaySelections() {
    for (const auto& selection : fSelections) {
        const RECT& rect = selection->DrawRect();
        selection->SetDrawRect({rect.left, fTopParagraph, rect.right, DrawHeight() - fBottomParagraph}, true);
    }
}

void TORBLine2::SetDrawRect(const RECT& rect, bool /*flag*/) {
    RECT r = rect;
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    // Stored even for a collapsed or hidden line, so that its place is known; the sizes and the
    // view rectangle below are then left as they were.
    StoreDrawRect(r);
    if (!Expanded || !Visible()) return;
    const int32_t width = r.right - r.left;
    const int32_t height = r.bottom - r.top;
    if (width != DrawWidth() || height != DrawHeight()) {
        StoreDrawWidth(width);
        if (height != DrawHeight()) {
            // The height has to be stored before RelaySelections, which reads DrawHeight for the
            // clips' lower edge. A change of width alone leaves the clips where they are.
            StoreDrawHeight(height);
            AppearanceChanged = true;
            RelaySelections();
        }
        NeedRedraw = true;
    }
    SetToolRect();
    // The view starts at the indent, not at r.left.
    SetViewRect({Indent, r.top, r.right, r.bottom});
}

// With a hook set, the new height is left to its owner and nothing is stored here. Otherwise a
// collapsed line just keeps the number, since SetDrawRect would stop before storing it, and an
// expanded one grows from its top: top 50 and height 30 give bottom 80.
void TORBLine2::SetHeight(int32_t height) {
    if (height == DrawHeight()) return;
    if (OnHeightChange) {
        OnHeightChange(nullptr, this, height);
    } else if (!Expanded) {
        StoreDrawHeight(height);
    } else {
        RECT rect = DrawRect();
        rect.bottom = rect.top + height;
        SetDrawRect(rect, true);
    }
    RedrawMe();
}

void TORBLine2::ExpandCollapse(bool expanded) {
    if (expanded == Expanded) return;
    Expanded = expanded;
    SetVisibleControl(Visible());
    for (const auto& selection : fSelections) selection->SetHeaderWidth(HeadWidth - Indent);
    // The tooltip shows only on an expanded, visible line with hints switched on.
    if (Tooltip() != nullptr) Tooltip()->SetVisible(expanded && Visible() && ShowHint());
}

void TORBLine2::SetParagraph(int32_t paragraph) {
    if (paragraph == Paragraph) return;
    Paragraph = paragraph;
    // Outside a group, or collapsed, the value is merely kept; LineToGroup turns it into the
    // indent later.
    if (Group == nullptr || !Expanded) return;
    // Measured from the indent in force, so it must be taken before Indent changes. From indent 10
    // to paragraph 25 the shift is 15, and a control at 12 moves to 27.
    const int32_t shift = paragraph - Indent;
    for (const auto& control : fControls)
        if (control)
            SetControlPos(control, control->x() + shift, control->y(), control->width(), control->height(),
                          false, LastDrawRect());
    Indent = paragraph;
    AppearanceChanged = true;
    RedrawMe();
}

void TORBLine2::LineToGroup(int groupIndex) {
    // A hidden group whose lines stay shown leaves them at the left edge.
    const bool shownWithoutGroup = Group != nullptr && !Group->Visible() && !Group->HideLineIfHideGroup();
    // The condition covers both tests before the choice: a negative index or a hidden group gives
    // 0, anything else the line's paragraph.
    Indent = groupIndex < 0 || shownWithoutGroup ? 0 : Paragraph;
    AppearanceChanged = true;
    for (const auto& selection : fSelections) selection->SetHeaderWidth(HeadWidth - Indent);
    SetViewRect({Indent, DrawRect().top, DrawRect().right, DrawRect().bottom});
}

void TORBLine2::SetFixedHeight(int32_t height) {
    if (height == fFixedHeight) return;
    // Leaves a mark that the height changed during an update; the value itself is stored at once.
    if (Updating != 0) fPendingFixedHeight = true;
    fFixedHeight = height;
    const RECT& rect = DrawRect();
    // True only when top and bottom both lie strictly between 0 and the new height: with height
    // 100 a row from 20 to 60 qualifies, one starting at 0 does not.
    if (rect.top > 0 && rect.top < height && rect.bottom > 0 && rect.bottom < height) SetViewRect(rect);
}

bool TORBLine2::IsVisible() const {
    // Being collapsed hides a line only inside a group; without one, Expanded does not count.
    if (Group != nullptr && !Expanded) return false;
    return TORBDrawItem2::IsVisible();
}

bool TORBLine2::IsLineVisible() const {
    const RECT& rect = DrawRect();
    // A row ending above the fixed part is out of sight. With a fixed height of 30, a bottom of 29
    // fails and 30 passes.
    if (!Visible() || rect.bottom < fFixedHeight || rect.right < 0) return false;
    // Without a parent there is no window to compare with, so the tests above decide. Touching the
    // lower or right edge still counts as visible.
    return Parent() == nullptr || (Parent()->height() >= rect.top && Parent()->width() >= rect.left);
}

int TORBLine2::GetIndexInGroup() const {
    // Counts from the group's own place, the first line coming right after it: group at 4 and line
    // at 6 give 1. A line without a group answers its plain index.
    return Group != nullptr ? GlobalIndex - Group->GlobalIndex - 1 : Index;
}
