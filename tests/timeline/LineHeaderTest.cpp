// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <vector>

#include "platform/skin/SkinCustomControl.h"
#include "timeline/LineTestSupport.h"

using Platform::RECT;
using namespace TestSupport;

namespace {

// A line in a container 400 × 200, with the header control the test adds.
class LineHeader : public ::testing::Test {
protected:
    LineHeader() {
        container.resize(400, 200);
        line->SetParent(&container);
    }

    QWidget* AddControl(int x, int y, int width, int height) {
        auto* control = new QWidget;
        control->setGeometry(x, y, width, height);
        line->AddControl(control);
        return control;
    }

    bool Shown(const QWidget* control) const { return control->isVisibleTo(&container); }

    Skin::SkinCustomControl container;
    std::unique_ptr<TORBLine2> line = MakeLine();
};

}  // namespace

TEST_F(LineHeader, AControlTooWideForTheHeaderIsNarrowedUnlessTheHeaderMayGrow) {
    struct Case {
        TORBTLLineHeadType style;
        bool hooked;
        int width;
        std::vector<int> asked;
    };
    const Case cases[] = {
        {lhtNone, true, 71, {}},   {lhtMouse, true, 71, {}}, {lhtAuto, false, 71, {}},
        {lhtAuto, true, 81, {91}}, {lhtAll, true, 81, {91}},
    };
    for (const Case& c : cases) {
        line = MakeLine();
        line->SetParent(&container);
        line->HeadStyle = c.style;
        std::vector<int> asked;
        if (c.hooked) line->OnHeadWidthChange = [&asked](int32_t width) { asked.push_back(width); };
        // Ten pixels wider than what is left of the header.
        QWidget* control = AddControl(10, 5, 81, 20);
        EXPECT_EQ(control->parentWidget(), &container);
        EXPECT_EQ(control->geometry(), QRect(10, 5, c.width, 20)) << int(c.style);
        EXPECT_EQ(asked, c.asked) << int(c.style);
        EXPECT_TRUE(Shown(control));
        EXPECT_EQ(control->property("tessalyLine").value<void*>(), line.get());
    }
}

TEST_F(LineHeader, AControlIsCutToTheLineAndMaskedAcrossTheFixedArea) {
    QWidget* control = AddControl(10, 30, 30, 20);
    // Only ten rows of the line are left below the control's top.
    EXPECT_EQ(control->height(), 10);

    line->SetFixedHeight(15);
    EXPECT_FALSE(line->SetControlPos(0, 10, 5, 30, 20));
    EXPECT_EQ(control->mask(), QRegion(0, 10, 30, 10));
    EXPECT_TRUE(Shown(control));

    // Wholly below the fixed area again: the whole control shows.
    EXPECT_FALSE(line->SetControlPos(0, 10, 20, -1, -1));
    EXPECT_TRUE(control->mask().isEmpty());
    EXPECT_EQ(control->geometry(), QRect(10, 20, 30, 20));

    // Wholly inside the fixed area: hidden.
    EXPECT_TRUE(line->SetControlPos(0, 10, 0, 30, 10));
    EXPECT_FALSE(Shown(control));
    EXPECT_FALSE(line->SetControlPos(3, 0, 0, 1, 1));
}

TEST_F(LineHeader, ControlsFollowTheRowAndTheHeaderWidth) {
    QWidget* control = AddControl(40, 5, 30, 20);
    line->SetDrawRect({0, 50, kHeadWidth + kTrackWidth, 50 + kLineHeight}, true);
    EXPECT_EQ(control->geometry(), QRect(40, 55, 30, 20));
    EXPECT_EQ(line->LastDrawRect(), (RECT{0, 50, kHeadWidth + kTrackWidth, 90}));

    line->ChangeHeadWidth(60);
    EXPECT_EQ(control->width(), 20);
    EXPECT_EQ(line->GetSelectionCount(), 0);

    // Below the container: hidden, and shown again when it comes back.
    line->SetDrawRect({0, 250, kHeadWidth + kTrackWidth, 250 + kLineHeight}, true);
    EXPECT_FALSE(Shown(control));
    line->SetVisibleControl(true);
    EXPECT_TRUE(Shown(control));
    line->ExpandCollapse(false);
    EXPECT_FALSE(Shown(control));
}

TEST_F(LineHeader, TheUpdateBracketDefersLayoutAndVisibilityToItsEnd) {
    QWidget* control = AddControl(10, 5, 30, 20);
    line->BeginUpdate();
    line->SetDrawRect({0, 50, kHeadWidth + kTrackWidth, 50 + kLineHeight}, true);
    line->SetVisibleControl(false);
    EXPECT_EQ(control->geometry(), QRect(10, 5, 30, 20));
    EXPECT_TRUE(Shown(control));
    line->EndUpdate();
    EXPECT_EQ(control->geometry(), QRect(10, 55, 30, 20));
    EXPECT_TRUE(Shown(control));

    // A fixed height changed in the bracket lays the controls out at its end.
    line->BeginUpdate();
    line->SetFixedHeight(60);
    EXPECT_TRUE(control->mask().isEmpty());
    line->EndUpdate();
    EXPECT_EQ(control->mask(), QRegion(0, 5, 30, 15));

    // Hidden in the bracket: the controls hide at its end.
    line->BeginUpdate();
    line->SetVisible(false);
    EXPECT_TRUE(Shown(control));
    line->EndUpdate();
    EXPECT_FALSE(Shown(control));
}

TEST_F(LineHeader, ControlsAreRemovedOrDestroyedOnRequest) {
    QPointer<QWidget> kept = AddControl(10, 5, 30, 20);
    QPointer<QWidget> destroyed = AddControl(40, 5, 30, 20);
    line->DeleteControl(1, true);
    EXPECT_TRUE(destroyed.isNull());
    line->DeleteControl(0, false);
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(line->GetControl(0), nullptr);
    line->AddControl(kept);
    line.reset();
    EXPECT_TRUE(kept.isNull());
}
