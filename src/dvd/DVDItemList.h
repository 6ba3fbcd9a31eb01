// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "evo/EvoPropertyActions.h"
#include "evo/EvoXMLText.h"

// What the project's owning lists (title sets, pages) share: one reference
// per entry, the item told when it joins and leaves (OnInsertToList with the
// List, OnExtractFromList), insertions and extractions recorded for undo
// while the list may record, and the list element of the project file
// (List::kElementName). Main thread; a build's worker reads it.
template <class List, class Item>
class TDVDItemList : public Evo::TEvoHistoryObject {
public:
    ~TDVDItemList() override {
        fHistoryOn = false;
        Clear();
    }

    int32_t GetCount() const { return static_cast<int32_t>(fItems.size()); }

    // Appends; returns the index. An item of another list fails its owner
    // check before this list takes it, so this list stays as it was.
    int32_t Add(Item* item) {
        item->OnInsertToList(Self());
        fItems.push_back(item);
        item->AddRef();
        const int32_t index = GetCount() - 1;
        Evo::RecordListChange(*this, [&](Evo::TEvoListAction& action) { action.InsertChange(item, index); });
        return index;
    }

    // Nothing, and nothing recorded, for an item that is not in the list.
    void Remove(Item* item) {
        const int32_t index = Find(item);
        if (index < 0) return;
        fItems.erase(fItems.begin() + index);
        item->OnExtractFromList();
        Evo::RecordListChange(*this, [&](Evo::TEvoListAction& action) { action.ExtractChange(item, index); });
        item->Release();
    }

    // Lets every item go; not recorded.
    void Clear() {
        std::vector<Item*> items;
        items.swap(fItems);
        for (Item* item : items) {
            item->OnExtractFromList();
            item->Release();
        }
    }

    // Replays a recorded insertion, extraction or move; other actions change nothing.
    void OnRestoreAction(Evo::TEvoAction* action, bool backward) override {
        auto* const change = dynamic_cast<Evo::TEvoListAction*>(action);
        if (change == nullptr) return;
        Evo::ReplayListChange(
            *change, backward, fItems, [this](Item* item) { item->OnInsertToList(Self()); },
            [](Item* item) { item->OnExtractFromList(); });
    }

    // Replaces the items by a new one per child of the element under the
    // cursor, whatever the element's name; the children check their own.
    // Not recorded.
    void SetXML(Evo::TEvoXMLParser& parser) {
        Clear();
        const int32_t count = parser.GetChildNodeCount();
        if (count == 0) return;
        Evo::ChildReader children(parser);
        for (int32_t i = 0; i < count; ++i) {
            Evo::TEvoXMLParser& child = children.Next();
            Evo::Ref<Item> item = Evo::MakeRef<Item>();
            fItems.push_back(item.Get());
            Item* const read = item.Detach();
            read->OnInsertToList(Self());
            read->SetXML(child);
        }
        children.Done();
    }

    // The list's element, List::kElementName when nodeName is empty.
    std::string GetXML(const std::string& nodeName) {
        std::string items;
        for (Item* item : fItems) items += item->GetXML("");
        return Evo::Element(nodeName.empty() ? List::kElementName : nodeName, items);
    }

protected:
    // The place of the item; -1 when absent.
    int32_t Find(const Item* item) const {
        const auto found = std::find(fItems.begin(), fItems.end(), item);
        return found == fItems.end() ? -1 : static_cast<int32_t>(found - fItems.begin());
    }

    std::vector<Item*> fItems;

private:
    List* Self() { return static_cast<List*>(this); }
};
