// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QObject>
#include <vector>

namespace Platform {

// A numbered set of pictures of one size that controls show by index (head
// buttons, tool buttons). Controls hold it through a QPointer and hear of
// its removal through destroyed. GUI thread only.
class ImageList : public QObject {
    Q_OBJECT

public:
    ImageList(int width, int height, QObject* parent = nullptr);

    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    int Count() const { return static_cast<int>(fImages.size()); }
    // The picture scaled to the list's size; returns its index.
    int Add(const QImage& image);
    // Nothing for an index outside the list.
    void Replace(int index, const QImage& image);
    void Delete(int index);
    void Clear();
    // A null image outside the list.
    QImage Image(int index) const;

signals:
    void changed();

private:
    QImage Fit(const QImage& image) const;

    int fWidth;
    int fHeight;
    std::vector<QImage> fImages;
};

}  // namespace Platform
