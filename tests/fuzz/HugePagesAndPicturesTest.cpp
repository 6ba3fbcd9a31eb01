// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Files that claim more than they hold: projects of many or huge pages,
// pictures whose PNG header claims millions of pixels, text shadows beyond
// the 32-bit range. Each is made here, then read by the real reader (and
// its pages drawn) in a child process.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QGuiApplication>

#include "ChildRun.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "dvd/ProjectFile.h"
#include "evo/EvoImage.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "evo/EvoUtils.h"
#include "evo/EvoXMLError.h"
#include "evo/EvoXMLParser.h"
#include "evo/Libpng.h"
#include "platform/SpecialFolders.h"
#include "support/EditorStep.h"
#include "support/FakeClipboard.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;

constexpr auto kTimeLimit = std::chrono::seconds(120);
// Peaks in KiB, the unit the child's outcome gives.
constexpr long kMB = 1000L * 1000 / 1024;
constexpr long kGiB = 1024L * 1024;

// How the child's work ends besides a reader's error code (1 to 10).
constexpr int kRead = 0;
constexpr int kNotAsExpected = 90;
constexpr int kOtherException = 91;

// The model's globals as the program sets them: its content allocator and a
// project made current.
class Model {
public:
    Model() {
        GlobalCA = fAllocator.Get();
        fProject->MakeCurrent();
    }
    ~Model() {
        fProject.Reset();
        GlobalCA = nullptr;
    }
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    TDVDProject& Project() { return *fProject; }

private:
    Ref<TEvoDCA> fAllocator = MakeRef<TEvoDCA>();
    Ref<TDVDProject> fProject = MakeRef<TDVDProject>();
};

// What a row reads: the generated text, also as a file.
struct Input {
    std::string text;
    std::string path;
};

// The code of the reader's TEvoXMLError, or kRead.
int ReadCode(const std::function<void()>& read) {
    try {
        read();
    } catch (const TEvoXMLError& error) {
        return error.ErrorCode;
    } catch (const std::exception&) {
        return kOtherException;
    }
    return kRead;
}

void ParseText(const std::string& text, const std::function<void(TEvoXMLParser&)>& read) {
    const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
    parser->BeginParseStr(text);
    read(*parser);
    parser->EndParse();
}

// Opens the project file as the program does.
int ReadProject(Model& model, const Input& input) {
    return ReadProjectFile(input.path, Ref<TDVDProject>::Share(&model.Project())).error;
}

// Runs the drawing with the application object Qt's fonts need and the
// program's painter as the model's.
bool Drawn(const std::function<bool()>& draw) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "hostile_input_tests";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    GlobalPainter = painter.Get();
    const bool done = draw();
    GlobalPainter = nullptr;
    return done;
}

std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

Ref<TEvoLayer> LayerOf(TEvoContent* content) {
    Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
    layer->fName = "Hostile";
    layer->SetContent(content);
    return layer;
}

using Contents = std::vector<Ref<TEvoContent>>;

// A page's layers as a page file keeps them.
std::string PageText(const Contents& contents) {
    const Ref<TEvoLayerList> list = MakeRef<TEvoLayerList>();
    for (const Ref<TEvoContent>& content : contents) list->Add(LayerOf(content.Get()).Get());
    return list->GetXML("");
}

// A project file of one title set holding `pages` copies of a page with the
// contents, at that page size.
std::string ProjectText(int32_t pages, int32_t width, int32_t height, const Contents& contents) {
    Model model;
    TDVDProject& project = model.Project();
    const Ref<TDVDTitleSet> titleSet = MakeRef<TDVDTitleSet>();
    project.fTitleSets->Add(titleSet.Get());
    const Ref<TDVDPage> page = MakeRef<TDVDPage>();
    for (const Ref<TEvoContent>& content : contents) page->fLayers->Add(LayerOf(content.Get()).Get());
    titleSet->fPageList->Add(page.Get());
    project.SetPageSize(width, height);
    const std::string one = page->GetXML("");
    std::string many;
    many.reserve(one.size() * static_cast<size_t>(pages));
    for (int32_t i = 0; i < pages; ++i) many += one;
    return ReplacedAll(project.GetXML(""), one, many);
}

// The element of a 1 × 1 picture, which the generated files keep.
std::string TinyPictureElement() {
    return TEvoBitmap(1, 1).GetXML("");
}

// The element of a picture whose PNG, a few KB, decodes to side × side.
std::string SquarePictureElement(uint32_t side) {
    const EvoTest::Bytes png = EvoTest::UniformPngWithLibpng(side, side, 0x80);
    const std::string size = std::to_string(side);
    return "<bitmap width=\"" + size + "\" height=\"" + size + "\" enc_sz=\"" + std::to_string(png.size()) +
           "\" >" + EncodeBase64Buffer(png.data(), static_cast<int32_t>(png.size())) + "</bitmap>\r\n";
}

// The element of a picture beyond the side limit: 5000 × 5000.
const std::string& HugePictureElement() {
    static const std::string element = SquarePictureElement(5000);
    return element;
}

// Images, twenty unless told, each keeping a tiny picture.
Contents TinyPictures(int count = 20) {
    Contents images;
    for (int i = 0; i < count; ++i) {
        Ref<TEvoImage> image = MakeRef<TEvoImage>();
        image->built_in_bitmap = MakeRef<TEvoBitmap>(1, 1);
        image->fRect->SetRect(0, 0, 100, 100);
        images.push_back(std::move(image));
    }
    return images;
}

std::string WithHugePictures(const std::string& text) {
    return ReplacedAll(text, TinyPictureElement(), HugePictureElement());
}

// The style of a rectangle whose brush texture is the huge picture.
std::string HugeTextureStyle() {
    const Ref<TEvoRect> rect = MakeRef<TEvoRect>();
    rect->GetBrush()->fBuiltInTexture = MakeRef<TEvoBitmap>(1, 1);
    return WithHugePictures(ContentStyleToXML(rect.Get()));
}

// Shadow offsets beyond the 32-bit range: x by distance, y by -distance.
constexpr float kFar = 1e12f;

Ref<TEvoText> ShadowedText(float distance) {
    const Ref<TEvoText> text = MakeRef<TEvoText>();
    text->SetText("Shadow");
    text->fRect->SetRect(100, 100, 400, 200);
    text->fTextSettings->fShadowOn = true;
    text->fTextSettings->fShadowX = distance;
    text->fTextSettings->fShadowY = -distance;
    return text;
}

TEvoTextSettings& SettingsOf(TEvoLayerList& layers) {
    return *dynamic_cast<TEvoText&>(*layers.GetItem(0)->fContent).fTextSettings;
}

// The stored offsets are kept; drawn, the shadow beyond the page leaves the
// page as it is without a shadow.
bool ShadowKeptAndDrawsNothing(TEvoLayerSystem& page, TEvoTextSettings& settings, float distance) {
    if (settings.fShadowX != distance || settings.fShadowY != -distance) return false;
    return Drawn([&] {
        page.Redraw();
        const std::vector<uint8_t> shadowed(
            page.fBackBuffer->fPixels->Data(),
            page.fBackBuffer->fPixels->Data() + page.fBackBuffer->fPixels->Size());
        settings.fShadowOn = false;
        page.Invalidate();
        page.Redraw();
        return std::memcmp(shadowed.data(), page.fBackBuffer->fPixels->Data(), shadowed.size()) == 0;
    });
}

int Expect(bool asExpected) {
    return asExpected ? kRead : kNotAsExpected;
}

// A read project's pages of its first title set, each without a picture
// until drawn; the first then gets its picture at the page size.
int PagesDrawOnDemand(Model& model, const Input& input, int32_t pages, int32_t width, int32_t height) {
    if (const int code = ReadProject(model, input); code != kRead) return code;
    TDVDPageList& list = *model.Project().fTitleSets->GetTitleSet(0)->fPageList;
    if (list.GetCount() != pages) return kNotAsExpected;
    for (int32_t i = 0; i < pages; ++i)
        if (!list.GetPage(i)->fLayerSystem->fBackBuffer->IsEmpty()) return kNotAsExpected;
    TEvoLayerSystem& first = *list.GetPage(0)->fLayerSystem;
    const bool drawn = Drawn([&] {
        first.Redraw();
        return true;
    });
    return Expect(drawn && first.fBackBuffer->GetWidth() == static_cast<uint32_t>(width) &&
                  first.fBackBuffer->GetHeight() == static_cast<uint32_t>(height) &&
                  (pages < 2 || list.GetPage(1)->fLayerSystem->fBackBuffer->IsEmpty()));
}

// A read project, written back with the bytes it was read with.
int ProjectWrittenAsRead(Model& model, const Input& input) {
    if (const int code = ReadProject(model, input); code != kRead) return code;
    return Expect(model.Project().GetXML("") == input.text);
}

// A read project's first page drawn, then redrawn as the window does when
// nothing changed, and the project written back as read.
int PageRedrawnAndWrittenAsRead(Model& model, const Input& input) {
    if (const int code = ReadProject(model, input); code != kRead) return code;
    TEvoLayerSystem& page = *model.Project().fTitleSets->GetTitleSet(0)->fPageList->GetPage(0)->fLayerSystem;
    Drawn([&] {
        for (int draw = 0; draw < 10; ++draw) {
            page.Invalidate();
            page.Redraw();
        }
        return true;
    });
    return Expect(model.Project().GetXML("") == input.text);
}

// A project whose page keeps count pictures of side × side, each a layer.
std::string ProjectKeepingPictures(int count, uint32_t side) {
    return ReplacedAll(ProjectText(1, 720, 576, TinyPictures(count)), TinyPictureElement(),
                       SquarePictureElement(side));
}

// A style pasted from the clipboard onto the only text of the editor's page.
int PasteTextStyle(Model& model, const Input& input, float distance) {
    const TestSupport::TempFolder appData;
    Platform::SetApplicationDataFolder(appData.Path().string());
    TestSupport::FakeClipboard clipboard;
    const Ref<TDVDTitleSet> titleSet = MakeRef<TDVDTitleSet>();
    model.Project().fTitleSets->Add(titleSet.Get());
    const Ref<TDVDPage> page = MakeRef<TDVDPage>();
    titleSet->fPageList->Add(page.Get());
    model.Project().fTitleSets->fCurrent = titleSet.Get();
    titleSet->fPageList->fCurrent = page.Get();
    page->SetSize(720, 576);
    const Ref<TEvoLayer> layer = LayerOf(ShadowedText(0).Get());
    page->fLayers->Add(layer.Get());

    Ref<TDVDEditor> editor = MakeRef<TDVDEditor>();
    editor->SetProject(&model.Project());
    editor->SelectObject(layer.Get(), false);
    clipboard.Put(editor->fClipboardFormat, input.text);
    editor->CheckClipboard();
    editor->UpdateCommandStates();
    TestSupport::RunUserStep(*editor, [&] { editor->PasteStyle(); });
    const bool asExpected =
        ShadowKeptAndDrawsNothing(*page->fLayerSystem, SettingsOf(*page->fLayers), distance);
    editor.Reset();
    Platform::SetApplicationDataFolder("");
    return Expect(asExpected);
}

// Reads the page as a page file is read.
int ReadPage(Model&, const Input& input) {
    const Ref<TEvoLayerList> layers = MakeRef<TEvoLayerList>();
    return ReadCode([&] { ParseText(input.text, [&](TEvoXMLParser& parser) { layers->SetXML(parser); }); });
}

struct Row {
    const char* name;
    std::function<std::string()> make;
    std::function<int(Model&, const Input&)> read;
    int expected;
    long peakKilobytes;
    std::chrono::seconds timeLimit = kTimeLimit;
};

// Test lists show the row's name, not its bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

const Row kRows[] = {
    {"ProjectOf100PagesOf4096Squared", [] { return ProjectText(100, 4096, 4096, {}); },
     [](Model& model, const Input& input) { return PagesDrawOnDemand(model, input, 100, 4096, 4096); }, kRead,
     300 * kMB},
    {"ProjectOf20000DefaultPages", [] { return ProjectText(20000, 720, 576, {}); },
     [](Model& model, const Input& input) { return PagesDrawOnDemand(model, input, 20000, 720, 576); }, kRead,
     kGiB},
    {"PageKeeping20PicturesOf5000Squared", [] { return WithHugePictures(PageText(TinyPictures())); },
     ReadPage, xeCorruptValue, kGiB},
    {"ProjectWhosePageKeepsThem", [] { return WithHugePictures(ProjectText(1, 720, 576, TinyPictures())); },
     ReadProject, xeCorruptValue, kGiB},
    // Each within the side limit, together within one file's picture budget or past it.
    {"PageKeepingFourPicturesOf4096Squared",
     [] { return ReplacedAll(PageText(TinyPictures(4)), TinyPictureElement(), SquarePictureElement(4096)); },
     ReadPage, kRead, kGiB},
    {"PageKeepingFivePicturesOf4096Squared",
     [] { return ReplacedAll(PageText(TinyPictures(5)), TinyPictureElement(), SquarePictureElement(4096)); },
     ReadPage, xeCorruptValue, kGiB},
    // A project keeps every page the user made: it has no such budget.
    {"ProjectKeepingFivePicturesOf4096Squared",
     [] {
         return ReplacedAll(ProjectText(1, 720, 576, TinyPictures(5)), TinyPictureElement(),
                            SquarePictureElement(4096));
     },
     ReadProject, kRead, kGiB},
    // Its pictures are decoded when drawn: all at once they would take 1.3 GB.
    {"ProjectKeeping20PicturesOf4000Squared",
     [] {
         return ReplacedAll(ProjectText(1, 720, 576, TinyPictures()), TinyPictureElement(),
                            SquarePictureElement(4000));
     },
     ProjectWrittenAsRead, kRead, 300 * kMB},
    // Past the decoded pictures' budget of 1 GiB, drawn from copies at the
    // size drawn: the first draw decodes each once, redraws none.
    {"PageKeeping17PicturesOf4096SquaredRedrawn", [] { return ProjectKeepingPictures(17, 4096); },
     PageRedrawnAndWrittenAsRead, kRead, 700 * kMB, std::chrono::seconds(30)},
    {"PageKeeping1000PicturesOf520SquaredRedrawn", [] { return ProjectKeepingPictures(1000, 520); },
     PageRedrawnAndWrittenAsRead, kRead, 800 * kMB, std::chrono::seconds(30)},
    {"StyleWhoseTextureIsOne", HugeTextureStyle,
     [](Model&, const Input& input) {
         const Ref<TEvoRect> rect = MakeRef<TEvoRect>();
         return ReadCode([&] {
             ParseText(input.text, [&](TEvoXMLParser& parser) { ReadContentStyle(parser, rect.Get(), 0); });
         });
     },
     xeCorruptValue, kGiB},
    {"PageWithAShadowBeyond32Bits", [] { return PageText({ShadowedText(kFar)}); },
     [](Model&, const Input& input) {
         const Ref<TEvoLayerSystem> page = MakeRef<TEvoLayerSystem>();
         page->SetSize(720, 576);
         if (!page->fLayerList->SetXML(input.text)) return kNotAsExpected;
         return Expect(ShadowKeptAndDrawsNothing(*page, SettingsOf(*page->fLayerList), kFar));
     },
     kRead, kGiB},
    {"ProjectWithAShadowBeyond32Bits", [] { return ProjectText(1, 720, 576, {ShadowedText(-kFar)}); },
     [](Model& model, const Input& input) {
         if (const int code = ReadProject(model, input); code != kRead) return code;
         TDVDPage& page = *model.Project().fTitleSets->GetTitleSet(0)->fPageList->GetPage(0);
         return Expect(ShadowKeptAndDrawsNothing(*page.fLayerSystem, SettingsOf(*page.fLayers), -kFar));
     },
     kRead, kGiB},
    {"PastedStyleWithAShadowBeyond32Bits",
     [] {
         return "<orbcbdata\ttype=\"1\"><content_id>5</content_id>" +
                ContentStyleToXML(ShadowedText(kFar).Get()) + "</orbcbdata>";
     },
     [](Model& model, const Input& input) { return PasteTextStyle(model, input, kFar); }, kRead, kGiB},
};

class HugePagesAndPictures : public ::testing::TestWithParam<Row> {};

// Refused with the expected code or read (and drawn), never a crash, in
// time and within the row's memory.
TEST_P(HugePagesAndPictures, EndAsExpectedWithinTheirMemory) {
    const Row& row = GetParam();
    const TestSupport::TempFolder folder;
    Input input;
    input.text = row.make();
    input.path = folder.WriteFile("input.xml", input.text);

    const FuzzTest::ChildOutcome outcome = FuzzTest::RunInChild(
        [&] {
            Model model;
            return row.read(model, input);
        },
        row.timeLimit);
    std::cout << row.name << ": " << input.text.size() / 1024 << " KiB read in " << outcome.seconds
              << " s, peak " << outcome.peakKilobytes / 1024 << " MiB\n";
    EXPECT_TRUE(outcome.returned) << "signal " << outcome.signal << (outcome.timedOut ? ", timed out" : "");
    EXPECT_EQ(outcome.exitCode, row.expected);
    EXPECT_LT(outcome.peakKilobytes, row.peakKilobytes);
}

INSTANTIATE_TEST_SUITE_P(Rows, HugePagesAndPictures, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
