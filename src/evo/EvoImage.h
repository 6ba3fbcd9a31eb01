// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "evo/EvoBitmap.h"
#include "evo/EvoContent.h"

namespace Evo {

// A picture on a menu page: a picture file named by its path (loaded through
// the painter's cache), or else a picture kept in the document itself. Drawn
// scaled into its rectangle with an opacity; hit-tested as the rectangle.
// Records its own property changes. Main thread; a build's worker draws it.
class TEvoImage : public TEvoContent, public TEvoHistoryObject, public IEvoRectangularContent {
public:
    // The rectangle keeps its aspect; turning that on is recorded when an
    // operation is open.
    TEvoImage();

    bool HitTest(float x, float y) override;
    uint32_t GetContentID() override { return 4; }
    void GetBounds(TEvoBoundRect* bounds) override;
    void ApplyTransform(const TEvoTransform* transform) override;
    using IEvoXMLObject::SetXML;
    // A picture that fails to read leaves the one there was.
    void SetXML(TEvoXMLParser& parser) override;
    std::string GetXML(const std::string& nodeName) override;

    TEvoBaseRect* GetRect() override { return fRect.Get(); }
    void OnRestoreAction(TEvoAction* action, bool backward) override;
    // Nothing for the bitmap there is; the image holds a reference.
    virtual void SetBuiltInBitmap(TEvoBitmap* bitmap);
    virtual void SetAlpha(uint8_t value);
    // Nothing for the same path.
    virtual void SetImagePath(const std::string& path);
    // Nothing for the same type.
    virtual void SetInscribeType(int8_t value);
    // Sets the rectangle's height from its width and the picture's
    // proportions, keeping the upper edge; nothing without a picture.
    virtual void FitToImageAspect();

    Ref<TEvoBitmap> built_in_bitmap;
    Ref<TEvoBaseRect> fRect = MakeRef<TEvoBaseRect>();
    // 0 transparent to 255 opaque.
    uint8_t alpha = 255;
    // Wins over built_in_bitmap when not empty.
    std::string image_path;
    // 0 stretch, 1 fit inside, 2 cover.
    int8_t inscribe_type = 0;

protected:
    void Paint(TEvoPainter& painter) override;
};

}  // namespace Evo
