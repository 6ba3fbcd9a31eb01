// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoLinks.h"

#include <algorithm>
#include <vector>

#include "evo/EvoException.h"

namespace Evo {

// Ties objects to numeric link ids through small counted records, held in common by the manager's
// map, the object's target and the links to it. A target registers its object, under the smallest
// free id or one read from a file, and links find the record by object or id and then keep it.
// Removing an object empties that record in place, so links holding it see the change without
// being told. Ids from a file must be registered before the first new id is created, which ends
// restore mode for that manager.
TEvoLinkManager* LinkManager = nullptr;

int32_t TEvoLinkRecord::Release() {
    if (--RefCount >= 1) return RefCount;
    delete this;
    return 0;
}

void TEvoLinkRecord::Empty() {
    Object = nullptr;
    // Id 0 no longer matches the key the record was listed under, so an entry left in the map is
    // ignored by lookups.
    ID = 0;
    Valid = false;
}

TEvoLinkManager::~TEvoLinkManager() {
    // Targets and links may outlive the manager; emptied records give them no object and id 0.
    for (const auto& [id, record] : fByID) record->Empty();
}

// Ids of records that are not valid stay taken: undoing the removal of their
// object must not leave two objects under one id.
Ref<TEvoLinkRecord> TEvoLinkManager::CreateLink(IEvoShareObject* object) {
    std::vector<uint32_t> taken;
    taken.reserve(fByID.size());
    for (const auto& [id, record] : fByID)
        if (record->ID == id) taken.push_back(id);
    std::sort(taken.begin(), taken.end());
    uint32_t ID = 1;
    // Walks the sorted ids to the first gap: with 1, 2 and 4 taken, ID goes from 1 to 3 and stops
    // at 4. The largest value is never stepped past, so ID cannot wrap to 0.
    for (const uint32_t held : taken) {
        if (held > ID) break;
        if (held == ID && ID != 0xffffffff) ++ID;
    }
    EvoAssert(ID != 0xffffffff, "ID != 0xffffffff", "TEvoLinkManager::CreateLink");
    fRestoreMode = false;
    return Append(object, ID);
}

Ref<TEvoLinkRecord> TEvoLinkManager::RegisterLink(IEvoShareObject* object, uint32_t id) {
    if (!fRestoreMode || id == 0) return {};
    // Registering the same object again under its id returns the existing record, not a second
    // one.
    if (TEvoLinkRecord* record = Listed(id)) {
        if (record->Object != object) return {};
        return Ref<TEvoLinkRecord>::Share(record);
    }
    return Append(object, id);
}

Ref<TEvoLinkRecord> TEvoLinkManager::Append(IEvoShareObject* object, uint32_t id) {
    // A new record starts with a count of 1, which Adopt takes over. The assignment below replaces
    // an emptied entry under this id; callers have ruled out a live one.
    const Ref<TEvoLinkRecord> record = Ref<TEvoLinkRecord>::Adopt(new TEvoLinkRecord(object, id));
    fByID[id] = record;
    return record;
}

TEvoLinkRecord* TEvoLinkManager::Listed(uint32_t id) const {
    const auto found = fByID.find(id);
    if (found == fByID.end() || found->second->ID != id) return nullptr;
    return found->second.Get();
}

// Only linking by hand asks by object, so a walk is enough.
Ref<TEvoLinkRecord> TEvoLinkManager::FindByObject(IEvoShareObject* object) const {
    if (object == nullptr) return {};
    for (const auto& [id, record] : fByID)
        if (record->Object == object && record->ID == id) return record;
    return {};
}

Ref<TEvoLinkRecord> TEvoLinkManager::FindByID(uint32_t id) const {
    return Ref<TEvoLinkRecord>::Share(Listed(id));
}

IEvoShareObject* TEvoLinkManager::FindValidObjectByID(uint32_t id) const {
    const TEvoLinkRecord* record = Listed(id);
    return record && record->Valid ? record->Object : nullptr;
}

void TEvoLinkManager::RemoveLink(TEvoLinkRecord* record) {
    if (record == nullptr || Listed(record->ID) != record) return;
    // Erasing may drop the last other reference, and the record is still written to afterwards.
    const Ref<TEvoLinkRecord> kept = Ref<TEvoLinkRecord>::Share(record);
    fByID.erase(record->ID);
    record->Empty();
}

void TEvoLinkManager::Clear() {
    // Links already holding a record still reach its object; only new lookups fail.
    fByID.clear();
}

TEvoLinkTarget::~TEvoLinkTarget() {
    Destroy();
}

uint32_t TEvoLinkTarget::Create() {
    EvoAssert(LinkManager, "LinkManager!=NULL", "TEvoLinkTarget::Create");
    if (!fRecord) fRecord = LinkManager->CreateLink(fObject);
    return GetLinkID();
}

bool TEvoLinkTarget::Create(uint32_t id) {
    EvoAssert(LinkManager, "LinkManager!=NULL", "TEvoLinkTarget::Create");
    // An object already registered keeps its first id, whatever id is passed.
    if (!fRecord) fRecord = LinkManager->RegisterLink(fObject, id);
    return static_cast<bool>(fRecord);
}

// The record is emptied even when the current manager does not list it (it
// belongs to another project's manager): it must not keep pointing at an
// object that is going away.
void TEvoLinkTarget::Destroy() {
    if (!fRecord) return;
    if (LinkManager) LinkManager->RemoveLink(fRecord.Get());
    fRecord->Empty();
    fRecord.Reset();
}

uint32_t TEvoLinkTarget::GetLinkID() const {
    return fRecord ? fRecord->ID : 0;
}

bool TEvoLinkTarget::IsValid() const {
    return fRecord && fRecord->Valid;
}

void TEvoLinkTarget::SetValid(bool valid) {
    if (fRecord) fRecord->Valid = valid;
}

bool TEvoLinkTarget::IsEmpty() const {
    return !fRecord;
}

void TEvoLink::SetObject(IEvoShareObject* object) {
    EvoAssert(LinkManager, "LinkManager != NULL", "TEvoLink::SetObject");
    fPendingID = 0;
    // Without the test for NULL, an emptied record, whose Object is NULL, would match and be kept.
    if (object && fRecord && fRecord->Object == object) return;
    fRecord.Reset();
    if (object) fRecord = LinkManager->FindByObject(object);
}

void TEvoLink::SetLinkID(uint32_t id) {
    EvoAssert(LinkManager, "LinkManager != NULL", "TEvoLink::SetLinkID");
    fPendingID = 0;
    if (id != 0 && fRecord && fRecord->ID == id) return;
    fRecord.Reset();
    if (id == 0) return;
    fRecord = LinkManager->FindByID(id);
    // Example: SetLinkID(7) before object 7 is read leaves 7 pending; GetLinkID returns 7
    // meanwhile, and GetObject finds the record once it is registered.
    if (!fRecord) fPendingID = id;
}

void TEvoLink::Resolve() {
    if (fRecord || fPendingID == 0 || !LinkManager) return;
    fRecord = LinkManager->FindByID(fPendingID);
    if (fRecord) fPendingID = 0;
}

IEvoShareObject* TEvoLink::GetObject() {
    Resolve();
    return fRecord ? fRecord->Object : nullptr;
}

bool TEvoLink::IsValid() {
    Resolve();
    return fRecord && fRecord->Valid;
}

uint32_t TEvoLink::GetLinkID() const {
    if (!fRecord) return fPendingID;
    // An object removed but kept for undo reads as 0, though the record stays held, so the link
    // works again when the target turns valid.
    return fRecord->Valid ? fRecord->ID : 0;
}

}  // namespace Evo
