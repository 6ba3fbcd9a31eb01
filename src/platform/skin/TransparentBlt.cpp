// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/TransparentBlt.h"

#include <QPainter>
#include <map>
#include <tuple>

#include "platform/GdiShapes.h"

namespace Skin {
namespace {

using CacheKey = std::tuple<qint64, int, int, int, int, Platform::TColor>;

// Enough for every keyed image of a skin; a new skin starts it afresh.
constexpr size_t kCacheLimit = 256;

// Draws part of a picture with one colour left out and remembers the cut-outs, so that repeated
// painting skips the pixel loop. TransparentBlt turns away empty rects and asks the cache, which
// runs KeyedCutOut on a miss. The map has no lock, and the reference it hands out holds only until
// a later miss clears it, so it is used at once and not kept.
const QImage& CachedCutOut(const QImage& picture, const Platform::RECT& source, Platform::TColor key) {
    static std::map<CacheKey, QImage> cache;
    const CacheKey id{picture.cacheKey(), source.left, source.top, source.right, source.bottom, key};
    if (const auto found = cache.find(id); found != cache.end()) return found->second;
    if (cache.size() >= kCacheLimit) cache.clear();
    return cache.emplace(id, KeyedCutOut(picture, source, key)).first->second;
}

}  // namespace

QImage KeyedCutOut(const QImage& picture, const Platform::RECT& source, Platform::TColor key) {
    // Converted first, so that what lies outside the picture copies as transparent.
    QImage cut = picture.convertToFormat(QImage::Format_ARGB32).copy(Platform::ToQRect(source));
    const Platform::TColor rgb = Platform::ColorToRGB(key);
    // qRgb sets alpha to 255, hence the masks below: a key of 255, 0, 255 matches both 0xffff00ff
    // and 0x80ff00ff.
    const QRgb keyed = qRgb(Platform::GetRValue(rgb), Platform::GetGValue(rgb), Platform::GetBValue(rgb));
    for (int y = 0; y < cut.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(cut.scanLine(y));
        for (int x = 0; x < cut.width(); ++x)
            if ((row[x] & 0x00ffffffU) == (keyed & 0x00ffffffU)) row[x] = 0;
    }
    // Premultiplied only after keying, since premultiplying scales the colours of half-transparent
    // pixels and they would no longer equal the key.
    return cut.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void TransparentBlt(QPainter& painter, const QRect& target, const QImage& picture,
                    const Platform::RECT& source, Platform::TColor key) {
    if (target.isEmpty() || source.right <= source.left || source.bottom <= source.top) return;
    const QImage& cut = CachedCutOut(picture, source, key);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, cut);
    painter.restore();
}

}  // namespace Skin
