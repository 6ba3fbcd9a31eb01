// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Documents users exchange, made hostile: menu templates of thousands of
// chapter slots, skins naming one huge picture many times or placing, sizing
// or spacing their controls past any picture, paths naming a FIFO, a document
// of spaces too tall for the int range, licences of very many paragraphs or
// blank lines shown in the About box's view, timeline documents whose pictures
// claim more than they give or that hold very many lines and markers. Each is
// made here and run through the real reader in a child process, which must end
// as expected within its time and memory.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "ChildRun.h"
#include "designer/MenuTemplateApplier.h"
#include "designer/TemplatePages.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "evo/EvoPainter.h"
#include "evo/Libpng.h"
#include "platform/Base64.h"
#include "platform/FileRegistryStore.h"
#include "platform/IniFile.h"
#include "platform/Types.h"
#include "platform/XmlDom.h"
#include "platform/av/Result.h"
#include "platform/av/ffmpeg/FFmpegAudioEditor.h"
#include "platform/av/ffmpeg/Probe.h"
#include "platform/av/qt/QtImageFile.h"
#include "platform/skin/SkinCustomControl.h"
#include "platform/skin/SkinData.h"
#include "platform/skin/SkinRecordFactory.h"
#include "skinned/DocumentView.h"
#include "skinned/FakeRtfCanvas.h"
#include "skinned/FormShadow.h"
#include "skinned/MaskSpin.h"
#include "skinned/MultyTrim.h"
#include "skinned/OwnSkinRecordFactory.h"
#include "skinned/RFTParser.h"
#include "support/DesignerTestHost.h"
#include "support/EditorStep.h"
#include "support/ManySlotTemplate.h"
#include "support/TempFolder.h"
#include "timeline/ImageSelection.h"
#include "timeline/LineContainer.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimelineXml.h"

namespace {

using Evo::MakeRef;
using Evo::Ref;

constexpr auto kTimeLimit = std::chrono::seconds(120);
// Peaks in KiB, the unit the child's outcome gives.
constexpr long kGiB = 1L << 20;

// Runs the reader in a child that has the application object the widgets and
// fonts need; it must return true, in time and below the peak.
void ExpectBounded(const std::string& what, const std::function<bool()>& read, long peakKilobytes = kGiB,
                   std::chrono::seconds timeLimit = kTimeLimit) {
    const FuzzTest::ChildOutcome outcome = FuzzTest::RunInChild(
        [&read] {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            int argc = 1;
            char name[] = "hostile_documents_tests";
            char* argv[] = {name, nullptr};
            const QApplication application(argc, argv);
            return read() ? 0 : 1;
        },
        timeLimit);
    std::cout << what << ": " << outcome.seconds << " s, peak " << outcome.peakKilobytes / 1024 << " MiB\n";
    EXPECT_TRUE(outcome.returned) << what << ": signal " << outcome.signal
                                  << (outcome.timedOut ? ", timed out" : "");
    EXPECT_EQ(outcome.exitCode, 0) << what;
    EXPECT_LT(outcome.peakKilobytes, peakKilobytes) << what;
}

// A chapters page of four slots outside any title set, and the template
// applied to it, as the page's own command applies it.
bool TemplateApplies(int32_t slotCount) {
    const Ref<Evo::TEvoDCA> allocator = MakeRef<Evo::TEvoDCA>();
    const Ref<Evo::TEvoPainter> painter = MakeRef<Evo::TEvoPainter>();
    Evo::GlobalCA = allocator.Get();
    Evo::GlobalPainter = painter.Get();
    const Ref<TDVDProject> project = MakeRef<TDVDProject>();
    project->MakeCurrent();
    project->SetPageSize(720, 576);
    const Ref<TDVDEditor> editor = MakeRef<TDVDEditor>();
    editor->SetProject(project.Get());
    TestSupport::DesignerTestHost host(*editor);
    const std::string document = TestSupport::TemplateWithChapterSlots(*editor, host.Builder(), slotCount);
    const Ref<TDVDPage> page = host.Builder().CreateChaptersPage(4);
    bool applied = false;
    TestSupport::RunUserStep(*editor, [&] {
        applied = TMenuTemplateApplier(*editor, host).ApplyMenuTemplate(document, page.Get(), "");
    });
    int32_t chapterButtons = 0;
    for (const TDVDButton* button : TemplatePages::Buttons(*page))
        if (button->fType == ButtonTypes::kChapterButton) ++chapterButtons;
    return applied && chapterButtons == slotCount;
}

TEST(HostileTemplates, TenThousandChapterSlotsApplyInSeconds) {
    ExpectBounded("10000 slots", [] { return TemplateApplies(10000); });
}

// A skin whose picture section names the one picture the given number of times.
std::string SkinNaming(const TestSupport::TempFolder& folder, const std::string& picture, int count) {
    std::string ini = "[PICTURES]\ncount=" + std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i) ini += std::to_string(i) + "=" + picture + "\n";
    return folder.WriteFile("skin.ini", ini);
}

TEST(HostileSkins, PicturesBeyondTheBudgetRefuseTheSkin) {
    const TestSupport::TempFolder folder;
    const EvoTest::Bytes png = EvoTest::UniformPngWithLibpng(4000, 4000, 0x80);
    folder.WriteFile("big.png", std::string(png.begin(), png.end()));
    const struct {
        int names;
        bool loads;
    } cases[] = {{3, true}, {100, false}};
    for (const auto& c : cases) {
        const std::string path = SkinNaming(folder, "big.png", c.names);
        ExpectBounded(std::to_string(c.names) + " names of a 4000 x 4000 picture", [&] {
            Skin::SkinData skin;
            return skin.LoadFromFile(path) == c.loads && (!c.loads || skin.Picture(2).width() == 4000);
        });
    }
}

// Rects and points of a skin that would make its controls millions of
// pixels large, each in the mask spin's record, which sizes the control.
TEST(HostileSkins, RectsAndPointsBeyondAPictureRefuseTheSkin) {
    const TestSupport::TempFolder folder;
    const struct {
        const char* what;
        const char* entry;
    } cases[] = {
        {"huge rect", "skinrect=0,0,20,16777215"},
        {"huge point", "skinrect=0,0,20,20\nlefttoppoint=0,16777215"},
        {"junk inside a number",
         "skinrect=148,149,348,449\x02"
         "cursorindex=5013"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.WriteFile(
            "skin.ini",
            std::string("[SKINCONTROLS]\ncount=2\n0=VUZMaskSpin:maskspin\n1=VUZMultyTrim:multytrim\n"
                        "[VUZMaskSpin]\n") +
                c.entry + "\n[VUZMultyTrim]\n" + c.entry + "\n");
        ExpectBounded(c.what, [&] {
            // The program's own records, as the program reads its skins.
            const OwnSkinRecordFactory ownRecords;
            Skin::SetRecordFactory(&ownRecords);
            Skin::SkinData skin;
            const bool loaded = skin.LoadFromFile(path);
            QWidget window;
            for (Skin::SkinCustomControl* control : std::initializer_list<Skin::SkinCustomControl*>{
                     new TNCTMaskSpin(&window), new TNCTMultyTrim(&window)}) {
                control->resize(300, 40);
                control->SetSkinData(&skin);
                QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
                control->render(&image);
            }
            return !loaded;
        });
    }
}

// A skin of a multi-trim bar whose markers sit on markerRow and of a form
// shadow, cut from an 8 x 8 picture, that reaches spacing beyond each side.
std::string MarkerAndShadowSkin(const std::string& markerRow, const std::string& spacing) {
    std::string ini =
        "[PICTURES]\ncount=1\n0=shadow.png\n"
        "[SKINCONTROLS]\ncount=2\n0=VUZMultyTrim:multytrim\n1=FormShadow:formshadow\n"
        "[VUZMultyTrim]\nMarkerRect=0,0,10,10\nYForMarker=" +
        markerRow +
        "\n[FormShadow]\npictureindex=0\nskinrect=0,0,8,8\nlefttoppoint=2,2\nrightbottompoint=6,6\n"
        "FormImageIndex=0\n";
    for (const char* side : {"Left", "Top", "Right", "Bottom"})
        ini += std::string(side) + "Spacing=" + spacing + "\n";
    return ini;
}

// Integers of a skin that place or space something far beyond any picture:
// the bar's marker row and the shadow's reach. The skin is refused as a
// whole and the one in use stays; at the largest picture's side it loads,
// and the shadow is drawn within the time and the peak.
TEST(HostileSkins, PlacesAndSpacingsBeyondAPictureRefuseTheSkin) {
    const TestSupport::TempFolder folder;
    const EvoTest::Bytes png = EvoTest::UniformPngWithLibpng(8, 8, 0x80);
    folder.WriteFile("shadow.png", std::string(png.begin(), png.end()));
    const std::string inUse = folder.WriteFile("in-use.ini", MarkerAndShadowSkin("14", "3"));
    const struct {
        const char* markerRow;
        const char* spacing;
        bool loads;
    } cases[] = {
        {"2147483647", "3", false},
        {"-2147483648", "3", false},
        {"14", "2147483647", false},
        {"4096", "4096", true},
    };
    for (const auto& c : cases) {
        const std::string path = folder.WriteFile("skin.ini", MarkerAndShadowSkin(c.markerRow, c.spacing));
        ExpectBounded(std::string("marker row ") + c.markerRow + ", shadow spacing " + c.spacing, [&] {
            const OwnSkinRecordFactory ownRecords;
            Skin::SetRecordFactory(&ownRecords);
            Skin::SkinData skin;
            if (!skin.LoadFromFile(inUse)) return false;
            Platform::IniFile before;
            skin.WriteCtrls(before);
            QWidget form;
            form.resize(300, 200);
            auto* const bar = new TNCTMultyTrim(&form);
            bar->resize(300, 40);
            bar->SetSkinData(&skin);
            (new TNCTFormShadow(&form))->SetSkinData(&skin);
            form.show();
            const bool loaded = skin.LoadFromFile(path);
            QImage image(form.size(), QImage::Format_ARGB32_Premultiplied);
            form.render(&image);
            Platform::IniFile after;
            skin.WriteCtrls(after);
            if (!c.loads) return !loaded && after.Text() == before.Text();
            return loaded && after.ReadString("VUZMultyTrim", "YForMarker", "") == c.markerRow &&
                   after.ReadString("FormShadow", "BottomSpacing", "") == c.spacing;
        });
    }
}

// Hears the end of an audio editor's open, which decodes in the background.
class EndListener : public AV::AudioEditorSink {
public:
    int32_t Invoke(int32_t dispId, int64_t) override {
        if (dispId == AV::AudioEditorEvent::EndOperation) ended = true;
        return AV::S_OK;
    }
    bool ended = false;
};

// Paths that name a FIFO nobody writes: every reader treats them as missing
// instead of waiting for a writer.
TEST(HostileSpecialFiles, AFifoIsAMissingFileToEveryReader) {
    const TestSupport::TempFolder folder;
    const std::filesystem::path fifo = folder.Path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path link = folder.Path() / "picture.png";
    std::filesystem::create_symlink(fifo, link);
    const std::string skin = SkinNaming(folder, "picture.png", 1);
    // Never written over: a file that cannot be read is left as it is.
    const std::filesystem::path settings =
        Platform::FileRegistryStore(folder.Path()).FileOf(Platform::RegistryRoot::CurrentUser);
    std::filesystem::create_symlink(fifo, settings);
    const std::pair<const char*, std::function<bool()>> readers[] = {
        {"page picture",
         [&] {
             const Ref<Evo::TEvoPainter> painter = MakeRef<Evo::TEvoPainter>();
             return painter->LoadImage(link.string(), true, false) == nullptr;
         }},
        {"skin picture",
         [&] {
             Skin::SkinData data;
             return data.LoadFromFile(skin) && data.Picture(0).isNull();
         }},
        {"media file",
         [&] {
             int32_t result = 0;
             return AV::FFmpeg::OpenInput(fifo.string(), result) == nullptr;
         }},
        {"timeline audio clip",
         [&] {
             AV::FFmpeg::FFmpegAudioEditor editor;
             const auto listener = std::make_shared<EndListener>();
             editor.advise(listener);
             editor.open(fifo, 48000, 16, 2, 3);
             while (!listener->ended) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
             return editor.samplesCount() == 0;
         }},
        {"XML document", [&] { return !Dom::Document().LoadFile(fifo.string()); }},
        {"settings",
         [&] {
             Platform::FileRegistryStore store(folder.Path());
             const bool none =
                 !store.Open(Platform::RegistryRoot::CurrentUser, "A", false, Platform::KEY_READ);
             {
                 auto key =
                     store.Open(Platform::RegistryRoot::CurrentUser, "A", true, Platform::KEY_ALL_ACCESS);
                 key->Node().SetValue("V", uint32_t{1});
                 key->Changed();
             }
             return none && std::filesystem::is_fifo(settings);
         }},

        {"formatted text",
         [&] {
             FakeRtfCanvas canvas;
             uint8_t charset = 0;
             int32_t height = 0;
             return RFTParser().Parse(fifo.string(), canvas, charset, height) == RFTParser::kCannotOpen;
         }},
    };
    for (const auto& [what, read] : readers) ExpectBounded(what, read);
}

// Flips the path between a link to a regular file and a link to a FIFO nobody
// writes, as fast as it can, until destroyed: a reader that looks at what the
// path names before it opens it is sooner or later caught between the two.
class FifoSwapper {
public:
    FifoSwapper(const std::filesystem::path& path, const std::filesystem::path& file,
                const std::filesystem::path& fifo)
        : fThread([this, path, file, fifo] {
              const std::string next = path.string() + ".next";
              for (bool toFifo = true; !fStop; toFifo = !toFifo) {
                  unlink(next.c_str());
                  if (symlink((toFifo ? fifo : file).c_str(), next.c_str()) != 0 ||
                      rename(next.c_str(), path.c_str()) != 0)
                      return;
              }
          }) {}
    ~FifoSwapper() {
        fStop = true;
        fThread.join();
    }
    FifoSwapper(const FifoSwapper&) = delete;
    FifoSwapper& operator=(const FifoSwapper&) = delete;

private:
    std::atomic<bool> fStop = false;
    std::thread fThread;
};

// A FIFO put at the path between a reader's look and its open: the reader
// reads the file it opened, or nothing, and never waits for a writer. Each
// read tells what it got, none for nothing; with the file in place it must
// get something, with the FIFO in place nothing.
TEST(HostileSpecialFiles, AFifoSwappedInIsNeverWaitedFor) {
    constexpr int kReads = 2000;
    const TestSupport::TempFolder folder;
    const std::filesystem::path fifo = folder.Path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const EvoTest::Bytes png = EvoTest::UniformPngWithLibpng(2, 2, 0x80);
    const std::string pngBytes(png.begin(), png.end());
    const std::filesystem::path path = folder.Path() / "swapped.png";
    const std::string skin = SkinNaming(folder, path.filename().string(), 1);
    const struct {
        const char* what;
        std::string bytes;
        std::function<std::optional<std::string>()> read;
    } readers[] = {
        {"XML document", "<a/>",
         [&]() -> std::optional<std::string> {
             Dom::Document document;
             if (!document.LoadFile(path.string())) return std::nullopt;
             return document.RawText();
         }},
        {"formatted text", "{\\rtf1 a}",
         [&]() -> std::optional<std::string> {
             FakeRtfCanvas canvas;
             uint8_t charset = 0;
             int32_t height = 0;
             const auto result = RFTParser().Parse(path.string(), canvas, charset, height);
             if (result == RFTParser::kCannotOpen) return std::nullopt;
             std::string drawn = "result " + std::to_string(static_cast<int>(result)) + ":";
             for (const FakeRtfCanvas::Draw& draw : canvas.draws) drawn += draw.bytes;
             return drawn;
         }},
        {"media file", pngBytes,
         [&]() -> std::optional<std::string> {
             int32_t result = 0;
             const AV::FFmpeg::FormatContextPtr context = AV::FFmpeg::OpenInput(path.string(), result);
             if (!context) return std::nullopt;
             const AVCodecParameters& stream = *context->streams[0]->codecpar;
             return std::to_string(stream.width) + "x" + std::to_string(stream.height);
         }},
        {"picture", pngBytes,
         [&]() -> std::optional<std::string> {
             std::unique_ptr<Platform::SafeArray> image;
             bool success = false;
             AV::QtGui::QtImageFile().LoadImage(path.string(), {}, image, success);
             if (!success) return std::nullopt;
             return std::string(reinterpret_cast<const char*>(image->Data()), image->Size());
         }},
        {"skin picture", pngBytes,
         [&]() -> std::optional<std::string> {
             Skin::SkinData data;
             if (!data.LoadFromFile(skin)) return "no skin";
             const QImage picture = data.Picture(0);
             if (picture.isNull()) return std::nullopt;
             return std::string(reinterpret_cast<const char*>(picture.constBits()),
                                static_cast<size_t>(picture.sizeInBytes()));
         }},
    };
    const auto pointPathAt = [&](const std::filesystem::path& target) {
        std::filesystem::remove(path);
        std::filesystem::create_symlink(target, path);
    };
    for (const auto& reader : readers) {
        const std::string file = folder.WriteFile(std::string(reader.what) + ".file", reader.bytes);
        ExpectBounded(reader.what, [&] {
            pointPathAt(file);
            const std::optional<std::string> content = reader.read();
            pointPathAt(fifo);
            if (!content || reader.read()) {
                std::cerr << reader.what << ": the file unread, or the FIFO read\n";
                return false;
            }
            int others = 0;
            {
                const FifoSwapper swapper(path, file, fifo);
                for (int i = 0; i < kReads; ++i) {
                    const std::optional<std::string> read = reader.read();
                    if (read && read != content) ++others;
                }
            }
            if (others > 0) std::cerr << reader.what << ": " << others << " reads gave other bytes\n";
            return others == 0;
        });
    }
}

// The licence's view of 320 x 240 showing the RTF file at path.
void ShowDocument(TNCTDocumentView& view, const std::string& path) {
    view.resize(320, 240);
    view.SetFileName(path);
    view.show();
    view.LoadDocument();
}

// Whether a pixel of the picture from the column on rightwards is black.
bool HasBlack(const QImage& shown, int fromColumn) {
    for (int y = 0; y < shown.height(); ++y)
        for (int x = std::max(fromColumn, 0); x < shown.width(); ++x)
            if (shown.pixel(x, y) == qRgb(0, 0, 0)) return true;
    return false;
}

// Lines 1000 pixels high, so that a few million blank lines pass the int range.
class TallLinesCanvas : public FakeRtfCanvas {
public:
    int32_t TextHeight(std::string_view) const override { return 1000; }
};

TEST(HostileFormattedText, BlankLinesPastTheIntRangeEndTheLayout) {
    const TestSupport::TempFolder folder;
    const std::string path = folder.WriteFile("spaces.rtf", "{\\rtf1 a" + std::string(3'000'000, ' ') + "b}");
    ExpectBounded("3 million spaces", [&] {
        TallLinesCanvas canvas;
        uint8_t charset = 0;
        int32_t height = 0;
        return RFTParser().Parse(path, canvas, charset, height) == RFTParser::kOk &&
               height == std::numeric_limits<int32_t>::max();
    });
}

// Licences of very many short paragraphs or blank lines, shown in the view
// and rolled back from the entry row to their end: the view draws the rows it
// shows, never the whole text in one picture, and lays out a bounded number
// of lines, so that the blank lines' last word is past the end.
TEST(HostileFormattedText, LongDocumentsRollToTheirEndInBoundedTimeAndMemory) {
    constexpr int kParagraphs = 150000;
    std::string paragraphs = "{\\rtf1 ";
    for (int i = 0; i < kParagraphs; ++i) paragraphs += "x\\par\n";
    const struct {
        std::string what;
        std::string text;
        bool endShows;
    } cases[] = {
        {std::to_string(kParagraphs) + " paragraphs in the view", paragraphs + "The end\\par}", true},
        {"20 million blank lines in the view", "{\\rtf1 a" + std::string(20'000'000, ' ') + "b}", false},
    };
    const TestSupport::TempFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder.WriteFile("long.rtf", c.text);
        ExpectBounded(
            c.what,
            [&] {
                TNCTDocumentView view;
                ShowDocument(view, path);
                // 100 rows a tick backwards: past the entry row to the end, then up into the text.
                view.SetScrollSpeed(-4000);
                for (int tick = 0; tick < 3; ++tick) view.TimerEvent();
                return view.TextHeight() > kParagraphs && view.ScrollPosition() == view.TextHeight() - 200 &&
                       HasBlack(view.ComposedImage(), 0) == c.endShows;
            },
            kGiB / 4);
    }
}

// A licence of one word of 10 MB: the view keeps of it what its line shows,
// so that laying it out and drawing it take as long as for a short word.
TEST(HostileFormattedText, AWordOfTenMegabytesShowsInSeconds) {
    const TestSupport::TempFolder folder;
    const std::string path = folder.WriteFile("word.rtf", "{\\rtf1 " + std::string(10'000'000, 'x') + "}");
    ExpectBounded(
        "a word of 10 MB in the view",
        [&] {
            TNCTDocumentView view;
            ShowDocument(view, path);
            // 100 rows a tick: two bring the text's top 40 rows into view.
            view.SetScrollSpeed(4000);
            for (int tick = 0; tick < 2; ++tick) view.TimerEvent();
            // The word reaches the right edge.
            return view.ScrollPosition() == -40 &&
                   HasBlack(view.ComposedImage(), view.ComposedImage().width() - 10);
        },
        kGiB / 4, std::chrono::seconds(10));
}

// A licence of 20 MB of one-byte words, some 2.6 million rows: laid out,
// then a row of every band of it drawn from the top down and from the bottom
// up. Each window of words is read again from a place noted near it, not
// from the document's start, so that drawing it all costs about one reading.
// A row a band draws every window of words as whole bands would, and paints a
// tenth of their glyphs, which cost the same however the words are read.
TEST(HostileFormattedText, DrawingEveryBandOfALongDocumentReadsItAboutOnce) {
    constexpr int32_t kBandRows = 256;
    const TestSupport::TempFolder folder;
    std::string words = "{\\rtf1 ";
    while (words.size() < 20'000'000) words += "a ";
    const std::string path = folder.WriteFile("words.rtf", words + "}");
    words = {};
    ExpectBounded(
        "a row of every band of 20 MB of one-byte words, both ways",
        [&] {
            const auto start = std::chrono::steady_clock::now();
            const auto seconds = [&start] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            };
            TNCTDocumentView view;
            ShowDocument(view, path);
            const int32_t height = view.TextHeight();
            std::cout << "laid out " << height << " rows in " << seconds() << " s" << std::endl;
            int32_t drawn = 0;
            for (int32_t top = 0; top < height; top += kBandRows) drawn += !view.TextRows(top, 1).isNull();
            std::cout << "drawn down by " << seconds() << " s" << std::endl;
            for (int32_t top = (height - 1) / kBandRows * kBandRows; top >= 0; top -= kBandRows)
                drawn += !view.TextRows(top, 1).isNull();
            std::cout << "drawn up by " << seconds() << " s" << std::endl;
            return height > 2'000'000 && drawn == 2 * ((height + kBandRows - 1) / kBandRows);
        },
        kGiB, std::chrono::seconds(240));
}

// The "ImageSelection" element of a clip with a one-pixel picture, its
// bounds then claiming side x side.
std::string ImageClipClaiming(int32_t side) {
    auto clip = std::make_unique<TORBImageSelection2>();
    const std::unique_ptr<Platform::SafeArray> picture =
        Platform::SafeArray::Create(Platform::VT_UI1, {{4, 0}, {1, 0}, {1, 0}});
    clip->SetImageArray(picture.get());
    Dom::Document document;
    clip->GetXMLString(document.CreateRoot("ImageSelection"), 0, true);
    Dom::Node image = document.Root().SelectSingleNode("Image");
    const uint8_t bounds[] = {4,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              static_cast<uint8_t>(side),
                              static_cast<uint8_t>(side >> 8),
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              static_cast<uint8_t>(side),
                              static_cast<uint8_t>(side >> 8),
                              0,
                              0,
                              0,
                              0,
                              0,
                              0};
    image.SetAttribute("Bounds", Platform::EncodeBase64(bounds, sizeof bounds));
    return TimelineXml::DocumentText(document);
}

TEST(HostileTimelines, ImageClipsClaimingMoreThanTheyGiveHaveNoPicture) {
    const std::string text = ImageClipClaiming(8192);
    ExpectBounded("four clips claiming 8192 x 8192", [&] {
        for (int i = 0; i < 4; ++i) {
            TORBImageSelection2 clip;
            Dom::Document document;
            clip.SetXMLString(TimelineXml::ParseDocument(text, document), 40);
            if (clip.GetImageArray() != nullptr) return false;
        }
        return true;
    });
}

// The text with the element of the given name repeated to count copies.
std::string Repeated(const std::string& text, const std::string& name, int count) {
    const size_t begin = text.find("<" + name + ">");
    const std::string end = "</" + name + ">";
    const size_t after = text.find(end, begin) + end.size();
    const std::string element = text.substr(begin, after - begin);
    std::string copies;
    copies.reserve(element.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) copies += element;
    return text.substr(0, begin) + copies + text.substr(after);
}

// The least CPU time of several reads of a timeline of that many lines; none
// when a read does not give them all.
std::optional<double> LinesReadSeconds(int lines) {
    constexpr int kRuns = 3;
    TORBLineContainer2 written;
    written.AddLine(nullptr);
    const std::string text = Repeated(written.GetXMLStrings(), "Line", lines);
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < kRuns; ++run) {
        TORBLineContainer2 read;
        read.resize(400, 300);
        const std::clock_t start = std::clock();
        read.SetXMLStrings(text);
        best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        if (read.GetRowCount() != lines || !read.CheckConsistency()) return std::nullopt;
    }
    return best;
}

// Four times the lines may take about four times as long, not sixteen.
TEST(HostileTimelines, ManyLinesReadInLinearTime) {
    constexpr int kLines = 1500;
    constexpr double kMostRatio = 6;
    ExpectBounded(std::to_string(kLines) + " and " + std::to_string(4 * kLines) + " lines", [] {
        const std::optional<double> few = LinesReadSeconds(kLines);
        const std::optional<double> many = LinesReadSeconds(4 * kLines);
        if (!few || !many) return false;
        std::cout << kLines << " lines: " << *few << " s, " << 4 * kLines << " lines: " << *many
                  << " s of CPU" << std::endl;
        return *many <= kMostRatio * *few;
    });
}

TEST(HostileTimelines, ManyMarkersReadInLinearTime) {
    constexpr int kMarkers = 500000;
    ExpectBounded(std::to_string(kMarkers) + " markers", [] {
        TORBMarker2 markers;
        TORBMarker2 fixed;
        TORBScaleSlider2 ruler;
        ruler.SetMarkers(&markers);
        ruler.SetFixedMarker(&fixed);
        std::string text = "<ScaleSlider>";
        for (int i = 0; i < kMarkers; ++i) text += "<Marker>" + std::to_string(i) + "</Marker>";
        text += "</ScaleSlider>";
        Dom::Document document;
        ruler.SetXMLString(TimelineXml::ParseDocument(text, document));
        return markers.GetCount() == kMarkers && markers.GetMarker(kMarkers - 1) == kMarkers - 1;
    });
}

}  // namespace
