// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoPainter.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

#include "evo/EvoUtils.h"
#include "platform/av/Backend.h"
#include "platform/av/FailureReport.h"
#include "platform/av/Result.h"

namespace Evo {
namespace {

// Pictures with more pixel bytes than this are reduced in the cache.
constexpr int64_t kMaxCachedBytes = 0x400000;
// A square of this side at four bytes a pixel is 1024 * 1024 * 4 = 4194304 bytes, exactly
// kMaxCachedBytes.
constexpr int32_t kReducedSide = 1024;
// Beyond any side a picture may have.
constexpr float kMaxDrawnSide = 1 << 24;

using Size = AV::ImageFile::Size;

// Pixels of a drawn length, at least 1.
int32_t DrawnPixels(float length) {
    length = std::abs(length);
    // Written as a negation so that NaN also gives 1.
    if (!(length >= 1)) return 1;
    // The cap comes before the rounding, so a huge or infinite length still fits in 32 bits.
    return static_cast<int32_t>(std::lround(std::min(length, kMaxDrawnSide)));
}

// The picture reduced to kReducedSide on its longer side when it has more
// than kMaxCachedBytes of pixels; a very thin one keeps one pixel across.
Size Reduced(Size held) {
    // Widened to 64 bits first, as the byte count of a large picture would overflow 32.
    const int64_t width = held.width;
    const int64_t height = held.height;
    if (width * height * 4 <= kMaxCachedBytes) return held;
    // A 4000 × 2000 picture has 32000000 bytes and aspect 2, so it becomes 1024 × 512.
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    Size reduced{kReducedSide, kReducedSide};
    if (width < height)
        reduced.width = TruncToInt32(aspect * kReducedSide);
    else
        reduced.height = TruncToInt32(kReducedSide / aspect);
    // At 3000000 × 1 the height truncates to 0 and is raised to 1 here.
    return {std::max(reduced.width, 1), std::max(reduced.height, 1)};
}

// The picture scaled by factor, when that makes it smaller.
Size ScaledDown(Size held, double factor) {
    // Pictures are never enlarged in the cache; a NaN factor also leaves the size alone.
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
    // An empty size would divide by zero below, so it goes back unchanged.
    if (held.width < 1 || held.height < 1) return held;
    const double across = static_cast<double>(key.width) / held.width;
    const double down = static_cast<double>(key.height) / held.height;
    // The use decides which ratio counts. For a 400 × 800 picture drawn into 200 × 200, across is
    // 0.5 and down is 0.25: kFit takes the smaller and keeps 100 × 200, inside the rectangle;
    // kCover takes the larger and keeps 200 × 400, which fills it.
    switch (key.use) {
        case Use::kStretch:
            // Stretching ignores the aspect, so each side is limited on its own.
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

int64_t PixelCount(Size size) {
    return int64_t{size.width} * size.height;
}

// Whether a picture of the size is too large to decode at each size drawn.
bool IsLarge(Size held) {
    return PixelCount(held) * 4 > kMaxCachedBytes;
}

// The sides of a large picture's copy that serves drawing it into sides up
// to the next powers of two of width × height, held to the target's sides
// when the rectangle fits in them.
Size CoveringSides(int32_t width, int32_t height, uint32_t targetWidth, uint32_t targetHeight) {
    // Rounding up lets nearby sizes share one copy: each length from 257 to 512 gives 512, so a
    // picture that grows or shrinks slowly is not decoded again at each step.
    const auto side = [](int32_t length) {
        return static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(length)));
    };
    // A rectangle larger than the target in either direction keeps the plain powers of two, since
    // the target's sides would be too small for it.
    if (static_cast<uint32_t>(width) > targetWidth || static_cast<uint32_t>(height) > targetHeight)
        return {side(width), side(height)};
    // On a 1920 × 1080 target, 1100 × 900 rounds to 2048 × 1024 and is held to 1920 × 1024.
    return {std::min(side(width), static_cast<int32_t>(targetWidth)),
            std::min(side(height), static_cast<int32_t>(targetHeight))};
}

// The whole pixels [first, last) of side pixels that lie over [0, limit]
// for an edge drawn from start to end.
std::pair<int32_t, int32_t> SpanOnTarget(double start, double end, double limit, int32_t side) {
    const double length = end - start;
    // An edge without length has no scale, so the whole side counts as shown.
    if (!(length > 0)) return {0, side};
    // With start -50, end 150, limit 100 and side 200 the scale is 1, and the span is [50, 150):
    // the first 50 pixels lie before the target and the last 50 beyond it.
    const double scale = side / length;
    const auto pixel = [side](double at) {
        // Clamped before the cast, so the result stays within 0 and side.
        return static_cast<int32_t>(std::clamp(at, 0.0, static_cast<double>(side)));
    };
    return {pixel(std::floor((std::max(start, 0.0) - start) * scale)),
            pixel(std::ceil((std::min(end, limit) - start) * scale))};
}

// The first and last whole pixels of a copy of pixels across that show
// through [from, to] of a picture placed from start over length: one more
// each side, as smoothing reads the pixels beside those drawn, and at least
// one.
std::pair<int32_t, int32_t> ShownPixels(double from, double to, double start, double length, int32_t pixels) {
    // 100 pixels placed from 0 over a length of 200 have scale 0.5. The stretch from 50 to 100
    // covers pixels 25 to 50, and the extra pixel on each side makes it [24, 51).
    const double scale = pixels / length;
    const auto pixel = [pixels](double at) {
        return static_cast<int32_t>(std::clamp(at, 0.0, static_cast<double>(pixels)));
    };
    // Held to the last pixel, so that first + 1 is still within the copy when nothing of it shows.
    const int32_t first = std::min(pixel(std::floor((from - start) * scale) - 1), pixels - 1);
    return {first, std::max(pixel(std::ceil((to - start) * scale) + 1), first + 1)};
}

int32_t UseCode(TEvoPainter::PictureUse use) {
    if (use == TEvoPainter::PictureUse::kFit) return AV::kScaleFit;
    if (use == TEvoPainter::PictureUse::kCover) return AV::kScaleCover;
    return AV::kScaleStretch;
}

// True for the uses whose width and height are those of a real drawn rectangle. Copies for the
// other uses serve more than one rectangle or none, so Copy doesn't cut them.
bool IsDrawn(TEvoPainter::PictureUse use) {
    using Use = TEvoPainter::PictureUse;
    return use == Use::kStretch || use == Use::kFit || use == Use::kCover;
}

// Whole pixels of a copy, top line first.
struct PixelBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The pixels of a copy of the size that show through the key's window, for
// a picture of its own size held.
PixelBox Shown(const TEvoPainter::PictureKey& key, Size held, Size copy) {
    // Four zeros stand for the whole rectangle: DrawnRequest fills in the window only when part of
    // the picture falls outside the target.
    const bool whole = key.left == 0 && key.top == 0 && key.right == 0 && key.bottom == 0;
    const AV::Area window =
        whole ? AV::Area{0, 0, static_cast<double>(key.width), static_cast<double>(key.height)}
              : AV::Area{static_cast<double>(key.left), static_cast<double>(key.top),
                         static_cast<double>(key.right), static_cast<double>(key.bottom)};
    // The picture is placed in a rectangle that starts at 0, 0, because the key's window is
    // measured from there too. The picture's own size is used, not the copy's, whose rounded sides
    // may have a slightly different aspect.
    const AV::Area placed =
        AV::PlaceImage({0, 0, static_cast<double>(key.width), static_cast<double>(key.height)}, held.width,
                       held.height, UseCode(key.use));
    const auto [left, right] =
        ShownPixels(window.left, window.right, placed.left, placed.Width(), copy.width);
    const auto [top, bottom] =
        ShownPixels(window.top, window.bottom, placed.top, placed.Height(), copy.height);
    return {left, top, right, bottom};
}

// The box of the pixels of the size, which hold rows bottom line first.
std::unique_ptr<Platform::SafeArray> CutPixels(const Platform::SafeArray& pixels, Size size,
                                               const PixelBox& box) {
    auto part = Platform::CreateImageSafeArray(box.right - box.left, box.bottom - box.top);
    if (part == nullptr) return nullptr;
    // Four bytes a pixel, with no padding between rows.
    const size_t row = static_cast<size_t>(box.right - box.left) * 4;
    for (int32_t line = box.top; line < box.bottom; ++line) {
        const size_t from = (static_cast<size_t>(size.height - 1 - line) * static_cast<size_t>(size.width) +
                             static_cast<size_t>(box.left)) *
                            4;
        std::memcpy(part->Data() + static_cast<size_t>(box.bottom - 1 - line) * row, pixels.Data() + from,
                    row);
    }
    return part;
}

// Cuts the copy of a picture of its own size held to what shows through the
// key's window; a copy that shows whole stays as it is.
void CutToShown(TEvoPainter::CachedPicture& copy, const TEvoPainter::PictureKey& key, Size held) {
    Platform::SafeArray* const pixels = copy.bitmap->fPixels.get();
    Size size;
    // Without both sizes the visible part can't be worked out, and the copy stays whole.
    if (held.width < 1 || held.height < 1 || !Platform::GetWholeImageSize(pixels, size.width, size.height))
        return;
    const PixelBox box = Shown(key, held, size);
    // Nothing to cut, so the pixels are not copied and the part stays marked as whole.
    if (box.left == 0 && box.top == 0 && box.right == size.width && box.bottom == size.height) return;
    std::unique_ptr<Platform::SafeArray> part = CutPixels(*pixels, size, box);
    // If the smaller array can't be made, the uncut copy still draws correctly.
    if (part == nullptr) return;
    // This frees the array that pixels points to, so CutPixels has to be finished with it.
    copy.bitmap->fPixels = std::move(part);
    // The box alone is not enough to draw the part: DrawCopy also needs the size of the copy
    // before the cut and the picture's own size to find where the part belongs.
    copy.part = {box.left, box.top, box.right, box.bottom, size, held};
}

// The file as it is now.
TEvoPainter::FileStamp Stamp(const std::string& path) {
    namespace fs = std::filesystem;
    // The overloads with an error code don't throw. A failure at any step gives the same default
    // stamp as a missing file, even if the file disappears between two calls.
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
    // With equal sizes, a copy stamped 100 is current for a file stamped 90 and out of date for
    // one stamped 110. A different size makes it out of date whatever the times say.
    return now.age < 0 || (kept.age >= now.age && kept.bytes == now.bytes);
}

// The cache's budget is counted in these units: bytes of pixels plus the length of the path. A
// 1024 × 1024 copy with a path of 20 characters costs 4194324.
int64_t CachedCost(const TEvoPainter::PictureKey& key, const TEvoPainter::CachedPicture& picture) {
    return static_cast<int64_t>(key.path.size()) +
           int64_t{picture.bitmap->GetWidth()} * picture.bitmap->GetHeight() * 4;
}

// Has to agree with ScaleTypeCode and UseCode. A copy is cut by the use in its key but drawn by
// the scale type, and if the two differed the cut part would land in the wrong place.
TEvoPainter::PictureUse DrawnUse(uint8_t scaleType) {
    if (scaleType == 1) return TEvoPainter::PictureUse::kFit;
    if (scaleType == 2) return TEvoPainter::PictureUse::kCover;
    return TEvoPainter::PictureUse::kStretch;
}

// The rectangle by two corners, left and top the smaller.
AV::Area Corners(float x1, float y1, float x2, float y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

int32_t ScaleTypeCode(uint8_t scaleType) {
    if (scaleType == 1) return AV::kScaleFit;
    if (scaleType == 2) return AV::kScaleCover;
    return AV::kScaleStretch;
}

// texture: the pixels of the brush's built-in texture.
void PushBrush(const TEvoBrush& brush, const Platform::SafeArray* texture, AV::ImageBrush& component) {
    // Gradients and hatches use both colours with their alphas; a solid brush sets just the first
    // pair.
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
            // The component has one number for type and style together, so the style is added to
            // the base of its group. Hatches work the same way.
            component.SetBrushType(AV::kBrushGradient + brush.fGradient);
            colours();
            break;
        case btHatch:
            component.SetBrushType(AV::kBrushHatch + brush.fHatch);
            colours();
            break;
        case btTexture:
            component.SetBrushType(AV::kBrushTexture);
            // A path takes precedence over a built-in texture; ApplyBrush tests in the same order
            // when it picks the pixels.
            if (!brush.fTexturePath.empty()) {
                component.SetBrushTexturePath(brush.fTexturePath);
            } else if (const TEvoBitmap* const bitmap = brush.fBuiltInTexture.Get()) {
                // The address names the texture for as long as it lives.
                component.SetBrushTexture(std::to_string(reinterpret_cast<intptr_t>(bitmap)), texture);
            } else {
                component.SetBrushTexturePath("");
            }
            // Textures have no alpha of their own in the brush and take that of the first colour.
            component.SetBrushTextureAlpha(brush.fAlpha1);
            break;
        default:
            break;
    }
}

}  // namespace

TEvoPainter* GlobalPainter = nullptr;

// Without a current backend the three components stay null; Setup and Picture check for that
// before using theirs.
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

// Shared by both constructors, and run after the components are set because it already configures
// fPaint.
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

// Holds the painter across several calls. While the count is above zero OpenSession does nothing,
// so the caller's Unlock decides when the painter is free, not EndPaint.
void TEvoPainter::Lock() {
    fMutex.lock();
    ++fLocks;
}

void TEvoPainter::Unlock() {
    // Lowered while the mutex is still held, as the mutex guards the count.
    --fLocks;
    fMutex.unlock();
}

// Takes the mutex once more than the calling method's own guard does, so the thread keeps the
// painter after that method returns. This relies on the mutex being recursive. A session takes a
// single extra lock however many setters run, and CloseSession gives it back.
void TEvoPainter::OpenSession() {
    if (fSession || fLocks > 0) return;
    fMutex.lock();
    fSession = true;
}

void TEvoPainter::CloseSession() {
    // The session lasts while painting is on or a transform is pushed. If EndPaint comes before
    // the last PopTransform, it is PopTransform that releases the painter.
    if (!fSession || fPainting || !fTransformStack.empty()) return;
    // Cleared before unlocking, because another thread may enter as soon as the mutex is free.
    fSession = false;
    fMutex.unlock();
}

void TEvoPainter::SetUseTransform(bool use) {
    const std::lock_guard guard(fMutex);
    OpenSession();
    if (use == fUseTransform) return;
    fUseTransform = use;
    // Pen width, font size and shadow lengths reach the components already scaled, so they have to
    // be sent again when scaling is switched.
    ApplyTextSettings();
    ApplyBrush();
    ApplyPen();
}

// Reading takes the lock for the moment and opens no session, so it needs no EndPaint afterwards.
bool TEvoPainter::GetUseTransform() {
    const std::lock_guard guard(fMutex);
    return fUseTransform;
}

void TEvoPainter::SetTransform(const TEvoTransform* transform) {
    const std::lock_guard guard(fMutex);
    OpenSession();
    fTransform->Assign(transform);
    // Points are mapped at each draw, but lengths were scaled with the old transform and are sent
    // again.
    ApplyTextSettings();
    ApplyBrush();
    ApplyPen();
}

void TEvoPainter::PushTransform() {
    const std::lock_guard guard(fMutex);
    OpenSession();
    // A copy is stored, so later changes to the current transform don't touch it. From here the
    // session stays open until the stack is empty.
    fTransformStack.push_back(*fTransform);
}

void TEvoPainter::PopTransform() {
    const std::lock_guard guard(fMutex);
    if (!fTransformStack.empty()) {
        // Assigned before pop_back, which destroys the entry being read.
        fTransform->Assign(&fTransformStack.back());
        fTransformStack.pop_back();
        ApplyBrush();
        ApplyPen();
        ApplyTextSettings();
    }
    // Also reached with an empty stack, where it ends a session that a setter opened outside
    // painting.
    CloseSession();
}

// Outside painting the brush is just stored, as ApplyBrush returns at once; BeginPaint sends it
// later through ApplyAll. SetPen and SetTextSettings work the same way.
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

// Gives out the painter's own brush, not a copy. A change made through the pointer reaches the
// components when ApplyBrush next runs.
TEvoBrush* TEvoPainter::GetBrush() {
    const std::lock_guard guard(fMutex);
    return fBrush.Get();
}

// Also the painter's own object. Changes made through it move the points of the next draw, while
// pen and text sizes follow when they are next applied.
TEvoTransform* TEvoPainter::GetTransform() {
    const std::lock_guard guard(fMutex);
    return fTransform.Get();
}

void TEvoPainter::BeginPaint(TEvoBitmap* target) {
    const std::lock_guard guard(fMutex);
    OpenSession();
    // A refused call still leaves the session open, so EndPaint is needed after it as well.
    if (fPainting || target == nullptr || !CanPaint()) return;
    // Keeps the target alive until EndPaint, since fPaint works on its pixel array.
    fTarget = Ref<TEvoBitmap>::Share(target);
    target->DropEncoded();
    fPaint->Start(target->fPixels.get());
    fPainting = true;
    fImageCache.BeginRound(reinterpret_cast<uintptr_t>(target));
    // Whatever was set before painting began has not reached the components yet.
    ApplyAll();
}

void TEvoPainter::BeginPaintMedia(const std::shared_ptr<AV::Frame>& frame,
                                  std::shared_ptr<AV::Frame>* result) {
    const std::lock_guard guard(fMutex);
    OpenSession();
    if (fPainting || !CanPaint()) return;
    // The backend may answer with a different frame. That one then becomes the target and is
    // passed to the caller through result; otherwise painting goes to the frame given.
    const std::shared_ptr<AV::Frame> returned = fPaint->StartMedia(frame);
    try {
        fTarget = MakeRef<TEvoBitmap>(returned ? returned : frame, false, true);
    } catch (...) {
        // StartMedia has already run but fPainting is still false, so EndPaint would not stop it.
        fPaint->Stop();
        throw;
    }
    if (returned && result != nullptr) *result = returned;
    fPainting = true;
    fImageCache.BeginRound(reinterpret_cast<uintptr_t>(frame.get()));
    ApplyAll();
}

void TEvoPainter::EndPaint() {
    const std::lock_guard guard(fMutex);
    if (fPainting) {
        // Stopped before the target and the texture are released, as fPaint has been given
        // pointers into both.
        fPaint->Stop();
        fPainting = false;
        fTarget.Reset();
        fTexture.reset();
    }
    // Outside the condition, so that a session opened by setters alone is ended too.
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
    // The components get a bare pointer, so the shared pixels are held here until the next
    // ApplyBrush or EndPaint.
    fTexture = builtIn ? fBrush->fBuiltInTexture->Pixels() : nullptr;
    PushBrush(*fBrush, fTexture.get(), *fPaint);
    // Text is filled with the same brush as shapes, so both components are kept alike.
    PushBrush(*fBrush, fTexture.get(), *fText);
}

float TEvoPainter::Scaled(float length) const {
    if (fUseTransform) fTransform->ScaleSize(length);
    return length;
}

void TEvoPainter::ApplyPen() {
    if (!fPainting) return;
    float width = Scaled(fPen->fWidth);
    // Lines are at least one pixel wide, and NaN becomes 1 too. A width of 2.7 stays 2.7 for the
    // pen, but the text edge below takes it truncated to 2.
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
    // The size is scaled here because DrawText maps the corners of the text's rectangle and
    // nothing else.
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
    // Truncated after scaling, so a scaled blur of 1.5 becomes 1. The two distances are treated
    // the same way.
    fText->SetShadowBlur(TruncToInt32(Scaled(settings.fShadowBlur)));
    fText->SetShadowDistanceX(TruncToInt32(Scaled(settings.fShadowX)));
    fText->SetShadowDistanceY(TruncToInt32(Scaled(settings.fShadowY)));
}

// Changes the coordinates in place. The drawing methods take theirs by value, so their callers'
// variables are not affected.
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

// Just two opposite corners are mapped, so the result is still an upright rectangle whatever the
// transform. Ellipses, pies, sectors, text and pictures are placed the same way.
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

// The angles are passed on as given; the transform affects the bounding rectangle alone.
void TEvoPainter::DrawPie(bool fill, float x1, float y1, float x2, float y2, float start, float sweep) {
    const std::lock_guard guard(fMutex);
    if (!fPainting) return;
    Map(x1, y1);
    Map(x2, y2);
    fPaint->DrawPie(x1, y1, x2, y2, start, sweep, fill);
}

// As with DrawPie, the angles skip the transform, and so does the ratio.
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
    // The rotation stays set in fText, so each call sets its own. Fractions are dropped: 45.9
    // becomes 45.
    fText->SetFormatRotate(TruncToInt32(angle));
    Map(x1, y1);
    Map(x2, y2);
    // Text goes straight into the target's pixel array through fText, not through fPaint.
    fText->Draw(fTarget->fPixels.get(), text, TruncToInt32(x1), TruncToInt32(y1), TruncToInt32(x2),
                TruncToInt32(y2));
}

void TEvoPainter::DrawBitmap(TEvoBitmap* image, uint8_t alpha, float x1, float y1, float x2, float y2,
                             uint8_t scaleType) {
    const std::lock_guard guard(fMutex);
    if (!fPainting) return;
    Map(x1, y1);
    Map(x2, y2);
    // A bitmap with no kept picture is drawn from its pixels at once. One with a number goes
    // through the cache and is decoded near the size it is drawn at.
    if (image == nullptr || image->KeptPicture() == 0) {
        DrawPixels(image, alpha, x1, y1, x2, y2, scaleType);
        return;
    }
    const AV::Area rect = Corners(x1, y1, x2, y2);
    // Tested before looking for a copy, so a picture out of sight costs no decoding.
    if (!OnTarget(rect)) return;
    if (const CachedPicture* const copy =
            KeptCopy(*image, DrawnRequest({}, image->KeptPicture(), scaleType, rect)))
        DrawCopy(*copy, alpha, x1, y1, x2, y2, scaleType);
    else
        DrawPixels(nullptr, alpha, x1, y1, x2, y2, scaleType);
}

bool TEvoPainter::OnTarget(const AV::Area& rect) const {
    // Infinite or NaN edges are refused first, because the sizes and spans worked out later need
    // finite numbers.
    for (const double edge : {rect.left, rect.top, rect.right, rect.bottom})
        if (!std::isfinite(edge)) return false;
    return rect.right >= 0 && rect.bottom >= 0 && rect.left <= fTarget->GetWidth() &&
           rect.top <= fTarget->GetHeight();
}

TEvoPainter::CopyRequest TEvoPainter::DrawnRequest(const std::string& path, uint64_t kept, uint8_t scaleType,
                                                   const AV::Area& rect) const {
    const uint32_t targetWidth = fTarget->GetWidth();
    const uint32_t targetHeight = fTarget->GetHeight();
    // The path identifies a file and the kept number a bitmap's picture; callers fill in one and
    // leave the other empty or 0.
    PictureKey key{path, kept, DrawnUse(scaleType), DrawnPixels(rect.Width()), DrawnPixels(rect.Height())};
    const auto [left, right] = SpanOnTarget(rect.left, rect.right, targetWidth, key.width);
    const auto [top, bottom] = SpanOnTarget(rect.top, rect.bottom, targetHeight, key.height);
    // A picture wholly on the target leaves the window at zero, so moving it about finds the same
    // copy. One drawn from -50 to 150 across a target 100 wide has width 200 and the window 50 to
    // 150, which changes as it moves.
    if (left != 0 || top != 0 || right != key.width || bottom != key.height) {
        key.left = left;
        key.top = top;
        key.right = right;
        key.bottom = bottom;
    }
    const Size sides = CoveringSides(key.width, key.height, targetWidth, targetHeight);
    // Has no window, so the copy serves the picture wherever it is drawn.
    const PictureKey covering{path, kept, PictureUse::kCovering, sides.width, sides.height};
    // The most pixels a covering copy may have: four times the target's, or 8294400 for 1920 ×
    // 1080.
    return {key, covering, 4 * int64_t{targetWidth} * targetHeight};
}

void TEvoPainter::DrawPixels(const TEvoBitmap* image, uint8_t alpha, float x1, float y1, float x2, float y2,
                             uint8_t scaleType) {
    fPaint->SetDrawImageScaleType(ScaleTypeCode(scaleType));
    fPaint->SetSettingsAlphMode(AV::kAlphaModeImageTimesBrush);
    // The picture's alpha is passed through the brush's first alpha, which the chosen mode
    // multiplies into the image.
    fPaint->SetBrushAlpha1(alpha);
    // Held in a local so that the pixels outlive the draw call.
    const std::shared_ptr<const Platform::SafeArray> pixels = image != nullptr ? image->Pixels() : nullptr;
    fPaint->DrawImageScale(x1, y1, x2, y2, pixels.get());
    // Put back to the brush's own value, or the next filled shape would be drawn with the
    // picture's alpha.
    fPaint->SetBrushAlpha1(fBrush->fAlpha1);
}

void TEvoPainter::DrawCopy(const CachedPicture& copy, uint8_t alpha, float x1, float y1, float x2, float y2,
                           uint8_t scaleType) {
    // An uncut copy fills the rectangle by the ordinary scaling; a cut one has to be put where its
    // pixels would have been.
    if (copy.part.IsWhole()) {
        DrawPixels(copy.bitmap.Get(), alpha, x1, y1, x2, y2, scaleType);
        return;
    }
    const AV::Area rect = Corners(x1, y1, x2, y2);
    const PicturePart& part = copy.part;
    // Placed by the picture's own size, as in Shown when the part was cut, so the part lines up
    // with where the whole would be.
    const AV::Area placed =
        AV::PlaceImage(rect, part.picture.width, part.picture.height, ScaleTypeCode(scaleType));
    // Where a pixel's edge of the whole copy lies.
    const auto across = [&](int32_t pixel) {
        // With 100 pixels placed from 0 over 200, a part from 24 to 51 is drawn from 48 to 102.
        return placed.left + placed.Width() * pixel / part.whole.width;
    };
    const auto down = [&](int32_t pixel) { return placed.top + placed.Height() * pixel / part.whole.height; };
    fPaint->SetSettingsAlphMode(AV::kAlphaModeImageTimesBrush);
    fPaint->SetBrushAlpha1(alpha);
    // The clip to the drawn rectangle hides the extra pixels kept for smoothing and whatever a
    // covering picture has beyond the edges.
    fPaint->DrawImageClipped(across(part.left), down(part.top), across(part.right), down(part.bottom),
                             rect.left, rect.top, rect.right, rect.bottom, copy.bitmap->Pixels().get());
    fPaint->SetBrushAlpha1(fBrush->fAlpha1);
}

bool TEvoPainter::DrawImageFile(const std::string& path, uint8_t alpha, float x1, float y1, float x2,
                                float y2, uint8_t scaleType) {
    const std::lock_guard guard(fMutex);
    if (!fPainting) return false;
    Map(x1, y1);
    Map(x2, y2);
    const AV::Area rect = Corners(x1, y1, x2, y2);
    // Nothing would show, which counts as success; the file is neither looked up nor read.
    if (!OnTarget(rect)) return true;
    const CachedPicture* const copy = Picture(DrawnRequest(path, 0, scaleType, rect), true);
    if (copy == nullptr) return false;
    DrawCopy(*copy, alpha, x1, y1, x2, y2, scaleType);
    return true;
}

TEvoBitmap* TEvoPainter::LoadImage(const std::string& path, bool loadWhenAbsent, bool keepFullSize) {
    const std::lock_guard guard(fMutex);
    // Width and height stay unset, as KeptSize doesn't use them for these two uses. Full and
    // reduced copies have separate keys and can be cached side by side.
    const PictureKey key{path, 0, keepFullSize ? PictureUse::kWhole : PictureUse::kReduced};
    // The same key twice rules out a covering copy.
    const CachedPicture* const copy = Picture({key, key}, loadWhenAbsent);
    // The cache or fUncached owns the bitmap, and a later load or ClearImageCache may release it,
    // so a caller that keeps it longer needs its own reference.
    return copy != nullptr ? copy->bitmap.Get() : nullptr;
}

const TEvoPainter::CachedPicture* TEvoPainter::Picture(const CopyRequest& request, bool loadWhenAbsent) {
    const std::string& path = request.key.path;
    // The stamp is taken before the file is read. If the file changes in between, the copy carries
    // the older stamp and is loaded again next time.
    return Copy(request, Stamp(path), loadWhenAbsent,
                [&](const AV::ImageFile::SizeFor& sizeFor, std::unique_ptr<Platform::SafeArray>& pixels) {
                    if (fImageFile == nullptr) return false;
                    bool success = false;
                    const int32_t result = fImageFile->LoadImage(path, sizeFor, pixels, success);
                    // The result code and the success flag are separate answers, and both must be
                    // good.
                    return AVCheck(result, "fImageFile->LoadImage(Path, Pixels, Success)") && success;
                });
}

const TEvoPainter::CachedPicture* TEvoPainter::KeptCopy(const TEvoBitmap& image, const CopyRequest& request) {
    // The picture's number changes with its pixels, so every copy is current.
    return Copy(request, {}, true,
                [&](const AV::ImageFile::SizeFor& sizeFor, std::unique_ptr<Platform::SafeArray>& pixels) {
                    // Besides giving the size, this call tells Copy the picture's own size and
                    // lets it choose the key, so it has to come before decoding.
                    const Size size = sizeFor(
                        {static_cast<int32_t>(image.GetWidth()), static_cast<int32_t>(image.GetHeight())});
                    pixels = image.DecodeAt(size.width, size.height);
                    return pixels != nullptr;
                });
}

const TEvoPainter::CachedPicture* TEvoPainter::Copy(const CopyRequest& request, const FileStamp& stamp,
                                                    bool loadWhenAbsent, const PictureLoad& load) {
    const PictureKey& key = request.key;
    const PictureKey& covering = request.covering;
    bool changed = false;
    // The exact copy is tried first, then the covering one. Either being out of date sets changed.
    if (const CachedPicture* const kept = Current(key, stamp, changed)) return kept;
    if (covering != key)
        if (const CachedPicture* const kept = Current(covering, stamp, changed)) return kept;
    // A changed picture loads again, asked to or not.
    if (!loadWhenAbsent && !changed) return nullptr;
    bool large = false;
    Size picture;
    const auto sizeFor = [&](Size held) {
        picture = held;
        // A 6000 × 4000 picture fitted into 900 × 600 on a 1920 × 1080 target has covering sides
        // 1024 × 1024, so factor 0.256 and a copy of 1536 × 1024. Its 1572864 pixels are under the
        // limit of 8294400, so that copy is made and serves other sizes too. Above the limit the
        // picture is decoded for this rectangle alone.
        large = covering != key && IsLarge(held) &&
                PixelCount(KeptSize(covering, held)) <= request.coveringPixels;
        return KeptSize(large ? covering : key, held);
    };
    CachedPicture copy{MakeRef<TEvoBitmap>(), stamp, {}};
    // A failure is not remembered, so the next request tries again.
    if (!load(sizeFor, copy.bitmap->fPixels) || copy.bitmap->IsEmpty()) return nullptr;
    // A covering copy stays whole because other rectangles will use it.
    if (!large && IsDrawn(key.use)) CutToShown(copy, key, picture);
    // Has to be the key sizeFor chose, or later lookups would find a copy of the wrong size.
    return Keep(large ? covering : key, std::move(copy));
}

const TEvoPainter::CachedPicture* TEvoPainter::Current(const PictureKey& key, const FileStamp& stamp,
                                                       bool& changed) {
    const CachedPicture* const kept = fImageCache.Find(key);
    if (kept == nullptr) return nullptr;
    if (IsCurrent(kept->stamp, stamp)) return kept;
    // Removed even if the load that follows fails, so an outdated picture is not shown again. Copy
    // learns of it through changed and reloads even when told not to load absent pictures.
    fImageCache.Erase(key);
    changed = true;
    return nullptr;
}

const TEvoPainter::CachedPicture* TEvoPainter::Keep(const PictureKey& key, CachedPicture copy) {
    // Lets go of the last picture that didn't fit before storing another, which ends the life of
    // pointers to it.
    fUncached = {};
    // Put returns null when it doesn't keep the copy. The copy is passed without a move, so it is
    // still intact for fUncached, and the caller gets a usable picture either way.
    if (const CachedPicture* const kept = fImageCache.Put(key, copy)) return kept;
    fUncached = std::move(copy);
    return &fUncached;
}

void TEvoPainter::ClearImageCache() {
    const std::lock_guard guard(fMutex);
    fImageCache.Clear();
    // The picture held outside the cache goes too, so no pointer from DrawImageFile's or
    // LoadImage's copies outlives this call.
    fUncached = {};
}

// Counted by CachedCost, so paths are included; a picture held in fUncached is not.
int64_t TEvoPainter::ImageCacheBytes() {
    const std::lock_guard guard(fMutex);
    return fImageCache.Spent();
}

}  // namespace Evo
