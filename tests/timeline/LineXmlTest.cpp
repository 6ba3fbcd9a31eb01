// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "timeline/EnvelopeTestSupport.h"
#include "timeline/ImageSelection.h"
#include "timeline/Line.h"
#include "timeline/LineTestSupport.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TimelineXml.h"

namespace {

using Points = std::vector<TORBPoint>;
using TestSupport::Golden;
using TestSupport::PointsOf;

// The shared test line with the default colour sets; it logs the selections
// it removes.
struct TestLine {
    // The reference line is bound to the object that owned holds, which works because owned is
    // declared before it. The removal handler captures this, so a TestLine has to stay at the
    // address where it was built.
    TestLine() : owned(TestSupport::MakeLine()), line(*owned) {
        line.Colors = &colors;
        line.OnSelectionRemoved = [this](TORBSelection2* selection) { removed.push_back(selection); };
    }

    // The clip is appended first and only then given its range and caption, so its index follows
    // the order of the calls as long as ReindexSelection is off. A kind other than audio or
    // picture gives a plain clip.
    TORBSelection2* Add(TORBTLItemKind kind, int64_t start, int64_t end, const std::string& caption) {
        TORBSelection2* selection = nullptr;
        if (kind == ikAudioSelection)
            selection = line.AddAudioSelection();
        else if (kind == ikImageSelection)
            selection = line.AddImageSelection();
        else
            selection = line.AddSimpleSelection();
        selection->SetPos(start, end);
        selection->SetCaption(caption);
        return selection;
    }

    // Captions stand in for identity after a read, when the clips are new objects and pointers
    // can't be compared.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (int i = 0; i < line.GetSelectionCount(); ++i)
            captions.push_back(line.GetSelection(i)->Caption());
        return captions;
    }

    // Declared ahead of the line that keeps its address, so the colours are destroyed after it.
    const TORBTLColors2 colors;
    std::unique_ptr<TORBLine2> owned;
    TORBLine2& line;
    std::vector<TORBSelection2*> removed;
};

// The line of the "Line" goldens: two header colours and the back colour
// set, kept sorted, a plain clip and a picture clip, the second selected.
void Fill(TestLine& test) {
    TORBLine2& line = test.line;
    line.SetCaption("Track");
    line.SetBackColor(0x123456);
    line.SetHeaderColor(0x0000FF);
    line.SetSelectedHeadColor(0x00FF00);
    // The fade of 10 gives the written text a value that differs from a new clip's, so a lost fade
    // shows after reading back.
    test.Add(ikSelection, 20, 120, "First")->SetFadeIn(10);
    // The second clip is selected explicitly because the first would be selected by default, and a
    // selected index that was never read could then go unnoticed.
    line.SetSelectedSelection(test.Add(ikImageSelection, 130, 150, "Second"));
    line.ReindexSelection = true;
}

// Writes through a document of its own, so each call yields a complete text that can be compared
// with a golden file.
std::string Written(const TORBLine2& line, int depth, bool full) {
    Dom::Document document;
    line.GetXMLString(document.CreateRoot("Line"), depth, full);
    return TimelineXml::DocumentText(document);
}

// The document is local and owns the parsed nodes, so the item has to take what it needs during
// SetXMLString.
void Read(TORBDrawItem2& item, const std::string& text, int flags) {
    Dom::Document document;
    item.SetXMLString(TimelineXml::ParseDocument(text, document), flags);
}

TEST(LineXml, WritesSetHeaderColoursTheBaseLineAndWithDepthTheSelections) {
    const struct {
        const char* golden;
        int depth;
        bool full;
    } cases[] = {
        {"Line.xml", 1, true},
        {"LineWithoutClips.xml", 0, true},
        {"LineBrief.xml", 0, false},
    };
    // One line serves all three cases, so writing it must leave its state as it was; otherwise a
    // later golden would differ.
    TestLine test;
    Fill(test);
    for (const auto& c : cases) EXPECT_EQ(Written(test.line, c.depth, c.full), Golden(c.golden)) << c.golden;
}

TEST(LineXml, ReadsWhatItWrites) {
    TestLine test;
    test.line.SetXMLStrings(Golden("Line.xml"));
    TORBLine2& line = test.line;
    // Writing the line again must give the text it was read from. The single checks below then
    // make sure the values really arrived in the line.
    EXPECT_EQ(line.GetFullXMLStrings(), Golden("Line.xml"));
    EXPECT_EQ(line.DrawHeight(), 40);
    EXPECT_TRUE(line.ReindexSelection);
    EXPECT_EQ(line.GetHeaderColor(), 0x0000FF);
    ASSERT_EQ(line.GetSelectionCount(), 2);
    EXPECT_EQ(line.GetSelection(0)->ItemKind(), ikSelection);
    EXPECT_EQ(line.GetSelection(1)->ItemKind(), ikImageSelection);
    EXPECT_EQ(line.SelectedSelection(), line.GetSelection(1));
    // The range 20 to 120 becomes pixels 2 * (20 - 10) = 20 to 2 * (120 - 10) = 220, so the
    // geometry is worked out again on reading.
    EXPECT_EQ(line.GetSelection(0)->DrawRect(), (Platform::RECT{20, 3, 220, 38}));
    EXPECT_EQ(line.GetSelection(0)->GetFadeIn(), 10);
}

TEST(LineXml, ReplacesTheSelectionsOnlyWithDepth) {
    const struct {
        int depth;
        std::vector<std::string> captions;
    } cases[] = {
        {0, {"Old"}},
        {1, {"First", "Second"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth));
        TestLine test;
        // This clip tells the two depths apart: with 0 it stays and nothing is reported as
        // removed, with 1 it is removed once and the two clips of the text take over.
        test.Add(ikSelection, 0, 5, "Old");
        Read(test.line, Golden("Line.xml"), c.depth);
        EXPECT_EQ(test.Captions(), c.captions);
        EXPECT_EQ(test.removed.size(), c.depth == 0 ? 0u : 1u);
        // The line's own settings are read at either depth; the depth governs only the selections.
        EXPECT_EQ(test.line.Caption(), "Track");
        EXPECT_TRUE(test.line.ReindexSelection);
        EXPECT_EQ(test.line.GetSelectedHeadColor(), 0x00FF00);
        // Just the two header colours are masked out, so other bits that the text may set don't
        // matter here.
        EXPECT_EQ(test.line.ColorMask() & (TORBLine2::kHeaderColorBit | TORBLine2::kSelectedHeadColorBit),
                  TORBLine2::kHeaderColorBit | TORBLine2::kSelectedHeadColorBit);
    }
}

TEST(LineXml, ReadsAudioClipsAndUnknownChildrenAsEmptyPictureClips) {
    TestLine test;
    TORBLine2& line = test.line;
    // Set before reading so that the clips made by the reader have to pick it up: their headers
    // end up 81 - 5 = 76 pixels wide.
    line.Indent = 5;
    Read(line, Golden("LineOddChildren.xml"), 1);
    EXPECT_EQ(line.DrawHeight(), 30);
    // Fatal on a mismatch, because the selections 0 to 2 are dereferenced below.
    ASSERT_EQ(line.GetSelectionCount(), 3);
    const TORBSelection2* audio = line.GetSelection(0);
    EXPECT_EQ(audio->ItemKind(), ikAudioSelection);
    EXPECT_EQ(audio->Caption(), "Sound");
    EXPECT_EQ(audio->StartPos(), 1);
    EXPECT_EQ(audio->EndPos(), 9);
    // The cast checks the real class of the object and gives null for any other, which the next
    // assertion turns into a stop.
    const auto* unknown = dynamic_cast<const TORBImageSelection2*>(line.GetSelection(1));
    ASSERT_NE(unknown, nullptr);
    // Its element is not read: it stays where it was made, right after the
    // audio clip and without width.
    EXPECT_EQ(unknown->Caption(), "");
    EXPECT_EQ(unknown->DrawRect().left, audio->DrawRect().right + 1);
    EXPECT_EQ(unknown->DrawRect().right, unknown->DrawRect().left);
    EXPECT_NE(unknown->StartPos(), 1);
    const TORBSelection2* kept = line.GetSelection(2);
    EXPECT_EQ(kept->ItemKind(), ikSelection);
    EXPECT_EQ(kept->Caption(), "Kept");
    EXPECT_EQ(kept->StartPos(), 40);
    EXPECT_EQ(kept->EndPos(), 60);
    // The height of 30 that was read applies to the clip too: its rows end at 30 - 2 = 28, and
    // positions 40 to 60 become pixels 60 to 100.
    EXPECT_EQ(kept->DrawRect(), (Platform::RECT{60, 3, 100, 28}));
    // An index beyond the selections leaves the first one selected.
    EXPECT_EQ(line.SelectedSelection(), line.GetSelection(0));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(line.GetSelection(i)->HeaderWidth(), 76);
}

TEST(LineXml, ReadersReadNothingFromAnElementOfAnotherName) {
    // Everything in this body differs from the test line, which has height 40, sorting off and one
    // old clip, so a reader that took any of it would be noticed.
    const std::string body =
        "<ReindexSelection>true</ReindexSelection><BaseLine><Height>90</Height></BaseLine>"
        "<Height>90</Height><SimpleSelection><Left>1</Left><Right>2</Right></SimpleSelection>";
    const struct {
        const char* name;
        bool baseReader;
        std::string text;
    } cases[] = {
        {"a group to the line reader", false, "<LineGroup>" + body + "</LineGroup>"},
        {"a base line to the line reader", false, "<BaseLine>" + body + "</BaseLine>"},
        {"a line to the base line reader", true, "<Line>" + body + "</Line>"},
    };
    for (const auto& c : cases) {
        TestLine test;
        test.Add(ikSelection, 0, 5, "Old");
        Dom::Document document;
        const Dom::Node root = TimelineXml::ParseDocument(c.text, document);
        // The base reader is called with its class name, which bypasses the override; a plain call
        // would run the line's reader and leave the base check untested.
        if (c.baseReader)
            test.line.TORBBaseLine2::SetXMLString(root, 1);
        else
            test.line.SetXMLString(root, 1);
        EXPECT_EQ(test.line.DrawHeight(), 40) << c.name;
        EXPECT_FALSE(test.line.ReindexSelection) << c.name;
        // Depth 1 would replace the clips if the element were accepted, so the old clip proves
        // that the name is checked before anything is removed.
        EXPECT_EQ(test.Captions(), std::vector<std::string>{"Old"}) << c.name;
    }
}

TEST(LineXml, InsertsTheKindTheRootElementNames) {
    // The caption mentions both other kinds, so a search through the whole text would choose
    // wrongly; the kind has to come from the root element.
    const std::string plainNamingOthers =
        "<SimpleSelection><Left>30</Left><Right>70</Right><ORBRect><Caption>ImageSelection, not "
        "AudioSelection</Caption></ORBRect></SimpleSelection>";
    // Three outcomes are covered: a known root gives its kind with its contents, an empty text or
    // an unknown root gives an unread plain clip, and a text that yields no root element inserts
    // nothing.
    const struct {
        const char* name;
        std::string text;
        bool inserted;
        TORBTLItemKind kind;
        int64_t start, end;
        std::string caption;
        bool picture;
    } cases[] = {
        {"an empty text", "", true, ikSelection, 0, 0, "", false},
        {"a plain clip whose caption names other kinds", plainNamingOthers, true, ikSelection, 30, 70,
         "ImageSelection, not AudioSelection", false},
        {"a picture clip", Golden("ImageSelection.xml"), true, ikImageSelection, 20, 120, "Thumb", true},
        {"another element", "<Clip><Left>30</Left><Right>70</Right></Clip>", true, ikSelection, 0, 0, "",
         false},
        {"an audio clip",
         "<AudioSelection><SimpleSelection><Left>30</Left><Right>70</Right></SimpleSelection>"
         "</AudioSelection>",
         true, ikAudioSelection, 30, 70, "", false},
        {"a text that is not XML", "<SimpleSelection><Left>", false, ikSelection, 0, 0, "", false},
        {"a text without an element", "<?xml version=\"1.0\"?>", false, ikSelection, 0, 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLine test;
        // Sits at index 0 beforehand, so a successful insertion has to push it to 1 and a failed
        // one has to leave it alone.
        TORBSelection2* old = test.Add(ikSelection, 200, 210, "Old");
        TORBSelection2* selection = test.line.InsertSelection(0, c.text);
        if (!c.inserted) {
            EXPECT_EQ(selection, nullptr);
            EXPECT_EQ(test.Captions(), std::vector<std::string>{"Old"});
            continue;
        }
        ASSERT_NE(selection, nullptr);
        ASSERT_EQ(test.line.GetSelectionCount(), 2);
        EXPECT_EQ(test.line.GetSelection(0), selection);
        EXPECT_EQ(test.line.GetSelection(1), old);
        EXPECT_EQ(selection->ItemKind(), c.kind);
        EXPECT_EQ(selection->Caption(), c.caption);
        // Equal ends mark the cases where no range was read. Such a clip stays where the line put
        // it, so its positions are not compared.
        if (c.start != c.end) {
            EXPECT_EQ(selection->StartPos(), c.start);
            EXPECT_EQ(selection->EndPos(), c.end);
        }
        const auto* image = dynamic_cast<const TORBImageSelection2*>(selection);
        // Checks two things at once: the clip is of the picture class and its images were read.
        // The other kinds must fail the cast.
        EXPECT_EQ(image != nullptr && image->GetImageArray() != nullptr, c.picture);
    }
}

// The first selection of the conversion tests: everything the selection part
// carries differs from a new selection's.
TORBSelection2* AddRichClip(TestLine& test, TORBTLItemKind kind) {
    // The range is 100 positions long, and envelope points count from the clip's start, so the
    // ends of an envelope lie at 0 and 100 and the point added at 40 falls between them.
    TORBSelection2* clip = test.Add(kind, 20, 120, "Rich");
    clip->SetHint("Tip");
    clip->SetFadeIn(10);
    clip->SetFadeOut(30);
    // Switched on after two different fades were set; the conversion tests expect 10 and 30 to
    // remain with it on.
    clip->SetSynchroFade(true);
    clip->AddEnvelope(etLine, 0.25f, 0.75f);
    clip->AddEnvelope(etPolyline, 0.5f, 1.0f)->AddPoint(40, 0.25f);
    clip->SetActiveEnvelopeIndex(0);
    return clip;
}

// The line's conversion to the kind.
TORBSelection2* ConvertTo(TORBLine2& line, TORBSelection2* selection, TORBTLItemKind kind) {
    // The default branch stands for the plain kind, so a new kind would silently be converted to a
    // plain clip until it gets a case here.
    switch (kind) {
        case ikAudioSelection:
            return line.ToAudioSelection(selection);
        case ikImageSelection:
            return line.ToImageSelection(selection);
        default:
            return line.ToSimpleSelection(selection);
    }
}

TEST(LineConversion, ReplacesAClipOfAnotherKindByOneAtTheEndThatCarriesItsSelectionPart) {
    const struct {
        const char* name;
        TORBTLItemKind from;
        TORBTLItemKind to;
    } cases[] = {
        {"plain to picture", ikSelection, ikImageSelection},
        {"picture to plain", ikImageSelection, ikSelection},
        {"plain to audio", ikSelection, ikAudioSelection},
        {"picture to audio", ikImageSelection, ikAudioSelection},
        {"audio to plain", ikAudioSelection, ikSelection},
        {"audio to picture", ikAudioSelection, ikImageSelection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLine test;
        TORBSelection2* rich = AddRichClip(test, c.from);
        // A second clip makes the move visible: the converted one goes to the end, so this one
        // slides from index 1 to 0.
        TORBSelection2* other = test.Add(ikSelection, 130, 150, "Other");
        TORBSelection2* converted = ConvertTo(test.line, rich, c.to);
        ASSERT_NE(converted, nullptr);
        // The old clip is reported as removed exactly once. From here on its pointer is used for
        // nothing but this comparison.
        EXPECT_EQ(test.removed, std::vector<TORBSelection2*>{rich});
        ASSERT_EQ(test.line.GetSelectionCount(), 2);
        // Sorting is off on this line, so the clip starting at 20 stays behind the one starting at
        // 130.
        EXPECT_EQ(test.line.GetSelection(0), other);
        EXPECT_EQ(test.line.GetSelection(1), converted);
        EXPECT_EQ(converted->Index, 1);
        EXPECT_EQ(converted->ItemKind(), c.to);
        EXPECT_EQ(converted->StartPos(), 20);
        EXPECT_EQ(converted->EndPos(), 120);
        EXPECT_EQ(converted->DrawRect(), (Platform::RECT{20, 3, 220, 38}));
        EXPECT_EQ(converted->GetFadeIn(), 10);
        EXPECT_EQ(converted->GetFadeOut(), 30);
        EXPECT_TRUE(converted->SynchroFade());
        EXPECT_EQ(converted->Caption(), "Rich");
        EXPECT_EQ(converted->Hint(), "Tip");
        ASSERT_EQ(converted->GetEnvelopeCount(), 2);
        EXPECT_EQ(converted->GetEnvelope(0)->Type(), etLine);
        // The points keep their offsets from the clip's start, 0 and 100, and are not turned into
        // timeline positions such as 20 and 120.
        EXPECT_EQ(PointsOf(*converted->GetEnvelope(0)), (Points{{0, 0.25f}, {100, 0.75f}}));
        EXPECT_EQ(PointsOf(*converted->GetEnvelope(1)), (Points{{0, 0.5f}, {40, 0.25f}, {100, 1.0f}}));
        EXPECT_EQ(converted->ActiveEnvelopeIndex(), 0);
    }
}

TEST(LineConversion, AnAudioClipsFileIsLostWithItsKind) {
    TestLine test;
    // The cast is valid because AddRichClip was asked for the audio kind, and it is needed to
    // reach OpenFile.
    auto* audio = static_cast<TORBAudioSelection2*>(AddRichClip(test, ikAudioSelection));
    audio->OpenFile("$NOOPEN$/m/a.wav");
    TORBSelection2* plain = test.line.ToSimpleSelection(audio);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetFullXMLStrings().find("a.wav"), std::string::npos);
    // Going back to audio must not revive the file name, since the plain clip in between had no
    // place for it. The fade of 30 belongs to the selection part and survives both steps.
    TORBAudioSelection2* again = test.line.ToAudioSelection(plain);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->FileName(), "");
    EXPECT_EQ(again->GetFadeOut(), 30);
}

TEST(LineConversion, GivesTheClipItselfWhenItHasTheKindAndNullForNoClipOrAnotherLinesClip) {
    // A clip of another line gives null even when it already has the wanted kind, so belonging to
    // the line counts before the kind does.
    const struct {
        const char* name;
        TORBTLItemKind kind;
        TORBTLItemKind to;
        bool onOtherLine;
        bool same;
    } cases[] = {
        {"plain to plain", ikSelection, ikSelection, false, true},
        {"picture to picture", ikImageSelection, ikImageSelection, false, true},
        {"audio to audio", ikAudioSelection, ikAudioSelection, false, true},
        {"plain of another line to picture", ikSelection, ikImageSelection, true, false},
        {"picture of another line to plain", ikImageSelection, ikSelection, true, false},
        {"plain of another line to plain", ikSelection, ikSelection, true, false},
        {"plain of another line to audio", ikSelection, ikAudioSelection, true, false},
        {"audio of another line to plain", ikAudioSelection, ikSelection, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLine test;
        TestLine other;
        // The clip is placed on the line under test or on the second one, while the conversion
        // below is always asked of the first.
        TestLine& holder = c.onOtherLine ? other : test;
        TORBSelection2* clip = AddRichClip(holder, c.kind);
        test.Add(ikSelection, 130, 150, "Mine");
        TORBSelection2* result = ConvertTo(test.line, clip, c.to);
        EXPECT_EQ(result, c.same ? clip : nullptr);
        EXPECT_TRUE(test.removed.empty());
        EXPECT_TRUE(other.removed.empty());
        EXPECT_EQ(holder.line.GetSelection(0), clip);
        EXPECT_EQ(clip->ItemKind(), c.kind);
        // A refused or needless conversion changes neither line: the first holds its own clip
        // plus, if it is the holder, the rich one.
        EXPECT_EQ(test.line.GetSelectionCount(), c.onOtherLine ? 1 : 2);
        EXPECT_EQ(other.line.GetSelectionCount(), c.onOtherLine ? 1 : 0);
    }
    // Without a clip all three conversions give null, even on a line that has no selections.
    TestLine test;
    EXPECT_EQ(test.line.ToSimpleSelection(nullptr), nullptr);
    EXPECT_EQ(test.line.ToImageSelection(nullptr), nullptr);
    EXPECT_EQ(test.line.ToAudioSelection(nullptr), nullptr);
}

}  // namespace
