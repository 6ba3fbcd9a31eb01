// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "timeline/AudioSelectionTestSupport.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TimelineXml.h"

using namespace TestSupport;

namespace {

// Checks how an audio clip is written to XML and read back, against golden files and short texts
// built in the tests. NamedClip and OpenClip build the states that the goldens record, one with a
// file name alone and one with an open editor, while Read parses a text and hands it to a clip.
// Children take effect in the order they stand, so several cases turn on what comes before or
// after the file name. Hooks and the backend's log show when and how often a file was opened. Each
// case has its own AudioClips, so no log or editor carries over.
const std::string kFile = "/m/a.wav";

// The editor's look of the goldens; each differs from every default.
constexpr Platform::TColor kAnalog = 0x010203;
constexpr Platform::TColor kBoundary = 0x040506;
constexpr Platform::TColor kCenterLine = 0x070809;
constexpr Platform::TColor kDigital = 0x0A0B0C;

// The line logged for one opening. The rate, sample size and channel count are those MakeClip sets
// on the clip, not those of the sound, so a one-channel sound is logged with 2 as well. A change
// of format in MakeClip must be made here too.
std::string OpenCall(const std::string& path) {
    return "audio open " + path + " 1000 16 2 0";
}

// Errors of the parsing or of the reading pass through to the caller. The document stays in scope
// until the clip has read its node.
void Read(TORBAudioSelection2& clip, const std::string& text) {
    Dom::Document document;
    clip.SetXMLString(TimelineXml::ParseDocument(text, document), 40);
}

// The clip of the goldens over frames 10 to 30 with a fade-in of 4, drawing
// one channel, its envelopes added: named but not opened.
std::unique_ptr<TORBAudioSelection2> NamedClip(AudioClips& clips) {
    auto clip = clips.MakeClip(10, 30);
    clip->SetCaption("Sound");
    clip->SetFadeIn(4);
    clip->SetDrawType(datCurrentChannel);
    clip->UseSelection = 1;
    // The prefix asks OpenFile to take the name alone, so the backend's table needs no sound for
    // it and the clip gets no editor.
    clip->OpenFile("$NOOPEN$" + kFile);
    return clip;
}

// The same clip drawing all channels, its envelopes summed, with the stereo
// file open on channel 2 and the editor's look of the goldens.
std::unique_ptr<TORBAudioSelection2> OpenClip(AudioClips& clips) {
    clips.backend->sounds->files[kFile] = RampSound(400, 2);
    auto clip = clips.MakeClip(10, 30);
    clip->SetCaption("Sound");
    clip->SetFadeIn(4);
    clips.Open(*clip, kFile);
    clip->SetChannel(2);
    // The look is set on the editor itself, which is there only once the file is open, so this
    // must follow Open.
    const std::shared_ptr<AV::AudioEditor>& editor = clip->Editor();
    editor->setColorAnalogWaveform(kAnalog);
    editor->setColorBoundary(kBoundary);
    editor->setColorCenterLine(kCenterLine);
    editor->setColorDigitalWaveform(kDigital);
    editor->setBoundaryEnabled(true);
    editor->setCenterLineEnabled(false);
    return clip;
}

// Compares the whole text, so a change in the order or form of the output fails here. The open
// clip is written both ways, which pins down what the full form adds to the brief one.
TEST(AudioSelectionXml, WritesTheEditorsColoursInFullAndItsFlagsWheneverThereIsOne) {
    const struct {
        const char* golden;
        bool open;
        bool full;
    } cases[] = {
        {"AudioSelectionNamed.xml", false, true},
        {"AudioSelectionOpen.xml", true, true},
        {"AudioSelectionOpenBrief.xml", true, false},
    };
    for (const auto& c : cases) {
        AudioClips clips;
        auto clip = c.open ? OpenClip(clips) : NamedClip(clips);
        EXPECT_EQ(c.full ? clip->GetFullXMLStrings() : clip->GetXMLStrings(), Golden(c.golden)) << c.golden;
    }
}

TEST(AudioSelectionXml, TheEditorTakesOnlyWhatComesAfterItsFileOpens) {
    const struct {
        const char* name;
        bool openFirst;
        bool coloursTaken;
    } cases[] = {
        // The colours come before the file name: a new clip has no editor then.
        {"a new clip", false, false},
        {"a clip with the file open", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        clips.backend->sounds->files[kFile] = RampSound(400, 2);
        // The range differs from the golden's 10 to 30, so the positions checked below can only
        // come from the text.
        auto clip = clips.MakeClip(0, 5);
        if (c.openFirst) clips.Open(*clip, kFile);
        Read(*clip, Golden("AudioSelectionOpen.xml"));
        EXPECT_FALSE(clip->ReadingXML());
        // One opening in either case: a clip that already has the file open does not open it again
        // when the text names the same file.
        EXPECT_EQ(CountLines(clips.log, OpenCall(kFile)), 1);
        EXPECT_EQ(clip->FileName(), kFile);
        EXPECT_EQ(clip->StartPos(), 10);
        EXPECT_EQ(clip->EndPos(), 30);
        EXPECT_EQ(clip->GetFadeIn(), 4);
        EXPECT_EQ(clip->Caption(), "Sound");
        EXPECT_EQ(clip->DrawType(), datAllChannels);
        EXPECT_EQ(clip->UseSelection, 2);
        EXPECT_EQ(clip->GetWaveColor(), kDigital);
        const std::shared_ptr<AV::AudioEditor>& editor = clip->Editor();
        // The lines below use the editor, so a null one must stop the test here. It ends the whole
        // test, not just this case.
        ASSERT_NE(editor, nullptr);
        // A new editor takes the clip's wave colour as it is made.
        if (!c.openFirst) {
            EXPECT_EQ(editor->colorDigitalWaveform(), kDigital);
        }
        // Compares the match with the expected flag, so a new clip fails if it does take the
        // golden's colour; the case is not merely skipped.
        EXPECT_EQ(editor->colorAnalogWaveform() == kAnalog, c.coloursTaken);
        EXPECT_EQ(editor->colorBoundary() == kBoundary, c.coloursTaken);
        EXPECT_EQ(editor->colorCenterLine() == kCenterLine, c.coloursTaken);
        // The flags follow the file name, so every clip's editor takes them.
        EXPECT_TRUE(editor->boundaryEnabled());
        EXPECT_FALSE(editor->centerLineEnabled());
    }
}

TEST(AudioSelectionXml, AStartSampleBeforeTheFileNamePlacesTheOriginBeforeTheFileOpens) {
    const std::string range = "<SimpleSelection><Left>10</Left><Right>30</Right></SimpleSelection>";
    const std::string name = "<FileName>" + kFile + "</FileName>";
    const std::string start = "<StartSample>120</StartSample>";
    const struct {
        const char* name;
        std::string children;
        int64_t offset;
    } cases[] = {
        {"before the file name", range + start + name, 120},
        {"after the file name", range + name + start, 0},
        {"none", range + name, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        clips.backend->sounds->files[kFile] = RampSound(400, 1);
        auto clip = clips.MakeClip(0, 5);
        // No origin yet: if the hook below never ran, this value would stay and the comparison
        // with the clip's start would show it.
        int64_t originAtOpen = -1;
        bool fromXml = false;
        // Asked while the file is being opened, so it catches the origin and the reading state at
        // that very moment. The null answer offers no clip to share from, and the clip opens the
        // file itself.
        clip->OnNeedInterface = [&](TORBAudioSelection2* asking, const std::string&) {
            originAtOpen = asking->AudioOrigin();
            fromXml = asking->ReadingXML();
            return nullptr;
        };
        Read(*clip, "<AudioSelection>" + c.children + "</AudioSelection>");
        EXPECT_TRUE(fromXml);
        // With the start sample first, the origin already lies 120 samples, or three frames of 40,
        // past the clip's start when the file opens. Coming after the name, it no longer moves the
        // origin, even once the read is over.
        EXPECT_EQ(originAtOpen, clip->SelectionStartSample() + c.offset);
        EXPECT_EQ(clip->AudioOrigin(), clip->SelectionStartSample() + c.offset);
        EXPECT_EQ(CountLines(clips.log, OpenCall(kFile)), 1);
    }
}

// While the file opens from XML, a clip set to one channel per line reports the custom type
// instead, and its two channels cause no split. The other type stays as it was set.
TEST(AudioSelectionXml, AFileOpenedFromXmlIsNotSplitOverLines) {
    const struct {
        const char* name;
        TORBTLOpenAudioType type;
        TORBTLOpenAudioType typeWhileOpening;
    } cases[] = {
        {"one channel per line", oatOneChannelPerLine, oatCustomChannelPerLine},
        {"all channels on one line", oatAllChannelPerLine, oatAllChannelPerLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        clips.backend->sounds->files[kFile] = RampSound(400, 2);
        auto clip = clips.MakeClip(0, 5);
        clip->SetOpenType(c.type);
        int splits = 0;
        clip->OnChannelSplit = [&](TORBLine2*, TORBAudioSelection2*, int) { ++splits; };
        TORBTLOpenAudioType typeWhileOpening = c.type;
        clip->OnNeedInterface = [&](TORBAudioSelection2* asking, const std::string&) {
            typeWhileOpening = asking->OpenType();
            return nullptr;
        };
        Read(*clip, "<AudioSelection><FileName>" + kFile + "</FileName></AudioSelection>");
        // The clip counts as opened only after this, so the splits are counted once the decoding
        // is over and not while it is pending.
        clips.LastEditor()->End();
        EXPECT_TRUE(clip->Opened());
        EXPECT_EQ(typeWhileOpening, c.typeWhileOpening);
        EXPECT_EQ(splits, 0);
    }
}

// Left and Right count only inside SimpleSelection, so in the first case they leave the clip at 10
// to 30. TypeDraw stands last there, and its taking effect shows that the unknown children before
// it did not stop the read. With another root element nothing is taken, not even TypeDraw or the
// file name.
TEST(AudioSelectionXml, ReadsOnlyItsOwnElementAndIgnoresUnknownChildren) {
    const struct {
        const char* name;
        std::string text;
        TORBTLDrawAudioType drawType;
    } cases[] = {
        {"children of other elements and unknown ones",
         "<AudioSelection><Left>1</Left><Right>5</Right><Sound>x</Sound><Image ParamType=\"x\"/>"
         "<Envelope><Type>1</Type></Envelope><TypeDraw>0</TypeDraw></AudioSelection>",
         datCurrentChannel},
        {"a plain clip's element",
         "<SimpleSelection><Left>1</Left><Right>5</Right><TypeDraw>0</TypeDraw>"
         "<FileName>/m/a.wav</FileName></SimpleSelection>",
         datAllChannels},
        {"a picture clip's element",
         "<ImageSelection><SimpleSelection><Left>1</Left><Right>5</Right></SimpleSelection>"
         "<TypeDraw>0</TypeDraw><FileName>/m/a.wav</FileName></ImageSelection>",
         datAllChannels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        auto clip = clips.MakeClip(10, 30);
        Read(*clip, c.text);
        EXPECT_EQ(clip->StartPos(), 10);
        EXPECT_EQ(clip->EndPos(), 30);
        EXPECT_EQ(clip->GetEnvelopeCount(), 0);
        EXPECT_EQ(clip->DrawType(), c.drawType);
        EXPECT_EQ(clip->FileName(), "");
        EXPECT_TRUE(clips.log->empty());
    }
}

TEST(AudioSelectionXml, BadValuesKeepTheClipOrStopTheReadWithAConversionError) {
    // Declared outside the loop because the cases are nodes of this one document and are read one
    // after another.
    Dom::Document document;
    const Dom::Node cases = TimelineXml::ParseDocument(Golden("bad/AudioSelections.xml"), document);
    int read = 0;
    Dom::NodeList children = cases.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        // The text between the elements, such as line breaks, comes up as child nodes too and is
        // no case.
        if (child.Type() != Dom::NodeType::Element) continue;
        SCOPED_TRACE(child.Attributes().NamedItem("Case").Text());
        const bool throws = child.Attributes().NamedItem("Throws").Text() == "true";
        AudioClips clips;
        auto clip = clips.MakeClip(20, 300);
        if (throws)
            EXPECT_THROW(clip->SetXMLString(child, 40), TimelineXml::ConversionError);
        else
            EXPECT_NO_THROW(clip->SetXMLString(child, 40));
        // Must hold after a throw as well: a flag left set would make the clip treat later calls
        // as part of a read.
        EXPECT_FALSE(clip->ReadingXML());
        // Each case gives the range 5 to 50, also those that throw, so the range has been taken
        // before the bad value stops the read. The clip started at 20 to 300.
        EXPECT_EQ(clip->StartPos(), 5);
        EXPECT_EQ(clip->EndPos(), 50);
        EXPECT_EQ(clip->DrawType(), datAllChannels);
        EXPECT_EQ(clip->UseSelection, 2);
        EXPECT_EQ(clip->FileName(), "");
        EXPECT_TRUE(clips.log->empty());
        ++read;
    }
    // Without this count, a data file that lost its cases would pass unnoticed. A case added to
    // the file needs the number raised.
    EXPECT_EQ(read, 12);
}

TEST(AudioSelectionXml, NoBrokenDocumentEndsTheProgram) {
    // Each entry of the folder is a case, so a new broken document is covered by placing it there.
    for (const auto& entry : std::filesystem::directory_iterator(DataFile("bad"))) {
        SCOPED_TRACE(entry.path().filename().string());
        AudioClips clips;
        auto clip = clips.MakeClip(20, 300);
        // A clean read and the two XML errors are all accepted; an exception of another type
        // leaves the block and fails the test.
        try {
            clip->SetXMLStrings(ReadFile(entry.path().string()));
        } catch (const TimelineXml::ParseError&) {
        } catch (const TimelineXml::ConversionError&) {
        }
        EXPECT_FALSE(clip->ReadingXML());
        EXPECT_FALSE(clip->Opened());
    }
}

}  // namespace
