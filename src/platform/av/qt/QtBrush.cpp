// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/QtBrush.h"

#include <QFile>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "platform/BgraImage.h"
#include "platform/QtColor.h"
#include "platform/QtRegularFile.h"
#include "platform/av/qt/Hatches.h"
#include "platform/av/qt/QtDrawing.h"

namespace AV::QtGui {
namespace {

// Gradients are laid out in the unit square and stretched over the bounds.
QTransform UnitSquareTo(const QRectF& bounds) {
    // An empty side is stretched by 1 instead of 0, which keeps the transform invertible. Bounds
    // at (10, 20) of 100 by 50 take the square's centre (0.5, 0.5) to (60, 45).
    return QTransform(bounds.width() > 0 ? bounds.width() : 1, 0, 0,
                      bounds.height() > 0 ? bounds.height() : 1, bounds.left(), bounds.top());
}

}  // namespace

void BrushState::SetTexturePath(const std::string& path) {
    // The prefix keeps a path and an array name with the same text apart in the one key both
    // setters share.
    const std::string key = "path:" + path;
    if (key == fTextureKey) return;
    // Stored before the file is read, so a path that fails is not tried again on each call;
    // another key has to come in between.
    fTextureKey = key;
    // Cleared up front, so a file that does not open leaves no brush rather than the previous
    // picture.
    fTexture = QImage();
    const QString name = QString::fromStdString(path);
    QFile file;
    if (!Platform::OpenRegularFile(file, name)) return;
    QImageReader reader;
    Platform::ReadImageFrom(reader, file, name);
    fTexture = reader.read();
}

void BrushState::SetTexture(const std::string& name, const Platform::SafeArray* texture) {
    const std::string key = "name:" + name;
    // The name alone decides: an array with new contents is taken up only under a new name.
    if (key == fTextureKey) return;
    fTextureKey = key;
    int32_t width = 0;
    int32_t height = 0;
    fTexture = Platform::GetWholeImageSize(texture, width, height)
                   ? Platform::BottomUpBgraToImage(texture->Data(), width, height, true)
                   : QImage();
}

QBrush BrushState::Make(const QRectF& bounds, const QTransform& turn) const {
    if (fType == kBrushSolid) return QBrush(Platform::QtColor(fColor1, fAlpha1));
    if (fType == kBrushTexture) return Texture();
    // Each family of codes is a range from its base, and the offset within it becomes the index.
    if (fType >= kBrushGradient && fType < kBrushGradient + kGradientCount)
        return Gradient(fType - kBrushGradient, bounds, turn);
    if (fType >= kBrushHatch && fType < kBrushHatch + kHatchCount) return Hatch(fType - kBrushHatch);
    return Qt::NoBrush;
}

QBrush BrushState::Gradient(int index, const QRectF& bounds, const QTransform& turn) const {
    static const QLineF kLines[] = {{0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 0}};
    // The radial gradient stays for an index past the four lines: 0 runs left to right, 1 top to
    // bottom, 2 and 3 along the diagonals.
    QGradient gradient = QRadialGradient(0.5, 0.5, 0.5);
    if (index < static_cast<int>(std::size(kLines))) {
        const QLineF& line = kLines[index];
        gradient = QLinearGradient(line.p1(), line.p2());
    }
    gradient.setColorAt(0, Platform::QtColor(fColor1, fAlpha1));
    gradient.setColorAt(1, Platform::QtColor(fColor2, fAlpha2));
    QBrush brush(gradient);
    // Qt applies the left factor first, so the square is stretched over the bounds and only then
    // turned about the page origin.
    brush.setTransform(UnitSquareTo(bounds) * turn);
    return brush;
}

QBrush BrushState::Hatch(int index) const {
    QImage tile(8, 8, QImage::Format_ARGB32);
    const QRgb set = Platform::QtColor(fColor1, fAlpha1).rgba();
    const QRgb ground = Platform::QtColor(fColor2, fAlpha2).rgba();
    // Bit 0x80 >> x belongs to column x, so a row byte of 0x81 colours columns 0 and 7.
    const HatchPattern& pattern = Hatches()[static_cast<size_t>(index)];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, (pattern[static_cast<size_t>(y)] & (0x80 >> x)) ? set : ground);
    return QBrush(tile);
}

QBrush BrushState::Texture() const {
    if (fTexture.isNull()) return Qt::NoBrush;
    if (fTextureAlpha == 255) return QBrush(fTexture);
    QImage faded(fTexture.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the texture is blended over them, so they must be
    // cleared first.
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    // Scales the picture's own alpha: a texture alpha of 51 gives an opacity of 0.2.
    painter.setOpacity(fTextureAlpha / 255.0);
    painter.drawImage(0, 0, fTexture);
    painter.end();
    return QBrush(faded);
}

}  // namespace AV::QtGui
