// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/ButtonMask.h"

#include "evo/EvoPainter.h"
#include "evo/EvoXMLText.h"

using namespace Evo;

namespace {

// The brush of the default rectangles alive now, and how many there are.
TEvoBrush* gSharedBrush = nullptr;
int32_t gDefaultRects = 0;

}  // namespace

// Mask.

void TButtonMask::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    type = children.Int("type");
    size = children.Int("size");
    color = children.Color("color");
    alpha = children.Int("alpha");
    children.Done();
}

std::string TButtonMask::GetXML(const std::string& nodeName) {
    return Element(nodeName.empty() ? "button_mask" : nodeName,
                   Leaf("type", std::to_string(type)) + Leaf("size", std::to_string(size)) +
                       Leaf("color", std::to_string(color)) + Leaf("alpha", std::to_string(alpha)));
}

const TButtonMask& DefaultButtonMask() {
    static const TButtonMask mask;
    return mask;
}

// Default rectangle.

TButtonDefaultRect::TButtonDefaultRect() {
    if (gSharedBrush == nullptr) {
        const Ref<TEvoBrush> brush = MakeRef<TEvoBrush>();
        // The first rectangle is often made inside the user's operation; the
        // shared brush must not become part of it, or its Undo would turn
        // every placeholder white.
        brush->fHistoryOn = false;
        brush->SetType(btSolid);
        brush->SetColor1(0x7F7F7F);
        brush->SetAlpha1(127);
        gSharedBrush = brush.Get();
        fBrush = brush;
    } else {
        fBrush = Ref<TEvoBrush>::Share(gSharedBrush);
    }
    ++gDefaultRects;
}

TButtonDefaultRect::~TButtonDefaultRect() {
    fBrush.Reset();
    if (--gDefaultRects == 0) gSharedBrush = nullptr;
}

bool TButtonDefaultRect::HitTest(float x, float y) {
    return fRect->Contains(x, y);
}

void TButtonDefaultRect::GetBounds(TEvoBoundRect* bounds) {
    fRect->GetBounds(bounds);
}

void TButtonDefaultRect::ApplyTransform(const TEvoTransform* transform) {
    fRect->ApplyTransform(transform);
}

void TButtonDefaultRect::Paint(TEvoPainter& painter) {
    painter.SetBrush(fBrush.Get());
    painter.DrawRectangle(true, HeldTo<float>(fRect->GetLeft()), HeldTo<float>(fRect->GetTop()),
                          HeldTo<float>(fRect->GetRight()), HeldTo<float>(fRect->GetBottom()));
}

std::string TButtonDefaultRect::GetXML(const std::string& nodeName) {
    return Element(nodeName.empty() ? "button_default_rect" : nodeName, fRect->GetXML(""));
}

void TButtonDefaultRect::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    fRect->SetXML(children.Next());
    children.Done();
}
