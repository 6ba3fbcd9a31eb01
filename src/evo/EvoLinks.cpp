// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoLinks.h"

#include <algorithm>

#include "evo/EvoException.h"

namespace Evo {

TEvoLinkManager* LinkManager = nullptr;

int32_t TEvoLinkRecord::Release() {
    if (--RefCount >= 1) return RefCount;
    delete this;
    return 0;
}

void TEvoLinkRecord::Empty() {
    Object = nullptr;
    ID = 0;
    Valid = false;
}

TEvoLinkManager::~TEvoLinkManager() {
    for (const Ref<TEvoLinkRecord>& record : fRecords) record->Empty();
}

// Ids of records that are not valid stay taken: undoing the removal of their
// object must not leave two objects under one id.
Ref<TEvoLinkRecord> TEvoLinkManager::CreateLink(IEvoShareObject* object) {
    std::vector<uint32_t> taken;
    taken.reserve(fRecords.size());
    for (const Ref<TEvoLinkRecord>& record : fRecords) taken.push_back(record->ID);
    std::sort(taken.begin(), taken.end());
    uint32_t ID = 1;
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
    for (const Ref<TEvoLinkRecord>& record : fRecords) {
        if (record->ID != id) continue;
        if (record->Object != object) return {};
        return record;
    }
    return Append(object, id);
}

Ref<TEvoLinkRecord> TEvoLinkManager::Append(IEvoShareObject* object, uint32_t id) {
    fRecords.push_back(Ref<TEvoLinkRecord>::Adopt(new TEvoLinkRecord(object, id)));
    return fRecords.back();
}

Ref<TEvoLinkRecord> TEvoLinkManager::FindByObject(IEvoShareObject* object) const {
    for (const Ref<TEvoLinkRecord>& record : fRecords)
        if (record->Object == object) return record;
    return {};
}

Ref<TEvoLinkRecord> TEvoLinkManager::FindByID(uint32_t id) const {
    for (const Ref<TEvoLinkRecord>& record : fRecords)
        if (record->ID == id) return record;
    return {};
}

IEvoShareObject* TEvoLinkManager::FindValidObjectByID(uint32_t id) const {
    for (const Ref<TEvoLinkRecord>& record : fRecords)
        if (record->ID == id && record->Valid) return record->Object;
    return nullptr;
}

void TEvoLinkManager::RemoveLink(TEvoLinkRecord* record) {
    const auto found =
        std::find_if(fRecords.begin(), fRecords.end(),
                     [record](const Ref<TEvoLinkRecord>& listed) { return listed.Get() == record; });
    if (found == fRecords.end()) return;
    record->Empty();
    fRecords.erase(found);
}

void TEvoLinkManager::Clear() {
    fRecords.clear();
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
    return fRecord->Valid ? fRecord->ID : 0;
}

}  // namespace Evo
