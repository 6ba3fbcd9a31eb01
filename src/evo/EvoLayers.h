// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "evo/EvoContent.h"

namespace Evo {

class TEvoLayerList;

// Throws the list-index error, std::out_of_range "List index out of bounds (N)".
[[noreturn]] void RaiseListIndexError(int32_t index);

// One node of a page's layer tree: a name, an enabled flag, options, at most
// one content object and a list of sub-layers. A layer draws its content
// under its sub-layers; a disabled layer and everything under it is neither
// drawn nor hit. Its changes are recorded for undo. Held by at most one list
// (fOwner). Main thread; a build's worker draws it.
class TEvoLayer : public IEvoVectorObject, public TEvoHistoryObject {
public:
    TEvoLayer();
    ~TEvoLayer() override;

    using IEvoXMLObject::SetXML;
    // Attributes name and enabled first, in this order, options anywhere or
    // missing; children the content wrapper and the sub-layer list. Trees
    // deeper than 100 layers are refused.
    void SetXML(TEvoXMLParser& parser) override;
    std::string GetXML(const std::string& nodeName) override;
    void Draw() override;
    // Content and sub-layers, enabled or not.
    void GetBounds(TEvoBoundRect* bounds) override;
    void ApplyTransform(const TEvoTransform* transform) override;
    void OnRestoreAction(TEvoAction* action, bool backward) override;

    // Called by the list that takes the layer in or lets it go.
    virtual void OnInsertToList(TEvoLayerList* list);
    virtual void OnExtractFromList();
    // Replaces the content; a layer's content cannot be removed this way.
    virtual void SetContent(TEvoContent* content);
    virtual void SetName(const std::string& name);
    virtual void SetEnabled(bool enabled);
    // The deepest enabled layer whose content is hit, sub-layers first.
    virtual TEvoLayer* HitTest(float x, float y);
    // The index in the owner list; -1 without one.
    int32_t GetIndex();

    // The list that holds this layer, not referenced.
    TEvoLayerList* fOwner = nullptr;
    Ref<TEvoLayerList> fLayerList;
    // Its Owner is this layer.
    Ref<TEvoContent> fContent;
    // UTF-8.
    std::string fName = "Layer ";
    bool fEnabled = true;
    // Set while the layer is in a selection.
    bool fSelected = false;
    // Kept and stored for the menu designer, not read here.
    int32_t fOptions = 0;

private:
    friend class TEvoLayerList;
    // Reads the layer at this depth of the tree being read (1 for the first).
    void Read(TEvoXMLParser& parser, int32_t depth);
    // Gives up the content and takes the new one, either may be NULL.
    void ReplaceContent(TEvoContent* content);
};

// An ordered list of layers: drawn first to last, hit-tested last to first.
// Holds a reference to each layer and is its fOwner. Inserts, extractions
// and moves are recorded for undo. Main thread; a build's worker draws it.
class TEvoLayerList : public IEvoVectorObject, public TEvoHistoryObject {
public:
    ~TEvoLayerList() override;

    using IEvoXMLObject::SetXML;
    // Replaces the layers with those of the element; every child is read as
    // a layer. Layers read before a failure stay.
    void SetXML(TEvoXMLParser& parser) override;
    // The element "layer_list" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;
    void Draw() override;
    void GetBounds(TEvoBoundRect* bounds) override;
    void ApplyTransform(const TEvoTransform* transform) override;
    void OnRestoreAction(TEvoAction* action, bool backward) override;

    int32_t GetCount() const;
    // NULL for an empty list; index at or past the end: the list-index error.
    TEvoLayer* GetItem(int32_t index) const;
    bool IsEmpty() const;
    // Appends; returns the index.
    virtual int32_t Add(TEvoLayer* layer);
    // 0 to GetCount; checked before anything changes.
    virtual void Insert(int32_t index, TEvoLayer* layer);
    // Nothing for a layer that is not in the list. The action keeps it alive.
    virtual void Extract(TEvoLayer* layer);
    virtual void ExtractAt(int32_t index);
    // The layer at index1 goes to index2.
    virtual void Move(int32_t index1, int32_t index2);
    // Lets every layer go; not recorded.
    virtual void Clear();
    int32_t IndexOf(const TEvoLayer* layer) const;
    // The first layer hit, from the last to the first.
    virtual TEvoLayer* HitTest(float x, float y);
    // Depth-first, parents before their sub-layers; exact names.
    virtual TEvoLayer* FindByName(const std::string& name);

private:
    friend class TEvoLayer;
    void Read(TEvoXMLParser& parser, int32_t depth);
    // Takes the layer in at index, recorded.
    void Put(int32_t index, TEvoLayer* layer, const char* function);

    std::vector<TEvoLayer*> fItems;
};

}  // namespace Evo
