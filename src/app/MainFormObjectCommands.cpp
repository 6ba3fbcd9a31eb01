// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>
#include <optional>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "app/MainForm.h"
#include "designer/EditBitmapFrame.h"
#include "designer/ObjectGeometry.h"
#include "designer/PageCanvas.h"
#include "designer/TrackerChoice.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "dvd/FrameContent.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"
#include "evo/EvoText.h"
#include "evo/EvoTransform.h"
#include "media/ClipParams.h"
#include "media/MediaSources.h"

using namespace Evo;
using Flag = TEditorRefreshFlags::TFlag;

namespace {

// Layer moves of the editor: to the front or back of the group, or one place.
constexpr int32_t kToFront = -3;
constexpr int32_t kForward = -1;
constexpr int32_t kBackward = -2;
constexpr int32_t kToBack = -4;
// How SortChapterButtons treats chapters pages left empty.
constexpr int32_t kReconcileAfterRemoval = 4;

// An empty bound rectangle becomes nullopt, so callers can skip a layer without extent instead of
// aligning to coordinates that mean nothing.
std::optional<ObjectBox> BoundsOf(TEvoLayer& layer) {
    const auto bounds = MakeRef<TEvoBoundRect>();
    layer.GetBounds(bounds.Get());
    if (bounds->fEmpty) return std::nullopt;
    return ObjectBox{bounds->fLeft, bounds->fTop, bounds->fRight, bounds->fBottom};
}

// The offset is narrowed to float, the precision the transform works in.
void Translate(IEvoVectorObject& object, double dx, double dy) {
    const auto move = MakeRef<TEvoTransform>(static_cast<float>(dx), static_cast<float>(dy), 1.0f);
    object.ApplyTransform(move.Get());
}

// popup() expects screen coordinates, hence the mapping of the button's lower left corner. It
// returns at once, and the chosen item later calls its own handler.
void PopupUnder(QMenu* menu, const QToolButton* button) {
    menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
}

}  // namespace

// Commands refused by their guard leave no step behind: a step always
// records where the user was, so an empty change would still be one.
void TFrmMain::RunObjectStep(bool allowed, const std::function<void()>& change) {
    if (!allowed) return;
    // The preview stops before the step opens, so the change does not run while it is still
    // playing.
    StopPreview();
    // Whatever the change edits between these two calls becomes a single history step, even when
    // it touches several layers.
    BeginHistoryStep();
    change();
    EndHistoryStep();
    // Runs after the step is closed. Changes such as AlignSelection just mark in fRefresh what has
    // become stale and leave the updating to this call.
    UpdateViews(false);
}

// To front and forward share one guard, as to back and backward share fCanSendBackward; they
// differ in the move code given to MoveLayer.
void TFrmMain::BringToFrontClick() {
    RunObjectStep(fEditor->fCanBringForward, [this] { fEditor->MoveLayer(kToFront); });
}

void TFrmMain::SendForwardClick() {
    RunObjectStep(fEditor->fCanBringForward, [this] { fEditor->MoveLayer(kForward); });
}

void TFrmMain::SendBackwardClick() {
    RunObjectStep(fEditor->fCanSendBackward, [this] { fEditor->MoveLayer(kBackward); });
}

void TFrmMain::SendToBackClick() {
    RunObjectStep(fEditor->fCanSendBackward, [this] { fEditor->MoveLayer(kToBack); });
}

// The align commands differ in the kind they pass on. Running inside one step means that aligning
// many layers is undone at once.
void TFrmMain::AlignLeftClick() {
    RunObjectStep(fEditor->fCanAlign, [this] { AlignSelection(kAlignLeft); });
}

void TFrmMain::AlignTopClick() {
    RunObjectStep(fEditor->fCanAlign, [this] { AlignSelection(kAlignTop); });
}

void TFrmMain::AlignRightClick() {
    RunObjectStep(fEditor->fCanAlign, [this] { AlignSelection(kAlignRight); });
}

void TFrmMain::AlignBottomClick() {
    RunObjectStep(fEditor->fCanAlign, [this] { AlignSelection(kAlignBottom); });
}

void TFrmMain::AlignVCenterClick() {
    RunObjectStep(fEditor->fCanAlign, [this] { AlignSelection(kAlignVCenter); });
}

void TFrmMain::AlignHCenterClick() {
    RunObjectStep(fEditor->fCanAlign, [this] { AlignSelection(kAlignHCenter); });
}

void TFrmMain::BtnOrderClick() {
    PopupUnder(PmOrder, BtnOrder);
}

void TFrmMain::BtnAlignClick() {
    PopupUnder(PmAlign, BtnAlign);
}

// The first selected layer is the reference and stays where it is; the others move to it. With
// three layers selected, item 0 keeps its place and items 1 and 2 are shifted. Fewer than two
// layers leave nothing to align.
void TFrmMain::AlignSelection(int32_t kind) {
    TDVDPage* const page = fEditor->GetCurrentPage();
    TEvoSelection* const selection = fEditor->GetSelection();
    if (page == nullptr || selection == nullptr || selection->GetCount() < 2) return;
    const std::optional<ObjectBox> reference = BoundsOf(*selection->GetItem(0));
    if (!reference) return;
    for (int32_t i = 1; i < selection->GetCount(); ++i) {
        TEvoLayer& layer = *selection->GetItem(i);
        const std::optional<ObjectBox> other = BoundsOf(layer);
        // A layer without bounds is passed over, and the remaining ones are still aligned.
        if (!other) continue;
        const ObjectOffset offset = AlignOffset(kind, *reference, *other);
        Translate(layer, offset.dx, offset.dy);
    }
    page->Invalidate();
    // The selection is refreshed along with the page image, because the moved layers are the
    // selected ones.
    fEditor->fRefresh.Set({Flag::PageImage, Flag::Selection});
}

void TFrmMain::CutClick() {
    RunObjectStep(fEditor->fCanCut, [this] { fEditor->CutLayers(); });
}

// Copying does not edit the project, so it skips RunObjectStep and records no history. The command
// states are still applied again, since paste can depend on what was copied.
void TFrmMain::CopyClick() {
    if (!fEditor->fCanCopy) return;
    StopPreview();
    fEditor->CopyLayers();
    ApplyCommandStates();
}

void TFrmMain::PasteClick() {
    RunObjectStep(fEditor->fCanPaste, [this] { fEditor->PasteLayers(); });
}

// Follows CopyClick: no history step, but the command states are brought up to date for
// PasteStyleClick.
void TFrmMain::CopyStyleClick() {
    if (!fEditor->fCanCopyStyle) return;
    StopPreview();
    fEditor->CopyStyle();
    ApplyCommandStates();
}

void TFrmMain::PasteStyleClick() {
    RunObjectStep(fEditor->fCanPasteStyle, [this] { fEditor->PasteStyle(); });
}

// Without deletable layers the current media file goes; in a standard
// project the chapter buttons then follow the remaining files. A chapter
// button cannot be deleted: its chapter is removed instead.
void TFrmMain::RemoveClick() {
    StopPreview();
    const TDVDButton* const button = fEditor->GetSelectedButton();
    // The order of the tests sets the priority: deletable layers first, then the current media
    // file, then a chapter button. One call removes one of these kinds at most.
    if (fEditor->fCanDelete) {
        RunObjectStep(true, [this] { fEditor->RemoveSelection(); });
    } else if (fEditor->fCanRemoveMedia && fEditor->GetCurrentMediaFile() != nullptr) {
        RunObjectStep(true, [this] {
            fEditor->RemoveSelection();
            // Sorting inside the same step lets one undo bring back the file together with the
            // buttons it had.
            if (!fEditor->GetProject()->fCustomMode) SortChapterButtons(false, kReconcileAfterRemoval);
        });
    } else if (button != nullptr && button->fType == ButtonTypes::kChapterButton) {
        RemoveChapterClick();
    }
}

void TFrmMain::MiSelectAllClick() {
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (page == nullptr) return;
    StopPreview();
    // The loop below adds to the selection, so the old one is emptied first. Changing the
    // selection records no history step.
    fEditor->ClearSelection();
    for (TEvoLayerList* group : {page->fLayers, page->fButtons})
        for (int32_t i = 0; i < group->GetCount(); ++i) fEditor->SelectLayer(group->GetItem(i), true);
    fEditor->fRefresh.Set({Flag::Selection});
    fPreviewRequest = 0;
    UpdateViews(false);
}

// The name is taken as typed, empty or a duplicate; confirming the same
// name is still a step.
void TFrmMain::RenameLayerClick() {
    if (!fEditor->fCanRenameLayer) return;
    StopPreview();
    // Item 0 is read without a check, so fCanRenameLayer must hold only when a layer is selected.
    TEvoLayer* const layer = fEditor->GetSelection()->GetItem(0);
    std::string name;
    // The name is asked for before the step opens, so cancelling leaves no trace in the history.
    if (!EditName(name, layer->fName)) return;
    BeginHistoryStep();
    layer->SetName(name);
    fEditor->fRefresh.Set({Flag::PageObjects});
    EndHistoryStep();
    UpdateViews(false);
}

// Picks the target by priority: a title set, then a page, then a layer. A layer is renamed only
// when it is the sole selection; with two selected, nothing happens.
void TFrmMain::RenameCurrentObject() {
    if (dynamic_cast<TDVDTitleSet*>(fEditor->GetCurrentMediaObject()) != nullptr) {
        RenameTitleSetClick();
        return;
    }
    if (dynamic_cast<TDVDPage*>(fEditor->GetCurrentMediaObject()) != nullptr) {
        RenamePageClick();
        return;
    }
    const TEvoSelection* const selection = fEditor->GetSelection();
    if (selection != nullptr && selection->GetCount() == 1) RenameLayerClick();
}

void TFrmMain::MiVisibleClick() {
    if (fSuppressEvents || !fEditor->fCanToggleVisible) return;
    TEvoLayer* const layer = fEditor->GetSelectedLayer();
    StopPreview();
    BeginHistoryStep();
    // Qt flips a checkable action before it emits triggered, so isChecked() is already the state
    // the user wants.
    layer->SetEnabled(MiVisible->isChecked());
    fEditor->GetCurrentPage()->Invalidate();
    fEditor->fRefresh.Set({Flag::Selection, Flag::PageImage});
    EndHistoryStep();
    UpdateViews(false);
}

// The canvas edits the words as after a double click at the text's middle.
void TFrmMain::EditTextClick() {
    if (!fEditor->fCanEditText && !fInPlaceTextEdit) return;
    StopPreview();
    auto* const text = dynamic_cast<TEvoText*>(TrackedContent());
    if (text == nullptr) return;
    // The text's centre is in page coordinates and the canvas expects its own, so it is converted
    // first. The fraction is then cut off: 120.7 becomes 120.
    const QPointF centre = IvMain->PageToControl(QPointF(static_cast<double>(text->fRect->GetCenterX()),
                                                         static_cast<double>(text->fRect->GetCenterY())));
    IvMain->StartInPlaceEdit(QPointF(std::trunc(centre.x()), std::trunc(centre.y())));
}

// Applies one transform to the whole selection, so the layers keep their distances. It opens no
// history step and does not update the views; both are left to the caller.
void TFrmMain::MoveSelectionBy(int32_t dx, int32_t dy) {
    if (!HasSelection()) return;
    const auto move = MakeRef<TEvoTransform>(static_cast<float>(dx), static_cast<float>(dy), 1.0f);
    fEditor->GetSelection()->ApplyTransform(move.Get());
    fEditor->GetCurrentPage()->Invalidate();
    fEditor->fRefresh.Set({Flag::PageImage, Flag::Selection});
}

void TFrmMain::ResizeSelectionBy(int32_t dw, int32_t dh) {
    if (!CanResizeSelection()) return;
    TEvoBaseRect& rect = *RectOf(TrackedContent());
    // ResizeStep gets the current size and save_aspect, so the step it returns may differ from the
    // dw and dh asked for.
    const ObjectOffset step = ResizeStep(static_cast<double>(rect.GetWidth()),
                                         static_cast<double>(rect.GetHeight()), rect.save_aspect, dw, dh);
    if (step.dx == 0 && step.dy == 0) return;
    // The corner x1, y1 stays fixed and the opposite one moves. A rectangle from x 10 to 60 with a
    // step of 5 then runs from 10 to 65.
    rect.SetRect(rect.x1, rect.y1, static_cast<float>(rect.x2 + step.dx),
                 static_cast<float>(rect.y2 + step.dy));
    fEditor->GetCurrentPage()->Invalidate();
    fEditor->fRefresh.Set({Flag::PageImage, Flag::Selection});
}

// ResizeSelectionBy relies on this test before it dereferences the rectangle of the tracked
// content.
bool TFrmMain::CanResizeSelection() const {
    return RectOf(TrackedContent()) != nullptr;
}

// A missing selection counts as an empty one, which lets MoveSelectionBy use the selection without
// another null check.
bool TFrmMain::HasSelection() const {
    const TEvoSelection* const selection = fEditor->GetSelection();
    return selection != nullptr && !selection->IsEmpty();
}

// Chooses the edit action from the object's kind, first match first; an object that fits no case
// is ignored. For a media file the object serves only as a type test, because PlayCurrentFile
// plays the current file.
void TFrmMain::EditTreeObject(IEvoShareObject* object) {
    const TDVDPage* const page = fEditor->GetCurrentPage();
    auto* const layer = dynamic_cast<TEvoLayer*>(object);
    if (dynamic_cast<TMediaFile*>(object) != nullptr)
        PlayCurrentFile();
    else if (page != nullptr && object == page->fClipParams.Get())
        SelectClipMusic();
    else if (layer != nullptr &&
             dynamic_cast<TFrameContent*>(EditedContent(layer->fContent.Get())) != nullptr)
        SelectFrameContentVideo();
    else if (IsShownImageLayer(object))
        FrmEditBmp->BtnLoadBmpClick();
}
