// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include "platform/skin/SkinData.h"
#include "skinned/TimelineSkinRecords.h"
#include "support/TempFolder.h"

namespace {

TEST(ControlSection, Placeholder) {
    Skin::SkinData skin;
    Platform::IniFile ini;
    ini.LoadFromText("[SKINCONTROLS]\ncount=1\n0=ORBLine:line\n");
    skin.ReadCtrls(ini);
    ASSERT_EQ(skin.Controls().size(), 1u);
    EXPECT_NE(dynamic_cast<const TORBLineSkinData*>(skin.Controls()[0].get()), nullptr);
}

}  // namespace
