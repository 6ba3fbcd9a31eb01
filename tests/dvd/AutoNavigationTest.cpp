// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "dvd/AutoNavigation.h"
#include "dvd/ProjectTestSupport.h"
#include "evo/ContentTestSupport.h"

namespace {

using namespace Evo;
using DvdTest::AddButton;

// A button's neighbours by index in the layout: left, right, up, down; -1 none.
using Neighbours = std::array<int32_t, 4>;

struct Centre {
    float x;
    float y;
};

struct LayoutCase {
    const char* name;
    // Centres of 10 × 10 rectangles; none for a button without content.
    std::vector<std::optional<Centre>> centres;
    std::vector<Neighbours> expected;
};

// Test lists show the case's name, not its bytes.
void PrintTo(const LayoutCase& layout, std::ostream* out) {
    *out << layout.name;
}

class AutoNavigation : public DvdTest::ProjectFixture {
protected:
    std::vector<TDVDButton*> Place(const std::vector<std::optional<Centre>>& centres) {
        std::vector<TDVDButton*> buttons;
        for (const std::optional<Centre>& centre : centres)
            buttons.push_back(AddButton(
                *fPage, "B",
                centre ? EvoTest::RectAt(centre->x - 5, centre->y - 5, centre->x + 5, centre->y + 5).Get()
                       : nullptr));
        return buttons;
    }
    static Neighbours NeighboursOf(const TDVDButton& button, const std::vector<TDVDButton*>& buttons) {
        const auto index = [&](const TDVDButton* neighbour) {
            for (size_t i = 0; i < buttons.size(); ++i)
                if (buttons[i] == neighbour) return static_cast<int32_t>(i);
            return -1;
        };
        return {index(button.GetLeftButton()), index(button.GetRightButton()), index(button.GetUpButton()),
                index(button.GetDownButton())};
    }
    // The number of actions the call records in one operation.
    int32_t Recorded(std::vector<TDVDButton*>& buttons) {
        history().BeginOperation("navigate");
        AutoNavigateButtons(buttons.data(), static_cast<int32_t>(buttons.size()));
        TEvoOperation* const operation = history().GetOperation();
        const int32_t count = operation != nullptr ? operation->GetCount() : 0;
        history().EndOperation();
        return count;
    }

    Ref<TDVDPage> fPage = MakeRef<TDVDPage>();
};

class AutoNavigationLayout : public AutoNavigation, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AutoNavigationLayout, FollowsTheLayout) {
    std::vector<TDVDButton*> buttons = Place(GetParam().centres);
    EXPECT_GT(Recorded(buttons), 0);
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(NeighboursOf(*buttons[i], buttons), GetParam().expected[i]) << "button " << i;
    EXPECT_EQ(Recorded(buttons), 0) << "a second call changes nothing";
}

constexpr int32_t N = -1;

INSTANTIATE_TEST_SUITE_P(
    Layouts, AutoNavigationLayout,
    ::testing::Values(
        LayoutCase{"RowOfThree",
                   {Centre{100, 100}, Centre{200, 100}, Centre{300, 100}},
                   {{2, 1, N, N}, {0, 2, N, N}, {1, 0, N, N}}},
        LayoutCase{"ColumnOfTwo", {Centre{100, 100}, Centre{100, 200}}, {{N, N, 1, 1}, {N, N, 0, 0}}},
        LayoutCase{"DiagonalIsAcross", {Centre{100, 100}, Centre{200, 200}}, {{N, 1, N, N}, {0, N, N, N}}},
        LayoutCase{"Grid",
                   {Centre{100, 100}, Centre{200, 100}, Centre{100, 200}, Centre{200, 200}},
                   {{1, 1, 2, 2}, {0, 0, 3, 3}, {3, 3, 0, 0}, {2, 2, 1, 1}}},
        LayoutCase{"SameCentre", {Centre{100, 100}, Centre{100, 100}}, {{N, N, 1, 1}, {N, N, 0, 0}}},
        LayoutCase{"EqualCandidatesKeepTheEarlier",
                   {Centre{200, 200}, Centre{100, 300}, Centre{100, 100}},
                   {{1, N, N, N}, {N, 0, 2, 2}, {N, 0, 1, 1}}},
        // Templates and read projects can hold buttons without content.
        LayoutCase{"WithoutContent",
                   {Centre{100, 100}, std::nullopt, Centre{200, 100}, std::nullopt},
                   {{2, 2, N, N}, {N, N, N, N}, {0, 0, N, N}, {N, N, N, N}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Fewer than two buttons to place: nothing changes, not even a neighbour
// that no longer stands in the layout.
TEST_F(AutoNavigation, NeedsTwoPlacedButtons) {
    std::vector<TDVDButton*> buttons = Place({Centre{100, 100}, std::nullopt});
    buttons[0]->SetLeftButton(buttons[1]);
    buttons[1]->SetRightButton(buttons[0]);
    EXPECT_EQ(Recorded(buttons), 0);
    EXPECT_EQ(buttons[0]->GetLeftButton(), buttons[1]);
    EXPECT_EQ(buttons[1]->GetRightButton(), buttons[0]);
    buttons.clear();
    EXPECT_EQ(Recorded(buttons), 0);
}

// A neighbour that no longer fits the layout is replaced; a button without
// content keeps what it had.
TEST_F(AutoNavigation, ReplacesOldNeighbours) {
    std::vector<TDVDButton*> buttons = Place({Centre{100, 100}, Centre{100, 200}, std::nullopt});
    buttons[0]->SetLeftButton(buttons[1]);
    buttons[2]->SetDownButton(buttons[0]);
    Recorded(buttons);
    EXPECT_EQ(NeighboursOf(*buttons[0], buttons), (Neighbours{N, N, 1, 1}));
    EXPECT_EQ(NeighboursOf(*buttons[2], buttons), (Neighbours{N, N, N, 0}));
}

}  // namespace
