// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoPainter.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "evo/EvoUtils.h"
#include "platform/av/Backend.h"
#include "platform/av/FailureReport.h"
#include "platform/av/Result.h"

namespace Evo {
namespace {

// Pictures with more pixel bytes than this are reduced in the cache.
constexpr int64_t kMaxCachedBytes = 0x400000;
constexpr int32_t kReducedSide = 1024;
// Beyond any side a picture may have.
constexpr float kMaxDrawnSide = 1 << 24;

using Size = AV::ImageFile::Size;

// Pixels of a drawn length, at least 1.
int32_t DrawnPixels(float length) {
    length = std::abs(length);
    if (!(length >= 1)) return 1;
    return static_cast<int32_t>(std::lround(std::min(length, kMaxDrawnSide)));
}

// The picture reduced to kReducedSide on its longer side when it has more
// than kMaxCachedBytes of pixels; a very thin one keeps one pixel across.
Size Reduced(Size held) {
    const int64_t width = held.width;
    const int64_t height = held.height;
    if (width * height * 4 <= kMaxCachedBytes) return held;
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    Size reduced{kReducedSide, kReducedSide};
    if (width < height)
        reduced.width = TruncToInt32(aspect * kReducedSide);
    else
        reduced.height = TruncToInt32(kReducedSide / aspect);
    return {std::max(reduced.width, 1), std::max(reduced.height, 1)};
}

// The picture scaled by factor, when that makes it smaller.
Size ScaledDown(Size held, double factor) {
    if (!(factor < 1)) return held;
    const auto side = [&](int32_t length) {
        return std::max(static_cast<int32_t>(std::lround(length * factor)), 1);
    };
    return {side(held.width), side(held.height)};
}

// The size a picture of the file's size is kept at for its use: the size it
// is drawn at, where that is smaller.
Size KeptSize(const TEvoPainter::PictureKey& key, Size held) {
    using Use = TEvoPainter::PictureUse;
    if (held.width < 1 || held.height < 1) return held;
    const double across = static_cast<double>(key.width) / held.width;
    const double down = static_cast<double>(key.height) / held.height;
    switch (key.use) {
        case Use::kStretch:
            return {std::min(key.width, held.width), std::min(key.height, held.height)};
        case Use::kFit:
            return ScaledDown(held, std::min(across, down));
        case Use::kCover:
        case Use::kCovering:
            return ScaledDown(held, std::max(across, down));
        case Use::kReduced:
            return Reduced(held);
        case Use::kWhole:
            break;
    }
    return held;
}

// Whether a picture of the size is too large to decode at each size drawn.
bool IsLarge(Size held) {
    return int64_t{held.width} * held.height * 4 > kMaxCachedBytes;
}

// The key of the copy of a large picture that serves drawing it by any scale
// type into rectangles up to the next powers of two of the key's sides;
// the key itself when it is not for drawing.
TEvoPainter::PictureKey CoveringKey(const TEvoPainter::PictureKey& key) {
    using Use = TEvoPainter::PictureUse;
    if (key.use != Use::kStretch && key.use != Use::kFit && key.use != Use::kCover) return key;
    const auto side = [](int32_t length) {
        return static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(length)));
    };
    return {key.path, key.kept, Use::kCovering, side(key.width), side(key.height)};
}

// The file as it is now.
TEvoPainter::FileStamp Stamp(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return {};
    const fs::file_time_type time = fs::last_write_time(path, error);
    if (error) return {};
    const auto bytes = fs::file_size(path, error);
    if (error) return {};
    const auto system = std::chrono::file_clock::to_sys(time);
    return {std::chrono::floor<std::chrono::seconds>(system).time_since_epoch().count(),
            static_cast<int64_t>(bytes)};
}

// Whether a copy read from the file at kept is the file now: one of a file
// since removed is better than none, and an older time alone is no change.
bool IsCurrent(const TEvoPainter::FileStamp& kept, const TEvoPainter::FileStamp& now) {
    return now.age < 0 || (kept.age >= now.age && kept.bytes == now.bytes);
}

int64_t CachedCost(const TEvoPainter::PictureKey& key, const TEvoPainter::CachedPicture& picture) {
    return static_cast<int64_t>(key.path.size()) +
           int64_t{picture.bitmap->GetWidth()} * picture.bitmap->GetHeight() * 4;
}

TEvoPainter::PictureUse DrawnUse(uint8_t scaleType) {
    if (scaleType == 1) return TEvoPainter::PictureUse::kFit;
    if (scaleType == 2) return TEvoPainter::PictureUse::kCover;
    return TEvoPainter::PictureUse::kStretch;
}

// The key of a copy drawn by the scale type into the mapped rectangle.
TEvoPainter::PictureKey DrawnKey(const std::string& path, uint64_t kept, uint8_t scaleType, float x1,
                                 float y1, float x2, float y2) {
    return {path, kept, DrawnUse(scaleType), DrawnPixels(x2 - x1), DrawnPixels(y2 - y1)};
}

int32_t ScaleTypeCode(uint8_t scaleType) {
    if (scaleType == 1) return AV::kScaleFit;
    if (scaleType == 2) return AV::kScaleCover;
    return AV::kScaleStretch;
}

// texture: the pixels of the brush's built-in texture.
void PushBrush(const TEvoBrush& brush, const Platform::SafeArray* texture, AV::ImageBrush& component) {
    const auto colours = [&] {
        component.SetBrushColor1(brush.fColor1);
        component.SetBrushAlpha1(brush.fAlpha1);
        component.SetBrushColor2(brush.fColor2);
        component.SetBrushAlpha2(brush.fAlpha2);
    };
    switch (brush.fType) {
        case btSolid:
            component.SetBrushType(AV::kBrushSolid);
            component.SetBrushColor1(brush.fColor1);
            component.SetBrushAlpha1(brush.fAlpha1);
            break;
        case btGradient:
            component.SetBrushType(AV::kBrushGradient + brush.fGradient);
            colours();
            break;
        case btHatch:
            component.SetBrushType(AV::kBrushHatch + brush.fHatch);
            colours();
            break;
        case btTexture:
            component.SetBrushType(AV::kBrushTexture);
            if (!brush.fTexturePath.empty()) {
                component.SetBrushTexturePath(brush.fTexturePath);
            } else if (const TEvoBitmap* const bitmap = brush.fBuiltInTexture.Get()) {
                // The address names the texture for as long as it lives.
                component.SetBrushTexture(std::to_string(reinterpret_cast<intptr_t>(bitmap)), texture);
            } else {
                component.SetBrushTexturePath("");
            }
            component.SetBrushTextureAlpha(brush.fAlpha1);
            break;
        default:
            break;
    }
}

}  // namespace

TEvoPainter* GlobalPainter = nullptr;

TEvoPainter::TEvoPainter() : fImageCache(kImageCacheBudget, CachedCost) {
    if (const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend()) {
        fPaint = backend->CreateImagePaint();
        fText = backend->CreateImageTextStatic();
        fImageFile = backend->CreateImageFile();
    }
    Setup();
}

TEvoPainter::TEvoPainter(std::shared_ptr<AV::ImagePaint> paint, std::shared_ptr<AV::ImageTextStatic> text,
                         std::shared_ptr<AV::ImageFile> imageFile, int64_t imageCacheBudget)
    : fPaint(std::move(paint)),
      fImageFile(std::move(imageFile)),
      fText(std::move(text)),
      fImageCache(imageCacheBudget, CachedCost) {
    Setup();
}

void TEvoPainter::Setup() {
    fTransform = MakeRef<TEvoTransform>();
    fBrush = MakeRef<TEvoBrush>();
    fPen = MakeRef<TEvoPen>();
    fTextSettings = MakeRef<TEvoTextSettings>();
    fBrush->fHistoryOn = false;
    fPen->fHistoryOn = false;
    fTextSettings->fHistoryOn = false;
    if (fPaint) fPaint->SetDrawImageScaleBackColor(-1);
}

TEvoPainter::~TEvoPainter() {
    // With no transform pushed, EndPaint also ends an open session.
    fTransformStack.clear();
    EndPaint();
    ClearImageCache();
}

void TEvoPainter::Lock() {
    fMutex.lock();
    ++fLocks;
}

void TEvoPainter::Unlock() {
    --fLocks;
    fMutex.unlock();
}

void TEvoPainter::OpenSession() {
    if (fSession || fLocks > 0) return;
    fMutex.lock();
    fSession = true;
}

void TEvoPainter::CloseSession() {
    if (!fSession || fPainting || !fTransformStack.empty()) return;
    fSession = false;
    fMutex.unlock();
}

void TEvoPainter::SetUseTransform(bool use) {
    const std::lock_guard guard(fMutex);
    OpenSession();
    if (use == fUseTransform) return;
    fUseTransform = use;
    ApplyTextSettings();
    ApplyBrush();
    ApplyPen();
}

bool TEvoPainter::GetUseTransform() {
    const std::lock_guard guard(fMutex);
    return fUseTransform;
}

void TEvoPainter::SetTransform(const TEvoTransform* transform) {
    const std::lock_guard guard(fMutex);
    OpenSession();
    fTransform->Assign(transform);
    ApplyTextSettings();
    ApplyBrush();
    ApplyPen();
}

void TEvoPainter::PushTransform() {
    const std::lock_guard guard(fMutex);
    OpenSession();
    fTransformStack.push_back(*fTransform);
}

void TEvoPainter::PopTransform() {
    const std::lock_guard guard(fMutex);
    if (!fTransformStack.empty()) {
        fTransform->Assign(&fTransformStack.back());
        fTransformStack.pop_back();
        ApplyBrush();
        ApplyPen();
        ApplyTextSettings();
    }
    CloseSession();
}

void TEvoPainter::SetBrush(const TEvoBrush* brush) {
    const std::lock_guard guard(fMutex);
    OpenSession();
    fBrush->Assign(brush);
    ApplyBrush();
}

void TEvoPainter::SetPen(const TEvoPen* pen) {
    const std::lock_guard guard(fMutex);
    OpenSession();
    fPen->Assign(pen);
    ApplyPen();
}

void TEvoPainter::SetTextSettings(const TEvoTextSettings* settings) {
    const std::lock_guard guard(fMutex);
    OpenSession();
    fTextSettings->Assign(settings);
    ApplyTextSettings();
}

TEvoBrush* TEvoPainter::GetBrush() {
    const std::lock_guard guard(fMutex);
    return fBrush.Get();
}

TEvoTransform* TEvoPainter::GetTransform() {
    const std::lock_guard guard(fMutex);
    return fTransform.Get();
}

void TEvoPainter::BeginPaint(TEvoBitmap* target) {
    const std::lock_guard guard(fMutex);
    OpenSession();
    if (fPainting || target == nullptr || !CanPaint()) return;
    fTarget = Ref<TEvoBitmap>::Share(target);
    target->DropEncoded();
    fPaint->Start(target->fPixels.get());
    fPainting = true;
    ApplyAll();
}

void TEvoPainter::BeginPaintMedia(const std::shared_ptr<AV::Frame>& frame,
                                  std::shared_ptr<AV::Frame>* result) {
    const std::lock_guard guard(fMutex);
    OpenSession();
    if (fPainting || !CanPaint()) return;
    const std::shared_ptr<AV::Frame> returned = fPaint->StartMedia(frame);
    try {
        fTarget = MakeRef<TEvoBitmap>(returned ? returned : frame, false, true);
    } catch (...) {
        fPaint->Stop();
        throw;
    }
    if (returned && result != nullptr) *result = returned;
    fPainting = true;
    ApplyAll();
}

void TEvoPainter::EndPaint() {
    const std::lock_guard guard(fMutex);
    if (fPainting) {
        fPaint->Stop();
        fPainting = false;
        fTarget.Reset();
        fTexture.reset();
    }
    CloseSession();
}

void TEvoPainter::ApplyAll() {
    ApplyPen();
    ApplyBrush();
    ApplyTextSettings();
}

void TEvoPainter::ApplyBrush() {
    if (!fPainting) return;
    const bool builtIn =
        fBrush->fType == btTexture && fBrush->fTexturePath.empty() && fBrush->fBuiltInTexture;
    fTexture = builtIn ? fBrush->fBuiltInTexture->Pixels() : nullptr;
    PushBrush(*fBrush, fTexture.get(), *fPaint);
    PushBrush(*fBrush, fTexture.get(), *fText);
}

float TEvoPainter::Scaled(float length) const {
    if (fUseTransform) fTransform->ScaleSize(length);
    return length;
}

void TEvoPainter::ApplyPen() {
    if (!fPainting) return;
    float width = Scaled(fPen->fWidth);
    if (!(width >= 1)) width = 1;
    fPaint->SetPenColor(fPen->fColor);
    fPaint->SetPenAlpha(fPen->fAlpha);
    fPaint->SetPenSize(width);
    fText->SetEdgeColor(fPen->fColor);
    fText->SetEdgeAlpha(fPen->fAlpha);
    // A transparent edge leaves no mark, but stroking the glyph outlines costs
    // more than the rest of the text.
    fText->SetEdgeVisible(fPen->fAlpha > 0);
    fText->SetEdgeDistance(TruncToInt32(width));
}

void TEvoPainter::ApplyTextSettings() {
    if (!fPainting) return;
    const TEvoTextSettings& settings = *fTextSettings;
    fText->SetFontName(settings.fFontName);
    fText->SetFontSize(Scaled(settings.fFontSize));
    fText->SetFontBold(settings.fBold);
    fText->SetFontItalic(settings.fItalic);
    fText->SetFontUnderline(settings.fUnderline);
    fText->SetFontStrikeout(settings.fStrikeout);
    fText->SetFormatAlignHorizontal(settings.fAlignH);
    fText->SetFormatAlignVertical(settings.fAlignV);
    fText->SetShadowVisible(settings.fShadowOn);
    fText->SetShadowColor(settings.fShadowColor);
    fText->SetShadowAlpha(settings.fShadowAlpha);
    fText->SetShadowBlur(TruncToInt32(Scaled(settings.fShadowBlur)));
    fText->SetShadowDistanceX(TruncToInt32(Scaled(settings.fShadowX)));
    fText->SetShadowDistanceY(TruncToInt32(Scaled(settings.fShadowY)));
}

void TEvoPainter::Map(float& x, float& y) const {
    if (fUseTransform) fTransform->Apply(x, y);
}

void TEvoPainter::DrawLine(float x1, float y1, float x2, float y2) {
    const std::lock_guard guard(fMutex);
    if (!fPainting) return;
    Map(x1, y1);
    Map(x2, y2);
    fPaint->DrawLine(x1, y1, x2, y2);
}

void TEvoPainter::DrawRectangle(bool fill, float x1, float y1, float x2, float y2) {
    const std::lock_guard guard(fMutex);
    if (!fPainting) return;
    Map(x1, y1);
    Map(x2, y2);
    fPaint->DrawRectangle(x1, y1, x2, y2, fill);
}

void TEvoPainter::DrawEllipse(bool fill, float x1, float y1, float x2, float y2) {
    const std::lock_guard guard(fMutex);
    if (!fPainting) return;
    Map(x1, y1);
    Map(x2, y2);
    fPaint->DrawEllipse(x1, y1, x2, y2, fill);
}

void TEvoPainter::DrawPie(bool fill, float x1, float y1, float x2, float y2, float start, float sweep) {
    const std::lock_guard guard(fMutex);
    if (!fPainting) return;
    Map(x1, y1);
    Map(x2, y2);
    fPaint->DrawPie(x1, y1, x2, y2, start, sweep, fill);
}

void TEvoPainter::DrawSector(bool fill, float x1, float y1, float x2, float y2, float start, float sweep,
                             float ratio) {
    const std::lock_guard guard(fMutex);
    if (!fPainting) return;
    Map(x1, y1);
    Map(x2, y2);
    fPaint->DrawSector(x1, y1, x2, y2, start, sweep, ratio, fill);
}

void TEvoPainter::DrawText(const std::string& text, float x1, float y1, float x2, float y2, float angle) {
    const std::lock_guard guard(fMutex);
    if (!fPainting) return;
    fText->SetFormatRotate(TruncToInt32(angle));
    Map(x1, y1);
    Map(x2, y2);
    fText->Draw(fTarget->fPixels.get(), text, TruncToInt32(x1), TruncToInt32(y1), TruncToInt32(x2),
                TruncToInt32(y2));
}

void TEvoPainter::DrawBitmap(TEvoBitmap* image, uint8_t alpha, float x1, float y1, float x2, float y2,
                             uint8_t scaleType) {
    const std::lock_guard guard(fMutex);
    if (!fPainting) return;
    Map(x1, y1);
    Map(x2, y2);
    if (image != nullptr && image->KeptPicture() != 0)
        image = KeptCopy(*image, DrawnKey({}, image->KeptPicture(), scaleType, x1, y1, x2, y2));
    DrawPixels(image, alpha, x1, y1, x2, y2, scaleType);
}

void TEvoPainter::DrawPixels(const TEvoBitmap* image, uint8_t alpha, float x1, float y1, float x2, float y2,
                             uint8_t scaleType) {
    fPaint->SetDrawImageScaleType(ScaleTypeCode(scaleType));
    fPaint->SetSettingsAlphMode(AV::kAlphaModeImageTimesBrush);
    fPaint->SetBrushAlpha1(alpha);
    const std::shared_ptr<const Platform::SafeArray> pixels = image != nullptr ? image->Pixels() : nullptr;
    fPaint->DrawImageScale(x1, y1, x2, y2, pixels.get());
    fPaint->SetBrushAlpha1(fBrush->fAlpha1);
}

bool TEvoPainter::DrawImageFile(const std::string& path, uint8_t alpha, float x1, float y1, float x2,
                                float y2, uint8_t scaleType) {
    const std::lock_guard guard(fMutex);
    if (!fPainting) return false;
    Map(x1, y1);
    Map(x2, y2);
    TEvoBitmap* const image = Picture(DrawnKey(path, 0, scaleType, x1, y1, x2, y2), true);
    if (image == nullptr) return false;
    DrawPixels(image, alpha, x1, y1, x2, y2, scaleType);
    return true;
}

TEvoBitmap* TEvoPainter::LoadImage(const std::string& path, bool loadWhenAbsent, bool keepFullSize) {
    const std::lock_guard guard(fMutex);
    return Picture({path, 0, keepFullSize ? PictureUse::kWhole : PictureUse::kReduced}, loadWhenAbsent);
}

TEvoBitmap* TEvoPainter::Picture(const PictureKey& key, bool loadWhenAbsent) {
    return Copy(key, Stamp(key.path), loadWhenAbsent,
                [&](const AV::ImageFile::SizeFor& sizeFor, std::unique_ptr<Platform::SafeArray>& pixels) {
                    if (fImageFile == nullptr) return false;
                    bool success = false;
                    const int32_t result = fImageFile->LoadImage(key.path, sizeFor, pixels, success);
                    return AVCheck(result, "fImageFile->LoadImage(Path, Pixels, Success)") && success;
                });
}

TEvoBitmap* TEvoPainter::KeptCopy(const TEvoBitmap& image, const PictureKey& key) {
    // The picture's number changes with its pixels, so every copy is current.
    return Copy(key, {}, true,
                [&](const AV::ImageFile::SizeFor& sizeFor, std::unique_ptr<Platform::SafeArray>& pixels) {
                    const Size size = sizeFor(
                        {static_cast<int32_t>(image.GetWidth()), static_cast<int32_t>(image.GetHeight())});
                    pixels = image.DecodeAt(size.width, size.height);
                    return pixels != nullptr;
                });
}

TEvoBitmap* TEvoPainter::Copy(const PictureKey& key, const FileStamp& stamp, bool loadWhenAbsent,
                              const PictureLoad& load) {
    bool changed = false;
    if (TEvoBitmap* const kept = Current(key, stamp, changed)) return kept;
    const PictureKey covering = CoveringKey(key);
    if (covering != key)
        if (TEvoBitmap* const kept = Current(covering, stamp, changed)) return kept;
    // A changed picture loads again, asked to or not.
    if (!loadWhenAbsent && !changed) return nullptr;
    bool large = false;
    const auto sizeFor = [&](Size held) {
        large = covering != key && IsLarge(held);
        return KeptSize(large ? covering : key, held);
    };
    Ref<TEvoBitmap> bitmap = MakeRef<TEvoBitmap>();
    if (!load(sizeFor, bitmap->fPixels) || bitmap->IsEmpty()) return nullptr;
    return Keep(large ? covering : key, std::move(bitmap), stamp);
}

TEvoBitmap* TEvoPainter::Current(const PictureKey& key, const FileStamp& stamp, bool& changed) {
    const CachedPicture* const kept = fImageCache.Find(key);
    if (kept == nullptr) return nullptr;
    if (IsCurrent(kept->stamp, stamp)) return kept->bitmap.Get();
    fImageCache.Erase(key);
    changed = true;
    return nullptr;
}

TEvoBitmap* TEvoPainter::Keep(const PictureKey& key, Ref<TEvoBitmap> bitmap, const FileStamp& stamp) {
    fUncached.Reset();
    if (const CachedPicture* const kept = fImageCache.Put(key, {bitmap, stamp})) return kept->bitmap.Get();
    fUncached = std::move(bitmap);
    return fUncached.Get();
}

void TEvoPainter::ClearImageCache() {
    const std::lock_guard guard(fMutex);
    fImageCache.Clear();
    fUncached.Reset();
}

int64_t TEvoPainter::ImageCacheBytes() {
    const std::lock_guard guard(fMutex);
    return fImageCache.Spent();
}

}  // namespace Evo
