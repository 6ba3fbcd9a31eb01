// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/LineGroup.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skin/ScreenCursors.h"
#include "platform/skin/SkinCustomControl.h"
#include "timeline/Line.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TestSkin.h"
#include "timeline/TimelineDrawing.h"
#include "timeline/TimelineXml.h"

using Platform::POINT;
using Platform::RECT;
using Platform::RGB;
using Platform::TColor;
using TestSupport::ChildNames;

namespace {

// Rows from a layout: 'G' a group, 'L' a line, each at its place.
TORBRowList MakeRows(std::string_view layout) {
    // The rows get neither a row list nor a group here; a test that needs GetLine has to set
    // RowList itself. A letter other than 'G' also makes a line.
    TORBRowList rows;
    for (const char kind : layout) {
        if (kind == 'G')
            rows.push_back(std::make_unique<TORBLineGroup2>());
        else
            rows.push_back(std::make_unique<TORBLine2>());
        // The row is already in the list, so its place is the size less one.
        rows.back()->GlobalIndex = static_cast<int32_t>(rows.size()) - 1;
    }
    return rows;
}

// The places of the rows GetLine answers for 0 … last, -1 for null.
std::vector<int> LinePlaces(const TORBLineGroup2& group, const TORBRowList& rows, int first, int last) {
    // The calls run from first to last, both included, so a caller can ask one place before and
    // one after the valid lines.
    std::vector<int> places;
    for (int k = first; k <= last; ++k) {
        const TORBLine2* line = group.GetLine(k);
        // No row in the list is null, so a null answer matches none of them and stays -1.
        int place = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].get() == line) place = static_cast<int>(i);
        places.push_back(place);
    }
    return places;
}

// A container's rows in miniature: a group at place 0 heading its lines,
// with hooks that delete and insert lines as the container's do. A line's
// Index counts the lines.
class GroupRows {
public:
    // RowList points at the member Rows and the hooks hold this, so a GroupRows must stay where it
    // was built and must not be copied or moved.
    explicit GroupRows(int lines) {
        auto group = std::make_unique<TORBLineGroup2>();
        // The plain pointer is taken before the group moves into Rows, which owns it from then on.
        // It stays valid because lines are inserted and erased from place 1 on.
        fGroup = group.get();
        Rows.push_back(std::move(group));
        fGroup->RowList = &Rows;
        // These lines go in without passing a hook, so Deleted and Read start out empty.
        for (int k = 0; k < lines; ++k) InsertLine(k);
        fGroup->OnDeleteLine = [this](int lineIndex) { DeleteLine(lineIndex); };
        // Logs the call before it makes the line: the first Titles line read without its content
        // gives "0 alone Titles". The new line then reads itself from the element, at depth 1 with
        // content and at depth 0 without.
        fGroup->OnReadLine = [this](const Dom::Node& element, TORBLineGroup2* group, int k,
                                    bool withContent) {
            EXPECT_EQ(group, fGroup);
            const std::string caption = element.SelectSingleNode("BaseLine/ORBRect/Caption").Text();
            Read.push_back(std::to_string(k) + (withContent ? " with content " : " alone ") + caption);
            TORBLine2* line = InsertLine(k);
            line->SetXMLString(element, withContent ? 1 : 0);
            return line;
        };
    }

    TORBLineGroup2& Group() { return *fGroup; }

    // Goes through GetLine and so depends on RowList and LineCount; without a row list the answers
    // would all be null.
    std::vector<TORBLine2*> Lines() const {
        std::vector<TORBLine2*> lines;
        for (int k = 0; k < fGroup->LineCount(); ++k) lines.push_back(fGroup->GetLine(k));
        return lines;
    }

    TORBRowList Rows;
    // Line indices in the order the group asked for them to be deleted.
    std::vector<int> Deleted;
    std::vector<std::string> Read;

private:
    // Line k belongs at place 1 + k because the group holds place 0. Changing the count is the
    // hook's task, as reading lines relies on it being right afterwards.
    TORBLine2* InsertLine(int k) {
        auto line = std::make_unique<TORBLine2>();
        TORBLine2* inserted = line.get();
        inserted->Group = fGroup;
        Rows.insert(Rows.begin() + 1 + k, std::move(line));
        fGroup->SetLineCount(fGroup->LineCount() + 1);
        // All rows behind the new one have moved by one place.
        Renumber();
        return inserted;
    }

    void DeleteLine(int lineIndex) {
        Deleted.push_back(lineIndex);
        // Erasing destroys the line, so pointers to it taken earlier through Lines() must not be
        // followed any more.
        Rows.erase(Rows.begin() + 1 + lineIndex);
        fGroup->SetLineCount(fGroup->LineCount() - 1);
        Renumber();
    }

    // The group at place 0 gets Index -1 and the first line Index 0, while GlobalIndex counts all
    // rows from 0.
    void Renumber() {
        for (size_t i = 0; i < Rows.size(); ++i) {
            Rows[i]->GlobalIndex = static_cast<int32_t>(i);
            Rows[i]->Index = static_cast<int32_t>(i) - 1;
        }
    }

    TORBLineGroup2* fGroup = nullptr;
};

// What write puts into a new element of that name, as text.
template <class Write>
std::string Written(std::string_view name, Write write) {
    // The document lives only in this call, so the result is copied out as text. Comparing such
    // texts checks a whole subtree at once.
    Dom::Document document;
    Dom::Node root = document.CreateRoot(name);
    write(root);
    return root.Xml();
}

}  // namespace

TEST(LineGroup, StartsWithoutLinesInTheColoursOfAGroup) {
    const TORBLineGroup2 group;
    EXPECT_EQ(group.ItemKind(), ikLineGroup);
    EXPECT_EQ(group.XMLName(), "LineGroup");
    EXPECT_EQ(group.SkinName(), "ORBGroupLine");
    EXPECT_EQ(group.SkinIndex(), -1);
    EXPECT_EQ(group.HeadWidth, 20);
    EXPECT_EQ(group.LineCount(), 0);
    EXPECT_TRUE(group.HideLineIfHideGroup());
    EXPECT_TRUE(group.Expanded);
    EXPECT_EQ(group.RowList, nullptr);
    EXPECT_EQ(group.GetBorderColor(), Platform::clBtnShadow);
    // All six fills share the face colour, so the selected, disabled and end colours look like the
    // normal one until somebody sets them.
    for (const TColor color :
         {group.GetBackColor(), group.GetSelectedColor(), group.GetDisabledColor(), group.GetEndBackColor(),
          group.GetEndSelectedColor(), group.GetEndDisabledColor()})
        EXPECT_EQ(color, Platform::clBtnFace);
    EXPECT_EQ(group.GetImageBackColor(), RGB(255, 255, 255));
    EXPECT_EQ(group.GetImageSelectColor(), RGB(225, 225, 225));
    EXPECT_EQ(group.GetImageColor(), ChangeColor(Platform::clBtnFace, -60));
    // The defaults do not count as set colours; the mask gets a bit once a setter changes an image
    // colour.
    EXPECT_EQ(group.ColorMask(), 0U);
}

// GetLine(k) answers the row k + 1 places after the group, provided that k is below the count, the
// place is in the list and the row is a line. SetEnabled passes its value to exactly those rows.
TEST(LineGroupLines, GetLineAndSetEnabledReachOnlyLinesThatAreInTheList) {
    const struct {
        const char* what;
        const char* layout;
        int groupPlace;
        int lineCount;
        // The list has lineCount + 2 entries, since it also holds the answers one before and one
        // past the valid range.
        std::vector<int> places;  // GetLine(-1 … lineCount)
    } cases[] = {
        {"two lines", "GLL", 0, 2, {-1, 1, 2, -1}},
        {"between lines", "LGLLL", 1, 2, {-1, 2, 3, -1}},
        {"a group in the run is no line", "GLGL", 0, 3, {-1, 1, -1, 3, -1}},
        // A stale count must not read past the list.
        {"a count beyond the list", "GLL", 0, 5, {-1, 1, 2, -1, -1, -1, -1}},
        {"the last row", "LG", 1, 3, {-1, -1, -1, -1, -1}},
        {"no lines", "GL", 0, 0, {-1, -1}},
    };
    for (const auto& c : cases) {
        TORBRowList rows = MakeRows(c.layout);
        // The cast to a reference throws if groupPlace does not name a group, so a wrong table row
        // cannot go unnoticed.
        auto& group = dynamic_cast<TORBLineGroup2&>(*rows[static_cast<size_t>(c.groupPlace)]);
        // Asked before RowList is set: without a list each answer has to be null.
        EXPECT_EQ(LinePlaces(group, rows, -1, c.lineCount), std::vector<int>(c.places.size(), -1))
            << c.what << ": without a row list";
        group.RowList = &rows;
        group.SetLineCount(c.lineCount);
        EXPECT_EQ(LinePlaces(group, rows, -1, c.lineCount), c.places) << c.what;

        group.SetEnabled(false);
        EXPECT_FALSE(group.Enabled()) << c.what;
        for (size_t i = 0; i < rows.size(); ++i) {
            // A row is reached if its place occurs among the expected answers. In "GLGL" these are
            // places 1 and 3, so the group at place 2 must stay enabled.
            const bool reached =
                std::find(c.places.begin(), c.places.end(), static_cast<int>(i)) != c.places.end();
            if (rows[i].get() != &group) {
                EXPECT_EQ(rows[i]->Enabled(), !reached) << c.what << ", row " << i;
            }
        }
    }
}

// The row picture shows whether there are lines, by its button, but not how many. From 2 to 3
// nothing visible changes; from 0 to 1 the button appears.
TEST(LineGroupLines, OnlyACountCrossingZeroAsksForARedraw) {
    const struct {
        int32_t from, to;
        bool redraw;
    } cases[] = {{0, 1, true}, {2, 3, false}, {3, 0, true}, {3, 3, false}, {1, 0, true}};
    for (const auto& c : cases) {
        TORBLineGroup2 group;
        group.SetLineCount(c.from);
        // Cleared because the steps before may have set it; only the second count is under test.
        group.NeedRedraw = false;
        group.SetLineCount(c.to);
        EXPECT_EQ(group.LineCount(), c.to);
        EXPECT_EQ(group.NeedRedraw, c.redraw) << c.from << " to " << c.to;
    }
}

// HeaderSelected takes the new value even in a disabled group; what is left out there is the
// redraw mark. Setting the value it already has marks nothing either.
TEST(LineGroupState, SelectHeaderMarksARedrawOnlyForAnEnabledGroup) {
    const struct {
        bool enabled, before, after;
        bool redraw;
    } cases[] = {
        {true, false, true, true},
        {true, true, false, true},
        {true, true, true, false},
        {false, false, true, false},
    };
    for (const auto& c : cases) {
        TORBLineGroup2 group;
        group.SetEnabled(c.enabled);
        // Assigned directly, not through SelectHeader, to prepare the state without the method's
        // side effects.
        group.HeaderSelected = c.before;
        group.NeedRedraw = false;
        group.SelectHeader(c.after);
        EXPECT_EQ(group.HeaderSelected, c.after);
        EXPECT_EQ(group.NeedRedraw, c.redraw) << c.enabled << c.before << c.after;
    }
}

// ExpandCollapse passes GlobalIndex and the wanted state to the hook and asks for a redraw, but
// does not change Expanded itself. Where the group already is in the wanted state, neither
// happens.
TEST(LineGroupState, ExpandCollapseAsksTheContainerAndLeavesExpandedToIt) {
    const struct {
        const char* what;
        bool expanded, wanted, hook;
        std::vector<std::string> asked;
        bool redraw;
    } cases[] = {
        {"open an open group", true, true, true, {}, false},
        {"open a closed group without a hook", false, true, false, {}, true},
        {"open a closed group", false, true, true, {"3 open"}, true},
        {"close an open group", true, false, true, {"3 close"}, true},
    };
    for (const auto& c : cases) {
        TORBLineGroup2 group;
        group.GlobalIndex = 3;
        group.Expanded = c.expanded;
        std::vector<std::string> asked;
        if (c.hook)
            group.OnExpandCollapse = [&asked](int index, bool expand) {
                asked.push_back(std::to_string(index) + (expand ? " open" : " close"));
            };
        int redraws = 0;
        // Counted apart from the hook, as the redraw is asked for even when no hook is set.
        group.OnRedrawItem = [&redraws](TORBDrawItem2*) { ++redraws; };
        group.ExpandCollapse(c.wanted);
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(redraws, c.redraw ? 1 : 0) << c.what;
        EXPECT_EQ(group.Expanded, c.expanded) << c.what;
    }
}

TEST(LineGroupState, ANewHideRuleFlipsTheVisibilityOutAndBack) {
    TORBLineGroup2 group;
    std::vector<bool> seen;
    group.OnItemVisibleChange = [&seen](TORBDrawItem2* item) { seen.push_back(item->Visible()); };
    // True is the default, so this sets nothing new and must stay silent.
    group.SetHideLineIfHideGroup(true);
    EXPECT_TRUE(seen.empty());
    group.SetHideLineIfHideGroup(false);
    EXPECT_FALSE(group.HideLineIfHideGroup());
    // A changed rule hides the group and shows it again, so the handler of visibility changes runs
    // twice and can lay out the lines by the new rule. The group ends visible, as it began.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(group.Visible());
}

TEST(LineGroupState, ANewHeightGoesToTheHandlerOrMovesTheBottom) {
    TORBLineGroup2 group;
    group.SetDrawRect({0, 30, 200, 54}, true);
    int redraws = 0;
    group.OnRedrawItem = [&redraws](TORBDrawItem2*) { ++redraws; };
    // The rectangle is 54 - 30 = 24 high already, so nothing happens.
    group.SetHeight(24);
    EXPECT_EQ(redraws, 0);

    // Without a handler the top stays and the bottom moves to 30 + 30 = 60.
    group.SetHeight(30);
    EXPECT_EQ(group.DrawRect(), (RECT{0, 30, 200, 60}));
    EXPECT_EQ(group.DrawHeight(), 30);
    EXPECT_EQ(redraws, 1);

    std::vector<int32_t> asked;
    // With a handler set the group only reports the wanted height. Its rectangle stays 30 high and
    // no redraw is asked for, which leaves both to the handler.
    group.OnHeightChange = [&asked, &group](QObject* sender, TORBBaseLine2* row, int32_t height) {
        EXPECT_EQ(sender, nullptr);
        EXPECT_EQ(row, &group);
        asked.push_back(height);
    };
    group.SetHeight(40);
    EXPECT_EQ(asked, std::vector<int32_t>{40});
    EXPECT_EQ(group.DrawHeight(), 30);
    EXPECT_EQ(redraws, 1);
}

// Points are given in the container, while ExpandButtonRect counts from the top of the row, so 40
// has to be added: rows 8 to 16 of the button are 48 to 56. It answers 5, the rest of columns 0 to
// 24 answers 4, and anything else, also above or below the group, 6.
TEST(LineGroupMouse, HitTestTellsTheButtonTheLeftStripAndTheRest) {
    // Rows 40 to 64: the button is 9 × 9 at (5, 48) in the container.
    TORBLineGroup2 group;
    group.SetDrawRect({0, 40, 200, 64}, true);
    group.SetLineCount(1);
    QImage image = TestSupport::RowPicture(220, 80);
    // Drawn before each round of hits, so that the button rectangle belongs to the current line
    // count.
    group.Draw(&image, 0);
    ASSERT_EQ(group.ExpandButtonRect(), (RECT{5, 8, 14, 17}));
    const struct {
        POINT point;
        int hit;
    } cases[] = {
        {{5, 48}, 5},  {{13, 56}, 5},  {{14, 52}, 4}, {{4, 52}, 4},  {{0, 40}, 4},  {{24, 63}, 4},
        {{25, 50}, 6}, {{150, 50}, 6}, {{10, 39}, 6}, {{10, 64}, 6}, {{-1, 50}, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(group.HitTest(c.point, nullptr), c.hit) << c.point.x << "," << c.point.y;

    // Without lines the button is not there to hit.
    group.SetLineCount(0);
    group.Draw(&image, 0);
    // This point was inside the button before; now it belongs to the left strip.
    EXPECT_EQ(group.HitTest({8, 52}, nullptr), 4);
}

TEST(LineGroupMouse, APressOnTheHeaderFlipsExpandedAndEveryAnswerIsFive) {
    // Declared before the group, which points to it as its parent, and therefore destroyed after
    // it.
    Skin::SkinCustomControl control;
    TORBLineGroup2 group;
    group.SetParent(&control);
    group.SetDrawRect({0, 0, 200, 24}, true);

    // HeadWidth is 20, so column 19 is the last one of the header. The left press there flips
    // Expanded from true to false, though the group has no lines, and starts no mouse action.
    EXPECT_EQ(group.MouseDown(Qt::LeftButton, Qt::NoModifier, 19, 10), 5);
    EXPECT_FALSE(group.Expanded);
    EXPECT_EQ(group.MouseAction, 0);
    // Column 20 is the first one past the header: Expanded stays as it is, and the right button
    // leaves MouseAction at 2 until the release.
    EXPECT_EQ(group.MouseDown(Qt::RightButton, Qt::NoModifier, 20, 10), 5);
    EXPECT_FALSE(group.Expanded);
    EXPECT_EQ(group.MouseAction, 2);
    EXPECT_EQ(group.MouseMove(Qt::NoModifier, 30, 10, {}), 5);

    // A cursor other than the default is set first, so that the check below shows the release
    // putting the default back.
    Skin::SetScreenCursor(control, 11);
    EXPECT_EQ(group.MouseUp(Qt::RightButton, Qt::NoModifier, 30, 10), 5);
    EXPECT_EQ(group.MouseAction, 0);
    EXPECT_EQ(Skin::ScreenCursorNumber(control), Skin::crDefault);
}

TEST(LineGroupColours, ImageColoursAreMarkedAndRedrawWhenTheyChange) {
    const struct {
        void (TORBLineGroup2::*set)(TColor);
        TColor (TORBLineGroup2::*get)() const;
        uint32_t bit;
    } cases[] = {
        {&TORBLineGroup2::SetImageBackColor, &TORBLineGroup2::GetImageBackColor, 0x80},
        {&TORBLineGroup2::SetImageSelectColor, &TORBLineGroup2::GetImageSelectColor, 0x100},
        {&TORBLineGroup2::SetImageColor, &TORBLineGroup2::GetImageColor, 0x200},
    };
    for (const auto& c : cases) {
        TORBLineGroup2 group;
        int redraws = 0;
        group.OnRedrawItem = [&redraws](TORBDrawItem2*) { ++redraws; };
        (group.*c.set)(RGB(1, 2, 3));
        EXPECT_EQ((group.*c.get)(), RGB(1, 2, 3));
        // A new group starts with mask 0, so the mask must now hold the bit of this one colour and
        // no other.
        EXPECT_EQ(group.ColorMask(), c.bit);
        EXPECT_EQ(redraws, 1);
        (group.*c.set)(RGB(1, 2, 3));
        EXPECT_EQ(redraws, 1) << "an unchanged colour";
    }

    TORBLineGroup2 group;
    TORBLineGroupColor2 colors;
    colors.ColorImageBack = RGB(10, 0, 0);
    colors.ColorImageSelect = RGB(0, 10, 0);
    colors.ColorImage = RGB(0, 0, 10);
    colors.ColorBack = RGB(5, 5, 5);
    // AssignColors copies the whole set, the back colour included, without marking any of them as
    // set: the mask stays 0.
    group.AssignColors(colors);
    EXPECT_EQ(group.GetImageBackColor(), RGB(10, 0, 0));
    EXPECT_EQ(group.GetImageSelectColor(), RGB(0, 10, 0));
    EXPECT_EQ(group.GetImageColor(), RGB(0, 0, 10));
    EXPECT_EQ(group.GetBackColor(), RGB(5, 5, 5));
    EXPECT_EQ(group.ColorMask(), 0U);
}

TEST(LineGroupColours, ASkinGivesItsFaceAndShadowOverTheFields) {
    constexpr TColor kFace = RGB(40, 50, 60);
    constexpr TColor kShadow = RGB(7, 8, 9);
    // This skin has colours but no picture and no control records, so what changes in the getters
    // comes from the two colours alone.
    TestSupport::TestSkin skin(QImage(),
                               "[SKINCOLORS]\ncBtnFace=" + std::to_string(kFace) +
                                   "\ncBtnShadow=" + std::to_string(kShadow) + "\n[SKINCONTROLS]\ncount=0\n",
                               QSize(10, 10));
    ASSERT_TRUE(skin.Loaded());

    TORBLineGroup2 group;
    group.SetSelectedColor(RGB(1, 1, 1));
    group.SetImageBackColor(RGB(2, 2, 2));
    group.SetImageSelectColor(RGB(3, 3, 3));
    group.SetImageColor(RGB(4, 4, 4));
    const struct {
        const char* what;
        TColor (TORBLineGroup2::*get)() const;
        TColor plain, skinned;
    } cases[] = {
        {"selected", &TORBLineGroup2::GetSelectedColor, RGB(1, 1, 1), kFace},
        {"image back", &TORBLineGroup2::GetImageBackColor, RGB(2, 2, 2), ChangeColor(kFace, 30)},
        {"image select", &TORBLineGroup2::GetImageSelectColor, RGB(3, 3, 3), ChangeColor(kFace, 30)},
        {"image", &TORBLineGroup2::GetImageColor, RGB(4, 4, 4), kShadow},
    };
    for (const auto& c : cases) {
        // The parent is taken off and put back for each getter. The plain value returns each time,
        // so the skin colour lies over the field and does not overwrite it.
        group.SetParent(nullptr);
        EXPECT_EQ((group.*c.get)(), c.plain) << c.what;
        group.SetParent(skin.Control());
        EXPECT_EQ((group.*c.get)(), c.skinned) << c.what;
    }
}

// The image select colour is left unset and does not appear among the names, not even in full.
// Lines are written from depth 1 on and need a row list.
TEST(LineGroupXml, WritesItsImageColoursWhenFullThenExpandBaseLineAndItsLinesByDepth) {
    const struct {
        const char* what;
        int depth;
        bool full;
        bool rowList;
        int32_t lineCount;  // over the two lines of the list
        std::vector<std::string> names;
    } cases[] = {
        {"depth 0", 0, false, true, 2, {"Expand", "BaseLine"}},
        {"depth 0, full", 0, true, true, 2, {"ImageBackColor", "ImageColor", "Expand", "BaseLine"}},
        {"depth 1", 1, false, true, 2, {"Expand", "BaseLine", "Line", "Line"}},
        {"depth 2, full",
         2,
         true,
         true,
         2,
         {"ImageBackColor", "ImageColor", "Expand", "BaseLine", "Line", "Line"}},
        {"depth 1 without a row list", 1, false, false, 2, {"Expand", "BaseLine"}},
        {"depth 1, a count beyond the list", 1, false, true, 4, {"Expand", "BaseLine", "Line", "Line"}},
    };
    for (const auto& c : cases) {
        GroupRows rows(2);
        TORBLineGroup2& group = rows.Group();
        group.SetImageBackColor(RGB(0, 0, 255));
        group.SetImageColor(RGB(0, 128, 0));
        group.Expanded = false;
        group.SetCaption("Sound");
        // Sets the count past what the list holds in one case: with 4 counted and two present,
        // just the two are written.
        group.SetLineCount(c.lineCount);
        if (!c.rowList) group.RowList = nullptr;
        rows.Rows[1]->SetCaption("Titles");

        Dom::Document document;
        Dom::Node root = document.CreateRoot("LineGroup");
        group.GetXMLString(root, c.depth, c.full);
        // The checks below address children by position, so a wrong list of names must end the
        // test here.
        ASSERT_EQ(ChildNames(root), c.names) << c.what;
        if (c.full) {
            // The red part stands in the lowest byte: pure blue is 255 × 65536 = 16711680, and
            // green 128 is 128 × 256 = 32768.
            EXPECT_EQ(root.Child(0).Text(), "16711680") << c.what;
            EXPECT_EQ(root.Child(1).Text(), "32768") << c.what;
        }
        EXPECT_EQ(root.FirstChildElement("Expand").Text(), "false") << c.what;
        // The base line and the lines write themselves into their children.
        EXPECT_EQ(
            root.FirstChildElement("BaseLine").Xml(),
            Written("BaseLine", [&](Dom::Node node) { group.TORBBaseLine2::GetXMLString(node, 0, c.full); }))
            << c.what;
        const auto lines = static_cast<int>(std::count(c.names.begin(), c.names.end(), "Line"));
        // The lines are the last children. With six names and two lines the first line is child 4.
        const int first = static_cast<int>(c.names.size()) - lines;
        for (int k = 0; k < lines; ++k)
            EXPECT_EQ(root.Child(first + k).Xml(),
                      Written("Line",
                              [&](Dom::Node node) {
                                  // A line is written one level less deep than the group, so depth
                                  // 1 gives each line depth 0.
                                  rows.Lines()[static_cast<size_t>(k)]->GetXMLString(node, c.depth - 1,
                                                                                     c.full);
                              }))
                << c.what << ", line " << k;
    }
}

// The old lines are deleted from the last to the first, 2, 1, 0, so that each deletion leaves the
// indices still to come valid. Then the element's two lines are read as 0 and 1. At depth 0 or
// without a row list the lines stay untouched.
TEST(LineGroupXml, ReadingReplacesTheLinesByTheElementsLinesFromDepthOne) {
    const struct {
        const char* what;
        int depth;
        bool rowList;
        std::vector<int> deleted;
        std::vector<std::string> read;
        int32_t lineCount;
    } cases[] = {
        {"depth 0 keeps the lines", 0, true, {}, {}, 3},
        {"depth 1", 1, true, {2, 1, 0}, {"0 alone Titles", "1 alone Music"}, 2},
        {"depth 2", 2, true, {2, 1, 0}, {"0 with content Titles", "1 with content Music"}, 2},
        {"no row list", 2, false, {}, {}, 3},
    };
    for (const auto& c : cases) {
        GroupRows rows(3);
        TORBLineGroup2& group = rows.Group();
        // Compared later just in the cases that read no line; in the others these lines have been
        // destroyed.
        const std::vector<TORBLine2*> before = rows.Lines();
        if (!c.rowList) group.RowList = nullptr;
        Dom::Document document;
        group.SetXMLString(TimelineXml::ParseDocument(TestSupport::Golden("LineGroup.xml"), document),
                           c.depth);

        // Put back for the case that took it away, because Lines() below needs it to find the
        // rows.
        group.RowList = &rows.Rows;
        EXPECT_EQ(rows.Deleted, c.deleted) << c.what;
        EXPECT_EQ(rows.Read, c.read) << c.what;
        EXPECT_EQ(group.LineCount(), c.lineCount) << c.what;
        // One more than the lines, for the group itself.
        EXPECT_EQ(rows.Rows.size(), static_cast<size_t>(c.lineCount) + 1) << c.what;
        if (c.read.empty()) {
            EXPECT_EQ(rows.Lines(), before) << c.what;
        }
        // The group's own values are read at each depth, with or without a row list.
        EXPECT_FALSE(group.Expanded) << c.what;
        EXPECT_EQ(group.GetImageSelectColor(), RGB(255, 0, 0)) << c.what;
    }
}

TEST(LineGroupXml, AReadColourReplacesASetOneAndLeavesTheOthers) {
    TORBLineGroup2 group;
    group.SetImageBackColor(RGB(0, 0, 9));
    group.SetImageSelectColor(RGB(0, 9, 0));
    Dom::Document document;
    group.SetXMLString(TimelineXml::ParseDocument(TestSupport::Golden("LineGroup.xml"), document), 0);
    EXPECT_EQ(group.GetImageSelectColor(), RGB(255, 0, 0));
    EXPECT_EQ(group.GetImageBackColor(), RGB(0, 0, 9));
    EXPECT_EQ(group.GetImageColor(), ChangeColor(Platform::clBtnFace, -60));
    // Both bits come from the setters above, 0x80 + 0x100 = 0x180. The image colour was neither
    // set nor read, so it keeps its default and has no bit.
    EXPECT_EQ(group.ColorMask(), 0x180U);

    // Another element name reads nothing.
    TORBLineGroup2 other;
    other.SetXMLString(TimelineXml::ParseDocument("<Line><Expand>false</Expand></Line>", document), 0);
    EXPECT_TRUE(other.Expanded);
}
