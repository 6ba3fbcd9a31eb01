// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include "evo/EvoContent.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "evo/ModelTestSupport.h"
#include "evo/PainterTestSupport.h"

namespace EvoTest {

// Gives each test a fresh history, the program's content allocator and a
// painter over the recording components as the globals, and leaves all
// three NULL after it.
class ContentFixture : public HistoryFixture, protected FakePainter {
protected:
    void SetUp() override;
    void TearDown() override;

    // What drawing the object inside a paint sends to the components: state
    // as groups ("paint.pen"), calls with their arguments, in order.
    Lines Drawn(Evo::IEvoVectorObject& object);

    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
};

// A new content of class T placed over these corners; nothing recorded.
template <class T>
Evo::Ref<T> ContentAt(float x1, float y1, float x2, float y2) {
    Evo::Ref<T> content = Evo::MakeRef<T>();
    Evo::TEvoBaseRect& rect = *content->GetRect();
    rect.x1 = x1;
    rect.y1 = y1;
    rect.x2 = x2;
    rect.y2 = y2;
    return content;
}

inline Evo::Ref<Evo::TEvoRect> RectAt(float x1, float y1, float x2, float y2) {
    return ContentAt<Evo::TEvoRect>(x1, y1, x2, y2);
}

// A new layer of that name holding the content, if any; nothing recorded.
Evo::Ref<Evo::TEvoLayer> NamedLayer(const std::string& name, Evo::TEvoContent* content = nullptr);

}  // namespace EvoTest
