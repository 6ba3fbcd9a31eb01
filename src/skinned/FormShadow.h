// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/skin/SkinData.h"
#include "skinned/ShadowSurface.h"

class QWidget;

// A soft shadow behind a top-level form, drawn on a separate surface that
// follows the form as it shows, moves, resizes, activates, hides, minimises
// or maximises. Its picture, alpha mask, corner sizes and the distances it
// reaches beyond the form come from a "formshadow" skin record, or from the
// program through SetShadowParam. The form owns it (it is the form's child)
// and it watches the form through an event filter; it owns the surface. GUI
// thread only.
class TNCTFormShadow : public QObject {
    Q_OBJECT

public:
    enum UpdateAction {
        uaResize = 0,    // render now
        uaMove = 1,      // move the surface without rendering
        uaDefer = 2,     // render on the timer; never shows a hidden surface
        uaActivate = 3,  // as uaDefer
        uaRepaint = 4,   // render now
    };

    // owner is the form to shadow; surface null makes the platform's one
    // (MakeShadowSurface) once the form is handled.
    explicit TNCTFormShadow(QWidget* owner, std::unique_ptr<ShadowSurface> surface = nullptr);
    ~TNCTFormShadow() override;
    TNCTFormShadow(const TNCTFormShadow&) = delete;
    TNCTFormShadow& operator=(const TNCTFormShadow&) = delete;

    Skin::SkinData* SkinData() const { return fSkinData; }
    // Follows skinData's loads from now on; null for none.
    void SetSkinData(Skin::SkinData* skinData);
    const std::string& SkinDataName() const { return fSkinDataName; }
    void SetSkinDataName(std::string name);
    // Takes the record anew and redraws; nothing while SetShadowParam's
    // pictures are in use.
    void ChangeSkinData();

    bool Enabled() const { return fEnabled; }
    // False detaches from the form and hides the shadow; true attaches again.
    void SetEnabled(bool enabled);
    // Mask pixels of 255 give transparent shadow pixels: the part the form covers.
    bool HideOpaquePixels() const { return fHideOpaquePixels; }
    void SetHideOpaquePixels(bool hide);
    // The overall opacity, clamped to 0..255.
    int Alpha() const { return fAlpha; }
    void SetAlpha(int alpha);

    // Draws from copies of image and mask, which must be of one size, instead
    // of the skin record: lt is the left and top corner size, rb the corner
    // point whose distance to the mask's right and bottom edges gives the
    // other two; spacings are how far the shadow reaches beyond the form.
    // Pictures missing or of different sizes go back to the skin record.
    void SetShadowParam(const QImage& image, const QImage& mask, Platform::POINT lt, Platform::POINT rb,
                        int left, int top, int right, int bottom);

    // The owner when it is a top-level widget; null otherwise.
    QWidget* GetTargetForm() const;
    // Takes the image, the mask, the corners and the spacings from the skin
    // record; without a fitting record there are none.
    void InitializeResources();
    // Attaches to the form and shows the shadow when the form shows; false
    // when not enabled or without a form.
    bool Initialize();
    void Deinitialize();
    // Starts watching the form, making the surface when there is none.
    void HandleForm();
    // Stops watching the form and hides the surface.
    void UnhandleForm();
    // Brings the surface in line with the form: hidden while the form is
    // hidden, minimised, maximised or full screen; otherwise as action says.
    void UpdateShadow(UpdateAction action);
    // Premultiplies the image by the mask into the shadow data; nothing, so
    // the old data stays, unless image and mask exist and are of one size.
    void UpdateShadowData();
    // The shadow for a rect of r's size by the nine-slice of the shadow data;
    // null for an empty rect or without data.
    QImage RenderShadow(const QRect& r) const;

    // The deferred render, which the timer runs once it fires.
    void OnUpdateTimer();
    bool UpdatePending() const { return fUpdateTimer.isActive(); }

    // Premultiplied pixels, 0xAARRGGBB, ShadowDataSize() wide, bottom row
    // first; empty until image and mask first match.
    const std::vector<uint32_t>& ShadowData() const { return fShadowData; }
    QSize ShadowDataSize() const { return fDataSize; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<Skin::SkinData> fSkinData;
    std::string fSkinDataName = "FormShadow";
    bool fEnabled = true;
    bool fHideOpaquePixels = true;
    int fAlpha = 255;
    bool fInitialized = false;
    bool fHandled = false;
    bool fCustomImages = false;
    QImage fImage;
    QImage fMask;
    QMargins fSpacing;
    // The corner sizes of the nine-slice, as the shadow data counts them.
    QMargins fCorners;
    QSize fDataSize;
    std::vector<uint32_t> fShadowData;
    std::unique_ptr<ShadowSurface> fSurface;
    QTimer fUpdateTimer;
    int32_t fSkinIndex = -1;
};
