// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

TEST(FontTextMeasurer, MeasuresWithTheFont) {
    const Platform::FontTextMeasurer measurer(QFont("DejaVu Sans", 12));
    EXPECT_EQ(measurer.TextWidth(""), 0);
    EXPECT_GT(measurer.TextWidth("W"), measurer.TextWidth("i"));
    EXPECT_GT(measurer.TextWidth("WW"), measurer.TextWidth("W"));
    EXPECT_GT(measurer.TextWidth("\xC3\x89t\xC3\xA9"), 0);  // "Été" read as UTF-8
}

}  // namespace
