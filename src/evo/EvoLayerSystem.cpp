// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoLayerSystem.h"

#include <algorithm>

#include "evo/EvoPainter.h"

namespace Evo {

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
    painter->SetUseTransform(fUseTransform);
    if (fUseTransform) {
        painter->PushTransform();
        painter->SetTransform(fTransform.Get());
    }
    painter->BeginPaint(fBackBuffer.Get());
    fLayerList->Draw();
    painter->EndPaint();
    if (fUseTransform) painter->PopTransform();
    fValid = true;
}

std::string TEvoLayerSystem::GetUniqueLayerName(const std::string& base) {
    for (int64_t number = 1;; ++number) {
        std::string candidate = base + std::to_string(number);
        if (fLayerList->FindByName(candidate) == nullptr) return candidate;
    }
}

// Selection.

TEvoSelection::~TEvoSelection() {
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
    layer->AddRef();
    layer->fSelected = true;
    fLayers.push_back(layer);
    return GetCount() - 1;
}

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
