// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>

#include <gtest/gtest.h>
#include <QImage>

#include "build/GdiplusUtils.h"

namespace {

// Loads the main window's pictures from the folder set by TESSALY_MAIN_BITMAPS, the way the
// program's loader does, and compares them with a table of sizes and masks. File reads the PNG
// directly, which lets the test look at the stored format as well as at the loader's combined
// result.
const std::string kRoot = TESSALY_MAIN_BITMAPS;

QImage File(const std::string& name) {
    return QImage(QString::fromStdString(kRoot + "/" + name + ".png"));
}

// The shipped pictures of the main window, as scripts/make-main-bitmaps draws
// them: 24-bit files, each of the size its drawing expects, and every mask
// cutting a shape out of its picture.
TEST(MainBitmaps, EveryPictureLoadsWithItsMask) {
    const struct {
        const char* picture;
        const char* mask;  // "" for none
        QSize size;
    } cases[] = {
        {"IDB_FILM", "", {48, 50}},
        {"IDB_FILMSEL", "", {48, 50}},
        {"IDB_FILMBG", "", {12, 50}},
        {"IDB_FILMHEAD", "", {74, 50}},
        {"IDB_LEFTCUT", "IDB_LEFTCUTM", {6, 50}},
        {"IDB_RIGHTCUT", "IDB_RIGHTCUTM", {6, 50}},
        {"IDB_LISTINSERT", "IDB_LISTINSERTMASK", {11, 44}},
        {"IDB_LISTVIDEO", "IDB_LISTVIDEOMASK", {124, 120}},
        {"IDB_LISTVIDEOSEL", "IDB_LISTVIDEOMASK", {124, 120}},
        {"IDB_LISTPAGE", "IDB_LISTMASK", {124, 120}},
        {"IDB_LISTPAGESEL", "IDB_LISTMASK", {124, 120}},
        {"IDB_ADDVIDEO", "IDB_ADDVIDEOMASK", {64, 48}},
        {"IDB_ADDPAGE", "IDB_ADDPAGEMASK", {64, 48}},
        {"IDB_LISTARROW", "IDB_LISTARROWMASK", {12, 18}},
    };
    for (const auto& c : cases) {
        const std::string what = c.picture;
        // This has to look at the file itself, since the loaded picture is ARGB32 either way. An
        // unreadable file also has no alpha channel and passes here; the null check below catches
        // it.
        EXPECT_FALSE(File(c.picture).hasAlphaChannel()) << what;
        const QImage loaded = Gdiplusutils::LoadResourceBitmapWithMask(kRoot, c.picture, c.mask);
        // Records the failure and goes on, so one bad picture does not hide the rest.
        if (loaded.isNull()) {
            ADD_FAILURE() << what << " does not load";
            continue;
        }
        EXPECT_EQ(loaded.size(), c.size) << what;
        if (*c.mask == '\0') continue;
        const QImage mask = File(c.mask);
        EXPECT_FALSE(mask.hasAlphaChannel()) << what;
        EXPECT_EQ(mask.size(), loaded.size()) << what;
        // A mask that is all white would leave no transparent pixel, and one that is all black no
        // opaque pixel. Values between 0 and 255 count for neither side.
        int transparent = 0;
        int opaque = 0;
        for (int y = 0; y < loaded.height(); ++y) {
            for (int x = 0; x < loaded.width(); ++x) {
                const int alpha = qAlpha(loaded.pixel(x, y));
                transparent += alpha == 0 ? 1 : 0;
                opaque += alpha == 255 ? 1 : 0;
            }
        }
        EXPECT_GT(transparent, 0) << what;
        EXPECT_GT(opaque, 0) << what;
    }
}

}  // namespace
