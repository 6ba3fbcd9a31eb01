// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/ShippedPresets.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>

#include "app/MenuStructureBuilder.h"
#include "app/ShippedDesign.h"
#include "designer/DesignerHost.h"
#include "designer/Preset.h"
#include "designer/PresetCollection.h"
#include "designer/PresetPages.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "platform/SpecialFolders.h"
#include "utils/LanguageModule.h"

namespace ShippedPresets {
namespace {

using Evo::MakeRef;
using Evo::Ref;

using namespace ShippedDesign;

// Makes the shipped presets of five kinds by running the preset save commands on a workbench, a
// project with one title set. Constant tables hold the looks; the functions for each kind put a
// look on a page, make it current or selected, and save it under the name in its row. Write
// empties the target folders, sets the program folder, and then runs the kinds in a fixed order on
// one shared bench, with a new preset collection for each. Since the bench is shared, each
// function sets the page or selection it needs. A failed save is remembered while the later ones
// still run.
struct TNamedFill {
    const char* name;
    TFill fill;
};

// A row that stops early, such as Royal Blue, takes its remaining fields from the defaults of
// TFill.
const std::array<TNamedFill, 6> kBrushes{{
    {"Royal Blue", {Evo::btSolid, Rgb(40, 72, 168)}},
    {"Frosted Glass", {Evo::btSolid, Rgb(255, 255, 255), 0, kDown, 110}},
    {"Sunset", {Evo::btGradient, Rgb(255, 196, 64), Rgb(196, 40, 60)}},
    {"Deep Sea", {Evo::btGradient, Rgb(64, 190, 220), Rgb(10, 30, 90), kRadial}},
    {"Pinstripes", {Evo::btHatch, Rgb(220, 220, 230), Rgb(40, 40, 56), kDown, 255, 24}},
    {"Checks", {Evo::btHatch, Rgb(250, 236, 204), Rgb(128, 24, 48), kDown, 255, 49}},
}};

struct TTextStyle {
    const char* name;
    int32_t color;
    bool bold;
    bool italic;
    int32_t shadowColor;
    // No shadow at 0.
    uint8_t shadowAlpha;
};

const std::array<TTextStyle, 4> kTextStyles{{
    {"Headline", Rgb(255, 255, 255), true, false, Rgb(0, 0, 0), 200},
    {"Caption", Rgb(32, 32, 40), false, false, 0, 0},
    {"Gold", Rgb(214, 182, 112), true, false, Rgb(40, 20, 0), 160},
    {"Note", Rgb(26, 88, 70), false, true, 0, 0},
}};

// Reuses TNamedFill, hence the double step in WriteBackgrounds: fill.name is the preset's name and
// fill.fill the paint.
struct TBackground {
    TNamedFill fill;
    // Index into kBackgroundCategories.
    int32_t category;
};

constexpr std::array<const char*, 2> kBackgroundCategories{"Cool", "Warm"};

const std::array<TBackground, 4> kBackgrounds{{
    {{"Midnight", {Evo::btGradient, Rgb(28, 44, 96), Rgb(6, 10, 28)}}, 0},
    {{"Glacier", {Evo::btGradient, Rgb(226, 240, 255), Rgb(92, 156, 224), kDiagonal}}, 0},
    {{"Ember", {Evo::btGradient, Rgb(128, 24, 48), Rgb(34, 6, 14), kRadial}}, 1},
    {{"Sand", {Evo::btGradient, Rgb(250, 236, 204), Rgb(200, 160, 100), kAcross}}, 1},
}};

// The outline is a colour only; ButtonPicture sets its width. A round face with equal sides, such
// as Gold Disc at 96 × 96, comes out as a circle.
struct TButtonFace {
    const char* name;
    bool round;
    int32_t width;
    int32_t height;
    TFill fill;
    int32_t outline;
};

const std::array<TButtonFace, 3> kButtonFaces{{
    {"Blue Oval", true, 160, 64, {Evo::btGradient, Rgb(120, 170, 255), Rgb(20, 50, 140)}, Rgb(230, 240, 255)},
    {"Green Bar", false, 200, 48, {Evo::btGradient, Rgb(150, 220, 120), Rgb(40, 110, 50)}, Rgb(20, 60, 20)},
    {"Gold Disc",
     true,
     96,
     96,
     {Evo::btGradient, Rgb(255, 236, 160), Rgb(190, 140, 40), kRadial},
     Rgb(90, 60, 10)},
}};

// A quarter of the 720 × 576 page in each direction, so stretching the picture over the page keeps
// its proportions.
constexpr int32_t kPictureWidth = 180;
constexpr int32_t kPictureHeight = 144;

// A picture drawn by the painter; the model's images hold it as their own.
Ref<Evo::TEvoBitmap> DrawPicture(int32_t width, int32_t height,
                                 const std::function<void(Evo::TEvoPainter&)>& draw) {
    auto bitmap = MakeRef<Evo::TEvoBitmap>(width, height);
    // The painter is global, so the lock is taken before BeginPaint and held until the function
    // returns. draw runs exactly once, before the return, which lets the callers' lambdas capture
    // locals by reference.
    Evo::TEvoPainter& painter = *Evo::GlobalPainter;
    const Evo::TEvoPainterLock lock(&painter);
    painter.BeginPaint(bitmap.Get());
    draw(painter);
    painter.EndPaint();
    return bitmap;
}

// The rectangle is in page coordinates and need not match the picture's size: backgrounds stretch
// a small picture over the page, while buttons are placed at one to one.
Ref<Evo::TEvoImage> ImageOf(const Ref<Evo::TEvoBitmap>& picture, float x1, float y1, float x2, float y2) {
    auto image = MakeRef<Evo::TEvoImage>();
    image->SetBuiltInBitmap(picture.Get());
    image->fRect->SetRect(x1, y1, x2, y2);
    return image;
}

Ref<Evo::TEvoBitmap> ButtonPicture(const TButtonFace& face) {
    const auto brush = MakeRef<Evo::TEvoBrush>();
    Paint(*brush, face.fill);
    const auto pen = MakeRef<Evo::TEvoPen>();
    pen->SetColor(face.outline);
    // The shapes below are inset by half of this width. On a face 160 wide the edges lie at 2 and
    // 158, so a stroke centred on them reaches 0 and 160 and is not cut off by the bitmap.
    pen->SetWidth(4);
    return DrawPicture(face.width, face.height, [&](Evo::TEvoPainter& painter) {
        painter.SetBrush(brush.Get());
        painter.SetPen(pen.Get());
        const auto w = static_cast<float>(face.width);
        const auto h = static_cast<float>(face.height);
        // Both branches draw the shape twice over the same rectangle, the filled pass first, so
        // that the fill does not cover the inner half of the outline.
        if (face.round) {
            painter.DrawEllipse(true, 2, 2, w - 2, h - 2);
            painter.DrawEllipse(false, 2, 2, w - 2, h - 2);
        } else {
            painter.DrawRectangle(true, 2, 2, w - 2, h - 2);
            painter.DrawRectangle(false, 2, 2, w - 2, h - 2);
        }
    });
}

// The main window's side for the preset commands: no history to lock.
class TAuthoringHost : public IDesignerHost {
public:
    // Keeps a reference only, so the builder must outlive the host; TWorkbench declares its
    // builder before its host for that.
    explicit TAuthoringHost(const TMenuStructureBuilder& builder) : fBuilder(builder) {}
    void LockHistory() override {}
    void UnlockHistory() override {}
    Ref<TDVDPage> CreateChaptersPage(int32_t count) const override {
        return fBuilder.CreateChaptersPage(count);
    }
    std::string MakeUniquePageName(const std::string& base, TDVDPageList* list) const override {
        return fBuilder.MakeUniquePageName(base, list);
    }
    // Returns a reference to one shared buffer that the next call overwrites. A caller that needs
    // two texts at once must copy the first.
    const std::string& IDS(int32_t key) const override {
        fText = FormTexts("TFrmMain").Text("IDS_" + std::to_string(key));
        return fText;
    }

private:
    const TMenuStructureBuilder& fBuilder;
    // Mutable because IDS is const yet has to keep the text alive behind the reference it returns.
    mutable std::string fText;
};

// One title set with its page and chapters page on a 720 × 576 project, current.
class TWorkbench {
public:
    TWorkbench()
        : fTexts("TFrmMain"),
          fBuilder(*fEditor, *fPen, *fBrush, *fPageBrush,
                   [this](int32_t key) { return fTexts.Text("IDS_" + std::to_string(key)); }),
          fHost(fBuilder),
          fPages(*fEditor, fHost, *fBackdrop, true) {
        // The project is current and has its page size and editor before CreateTitleSet below
        // makes the pages.
        fProject->MakeCurrent();
        fProject->SetPageSize(kPageWidth, kPageHeight);
        fEditor->SetProject(fProject.Get());
        fBackdrop->SetType(Evo::btHatch);
        // Both colours have three equal channels, so the order of the channels does not matter
        // here.
        fBackdrop->SetColor1(0xFFFFFF);
        fBackdrop->SetColor2(0x707070);
        fBackdrop->SetHatch(50);
        const Ref<TDVDTitleSet> titleSet = fBuilder.CreateTitleSet();
        fEditor->AddTitleSet(titleSet.Get());
        fEditor->SetCurrentTitleSet(titleSet.Get());
        // A plain pointer that owns nothing: it stays good only while the title set, handed to the
        // editor above, keeps its page.
        fPage = titleSet->fPageList->GetPage(0);
        fEditor->SetCurrentPage(fPage);
    }

    TDVDEditor& Editor() { return *fEditor; }
    TDVDPage& Page() { return *fPage; }
    TPresetPages& Pages() { return fPages; }
    const TMenuStructureBuilder& Builder() const { return fBuilder; }

    // The content in a new layer of the page, selected alone.
    void Select(Evo::TEvoContent* content, bool asButton) {
        // WritePageLayouts leaves a chapters page current, so the title set page has to be made
        // current again before the layer is added.
        fEditor->SetCurrentPage(fPage);
        const auto layer = MakeRef<Evo::TEvoLayer>();
        layer->SetContent(content);
        // Earlier layers are not removed, so over a full run the page collects five of them: one
        // shape, one text and three buttons.
        fEditor->AddLayer(layer.Get(), asButton);
    }

private:
    // The order of these members matters, since they are initialized from top to bottom. fBuilder
    // is given the editor, pen and brushes, fHost the builder, and fPages the editor, host and
    // backdrop; each must be declared after what it is given. Destruction runs the other way
    // round.
    Ref<TDVDProject> fProject = MakeRef<TDVDProject>();
    Ref<TDVDEditor> fEditor = MakeRef<TDVDEditor>();
    Ref<Evo::TEvoPen> fPen = MakeRef<Evo::TEvoPen>();
    Ref<Evo::TEvoBrush> fBrush = MakeRef<Evo::TEvoBrush>();
    Ref<Evo::TEvoBrush> fPageBrush = MakeRef<Evo::TEvoBrush>();
    Ref<Evo::TEvoBrush> fBackdrop = MakeRef<Evo::TEvoBrush>();
    const FormTexts fTexts;
    TMenuStructureBuilder fBuilder;
    TAuthoringHost fHost;
    TPresetPages fPages;
    TDVDPage* fPage = nullptr;
};

// Every status other than Saved counts as a failure.
bool Saved(const TPresetSave& save) {
    return save.status == TPresetSave::Saved;
}

// Adds one chapters page for each count to the bench's project and saves the current page as a
// layout. The pages stay in the project, and the last one stays current.
bool WritePageLayouts(TWorkbench& bench, TPresetCollection& presets) {
    bool written = true;
    for (const auto& [count, name] :
         {std::pair{2, "Two Chapters"}, {4, "Four Chapters"}, {6, "Six Chapters"}}) {
        const Ref<TDVDPage> page = bench.Builder().CreateChaptersPage(count);
        bench.Editor().AddPage(page.Get());
        bench.Editor().SetCurrentPage(page.Get());
        // The save stands to the left of && so that it runs even after an earlier failure; with
        // the operands swapped, one failed preset would skip those after it. The other writers do
        // the same.
        written = Saved(bench.Pages().SavePageLayoutPreset(name, presets)) && written;
    }
    return written;
}

// One rectangle is selected once and repainted for each row, so every save takes its brush from
// the same selected shape.
bool WriteBrushes(TWorkbench& bench, TPresetCollection& presets) {
    const auto shape = MakeRef<Evo::TEvoRect>();
    shape->fRect->SetRect(100, 100, 300, 200);
    bench.Select(shape.Get(), false);
    bool written = true;
    for (const TNamedFill& brush : kBrushes) {
        Paint(*shape->fBrush, brush.fill);
        written = Saved(bench.Pages().SaveBrushPreset(brush.name, presets)) && written;
    }
    return written;
}

bool WriteTextStyles(TWorkbench& bench, TPresetCollection& presets) {
    const auto text = MakeRef<Evo::TEvoText>();
    text->fRect->SetRect(100, 100, 400, 160);
    text->SetText("Ab");
    bench.Select(text.Get(), false);
    bool written = true;
    for (const TTextStyle& style : kTextStyles) {
        // The same text object serves all rows, so each row must set every property. Otherwise
        // Caption, for example, would keep the bold face and the shadow of Headline.
        Evo::TEvoTextSettings& settings = *text->fTextSettings;
        settings.SetFontName(kFontName);
        settings.SetBold(style.bold);
        settings.SetItalic(style.italic);
        settings.SetShadowOn(style.shadowAlpha > 0);
        settings.SetShadowColor(style.shadowColor);
        settings.SetShadowAlpha(style.shadowAlpha);
        Paint(*text->fBrush, {Evo::btSolid, style.color});
        // Alpha 0 makes the pen invisible, which leaves the letters without an outline.
        text->fPen->SetAlpha(0);
        written = Saved(bench.Pages().SaveTextPreset(style.name, presets)) && written;
    }
    return written;
}

bool WriteBackgrounds(TWorkbench& bench, TPresetCollection& presets) {
    // Added in table order and before the loop, because the loop below picks a category by its
    // table index.
    for (const char* const category : kBackgroundCategories) presets.GetFilterManager().AddFilter(category);
    TDVDPage& page = bench.Page();
    bench.Editor().SetCurrentPage(&page);
    bool written = true;
    for (const TBackground& background : kBackgrounds) {
        const auto brush = MakeRef<Evo::TEvoBrush>();
        Paint(*brush, background.fill.fill);
        const Ref<Evo::TEvoBitmap> picture =
            DrawPicture(kPictureWidth, kPictureHeight, [&](Evo::TEvoPainter& painter) {
                painter.SetBrush(brush.Get());
                painter.DrawRectangle(true, 0, 0, kPictureWidth, kPictureHeight);
            });
        // Replaces the content left by the previous row; the background layer itself stays the
        // same.
        page.fBackground->SetContent(ImageOf(picture, 0, 0, kPageWidth, kPageHeight).Get());
        // The save command works on the selection, so the background layer is selected before each
        // save.
        bench.Editor().SelectLayer(page.fBackground.Get(), false);
        // Passes the index in kBackgroundCategories and not an id from AddFilter: Ember's 1 stands
        // for "Warm". Reordering that table means changing the rows too.
        presets.SetFilter(background.category);
        written = Saved(bench.Pages().SaveBackgroundPreset(background.fill.name, presets)) && written;
    }
    return written;
}

bool WriteButtons(TWorkbench& bench, TPresetCollection& presets) {
    bool written = true;
    for (const TButtonFace& face : kButtonFaces) {
        // A new button for each face, unlike the brush and text writers, which reuse one object.
        const auto button = MakeRef<TDVDButton>();
        const float left = 100;
        const float top = 100;
        // The rectangle has exactly the picture's size, so nothing is scaled: Blue Oval at 160 ×
        // 64 runs from (100, 100) to (260, 164).
        button->SetContent(ImageOf(ButtonPicture(face), left, top, left + static_cast<float>(face.width),
                                   top + static_cast<float>(face.height))
                               .Get());
        bench.Select(button.Get(), true);
        written = Saved(bench.Pages().SaveButtonPreset(face.name, presets)) && written;
    }
    return written;
}

}  // namespace

bool Write(const std::string& programFolder) {
    const std::filesystem::path presets = std::filesystem::path(programFolder) / "Presets";
    std::error_code error;
    // A folder that does not exist is no error for remove_all. The first one that cannot be
    // removed ends the run, and the folders before it are gone by then.
    for (const int32_t kind : {ptButton, ptPage, ptBrush, ptText, ptBackground}) {
        std::filesystem::remove_all(presets / GetPresetFolderName(kind), error);
        if (error) return false;
    }
    // Appending an empty path adds the trailing separator, so "out" becomes "out/". This has to
    // precede the bench and the collections, which are built with the folder already set.
    Platform::SetProgramFolder((std::filesystem::path(programFolder) / "").string());
    bool written = true;
    {
        // Outlives the bench, because objects in a block are destroyed in reverse order.
        const ShippedDesign::TModelGlobals globals;
        TWorkbench bench;
        const std::array<std::pair<int32_t, std::function<bool(TWorkbench&, TPresetCollection&)>>, 5> kinds{{
            {ptPage, WritePageLayouts},
            {ptBrush, WriteBrushes},
            {ptText, WriteTextStyles},
            {ptButton, WriteButtons},
            // Its categories file is written last and stands for the set.
            {ptBackground, WriteBackgrounds},
        }};
        for (const auto& [kind, write] : kinds) {
            // A new collection for each kind keeps the filters and presets of one kind from
            // reaching the next.
            TPresetCollection collection;
            // Only backgrounds have categories here. Their folder was removed above, so no old
            // category file is left to be read.
            if (kind == ptBackground)
                collection.GetFilterManager().Load(
                    (presets / GetPresetFolderName(kind) / "Filters.xml").string());
            // The writer is called before the && for the same reason as in the single saves: one
            // failed kind does not stop the others.
            written = write(bench, collection) && written;
        }
    }
    return written;
}

}  // namespace ShippedPresets
