// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "designer/MenuDocumentsFixture.h"
#include "designer/Preset.h"
#include "designer/PresetCollection.h"
#include "designer/PresetPages.h"
#include "designer/PresetTestSupport.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPathConverter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "platform/SpecialFolders.h"
#include "support/FileSizeCap.h"
#include "support/FileText.h"
#include "support/ScriptedMessages.h"
#include "support/TempFolder.h"
#include "utils/MessageDlg.h"

namespace {

using DesignerTest::ButtonOf;
using DesignerTest::MenuDocuments;
using DesignerTest::PageAt;
using Evo::MakeRef;
using Evo::Ref;
namespace fs = std::filesystem;

// Opaque red as 0xAARRGGBB; the cast is needed because the value does not fit a signed 32-bit
// integer.
constexpr int32_t kRed = static_cast<int32_t>(0xFFFF0000);

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the bytes can be read back right after the call.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A bounding box in pixels whose right and bottom are exclusive. The start values are inverted so
// that the first differing pixel sets all four sides; a picture without any difference keeps left
// 1000 and right -1.
struct TInk {
    int left = 1000, top = 1000, right = -1, bottom = -1;
};

// Where the thumbnail differs from its corner pixel, top line first.
TInk InkOf(const Evo::TEvoBitmap& thumbnail) {
    QImage image;
    thumbnail.AssignToBitmap(&image);
    TInk ink;
    // The corner stands for the ground, so this only measures pictures that leave the corner free.
    // A picture that covers the corner is taken for the ground itself.
    const QRgb ground = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ground) {
                // The new box is built from the old values before it is assigned, and the + 1
                // makes the far sides exclusive.
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
    return ink;
}

// An image that carries its picture in memory, so no file is needed. Its rectangle has the size of
// the picture and starts at (10, 10), which leaves the page corner free for tests that hit the
// background.
Ref<Evo::TEvoImage> RedImage(int32_t width, int32_t height) {
    const auto picture = MakeRef<Evo::TEvoBitmap>(width, height);
    picture->Fill(kRed);
    auto image = MakeRef<Evo::TEvoImage>();
    image->SetBuiltInBitmap(picture.Get());
    image->fRect->SetRect(10, 10, 10 + static_cast<float>(width), 10 + static_cast<float>(height));
    return image;
}

// The golden title set, current, with a temporary program folder and user
// folder for the presets.
class PresetPages : public MenuDocuments {
protected:
    // The program folder points into a temporary folder, so the tests see no presets but those
    // they write themselves.
    void SetUp() override {
        MenuDocuments::SetUp();
        Platform::SetProgramFolder(fProgram.Path().string() + "/");
        fTitleSet = BuildGoldenTitleSet();
        fBackdrop->SetType(Evo::btHatch);
        fBackdrop->SetHatch(50);
    }

    // The program folder is process-wide state; without the reset, later tests would look into a
    // temporary folder that is removed with this fixture.
    void TearDown() override {
        Platform::SetProgramFolder("");
        MenuDocuments::TearDown();
    }

    // Each call builds a new object for the editor's current state. Without the authoring switch
    // it saves into the user's folder.
    TPresetPages Pages(bool authoring = false) {
        return TPresetPages(Editor(), Host(), *fBackdrop, authoring);
    }

    // The expected places are put together here on their own, so that a changed folder layout
    // shows up as a failure.
    fs::path UserFolder(int32_t kind) const {
        return fAppData.Path() / "VELTRIX/ORBTessaly/Presets" / GetPresetFolderName(kind);
    }
    fs::path InstalledFolder(int32_t kind) const {
        return fProgram.Path() / "Presets" / GetPresetFolderName(kind);
    }

    // The pages are looked up on each call, so a test that has removed or replaced pages gets no
    // stale reference.
    TDVDPage& MenuPage() { return PageAt(*fTitleSet, 0); }
    TDVDPage& ChaptersPage() { return PageAt(*fTitleSet, 1); }

    // The content in a new layer of the current page, selected alone.
    Evo::TEvoLayer* Place(Evo::TEvoContent* content, bool asButton) {
        const auto layer = MakeRef<Evo::TEvoLayer>();
        Step([&] {
            layer->SetContent(content);
            fEditor->AddLayer(layer.Get(), asButton);
        });
        return layer.Get();
    }

    // A button showing the content, selected alone.
    TDVDButton* PlaceButton(Evo::TEvoContent* content) {
        const auto button = MakeRef<TDVDButton>();
        button->SetContent(content);
        Place(button.Get(), true);
        // A plain pointer outlives the local Ref here, so it is good only as long as the layer
        // just added holds the button.
        return button.Get();
    }

    // Saved into a collection of its own and read back from the folder.
    TPreset* SaveAndReload(const std::function<TPresetSave(TPresetPages&, TPresetCollection&)>& save,
                           int32_t kind) {
        // This collection is gone when the method returns, so the preset handed back can only come
        // from the file. It belongs to fLoaded, which lives as long as the test.
        TPresetCollection saved;
        TPresetPages pages = Pages();
        EXPECT_EQ(save(pages, saved).status, TPresetSave::Saved);
        // PathConverter is shared by the whole process, so a save must not leave its base folder
        // set.
        EXPECT_EQ(Evo::PathConverter->fBaseFolder, "");
        pages.LoadPresetCollection(&fLoaded, kind);
        // Just one preset may be found, so a test can use this helper once for each kind; a second
        // save would add a second file to the folder.
        EXPECT_EQ(fLoaded.GetAllCount(), 1);
        return fLoaded.GetAllCount() > 0 ? fLoaded.GetPreset(0) : nullptr;
    }

    // Runs the change inside a Step, as the other edits in these tests do. The result travels
    // through a captured variable, and it starts as NotApplied so that a Step that never ran the
    // call cannot pass for success.
    TPresetApply Apply(const std::function<TPresetApply(TPresetPages&)>& apply) {
        TPresetApply result = TPresetApply::NotApplied;
        Step([&] {
            TPresetPages pages = Pages();
            result = apply(pages);
        });
        EXPECT_EQ(Evo::PathConverter->fBaseFolder, "");
        return result;
    }

    TestSupport::TempFolder fProgram;
    // TPresetPages is given the brush by reference, so it is a member and outlives each of those
    // objects.
    Ref<Evo::TEvoBrush> fBackdrop = MakeRef<Evo::TEvoBrush>();
    TDVDTitleSet* fTitleSet = nullptr;
    TPresetCollection fLoaded;
};

// The picture is scaled to fit 80 x 60 with its proportions kept and is then centred. 200 x 100
// shrinks by 0.4 to 80 x 40, which leaves 10 rows above and below; 100 x 200 shrinks by 0.3 to 30
// x 60, which leaves 25 columns on each side.
TEST_F(PresetPages, AButtonThumbnailFitsThePictureIntoTheMiddle) {
    struct Case {
        int32_t width, height;
        TInk ink;
    };
    for (const Case& c :
         {Case{200, 100, {0, 10, 80, 50}}, Case{100, 200, {25, 0, 55, 60}}, Case{80, 60, {0, 0, 80, 60}}}) {
        PlaceButton(RedImage(c.width, c.height).Get());
        TPresetCollection presets;
        const TPresetSave save = Pages().SaveButtonPreset("Red", presets);
        ASSERT_EQ(save.status, TPresetSave::Saved) << c.width;
        const Evo::TEvoBitmap& thumbnail = *save.preset->GetThumbnail();
        EXPECT_EQ(thumbnail.GetWidth(), 80u);
        EXPECT_EQ(thumbnail.GetHeight(), 60u);
        const TInk ink = InkOf(thumbnail);
        // A picture of 80 x 60 fills the thumbnail including the corner that InkOf takes for the
        // ground, so there is no ink to compare and only the size is checked.
        if (c.ink.left == 0 && c.ink.top == 0) continue;
        EXPECT_EQ((std::vector{ink.left, ink.top, ink.right, ink.bottom}),
                  (std::vector{c.ink.left, c.ink.top, c.ink.right, c.ink.bottom}))
            << c.width << " x " << c.height;
    }
}

// Whether a preset can be saved hangs on the selection. A button preset needs an image that has a
// picture, a brush preset takes a shape even from inside a button, a background preset needs an
// image in place of the plain rectangle, and the page layout is refused on the menu page. A
// refusal leaves the collection empty.
TEST_F(PresetPages, EachKindSavesWhatItNeedsAndNothingElse) {
    struct Case {
        const char* what;
        // Builds and selects what the save will look at.
        std::function<void()> prepare;
        std::function<TPresetSave(TPresetPages&, TPresetCollection&)> save;
        TPresetSave::TStatus expected;
    };
    // One lambda for each save method gives them all the same signature, so the table can hold
    // them.
    const auto button = [](TPresetPages& p, TPresetCollection& c) { return p.SaveButtonPreset("B", c); };
    const auto brush = [](TPresetPages& p, TPresetCollection& c) { return p.SaveBrushPreset("B", c); };
    const auto text = [](TPresetPages& p, TPresetCollection& c) { return p.SaveTextPreset("T", c); };
    const auto background = [](TPresetPages& p, TPresetCollection& c) {
        return p.SaveBackgroundPreset("G", c);
    };
    const auto layout = [](TPresetPages& p, TPresetCollection& c) { return p.SavePageLayoutPreset("L", c); };
    const std::vector<Case> cases{
        {"image button", [&] { PlaceButton(RedImage(20, 20).Get()); }, button, TPresetSave::Saved},
        {"image without picture", [&] { PlaceButton(MakeRef<Evo::TEvoImage>().Get()); }, button,
         TPresetSave::NotApplicable},
        {"shape button", [&] { PlaceButton(MakeRef<Evo::TEvoRect>().Get()); }, button,
         TPresetSave::NotApplicable},
        {"shape", [&] { Place(MakeRef<Evo::TEvoRect>().Get(), false); }, brush, TPresetSave::Saved},
        {"shape in a button", [&] { PlaceButton(MakeRef<Evo::TEvoRect>().Get()); }, brush,
         TPresetSave::Saved},
        {"image", [&] { Place(RedImage(20, 20).Get(), false); }, brush, TPresetSave::NotApplicable},
        {"text", [&] { Place(MakeRef<Evo::TEvoText>().Get(), false); }, text, TPresetSave::Saved},
        {"shape for text", [&] { Place(MakeRef<Evo::TEvoRect>().Get(), false); }, text,
         TPresetSave::NotApplicable},
        {"rectangle background",
         [&] { Step([&] { fEditor->SelectLayer(MenuPage().fBackground.Get(), false); }); }, background,
         TPresetSave::NotApplicable},
        {"image background",
         [&] {
             // The new content and the selection of its layer go into one Step, so the save meets
             // a selected background that already is an image.
             Step([&] {
                 MenuPage().fBackground->SetContent(RedImage(90, 60).Get());
                 fEditor->SelectLayer(MenuPage().fBackground.Get(), false);
             });
         },
         background, TPresetSave::Saved},
        {"title-set page layout", [] {}, layout, TPresetSave::NotApplicable},
    };
    for (const Case& c : cases) {
        // Each row starts from the menu page. Layers of earlier rows stay on it, which does no
        // harm, as the saves go by what prepare selects.
        Step([&] { fEditor->SetCurrentPage(&MenuPage()); });
        c.prepare();
        TPresetCollection presets;
        // The inner scope destroys the TPresetPages object before the base folder is checked, so
        // the check sees what remains after the whole save.
        const TPresetSave save = [&] {
            TPresetPages pages = Pages();
            return c.save(pages, presets);
        }();
        EXPECT_EQ(save.status, c.expected) << c.what;
        EXPECT_EQ(presets.GetAllCount(), c.expected == TPresetSave::Saved ? 1 : 0) << c.what;
        EXPECT_EQ(Evo::PathConverter->fBaseFolder, "") << c.what;
    }
}

// The chapters page has two chapter slots, just enough for a layout. Taking one away must turn the
// same call into a refusal.
TEST_F(PresetPages, APageLayoutNeedsTwoChapterSlotsAndDrawsWhiteFrames) {
    Step([&] { fEditor->SetCurrentPage(&ChaptersPage()); });
    TPresetCollection presets;
    const TPresetSave two = Pages().SavePageLayoutPreset("Two", presets);
    ASSERT_EQ(two.status, TPresetSave::Saved);
    std::string data;
    ASSERT_TRUE(two.preset->GetData(data));
    size_t entries = 0;
    // Counts the opening tags by searching on from one character after each hit; find returns npos
    // at the end of the data.
    for (size_t at = data.find("<button_info"); at != std::string::npos;
         at = data.find("<button_info", at + 1))
        ++entries;
    EXPECT_EQ(entries, 5u);
    QImage thumbnail;
    two.preset->GetThumbnail()->AssignToBitmap(&thumbnail);
    // The layout thumbnail is 80 wide and keeps the page's proportions: 720 / 80 is 9, and 576 / 9
    // is 64. The pixel probed below is therefore (11, 44), on the upper edge of the "Prev" frame,
    // where it must be much brighter than the 0x3F ground.
    EXPECT_EQ(thumbnail.size(), QSize(80, 64));
    EXPECT_EQ(thumbnail.pixel(0, 0), qRgb(0x3F, 0x3F, 0x3F));
    // "Prev" spans 50..150 × 400..450 on the 720-wide page.
    EXPECT_GT(qRed(thumbnail.pixel(static_cast<int>(100 * 80.0 / 720), static_cast<int>(400 * 80.0 / 720))),
              0xA0);

    // The second slot becomes a button of the user's.
    Step([&] { ButtonOf(ChaptersPage(), ButtonTypes::kChapterButton)->fType = 0; });
    EXPECT_EQ(Pages().SavePageLayoutPreset("One", presets).status, TPresetSave::NotApplicable);
    // The refused save must leave the earlier preset as the only one in the collection.
    EXPECT_EQ(presets.GetAllCount(), 1);
}

// With the switch on, a preset goes to the installed folder and gets the category the collection
// shows; with it off, it goes to the user's folder and gets -2, whatever filter is set.
TEST_F(PresetPages, TheAuthoringSwitchSavesIntoTheInstalledFolderUnderTheShownCategory) {
    struct Case {
        bool authoring;
        fs::path folder;
        int32_t category;
    };
    TPresetCollection presets;
    int32_t id = -1;
    // Keeps the id of the last filter. Filter indexes start at 0, so SetFilter(3) shows the
    // category of "D", and the check below confirms that id.
    for (const char* name : {"A", "B", "C", "D"}) id = presets.GetFilterManager().AddFilter(name);
    presets.SetFilter(3);
    ASSERT_EQ(presets.GetCategoryId(), id);
    PlaceButton(RedImage(20, 20).Get());
    // Both saves use the same preset name, yet each gets the number 0, because numbers are counted
    // in each folder by itself.
    for (const Case& c : {Case{true, InstalledFolder(ptButton), id}, Case{false, UserFolder(ptButton), -2}}) {
        const TPresetSave save = Pages(c.authoring).SaveButtonPreset("Red", presets);
        ASSERT_EQ(save.status, TPresetSave::Saved);
        EXPECT_EQ(fs::path(save.preset->GetPath()), c.folder / "Button_0.xml");
        EXPECT_EQ(save.preset->GetCategory(), c.category);
    }
    // The user's folder now holds Button_0.xml, so the next number is 1. The file name follows the
    // kind and the number, not the preset's name.
    EXPECT_EQ(Pages().SaveButtonPreset("Again", presets).preset->GetPath(),
              (UserFolder(ptButton) / "Button_1.xml").string());
}

// A menu preset needs the whole title set. The refusal has to come before anything is written, so
// not even the folder for menu presets may appear.
TEST_F(PresetPages, AnIncompleteTitleSetSavesNoMenuPreset) {
    TPresetCollection presets;
    Step([&] { fTitleSet->fPageList->Remove(&ChaptersPage()); });
    EXPECT_EQ(Pages().SaveMenuPreset("Empty", presets).status, TPresetSave::NotApplicable);
    EXPECT_EQ(presets.GetAllCount(), 0);
    EXPECT_FALSE(fs::exists(UserFolder(ptMenu)));
}

TEST_F(PresetPages, AFolderThatCannotBeWrittenIsReportedAndAddsNothing) {
    // Runs as root too, where a read-only folder would still be written.
    const fs::path folder = UserFolder(ptBrush).parent_path();
    // Creates the path only down to the parent of "Presets", so that a plain file can take the
    // place of "Presets" itself.
    fs::create_directories(folder.parent_path());
    // With a file where a folder is expected, nothing can be created below it, for any user, and
    // the system answers "Not a directory".
    WriteBytes(folder, "in the way");
    Place(MakeRef<Evo::TEvoRect>().Get(), false);
    TPresetCollection presets;
    const TPresetSave save = Pages().SaveBrushPreset("Blue", presets);
    EXPECT_EQ(save.status, TPresetSave::WriteFailed);
    EXPECT_EQ(save.preset, nullptr);
    EXPECT_EQ(presets.GetAllCount(), 0);
    // The message names the full path of the file that was to be written and ends with the
    // system's own reason.
    EXPECT_EQ(save.error, "File \"" + (UserFolder(ptBrush) / "Brush.xml").string() +
                              "\" could not be saved: Not a directory.");
    // A failed save has to clear the shared base folder just as a successful one does.
    EXPECT_EQ(Evo::PathConverter->fBaseFolder, "");
}

// A cap on the file size stands in for a full disc: the file can be created, but its content does
// not fit, so the error comes in the middle of writing.
TEST_F(PresetPages, AFullDiscIsReportedWithTheSystemsReason) {
    Place(MakeRef<Evo::TEvoRect>().Get(), false);
    TPresetCollection presets;
    TPresetSave save;
    {
        // The cap ends with this scope, so it covers the save alone and not what the test does
        // afterwards.
        const TestSupport::FileSizeCap cap(16);
        save = Pages().SaveBrushPreset("Blue", presets);
    }
    EXPECT_EQ(save.status, TPresetSave::WriteFailed);
    EXPECT_EQ(save.preset, nullptr);
    EXPECT_EQ(presets.GetAllCount(), 0);
    EXPECT_EQ(save.error, "File \"" + (UserFolder(ptBrush) / "Brush.xml").string() +
                              "\" could not be saved: File too large.");
    // The folder has been created, but the partly written file must not stay in it, or the next
    // load would find it there.
    EXPECT_TRUE(fs::is_empty(UserFolder(ptBrush)));
}

// A brush preset changes only the brush of a shape, and a text preset only the style of a text;
// other contents are refused. The text's own size and alignment are kept.
TEST_F(PresetPages, BrushAndTextPresetsRestyleTheirTargetsOnly) {
    const auto shape = MakeRef<Evo::TEvoRect>();
    // An unusual colour, so that finding it in the target later proves that it came from the
    // preset.
    shape->fBrush->SetColor1(0x123456);
    PlaceButton(shape.Get());
    TPreset* const brush = SaveAndReload(
        [](TPresetPages& p, TPresetCollection& c) { return p.SaveBrushPreset("B", c); }, ptBrush);
    ASSERT_NE(brush, nullptr);

    const auto target = MakeRef<Evo::TEvoRect>();
    TDVDButton* const button = PlaceButton(target.Get());
    const auto image = RedImage(20, 20);
    TDVDButton* const imageButton = PlaceButton(image.Get());
    // The preset is given the button and has to reach the shape inside it. The image button after
    // it has no shape to restyle and is refused.
    EXPECT_EQ(Apply([&](TPresetPages& p) { return p.ApplyBrushPreset(brush, button); }),
              TPresetApply::Applied);
    EXPECT_EQ(target->fBrush->fColor1, 0x123456);
    EXPECT_EQ(Apply([&](TPresetPages& p) { return p.ApplyBrushPreset(brush, imageButton); }),
              TPresetApply::NotApplied);

    const auto text = MakeRef<Evo::TEvoText>();
    text->fTextSettings->SetFontName("DejaVu Serif");
    text->fTextSettings->SetShadowOn(true);
    Place(text.Get(), false);
    TPresetCollection texts;
    ASSERT_EQ(Pages().SaveTextPreset("T", texts).status, TPresetSave::Saved);
    const auto styled = MakeRef<Evo::TEvoText>();
    // These three settings differ from the saved text and belong to the target; the checks below
    // expect them unchanged next to the new font and shadow.
    styled->fTextSettings->SetFontSize(18);
    styled->fTextSettings->SetAlignH(0);
    styled->fTextSettings->SetAlignV(2);
    Place(styled.Get(), false);
    EXPECT_EQ(Apply([&](TPresetPages& p) { return p.ApplyTextPreset(texts.GetPreset(0), styled.Get()); }),
              TPresetApply::Applied);
    const Evo::TEvoTextSettings& settings = *styled->fTextSettings;
    EXPECT_EQ(settings.fFontName, "DejaVu Serif");
    EXPECT_TRUE(settings.fShadowOn);
    EXPECT_EQ(settings.fFontSize, 18.0f);
    EXPECT_EQ(settings.fAlignH, 0);
    EXPECT_EQ(settings.fAlignV, 2);
    EXPECT_EQ(Apply([&](TPresetPages& p) { return p.ApplyTextPreset(texts.GetPreset(0), target.Get()); }),
              TPresetApply::NotApplied);
}

// The new content comes from the preset, but its place comes from what it replaces, for a button
// as well as for a page background.
TEST_F(PresetPages, ButtonAndBackgroundPresetsTakeThePlaceOfWhatTheyReplace) {
    PlaceButton(RedImage(40, 20).Get());
    TPreset* const face = SaveAndReload(
        [](TPresetPages& p, TPresetCollection& c) { return p.SaveButtonPreset("F", c); }, ptButton);
    ASSERT_NE(face, nullptr);
    const auto old = MakeRef<Evo::TEvoRect>();
    // Far from the saved image, which was 40 x 20 at (10, 10), so the checks can tell whose
    // rectangle was kept.
    old->fRect->SetRect(300, 300, 400, 350);
    TDVDButton* const button = PlaceButton(old.Get());
    EXPECT_EQ(Apply([&](TPresetPages& p) { return p.ApplyButtonPreset(face, button); }),
              TPresetApply::Applied);
    auto* const image = dynamic_cast<Evo::TEvoImage*>(button->GetContent());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->fRect->x1, 300);
    EXPECT_EQ(image->fRect->y2, 350);
    // Applying must release each lock it takes on the host, or the count would stay above zero.
    EXPECT_EQ(Host().OpenLocks(), 0);

    TPresetCollection backgrounds;
    // Saved from the menu page and applied to the chapters page, so the image found there can only
    // come from the preset.
    Step([&] {
        MenuPage().fBackground->SetContent(RedImage(90, 60).Get());
        fEditor->SelectLayer(MenuPage().fBackground.Get(), false);
    });
    ASSERT_EQ(Pages().SaveBackgroundPreset("G", backgrounds).status, TPresetSave::Saved);
    Step([&] { fEditor->SetCurrentPage(&ChaptersPage()); });
    // Taken by value, because applying the preset replaces the content this rectangle belongs to.
    const Evo::TEvoBaseRect before = *Evo::RectOf(ChaptersPage().fBackground->fContent.Get());
    EXPECT_EQ(Apply([&](TPresetPages& p) { return p.ApplyBackgroundPreset(backgrounds.GetPreset(0)); }),
              TPresetApply::Applied);
    Evo::TEvoContent* const now = ChaptersPage().fBackground->fContent.Get();
    ASSERT_NE(dynamic_cast<Evo::TEvoImage*>(now), nullptr);
    EXPECT_EQ(Evo::RectOf(now)->x2, before.x2);
    EXPECT_EQ(Evo::RectOf(now)->y2, before.y2);
}

// Kind -1 stands for a tab without presets and must change nothing, while the menu preset resets
// the background of a page that is not the current selection's concern.
TEST_F(PresetPages, AMenuPresetRestylesTheWholeTitleSetAndATimelineTabNothing) {
    // The chapters page holds no chapters; it stays.
    const TestSupport::ScriptedMessages keep({mrNo});
    TPresetCollection menus;
    const TPresetSave save = Pages().SaveMenuPreset("M", menus);
    ASSERT_EQ(save.status, TPresetSave::Saved);
    ASSERT_NE(save.preset->GetThumbnail(), nullptr);
    // The project as text makes "nothing changed" a single comparison over the whole document.
    const std::string before = ProjectXML();
    EXPECT_EQ(Apply([&](TPresetPages& p) { return p.ApplyPreset(save.preset, -1); }),
              TPresetApply::NotApplied);
    EXPECT_EQ(ProjectXML(), before);
    // Moves the page away from the saved state first, as applying the preset to an unchanged page
    // would prove nothing.
    Step([&] { MenuPage().fBackground->SetContent(RedImage(8, 8).Get()); });
    EXPECT_EQ(Apply([&](TPresetPages& p) { return p.ApplyMenuPreset(save.preset, nullptr); }),
              TPresetApply::Applied);
    EXPECT_EQ(dynamic_cast<Evo::TEvoImage*>(MenuPage().fBackground->fContent.Get()), nullptr)
        << "the template's background is back";
}

// What may be dropped depends on the kind of preset and on the content under the point. A menu
// preset is accepted at each of these points, a brush by shapes and texts, and an image that is no
// button takes nothing else.
TEST_F(PresetPages, CanDropPresetByKindAndWhatIsHit) {
    PlaceButton(RedImage(20, 20).Get());
    TPresetCollection presets;
    TPresetPages pages = Pages();
    // release() hands the new preset over as a plain pointer, which the vector below takes into a
    // unique_ptr at once.
    const auto preset = [&](int32_t kind) {
        return TPreset::Create("P", kind, -2, nullptr, "<x/>", (fProgram.Path() / "p.xml").string(), true,
                               true)
            .release();
    };
    std::vector<std::unique_ptr<TPreset>> kinds;
    // The vector index equals the kind, so the accepted table can be read with the same number.
    for (int32_t kind = 0; kind < 6; ++kind) kinds.emplace_back(preset(kind));
    const auto shape = MakeRef<Evo::TEvoRect>();
    // The three contents lie side by side without overlap, and each point in the table falls into
    // the middle of one of them. The point (5, 5) misses them and the button at (10, 10), so it
    // hits the background.
    shape->fRect->SetRect(400, 20, 450, 60);
    Place(shape.Get(), false);
    const auto text = MakeRef<Evo::TEvoText>();
    text->fRect->SetRect(500, 20, 600, 60);
    Place(text.Get(), false);
    const auto image = RedImage(20, 20);
    image->fRect->SetRect(650, 20, 700, 60);
    Place(image.Get(), false);
    struct Case {
        const char* where;
        bool chaptersPage;
        float x, y;
        // Accepted kinds: Button, Page, Brush, Text, Background, Menu.
        std::array<bool, 6> accepted;
    };
    const std::vector<Case> cases{
        {"background", false, 5, 5, {false, false, false, false, true, true}},
        {"text", false, 550, 40, {false, false, true, true, false, true}},
        {"shape", false, 425, 40, {false, false, true, false, false, true}},
        {"image", false, 675, 40, {false, false, false, false, false, true}},
        {"chapter slot", true, 100, 75, {true, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        // The last row needs the chapters page, where (100, 75) falls on a chapter slot.
        Step([&] { fEditor->SetCurrentPage(c.chaptersPage ? &ChaptersPage() : &MenuPage()); });
        for (int32_t kind = 0; kind < 6; ++kind)
            EXPECT_EQ(pages.CanDropPreset(kinds[static_cast<size_t>(kind)].get(), c.x, c.y),
                      c.accepted[static_cast<size_t>(kind)])
                << c.where << ", kind " << kind;
    }
    // The menu preset was accepted at (5, 5) above, so the two refusals below can only come from
    // the project mode and from the missing title set.
    fProject->fCustomMode = true;
    EXPECT_FALSE(pages.CanDropPreset(kinds[ptMenu].get(), 5, 5)) << "custom project";
    fProject->fCustomMode = false;
    Step([&] { fEditor->SetCurrentTitleSet(nullptr); });
    EXPECT_FALSE(pages.CanDropPreset(kinds[ptMenu].get(), 5, 5)) << "main-menu context";
    for (const auto& kept : kinds) kept->Delete();
}

// The preset is loaded while its file is whole and the file is cut afterwards, so the damage can
// only show when the data is read for use. Both ways in, applying and dropping, must report it and
// leave the project as it was.
TEST_F(PresetPages, ADamagedPresetIsReportedAndChangesNothing) {
    const auto shape = MakeRef<Evo::TEvoRect>();
    shape->fRect->SetRect(400, 20, 450, 60);
    Place(shape.Get(), false);
    TPreset* const brush = SaveAndReload(
        [](TPresetPages& p, TPresetCollection& c) { return p.SaveBrushPreset("Broken", c); }, ptBrush);
    ASSERT_NE(brush, nullptr);
    const std::string whole = TestSupport::ReadBytes(brush->GetPath());
    // Half of the bytes leaves a file that begins properly but breaks off in the middle.
    WriteBytes(brush->GetPath(), whole.substr(0, whole.size() / 2));
    const std::string before = ProjectXML();
    EXPECT_EQ(Apply([&](TPresetPages& p) { return p.ApplyPreset(brush, ptBrush); }), TPresetApply::Damaged);
    // (425, 40) is the middle of the shape, a place that takes brush presets, so the damage is the
    // only reason left to fail.
    EXPECT_EQ(Apply([&](TPresetPages& p) { return p.DropPreset(brush, 425, 40); }), TPresetApply::Damaged);
    EXPECT_EQ(ProjectXML(), before);
    // The name and path were read with the first load, so the message can still give them although
    // the file is broken.
    EXPECT_EQ(Pages().DamagedPresetText(*brush),
              "Preset \"Broken\" cannot be used: its file " + brush->GetPath() + " is damaged.");
}

}  // namespace
