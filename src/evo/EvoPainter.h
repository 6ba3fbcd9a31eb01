// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "evo/EvoBitmap.h"
#include "evo/EvoStyles.h"
#include "evo/EvoTransform.h"
#include "platform/RecentlyUsedCache.h"
#include "platform/av/Frame.h"
#include "platform/av/ImageFile.h"
#include "platform/av/ImagePaint.h"
#include "platform/av/ImagePlacement.h"
#include "platform/av/ImageTextStatic.h"

namespace Evo {

// The one drawing engine of the menu model. It keeps its own copies of a pen,
// brush and text settings (recording off) and a transform, draws into one
// target bitmap or video frame at a time through the drawing components, and
// caches copies of picture files and of the pictures documents keep, each at
// the size it is drawn at and cut to the part that shows on the target,
// within a budget of bytes. A large picture's copy serves every size up to
// the next powers of two (held to the target's sides when the rectangle fits
// in them), so that one drawn at many sizes is decoded once for each. Each
// paint is a round of the cache: it keeps what fits of the copies it draws,
// rather than dropping each one the next draw needs (see
// RecentlyUsedCache::BeginRound).
//
// The main thread and a build's worker share it. A paint session holds the
// painter's lock from the thread's first state or transform call (pen,
// brush, text settings, transform, push, begin) to the EndPaint or
// PopTransform that leaves it neither painting nor with a pushed transform,
// so the other thread waits for the whole session. State calls made under
// Lock open no session; bracket state changes outside a paint that way.
// LoadImage, DrawImageFile and ClearImageCache lock for themselves.
// Reference counted.
class TEvoPainter : public virtual IEvoShareObject {
public:
    // 256 MiB: the copies of a page of photos drawn at the size of a large
    // screen take a small part of it, and it is what the pictures of one
    // document may decode to at most.
    static constexpr int64_t kImageCacheBudget = int64_t{256} << 20;

    // What a copy of a picture is for: drawn into a rectangle of its size by
    // a scale type, given by LoadImage, or, for a large picture, drawn by any
    // scale type into any rectangle up to its size.
    enum class PictureUse : uint8_t { kStretch, kFit, kCover, kReduced, kWhole, kCovering };
    struct PictureKey {
        std::string path;
        // The kept picture's number (TEvoBitmap::KeptPicture) instead of a path.
        uint64_t kept = 0;
        PictureUse use = PictureUse::kWhole;
        int32_t width = 0;
        int32_t height = 0;
        // The part of the rectangle on the target, in whole pixels of width ×
        // height from its top left corner; all 0 when all of it is on it.
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;

        auto operator<=>(const PictureKey&) const = default;
    };
    // The file as it was read: its last change in whole seconds since 1970
    // and its bytes; -1 both when it is missing.
    struct FileStamp {
        int64_t age = -1;
        int64_t bytes = -1;
    };
    // The part of a copy cut to what shows: its pixels in the whole copy of
    // that size, top line first, and the picture's own size; no size for a
    // whole copy.
    struct PicturePart {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
        AV::ImageFile::Size whole;
        AV::ImageFile::Size picture;

        bool IsWhole() const { return whole.width == 0; }
    };
    struct CachedPicture {
        Ref<TEvoBitmap> bitmap;
        FileStamp stamp;
        PicturePart part;
    };

    // Components from the media backend; without one the painter cannot
    // paint or load.
    TEvoPainter();
    TEvoPainter(std::shared_ptr<AV::ImagePaint> paint, std::shared_ptr<AV::ImageTextStatic> text,
                std::shared_ptr<AV::ImageFile> imageFile, int64_t imageCacheBudget = kImageCacheBudget);
    ~TEvoPainter() override;
    TEvoPainter(const TEvoPainter&) = delete;
    TEvoPainter& operator=(const TEvoPainter&) = delete;

    // Whether coordinates and lengths pass through the transform.
    void SetUseTransform(bool use);
    bool GetUseTransform();
    // Copies the transform's offsets and scale.
    void SetTransform(const TEvoTransform* transform);
    void PushTransform();
    // Back to the last pushed transform; nothing when none is pushed.
    void PopTransform();
    void SetBrush(const TEvoBrush* brush);
    void SetPen(const TEvoPen* pen);
    void SetTextSettings(const TEvoTextSettings* settings);
    // The painter's own, not referenced.
    TEvoBrush* GetBrush();
    TEvoTransform* GetTransform();

    // Paints into the bitmap, referenced until EndPaint. Ignored while
    // painting and for a null target.
    void BeginPaint(TEvoBitmap* target);
    // Paints on a video frame that holds B, G, R, A rows; its alpha becomes
    // 255. When the component paints on a frame of its own, that frame is
    // the target and goes to result, if given; the caller then continues with
    // it. Ignored while painting.
    void BeginPaintMedia(const std::shared_ptr<AV::Frame>& frame, std::shared_ptr<AV::Frame>* result);
    void EndPaint();

    // Drawing; page coordinates; nothing while not painting. A rectangle is
    // given by two corners; angles in degrees, passed as they are.
    void DrawLine(float x1, float y1, float x2, float y2);
    void DrawRectangle(bool fill, float x1, float y1, float x2, float y2);
    void DrawEllipse(bool fill, float x1, float y1, float x2, float y2);
    void DrawPie(bool fill, float x1, float y1, float x2, float y2, float start, float sweep);
    void DrawSector(bool fill, float x1, float y1, float x2, float y2, float start, float sweep, float ratio);
    // UTF-8 text, turned by angle about the rectangle's centre.
    void DrawText(const std::string& text, float x1, float y1, float x2, float y2, float angle);
    // scaleType: 1 fit inside, 2 cover, anything else stretch. A picture a
    // document keeps is drawn from the cache's copy at the size drawn, and
    // not at all when none of the rectangle lies on the target.
    void DrawBitmap(TEvoBitmap* image, uint8_t alpha, float x1, float y1, float x2, float y2,
                    uint8_t scaleType);
    // From the cache's copy at the size drawn, never larger than the file's,
    // cut to the part on the target; or from a large picture's copy at the
    // next powers of two of that size (held to the target's sides when the
    // rectangle fits in them), when that copy has at most four times the
    // target's pixels. False while not painting or when the file gives no
    // picture; true, reading nothing, when none of the rectangle lies on the
    // target.
    bool DrawImageFile(const std::string& path, uint8_t alpha, float x1, float y1, float x2, float y2,
                       uint8_t scaleType);

    // The file's picture from the cache, loaded when the cache has none (and
    // loadWhenAbsent) or only one of an older file or one of another size.
    // Pictures over 4 MiB of pixels are reduced to 1024 on their longer side
    // unless keepFullSize. The cache owns the result: hold the painter's lock
    // from this call until the picture is used, or another thread may clear
    // the cache under it. Null when the file gives no picture.
    TEvoBitmap* LoadImage(const std::string& path, bool loadWhenAbsent, bool keepFullSize);
    void ClearImageCache();
    // What the cache's pictures cost, in bytes.
    int64_t ImageCacheBytes();

    // The painter's lock, recursive.
    void Lock();
    void Unlock();

private:
    void Setup();
    bool CanPaint() const { return fPaint != nullptr && fText != nullptr; }
    void OpenSession();
    void CloseSession();
    // Push the state to the components while painting.
    void ApplyBrush();
    void ApplyPen();
    void ApplyTextSettings();
    void ApplyAll();
    void Map(float& x, float& y) const;
    float Scaled(float length) const;

    // Reads a picture at the size a SizeFor gives for its own into pixels;
    // false when there is none.
    using PictureLoad = std::function<bool(const AV::ImageFile::SizeFor& sizeFor,
                                           std::unique_ptr<Platform::SafeArray>& pixels)>;
    // The copy a draw asks for, and the one of a large picture that would
    // serve it too, when that has at most coveringPixels.
    struct CopyRequest {
        PictureKey key;
        PictureKey covering;
        int64_t coveringPixels = 0;
    };

    // Whether any of the mapped rectangle lies on the target.
    bool OnTarget(const AV::Area& rect) const;
    // The request for a copy of the file or kept picture drawn by the scale
    // type into the mapped rectangle.
    CopyRequest DrawnRequest(const std::string& path, uint64_t kept, uint8_t scaleType,
                             const AV::Area& rect) const;
    // Draws the pixels into the rectangle, already mapped.
    void DrawPixels(const TEvoBitmap* image, uint8_t alpha, float x1, float y1, float x2, float y2,
                    uint8_t scaleType);
    // Draws the copy: a whole one as DrawPixels does, a part where it lies
    // in the picture placed in the rectangle, already mapped.
    void DrawCopy(const CachedPicture& copy, uint8_t alpha, float x1, float y1, float x2, float y2,
                  uint8_t scaleType);
    // The file's copy for the request.
    const CachedPicture* Picture(const CopyRequest& request, bool loadWhenAbsent);
    // The kept picture's copy for the request.
    const CachedPicture* KeptCopy(const TEvoBitmap& image, const CopyRequest& request);
    // The cache's copy for the request's key, or for a large picture the
    // covering one, when it is of the picture as stamped; else the one load
    // gives, cut to what shows, kept.
    const CachedPicture* Copy(const CopyRequest& request, const FileStamp& stamp, bool loadWhenAbsent,
                              const PictureLoad& load);
    // The cache's copy for key when it is of the picture as stamped; one of
    // an older picture goes, and changed tells so.
    const CachedPicture* Current(const PictureKey& key, const FileStamp& stamp, bool& changed);
    const CachedPicture* Keep(const PictureKey& key, CachedPicture copy);

    std::shared_ptr<AV::ImagePaint> fPaint;
    std::shared_ptr<AV::ImageFile> fImageFile;
    std::shared_ptr<AV::ImageTextStatic> fText;
    Ref<TEvoTransform> fTransform;
    Ref<TEvoBrush> fBrush;
    Ref<TEvoPen> fPen;
    Ref<TEvoTextSettings> fTextSettings;
    Ref<TEvoBitmap> fTarget;
    // The brush's built-in texture, alive while the components have it.
    std::shared_ptr<const Platform::SafeArray> fTexture;
    std::vector<TEvoTransform> fTransformStack;
    Platform::RecentlyUsedCache<PictureKey, CachedPicture> fImageCache;
    // The last copy made when the cache could not keep it, so that it lives
    // as long as LoadImage promises.
    CachedPicture fUncached;
    bool fPainting = false;
    bool fUseTransform = false;

    std::recursive_mutex fMutex;
    // The open session holds one level of fMutex.
    bool fSession = false;
    // Levels of Lock the holding thread has taken.
    int32_t fLocks = 0;
};

// Holds a painter's lock for its life.
class TEvoPainterLock {
public:
    explicit TEvoPainterLock(TEvoPainter* painter) : fPainter(painter) { fPainter->Lock(); }
    ~TEvoPainterLock() { fPainter->Unlock(); }
    TEvoPainterLock(const TEvoPainterLock&) = delete;
    TEvoPainterLock& operator=(const TEvoPainterLock&) = delete;

private:
    TEvoPainter* fPainter;
};

// The process's painter, made at start-up before the forms and released after
// the message loop; null before.
extern TEvoPainter* GlobalPainter;

}  // namespace Evo
