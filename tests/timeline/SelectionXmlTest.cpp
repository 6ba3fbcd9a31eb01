// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include "timeline/EnvelopeTestSupport.h"
#include "timeline/Selection.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TimelineXml.h"

namespace {

using Points = std::vector<TORBPoint>;
using TestSupport::Golden;
using TestSupport::LoggedSelection;
using TestSupport::PointsOf;

// Reads text into selection as its line would, with a line 40 rows high.
void Read(TORBSelection2& selection, const std::string& text) {
    // Declared outside the call so that the parsed nodes have a living document while the
    // selection reads them.
    Dom::Document document;
    selection.SetXMLString(TimelineXml::ParseDocument(text, document), 40);
}

// The selection of LoggedSelection with the default colour sets.
class SelectionXml : public ::testing::Test {
protected:
    SelectionXml() { selection.Colors = &colors; }

    // The selection keeps a pointer to these colours, so they are declared before it and destroyed
    // after it. The reference below must likewise follow logged, which it is bound to.
    const TORBTLColors2 colors;
    LoggedSelection logged;
    TORBSelection2& selection = *logged.selection;
};

TEST_F(SelectionXml, AnAddedEnvelopeSpansTheClipInTheSetsColoursAndBecomesActive) {
    // Set before the envelope is added, because the new envelope is expected to take over the
    // header width along with the colours.
    selection.SetHeaderWidth(30);
    TORBEnvelope2* envelope = selection.AddEnvelope(etBezier, 0.25f, 0.75f);
    // Points count from the start of the clip: positions 20 to 120 make an envelope from 0 to 100.
    EXPECT_EQ(PointsOf(*envelope), (Points{{0, 0.25f}, {100, 0.75f}}));
    EXPECT_EQ(envelope->LineColor(), colors.Envelope.Color);
    EXPECT_EQ(envelope->DisabledLineColor(), colors.Envelope.ColorDisabled);
    EXPECT_EQ(envelope->SelectedLineColor(), colors.Envelope.ColorSelected);
    EXPECT_EQ(envelope->PointColor(), colors.Envelope.ColorPoint);
    EXPECT_EQ(envelope->DisabledPointColor(), colors.Envelope.ColorPointDisabled);
    EXPECT_EQ(envelope->SelectedPointColor(), colors.Envelope.ColorPointSelected);
    EXPECT_EQ(envelope->HeaderWidth(), 30);
    EXPECT_EQ(envelope->DrawRect(), (Platform::RECT{20, 14, 220, 49}));
    EXPECT_EQ(selection.ActiveEnvelope(), envelope);
    // Its pixels are the timeline's: position 40 of the clip is pixel 80 in.
    EXPECT_EQ(envelope->FindIndex(80, false), 1);
}

// When the active envelope goes, the one that slides into its index takes over, or the one before
// it if it was last. An index out of range changes nothing. Losing the active envelope also ends a
// running mouse action (3 becomes 0), while deleting another one leaves it at 3.
TEST_F(SelectionXml, DeletingKeepsAnActiveEnvelopeWhileThereIsOne) {
    const struct {
        const char* name;
        int active;
        int deleted;
        int mouseAction;
        int newActive;  // index into the envelopes as they were made
        int mouseActionAfter;
    } cases[] = {
        {"the active one", 1, 1, 0, 2, 0},
        {"one before the active one", 2, 0, 0, 2, 0},
        {"the active last one", 2, 2, 0, 1, 0},
        {"one after the active one", 0, 2, 3, 0, 3},
        {"the active one while its point is dragged", 1, 1, 3, 2, 0},
        {"an index out of range", 1, 3, 0, 1, 0},
    };
    for (const auto& c : cases) {
        LoggedSelection fresh;
        TORBSelection2& clip = *fresh.selection;
        std::vector<TORBEnvelope2*> made;
        for (int i = 0; i < 3; ++i) made.push_back(clip.AddEnvelope(etPolyline, 0.5f, 0.5f));
        clip.SetSelected(true);
        clip.SetActiveEnvelopeIndex(c.active);
        clip.MouseAction = c.mouseAction;
        clip.DeleteEnvelope(c.deleted);
        // Held as a pointer because indexes shift: with 2 active and 0 deleted, the same envelope
        // stays active but now sits at index 1.
        const TORBEnvelope2* expected = made[static_cast<size_t>(c.newActive)];
        EXPECT_EQ(clip.ActiveEnvelope(), expected) << c.name;
        // The active index has to follow the active pointer, so both must lead to the same
        // envelope.
        EXPECT_EQ(clip.GetEnvelope(clip.ActiveEnvelopeIndex()), expected) << c.name;
        EXPECT_EQ(clip.MouseAction, c.mouseActionAfter) << c.name;
    }
}

TEST_F(SelectionXml, TheLastRemainingEnvelopeTakesTheSelectionsState) {
    TORBEnvelope2* first = selection.AddEnvelope(etPolyline, 0.5f, 0.5f);
    selection.AddEnvelope(etPolyline, 0.5f, 0.5f);
    selection.SetSelected(true);
    // The second envelope became active when it was added, and only the active one takes the
    // selected state.
    EXPECT_FALSE(first->Selected());
    selection.DeleteEnvelope(1);
    EXPECT_EQ(selection.ActiveEnvelope(), first);
    EXPECT_TRUE(first->Selected());
    selection.DeleteEnvelope(0);
    // With no envelope left, the pointer is null and the index -1, and looking up index 0 gives
    // null as well.
    EXPECT_EQ(selection.ActiveEnvelope(), nullptr);
    EXPECT_EQ(selection.ActiveEnvelopeIndex(), -1);
    EXPECT_EQ(selection.GetEnvelope(0), nullptr);
}

TEST_F(SelectionXml, WritesTheRangeFadesAndEnvelopes) {
    selection.SetFadeIn(10);
    selection.SetFadeOut(20);
    selection.SetCaption("Clip");
    TORBEnvelope2* curve = selection.AddEnvelope(etPolyline, 0.5f, 1.0f);
    curve->AddPoint(40, 0.25f);
    selection.AddEnvelope(etLine, 0.0f, 0.75f)->SetVisible(false);
    // Adding the line envelope made it the active one, so the first is activated again before
    // writing.
    selection.SetActiveEnvelopeIndex(0);
    EXPECT_EQ(selection.GetXMLStrings(), Golden("Selection.xml"));
}

TEST_F(SelectionXml, ReadsWhatItWrites) {
    // An envelope that the document does not hold. Reading must replace it, or it would turn up in
    // the text compared below.
    selection.AddEnvelope(etBezier, 0.1f, 0.1f);
    Read(selection, Golden("Selection.xml"));
    EXPECT_EQ(selection.GetXMLStrings(), Golden("Selection.xml"));
    // The rows now come from the line height of 40 handed to the reader, no longer from the
    // rectangle set by LoggedSelection.
    EXPECT_EQ(selection.DrawRect(), (Platform::RECT{20, 3, 220, 38}));
    // A fade of 10 positions at two pixels each.
    EXPECT_EQ(selection.FadeInPixels(), 20);
    EXPECT_EQ(selection.ActiveEnvelope(), selection.GetEnvelope(0));
}

TEST_F(SelectionXml, ReadsOddDocumentsAsTheFormatSays) {
    // Empties the range, so that a fade read before the document's own range has no room and ends
    // as 0. The fade-out of 20 survives because the range is known by then.
    selection.SetPos(0, 0);
    Read(selection, Golden("SelectionOddities.xml"));
    EXPECT_EQ(selection.StartPos(), 20);
    EXPECT_EQ(selection.EndPos(), 120);
    EXPECT_EQ(selection.GetFadeIn(), 0) << "a fade read before the range does not fit";
    EXPECT_EQ(selection.GetFadeOut(), 20);
    ASSERT_EQ(selection.GetEnvelopeCount(), 2);
    EXPECT_EQ(PointsOf(*selection.GetEnvelope(0)), (Points{{0, 0.5f}, {100, 1.0f}}));
    EXPECT_EQ(selection.GetEnvelope(1)->Type(), etLine);
    EXPECT_EQ(PointsOf(*selection.GetEnvelope(1)), (Points{{0, 0.0f}, {50, 0.5f}}));
    // Envelopes alone do not make one active: two are read here, and still none is.
    EXPECT_EQ(selection.ActiveEnvelopeIndex(), -1);
    EXPECT_EQ(selection.ActiveEnvelope(), nullptr);
}

// Both readers check the name of the element they are given. On a mismatch the old range and
// envelopes stay, rather than being cleared first.
TEST_F(SelectionXml, ReadsNothingFromAnElementOfAnotherName) {
    selection.AddEnvelope(etLine, 0.0f, 1.0f);
    Read(selection, "<AudioSelection><Left>1</Left><Right>5</Right></AudioSelection>");
    EXPECT_EQ(selection.StartPos(), 20);
    EXPECT_EQ(selection.GetEnvelopeCount(), 1);
    Dom::Document document;
    // A bare Point is no envelope, so none is added and the existing one is kept.
    selection.SetXMLByEnvelope(TimelineXml::ParseDocument("<Point><X>1</X></Point>", document));
    EXPECT_EQ(selection.GetEnvelopeCount(), 1);
}

}  // namespace
