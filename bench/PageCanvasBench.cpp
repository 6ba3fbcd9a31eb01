// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// How fast the page canvas paints: a 720 x 576 page of 40 objects with a
// button's links and the three safe areas over it, at 100 % and 300 %, and
// one step of a tracker drag.
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ShownGridPage.h"
#include "app/MainForm.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "evo/EvoLayerSystem.h"

namespace {

constexpr int32_t kObjects = 40;

// The page shown with its links and safe areas at that zoom, its image drawn.
class CanvasPage : public Bench::ShownGridPage {
public:
    explicit CanvasPage(double zoom) : ShownGridPage(kObjects) {
        TDVDEditorSettings& settings = *Editor().fSettings;
        settings.fShowLinks = settings.fShowCRTCrop = settings.fShowLCD43Crop = settings.fShowLCD169Crop =
            true;
        Editor().fRefresh.SetAll();
        Main().UpdateViews(false);
        Main().fPageZoom = zoom;
        Main().UpdateZoomControls();
        Main().UpdatePageScrollBars();
        Main().ApplyPageViewZoom();
        QCoreApplication::processEvents();
    }

    PageCanvas& Canvas() { return *Main().IvMain; }
    // The layer of the grid's object at that index.
    Evo::TEvoLayer* Object(int32_t index) const {
        const bool button = index % 5 == 4;
        return (button ? Scene().fPage->fButtons : Scene().fPage->fLayers)
            ->GetItem(button ? index / 5 : index - index / 5);
    }
    void Select(Evo::TEvoLayer* layer) {
        Editor().SelectObject(layer, false);
        Main().UpdateViews(false);
        QCoreApplication::processEvents();
    }
};

double Zoom(const benchmark::State& state) {
    return static_cast<double>(state.range(0)) / 100;
}

// The page image as it is, a button's links and the safe areas over it.
void BM_CanvasRepaint(benchmark::State& state) {
    CanvasPage page(Zoom(state));
    page.Select(page.Object(4));
    for (auto _ : state) page.Canvas().repaint();
}
BENCHMARK(BM_CanvasRepaint)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// After an edit the canvas gets the page's new image and scales it once.
void BM_CanvasRepaintWithANewImage(benchmark::State& state) {
    CanvasPage page(Zoom(state));
    page.Select(page.Object(4));
    QImage image;
    page.Editor().GetCurrentPage()->fLayerSystem->fBackBuffer->AssignToBitmap(&image);
    for (auto _ : state) {
        page.Canvas().SetImage(image);
        page.Canvas().repaint();
    }
}
BENCHMARK(BM_CanvasRepaintWithANewImage)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

void Send(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A rectangle's tracker dragged by its body: one mouse move and the repaint
// it asks for. The drag ends with Escape, so nothing is committed.
void BM_TrackerDragStep(benchmark::State& state) {
    CanvasPage page(Zoom(state));
    Evo::TEvoLayer* const rectangle = page.Object(0);
    page.Select(rectangle);
    PageCanvas& canvas = page.Canvas();
    const QPointF centre = canvas.PageToControl(canvas.Tracker().Rect().center());
    Send(canvas, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    int32_t step = 0;
    for (auto _ : state) {
        Send(canvas, QEvent::MouseMove, centre + QPointF(1 + step++ % 20, 1), Qt::LeftButton);
        canvas.repaint();
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &escape);
    Send(canvas, QEvent::MouseButtonRelease, centre, Qt::NoButton);
}
BENCHMARK(BM_TrackerDragStep)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
