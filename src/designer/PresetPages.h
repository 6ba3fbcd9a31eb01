// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

#include "evo/EvoBitmap.h"

namespace Evo {
class TEvoBrush;
class TEvoContent;
}  // namespace Evo

class IDesignerHost;
class TDVDEditor;
class TDVDPage;
class TPreset;
class TPresetCollection;

// What a save did.
struct TPresetSave {
    enum TStatus : uint8_t {
        // The preset was written and added to the collection.
        Saved,
        // What is under edit cannot make a preset of the kind; nothing written.
        NotApplicable,
        // The file could not be written; error names it and why.
        WriteFailed,
    };
    TStatus status = NotApplicable;
    // Owned by the collection.
    TPreset* preset = nullptr;
    std::string error;
};

// What an apply or a drop did.
enum class TPresetApply : uint8_t {
    Applied,
    // Nothing to apply it to; nothing changed.
    NotApplied,
    // Its data could not be read or was refused; nothing changed.
    Damaged,
};

// Presets from and to the page: turns what is under edit into a preset of
// each kind (data and thumbnail) in the user's preset folder, or with the
// authoring switch in the installed one under the collection's category;
// applies a preset to the current page or drops it on a point of it; fills
// a kind's collection from both folders. Changes go through the model's
// undoable setters; the caller brackets an apply in one history step and
// refreshes the views. Paths inside preset data are relative to the
// preset's folder. A short-lived view of the editor and the host; main
// thread only.
class TPresetPages {
public:
    // backdrop: what brush and text thumbnails are drawn over. authoring:
    // saves go into the installed presets.
    TPresetPages(TDVDEditor& editor, IDesignerHost& host, const Evo::TEvoBrush& backdrop, bool authoring)
        : fEditor(editor), fHost(host), fBackdrop(backdrop), fAuthoring(authoring) {}

    // Each saves what it takes from the editor under the name and adds it to
    // presets, the collection of its kind.
    // The selected button's picture (an image or a video frame).
    TPresetSave SaveButtonPreset(const std::string& name, TPresetCollection& presets);
    // The current chapters page's layout, with at least two slots besides navigation.
    TPresetSave SavePageLayoutPreset(const std::string& name, TPresetCollection& presets);
    // The brush of the selected content or of the selected button's content.
    TPresetSave SaveBrushPreset(const std::string& name, TPresetCollection& presets);
    // The style of the selected text or of the selected button's text.
    TPresetSave SaveTextPreset(const std::string& name, TPresetCollection& presets);
    // The selected page background's picture.
    TPresetSave SaveBackgroundPreset(const std::string& name, TPresetCollection& presets);
    // The current title set's menu template; not without a complete one.
    TPresetSave SaveMenuPreset(const std::string& name, TPresetCollection& presets);

    // As kind (a collection tab's TPresetType, -1 for none): Button, Brush
    // and Text to the selected content, the others to the page or title set.
    TPresetApply ApplyPreset(TPreset* preset, int32_t kind);
    // By the preset's own kind at a point of the current page.
    TPresetApply DropPreset(TPreset* preset, double x, double y);
    bool CanDropPreset(TPreset* preset, double x, double y) const;

    // Each applies nothing for a preset of another kind or a target it does not fit.
    TPresetApply ApplyButtonPreset(TPreset* preset, Evo::TEvoContent* target);
    TPresetApply ApplyPageLayoutPreset(TPreset* preset);
    TPresetApply ApplyBrushPreset(TPreset* preset, Evo::TEvoContent* target);
    TPresetApply ApplyTextPreset(TPreset* preset, Evo::TEvoContent* target);
    TPresetApply ApplyBackgroundPreset(TPreset* preset);
    // page null: the whole current title set.
    TPresetApply ApplyMenuPreset(TPreset* preset, TDVDPage* page);

    // Fills an empty collection with the kind's installed and user presets,
    // and the Background and Menu categories when it has none.
    void LoadPresetCollection(TPresetCollection* presets, int32_t kind) const;

    // The error shown for a damaged preset.
    std::string DamagedPresetText(const TPreset& preset) const;

private:
    // Writes the data in the kind's folder, the base folder set there, and adds the preset.
    TPresetSave Save(const std::string& name, int32_t kind, TPresetCollection& presets,
                     const Evo::TEvoBitmap* thumbnail, const std::function<std::string()>& data);
    // The failure to write path; error is the system's reason when it gave one.
    TPresetSave WriteFailure(const std::string& path, std::error_code error = {}) const;
    // Where saves of the kind go.
    std::string KindFolder(int32_t kind) const;
    // The content the preset's data makes, unrecorded, in the place of old
    // when both are placed by a rectangle; null when it makes none.
    Evo::Ref<Evo::TEvoContent> ContentInPlaceOf(const TPreset& preset, Evo::TEvoContent* old) const;
    TPresetApply ApplyStyle(TPreset* preset, int32_t kind, Evo::TEvoContent* target, uint8_t flags);
    TPresetApply ApplyTemplate(TPreset* preset, int32_t kind, TDVDPage* page);
    // The page changed: drawn again, its selection shown again.
    void Redraw();
    std::string PresetFolder(const TPreset& preset) const;

    TDVDEditor& fEditor;
    IDesignerHost& fHost;
    const Evo::TEvoBrush& fBackdrop;
    bool fAuthoring;
};
