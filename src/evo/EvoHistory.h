// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "evo/EvoShareObject.h"

namespace Evo {

class TEvoAction;

// A model object that records its changes as actions and restores itself when
// they are replayed. Derived classes keep the count and implement the restore.
class TEvoHistoryObject : public virtual IEvoShareObject {
public:
    // True when a setter should make an action now: this object records, there
    // is a current history, and that history has an open, unlocked operation.
    bool CanRecord() const;
    // Called by a replayed action of this object; backward is true for Undo.
    // Sets fields directly and records nothing.
    virtual void OnRestoreAction(TEvoAction* action, bool backward) = 0;

    // False for objects that must never record (the painter's own tools).
    bool fHistoryOn = true;
};

// One recorded change of one object. The action keeps its owner alive and
// calls back into it on replay; each kind adds the data its owner needs.
class TEvoAction : public virtual IEvoShareObject {
public:
    explicit TEvoAction(TEvoHistoryObject* owner);

    virtual void RestoreBackward();
    virtual void RestoreForward();

    TEvoHistoryObject* GetOwner() const { return fOwner.Get(); }

private:
    Ref<TEvoHistoryObject> fOwner;
};

// Stands in for an object outside the model (the editor, the main window):
// actions owned by the delegate call OnRestore. The object that made it sets
// OnRestore and calls Detach when it goes; recorded actions then restore nothing.
class TEvoHistoryDelegate : public TEvoHistoryObject {
public:
    using TRestoreHandler = std::function<void(TEvoAction* action, bool backward)>;

    void OnRestoreAction(TEvoAction* action, bool backward) override;
    // Empties OnRestore and drops the maker's reference.
    void Detach();

    TRestoreHandler OnRestore;
};

// One undoable user command: its actions in recording order, each referenced.
class TEvoOperation : public virtual IEvoShareObject {
public:
    ~TEvoOperation() override;

    void Add(TEvoAction* action);
    // Redo: first to last. Undo: last to first.
    void RestoreForward();
    void RestoreBackward();

    int32_t GetCount() const;
    // NULL outside 0 .. GetCount() - 1.
    TEvoAction* GetAction(int32_t index) const;
    bool IsEmpty() const;

private:
    std::vector<Ref<TEvoAction>> fActions;
};

// The undo and redo lists of one project, at most 255 operations each. The
// caller brackets each user command with BeginOperation and EndOperation;
// setters record into the open operation. Replays refuse re-entry: while Undo
// or Redo runs, nothing opens, closes, clears or replays. Main thread only.
class TEvoHistory : public virtual IEvoShareObject {
public:
    ~TEvoHistory() override;

    // Ignored while restoring or when an operation is already open (no nesting).
    void BeginOperation(const std::string& name);
    // Keeps the operation when it holds actions; that empties the redo list and
    // ends any lock. An empty operation is dropped and changes nothing else.
    void EndOperation();
    // Ends the open operation keeping nothing: its actions are replayed
    // backward, so a command that failed half-way leaves no trace.
    void CancelOperation();
    // Adds a reference; ignored when not recording.
    void AddAction(TEvoAction* action);
    bool IsRecording() const;
    // Suspends recording inside the open operation; nothing outside one.
    void Lock();
    void Unlock();

    bool Undo();
    bool Redo();
    // Empties both lists; the open operation and the lock stay.
    void Clear();

    int32_t GetUndoCount() const;
    int32_t GetRedoCount() const;
    // The open operation, or NULL.
    TEvoOperation* GetOperation() const;

private:
    using TOperationList = std::vector<Ref<TEvoOperation>>;

    // Moves the newest operation of from to the end of to and replays it.
    bool Replay(TOperationList& from, TOperationList& to, bool backward);
    void TrimToLimit();

    TOperationList fUndoList;
    TOperationList fRedoList;
    int32_t fMaxCount = 255;
    Ref<TEvoOperation> fOperation;
    bool fRestoring = false;
    int32_t fLockCount = 0;
};

// The current project's history, or NULL without a current project.
extern TEvoHistory* History;

}  // namespace Evo
