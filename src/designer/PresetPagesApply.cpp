// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>

#include "designer/BaseFolderScope.h"
#include "designer/DesignerHost.h"
#include "designer/MenuTemplateApplier.h"
#include "designer/Preset.h"
#include "designer/PresetPages.h"
#include "designer/TemplatePages.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"

namespace {

using Evo::Ref;
using Evo::TEvoContent;
using Flag = TEditorRefreshFlags::TFlag;

// Puts a saved preset onto the current page, on the selection or on the layer under a drop point,
// and tells beforehand whether a drop would be taken. Both ways in choose by the preset's kind and
// end in one of three paths: button and background presets replace content, brush and text presets
// restyle the content in place, and page and menu presets go to the menu template applier. A
// preset or target that does not fit gives NotApplied before any preset data is read; data that
// cannot be read or used gives Damaged. Relative files are looked up from the preset's own folder.
constexpr uint8_t kKeepFontSize = Evo::kStyleKeepFontSize;
constexpr uint8_t kKeepFontSizeAndAlignment = Evo::kStyleKeepFontSize | Evo::kStyleKeepAlignment;

// Takes off one level only: a button gives its face, anything else comes back unchanged. Null
// stays null, because the cast of a null pointer fails, and the callers' interface casts then
// refuse it.
TEvoContent* Unwrapped(TEvoContent* content) {
    if (auto* const button = dynamic_cast<TDVDButton*>(content)) return button->GetContent();
    return content;
}

// The topmost layer with content at the point of the page; null for none.
Evo::TEvoLayer* LayerAt(const TDVDPage& page, double x, double y) {
    Evo::TEvoLayer* const layer =
        page.fLayerSystem->fLayerList->HitTest(static_cast<float>(x), static_cast<float>(y));
    // A layer without content counts as a miss, so DropPreset can hand on the layer's content
    // without testing it again.
    return layer != nullptr && layer->fContent ? layer : nullptr;
}

// The new content takes the place of the old when both are placed by a rectangle.
void KeepPlace(TEvoContent* content, TEvoContent* old) {
    Evo::TEvoBaseRect* const rect = Evo::RectOf(content);
    const Evo::TEvoBaseRect* const place = Evo::RectOf(old);
    // When either side has no rectangle, the new content stays where its own data put it.
    if (rect != nullptr && place != nullptr) rect->Assign(place);
}

// These kinds need a layer under the drop point; page, background and menu presets act on the page
// as a whole.
bool UsesTarget(int32_t kind) {
    return kind == ptButton || kind == ptBrush || kind == ptText;
}

}  // namespace

std::string TPresetPages::PresetFolder(const TPreset& preset) const {
    return std::filesystem::path(preset.GetPath()).parent_path().string() + "/";
}

// Null stands for both unreadable data and data that gives no content, which is why the callers
// answer Damaged for either.
Ref<TEvoContent> TPresetPages::ContentInPlaceOf(const TPreset& preset, TEvoContent* old) const {
    std::string data;
    if (!preset.GetData(data)) return {};
    // Held until the return, so neither the parsing nor the move into the old rectangle is
    // recorded. The callers' SetContent runs after it is released.
    const TDesignerHistoryLock unrecorded(fHost);
    Ref<TEvoContent> content;
    {
        // The inner block ends the base folder right after parsing, before anything else runs.
        const TBaseFolderScope scope(PresetFolder(preset));
        content = TEvoContent::XMLTextToContent(data);
    }
    if (content) KeepPlace(content.Get(), old);
    return content;
}

void TPresetPages::Redraw() {
    if (TDVDPage* const page = fEditor.GetCurrentPage()) page->Invalidate();
    fEditor.fRefresh.Set({Flag::Selection, Flag::PageImage});
}

// The kind is the caller's choice and may differ from the preset's own type. Each handler compares
// the two, so a brush preset applied as ptText gives NotApplied.
TPresetApply TPresetPages::ApplyPreset(TPreset* preset, int32_t kind) {
    if (fEditor.GetCurrentPage() == nullptr || preset == nullptr) return TPresetApply::NotApplied;
    // May be null; the casts in the button, brush and text handlers turn that into NotApplied.
    TEvoContent* const selected = fEditor.GetSelectedContent();
    switch (kind) {
        case ptButton:
            return ApplyButtonPreset(preset, selected);
        case ptBrush:
            return ApplyBrushPreset(preset, selected);
        case ptText:
            return ApplyTextPreset(preset, selected);
        case ptPage:
            return ApplyPageLayoutPreset(preset);
        case ptBackground:
            return ApplyBackgroundPreset(preset);
        case ptMenu:
            return ApplyMenuPreset(preset, nullptr);
        default:
            return TPresetApply::NotApplied;
    }
}

TPresetApply TPresetPages::DropPreset(TPreset* preset, double x, double y) {
    TDVDPage* const page = fEditor.GetCurrentPage();
    if (page == nullptr || preset == nullptr) return TPresetApply::NotApplied;
    const int32_t kind = preset->GetType();
    // The point plays no part for these kinds; CanDropPreset is where a background drop is tied to
    // the background layer.
    if (!UsesTarget(kind)) return ApplyPreset(preset, kind);
    Evo::TEvoLayer* const layer = LayerAt(*page, x, y);
    if (layer == nullptr) return TPresetApply::NotApplied;
    if (kind == ptButton) return ApplyButtonPreset(preset, layer->fContent.Get());
    if (kind == ptBrush) return ApplyBrushPreset(preset, layer->fContent.Get());
    return ApplyTextPreset(preset, layer->fContent.Get());
}

bool TPresetPages::CanDropPreset(TPreset* preset, double x, double y) const {
    TDVDPage* const page = fEditor.GetCurrentPage();
    if (page == nullptr || preset == nullptr) return false;
    const int32_t kind = preset->GetType();
    // Page and menu presets are decided before the hit test, since their answer does not depend on
    // the point.
    if (kind == ptPage) return page->fType == TemplatePages::kChaptersPage;
    if (kind == ptMenu) {
        const TDVDProject* const project = fEditor.GetProject();
        return project != nullptr && !project->fCustomMode && !fEditor.IsMainMenuMode();
    }
    Evo::TEvoLayer* const layer = LayerAt(*page, x, y);
    if (layer == nullptr) return false;
    if (kind == ptBackground) return layer == page->fBackground.Get();
    TEvoContent* content = layer->fContent.Get();
    bool accepted = false;
    if (auto* const button = dynamic_cast<TDVDButton*>(content)) {
        accepted = kind == ptButton;
        // The test goes on with the face, so a button whose face has both vector and text
        // interfaces takes button, brush and text presets. The later lines only add to the answer
        // and never withdraw it.
        content = button->GetContent();
    }
    if (dynamic_cast<Evo::IEvoVectorContent*>(content) != nullptr) accepted = accepted || kind == ptBrush;
    if (dynamic_cast<Evo::IEvoTextContent*>(content) != nullptr) accepted = accepted || kind == ptText;
    return accepted;
}

// Only the face is exchanged; the button object stays, and the new face takes over the old one's
// rectangle.
TPresetApply TPresetPages::ApplyButtonPreset(TPreset* preset, TEvoContent* target) {
    auto* const button = dynamic_cast<TDVDButton*>(target);
    if (button == nullptr || preset == nullptr || preset->GetType() != ptButton)
        return TPresetApply::NotApplied;
    const Ref<TEvoContent> content = ContentInPlaceOf(*preset, button->GetContent());
    // The replacement is complete before the button is touched, so damaged data leaves the old
    // face in place.
    if (!content) return TPresetApply::Damaged;
    button->SetContent(content.Get());
    Redraw();
    return TPresetApply::Applied;
}

TPresetApply TPresetPages::ApplyBackgroundPreset(TPreset* preset) {
    TDVDPage* const page = fEditor.GetCurrentPage();
    if (page == nullptr || preset == nullptr || preset->GetType() != ptBackground)
        return TPresetApply::NotApplied;
    const Ref<TEvoContent> content = ContentInPlaceOf(*preset, page->fBackground->fContent.Get());
    if (!content) return TPresetApply::Damaged;
    page->fBackground->SetContent(content.Get());
    Redraw();
    return TPresetApply::Applied;
}

// The face is unwrapped first, so a brush preset used on a button styles what the button shows.
TPresetApply TPresetPages::ApplyBrushPreset(TPreset* preset, TEvoContent* target) {
    TEvoContent* const content = Unwrapped(target);
    if (dynamic_cast<Evo::IEvoVectorContent*>(content) == nullptr) return TPresetApply::NotApplied;
    return ApplyStyle(preset, ptBrush, content, kKeepFontSize);
}

TPresetApply TPresetPages::ApplyTextPreset(TPreset* preset, TEvoContent* target) {
    TEvoContent* const content = Unwrapped(target);
    if (dynamic_cast<Evo::IEvoTextContent*>(content) == nullptr) return TPresetApply::NotApplied;
    // Text presets keep alignment as well as font size; brush presets keep only the font size.
    return ApplyStyle(preset, ptText, content, kKeepFontSizeAndAlignment);
}

// Writes into the existing object instead of replacing it, so its place needs no carrying over.
TPresetApply TPresetPages::ApplyStyle(TPreset* preset, int32_t kind, TEvoContent* target, uint8_t flags) {
    if (preset == nullptr || preset->GetType() != kind) return TPresetApply::NotApplied;
    std::string data;
    bool applied = preset->GetData(data);
    if (applied) {
        const TBaseFolderScope scope(PresetFolder(*preset));
        applied = Evo::XMLToContentStyle(data, target, flags);
    }
    // Runs after a failure too, so that any part of the style already written would show.
    Redraw();
    return applied ? TPresetApply::Applied : TPresetApply::Damaged;
}

TPresetApply TPresetPages::ApplyPageLayoutPreset(TPreset* preset) {
    TDVDPage* const page = fEditor.GetCurrentPage();
    // Page layouts fit only a chapters page, the same rule CanDropPreset applies.
    if (page == nullptr || page->fType != TemplatePages::kChaptersPage) return TPresetApply::NotApplied;
    return ApplyTemplate(preset, ptPage, page);
}

// ApplyPreset passes a null page here, while the page layout path passes the current page.
TPresetApply TPresetPages::ApplyMenuPreset(TPreset* preset, TDVDPage* page) {
    return ApplyTemplate(preset, ptMenu, page);
}

TPresetApply TPresetPages::ApplyTemplate(TPreset* preset, int32_t kind, TDVDPage* page) {
    if (preset == nullptr || preset->GetType() != kind) return TPresetApply::NotApplied;
    std::string data;
    // The applier runs only when the data was read, and the null or given page reaches it
    // unchanged.
    if (!preset->GetData(data) ||
        !TMenuTemplateApplier(fEditor, fHost).ApplyMenuTemplate(data, page, PresetFolder(*preset)))
        return TPresetApply::Damaged;
    return TPresetApply::Applied;
}
