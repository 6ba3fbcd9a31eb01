// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/FrameContent.h"

#include "evo/EvoPainter.h"
#include "evo/EvoXMLText.h"
#include "media/MediaFrames.h"

using namespace Evo;

TFrameContent::TFrameContent() {
    fClipParams->OnChange = [this](TClipParams*) { ClearFrameCache(); };
}

TFrameContent::~TFrameContent() {
    // Recorded actions may keep the clip alive after this content has gone.
    fClipParams->OnChange = nullptr;
}

bool TFrameContent::HitTest(float x, float y) {
    return fRect->Contains(x, y);
}

void TFrameContent::GetBounds(TEvoBoundRect* bounds) {
    fRect->GetBounds(bounds);
}

void TFrameContent::ApplyTransform(const TEvoTransform* transform) {
    fRect->ApplyTransform(transform);
}

void TFrameContent::LoadFrame() {
    if (!fFrame && !fClipParams->fFilePath.empty())
        fFrame = GetVideoFrameBitmap(fClipParams->fFilePath, fClipParams->fStartTime);
}

TEvoBitmap* TFrameContent::GetFrameBitmap() {
    LoadFrame();
    return fFrame.Get();
}

void TFrameContent::ClearFrameCache() {
    fFrame.Reset();
}

void TFrameContent::Paint(TEvoPainter& painter) {
    LoadFrame();
    const float left = HeldTo<float>(fRect->GetLeft());
    const float top = HeldTo<float>(fRect->GetTop());
    const float right = HeldTo<float>(fRect->GetRight());
    const float bottom = HeldTo<float>(fRect->GetBottom());
    if (fFrame) {
        painter.DrawBitmap(fFrame.Get(), 255, left, top, right, bottom, static_cast<uint8_t>(fInscribeType));
        return;
    }
    // A brush of the drawing, not of the page: a repaint inside the user's
    // operation must not add its settings to it.
    const Ref<TEvoBrush> black = MakeRef<TEvoBrush>();
    black->fHistoryOn = false;
    black->SetType(btSolid);
    black->SetColor1(0);
    painter.SetBrush(black.Get());
    painter.DrawRectangle(true, left, top, right, bottom);
}

std::string TFrameContent::GetXML(const std::string& nodeName) {
    const std::string name = nodeName.empty() ? "frame_content" : nodeName;
    return "<" + name + ">\r\n" + fRect->GetXML("") + fClipParams->GetXML("") + "<inscribe_type>" +
           std::to_string(fInscribeType) + "</inscribe_type></" + name + ">\r\n";
}

void TFrameContent::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    fRect->SetXML(children.Next());
    fClipParams->SetXML(children.Next());
    // Older files have no fitting; the one there is stays.
    if (parser.TrySelectNode("inscribe_type")) fInscribeType = parser.GetIntNodeValue();
    children.Done();
    ClearFrameCache();
}
