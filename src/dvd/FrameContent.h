// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "evo/EvoBitmap.h"
#include "evo/EvoContent.h"
#include "media/ClipParams.h"

// A piece of video on a menu page, as a button's content or a page's
// background: a rectangle that shows the frame at the clip's start in the
// editor and becomes moving pictures on the disc. The frame is read on first
// use and kept until the clip changes (by a setter, Undo or Redo) or the
// element is read again. The rectangle and the clip record their own
// changes. Made by the project's content factory for id 256. Main thread; a
// build's worker draws it.
class TFrameContent : public Evo::TEvoContent,
                      public Evo::TEvoHistoryObject,
                      public Evo::IEvoRectangularContent {
public:
    TFrameContent();
    ~TFrameContent() override;
    TFrameContent(const TFrameContent&) = delete;
    TFrameContent& operator=(const TFrameContent&) = delete;

    bool HitTest(float x, float y) override;
    uint32_t GetContentID() override { return 256; }
    void GetBounds(Evo::TEvoBoundRect* bounds) override;
    void ApplyTransform(const Evo::TEvoTransform* transform) override;
    using IEvoXMLObject::SetXML;
    // The rectangle, the clip, and the fitting when the element has it.
    void SetXML(Evo::TEvoXMLParser& parser) override;
    // The element "frame_content" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;
    Evo::TEvoBaseRect* GetRect() override { return fRect.Get(); }
    // Records nothing of its own.
    void OnRestoreAction(Evo::TEvoAction*, bool) override {}

    // Reads the frame at the clip's start unless one is kept; none without a
    // clip or when the file cannot be read.
    virtual void LoadFrame();
    // The kept frame after LoadFrame; the content keeps the reference.
    Evo::TEvoBitmap* GetFrameBitmap();
    void ClearFrameCache();

    Evo::Ref<Evo::TEvoBitmap> fFrame;
    Evo::Ref<Evo::TEvoBaseRect> fRect = Evo::MakeRef<Evo::TEvoBaseRect>();
    Evo::Ref<TClipParams> fClipParams = Evo::MakeRef<TClipParams>();
    // 0 stretch, 1 fit inside, 2 cover: the painter's scale and the build's resizing.
    int32_t fInscribeType = 0;

protected:
    // The frame fitted into the rectangle; without one, a black rectangle.
    void Paint(Evo::TEvoPainter& painter) override;
};
