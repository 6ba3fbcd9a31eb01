// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoHistory.h"

#include "evo/EvoRestoringScope.h"

namespace Evo {

// Records changes of model objects as actions, groups them into operations and replays these for
// undo and redo. AddAction puts an action into the open operation, and EndOperation moves that
// operation to the undo list. Undo and Redo move the newest operation from one list to the other
// and replay its actions, each of which calls back into its owner. fRestoring marks a replay and
// blocks the calls that would change the lists meanwhile.
TEvoHistory* History = nullptr;

namespace {

// Releases the operations newest first, the order their actions were made in
// reverse, and leaves the list empty.
void ReleaseNewestFirst(std::vector<Ref<TEvoOperation>>& list) {
    while (!list.empty()) list.pop_back();
}

void DropOldest(std::vector<Ref<TEvoOperation>>& list, int32_t maxCount) {
    // The subtraction is signed, so a short list gives a negative excess instead of wrapping: with
    // a limit of 255, 256 operations give 1 and 3 give -252.
    const auto excess = static_cast<std::ptrdiff_t>(list.size()) - maxCount;
    if (excess > 0) list.erase(list.begin(), list.begin() + excess);
}

}  // namespace

bool TEvoHistoryObject::CanRecord() const {
    return fHistoryOn && History && History->IsRecording();
}

TEvoAction::TEvoAction(TEvoHistoryObject* owner) : fOwner(Ref<TEvoHistoryObject>::Share(owner)) {}

void TEvoAction::RestoreBackward() {
    if (fOwner) fOwner->OnRestoreAction(this, true);
}

void TEvoAction::RestoreForward() {
    if (fOwner) fOwner->OnRestoreAction(this, false);
}

void TEvoHistoryDelegate::OnRestoreAction(TEvoAction* action, bool backward) {
    if (OnRestore) OnRestore(action, backward);
}

void TEvoHistoryDelegate::Detach() {
    // The handler is emptied first, since Release may destroy this object. If actions still refer
    // to it, their replay finds no handler.
    OnRestore = nullptr;
    Release();
}

TEvoOperation::~TEvoOperation() {
    for (Ref<TEvoAction>& action : fActions) action.Reset();
}

void TEvoOperation::Add(TEvoAction* action) {
    fActions.push_back(Ref<TEvoAction>::Share(action));
}

void TEvoOperation::RestoreForward() {
    for (std::size_t i = 0; i < fActions.size(); ++i) fActions[i]->RestoreForward();
}

void TEvoOperation::RestoreBackward() {
    // Later actions may build on earlier ones, so they are undone in reverse. For three actions
    // the loop visits 2, 1 and 0; for none it does not run.
    for (std::size_t i = fActions.size(); i-- > 0;) fActions[i]->RestoreBackward();
}

int32_t TEvoOperation::GetCount() const {
    return static_cast<int32_t>(fActions.size());
}

TEvoAction* TEvoOperation::GetAction(int32_t index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return fActions[static_cast<std::size_t>(index)].Get();
}

bool TEvoOperation::IsEmpty() const {
    return fActions.empty();
}

TEvoHistory::~TEvoHistory() {
    Clear();
    fOperation.Reset();
}

void TEvoHistory::BeginOperation(const std::string& /*name*/) {
    // A nested call is ignored and not counted, so the first EndOperation closes the operation for
    // all callers.
    if (fRestoring || fOperation) return;
    fOperation = MakeRef<TEvoOperation>();
}

void TEvoHistory::EndOperation() {
    if (fRestoring || !fOperation) return;
    Ref<TEvoOperation> operation = std::move(fOperation);
    if (operation->IsEmpty()) return;
    fUndoList.push_back(std::move(operation));
    fLockCount = 0;
    // The redo operations were recorded against a state that the new operation has just replaced.
    ReleaseNewestFirst(fRedoList);
    TrimToLimit();
}

void TEvoHistory::CancelOperation() {
    if (fRestoring || !fOperation) return;
    const Ref<TEvoOperation> operation = std::move(fOperation);
    // The flag keeps restore handlers from opening another operation or starting an undo while
    // this one is rolled back.
    const TRestoringScope restoring(fRestoring);
    operation->RestoreBackward();
}

void TEvoHistory::AddAction(TEvoAction* action) {
    if (IsRecording()) fOperation->Add(action);
}

bool TEvoHistory::IsRecording() const {
    return fLockCount < 1 && fOperation;
}

void TEvoHistory::Lock() {
    if (fOperation) ++fLockCount;
}

void TEvoHistory::Unlock() {
    if (fLockCount != 0) --fLockCount;
}

bool TEvoHistory::Undo() {
    return Replay(fUndoList, fRedoList, true);
}

bool TEvoHistory::Redo() {
    return Replay(fRedoList, fUndoList, false);
}

bool TEvoHistory::Replay(TOperationList& from, TOperationList& to, bool backward) {
    if (fRestoring || from.empty()) return false;
    const Ref<TEvoOperation> operation = from.back();
    from.pop_back();
    // The operation changes lists before it is replayed, so a restore handler that reads the
    // counts sees the new ones.
    to.push_back(operation);
    const TRestoringScope restoring(fRestoring);
    if (backward)
        operation->RestoreBackward();
    else
        operation->RestoreForward();
    return true;
}

void TEvoHistory::Clear() {
    if (fRestoring) return;
    ReleaseNewestFirst(fUndoList);
    ReleaseNewestFirst(fRedoList);
}

int32_t TEvoHistory::GetUndoCount() const {
    return static_cast<int32_t>(fUndoList.size());
}

int32_t TEvoHistory::GetRedoCount() const {
    return static_cast<int32_t>(fRedoList.size());
}

TEvoOperation* TEvoHistory::GetOperation() const {
    return fOperation.Get();
}

void TEvoHistory::TrimToLimit() {
    DropOldest(fUndoList, fMaxCount);
    DropOldest(fRedoList, fMaxCount);
}

}  // namespace Evo
