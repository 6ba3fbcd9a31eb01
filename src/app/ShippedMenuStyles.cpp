// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/ShippedMenuStyles.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "app/MenuStructureBuilder.h"
#include "app/ShippedDesign.h"
#include "designer/FilterManager.h"
#include "designer/MenuDocuments.h"
#include "designer/Preset.h"
#include "designer/PresetCollection.h"
#include "designer/TemplatePages.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "utils/LanguageModule.h"

namespace ShippedMenuStyles {
namespace {

using Evo::MakeRef;
using Evo::Ref;

using namespace ShippedDesign;

// Builds menu presets from a constant table in which each row holds the colours, decorations and
// chapter count of one menu. For each row a temporary project is made, the shared menu builder
// creates a title set page and a chapters page in it, and fonts and decoration layers are added.
// The finished pages become template XML with a thumbnail, and both go into a preset file. Write
// removes the old categories file first, registers the categories, and saves the rows under the
// ids it got back.
struct TOutline {
    int32_t color = 0;
    float width = 0;
    uint8_t alpha = 0;
};

// The four floats are left, top, right and bottom in page coordinates, and they may lie outside
// the page. Sky's second ellipse spans x -200 to 920 and y 430 to 800 on a 720 × 576 page, so only
// its upper part shows.
struct TDecoration {
    bool ellipse;
    float x1, y1, x2, y2;
    TFill fill;
    TOutline outline;
};

struct TStyle {
    const char* file;
    const char* name;
    // Index into kCategories.
    int32_t category;
    TFill background;
    int32_t textColor;
    bool bold;
    // The text shadow's colour and opacity; no shadow at opacity 0.
    int32_t shadowColor;
    uint8_t shadowAlpha;
    // Only the first decorationCount entries are drawn; a row with fewer leaves the rest empty, as
    // Velvet does.
    std::array<TDecoration, 2> decorations;
    // Must not exceed the size of decorations: AddDecorations makes a span of this length without
    // a check.
    int32_t decorationCount;
    int32_t chapterSlots;
};

constexpr std::array<const char*, 2> kCategories{"Classic", "Bright"};

constexpr int32_t kGold = Rgb(214, 182, 112);

// The category of a row indexes the id array in Write without a bounds check, so a new row needs a
// value below the size of kCategories. Only Velvet has an outline; the empty ones have alpha 0.
const std::array<TStyle, 4> kStyles{{
    {"midnight.xml",
     "Midnight",
     0,
     {Evo::btGradient, Rgb(28, 44, 96), Rgb(6, 10, 28)},
     Rgb(244, 244, 252),
     false,
     0,
     160,
     {{{false, 60, 18, 660, 21, {Evo::btSolid, kGold}, {}},
       {false, 60, 555, 660, 558, {Evo::btSolid, kGold}, {}}}},
     2,
     4},
    {"velvet.xml",
     "Velvet",
     0,
     {Evo::btGradient, Rgb(128, 24, 48), Rgb(34, 6, 14), kRadial},
     Rgb(250, 236, 204),
     true,
     0,
     180,
     {{{false, 14, 14, 706, 562, {Evo::btSolid, 0, 0, kDown, 0}, {kGold, 3, 255}}, {}}},
     1,
     6},
    {"sky.xml",
     "Sky",
     1,
     {Evo::btGradient, Rgb(92, 156, 224), Rgb(226, 240, 255)},
     Rgb(18, 48, 104),
     true,
     Rgb(255, 255, 255),
     140,
     {{{true, 624, 8, 704, 88, {Evo::btGradient, Rgb(255, 244, 170), Rgb(255, 196, 64), kRadial}, {}},
       {true, -200, 430, 920, 800, {Evo::btGradient, Rgb(150, 206, 116), Rgb(84, 150, 70)}, {}}}},
     2,
     4},
    {"mint.xml",
     "Mint",
     1,
     {Evo::btSolid, Rgb(228, 245, 237)},
     Rgb(26, 88, 70),
     false,
     0,
     0,
     {{{false, 0, 0, 720, 36, {Evo::btGradient, Rgb(64, 160, 130), Rgb(120, 200, 170), kAcross}, {}},
       {false, 0, 540, 720, 576, {Evo::btGradient, Rgb(120, 200, 170), Rgb(64, 160, 130), kAcross}, {}}}},
     2,
     6},
}};

// An empty outline sets width 0 and alpha 0. MakeTemplate relies on this for the pen that it hands
// to the builder.
void Stroke(Evo::TEvoPen& pen, const TOutline& outline) {
    pen.SetColor(outline.color);
    pen.SetWidth(outline.width);
    pen.SetAlpha(outline.alpha);
}

// The text of every button the builders made, in the style's font.
void SetButtonFonts(const TDVDPage& page, const TStyle& style) {
    for (TDVDButton* const button : TemplatePages::Buttons(page)) {
        auto* const text = dynamic_cast<Evo::TEvoText*>(button->GetContent());
        // The cast gives null for a button whose content is not text; such a button keeps its
        // look.
        if (text == nullptr) continue;
        Evo::TEvoTextSettings& settings = *text->fTextSettings;
        settings.SetFontName(kFontName);
        settings.SetBold(style.bold);
        // The switch follows from the opacity: Midnight's 160 turns the shadow on, Mint's 0 turns
        // it off.
        settings.SetShadowOn(style.shadowAlpha > 0);
        settings.SetShadowColor(style.shadowColor);
        settings.SetShadowAlpha(style.shadowAlpha);
    }
}

void AddDecorations(TDVDPage& page, const TStyle& style) {
    const std::span<const TDecoration> decorations(style.decorations.data(),
                                                   static_cast<size_t>(style.decorationCount));
    // Counts from 1 through the pre-increment below, so a style with two shapes gets "Decoration
    // 1" and "Decoration 2".
    int32_t number = 0;
    for (const TDecoration& decoration : decorations) {
        Ref<Evo::TEvoShape> shape;
        if (decoration.ellipse)
            shape = MakeRef<Evo::TEvoEllipse>();
        else
            shape = MakeRef<Evo::TEvoRect>();
        shape->fRect->SetRect(decoration.x1, decoration.y1, decoration.x2, decoration.y2);
        Paint(*shape->fBrush, decoration.fill);
        Stroke(*shape->fPen, decoration.outline);
        const auto layer = MakeRef<Evo::TEvoLayer>();
        layer->SetName("Decoration " + std::to_string(++number));
        layer->SetContent(shape.Get());
        page.fLayers->Add(layer.Get());
    }
}

// The style's template document and thumbnail, from a project of one title
// set whose pages the program's builders made in the style's colours.
std::string MakeTemplate(const TStyle& style, Ref<Evo::TEvoBitmap>& thumbnail) {
    // Each style gets a fresh project and editor, so no page or layer of one style reaches the
    // next.
    const auto project = MakeRef<TDVDProject>();
    project->MakeCurrent();
    project->SetPageSize(kPageWidth, kPageHeight);
    const auto editor = MakeRef<TDVDEditor>();
    editor->SetProject(project.Get());

    const auto pen = MakeRef<Evo::TEvoPen>();
    Stroke(*pen, {});
    const auto textBrush = MakeRef<Evo::TEvoBrush>();
    Paint(*textBrush, {Evo::btSolid, style.textColor});
    const auto pageBrush = MakeRef<Evo::TEvoBrush>();
    Paint(*pageBrush, style.background);
    // Declared before builder, whose lambda holds it by reference, so it is destroyed after the
    // builder. The lambda turns a numeric key into a text name: 120 becomes "IDS_120".
    const FormTexts texts("TFrmMain");
    const TMenuStructureBuilder builder(*editor, *pen, *textBrush, *pageBrush, [&texts](int32_t key) {
        return texts.Text("IDS_" + std::to_string(key));
    });

    const auto titleSet = MakeRef<TDVDTitleSet>();
    titleSet->SetName(style.name);
    const Ref<TDVDPage> menu = builder.CreateTitleSetPage();
    const Ref<TDVDPage> chapters = builder.CreateChaptersPage(style.chapterSlots);
    // Both pages get the same treatment, and the title set page goes into the list ahead of the
    // chapters page.
    for (TDVDPage* const page : {menu.Get(), chapters.Get()}) {
        SetButtonFonts(*page, style);
        AddDecorations(*page, style);
        titleSet->fPageList->Add(page);
    }
    // The pages are complete by now, so the template and the thumbnail below include the fonts and
    // decorations.
    editor->AddTitleSet(titleSet.Get());
    return TMenuDocuments(*editor).GetMenuTemplateXML(titleSet->fPageList.Get(), &thumbnail, "");
}

}  // namespace

bool Write(const std::string& folder) {
    const std::filesystem::path path(folder);
    const std::filesystem::path filters = path / "Filters.xml";
    std::error_code error;
    // A missing file is no error for remove, so a first run passes. Removing an old file also
    // means that the test at the end can succeed only on a file made during this run.
    std::filesystem::remove(filters, error);
    if (error) return false;

    bool written = true;
    {
        // Declared first in this block and so destroyed last, after the collection. The block
        // closes before the final test, so that anything written while these objects are destroyed
        // is already on disk.
        const ShippedDesign::TModelGlobals globals;
        TPresetCollection collection;
        TFilterManager& manager = collection.GetFilterManager();
        manager.Load(filters.string());
        std::array<int32_t, kCategories.size()> ids{};
        // Presets are saved under the id that AddFilter returns and not under the table index. A
        // style with category 1 therefore gets the id returned for "Bright".
        for (size_t i = 0; i < kCategories.size(); ++i) ids[i] = manager.AddFilter(kCategories[i]);
        for (const TStyle& style : kStyles) {
            Ref<Evo::TEvoBitmap> thumbnail;
            const std::string data = MakeTemplate(style, thumbnail);
            // Once one preset has failed, the short circuit skips creating the later ones,
            // although their templates are still built. An empty template counts as a failure too.
            written =
                written && !data.empty() &&
                TPreset::Create(style.name, ptMenu, ids[static_cast<size_t>(style.category)], thumbnail.Get(),
                                data, (path / style.file).string(), false, true) != nullptr;
        }
    }
    return written && std::filesystem::exists(filters);
}

}  // namespace ShippedMenuStyles
