// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "skinned/DocumentView.h"

// The input is an RTF document, laid out, rolled and drawn by the view that
// shows the licence.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::NeedApplication();
    TNCTDocumentView view;
    view.resize(200, 120);
    view.SetFileName(Fuzz::WriteScratchFile("document.rtf", Fuzz::Text(data, size)));
    view.LoadDocument();
    // 50 pixels a tick: four ticks bring the first lines into view.
    view.SetScrollSpeed(2000);
    for (int step = 0; step < 4; ++step) view.TimerEvent();
    view.Show();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    return 0;
}
