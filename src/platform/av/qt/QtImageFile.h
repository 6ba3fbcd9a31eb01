// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "platform/av/ImageFile.h"

namespace AV::QtGui {

// ImageFile over QImageReader and QImageWriter: every format Qt and its
// image plugins read, within Qt's allocation limit. Any thread.
class QtImageFile : public ImageFile {
public:
    // A reduced picture is smoothed: formats that cannot decode reduced are
    // decoded whole, then scaled.
    int32_t LoadImage(const std::string& path, const SizeFor& sizeFor,
                      std::unique_ptr<Platform::SafeArray>& image, bool& success) override;
    int32_t SaveAsBmp(const Platform::SafeArray& image, const std::string& path, bool& success) override;
    // GIF through FFmpeg's encoder, as Qt writes none.
    int32_t SaveImage2(const Frame& frame, int32_t formatCode, const std::string& path, bool& success,
                       std::error_code& error) override;
    using ImageFile::SaveImage2;
};

}  // namespace AV::QtGui
