// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "evo/EvoBitmap.h"
#include "evo/EvoLayers.h"
#include "evo/EvoTransform.h"

namespace Evo {

// The layer tree of one menu page and the page image it is drawn into. The
// image is drawn again only after Invalidate; callers invalidate after every
// change that alters the page's look. The image's pixels exist only while it
// is drawn: a page that was read, resized or changed and not drawn since
// holds none, so a project of many large pages costs no more than its file.
// Owned by its page; main thread, and a build's worker redraws it.
class TEvoLayerSystem : public virtual IEvoShareObject {
public:
    // Marks the image stale and lets its pixels go.
    virtual void Invalidate();
    // Makes the back buffer's pixels at the page size when it has none of
    // that size, fills them with fBackColor and draws the tree into them, all
    // under the painter's lock; nothing while valid or without a painter.
    virtual void Redraw();
    virtual bool IsValid();
    // The size of the page image; ignored unless both sizes are above 0.
    // Invalidates; no pixels are made before the next Redraw.
    void SetSize(int32_t width, int32_t height);
    int32_t GetWidth() const { return fWidth; }
    int32_t GetHeight() const { return fHeight; }
    // base1, base2, … : the first that no layer of the tree bears.
    std::string GetUniqueLayerName(const std::string& base);
    // The first count of those, for adding count layers in one go.
    std::vector<std::string> GetUniqueLayerNames(const std::string& base, size_t count);

    Ref<TEvoLayerList> fLayerList = MakeRef<TEvoLayerList>();
    // The view transform, used when fUseTransform.
    Ref<TEvoTransform> fTransform = MakeRef<TEvoTransform>();
    // The page image; empty until drawn.
    Ref<TEvoBitmap> fBackBuffer = MakeRef<TEvoBitmap>();
    // The pixel value (0xAARRGGBB) under the layers.
    int32_t fBackColor = 0;
    bool fValid = false;
    bool fUseTransform = false;

private:
    int32_t fWidth = 0;
    int32_t fHeight = 0;
};

// The layers selected on one page, in the order they were added, each
// referenced and marked fSelected. A flat list: layers of any depth, the
// same layer twice if added twice. Not recorded for undo. Owned by its page;
// main thread only.
class TEvoSelection : public virtual IEvoShareObject {
public:
    ~TEvoSelection() override;

    int32_t GetCount() const;
    bool IsEmpty() const;
    // NULL at or past the end; a negative index is the list-index error.
    TEvoLayer* GetItem(int32_t index) const;
    // Returns the index.
    int32_t Add(TEvoLayer* layer);
    // The first occurrence; nothing for a layer that is not selected.
    void Remove(TEvoLayer* layer);
    void Clear();
    // Each layer with its content and all sub-layers.
    void GetBounds(TEvoBoundRect* bounds);
    void ApplyTransform(const TEvoTransform* transform);

private:
    // Takes the layer at index out of the selection.
    void Drop(size_t index);

    std::vector<TEvoLayer*> fLayers;
};

}  // namespace Evo
