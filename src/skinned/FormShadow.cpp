// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/FormShadow.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <utility>

#include "skinned/ControlSkinRecords.h"

namespace {

// Turns a small image and mask into a shadow that follows a form. The pictures, corners and
// spacings come from a skin record or from the caller; UpdateShadowData bakes them into
// premultiplied pixels, RenderShadow stretches those to the form's frame plus spacings, and
// UpdateShadow passes the result to the surface. Form events enter through eventFilter and lead to
// UpdateShadow alone, while changed settings rebuild the pixels first. UpdateShadow does nothing
// until Initialize has attached to the form.
constexpr int kUpdateDelayMs = 5;

// A shadow beside a form that fills the screen, or is not on it, only gets in the way.
bool FormHidden(const QWidget& form) {
    return !form.isVisible() ||
           (form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

// One axis of the nine-slice: the far corner is copied, the band between the
// corners repeats the line just past the near corner. Clamped because the
// corners come from a skin file the user may have written.
int SourceIndex(int pos, int length, int sourceLength, int nearCorner, int farCorner) {
    // With length 100, sourceLength 20 and both corners 5, position 3 stays 3, position 50 gives
    // 6, and position 96 gives 96 + (20 - 100) = 16. The far corner is tested first, so it wins
    // where a short length makes the corners overlap.
    int source = pos;
    if (pos > length - farCorner) {
        source = pos + (sourceLength - length);
    } else if (pos > nearCorner) {
        source = nearCorner + 1;
    }
    return std::clamp(source, 0, sourceLength - 1);
}

// The right and bottom corners are what lies beyond rb.
QMargins Corners(QSize mask, Platform::POINT lt, Platform::POINT rb) {
    // A mask 20 wide with rb.x at 15 gives a right corner of 5.
    return {lt.x, lt.y, mask.width() - rb.x, mask.height() - rb.y};
}

}  // namespace

TNCTFormShadow::TNCTFormShadow(QWidget* owner, std::unique_ptr<ShadowSurface> surface)
    : QObject(owner), fSurface(std::move(surface)) {
    // Each start() begins the delay anew, so a burst of deferred updates ends in one render.
    fUpdateTimer.setSingleShot(true);
    fUpdateTimer.setInterval(kUpdateDelayMs);
    connect(&fUpdateTimer, &QTimer::timeout, this, &TNCTFormShadow::OnUpdateTimer);
    // No skin is set yet, so there are no pictures and Initialize attaches to the form without
    // showing anything; SetSkinData or SetShadowParam brings the first picture.
    InitializeResources();
    UpdateShadowData();
    Initialize();
}

TNCTFormShadow::~TNCTFormShadow() {
    Deinitialize();
}

void TNCTFormShadow::SetSkinData(Skin::SkinData* skinData) {
    // Without this the previous skin's loads would go on redrawing the shadow.
    if (fSkinData != nullptr) disconnect(fSkinData, nullptr, this, nullptr);
    fSkinData = skinData;
    if (skinData != nullptr) {
        // The index belongs to the controls about to be replaced, so it is dropped until
        // InitializeResources looks the name up again.
        connect(skinData, &Skin::SkinData::aboutToChange, this, [this] { fSkinIndex = -1; });
        connect(skinData, &Skin::SkinData::changed, this, &TNCTFormShadow::ChangeSkinData);
    }
    ChangeSkinData();
}

void TNCTFormShadow::SetSkinDataName(std::string name) {
    if (name == fSkinDataName) return;
    fSkinDataName = std::move(name);
    ChangeSkinData();
}

void TNCTFormShadow::ChangeSkinData() {
    if (fCustomImages) return;
    InitializeResources();
    UpdateShadowData();
    UpdateShadow(uaRepaint);
}

void TNCTFormShadow::SetEnabled(bool enabled) {
    if (enabled == fEnabled) return;
    fEnabled = enabled;
    if (enabled) {
        Initialize();
    } else {
        Deinitialize();
    }
}

void TNCTFormShadow::SetHideOpaquePixels(bool hide) {
    if (hide == fHideOpaquePixels) return;
    fHideOpaquePixels = hide;
    // The flag is baked into the pixels, so they have to be rebuilt; rendering alone would show
    // the old ones.
    UpdateShadowData();
    UpdateShadow(uaRepaint);
}

void TNCTFormShadow::SetAlpha(int alpha) {
    // Clamping comes before the comparison, so 300 on top of a current 255 counts as no change.
    alpha = std::clamp(alpha, 0, 255);
    if (alpha == fAlpha) return;
    fAlpha = alpha;
    UpdateShadowData();
    UpdateShadow(uaRepaint);
}

void TNCTFormShadow::SetShadowParam(const QImage& image, const QImage& mask, Platform::POINT lt,
                                    Platform::POINT rb, int left, int top, int right, int bottom) {
    if (!image.isNull() && !mask.isNull() && image.size() == mask.size()) {
        fCustomImages = true;
        // Deep copies: the caller may paint on its pictures afterwards.
        fImage = image.copy();
        fMask = mask.copy();
        fSpacing = QMargins(left, top, right, bottom);
        fCorners = Corners(mask.size(), lt, rb);
    } else {
        // This also clears fCustomImages, so later skin changes reach the shadow again.
        InitializeResources();
    }
    UpdateShadowData();
    UpdateShadow(uaRepaint);
}

QWidget* TNCTFormShadow::GetTargetForm() const {
    auto* owner = qobject_cast<QWidget*>(parent());
    return owner != nullptr && owner->isWindow() ? owner : nullptr;
}

void TNCTFormShadow::InitializeResources() {
    fImage = QImage();
    fMask = QImage();
    fCustomImages = false;
    fSkinIndex = fSkinData != nullptr && !fSkinData->Empty() ? fSkinData->GetControlIndex(fSkinDataName) : -1;
    if (fSkinIndex < 0) return;
    const auto* record = dynamic_cast<const TNCTFormShadowSkinData*>(
        fSkinData->Controls()[static_cast<size_t>(fSkinIndex)].get());
    // The name may belong to a control of another kind; the pictures then stay null.
    if (record == nullptr) return;
    const Platform::RECT& rect = record->SkinRect;
    // copy() fills what lies outside the picture with transparent black.
    fMask = fSkinData->Picture(record->PictureIndex)
                .copy(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    fImage = fSkinData->Picture(record->FormImageIndex);
    fSpacing = QMargins(record->LeftSpacing, record->TopSpacing, record->RightSpacing, record->BottomSpacing);
    fCorners = Corners(fMask.size(), record->LTPoint, record->RBPoint);
}

bool TNCTFormShadow::Initialize() {
    if (!fEnabled || GetTargetForm() == nullptr) return false;
    if (fInitialized) return true;
    HandleForm();
    // Set before the update, which returns at once while this is false.
    fInitialized = true;
    UpdateShadow(uaRepaint);
    return true;
}

void TNCTFormShadow::Deinitialize() {
    if (!fInitialized) return;
    UnhandleForm();
    fInitialized = false;
}

void TNCTFormShadow::HandleForm() {
    QWidget* form = GetTargetForm();
    if (form == nullptr || fHandled) return;
    // The surface is made on first need and kept by UnhandleForm, so switching the shadow off and
    // on reuses it.
    if (fSurface == nullptr) fSurface = MakeShadowSurface();
    form->installEventFilter(this);
    connect(form, &QObject::destroyed, this, &TNCTFormShadow::UnhandleForm);
    fHandled = true;
}

void TNCTFormShadow::UnhandleForm() {
    if (!fHandled) return;
    // The form may be part way through its destructor; removing a filter is still safe then.
    if (QWidget* form = GetTargetForm()) {
        form->removeEventFilter(this);
        disconnect(form, &QObject::destroyed, this, nullptr);
    }
    fUpdateTimer.stop();
    if (fSurface != nullptr && fSurface->IsVisible()) fSurface->Hide();
    fHandled = false;
}

void TNCTFormShadow::UpdateShadow(UpdateAction action) {
    QWidget* form = GetTargetForm();
    if (!fInitialized || !fHandled || fSurface == nullptr || form == nullptr) return;
    if (FormHidden(*form)) {
        if (fSurface->IsVisible()) fSurface->Hide();
        return;
    }
    // The frame counts, title bar included: a 300 by 200 frame with spacings of 8 gives a rect of
    // 316 by 216 that starts 8 pixels further left and up.
    const QRect rect = form->frameGeometry().marginsAdded(fSpacing);
    switch (action) {
        case uaDefer:
        case uaActivate:
            fUpdateTimer.start();
            return;
        case uaMove:
            // A hidden surface shows only together with a fresh picture.
            if (fSurface->IsVisible()) {
                // The size has not changed, so the picture already on the surface still fits.
                fSurface->Move(rect.topLeft());
                return;
            }
            break;
        case uaResize:
        case uaRepaint:
            break;
    }
    const QImage picture = RenderShadow(rect);
    if (picture.isNull()) {
        if (fSurface->IsVisible()) fSurface->Hide();
        return;
    }
    // The picture goes in before the surface is shown, so it never appears with an outdated one.
    fSurface->SetImage(picture, rect);
    if (!fSurface->IsVisible()) fSurface->ShowBehind(*form);
}

void TNCTFormShadow::UpdateShadowData() {
    if (fImage.isNull() || fMask.isNull() || fImage.size() != fMask.size()) return;
    const QImage image = fImage.convertToFormat(QImage::Format_ARGB32);
    const QImage mask = fMask.convertToFormat(QImage::Format_ARGB32);
    const int width = mask.width();
    const int height = mask.height();
    fDataSize = mask.size();
    // Everything starts transparent, which is what the pixels skipped below remain.
    fShadowData.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        // The data keeps the bottom row first, the order the corner sizes of stored skins assume.
        const auto* imageRow = reinterpret_cast<const QRgb*>(image.constScanLine(height - 1 - y));
        const auto* maskRow = reinterpret_cast<const QRgb*>(mask.constScanLine(height - 1 - y));
        uint32_t* out = fShadowData.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            // The mask's blue channel alone is read as the opacity.
            uint32_t a = static_cast<uint32_t>(qBlue(maskRow[x]));
            // This tests the mask's own value, before fAlpha scales it; afterwards a covered pixel
            // could no longer be told by 255.
            if (fHideOpaquePixels && a == 255) continue;
            // At fAlpha 128 a mask value of 200 becomes 25600 >> 8 = 100. Full opacity skips the
            // step because the shift rounds down: 255 would turn 200 into 199.
            if (fAlpha != 255) a = (static_cast<uint32_t>(fAlpha) * a) >> 8;
            const QRgb c = imageRow[x];
            // Each colour is scaled by the opacity: red 200 at opacity 100 gives 20000 >> 8 = 78.
            // No colour can exceed the opacity, as the premultiplied format of RenderShadow's
            // picture requires.
            out[x] = (a << 24) | ((static_cast<uint32_t>(qRed(c)) * a >> 8) << 16) |
                     ((static_cast<uint32_t>(qGreen(c)) * a >> 8) << 8) |
                     (static_cast<uint32_t>(qBlue(c)) * a >> 8);
        }
    }
}

QImage TNCTFormShadow::RenderShadow(const QRect& r) const {
    const int w = r.width();
    const int h = r.height();
    if (w < 1 || h < 1 || fShadowData.empty()) return {};
    const int dataWidth = fDataSize.width();
    const int dataHeight = fDataSize.height();
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return {};
    // The column mapping is the same for each row, so it is worked out once.
    std::vector<int> columns(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        columns[static_cast<size_t>(x)] = SourceIndex(x, w, dataWidth, fCorners.left(), fCorners.right());
    // SourceIndex returns nothing below 0, so the first row never matches and previous is set
    // before it is copied from.
    int previousSy = -1;
    const QRgb* previous = nullptr;
    for (int y = 0; y < h; ++y) {
        // Rows count from the bottom on both sides.
        const int sy = SourceIndex(y, h, dataHeight, fCorners.top(), fCorners.bottom());
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(h - 1 - y));
        // The stretched middle repeats one source row over most of a wide shadow.
        if (sy == previousSy) {
            // The picture shares its pixels with no other image, so scanLine does not move them
            // and previous still points at the last row written.
            std::memcpy(out, previous, static_cast<size_t>(w) * sizeof(QRgb));
        } else {
            const uint32_t* source =
                fShadowData.data() + static_cast<size_t>(sy) * static_cast<size_t>(dataWidth);
            for (int x = 0; x < w; ++x) out[x] = source[columns[static_cast<size_t>(x)]];
        }
        previousSy = sy;
        previous = out;
    }
    return picture;
}

void TNCTFormShadow::OnUpdateTimer() {
    // A direct call thus also cancels a render that is still pending.
    fUpdateTimer.stop();
    UpdateShadow(uaRepaint);
}

bool TNCTFormShadow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != GetTargetForm()) return false;
    switch (event->type()) {
        case QEvent::Move:
            UpdateShadow(uaMove);
            break;
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            // Maximising or minimising hides the surface inside UpdateShadow, and restoring the
            // form renders a new picture there.
            UpdateShadow(uaResize);
            break;
        case QEvent::Show:
            UpdateShadow(uaRepaint);
            break;
        case QEvent::Hide:
        case QEvent::ActivationChange:
            // UpdateShadow checks the form's visibility before the action, so a form that is
            // already hidden loses its shadow at once; only a visible one waits for the timer.
            UpdateShadow(uaActivate);
            break;
        default:
            break;
    }
    // The filter only observes; returning true would keep the event from the form.
    return false;
}
