// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PresetPages.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "designer/BaseFolderScope.h"
#include "designer/DesignerHost.h"
#include "designer/MenuDocuments.h"
#include "designer/Preset.h"
#include "designer/PresetCollection.h"
#include "designer/PresetThumbnails.h"
#include "designer/TemplatePages.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayers.h"
#include "utils/FileHelpers.h"
#include "utils/TextHelpers.h"

namespace {

using Evo::Ref;
using Evo::TEvoBitmap;
using Evo::TEvoContent;

// Turns what is selected or shown in the editor into preset files, and fills preset collections
// from disk. Each public save first checks that the editor holds something fitting; if not, it
// returns a default TPresetSave, which means NotApplicable. Otherwise it passes a thumbnail and a
// data callback to Save, which picks the folder and category, writes the file and hands the new
// preset to the collection. LoadPresetCollection goes the other way, reading the installed folder
// and then the user's.
constexpr uint32_t kTemplateBit = 0x80000000;
// The navigation slots lead the layout list whether the page has them or not.
constexpr size_t kNavigationSlots = 3;
// "File %1 could not be saved: %2."
constexpr int32_t kSaveFailedText = 96;
// "Preset "%1" cannot be used: its file %2 is damaged."
constexpr int32_t kDamagedText = 97;

// The content itself, or a button's content.
TEvoContent* Unwrapped(TEvoContent* content) {
    // A null content passes through, since dynamic_cast of null gives null, so callers may hand in
    // an empty selection.
    if (auto* const button = dynamic_cast<TDVDButton*>(content)) return button->GetContent();
    return content;
}

// The rectangles of "Prev", "Main", "Next" and then of every other template
// button in group order; null for an empty slot or a button that has none.
std::vector<const Evo::TEvoBaseRect*> LayoutFrames(const TDVDPage& page) {
    std::vector<const Evo::TEvoBaseRect*> frames;
    const std::array<uint32_t, kNavigationSlots> navigation{
        ButtonTypes::kPreviousChapters, ButtonTypes::kShowMenuPage, ButtonTypes::kNextChapters};
    for (const uint32_t type : navigation) {
        const TDVDButton* const button = TemplatePages::LastOfType(page, type);
        // A missing button still takes its slot, so the first three positions keep their meaning
        // and the other buttons start at index 3.
        frames.push_back(button != nullptr ? button->GetContentRect() : nullptr);
    }
    for (const TDVDButton* const button : TemplatePages::Buttons(page))
        if ((button->fType & kTemplateBit) != 0 &&
            std::find(navigation.begin(), navigation.end(), button->fType) == navigation.end())
            frames.push_back(button->GetContentRect());
    return frames;
}

// Why nothing could be written at path, as the system said it for the
// write or else says it for the folder.
std::string WriteFailureReason(const std::string& path, std::error_code error) {
    // The write's own error comes first, then what the folder check finds, and last a general I/O
    // error, so the message has a reason even when neither gives one.
    if (error) return error.message();
    const std::string problem =
        ZEZEVIVE::FolderWriteProblem(std::filesystem::path(path).parent_path().string());
    return problem.empty() ? std::make_error_code(std::errc::io_error).message() : problem;
}

}  // namespace

TPresetSave TPresetPages::Save(const std::string& name, int32_t kind, TPresetCollection& presets,
                               const TEvoBitmap* thumbnail, const std::function<std::string()>& data) {
    const std::string folder = KindFolder(kind);
    // User saves get -2 whatever is shown. While authoring, the category on show is used, so a
    // collection showing all gives -1, no category.
    const int32_t category = fAuthoring ? presets.GetCategoryId() : kUserPresetCategory;
    const std::string path = folder + GetPresetFileName(kind);
    if (folder.empty()) return WriteFailure(path);
    std::string text;
    {
        // The scope must be open while data() runs, because paths in the XML are relative to this
        // folder; it closes before the file is created.
        const TBaseFolderScope scope(folder);
        text = data();
    }
    std::error_code error;
    // The two true arguments ask for a unique file name and for missing folders to be made, so a
    // further save of the same kind adds a file instead of replacing one.
    std::unique_ptr<TPreset> preset =
        TPreset::Create(name, kind, category, thumbnail, text, path, true, true, error);
    if (!preset) return WriteFailure(path, error);
    // On refusal the local unique_ptr destroys the object, but the file is already written, hence
    // Saved with no preset.
    if (presets.AddPreset(preset.get()) < 0) return {TPresetSave::Saved, nullptr, {}};
    // AddPreset has already put the pointer in a unique_ptr of its own; without release both would
    // destroy the preset.
    return {TPresetSave::Saved, preset.release(), {}};
}

std::string TPresetPages::KindFolder(int32_t kind) const {
    const TDVDEditorSettings& settings = *fEditor.fSettings;
    return fAuthoring ? GetInstalledPresetFolder(settings, kind) : GetUserPresetFolder(settings, kind);
}

TPresetSave TPresetPages::WriteFailure(const std::string& path, std::error_code error) const {
    return {TPresetSave::WriteFailed, nullptr,
            ZEZEVIVE::FormatString(fHost.IDS(kSaveFailedText), "\"" + path + "\"",
                                   WriteFailureReason(path, error))};
}

TPresetSave TPresetPages::SaveButtonPreset(const std::string& name, TPresetCollection& presets) {
    auto* const button = dynamic_cast<TDVDButton*>(fEditor.GetSelectedContent());
    if (button == nullptr) return {};
    const Ref<TEvoBitmap> picture = PresetThumbnails::PictureOf(button->GetContent());
    if (!picture) return {};
    const Ref<TEvoBitmap> thumbnail = PresetThumbnails::Button(*picture);
    // Save calls the lambda before it returns and keeps no copy, so the locals captured by
    // reference are still alive.
    return Save(name, ptButton, presets, thumbnail.Get(),
                [&] { return TEvoContent::ContentToXML(button->GetContent(), "content"); });
}

TPresetSave TPresetPages::SavePageLayoutPreset(const std::string& name, TPresetCollection& presets) {
    TDVDPage* const page = fEditor.GetCurrentPage();
    if (page == nullptr || page->fType != TemplatePages::kChaptersPage) return {};
    const std::vector<const Evo::TEvoBaseRect*> frames = LayoutFrames(*page);
    // Three navigation slots plus one other button make 4 and are refused; 5 is the least
    // accepted. Empty navigation slots count too, so a page without those buttons still needs two
    // others.
    if (frames.size() <= kNavigationSlots + 1) return {};
    std::vector<const Evo::TEvoBaseRect*> drawn;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(drawn),
                 [](auto* rect) { return rect != nullptr; });
    const Ref<TEvoBitmap> thumbnail =
        PresetThumbnails::PageLayout(page->GetWidth(), page->GetHeight(), drawn);
    return Save(name, ptPage, presets, thumbnail.Get(),
                [&] { return TMenuDocuments(fEditor).GetPageLayoutXML(page, true, "page_layout"); });
}

TPresetSave TPresetPages::SaveBrushPreset(const std::string& name, TPresetCollection& presets) {
    // An empty selection stays null through both casts and is caught by the brush test below.
    auto* const vector = dynamic_cast<Evo::IEvoVectorContent*>(Unwrapped(fEditor.GetSelectedContent()));
    Evo::TEvoBrush* const brush = vector != nullptr ? vector->GetBrush() : nullptr;
    if (brush == nullptr) return {};
    const Ref<TEvoBitmap> thumbnail = PresetThumbnails::Brush(*brush, fBackdrop);
    return Save(name, ptBrush, presets, thumbnail.Get(),
                [&] { return Evo::StyleToXML(nullptr, brush, nullptr); });
}

TPresetSave TPresetPages::SaveTextPreset(const std::string& name, TPresetCollection& presets) {
    TEvoContent* const content = Unwrapped(fEditor.GetSelectedContent());
    if (dynamic_cast<Evo::IEvoTextContent*>(content) == nullptr) return {};
    const Ref<TEvoBitmap> thumbnail = PresetThumbnails::Text(*content, fBackdrop);
    return Save(name, ptText, presets, thumbnail.Get(), [&] { return Evo::ContentStyleToXML(content); });
}

TPresetSave TPresetPages::SaveBackgroundPreset(const std::string& name, TPresetCollection& presets) {
    TDVDPage* const page = fEditor.GetCurrentPage();
    if (page == nullptr || !fEditor.IsBackgroundSelected()) return {};
    TEvoContent* const content = page->fBackground->fContent.Get();
    const Ref<TEvoBitmap> picture = PresetThumbnails::PictureOf(content);
    if (!picture) return {};
    const Ref<TEvoBitmap> thumbnail = PresetThumbnails::Background(*picture);
    return Save(name, ptBackground, presets, thumbnail.Get(),
                [&] { return TEvoContent::ContentToXML(content, "content"); });
}

TPresetSave TPresetPages::SaveMenuPreset(const std::string& name, TPresetCollection& presets) {
    TDVDPageList* const pages = fEditor.GetCurrentPageList();
    if (pages == nullptr) return {};
    Ref<TEvoBitmap> thumbnail;
    // Data and thumbnail come from the same call, so unlike in the other saves the XML is built
    // before Save, with the folder passed in, and the callback just returns it.
    const std::string data =
        TMenuDocuments(fEditor).GetMenuTemplateXML(pages, &thumbnail, KindFolder(ptMenu));
    // A title set without a complete template would give a preset that changes nothing.
    if (data.empty()) return {};
    return Save(name, ptMenu, presets, thumbnail.Get(), [&] { return data; });
}

void TPresetPages::LoadPresetCollection(TPresetCollection* presets, int32_t kind) const {
    // Only an empty collection is filled, so calling again does not add the same presets twice.
    if (presets == nullptr || presets->GetAllCount() != 0) return;
    const TDVDEditorSettings& settings = *fEditor.fSettings;
    // The false for a missing folder is ignored, so user presets load even without installed ones.
    // Names are in order within each folder, not across the two.
    presets->LoadFolder(GetInstalledPresetFolder(settings, kind), kind);
    if (const std::string user = GetUserPresetFolder(settings, kind); !user.empty())
        presets->LoadFolder(user, kind);
    TFilterManager& filters = presets->GetFilterManager();
    if (filters.GetCount() != 0 || (kind != ptBackground && kind != ptMenu)) return;
    filters.Load(GetFiltersFileName(settings, kind));
    presets->SetFilter(-1);
}

std::string TPresetPages::DamagedPresetText(const TPreset& preset) const {
    return ZEZEVIVE::FormatString(fHost.IDS(kDamagedText), preset.GetName(), preset.GetPath());
}
