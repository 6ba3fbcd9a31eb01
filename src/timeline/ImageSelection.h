// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "platform/PictureBudget.h"
#include "platform/Types.h"
#include "timeline/Selection.h"

// While one lives, the pictures of the image clips read on its thread share
// one budget, as the pictures of one timeline document do. A clip read
// outside one has a budget of its own. Scopes nest; the innermost counts.
class TORBImagePictureScope {
public:
    TORBImagePictureScope();
    ~TORBImagePictureScope();
    TORBImagePictureScope(const TORBImagePictureScope&) = delete;
    TORBImagePictureScope& operator=(const TORBImagePictureScope&) = delete;

    // The innermost scope's budget; null outside every scope.
    static Platform::PictureBudget* Current();

private:
    Platform::PictureBudget fBudget;
    TORBImagePictureScope* fOuter;
};

// A clip that shows a thumbnail: the picture scaled to the clip's height at
// its left end, the caption after it. The picture is a byte array of bounds
// (4, width, height), rows bottom line first, as frames come from the media
// components. The line owns it like any selection; GUI thread only.
class TORBImageSelection2 : public TORBSelection2 {
public:
    TORBImageSelection2();
    ~TORBImageSelection2() override;

    // The stored copy; null without a picture.
    const Platform::SafeArray* GetImageArray() const { return fImage.get(); }
    // Stores a copy of array and redraws. Null changes nothing and answers
    // S_OK; DISP_E_BADINDEX for fewer than three dimensions, E_INVALIDARG for
    // anything but (4, width, height) bytes, both changing nothing.
    int32_t SetImageArray(const Platform::SafeArray* array);
    int64_t ImageWidth() const { return fImageWidth; }
    int64_t ImageHeight() const { return fImageHeight; }

    void DrawInternalArea(QImage* image, const Platform::RECT& rect) override;

    // The "ImageSelection" element: a "SimpleSelection" child, then "Image"
    // with the picture. A picture read back must be given whole, at most 4096
    // a side and within the budget of the document's pictures; otherwise the
    // clip has none.
    void GetXMLString(Dom::Node node, int flags, bool full) const override;
    void SetXMLString(const Dom::Node& node, int height) override;

protected:
    // Drawn by DrawInternalArea, after the picture.
    void DrawCaption(QPainter& painter, const Platform::RECT& rect) override;

private:
    // The picture at the clip's left end; answers the columns it took.
    int32_t DrawPicture(QImage* image, const Platform::RECT& rect) const;
    // Takes array when it is a whole picture; otherwise there is none.
    void TakePicture(std::unique_ptr<Platform::SafeArray> array);

    std::unique_ptr<Platform::SafeArray> fImage;
    // Made once per picture; rows top line first.
    QImage fBitmap;
    int64_t fImageWidth = 0;
    int64_t fImageHeight = 0;
};
