// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QImage>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/skin/SkinCustomControl.h"
#include "platform/skin/SkinData.h"
#include "skinned/BoundlessSlider.h"
#include "skinned/DiskInfoView.h"
#include "skinned/MaskSpin.h"
#include "skinned/MultyTrim.h"
#include "timeline/ScaleSlider.h"

namespace {

// Each skinned control draws itself from the skin, at a usual and at a tiny size.
void DrawControls(Skin::SkinData& skin) {
    QWidget window;
    std::vector<Skin::SkinCustomControl*> controls = {
        new TNCTBoundlessSlider(&window), new TNCTDiskInfoView(&window), new TNCTMaskSpin(&window),
        new TNCTMultyTrim(&window), new TORBScaleSlider2(&window)};
    for (Skin::SkinCustomControl* control : controls) {
        control->SetSkinData(&skin);
        for (const QSize size : {QSize(300, 40), QSize(3, 2)}) {
            control->resize(size);
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            control->render(&image);
        }
    }
}

}  // namespace

// The input is the skin.ini of a skin folder that holds the shipped skin's
// pictures. A skin that loads is drawn by the controls that use it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::NeedApplication();
    Skin::SkinData skin;
    if (!Fuzz::LoadSkinBesideShippedPictures(skin, Fuzz::Text(data, size))) return 0;
    DrawControls(skin);
    return 0;
}
