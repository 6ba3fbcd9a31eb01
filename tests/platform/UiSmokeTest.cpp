// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <clocale>
#include <cstring>

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>

namespace {

// Shows and grabs a label on the offscreen platform under C number formatting; the expected width
// is scaled by the pixel ratio because the grab is in device pixels.
TEST(UiSmoke, RunsHeadlessWithCNumbers) {
    EXPECT_EQ(QApplication::platformName(), "offscreen");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");

    QLabel label("Tessaly");
    label.resize(120, 30);
    label.show();
    const QImage image = label.grab().toImage();
    EXPECT_EQ(image.width(), 120 * image.devicePixelRatio());
}

}  // namespace
