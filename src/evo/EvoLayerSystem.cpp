// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoLayerSystem.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "evo/EvoPainter.h"

namespace Evo {
namespace {

// The positive numbers n for which base followed by n, written as
// std::to_string writes it, names a layer anywhere in the list's tree.
void CollectNumbers(const TEvoLayerList& list, const std::string& base, std::vector<int64_t>& taken) {
    for (int32_t index = 0; index < list.GetCount(); ++index) {
        const TEvoLayer* const layer = list.GetItem(index);
        const std::string& name = layer->fName;
        // The digit after the base must not be 0, because std::to_string writes no leading zeros:
        // with base "Layer ", the name "Layer 07" can never clash with a generated "Layer 7" and
        // takes no number.
        if (name.size() > base.size() && name.compare(0, base.size(), base) == 0 &&
            name[base.size()] != '0') {
            int64_t number = 0;
            const char* const end = name.data() + name.size();
            // The digits must run to the end of the name, so "Layer 3b" takes nothing. A number
            // too large for int64_t sets error and is skipped, and from_chars accepts a minus
            // sign, which the test for above 0 then rejects.
            const auto [stop, error] = std::from_chars(name.data() + base.size(), end, number);
            if (error == std::errc() && stop == end && number > 0) taken.push_back(number);
        }
        CollectNumbers(*layer->fLayerList, base, taken);
    }
}

}  // namespace

// Layer system.

void TEvoLayerSystem::Invalidate() {
    fValid = false;
    fBackBuffer->ReleaseData();
}

void TEvoLayerSystem::SetSize(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return;
    fWidth = width;
    fHeight = height;
    Invalidate();
}

bool TEvoLayerSystem::IsValid() {
    return fValid;
}

void TEvoLayerSystem::Redraw() {
    TEvoPainter* const painter = GlobalPainter;
    if (fValid || painter == nullptr) return;
    // The build's worker must not paint between these steps.
    const TEvoPainterLock lock(painter);
    if (fBackBuffer->GetWidth() != static_cast<uint32_t>(fWidth) ||
        fBackBuffer->GetHeight() != static_cast<uint32_t>(fHeight))
        fBackBuffer->SetSize(fWidth, fHeight);
    fBackBuffer->Fill(fBackColor);
    // Set on each redraw, also when false, so that the shared painter does not keep the choice of
    // the page drawn before.
    painter->SetUseTransform(fUseTransform);
    if (fUseTransform) {
        painter->PushTransform();
        painter->SetTransform(fTransform.Get());
    }
    painter->BeginPaint(fBackBuffer.Get());
    fLayerList->Draw();
    painter->EndPaint();
    if (fUseTransform) painter->PopTransform();
    // Set last, so a redraw left by an exception still counts as stale and is tried again.
    fValid = true;
}

std::string TEvoLayerSystem::GetUniqueLayerName(const std::string& base) {
    return GetUniqueLayerNames(base, 1).front();
}

std::vector<std::string> TEvoLayerSystem::GetUniqueLayerNames(const std::string& base, size_t count) {
    std::vector<int64_t> taken;
    CollectNumbers(*fLayerList, base, taken);
    // With k numbers taken, count of 1 ... k + count are free.
    std::vector<bool> used(taken.size() + count + 1, false);
    // Numbers past the end of used cannot be reached by the search below. Example: with "Layer 1"
    // and "Layer 3" in the tree and count 2, used has 5 entries, 1 and 3 are marked, and the
    // result is "Layer 2" and "Layer 4".
    for (const int64_t number : taken)
        if (number < static_cast<int64_t>(used.size())) used[static_cast<size_t>(number)] = true;
    std::vector<std::string> names;
    names.reserve(count);
    for (size_t number = 1; names.size() < count; ++number)
        if (!used[number]) names.push_back(base + std::to_string(number));
    return names;
}

// Selection.

TEvoSelection::~TEvoSelection() {
    // fLayers holds plain pointers, so the references taken in Add must be given back here.
    Clear();
}

int32_t TEvoSelection::GetCount() const {
    return static_cast<int32_t>(fLayers.size());
}

bool TEvoSelection::IsEmpty() const {
    return fLayers.empty();
}

TEvoLayer* TEvoSelection::GetItem(int32_t index) const {
    if (index < 0) RaiseListIndexError(index);
    if (index >= GetCount()) return nullptr;
    return fLayers[static_cast<size_t>(index)];
}

int32_t TEvoSelection::Add(TEvoLayer* layer) {
    // The selection's own reference keeps the layer alive even if its list lets it go while it is
    // selected.
    layer->AddRef();
    layer->fSelected = true;
    fLayers.push_back(layer);
    return GetCount() - 1;
}

// Copies the pointer before erasing the entry and releases last, since Release may destroy the
// layer and fSelected must be written before that.
void TEvoSelection::Drop(size_t index) {
    TEvoLayer* const layer = fLayers[index];
    fLayers.erase(fLayers.begin() + static_cast<std::ptrdiff_t>(index));
    layer->fSelected = false;
    layer->Release();
}

void TEvoSelection::Remove(TEvoLayer* layer) {
    const auto found = std::find(fLayers.begin(), fLayers.end(), layer);
    if (found != fLayers.end()) Drop(static_cast<size_t>(found - fLayers.begin()));
}

void TEvoSelection::Clear() {
    while (!fLayers.empty()) Drop(0);
}

void TEvoSelection::GetBounds(TEvoBoundRect* bounds) {
    for (TEvoLayer* layer : fLayers) layer->GetBounds(bounds);
}

void TEvoSelection::ApplyTransform(const TEvoTransform* transform) {
    for (TEvoLayer* layer : fLayers) layer->ApplyTransform(transform);
}

}  // namespace Evo
