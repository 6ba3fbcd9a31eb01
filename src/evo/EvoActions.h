// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "evo/EvoHistory.h"

// The one change a list action describes: the item inserted, extracted or
// moved, and where. Shared by reference; it keeps the item alive while the
// item is out of its list.
class TEvoLElemAction : public virtual Evo::IEvoShareObject {
public:
    Evo::Ref<Evo::IEvoShareObject> ShareObject;
    int32_t OldIndex = 0;
    int32_t NewIndex = -1;
};

namespace Evo {

constexpr uint8_t EVO_LSTACTION_NONE = 0;
constexpr uint8_t EVO_LSTACTION_INSERT = 1;
constexpr uint8_t EVO_LSTACTION_EXTRACT = 2;
constexpr uint8_t EVO_LSTACTION_MOVE = 3;

constexpr int32_t EVO_PROPID_UNK = -1;

// A change of a list owner's item list. The owner changes its list first, then
// records the change with the indices it used. Replaying changes only the
// list, never a count: the owner settles ownership of the item returned.
class TEvoListAction : public TEvoAction {
public:
    using TEvoAction::TEvoAction;

    // Each describes the action once; later calls are ignored.
    void InsertChange(IEvoShareObject* object, int32_t newIndex);
    void ExtractChange(IEvoShareObject* object, int32_t oldIndex);
    void MoveChange(int32_t oldIndex, int32_t newIndex);

    // Redoes the change on the owner's list. Returns the item inserted or
    // extracted, NULL for a move or when nothing was recorded.
    template <class T>
    T* RestoreForward(std::vector<T*>& list) {
        if (!fData) return nullptr;
        return Replay(list, Plan(list.size(), false));
    }
    // Undoes it. Returns the item removed or put back, NULL for a move.
    template <class T>
    T* RestoreBackward(std::vector<T*>& list) {
        return Replay(list, Plan(list.size(), true));
    }

    void ReleaseData();
    uint8_t GetActionType() const { return fActionType; }

private:
    // One replay on a list: take out the item at RemoveAt, then insert at
    // InsertAt the item taken out (a move) or the recorded item.
    struct TListStep {
        int32_t RemoveAt = -1;
        int32_t InsertAt = -1;
        bool Move = false;
    };

    void Describe(uint8_t type, IEvoShareObject* object, int32_t oldIndex, int32_t newIndex);
    // Checks that the recorded indices fit a list of size items.
    TListStep Plan(std::size_t size, bool backward) const;

    template <class T>
    T* Replay(std::vector<T*>& list, const TListStep& step) {
        T* const recorded = dynamic_cast<T*>(fData->ShareObject.Get());
        T* taken = nullptr;
        if (step.RemoveAt >= 0) {
            taken = list[static_cast<std::size_t>(step.RemoveAt)];
            list.erase(list.begin() + step.RemoveAt);
        }
        if (step.InsertAt >= 0) list.insert(list.begin() + step.InsertAt, step.Move ? taken : recorded);
        return step.Move ? nullptr : recorded;
    }

    uint8_t fActionType = EVO_LSTACTION_NONE;
    Ref<TEvoLElemAction> fData;
};

// The value kinds a property action stores; monostate is "not given yet". The
// owner reads back the alternative it stored.
using TEvoValue = std::variant<std::monostate, bool, int32_t, uint32_t, int64_t, float, double, std::string>;

// A change of one property, named by an id of the owner's class.
class TEvoValueAction : public TEvoAction {
public:
    using TEvoAction::TEvoAction;

    void BeginValueChange(int32_t propID, const TEvoValue& oldValue);
    // BeginValueChange must have come first.
    void EndValueChange(const TEvoValue& newValue);

    int32_t fPropID = EVO_PROPID_UNK;
    TEvoValue fOldValue;
    TEvoValue fNewValue;
};

// A change of one object reference of the owner. Both objects (NULL allowed)
// are referenced for the action's life.
class TEvoShareObjectAction : public TEvoAction {
public:
    using TEvoAction::TEvoAction;

    void BeginObjectChange(int32_t propID, IEvoShareObject* oldObject);
    void EndObjectChange(IEvoShareObject* newObject);

    int32_t fPropID = EVO_PROPID_UNK;
    Ref<IEvoShareObject> fOldObject;
    Ref<IEvoShareObject> fNewObject;
};

// The owner's whole state before and after, as its own XML; the owner fills
// both texts itself.
class TEvoXMLAction : public TEvoAction {
public:
    using TEvoAction::TEvoAction;

    std::string fOldXML;
    std::string fNewXML;
};

// A code whose meaning belongs to the owner (a redraw, for example); the maker
// sets it right after construction.
class TEvoNotifyAction : public TEvoAction {
public:
    using TEvoAction::TEvoAction;

    int32_t fNotifyCode = 0;
};

}  // namespace Evo
