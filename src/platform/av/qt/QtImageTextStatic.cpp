// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/QtImageTextStatic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextLayout>

#include "platform/QtColor.h"
#include "platform/av/qt/QtDrawing.h"

namespace AV::QtGui {
namespace {

constexpr int kMaxFontPixels = 4096;
constexpr int kMaxBlur = 1024;

// Averages each pixel of a run with its radius neighbours on either side;
// pixels beyond the run count as transparent. Premultiplied pixels stay valid.
void BlurRun(QRgb* first, int count, ptrdiff_t step, int radius, std::vector<QRgb>& copy) {
    copy.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) copy[static_cast<size_t>(i)] = first[i * step];
    const int window = 2 * radius + 1;
    int sum[4] = {};
    const auto add = [&](int i, int sign) {
        if (i < 0 || i >= count) return;
        const QRgb pixel = copy[static_cast<size_t>(i)];
        sum[0] += sign * qAlpha(pixel);
        sum[1] += sign * qRed(pixel);
        sum[2] += sign * qGreen(pixel);
        sum[3] += sign * qBlue(pixel);
    };
    for (int i = 0; i <= radius; ++i) add(i, 1);
    for (int i = 0; i < count; ++i) {
        first[i * step] = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
        add(i - radius, -1);
        add(i + radius + 1, 1);
    }
}

// A box blur of a premultiplied image, across and then down.
void BoxBlur(QImage& image, int radius) {
    std::vector<QRgb> copy;
    const int width = image.width();
    const int height = image.height();
    QRgb* const pixels = reinterpret_cast<QRgb*>(image.bits());
    const ptrdiff_t row = image.bytesPerLine() / 4;
    for (int y = 0; y < height; ++y) BlurRun(pixels + y * row, width, 1, radius, copy);
    for (int x = 0; x < width; ++x) BlurRun(pixels + x, height, row, radius, copy);
}

// The key's layer of the turned glyphs (page coordinates) the key follows
// from: moved by its offset, filled and widened by a round stroke in its
// opaque colour, blurred, over the box of the page it covers. All else is
// read from the key, so a kept layer cannot miss what it was drawn from.
// Opaque, so where fill and stroke overlap the alpha the layer is laid with
// is not taken twice.
TextLayer DrawLayer(const QPainterPath& glyphs, const TextLayerKey& key) {
    const QPainterPath path = glyphs.translated(key.offsetX, key.offsetY);
    const QRect pageRect(0, 0, key.pageWidth, key.pageHeight);
    const QTransform toRows = PageToRows(key.pageHeight);
    const double margin = std::ceil(key.stroke / 2) + key.blur + 2;
    // Clipped to the page before it becomes whole pixels: shadow offsets
    // reach the ends of the 32-bit range, where integer corners overflow.
    const QRectF covered =
        toRows.mapRect(path.boundingRect()).adjusted(-margin, -margin, margin, margin) & QRectF(pageRect);
    if (covered.isEmpty()) return {};
    const QRect box = covered.toAlignedRect() & pageRect;
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWorldTransform(toRows * QTransform::fromTranslate(-box.x(), -box.y()));
    const QColor color(key.color);
    painter.fillPath(path, color);
    if (key.stroke > 0)
        painter.strokePath(path, QPen(color, key.stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.end();
    if (key.blur > 0) BoxBlur(image, key.blur);
    return {box, image};
}

// Lays the layer on the target's pixels at alpha.
void LayLayer(QPainter& target, const TextLayer& layer, qreal alpha) {
    if (layer.image.isNull()) return;
    target.save();
    target.resetTransform();
    target.setOpacity(alpha);
    target.drawImage(layer.box.topLeft(), layer.image);
    target.restore();
}

// The glyph outlines of the text laid out in its rectangle, unturned.
QPainterPath LayOut(const TextLayoutKey& key) {
    QFont font(QString::fromUtf8(key.fontName.data(), static_cast<qsizetype>(key.fontName.size())));
    font.setPixelSize(key.fontPixels);
    font.setBold(key.bold);
    font.setItalic(key.italic);
    font.setUnderline(key.underline);
    font.setStrikeOut(key.strikeout);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);

    struct Line {
        QString text;
        double width;
    };
    std::vector<Line> lines;
    QString all = QString::fromUtf8(key.text.data(), static_cast<qsizetype>(key.text.size()));
    all.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QRectF rect(key.left, key.top, key.width, key.height);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(rect.width());
            lines.push_back({paragraph.mid(line.textStart(), line.textLength()), line.naturalTextWidth()});
        }
        layout.endLayout();
    }

    // Share of the free space before the text for the codes 0, 1 and 2.
    const auto before = [](int32_t align) { return std::clamp(align, 0, 2) / 2.0; };
    const double height = metrics.lineSpacing() * static_cast<double>(lines.size());
    double baseline = rect.top() + (rect.height() - height) * before(key.alignV) + metrics.ascent();
    QPainterPath glyphs;
    for (const Line& line : lines) {
        glyphs.addText(rect.left() + (rect.width() - line.width) * before(key.alignH), baseline, font,
                       line.text);
        baseline += metrics.lineSpacing();
    }
    return glyphs;
}

}  // namespace

void QtImageTextStatic::Draw(Platform::SafeArray* target, const std::string& text, int32_t x1, int32_t y1,
                             int32_t x2, int32_t y2) {
    QImage image = ArrayImage(target);
    if (image.isNull() || text.empty() || !std::isfinite(fFontSize)) return;
    const QRectF rect = Corners(x1, y1, x2, y2);
    QTransform turn;
    turn.translate(rect.center().x(), rect.center().y());
    turn.rotate(fRotate);
    turn.translate(-rect.center().x(), -rect.center().y());
    const TextLayoutKey layout{
        .text = text,
        .fontName = fFontName,
        .fontPixels = static_cast<int>(std::clamp(std::round(fFontSize), 1.0, double{kMaxFontPixels})),
        .bold = fBold,
        .italic = fItalic,
        .underline = fUnderline,
        .strikeout = fStrikeout,
        .alignH = fAlignH,
        .alignV = fAlignV,
        .left = rect.left(),
        .top = rect.top(),
        .width = rect.width(),
        .height = rect.height()};
    const QPainterPath glyphs = turn.map(fLayouts.Get(layout, LayOut));

    PagePainter painter(fOpaqueFills);
    painter.Begin(image);
    const auto paintLayer = [&](int32_t dx, int32_t dy, QColor color, double stroke, int blur) {
        const TextLayerKey key{.layout = layout,
                               .rotate = fRotate,
                               .offsetX = dx,
                               .offsetY = dy,
                               .color = color.rgb(),
                               .stroke = stroke,
                               .blur = blur,
                               .pageWidth = image.width(),
                               .pageHeight = image.height()};
        const TextLayer layer =
            fLayers.Get(key, [&](const TextLayerKey& drawn) { return DrawLayer(glyphs, drawn); });
        LayLayer(painter.Straight(), layer, color.alphaF());
    };
    if (fShadowVisible)
        paintLayer(fShadowX, fShadowY, Platform::QtColor(fShadowColor, fShadowAlpha), 0,
                   std::clamp(fShadowBlur, 0, kMaxBlur));
    if (fEdgeVisible && fEdgeDistance > 0)
        paintLayer(0, 0, Platform::QtColor(fEdgeColor, fEdgeAlpha), StrokeWidth(2.0 * fEdgeDistance), 0);
    painter.FillPath(glyphs, fBrush.Make(rect, turn));
}

}  // namespace AV::QtGui
