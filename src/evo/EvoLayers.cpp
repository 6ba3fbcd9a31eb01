// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoLayers.h"

#include <algorithm>
#include <stdexcept>

#include "evo/EvoPainter.h"
#include "evo/EvoPropertyActions.h"
#include "evo/EvoUtils.h"
#include "evo/EvoXMLText.h"

namespace Evo {
namespace {

// Undo property ids of the layer.
enum : int32_t { kContent = 0, kName = 1, kEnabled = 2 };

// Deeper trees come only from damaged documents; reading them would run out of stack.
constexpr int32_t kMaxLayerDepth = 100;

}  // namespace

void RaiseListIndexError(int32_t index) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

// Layer.

TEvoLayer::TEvoLayer() : fLayerList(MakeRef<TEvoLayerList>()) {}

TEvoLayer::~TEvoLayer() {
    // The content may outlive the layer through another reference, so its Owner must not keep
    // pointing here.
    ReplaceContent(nullptr);
}

void TEvoLayer::OnInsertToList(TEvoLayerList* list) {
    // A layer can sit in one list at a time; it has to be extracted from its old list before
    // another takes it in.
    EvoAssert(fOwner == nullptr, "fOwner==NULL", "TEvoLayer::OnInsertToList");
    fOwner = list;
}

void TEvoLayer::OnExtractFromList() {
    EvoAssert(fOwner != nullptr, "fOwner!=NULL", "TEvoLayer::OnExtractFromList");
    fOwner = nullptr;
}

int32_t TEvoLayer::GetIndex() {
    return fOwner != nullptr ? fOwner->IndexOf(this) : -1;
}

// Shared by SetContent, undo, reading and the destructor, and records nothing itself. The old
// content's Owner is cleared before the new one's is set, so passing the content already held
// still ends with Owner at this layer.
void TEvoLayer::ReplaceContent(TEvoContent* content) {
    // Released once the layer is consistent again.
    const Ref<TEvoContent> old = std::move(fContent);
    if (old) old->Owner = nullptr;
    fContent = Ref<TEvoContent>::Share(content);
    if (content != nullptr) content->Owner = this;
}

void TEvoLayer::SetContent(TEvoContent* content) {
    EvoAssert(content != nullptr, "Content!=NULL", "TEvoLayer::SetContent");
    // Content that still belongs to a layer is refused, since it has a single Owner pointer and
    // two layers would disagree about it.
    EvoAssert(content->Owner == nullptr, "Content->Owner==NULL", "TEvoLayer::SetContent");
    ChangeObject(*this, kContent, fContent.Get(), content, [&] { ReplaceContent(content); });
}

void TEvoLayer::SetName(const std::string& name) {
    SetValue(*this, kName, fName, name);
}

void TEvoLayer::SetEnabled(bool enabled) {
    SetValue(*this, kEnabled, fEnabled, enabled);
}

// An action holds either a plain value (name or enabled flag) or a content object, so the value is
// tried first. Content goes back through ReplaceContent and not SetContent, because the state
// before the first content was set is NULL, which SetContent asserts against.
void TEvoLayer::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    if (const TEvoValue* value = RestoredValue(action, backward, propID)) {
        if (propID == kName) Restore(fName, *value);
        if (propID == kEnabled) Restore(fEnabled, *value);
    } else if (TEvoContent* content = nullptr; RestoredObject(action, backward, kContent, content)) {
        ReplaceContent(content);
    }
}

void TEvoLayer::Draw() {
    if (!fEnabled || GlobalPainter == nullptr) return;
    if (fContent) fContent->Draw();
    fLayerList->Draw();
}

void TEvoLayer::GetBounds(TEvoBoundRect* bounds) {
    if (fContent) fContent->GetBounds(bounds);
    fLayerList->GetBounds(bounds);
}

void TEvoLayer::ApplyTransform(const TEvoTransform* transform) {
    if (fContent) fContent->ApplyTransform(transform);
    fLayerList->ApplyTransform(transform);
}

TEvoLayer* TEvoLayer::HitTest(float x, float y) {
    if (!fEnabled) return nullptr;
    // Sub-layers are asked before the layer's own content because they are drawn over it, so the
    // topmost hit wins.
    if (TEvoLayer* const hit = fLayerList->HitTest(x, y)) return hit;
    if (fContent && fContent->HitTest(x, y)) return this;
    return nullptr;
}

std::string TEvoLayer::GetXML(const std::string& nodeName) {
    const std::string name = nodeName.empty() ? "layer" : nodeName;
    // The order written here is the one Read depends on: name, then enabled, then the content
    // element before the sub-layer list. Base64 keeps quotes and angle brackets in a name from
    // breaking the attribute.
    return "<" + name + " name=\"" + EncodeBase64(fName) + "\" enabled=\"" + Flag(fEnabled) +
           "\" options=\"" + std::to_string(fOptions) + "\">\r\n" +
           TEvoContent::ContentToXML(fContent.Get(), "content") + fLayerList->GetXML("") + "</" + name +
           ">\r\n";
}

void TEvoLayer::SetXML(TEvoXMLParser& parser) {
    Read(parser, 1);
}

// Recursion alternates between the two Read methods: a layer passes its own depth to its list, and
// the list passes depth + 1 to each layer. A layer at depth 100 is still read, one at 101 raises.
// Fields are assigned directly, not through the setters, so reading leaves no undo records.
void TEvoLayer::Read(TEvoXMLParser& parser, int32_t depth) {
    if (depth > kMaxLayerDepth) EvoXMLRaise(xeInvalidStructure, "TEvoLayer::SetXML");
    parser.SelectFirstAttribute();
    parser.CheckNodeName("name");
    std::string name;
    // Decoded into a local first, so a corrupt value leaves the present name alone.
    if (!DecodeBase64(parser.GetStrNodeValue(), name)) EvoXMLRaise(xeCorruptValue, "TEvoLayer::SetXML");
    fName = std::move(name);
    parser.SelectNextAttribute();
    parser.CheckNodeName("enabled");
    fEnabled = parser.GetBoolNodeValue();
    // Without the attribute, fOptions keeps the value it had.
    if (parser.TrySelectAttribute("options")) fOptions = parser.GetIntNodeValue();
    parser.DeselectAttribute();

    ChildReader children(parser);
    // The content is read whole before it replaces the one there is.
    ReplaceContent(TEvoContent::XMLToContent(children.Next()).Get());
    fLayerList->Read(children.Next(), depth);
    children.Done();
}

// Layer list.

TEvoLayerList::~TEvoLayerList() {
    // Layers that others still reference must not be left with fOwner pointing at a destroyed
    // list.
    Clear();
}

int32_t TEvoLayerList::GetCount() const {
    return static_cast<int32_t>(fItems.size());
}

bool TEvoLayerList::IsEmpty() const {
    return fItems.empty();
}

TEvoLayer* TEvoLayerList::GetItem(int32_t index) const {
    EvoAssert(index >= 0, "Index>=0", "TEvoLayerList::GetItem");
    if (fItems.empty()) return nullptr;
    if (index >= GetCount()) RaiseListIndexError(index);
    return fItems[static_cast<size_t>(index)];
}

int32_t TEvoLayerList::IndexOf(const TEvoLayer* layer) const {
    const auto found = std::find(fItems.begin(), fItems.end(), layer);
    return found == fItems.end() ? -1 : static_cast<int32_t>(found - fItems.begin());
}

// Common path of Add and Insert; function only names the caller in the assertion. index may equal
// the count, which appends. OnInsertToList comes before the insertion, so its check for an
// existing owner runs while fItems is still unchanged, and the change is recorded once the list is
// in its new state.
void TEvoLayerList::Put(int32_t index, TEvoLayer* layer, const char* function) {
    EvoAssert(layer != nullptr, "Layer!=NULL", function);
    if (index < 0 || index > GetCount()) RaiseListIndexError(index);
    layer->OnInsertToList(this);
    layer->AddRef();
    fItems.insert(fItems.begin() + index, layer);
    RecordListChange(*this, [&](TEvoListAction& action) { action.InsertChange(layer, index); });
}

int32_t TEvoLayerList::Add(TEvoLayer* layer) {
    const int32_t index = GetCount();
    Put(index, layer, "TEvoLayerList::Add");
    return index;
}

void TEvoLayerList::Insert(int32_t index, TEvoLayer* layer) {
    Put(index, layer, "TEvoLayerList::Insert");
}

void TEvoLayerList::Extract(TEvoLayer* layer) {
    if (fItems.empty()) return;
    EvoAssert(layer != nullptr, "Layer!=NULL", "TEvoLayerList::Extract");
    const int32_t index = IndexOf(layer);
    if (index < 0) return;
    layer->OnExtractFromList();
    fItems.erase(fItems.begin() + index);
    // The list's own reference is still held here and dropped only afterwards, so the layer is
    // alive while the action records it.
    RecordListChange(*this, [&](TEvoListAction& action) { action.ExtractChange(layer, index); });
    layer->Release();
}

void TEvoLayerList::ExtractAt(int32_t index) {
    // On an empty list GetItem returns NULL and Extract returns before its assertion, so nothing
    // happens. Otherwise an index past the end raises the list-index error.
    Extract(GetItem(index));
}

void TEvoLayerList::Move(int32_t index1, int32_t index2) {
    if (fItems.empty()) return;
    EvoAssert(index1 >= 0 && index1 < GetCount(), "Index1>=0 && Index1<fItems->Count", "TEvoLayerList::Move");
    EvoAssert(index2 >= 0 && index2 < GetCount(), "Index2>=0 && Index2<fItems->Count", "TEvoLayerList::Move");
    TEvoLayer* const layer = fItems[static_cast<size_t>(index1)];
    fItems.erase(fItems.begin() + index1);
    // index2 counts in the list after the removal, so it is the layer's final position. Example:
    // Move(0, 2) on A, B, C, D first leaves B, C, D and then gives B, C, A, D.
    fItems.insert(fItems.begin() + index2, layer);
    RecordListChange(*this, [&](TEvoListAction& action) { action.MoveChange(index1, index2); });
}

void TEvoLayerList::Clear() {
    std::vector<TEvoLayer*> items;
    // The list is emptied before any layer is released, so code run by a layer's destruction finds
    // no half-cleared list. Each owner pointer is reset before Release, which may destroy the
    // layer.
    items.swap(fItems);
    for (TEvoLayer* layer : items) {
        layer->OnExtractFromList();
        layer->Release();
    }
}

void TEvoLayerList::OnRestoreAction(TEvoAction* action, bool backward) {
    auto* const change = dynamic_cast<TEvoListAction*>(action);
    EvoAssert(change != nullptr, "Act!=NULL", "TEvoLayerList::OnRestoreAction");
    // The replay changes fItems directly, and the two callbacks keep each layer's fOwner in step
    // with it. Going through Insert or Extract would record the undo step as a new change.
    ReplayListChange(
        *change, backward, fItems, [this](TEvoLayer* layer) { layer->OnInsertToList(this); },
        [](TEvoLayer* layer) { layer->OnExtractFromList(); });
}

void TEvoLayerList::Draw() {
    if (GlobalPainter == nullptr) return;
    for (TEvoLayer* layer : fItems) layer->Draw();
}

void TEvoLayerList::GetBounds(TEvoBoundRect* bounds) {
    for (TEvoLayer* layer : fItems) layer->GetBounds(bounds);
}

void TEvoLayerList::ApplyTransform(const TEvoTransform* transform) {
    for (TEvoLayer* layer : fItems) layer->ApplyTransform(transform);
}

TEvoLayer* TEvoLayerList::HitTest(float x, float y) {
    // Reverse of the drawing order: the last layer lies on top and gets the first chance.
    for (auto layer = fItems.rbegin(); layer != fItems.rend(); ++layer)
        if (TEvoLayer* const hit = (*layer)->HitTest(x, y)) return hit;
    return nullptr;
}

TEvoLayer* TEvoLayerList::FindByName(const std::string& name) {
    for (TEvoLayer* layer : fItems) {
        if (layer->fName == name) return layer;
        // A layer's whole subtree is searched before its next sibling, so a match deep under the
        // first layer wins over one at the top level further on.
        if (TEvoLayer* const found = layer->fLayerList->FindByName(name)) return found;
    }
    return nullptr;
}

std::string TEvoLayerList::GetXML(const std::string& nodeName) {
    std::string layers;
    for (TEvoLayer* layer : fItems) layers += layer->GetXML("");
    return Element(nodeName.empty() ? "layer_list" : nodeName, layers);
}

void TEvoLayerList::SetXML(TEvoXMLParser& parser) {
    // The list itself is depth 0, which makes its direct layers depth 1.
    Read(parser, 0);
}

void TEvoLayerList::Read(TEvoXMLParser& parser, int32_t depth) {
    // Comes before the count is looked at, so an element without children leaves the list empty.
    Clear();
    const int32_t count = parser.GetChildNodeCount();
    if (count == 0) return;
    ChildReader children(parser);
    for (int32_t i = 0; i < count; ++i) {
        TEvoXMLParser& child = children.Next();
        Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
        // The pointer is stored while the Ref still owns the layer, so a failing push_back frees
        // it. Detach then hands that one reference to the list, hence no AddRef. The layer is
        // listed and owned before it is read, so if reading raises, the partly read layer stays in
        // the list and Clear releases it later.
        fItems.push_back(layer.Get());
        TEvoLayer* const read = layer.Detach();
        read->OnInsertToList(this);
        read->Read(child, depth + 1);
    }
    children.Done();
}

}  // namespace Evo
