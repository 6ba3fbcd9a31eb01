// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoImage.h"

#include <optional>

#include "evo/EvoPainter.h"
#include "evo/EvoPathConverter.h"
#include "evo/EvoPropertyActions.h"
#include "evo/EvoXMLText.h"

namespace Evo {
namespace {

// Undo property ids.
enum : int32_t { kBuiltInBitmap = 0, kAlpha = 1, kImagePath = 2, kInscribeType = 3 };

// The proportions of the image's picture; none without a picture. A file's
// picture belongs to the painter's cache, which another thread may clear, so
// it is read under the painter's lock.
std::optional<double> PictureAspect(const TEvoImage& image) {
    // A file path takes precedence over the built-in bitmap, as in Paint, so the proportions are
    // those of the picture that is drawn.
    if (image.image_path.empty()) {
        if (!image.built_in_bitmap) return std::nullopt;
        return image.built_in_bitmap->GetAspect();
    }
    if (GlobalPainter == nullptr) return std::nullopt;
    const TEvoPainterLock lock(GlobalPainter);
    const TEvoBitmap* picture = GlobalPainter->LoadImage(image.image_path, true, false);
    if (picture == nullptr) return std::nullopt;
    // Only the number leaves the lock; the picture pointer must not be kept past it.
    return picture->GetAspect();
}

}  // namespace

TEvoImage::TEvoImage() {
    fRect->SetSaveAspect(true);
}

// The whole rectangle counts as a hit, whatever the transparency of the picture.
bool TEvoImage::HitTest(float x, float y) {
    return fRect->Contains(x, y);
}

void TEvoImage::GetBounds(TEvoBoundRect* bounds) {
    fRect->GetBounds(bounds);
}

void TEvoImage::ApplyTransform(const TEvoTransform* transform) {
    fRect->ApplyTransform(transform);
}

void TEvoImage::SetBuiltInBitmap(TEvoBitmap* bitmap) {
    // Setting the same bitmap again must not record an undo action that changes nothing.
    if (bitmap == built_in_bitmap.Get()) return;
    ChangeObject(*this, kBuiltInBitmap, built_in_bitmap.Get(), bitmap,
                 [&] { built_in_bitmap = Ref<TEvoBitmap>::Share(bitmap); });
}

void TEvoImage::SetAlpha(uint8_t value) {
    SetValue(*this, kAlpha, alpha, value);
}

void TEvoImage::SetImagePath(const std::string& path) {
    if (path == image_path) return;
    SetValue(*this, kImagePath, image_path, path);
}

void TEvoImage::SetInscribeType(int8_t value) {
    if (value == inscribe_type) return;
    SetValue(*this, kInscribeType, inscribe_type, value);
}

void TEvoImage::FitToImageAspect() {
    const std::optional<double> aspect = PictureAspect(*this);
    if (!aspect) return;
    // The aspect is width over height: a width of 200 and an aspect of 2 give a height of 100.
    const auto height = static_cast<float>(static_cast<double>(fRect->GetWidth()) / *aspect);
    // The edge with the smaller y stays and the other one moves. For a height of 100, y1 = 10 and
    // y2 = 50 become 10 and 110; flipped, y1 = 50 and y2 = 10 become 110 and 10.
    if (fRect->y1 > fRect->y2)
        fRect->SetY1(fRect->y2 + height);
    else
        fRect->SetY2(fRect->y1 + height);
}

void TEvoImage::Paint(TEvoPainter& painter) {
    const float left = HeldTo<float>(fRect->GetLeft());
    const float top = HeldTo<float>(fRect->GetTop());
    const float right = HeldTo<float>(fRect->GetRight());
    const float bottom = HeldTo<float>(fRect->GetBottom());
    // The conversion to unsigned wraps a negative value: -1 is passed as 255.
    const auto scaleType = static_cast<uint8_t>(inscribe_type);
    // With neither a path nor a bitmap, nothing is drawn.
    if (!image_path.empty())
        painter.DrawImageFile(image_path, alpha, left, top, right, bottom, scaleType);
    else if (built_in_bitmap)
        painter.DrawBitmap(built_in_bitmap.Get(), alpha, left, top, right, bottom, scaleType);
}

void TEvoImage::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    // Fields are assigned directly, because the setters could record the replay as a new change.
    // When the action yields no value, the object branch is tried for the bitmap.
    if (const TEvoValue* value = RestoredValue(action, backward, propID)) {
        switch (propID) {
            case kAlpha:
                Restore(alpha, *value);
                break;
            case kImagePath:
                Restore(image_path, *value);
                break;
            case kInscribeType:
                Restore(inscribe_type, *value);
                break;
            default:
                break;
        }
    } else if (TEvoBitmap* bitmap = nullptr; RestoredObject(action, backward, kBuiltInBitmap, bitmap)) {
        // Success is reported apart from the pointer, so a null bitmap can be put back, as when
        // the first SetBuiltInBitmap is undone.
        built_in_bitmap = Ref<TEvoBitmap>::Share(bitmap);
    }
}

std::string TEvoImage::GetXML(const std::string& nodeName) {
    // SetXML reads the children in this order, so the two methods must change together. The
    // built_in_bitmap element is written even without a bitmap, since SetXML asks for it each
    // time.
    return Element(nodeName.empty() ? "image" : nodeName,
                   Leaf("alpha", std::to_string(alpha)) + fRect->GetXML("") +
                       PathConverter->PathToXML(image_path, "image_path") +
                       Element("built_in_bitmap", built_in_bitmap ? built_in_bitmap->GetXML("") : "") +
                       Leaf("inscribe_type", std::to_string(inscribe_type)));
}

// The image's own fields are set without the setters, so loading them records no undo action. An
// empty built_in_bitmap element or a missing inscribe_type leaves the current value in place.
void TEvoImage::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    alpha = static_cast<uint8_t>(children.Int("alpha"));
    fRect->SetXML(children.Next());
    image_path = PathConverter->XMLToPath(children.Next("image_path"));
    if (Ref<TEvoBitmap> bitmap = ReadFirstChild<TEvoBitmap>(children.Next("built_in_bitmap")))
        built_in_bitmap = std::move(bitmap);
    // Files of older versions have no scale type.
    if (parser.TrySelectNode("inscribe_type")) inscribe_type = static_cast<int8_t>(parser.GetIntNodeValue());
    children.Done();
}

}  // namespace Evo
