// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The main of the program's tests: the program's own application object,
// headless on the offscreen platform unless told otherwise, with the skin
// records the program makes.
#include <gtest/gtest.h>

#include "app/TessalyApplication.h"
#include "skinned/OwnSkinRecordFactory.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TessalyApplication application(argc, argv);
    static const OwnSkinRecordFactory ownRecords;
    Skin::SetRecordFactory(&ownRecords);
    return RUN_ALL_TESTS();
}
