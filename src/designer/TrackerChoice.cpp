// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/TrackerChoice.h"

#include <algorithm>

#include "designer/DesignerUtils.h"
#include "dvd/ButtonMask.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDPages.h"
#include "dvd/FrameContent.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"

using namespace Evo;

namespace {

// Turns a page's selection into the kind of tracker to show and the numbers it needs.
// ChooseTracker settles an empty selection, the background and several layers itself, and passes
// the content of a single enabled layer to ContentTracker, which picks by the content's class. The
// results that show a tracker start from Make, which sets kind and box and leaves the other fields
// at their defaults. The meaning of box depends on kind, so a new case has to pair its kind with
// the matching Edges or Extent.
TrackerChoice Make(TrackerKind kind, const std::array<double, 4>& box) {
    TrackerChoice choice;
    choice.kind = kind;
    choice.box = box;
    return choice;
}

std::array<double, 4> Edges(const TEvoBaseRect& r) {
    return {double(r.GetLeft()), double(r.GetTop()), double(r.GetRight()), double(r.GetBottom())};
}

// For a rectangle from 10, 20 to 110, 70 this gives 10, 20, 100, 50, where Edges gives 10, 20,
// 110, 70. Both return the same type, so the compiler does not catch a mix-up.
std::array<double, 4> Extent(const TEvoBaseRect& r) {
    return {double(r.GetLeft()), double(r.GetTop()), double(r.GetWidth()), double(r.GetHeight())};
}

// save_aspect wins over the plain kind and also changes the box from edges to extent, so both are
// chosen together here.
TrackerChoice Rectangle(const TEvoBaseRect& r, TrackerKind plain) {
    if (r.save_aspect) return Make(TrackerKind::FixedAspectRectangle, Extent(r));
    return Make(plain, Edges(r));
}

TrackerChoice TextTracker(TEvoText& text, bool inButton) {
    TrackerChoice choice =
        Make(inButton ? TrackerKind::Text : TrackerKind::RotatableText, Edges(*text.fRect));
    // Text inside a button gets the tracker without rotation, and its angle stays 0 whatever the
    // text holds.
    if (!inButton) choice.angle = text.angle;
    const TEvoTextSettings& settings = *text.fTextSettings;
    choice.text = text.text;
    choice.fontFace = settings.fFontName;
    choice.fontSize = static_cast<int32_t>(settings.fFontSize);
    choice.flags = TextSettingsToTrackFlags(settings);
    choice.color = text.fBrush->fColor1;
    return choice;
}

// The sign of ratio picks the kind: -1 gives a Pie with ratio left at 0, while 0 and 0.5 give a
// Sector that carries the value.
TrackerChoice SectorTracker(const TEvoSector& sector) {
    TrackerChoice choice =
        Make(sector.ratio < 0 ? TrackerKind::Pie : TrackerKind::Sector, Edges(*sector.fRect));
    choice.startAngle = sector.start_angle;
    choice.sweepAngle = sector.sweep_angle;
    if (sector.ratio >= 0) choice.ratio = sector.ratio;
    return choice;
}

TrackerChoice ContentTracker(TEvoContent* content, bool inButton) {
    const TEvoBaseRect* const found = RectOf(content);
    if (found == nullptr) return {};
    const TEvoBaseRect& rect = *found;
    // A line needs its two stored end points, because edges alone would not say which diagonal it
    // runs along.
    if (dynamic_cast<TEvoLine*>(content) != nullptr)
        return Make(TrackerKind::Line, {rect.x1, rect.y1, rect.x2, rect.y2});
    if (dynamic_cast<TEvoRect*>(content) != nullptr || dynamic_cast<TButtonDefaultRect*>(content) != nullptr)
        return Rectangle(rect, TrackerKind::Rectangle);
    // A kept aspect gets the fixed-aspect rectangle: the ellipse keeps its
    // proportions and the drag commits like any rectangle.
    if (dynamic_cast<TEvoEllipse*>(content) != nullptr)
        return Rectangle(rect, TrackerKind::EllipseInRectangle);
    if (auto* text = dynamic_cast<TEvoText*>(content)) return TextTracker(*text, inButton);
    if (dynamic_cast<TEvoImage*>(content) != nullptr) return Rectangle(rect, TrackerKind::Rectangle);
    if (auto* sector = dynamic_cast<TEvoSector*>(content)) return SectorTracker(*sector);
    if (dynamic_cast<TFrameContent*>(content) != nullptr) return Rectangle(rect, TrackerKind::Rectangle);
    // Content that has a rectangle but is of none of the classes above gets no tracker.
    return {};
}

}  // namespace

TEvoContent* EditedContent(TEvoContent* layerContent) {
    if (auto* button = dynamic_cast<TDVDButton*>(layerContent)) return button->GetContent();
    return layerContent;
}

TrackerChoice ChooseTracker(TDVDPage& page) {
    TEvoSelection* selection = page.fSelection.Get();
    if (selection == nullptr || selection->IsEmpty()) return {};
    // The background rules out a tracker even when it is selected together with other layers, so
    // this runs before the count is looked at.
    for (int32_t i = 0; i < selection->GetCount(); ++i)
        if (selection->GetItem(i) == page.fBackground.Get()) return {};
    if (selection->GetCount() > 1) {
        const Ref<TEvoBoundRect> bounds = MakeRef<TEvoBoundRect>();
        selection->GetBounds(bounds.Get());
        if (bounds->fEmpty) return {};
        // Bounds are passed as left, top, width and height, the box form of the fixed-size kind.
        return Make(TrackerKind::FixedSizeRectangle,
                    {bounds->fLeft, bounds->fTop, bounds->GetWidth(), bounds->GetHeight()});
    }
    // Exactly one layer is left at this point, since empty and multiple selections have returned.
    TEvoLayer* layer = selection->GetItem(0);
    if (!layer->fEnabled) return {};
    TEvoContent* content = layer->fContent.Get();
    // The button test looks at the layer's own content, because EditedContent has already stepped
    // inside the button and its result no longer tells.
    return ContentTracker(EditedContent(content), dynamic_cast<TDVDButton*>(content) != nullptr);
}
