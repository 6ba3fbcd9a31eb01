// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>

namespace TestSupport {

// Acts on the dialog that the next modal loop shows, once it shows; the
// action must close it.
template <class Dialog>
void WithModal(std::function<void(Dialog&)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

}  // namespace TestSupport
