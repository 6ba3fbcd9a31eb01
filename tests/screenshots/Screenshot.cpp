// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "Screenshot.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace Screenshots {
namespace {

// Saves test pictures as PNG files and tells whether a widget shows anything. The widget form of
// Save grabs the window and passes the image on to the other form, which checks it with Blank
// before writing.
bool Blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    return true;
}

}  // namespace

void Save(QWidget& window, const std::string& name) {
    Save(window.grab().toImage(), name);
}

void Save(const QImage& image, const std::string& name) {
    ASSERT_FALSE(image.isNull()) << name;
    // Only an expectation, so a picture of one colour fails the test but is still written and can
    // be looked at.
    EXPECT_FALSE(Blank(image)) << name;
    ASSERT_TRUE(QDir().mkpath(TESSALY_SCREENSHOTS));
    EXPECT_TRUE(image.save(QString(TESSALY_SCREENSHOTS "/") + QString::fromStdString(name) + ".png")) << name;
}

bool ShowsAPicture(QWidget& panel) {
    const QImage shown = panel.grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) > 0) return true;
    return false;
}

}  // namespace Screenshots
