// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/QtImageFile.h"

#include <cstring>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include "platform/BgraImage.h"
#include "platform/QtRegularFile.h"
#include "platform/ReplaceFile.h"
#include "platform/av/FrameImage.h"
#include "platform/av/Result.h"
#include "platform/av/ffmpeg/GifWriter.h"

namespace AV::QtGui {

namespace {

// Loads picture files into bottom-up BGRA arrays and saves arrays or frames as picture files.
// Loading lets the caller choose the size from the one the file holds, scaling while decoding
// where the size is known beforehand and afterwards otherwise. Saving a frame encodes it whole in
// memory, through FFmpeg for GIF and Qt for the rest, before the target file is touched. The
// methods return S_OK even when they fail, so callers must look at success.
QString PathText(const std::string& path) {
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

// Qt's own reduction to 256 colours, dithered, then FFmpeg's encoder.
bool EncodeGif(const QImage& picture, std::string& bytes) {
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    FFmpeg::PalettePicture palette;
    palette.width = indexed.width();
    palette.height = indexed.height();
    // Borrowed, not copied: indexed has to live until the encoder returns.
    palette.indexes = indexed.constBits();
    // QImage pads its lines to 4 bytes, so a picture 5 pixels wide has a stride of 8.
    palette.stride = static_cast<int32_t>(indexed.bytesPerLine());
    const QList<QRgb> colors = indexed.colorTable();
    for (qsizetype index = 0; index < colors.size() && index < 256; ++index) {
        // The alpha byte is forced to 255, so every colour copied from the table is opaque.
        palette.palette[static_cast<size_t>(index)] = colors[index] | 0xFF000000u;
    }
    return FFmpeg::EncodeGif(palette, bytes);
}

QSize Wanted(const ImageFile::SizeFor& sizeFor, QSize held) {
    const ImageFile::Size size = sizeFor({held.width(), held.height()});
    return {size.width, size.height};
}

const char* QtFormat(int32_t formatCode) {
    switch (formatCode) {
        case ImageFile::kBmp:
            return "bmp";
        case ImageFile::kJpeg:
            return "jpeg";
        case ImageFile::kPng:
            return "png";
        case ImageFile::kTiff:
            return "tiff";
        default:
            // Makes SaveImage2 give up without success; GIF does not come here, as it is handled
            // before.
            return nullptr;
    }
}

}  // namespace

int32_t QtImageFile::LoadImage(const std::string& path, const SizeFor& sizeFor,
                               std::unique_ptr<Platform::SafeArray>& image, bool& success) {
    // Set before anything can return early, so each early exit reports failure.
    success = false;
    const QString name = PathText(path);
    QFile file;
    if (!Platform::OpenRegularFile(file, name)) return S_OK;
    QImageReader reader;
    Platform::ReadImageFrom(reader, file, name);
    QSize wanted;
    // The size comes from the header where the format gives it; otherwise wanted stays invalid and
    // is worked out after decoding.
    if (const QSize held = reader.size(); sizeFor && held.isValid()) {
        wanted = Wanted(sizeFor, held);
        // Has to be set before read, which then delivers the picture already scaled.
        if (wanted != held) reader.setScaledSize(wanted);
    }
    QImage picture = reader.read();
    if (sizeFor && !picture.isNull()) {
        // Some formats tell their size only once decoded.
        if (!wanted.isValid()) wanted = Wanted(sizeFor, picture.size());
        if (picture.size() != wanted)
            picture = picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    auto pixels = Platform::CreateImageSafeArray(picture.width(), picture.height());
    success = !picture.isNull() && pixels != nullptr;
    if (success) {
        const std::vector<uint8_t> bytes = Platform::ImageToBottomUpBgra(picture);
        std::memcpy(pixels->Data(), bytes.data(), bytes.size());
        // Handed over only on success; after a failure the caller's image is as it was.
        image = std::move(pixels);
    }
    return S_OK;
}

int32_t QtImageFile::SaveAsBmp(const Platform::SafeArray& image, const std::string& path, bool& success) {
    int32_t width = 0;
    int32_t height = 0;
    success = Platform::GetWholeImageSize(&image, width, height);
    if (!success) return S_OK;
    const QImage picture = Platform::BottomUpBgraToImage(image.Data(), width, height, true);
    QImageWriter writer(PathText(path), "bmp");
    success = writer.write(picture);
    return S_OK;
}

// Encoded in memory and written as any save is, so that a full disc is
// told, with its reason, rather than lost in a buffered write.
int32_t QtImageFile::SaveImage2(const Frame& frame, int32_t formatCode, const std::string& path,
                                bool& success, std::error_code& error) {
    FrameTransform transform;
    const QImage picture = FrameImage(frame, transform);
    // Stays false through the exits below, for an empty frame, an unknown code or a failed
    // encoding. They leave error untouched, as only ReplaceFile is given it.
    success = false;
    if (picture.isNull()) return S_OK;
    std::string bytes;
    if (formatCode == kGif) {
        if (!EncodeGif(picture, bytes)) return S_OK;
    } else if (const char* format = QtFormat(formatCode)) {
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        // RGB32 has no alpha, so the saved picture is opaque in each of these formats.
        if (!QImageWriter(&buffer, format).write(picture.convertToFormat(QImage::Format_RGB32))) return S_OK;
        bytes.assign(encoded.constData(), static_cast<size_t>(encoded.size()));
    } else {
        return S_OK;
    }
    success = Platform::ReplaceFile(path, bytes, error);
    return S_OK;
}

}  // namespace AV::QtGui
