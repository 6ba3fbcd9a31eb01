// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/QtImageFile.h"

#include <cstring>

#include <QImageReader>
#include <QImageWriter>

#include "platform/BgraImage.h"
#include "platform/av/Result.h"

namespace AV::QtGui {

int32_t QtImageFile::LoadImage(const std::string& path, std::unique_ptr<Platform::SafeArray>& image,
                               bool& success) {
    QImageReader reader(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    const QImage picture = reader.read();
    auto pixels = Platform::CreateImageSafeArray(picture.width(), picture.height());
    success = !picture.isNull() && pixels != nullptr;
    if (success) {
        const std::vector<uint8_t> bytes = Platform::ImageToBottomUpBgra(picture);
        std::memcpy(pixels->Data(), bytes.data(), bytes.size());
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
    QImageWriter writer(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())), "bmp");
    success = writer.write(picture);
    return S_OK;
}

}  // namespace AV::QtGui
