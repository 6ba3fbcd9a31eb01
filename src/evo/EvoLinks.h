// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <unordered_map>

#include "evo/EvoShareObject.h"

namespace Evo {

// One registered object under its link id, shared by the manager, the
// object's target and every link to it. It does not reference the object:
// the object owns its target, which removes the record before the object goes.
struct TEvoLinkRecord {
    TEvoLinkRecord(IEvoShareObject* object, uint32_t id) : Object(object), ID(id) {}
    TEvoLinkRecord(const TEvoLinkRecord&) = delete;
    TEvoLinkRecord& operator=(const TEvoLinkRecord&) = delete;

    int32_t AddRef() { return ++RefCount; }
    // Frees the record when the count drops below 1.
    int32_t Release();
    // Once its object is gone for good: no object, id 0, not valid.
    void Empty();

    int32_t RefCount = 1;
    IEvoShareObject* Object;
    // From 1; 0 once the record is emptied.
    uint32_t ID;
    // False while the object is removed from the project but kept for undo.
    bool Valid = true;
};

// Hands out link ids and keeps one record per registered object, for one
// project. A new manager is in restore mode, in which ids read from a file are
// registered as they are; the first new id ends it. Ids are never shared by
// two listed records. Main thread only.
class TEvoLinkManager : public virtual IEvoShareObject {
public:
    // Empties the records still held by targets and links.
    ~TEvoLinkManager() override;

    // A record under the smallest id that no listed record holds.
    Ref<TEvoLinkRecord> CreateLink(IEvoShareObject* object);
    // Registers an id read from a file: NULL outside restore mode, for id 0,
    // or when a listed record of another object holds the id.
    Ref<TEvoLinkRecord> RegisterLink(IEvoShareObject* object, uint32_t id);
    // The first listed record of the object or id, valid or not.
    Ref<TEvoLinkRecord> FindByObject(IEvoShareObject* object) const;
    Ref<TEvoLinkRecord> FindByID(uint32_t id) const;
    IEvoShareObject* FindValidObjectByID(uint32_t id) const;
    // Takes a listed record out and empties it; ignores any other.
    void RemoveLink(TEvoLinkRecord* record);
    // Drops every record from the list without emptying it.
    void Clear();

private:
    Ref<TEvoLinkRecord> Append(IEvoShareObject* object, uint32_t id);
    // The listed record under the id; NULL for an entry whose record was
    // emptied while listed (by a target of another project).
    TEvoLinkRecord* Listed(uint32_t id) const;

    // Keyed by the id each record was listed with; lookups check that the
    // record still holds it.
    std::unordered_map<uint32_t, Ref<TEvoLinkRecord>> fByID;
    bool fRestoreMode = true;
};

// The member by which an object registers itself under a link id with the
// current LinkManager. Not copyable: one registration per object.
class TEvoLinkTarget : public virtual IEvoShareObject {
public:
    explicit TEvoLinkTarget(IEvoShareObject* object) : fObject(object) {}
    TEvoLinkTarget(const TEvoLinkTarget&) = delete;
    TEvoLinkTarget& operator=(const TEvoLinkTarget&) = delete;
    ~TEvoLinkTarget() override;

    // Registers under a new id unless already registered; returns the id.
    uint32_t Create();
    // Registers an id read from a file; true when registered (already, or now).
    bool Create(uint32_t id);
    void Destroy();
    // The id, valid or not; 0 when not registered.
    uint32_t GetLinkID() const;
    bool IsValid() const;
    // Links to a target that is not valid read id 0 until it is valid again.
    void SetValid(bool valid);
    bool IsEmpty() const;

private:
    Ref<TEvoLinkRecord> fRecord;
    IEvoShareObject* fObject;
};

// A reference to a registered object by its link id. While a file is read it
// may hold an id whose target comes later; that id resolves on first use.
class TEvoLink : public virtual IEvoShareObject {
public:
    // NULL, or an object that is not registered, leaves the link empty.
    void SetObject(IEvoShareObject* object);
    // 0 leaves the link empty; an id nobody holds yet stays pending.
    void SetLinkID(uint32_t id);
    // The object, also while its target is not valid.
    IEvoShareObject* GetObject();
    bool IsValid();
    // The id to store: 0 while the target is not valid, the pending id while
    // unresolved.
    uint32_t GetLinkID() const;

private:
    void Resolve();

    Ref<TEvoLinkRecord> fRecord;
    uint32_t fPendingID = 0;
};

// The current project's link manager, or NULL without a current project.
extern TEvoLinkManager* LinkManager;

}  // namespace Evo
