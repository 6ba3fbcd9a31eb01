// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

#include "evo/EvoActions.h"

// How model setters record their changes and how owners put recorded values
// back: one generic value action per property, one object action per held
// object. For the model's own classes; main thread only.
namespace Evo {

// A value action holds integers narrower than 32 bits as int32_t.
template <class T>
using TStoredValue =
    std::conditional_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && (sizeof(T) < 4), int32_t, T>;

// Hands a made action to the history; nothing for none.
inline void OfferAction(TEvoAction* action) {
    if (action != nullptr) History->AddAction(action);
}

// Sets the field, recorded as a value action when the owner may record.
template <class T>
void SetValue(TEvoHistoryObject& owner, int32_t propID, T& field, const T& value) {
    Ref<TEvoValueAction> action;
    if (owner.CanRecord()) {
        action = MakeRef<TEvoValueAction>(&owner);
        action->BeginValueChange(propID, TStoredValue<T>(field));
    }
    field = value;
    if (action) action->EndValueChange(TStoredValue<T>(field));
    OfferAction(action.Get());
}

// Records a notification of the owner, whose meaning belongs to the owner,
// when the owner may record.
inline void Notify(TEvoHistoryObject& owner, int32_t code) {
    if (!owner.CanRecord()) return;
    const Ref<TEvoNotifyAction> action = MakeRef<TEvoNotifyAction>(&owner);
    action->fNotifyCode = code;
    OfferAction(action.Get());
}

// Replaces the held object, recorded as an object action when the owner may
// record. change() does the replacing.
template <class Change>
void ChangeObject(TEvoHistoryObject& owner, int32_t propID, IEvoShareObject* oldObject,
                  IEvoShareObject* newObject, const Change& change) {
    Ref<TEvoShareObjectAction> action;
    if (owner.CanRecord()) {
        action = MakeRef<TEvoShareObjectAction>(&owner);
        action->BeginObjectChange(propID, oldObject);
    }
    change();
    if (action) action->EndObjectChange(newObject);
    OfferAction(action.Get());
}

// Records a change of the owner's list, described by describe(action), when
// the owner may record.
template <class Describe>
void RecordListChange(TEvoHistoryObject& owner, const Describe& describe) {
    if (!owner.CanRecord()) return;
    const Ref<TEvoListAction> action = MakeRef<TEvoListAction>(&owner);
    describe(*action);
    OfferAction(action.Get());
}

// Replays a recorded insertion, extraction or move on a list that holds one
// reference per item. An item that comes back goes to join(item) before the
// list takes its reference, one that goes to leave(item) before the list
// gives it up. True when an item came or went.
template <class Item, class Join, class Leave>
bool ReplayListChange(TEvoListAction& change, bool backward, std::vector<Item*>& items, const Join& join,
                      const Leave& leave) {
    Item* const item = backward ? change.RestoreBackward(items) : change.RestoreForward(items);
    if (item == nullptr || change.GetActionType() == EVO_LSTACTION_MOVE) return false;
    // Redoing an insertion or undoing an extraction puts the item back.
    if ((change.GetActionType() == EVO_LSTACTION_INSERT) != backward) {
        join(item);
        item->AddRef();
    } else {
        leave(item);
        item->Release();
    }
    return true;
}

template <class T>
void Restore(T& field, const TEvoValue& value) {
    field = static_cast<T>(std::get<TStoredValue<T>>(value));
}

// The value a replayed value action puts back, or null for another kind.
inline const TEvoValue* RestoredValue(TEvoAction* action, bool backward, int32_t& propID) {
    auto* const value = dynamic_cast<TEvoValueAction*>(action);
    if (value == nullptr) return nullptr;
    propID = value->fPropID;
    return backward ? &value->fOldValue : &value->fNewValue;
}

// The object a replayed object action of this property puts back, as a T
// (null when it is not one); false for another kind or property.
template <class T>
bool RestoredObject(TEvoAction* action, bool backward, int32_t propID, T*& object) {
    auto* const change = dynamic_cast<TEvoShareObjectAction*>(action);
    if (change == nullptr || change->fPropID != propID) return false;
    object = dynamic_cast<T*>(backward ? change->fOldObject.Get() : change->fNewObject.Get());
    return true;
}

}  // namespace Evo
