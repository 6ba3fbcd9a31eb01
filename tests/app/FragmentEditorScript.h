// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <utility>

#include <QTimer>

#include "app/EditChunkForm.h"
#include "app/MainForm.h"

namespace AppTest {

// Acts on the window's fragment editor once it shows its first frames,
// whichever modal window (the progress box) is in front.
inline void WhenFragmentEditorShows(TFrmMain& form, std::function<void(TFrmEditChunk&)> act) {
    auto* poll = new QTimer(&form);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [&form, poll, act = std::move(act)] {
        TFrmEditChunk* dialog = form.fFrmEditChunk;
        if (dialog == nullptr || !dialog->isVisible() || dialog->FramesPending()) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
}

}  // namespace AppTest
