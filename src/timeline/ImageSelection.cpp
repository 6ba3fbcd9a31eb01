// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/ImageSelection.h"

#include <QPainter>
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/NumberText.h"
#include "platform/av/Result.h"
#include "timeline/SafeArrayNode.h"
#include "timeline/TimelineDrawing.h"
#include "utils/Pictures.h"

using Platform::RECT;

namespace {

// Pixels between the clip's edge and the picture, all round.
constexpr int32_t kPictureMargin = 1;
// Pixels between the picture and the caption.
constexpr int32_t kCaptionGap = 5;

constexpr uint32_t kPictureDimensions = 3;

// Head of a per-thread stack of scopes, linked through fOuter. Being thread_local, a scope opened
// on one thread is not seen by pictures read on another.
thread_local TORBImagePictureScope* innermostScope = nullptr;

// The picture of an "Image" element whose array has elements of the type;
// null unless it is whole, within the side limit and the budget.
std::unique_ptr<Platform::SafeArray> ReadPicture(const Dom::Node& node, Platform::VARTYPE type) {
    std::unique_ptr<Platform::SafeArray> array = ReadSafeArrayNode(node, type, SafeArrayText::Exact);
    int32_t width = 0;
    int32_t height = 0;
    if (array == nullptr || array->Dimensions() != kPictureDimensions ||
        !Platform::GetWholeImageSize(array.get(), width, height) || width > Platform::kMaxPictureSide ||
        height > Platform::kMaxPictureSide)
        return nullptr;
    // With a scope open on this thread, the pictures read inside it draw on one shared budget;
    // without one, each picture gets a fresh budget of its own. Take comes last, so an array
    // already refused for its shape or side length uses up none of it.
    Platform::PictureBudget own;
    Platform::PictureBudget* const scope = TORBImagePictureScope::Current();
    if (!(scope != nullptr ? *scope : own).Take(width, height)) return nullptr;
    return array;
}

}  // namespace

// Scopes nest: the new one becomes current and remembers the one it covers. They must end in
// reverse order on the thread that opened them, as the destructor puts back fOuter without
// checking.
TORBImagePictureScope::TORBImagePictureScope() : fOuter(innermostScope) {
    innermostScope = this;
}

TORBImagePictureScope::~TORBImagePictureScope() {
    innermostScope = fOuter;
}

Platform::PictureBudget* TORBImagePictureScope::Current() {
    return innermostScope != nullptr ? &innermostScope->fBudget : nullptr;
}

TORBImageSelection2::TORBImageSelection2() : TORBSelection2(ikImageSelection, "ImageSelection") {}

TORBImageSelection2::~TORBImageSelection2() = default;

// Null is accepted as a no-op that keeps the present picture. Too few dimensions and a wrong shape
// give different error codes, and both leave the picture as it was, since TakePicture runs only
// after the checks.
int32_t TORBImageSelection2::SetImageArray(const Platform::SafeArray* array) {
    if (array == nullptr) return AV::S_OK;
    if (array->Dimensions() < kPictureDimensions) return AV::DISP_E_BADINDEX;
    int32_t width = 0;
    int32_t height = 0;
    // A short block or another pixel size would be read past its end.
    if (array->Dimensions() != kPictureDimensions || !Platform::GetWholeImageSize(array, width, height))
        return AV::E_INVALIDARG;
    // The picture is a copy, so the caller keeps ownership of its array.
    TakePicture(std::make_unique<Platform::SafeArray>(*array));
    RedrawMe();
    return AV::S_OK;
}

// Clears everything first and fills it only once the bitmap exists, so fImage, fBitmap and the two
// sizes are either all set or all empty. DrawPicture tests only fBitmap and then divides by the
// height, and GetXMLString tests only fImage, so both depend on this.
void TORBImageSelection2::TakePicture(std::unique_ptr<Platform::SafeArray> array) {
    fImage.reset();
    fBitmap = QImage();
    fImageWidth = 0;
    fImageHeight = 0;
    int32_t width = 0;
    int32_t height = 0;
    if (array == nullptr || array->Dimensions() != kPictureDimensions ||
        !Platform::GetWholeImageSize(array.get(), width, height))
        return;
    fBitmap = ZEZEVIVE::SafeArrayToBitmap(array.get());
    if (fBitmap.isNull()) return;
    fImage = std::move(array);
    fImageWidth = width;
    fImageHeight = height;
}

// Returns the width in pixels that the picture takes up, or 0 when nothing is drawn;
// DrawInternalArea places the caption by it.
int32_t TORBImageSelection2::DrawPicture(QImage* image, const RECT& rect) const {
    const int32_t height = DrawHeight() - 2 * kPictureMargin;
    if (fBitmap.isNull() || height < 1) return 0;
    const auto imageWidth = static_cast<int32_t>(fImageWidth);
    const auto imageHeight = static_cast<int32_t>(fImageHeight);
    // Scales to the clip's height and keeps the proportions: with DrawHeight 52, height is 50, and
    // a 200 by 100 picture becomes 100 wide.
    int32_t destWidth = Platform::MulDiv(height, imageWidth, imageHeight);
    int32_t sourceX = 0;
    int32_t sourceWidth = imageWidth;
    // A clip narrower than the picture shows its left part.
    if (DrawWidth() - 2 * kPictureMargin < destWidth) {
        sourceWidth -=
            Platform::MulDiv(destWidth - DrawWidth() + 2 * kPictureMargin, imageHeight, DrawHeight());
        destWidth = DrawWidth() - 2 * kPictureMargin;
    }
    // What is scrolled out on the left is cut off there.
    const int32_t left = DrawRect().left;
    if (left < 0) {
        sourceWidth = std::min(Platform::MulDiv(destWidth + left, imageHeight, DrawHeight()), imageWidth);
        sourceX = imageWidth - sourceWidth;
        destWidth += left;
    }
    // Reached with nothing left when the clip is no wider than its margins or the picture is
    // scrolled out completely: width 100 with left at -120 gives -20.
    if (destWidth < 1 || sourceWidth < 1) return 0;
    QPainter painter(image);
    // Nearest neighbours: a thumbnail of many clips stays cheap and sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(rect.left + kPictureMargin, rect.top + kPictureMargin, destWidth, height),
                      fBitmap, QRect(sourceX, 0, sourceWidth, imageHeight));
    return destWidth;
}

// The picture goes first because its width fixes where the caption starts, and the base class then
// paints over it.
void TORBImageSelection2::DrawInternalArea(QImage* image, const RECT& rect) {
    if (image == nullptr) return;
    const int32_t destWidth = DrawPicture(image, rect);
    TORBSelection2::DrawInternalArea(image, rect);
    QPainter painter(image);
    // The qualified call gets past this class's empty override. With rect.left 10 and a picture
    // 100 wide, the caption starts at 115.
    TORBSelection2::DrawCaption(
        painter, {rect.left + destWidth + kCaptionGap, rect.top,
                  rect.left + LastDrawRect().right - LastDrawRect().left, rect.top + DrawHeight()});
}

void TORBImageSelection2::DrawCaption(QPainter& /*painter*/, const RECT& /*rect*/) {}

void TORBImageSelection2::GetXMLString(Dom::Node node, int flags, bool full) const {
    if (node.IsNull()) return;
    TORBSelection2::GetXMLString(node.AppendElement("SimpleSelection"), flags, full);
    if (!fImage) return;
    Dom::Node image = node.AppendElement("Image");
    // Stored as element type plus the array flag, so bytes (17) are written as 8209; SetXMLString
    // subtracts the flag again.
    image.SetAttribute("ParamType",
                       Platform::NumberText(int32_t{fImage->ElementType()} + Platform::VT_ARRAY));
    WriteSafeArrayNode(fImage.get(), image);
}

void TORBImageSelection2::SetXMLString(const Dom::Node& node, int height) {
    if (node.IsNull() || !node.NameIs("ImageSelection")) return;
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        if (child.Type() != Dom::NodeType::Element) continue;
        if (child.NameIs("SimpleSelection")) {
            TORBSelection2::SetXMLString(child, height);
        } else if (child.NameIs("Image")) {
            // Dropped before parsing, so an unreadable element leaves no picture instead of the
            // earlier one. With several Image elements, the last decides.
            TakePicture(nullptr);
            int32_t code = 0;
            const Dom::Node type = child.Attributes().NamedItem("ParamType");
            if (type.IsNull() || !Platform::ParseNumber(type.Text(), code)) continue;
            code -= Platform::VT_ARRAY;
            // A number without the array flag turns negative here, and one too large would wrap in
            // the cast to VARTYPE; both are skipped.
            if (code < 0 || code > std::numeric_limits<Platform::VARTYPE>::max()) continue;
            TakePicture(ReadPicture(child, static_cast<Platform::VARTYPE>(code)));
        }
    }
    RedrawMe();
}
