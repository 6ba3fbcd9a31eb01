// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <vector>

#include "evo/EvoBitmap.h"
#include "evo/EvoContent.h"
#include "evo/EvoStyles.h"

class TDVDPage;

// The pictures of presets saved from the page: 80 pixels wide, or 80 on the
// longer side for page- and picture-shaped ones. Drawn by the global
// painter (null without one); main thread.
namespace PresetThumbnails {

constexpr int32_t kWidth = 80;
constexpr int32_t kHeight = 60;

// The picture an image or a video frame shows: an image's own bitmap, else
// its file through the painter's cache; a frame's first picture. Null for
// other content and when there is no picture.
Evo::Ref<Evo::TEvoBitmap> PictureOf(Evo::TEvoContent* content);

// Opaque white, the picture fitted and centred.
Evo::Ref<Evo::TEvoBitmap> Button(Evo::TEvoBitmap& picture);
// Picture-shaped, opaque white under the picture stretched over it.
Evo::Ref<Evo::TEvoBitmap> Background(Evo::TEvoBitmap& picture);
// Page-shaped, dark, each rectangle outlined in white at page scale.
Evo::Ref<Evo::TEvoBitmap> PageLayout(int32_t pageWidth, int32_t pageHeight,
                                     const std::vector<const Evo::TEvoBaseRect*>& frames);
// The brush over the backdrop; a hatch brush is drawn without it.
Evo::Ref<Evo::TEvoBitmap> Brush(const Evo::TEvoBrush& brush, const Evo::TEvoBrush& backdrop);
// "Ab" in the content's style at size 40 over the backdrop; a hatch brush
// is drawn without it.
Evo::Ref<Evo::TEvoBitmap> Text(Evo::TEvoContent& content, const Evo::TEvoBrush& backdrop);

}  // namespace PresetThumbnails
