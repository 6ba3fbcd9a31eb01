// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoActions.h"

#include "evo/EvoException.h"

namespace Evo {

namespace {

// Negative indices fail the same checks: only an owner bug produces them, and
// the list must not be touched with them.
bool FitsBelow(int32_t index, int32_t count) {
    // For places that hold an item: in a list of 3, index 2 fits and 3 does not.
    return index >= 0 && index < count;
}

// For places to insert at: in a list of 3, index 3 also fits and appends.
bool FitsUpTo(int32_t index, int32_t count) {
    return index >= 0 && index <= count;
}

}  // namespace

void TEvoListAction::InsertChange(IEvoShareObject* object, int32_t newIndex) {
    // The old index of an insertion is a filler; Plan reads only the new one.
    Describe(EVO_LSTACTION_INSERT, object, 0, newIndex);
}

void TEvoListAction::ExtractChange(IEvoShareObject* object, int32_t oldIndex) {
    Describe(EVO_LSTACTION_EXTRACT, object, oldIndex, -1);
}

void TEvoListAction::MoveChange(int32_t oldIndex, int32_t newIndex) {
    // No item is recorded, because Replay puts back the one it takes out of the list.
    Describe(EVO_LSTACTION_MOVE, nullptr, oldIndex, newIndex);
}

void TEvoListAction::Describe(uint8_t type, IEvoShareObject* object, int32_t oldIndex, int32_t newIndex) {
    // The first description stands until ReleaseData drops it.
    if (fData) return;
    fData = MakeRef<TEvoLElemAction>();
    fData->ShareObject = Ref<IEvoShareObject>::Share(object);
    fData->OldIndex = oldIndex;
    fData->NewIndex = newIndex;
    fActionType = type;
}

void TEvoListAction::ReleaseData() {
    fData.Reset();
    fActionType = EVO_LSTACTION_NONE;
}

// Turns the recorded change into a removal, an insertion or both, without touching the list. The
// checks come before Replay, which uses the indices unchecked, so a failed one leaves the list as
// it was.
TEvoListAction::TListStep TEvoListAction::Plan(std::size_t size, bool backward) const {
    const char* const function =
        backward ? "TEvoListAction::RestoreBackward" : "TEvoListAction::RestoreForward";
    // Only undo needs this check: RestoreForward returns before planning when nothing was
    // recorded.
    if (backward) EvoAssert(fData, "fData!=NULL", function);
    const TEvoLElemAction* const Act = fData.Get();
    const auto count = static_cast<int32_t>(size);
    switch (fActionType) {
        case EVO_LSTACTION_INSERT:
            if (backward) {
                // The inserted item is still in the list, so its index must name an existing
                // place.
                EvoAssert(FitsBelow(Act->NewIndex, count), "Act->NewIndex < ShareObjectList->Count",
                          function);
                return {.RemoveAt = Act->NewIndex};
            }
            EvoAssert(FitsUpTo(Act->NewIndex, count), "Act->NewIndex <= ShareObjectList->Count", function);
            return {.InsertAt = Act->NewIndex};
        case EVO_LSTACTION_EXTRACT:
            if (backward) {
                // The list is now one shorter, so the old place may be its end: with B extracted
                // from A B, index 1 equals the count of 1 and B is appended.
                EvoAssert(FitsUpTo(Act->OldIndex, count), "Act->OldIndex <= ShareObjectList->Count",
                          function);
                return {.InsertAt = Act->OldIndex};
            }
            EvoAssert(FitsBelow(Act->OldIndex, count), "Act->OldIndex < ShareObjectList->Count", function);
            return {.RemoveAt = Act->OldIndex};
        case EVO_LSTACTION_MOVE:
            // A move keeps the count, so both indices must name existing items. The new index
            // counts after the removal: moving 0 to 2 in A B C D gives B C A D, and undo takes out
            // 2 and inserts at 0.
            EvoAssert(FitsBelow(Act->NewIndex, count), "Act->NewIndex < ShareObjectList->Count", function);
            EvoAssert(FitsBelow(Act->OldIndex, count), "Act->OldIndex < ShareObjectList->Count", function);
            if (backward) return {.RemoveAt = Act->NewIndex, .InsertAt = Act->OldIndex, .Move = true};
            return {.RemoveAt = Act->OldIndex, .InsertAt = Act->NewIndex, .Move = true};
        default:
            // Both indices stay -1, which Replay skips.
            return {};
    }
}

void TEvoValueAction::BeginValueChange(int32_t propID, const TEvoValue& oldValue) {
    fPropID = propID;
    fOldValue = oldValue;
}

void TEvoValueAction::EndValueChange(const TEvoValue& newValue) {
    // The id is still unknown only if no change was begun, or one was begun with that id.
    EvoAssert(fPropID != EVO_PROPID_UNK, "fPropID!=EVO_PROPID_UNK", "TEvoValueAction::EndValueChange");
    fNewValue = newValue;
}

void TEvoShareObjectAction::BeginObjectChange(int32_t propID, IEvoShareObject* oldObject) {
    fPropID = propID;
    // The action takes its own reference, so the old object can be put back after the owner has
    // let go of it.
    fOldObject = Ref<IEvoShareObject>::Share(oldObject);
}

void TEvoShareObjectAction::EndObjectChange(IEvoShareObject* newObject) {
    fNewObject = Ref<IEvoShareObject>::Share(newObject);
}

}  // namespace Evo
