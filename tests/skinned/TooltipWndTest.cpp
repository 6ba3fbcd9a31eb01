// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/TooltipWnd.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Platform::POINT;
using Platform::RECT;

// Left, top, right, bottom, with right and bottom just outside: the rectangle covers x 10 to 59
// and y 20 to 39.
constexpr RECT kItem{10, 20, 60, 40};
constexpr POINT kInItem{30, 30};
// Does not overlap kItem, so a hit in one can never come from the other.
constexpr RECT kOther{100, 50, 120, 60};
constexpr POINT kInOther{110, 55};
// What GetToolRect returns for an id above 0 that has no tool. Id 0 without a tool gives an empty
// rectangle instead.
constexpr RECT kAboveCount{-1, -1, -1, -1};

// A control of 200 x 100.
std::unique_ptr<QWidget> Control() {
    // Not shown: TipAt works on a hidden control, so just the tests that go through real tooltip
    // events or want a visible control call show().
    auto control = std::make_unique<QWidget>();
    control->resize(200, 100);
    return control;
}

// The text control would show at point; none without a tool there.
std::optional<std::string> TextAt(QWidget* control, POINT point) {
    // Keeps two cases apart: nullopt means that no tool is at the point, while an empty string
    // means that a tool is there but has no text to show.
    const std::optional<TTooltipWnd::Tip> tip = TTooltipWnd::TipAt(control, point);
    return tip ? std::optional(tip->text) : std::nullopt;
}

// Delivers the event Qt sends when the pointer rests on a widget, directly and before returning,
// so no hover delay is needed.
void SendToolTipEvent(QWidget* control, POINT point) {
    const QPoint pos(point.x, point.y);
    QHelpEvent event(QEvent::ToolTip, pos, control->mapToGlobal(pos));
    QApplication::sendEvent(control, &event);
}

TEST(TooltipWnd, ShowsAToolsTextInsideItsRectangleOnly) {
    const auto control = Control();
    TTooltipWnd hints(0, control.get());
    ASSERT_EQ(hints.AddTool(1, kItem, "Clip 1"), 1);
    // Tests both sides of each edge: 10 and 20 are inside, as are 59 and 39, while 60 and 40 are
    // already outside.
    const struct {
        POINT point;
        bool inside;
    } cases[] = {
        {{10, 20}, true},  {{59, 39}, true}, {kInItem, true},   {{60, 30}, false},
        {{30, 40}, false}, {{9, 30}, false}, {{30, 19}, false}, {kInOther, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextAt(control.get(), c.point),
                  c.inside ? std::optional<std::string>("Clip 1") : std::nullopt)
            << c.point.x << "," << c.point.y;
    }
}

TEST(TooltipWnd, ATooltipEventShowsTheToolsTextAndNeverTheControlsOwn) {
    const auto control = Control();
    // Qt would show this text by itself for a tooltip event, so it proves that the event is
    // handled before the widget's default gets to it.
    control->setToolTip("The control's own");
    control->show();
    TTooltipWnd hints(0, control.get());
    hints.AddTool(1, kItem, "Clip 1");

    SendToolTipEvent(control.get(), kInItem);
    EXPECT_EQ(QToolTip::text(), "Clip 1");

    SendToolTipEvent(control.get(), kInOther);
    // The check just rules out the control's own text and leaves open whether the earlier tip is
    // already gone.
    EXPECT_NE(QToolTip::text(), "The control's own");
}

TEST(TooltipWnd, ToolZeroCoversTheWholeControlWhateverItsRectangle) {
    const auto control = Control();
    // The rectangle given for tool 0 is ignored here, and so is the one set two lines below: tool
    // 0 is as large as the control.
    TTooltipWnd hints(0, control.get(), {5, 5, 6, 6}, "Whole");
    hints.AddTool(1, kItem, "Clip 1");
    hints.SetToolRect(0, {0, 0, 1, 1});
    EXPECT_EQ(hints.GetToolRect(0), (RECT{0, 0, 200, 100}));
    EXPECT_EQ(TextAt(control.get(), {199, 99}), "Whole");

    hints.SetToolRect(1, kOther);
    EXPECT_EQ(hints.GetToolRect(1), kOther);
    // Tool 1 has moved away, so the point it used to cover falls back to the tool for the whole
    // control.
    EXPECT_EQ(TextAt(control.get(), kInItem), "Whole");
    EXPECT_EQ(TextAt(control.get(), kInOther), "Clip 1");

    control->resize(300, 150);
    // The rectangle is worked out from the control's current size, not stored when the tool was
    // added.
    EXPECT_EQ(hints.GetToolRect(0), (RECT{0, 0, 300, 150}));
}

TEST(TooltipWnd, AHiddenWindowKeepsItsToolsAndShowsNothing) {
    const auto control = Control();
    // A second window on the same control, there to show what comes through when the other one is
    // hidden.
    TTooltipWnd whole(0, control.get(), {}, "Whole");
    TTooltipWnd hints(0, control.get());
    hints.AddTool(1, kItem, "Clip 1");

    hints.SetVisible(false);
    // GetVisible() stays true after SetVisible(false). It turns false when the window has been
    // destroyed or has no control, as other tests here show, so it must not be read as "tips are
    // being shown".
    EXPECT_TRUE(hints.GetVisible());
    EXPECT_EQ(hints.GetToolText(1), "Clip 1");
    EXPECT_EQ(TextAt(control.get(), kInItem), "Whole");

    whole.SetVisible(false);
    // Both windows are now hidden, so nothing at all is found at the point.
    EXPECT_EQ(TextAt(control.get(), kInItem), std::nullopt);

    hints.SetVisible(true);
    EXPECT_EQ(TextAt(control.get(), kInItem), "Clip 1");
}

TEST(TooltipWnd, SetToolTextChangesWhatShows) {
    const auto control = Control();
    TTooltipWnd hints(0, control.get());
    hints.AddTool(1, kItem, "Clip 1");
    hints.SetToolText(1, "Clip 1, trimmed");
    // Setting the text of an unknown id must not create a tool; the rectangle check at the end
    // confirms that there is none.
    hints.SetToolText(2, "No such tool");
    EXPECT_EQ(hints.GetToolText(1), "Clip 1, trimmed");
    EXPECT_EQ(TextAt(control.get(), kInItem), "Clip 1, trimmed");
    EXPECT_EQ(hints.GetToolRect(2), kAboveCount);
}

TEST(TooltipWnd, AToolWithoutTextShowsWhatTheCallbackGives) {
    const struct {
        const char* what;
        TTooltipWnd::TTextCallback callback;
        std::string shown;
    } cases[] = {
        {"no callback", nullptr, ""},
        {"a callback with no text", [](int) { return std::string(); }, ""},
        {"a callback", [](int id) { return "Asked for " + std::to_string(id); }, "Asked for 1"},
    };
    for (const auto& c : cases) {
        const auto control = Control();
        TTooltipWnd hints(0, control.get());
        hints.AddTool(1, kItem);
        hints.OnGetToolText = c.callback;
        const std::optional<TTooltipWnd::Tip> tip = TTooltipWnd::TipAt(control.get(), kInItem);
        // A tool without any text is still found and still gives a tip, with an empty text.
        // Whoever shows the tip has to deal with that.
        ASSERT_TRUE(tip.has_value()) << c.what;
        EXPECT_EQ(tip->id, 1) << c.what;
        EXPECT_EQ(tip->text, c.shown) << c.what;
        // The callback's answer goes into the tip alone; the tool's stored text stays empty.
        EXPECT_EQ(hints.GetToolText(1), "") << c.what;
    }
}

TEST(TooltipWnd, AsksTheCallbackEachTimeTheTipShows) {
    const auto control = Control();
    TTooltipWnd hints(0, control.get());
    hints.AddTool(1, kItem);
    std::string current = "Before the cut";
    // Captures by reference, so the callback sees the later change. A text remembered from the
    // first query would fail the second check.
    hints.OnGetToolText = [&current](int) { return current; };
    EXPECT_EQ(TextAt(control.get(), kInItem), "Before the cut");
    current = "After the cut";
    EXPECT_EQ(TextAt(control.get(), kInItem), "After the cut");
}

TEST(TooltipWnd, AddingAnExistingIdReplacesThatTool) {
    const auto control = Control();
    TTooltipWnd hints(0, control.get());
    EXPECT_EQ(hints.AddTool(1, kItem, "Clip 1"), 1);
    // The return value is 1 again: it tells that the tool was set and is not a count of tools.
    EXPECT_EQ(hints.AddTool(1, kOther, "Clip 1, moved"), 1);
    // The old rectangle is gone together with the old text, so nothing answers at the first place
    // any more.
    EXPECT_EQ(TextAt(control.get(), kInItem), std::nullopt);
    EXPECT_EQ(TextAt(control.get(), kInOther), "Clip 1, moved");
    EXPECT_EQ(hints.GetToolRect(1), kOther);
    EXPECT_EQ(hints.GetToolRect(2), kAboveCount);
}

TEST(TooltipWnd, OfNestedToolsTheSmallerShowsWhicheverCameFirst) {
    constexpr RECT kOuter{0, 0, 100, 100};
    constexpr RECT kInner{40, 40, 60, 60};
    // Runs both orders of adding, because otherwise a rule such as "the latest wins" could give
    // the same result by chance. The inner tool covers 20 x 20 px, the outer one 100 x 100.
    for (const bool outerFirst : {true, false}) {
        const auto control = Control();
        TTooltipWnd outer(0, control.get());
        TTooltipWnd inner(0, control.get());
        if (outerFirst) outer.AddTool(1, kOuter, "Outer");
        inner.AddTool(1, kInner, "Inner");
        if (!outerFirst) outer.AddTool(1, kOuter, "Outer");

        const std::optional<TTooltipWnd::Tip> inside = TTooltipWnd::TipAt(control.get(), {50, 50});
        ASSERT_TRUE(inside.has_value());
        // The tip names the window it came from, which tells the two apart although both use id 1.
        EXPECT_EQ(inside->owner, &inner) << outerFirst;
        EXPECT_EQ(inside->rect, kInner) << outerFirst;
        EXPECT_EQ(TextAt(control.get(), {10, 10}), "Outer") << outerFirst;
    }
}

TEST(TooltipWnd, OfEqualToolsTheLatestAddedShows) {
    const auto control = Control();
    TTooltipWnd first(0, control.get());
    TTooltipWnd second(0, control.get());
    first.AddTool(1, kItem, "First");
    second.AddTool(1, kItem, "Second");
    EXPECT_EQ(TextAt(control.get(), kInItem), "Second");
    // Replacing a tool also makes it the latest added, so it wins the tie again even though its
    // window is the older one.
    first.AddTool(1, kItem, "First, again");
    EXPECT_EQ(TextAt(control.get(), kInItem), "First, again");
}

TEST(TooltipWnd, ClearRemovesEveryTool) {
    // The second set includes tool 0, which would still answer for the whole control if it were
    // left behind, and has a gap between its ids.
    const std::vector<int> toolSets[] = {{1}, {0, 1, 5}};
    for (const std::vector<int>& ids : toolSets) {
        const auto control = Control();
        TTooltipWnd hints(0, control.get());
        for (const int id : ids) hints.AddTool(id, kItem, "Tool " + std::to_string(id));
        hints.Clear();
        EXPECT_EQ(TextAt(control.get(), kInItem), std::nullopt) << ids.size();
        // Before the clear, tool 0 in the second set had the control's full size; without it the
        // rectangle is empty.
        EXPECT_EQ(hints.GetToolRect(0), RECT{}) << ids.size();
        EXPECT_EQ(hints.GetToolRect(1), kAboveCount) << ids.size();
        EXPECT_EQ(hints.GetToolText(1), "") << ids.size();
    }
}

TEST(TooltipWnd, SetParentKeepsToolsOnlyForTheSameControl) {
    enum class Next { same, other, none };
    const struct {
        const char* what;
        Next next;
        std::string kept;
        // What AddTool returns after the change of parent: 1 when the tool was taken, 0 when there
        // is no control to attach it to.
        int added;
        std::optional<std::string> shownOnFirst;
    } cases[] = {
        {"the same control", Next::same, "Clip 1", 1, "Clip 2"},
        {"another control", Next::other, "", 1, std::nullopt},
        {"no control", Next::none, "", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto first = Control();
        const auto second = Control();
        TTooltipWnd hints(0, first.get());
        hints.AddTool(1, kItem, "Clip 1");
        // The same pointer must leave everything alone, while another control or none drops the
        // tools.
        QWidget* next = c.next == Next::same ? first.get() : c.next == Next::other ? second.get() : nullptr;

        hints.SetParent(next);
        EXPECT_EQ(hints.Parent(), next) << c.what;
        EXPECT_EQ(hints.GetVisible(), next != nullptr) << c.what;
        EXPECT_EQ(hints.GetToolText(1), c.kept) << c.what;
        EXPECT_EQ(hints.AddTool(2, kItem, "Clip 2"), c.added) << c.what;
        // With the same control both tools share kItem, and "Clip 2" shows as the latest added. In
        // the other cases the first control must no longer answer at all.
        EXPECT_EQ(TextAt(first.get(), kInItem), c.shownOnFirst) << c.what;
        if (next != nullptr) {
            EXPECT_EQ(TextAt(next, kInItem), "Clip 2") << c.what;
        }
    }
}

TEST(TooltipWnd, ANewStyleRecreatesTheWindowWithoutTools) {
    const auto control = Control();
    TTooltipWnd hints(0, control.get());
    hints.AddTool(1, kItem, "Clip 1");
    // The style is already 0, so nothing is recreated and the tool stays. A different value builds
    // the window anew, and the caller has to add its tools again.
    hints.SetStyleToolTip(0);
    EXPECT_EQ(hints.GetToolText(1), "Clip 1");

    hints.SetStyleToolTip(1);
    EXPECT_EQ(hints.StyleToolTip(), 1);
    EXPECT_TRUE(hints.GetVisible());
    EXPECT_EQ(hints.GetToolText(1), "");
    EXPECT_EQ(TextAt(control.get(), kInItem), std::nullopt);
}

TEST(TooltipWnd, CopyToolAndSwapMoveRectanglesAndTextsBetweenExistingTools) {
    const struct {
        const char* what;
        std::function<void(TTooltipWnd&)> act;
        std::string text1;
        std::string text2;
    } cases[] = {
        {"copy 2 onto 1", [](TTooltipWnd& w) { w.CopyTool(1, 2); }, "Clip 2", "Clip 2"},
        {"copy a missing tool", [](TTooltipWnd& w) { w.CopyTool(1, 3); }, "Clip 1", "Clip 2"},
        {"copy onto a missing tool", [](TTooltipWnd& w) { w.CopyTool(3, 1); }, "Clip 1", "Clip 2"},
        {"swap", [](TTooltipWnd& w) { w.Swap(1, 2); }, "Clip 2", "Clip 1"},
        {"swap with a missing tool", [](TTooltipWnd& w) { w.Swap(3, 1); }, "Clip 1", "Clip 2"},
    };
    // Every text belongs to one rectangle, so checking the pair catches a copy or swap that moves
    // one without the other.
    const auto rectOf = [](const std::string& text) { return text == "Clip 1" ? kItem : kOther; };
    for (const auto& c : cases) {
        const auto control = Control();
        TTooltipWnd hints(0, control.get());
        hints.AddTool(1, kItem, "Clip 1");
        hints.AddTool(2, kOther, "Clip 2");
        c.act(hints);
        EXPECT_EQ(hints.GetToolText(1), c.text1) << c.what;
        EXPECT_EQ(hints.GetToolRect(1), rectOf(c.text1)) << c.what;
        EXPECT_EQ(hints.GetToolText(2), c.text2) << c.what;
        EXPECT_EQ(hints.GetToolRect(2), rectOf(c.text2)) << c.what;
        EXPECT_EQ(hints.GetToolRect(3), kAboveCount) << c.what;
    }
}

TEST(TooltipWnd, AnEndedWindowTakesItsToolsAlongAndLeavesTheOthers) {
    const auto control = Control();
    TTooltipWnd stays(0, control.get());
    stays.AddTool(1, kOther, "Stays");
    {
        // Lives in its own scope, so that its destructor runs while the control and the other
        // window are still there.
        TTooltipWnd goes(0, control.get());
        goes.AddTool(1, kItem, "Goes");
        EXPECT_EQ(TextAt(control.get(), kInItem), "Goes");
    }
    EXPECT_EQ(TextAt(control.get(), kInItem), std::nullopt);
    EXPECT_EQ(TextAt(control.get(), kInOther), "Stays");

    // Destroying the window by hand has the same effect on the control as the end of the object,
    // but the object itself can still be asked.
    stays.DestroyToolTip();
    EXPECT_FALSE(stays.GetVisible());
    EXPECT_EQ(TTooltipWnd::TipAt(control.get(), kInOther), std::nullopt);
}

TEST(TooltipWnd, DoesNothingOnceItsControlIsGone) {
    auto control = Control();
    control->show();
    TTooltipWnd hints(0, control.get());
    hints.AddTool(1, kItem, "Clip 1");
    hints.AddTool(2, kOther, "Clip 2");
    // Shows a tip first, so that the control disappears while one of its tips may still be on
    // screen.
    SendToolTipEvent(control.get(), kInItem);
    // Turns the usual order round: the control goes first and the tooltip object is left behind.
    // Parent() must then be null instead of a dangling pointer.
    control.reset();

    EXPECT_EQ(hints.Parent(), nullptr);
    EXPECT_FALSE(hints.GetVisible());
    EXPECT_EQ(hints.AddTool(3, kItem, "Clip 3"), 0);
    // From here on each call must return without touching the deleted control or bringing the
    // window back. Even CreateToolTip and a new style leave GetVisible() false, since there is no
    // control to attach to.
    hints.SetToolRect(1, kOther);
    hints.SetToolText(1, "Changed");
    hints.SetVisible(false);
    hints.CopyTool(1, 2);
    hints.Swap(1, 2);
    hints.DelTool(1);
    hints.Clear();
    hints.CreateToolTip();
    hints.SetStyleToolTip(1);
    EXPECT_FALSE(hints.GetVisible());
    EXPECT_EQ(hints.GetToolText(1), "");
    // The tools went with the control, so id 1 is answered like an id that was never added.
    EXPECT_EQ(hints.GetToolRect(1), kAboveCount);
    EXPECT_EQ(hints.GetToolRect(0), RECT{});
    // Setting no parent and destroying a window that no longer exists must both be harmless, just
    // before the destructor runs.
    hints.SetParent(nullptr);
    hints.DestroyToolTip();
}

}  // namespace
