// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include <QRect>

#include "dvd/DVDButton.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"

class TDVDProject;

namespace AppTest {

// Menu pages drawn with colour for the canvas's pictures and timings, built
// in code without recording anything. Colours are 0x00BBGGRR.
class CanvasScene {
public:
    // A new title set with one 720 x 576 page on a filled background, made
    // the project's current title set and page.
    explicit CanvasScene(TDVDProject& project);

    template <class Shape>
    Evo::TEvoLayer* AddShape(const std::string& name, const QRect& at, int32_t fill) {
        const auto shape = Evo::MakeRef<Shape>();
        Place(*shape->fRect, at);
        shape->fBrush->fColor1 = fill;
        shape->fPen->fWidth = 2;
        return Append(*fPage->fLayers, name, shape.Get());
    }
    Evo::TEvoLayer* AddText(const std::string& name, const QRect& at, const std::string& words, float angle);
    // A menu button showing the words.
    Evo::TEvoLayer* AddTextButton(const std::string& name, const QRect& at, const std::string& words);
    static TDVDButton* ButtonOf(Evo::TEvoLayer* layer);
    // A layer of that name holding the content, appended to the list.
    static Evo::TEvoLayer* Append(Evo::TEvoLayerList& list, const std::string& name,
                                  Evo::TEvoContent* content);
    // Count objects on a grid over the page, taking turns as rectangle,
    // ellipse, sector, turned text and text button; each button's right and
    // left neighbours are the buttons beside it.
    void FillGrid(int32_t count);

    TDVDPage* fPage = nullptr;

private:
    static void Place(Evo::TEvoBaseRect& rect, const QRect& at);
    static Evo::Ref<Evo::TEvoText> Words(const QRect& at, const std::string& words, int32_t colour);
};

}  // namespace AppTest
