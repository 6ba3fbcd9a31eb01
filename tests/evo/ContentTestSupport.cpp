// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/ContentTestSupport.h"

namespace EvoTest {

using namespace Evo;

// Puts the allocator and painter in the globals once the history exists, and takes them away in
// the reverse order.
void ContentFixture::SetUp() {
    HistoryFixture::SetUp();
    GlobalCA = fAllocator.Get();
    GlobalPainter = fPainter.Get();
}

void ContentFixture::TearDown() {
    GlobalPainter = nullptr;
    GlobalCA = nullptr;
    HistoryFixture::TearDown();
}

Lines ContentFixture::Drawn(IEvoVectorObject& object) {
    fPainter->BeginPaint(fTarget.Get());
    // Called for its effect: Groups then covers only what the object itself sends, not the lines
    // of BeginPaint.
    Logged();
    object.Draw();
    const Lines drawn = Groups(true);
    fPainter->EndPaint();
    Logged();
    return drawn;
}

Ref<TEvoLayer> NamedLayer(const std::string& name, TEvoContent* content) {
    Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
    layer->fName = name;
    if (content != nullptr) {
        // Off for this call only, so that later changes to the layer can be recorded.
        layer->fHistoryOn = false;
        layer->SetContent(content);
        layer->fHistoryOn = true;
    }
    return layer;
}

}  // namespace EvoTest
