// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The main of every test program that needs a QApplication (built with
// TESSALY_TEST_GUI_ONLY: a QGuiApplication, for programs that paint but link
// no widgets): headless on the offscreen platform unless told otherwise, with
// numbers in the "C" locale as the program itself runs. Programs built with
// TESSALY_TEST_OWN_SKIN_RECORDS make the program's own skin records, as the
// program does.
#include <clocale>

#include <gtest/gtest.h>
#ifdef TESSALY_TEST_GUI_ONLY
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif
#ifdef TESSALY_TEST_OWN_SKIN_RECORDS
#include "skinned/OwnSkinRecordFactory.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
#ifdef TESSALY_TEST_OWN_SKIN_RECORDS
    static const OwnSkinRecordFactory ownRecords;
    Skin::SetRecordFactory(&ownRecords);
#endif
    return RUN_ALL_TESTS();
}
