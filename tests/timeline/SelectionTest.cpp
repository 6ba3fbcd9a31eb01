// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/Selection.h"

#include <gtest/gtest.h>

#include "timeline/SelectionTestSupport.h"

namespace {

using Strings = std::vector<std::string>;
using TestSupport::LoggedSelection;
using Correction = std::function<void(TORBTLSelChanging, int64_t&, int64_t&, int64_t&, int64_t&)>;

TEST(Selection, StartsAsAPlainClipOfNoLength) {
    const TORBSelection2 selection;
    EXPECT_EQ(selection.ItemKind(), ikSelection);
    EXPECT_EQ(selection.XMLName(), "SimpleSelection");
    EXPECT_EQ(selection.SkinName(), "ORBSelection");
    // No width and, with top and bottom at -1, no rows: nothing has been laid out yet.
    EXPECT_EQ(selection.DrawRect(), (Platform::RECT{0, -1, 0, -1}));
    EXPECT_TRUE(selection.FadeEnabled());
    EXPECT_EQ(selection.PendingChange(), scBeginChange);
    EXPECT_EQ(selection.ActiveEnvelopeIndex(), -1);
    EXPECT_EQ(selection.OwnFont(), nullptr);
    EXPECT_EQ(selection.UserData, nullptr);
}

// A handler that answers with start and end; -1 keeps what it was handed.
Correction Answer(int64_t start, int64_t end) {
    // Captures the numbers by value, so the handler can outlive this call. The fades are left as
    // they were handed in.
    return [start, end](TORBTLSelChanging, int64_t& s, int64_t& e, int64_t&, int64_t&) {
        if (start != -1) s = start;
        if (end != -1) e = end;
    };
}

// Pixels are (position - 10) * 2. A range that leaves less room than the fades need is stopped at
// the nearest one that fits: with two fades of 30, a start sent to 80 stops at 120 - 60 = 60, and
// an end sent to 50 stops at 20 + 60 = 80.
TEST(Selection, RangeChangesAreAnnouncedWhileAChangeRunsAndMayBeCorrected) {
    struct Range {
        int64_t start, end;
    };
    const Correction none;
    const struct {
        const char* name;
        int mouseAction;
        int64_t fades;
        Range requested;
        Correction correct;
        Range result;
        Range pixels;
        Strings log;
    } cases[] = {
        {"no event outside a change", 0, 0, {30, 120}, none, {30, 120}, {40, 220}, {}},
        {"start only", -1, 0, {30, 120}, none, {30, 120}, {20, 220}, {"changing 1 30 120 0 0"}},
        {"end only", -1, 0, {20, 150}, none, {20, 150}, {20, 220}, {"changing 2 20 150 0 0"}},
        {"both ends", 1, 0, {30, 130}, none, {30, 130}, {20, 220}, {"changing 0 30 130 0 0"}},
        {"an end drag moved by the handler",
         -1,
         0,
         {20, 150},
         Answer(-1, 140),
         {20, 140},
         {20, 260},
         {"changing 2 20 150 0 0"}},
        {"an end drag whose start the handler moves too",
         -1,
         0,
         {20, 150},
         Answer(25, 140),
         {25, 140},
         {30, 260},
         {"changing 2 20 150 0 0"}},
        {"both ends corrected once, without asking again",
         -1,
         0,
         {30, 130},
         Answer(40, 140),
         {40, 140},
         {60, 260},
         {"changing 0 30 130 0 0"}},
        {"a start moved past both fades stops where they fit",
         0,
         30,
         {80, 120},
         none,
         {60, 120},
         {100, 220},
         {}},
        {"an end moved past both fades stops where they fit", 0, 30, {20, 50}, none, {20, 80}, {20, 140}, {}},
    };
    for (const auto& c : cases) {
        LoggedSelection logged;
        TORBSelection2& selection = *logged.selection;
        // The setup comes before the handler and the running change, so the log holds only what
        // the range change itself causes.
        selection.SetFadeIn(c.fades);
        selection.SetFadeOut(c.fades);
        logged.Correct = c.correct;
        selection.MouseAction = c.mouseAction;
        // The last argument is false while a change runs: the drawn rectangle then stays at 20 to
        // 220 unless the handler alters the range, in which case it follows the corrected values,
        // as 40 to 140 becomes 60 to 260.
        selection.SetViewRect(c.requested.start, c.requested.end, c.mouseAction == 0);
        EXPECT_EQ(selection.StartPos(), c.result.start) << c.name;
        EXPECT_EQ(selection.EndPos(), c.result.end) << c.name;
        EXPECT_EQ(selection.DrawRect().left, c.pixels.start) << c.name;
        EXPECT_EQ(selection.DrawRect().right, c.pixels.end) << c.name;
        EXPECT_EQ(logged.Log, c.log) << c.name;
    }
}

TEST(Selection, SetPosWithTheCurrentRangeChangesNothing) {
    LoggedSelection logged;
    int redraws = 0;
    logged.selection->OnRedrawItem = [&redraws](TORBDrawItem2*) { ++redraws; };
    logged.selection->SetPos(20, 120);
    EXPECT_EQ(redraws, 0);
    // Moves the start to 50 and keeps the length of 100, with a single redraw for both ends.
    logged.selection->Move(50);
    EXPECT_EQ(logged.selection->EndPos(), 150);
    EXPECT_EQ(logged.selection->DrawRect().left, 80);
    EXPECT_EQ(redraws, 1);
}

// The result is a sum of bits: 1 for a changed fade-in, 2 for a changed fade-out, 4 for a changed
// start. When the fades are synchronised and the handler changes both, the priority picks the
// value for both: 1 takes the fade-in's 15, 2 the fade-out's 25.
TEST(Selection, SendSelectionChangingAppliesTheHandlersFadesByPriority) {
    const struct {
        const char* name;
        bool synchro;
        int priority;
        TORBTLSelChanging kind;
        int64_t fadeIn, fadeOut, start;
        int bits;
        // For scStart the new start goes back through the argument and the selection stays at 20.
        // For a fade it is the other way round: the argument stays 20 and the selection moves to
        // 30.
        int64_t resultFadeIn, resultFadeOut, resultStart, selectionStart;
    } cases[] = {
        {"nothing changed", false, 1, scFadeIn, 10, 10, 20, 0, 10, 10, 20, 20},
        {"fade-in", false, 1, scFadeIn, 15, 10, 20, 1, 15, 10, 20, 20},
        {"fade-out", false, 1, scFadeIn, 10, 25, 20, 2, 10, 25, 20, 20},
        {"both synchronised, fade-in first", true, 1, scFadeIn, 15, 25, 20, 3, 15, 15, 20, 20},
        {"both synchronised, fade-out first", true, 2, scFadeOut, 15, 25, 20, 3, 25, 25, 20, 20},
        {"a start handed back to the caller", false, 1, scStart, 10, 10, 30, 4, 10, 10, 30, 20},
        {"a start applied at once", false, 1, scFadeIn, 10, 10, 30, 4, 10, 10, 20, 30},
    };
    for (const auto& c : cases) {
        LoggedSelection logged;
        TORBSelection2& selection = *logged.selection;
        selection.SetFadeIn(10);
        selection.SetFadeOut(10);
        selection.SetSynchroFade(c.synchro);
        logged.Correct = [&c](TORBTLSelChanging, int64_t& s, int64_t&, int64_t& fi, int64_t& fo) {
            s = c.start;
            fi = c.fadeIn;
            fo = c.fadeOut;
        };
        int64_t start = 20;
        int64_t end = 120;
        int64_t fadeIn = 10;
        int64_t fadeOut = 10;
        EXPECT_EQ(selection.SendSelectionChanging(c.kind, start, end, fadeIn, fadeOut, c.priority), c.bits)
            << c.name;
        EXPECT_EQ(selection.GetFadeIn(), c.resultFadeIn) << c.name;
        EXPECT_EQ(selection.GetFadeOut(), c.resultFadeOut) << c.name;
        EXPECT_EQ(start, c.resultStart) << c.name;
        EXPECT_EQ(selection.StartPos(), c.selectionStart) << c.name;
        EXPECT_EQ(logged.Log.size(), 1u) << c.name;
    }
}

TEST(Selection, ExternalChangesAreBracketedAndReportTheirKind) {
    LoggedSelection logged;
    TORBSelection2& selection = *logged.selection;
    // The change runs from here to EndExternChange, which is why SetEndPos is announced. It is
    // closed with kind 5, and the final report carries kind 2, the last change of the range.
    selection.BeginExternChange(true);
    EXPECT_EQ(selection.MouseAction, -1);
    selection.SetEndPos(100);
    selection.EndExternChange();
    EXPECT_EQ(logged.Log, (Strings{"changing 0 20 120 0 0", "changing 2 20 100 0 0", "changing 5 20 100 0 0",
                                   "change 2 20 100 0 0"}));
    EXPECT_EQ(selection.MouseAction, 0);
    EXPECT_EQ(selection.PendingChange(), scBeginChange);
}

TEST(Selection, FadeLengthsThatDoNotFitAreRefused) {
    LoggedSelection logged;
    TORBSelection2& selection = *logged.selection;
    // A fade-out of 30 leaves 70 of the 100 positions: 71 is refused and 70 still fits. A refused
    // length leaves the previous one, 0 in the first two steps.
    selection.SetFadeOut(30);
    const struct {
        int64_t length;
        int64_t fadeIn;
        int32_t pixels;
    } steps[] = {{-1, 0, 0}, {71, 0, 0}, {70, 70, 140}, {5, 5, 10}};
    for (const auto& step : steps) {
        selection.SetFadeIn(step.length);
        EXPECT_EQ(selection.GetFadeIn(), step.fadeIn) << step.length;
        EXPECT_EQ(selection.FadeInPixels(), step.pixels) << step.length;
    }
    EXPECT_TRUE(logged.Log.empty());
}

TEST(Selection, SynchronisedFadesFollowEachOtherWhileTheyFit) {
    LoggedSelection logged;
    TORBSelection2& selection = *logged.selection;
    selection.SetSynchroFade(true);
    selection.SetFadeIn(30);
    EXPECT_EQ(selection.GetFadeOut(), 30);
    // Two fades of 60 exceed the length of 100, so the fade-out stays at 30, beside which 60 still
    // fits.
    selection.SetFadeIn(60);
    EXPECT_EQ(selection.GetFadeIn(), 60);
    EXPECT_EQ(selection.GetFadeOut(), 30);
}

TEST(Selection, FadesDraggedByPixelsAreClampedAndAnnounced) {
    LoggedSelection logged;
    TORBSelection2& selection = *logged.selection;
    selection.SetFadeOut(30);
    // The clip is 200 pixels long and the fade-out takes 60, so 500 is cut to 140, which is 70
    // positions. Unlike SetFadeIn, this setter announces without a running change.
    selection.SetFadeInFromScr(500);
    EXPECT_EQ(selection.FadeInPixels(), 140);
    EXPECT_EQ(selection.GetFadeIn(), 70);
    EXPECT_EQ(selection.PendingChange(), scFadeIn);
    selection.SetFadeInFromScr(-4);
    EXPECT_EQ(selection.GetFadeIn(), 0);
    // 21 pixels hold 10 whole positions, and the fade's pixel length is set back to the 20 they
    // cover.
    selection.SetFadeOutFromScr(21);
    EXPECT_EQ(selection.GetFadeOut(), 10);
    EXPECT_EQ(selection.FadeOutPixels(), 20);
    EXPECT_EQ(selection.PendingChange(), scFadeOut);
    EXPECT_EQ(logged.Log,
              (Strings{"changing 3 20 120 70 30", "changing 3 20 120 0 30", "changing 4 20 120 0 10"}));
}

TEST(Selection, AHandlerThatSetsTheDraggedFadeWins) {
    LoggedSelection logged;
    TORBSelection2& selection = *logged.selection;
    // 40 pixels would give 20; the handler's 12 replaces it, and the pixel length is derived from
    // it again.
    logged.Correct = [](TORBTLSelChanging, int64_t&, int64_t&, int64_t& fadeIn, int64_t&) { fadeIn = 12; };
    selection.SetFadeInFromScr(40);
    EXPECT_EQ(selection.GetFadeIn(), 12);
    EXPECT_EQ(selection.FadeInPixels(), 24);
}

}  // namespace
