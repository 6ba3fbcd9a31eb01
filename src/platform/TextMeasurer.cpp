// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/TextMeasurer.h"

namespace Platform {

FontTextMeasurer::FontTextMeasurer(const QFont& font) : fMetrics(font) {}

int32_t FontTextMeasurer::TextWidth(std::string_view text) const {
    return fMetrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace Platform
