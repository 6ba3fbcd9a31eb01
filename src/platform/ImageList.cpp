// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/ImageList.h"

#include <algorithm>

namespace Platform {

// Keeps pictures in a vector, each brought by Fit to one size of at least 1 by 1 on its way in,
// and emits changed after an edit that took effect, so an index outside the list or clearing an
// empty list stays silent.
ImageList::ImageList(int width, int height, QObject* parent)
    : QObject(parent), fWidth(std::max(width, 1)), fHeight(std::max(height, 1)) {}

QImage ImageList::Fit(const QImage& image) const {
    if (image.width() == fWidth && image.height() == fHeight) return image;
    return image.scaled(fWidth, fHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int ImageList::Add(const QImage& image) {
    fImages.push_back(Fit(image));
    emit changed();
    return Count() - 1;
}

void ImageList::Replace(int index, const QImage& image) {
    if (index < 0 || index >= Count()) return;
    fImages[static_cast<size_t>(index)] = Fit(image);
    emit changed();
}

void ImageList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    // The pictures behind it move down by one, so a higher index held elsewhere then shows the
    // next picture.
    fImages.erase(fImages.begin() + index);
    emit changed();
}

void ImageList::Clear() {
    if (fImages.empty()) return;
    fImages.clear();
    emit changed();
}

QImage ImageList::Image(int index) const {
    if (index < 0 || index >= Count()) return {};
    return fImages[static_cast<size_t>(index)];
}

}  // namespace Platform
