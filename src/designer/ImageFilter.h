// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string_view>

// The open dialog's filter for a picture on a menu page: only the formats the
// painter's picture cache reads. The first entry is chosen when it opens.
inline constexpr std::string_view kImageFilter =
    "All Supported Images|*.bmp;*.ico;*.jpg;*.jpeg;*.gif;*.png;*.tif;*.tiff;*.tga;*.webp"
    "|Bitmap Files (*.bmp)|*.bmp"
    "|Icons (*.ico)|*.ico"
    "|JPEG Images (*.jpg, *.jpeg)|*.jpg;*.jpeg"
    "|GIF Images (*.gif)|*.gif"
    "|PNG Images (*.png)|*.png"
    "|TIFF Images (*.tif, *.tiff)|*.tif;*.tiff"
    "|Targa Images (*.tga)|*.tga"
    "|WebP Images (*.webp)|*.webp";
