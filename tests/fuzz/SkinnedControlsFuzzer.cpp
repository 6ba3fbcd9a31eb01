// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QImage>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/skin/SkinCustomControl.h"
#include "platform/skin/SkinData.h"
#include "platform/skin/SkinPanel.h"
#include "skinned/BoundlessSlider.h"
#include "skinned/DiskInfoView.h"
#include "skinned/FormShadow.h"
#include "skinned/MaskSpin.h"
#include "skinned/MultyTrim.h"
#include "skinned/Rollouts.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"

namespace {

// A timeline document with a ruler, a line group, lines and clips, so that
// every timeline record has something to draw.
const std::string& TimelineDocument() {
    static const std::string text = [] {
        std::ifstream file(TESSALY_TIMELINE_DOCUMENT, std::ios::binary);
        std::ostringstream read;
        read << file.rdbuf();
        return read.str();
    }();
    return text;
}

// Draws the control at the size it has once it follows the skin.
void Draw(QWidget& control) {
    QImage image(control.size(), QImage::Format_ARGB32_Premultiplied);
    control.render(&image);
}

// The skinned controls of the main window, the timeline and the player,
// each following the skin from a usual size and drawn at the size it then
// has, and the window's shadow under each record name the forms use.
void DrawControls(Skin::SkinData& skin) {
    QWidget window;
    window.resize(800, 600);
    for (const char* name : {"FormShadow", "FormNoShadow"}) {
        auto* const shadow = new TNCTFormShadow(&window);
        shadow->SetSkinDataName(name);
        shadow->SetSkinData(&skin);
    }
    // Shown, so that each shadow is drawn for the window's size.
    window.show();

    auto* const properties = new TNCTRolloutHolder(&window);
    properties->resize(200, 300);
    auto* const rollout = new TNCTRollout;
    rollout->SetRolloutHolder(properties);
    properties->SetSkinData(&skin);

    auto* const volume = new Skin::SkinPanel(&window);
    volume->SetSkinDataName("flatpanel");

    TORBMarker2 markers;
    TORBMarker2 fixed;
    auto* const timeline = new TORBTimeLine2(&window);
    timeline->resize(600, 300);
    auto* const ruler = new TORBScaleSlider2(&window);
    ruler->SetMarkers(&markers);
    ruler->SetFixedMarker(&fixed);
    timeline->SetScale(ruler);
    timeline->SetXMLStrings(TimelineDocument());
    timeline->SetSkinData(&skin);

    const std::vector<Skin::SkinCustomControl*> controls = {new TNCTBoundlessSlider(&window),
                                                            new TNCTDiskInfoView(&window),
                                                            new TNCTMaskSpin(&window),
                                                            new TNCTMultyTrim(&window),
                                                            ruler,
                                                            volume};
    for (Skin::SkinCustomControl* control : controls) {
        control->resize(300, 40);
        control->SetSkinData(&skin);
        Draw(*control);
    }
    Draw(*properties);
    Draw(*timeline);
}

}  // namespace

// The input is the skin.ini of a skin folder that holds the shipped skin's
// pictures. A skin that loads is followed and drawn by every skinned control.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::NeedApplication();
    Skin::SkinData skin;
    if (!Fuzz::LoadSkinBesideShippedPictures(skin, Fuzz::Text(data, size))) return 0;
    DrawControls(skin);
    return 0;
}
