// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/ImageArray.h"

#include <cstring>
#include <limits>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "platform/BgraImage.h"

namespace Platform {
namespace {

// The image's rows into a whole picture array of the same size, in their order.
void CopyRows(const QImage& image, SafeArray& pixels) {
    // Four bytes per pixel, so the image must be in a 32-bit format. Copying by scan line leaves
    // out any padding the image keeps between rows.
    const size_t rowBytes = static_cast<size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.Data() + rowBytes * static_cast<size_t>(y), image.constScanLine(y), rowBytes);
}

// A reader of files of one format only over bytes in memory, which must
// outlive it.
class MemoryImageReader {
public:
    // fromRawData does not copy, which is why the caller's bytes must outlive the reader. The size
    // is cast unchecked here, so CanRead has to come first.
    MemoryImageReader(const uint8_t* data, size_t size, const std::string& format)
        : fBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))),
          fBuffer(&fBytes) {
        fBuffer.open(QIODevice::ReadOnly);
        fReader.setDevice(&fBuffer);
        fReader.setFormat(QByteArray::fromStdString(format));
        // Without this Qt could try other formats when the named one does not fit the bytes.
        fReader.setAutoDetectImageFormat(false);
    }

    // False for bytes a reader cannot be given.
    static bool CanRead(const uint8_t* data, size_t size) {
        return data != nullptr && size != 0 &&
               size <= static_cast<size_t>(std::numeric_limits<qsizetype>::max());
    }

    QImageReader& Reader() { return fReader; }

private:
    // The order of these fields matters: the buffer points to the bytes and the reader to the
    // buffer, and destruction in reverse order ends each user before what it uses.
    QByteArray fBytes;
    QBuffer fBuffer;
    QImageReader fReader;
};

}  // namespace

std::string ImageWriterFormat(const std::string& mimeType) {
    const QList<QByteArray> formats =
        QImageWriter::imageFormatsForMimeType(QByteArray::fromStdString(mimeType));
    // last() needs a list that is not empty, hence the test before it.
    return formats.isEmpty() ? std::string() : formats.last().toStdString();
}

std::vector<uint8_t> EncodeImage(const SafeArray& pixels, const std::string& format) {
    int32_t width = 0;
    int32_t height = 0;
    // Also fills in width and height, so it has to run before the pixels are wrapped in an image.
    if (!GetWholeImageSize(&pixels, width, height) || format.empty()) return {};
    const QImage image = StoredRowsImage(pixels.Data(), width, height);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArray::fromStdString(format));
    if (image.isNull() || !writer.write(image)) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::unique_ptr<SafeArray> DecodeImage(const uint8_t* data, size_t size, const std::string& format,
                                       int32_t width, int32_t height) {
    // The steps run from reader to image to array, and a failure at any of them gives null.
    if (!MemoryImageReader::CanRead(data, size)) return nullptr;
    MemoryImageReader reader(data, size, format);
    // Formats that cannot decode reduced are scaled smoothly once decoded.
    if (width > 0 && height > 0) reader.Reader().setScaledSize(QSize(width, height));
    // CopyRows relies on this 32-bit format. A failed read gives a null image, which stays null
    // through the conversion and is caught below, before any row is copied.
    const QImage image = reader.Reader().read().convertToFormat(QImage::Format_ARGB32);
    auto pixels = CreateImageSafeArray(image.width(), image.height());
    if (image.isNull() || pixels == nullptr) return nullptr;
    CopyRows(image, *pixels);
    return pixels;
}

bool ReadImageSize(const uint8_t* data, size_t size, const std::string& format, int32_t& width,
                   int32_t& height) {
    if (!MemoryImageReader::CanRead(data, size)) return false;
    MemoryImageReader reader(data, size, format);
    const QSize claimed = reader.Reader().size();
    // A size that cannot be had comes back invalid; width and height then keep the caller's
    // values.
    if (!claimed.isValid()) return false;
    width = claimed.width();
    height = claimed.height();
    return true;
}

void AssignToImage(QImage* target, const SafeArray& pixels) {
    int32_t width = 0;
    int32_t height = 0;
    // Without a target or a whole picture nothing is assigned, and an existing image keeps its
    // content.
    if (target == nullptr || !GetWholeImageSize(&pixels, width, height)) return;
    *target = BottomUpBgraToImage(pixels.Data(), width, height, true);
}

}  // namespace Platform
