// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/DiscUsage.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

// Checks the figures that tell how full a disc is: the gauge for an estimate, the message for a
// built folder that is too large, and the rounding of the numbers shown. The usable bytes of a
// disc format decide in both size checks whether the content fits. The percent is cut down, so it
// reaches 100 only when those bytes are used up, while the built size is rounded up.
TEST(DiscUsage, GivesThePercentTheDiscsOwnGigabytesAndWhetherItFits) {
    struct Case {
        double estimate;
        int disc;
        char separator;
        int32_t percent;
        const char* text;
        bool fits;
    };
    // Half of 4465000000 usable bytes is 50 percent, and the text scales that share to the disc's
    // own size: 0.5 * 4.70 gives 2.35. One byte short of full, the percent is cut to 99 while the
    // text already rounds to 4.70.
    const Case cases[] = {
        {2232500000.0, 0, '.', 50, "2.35 GB used of", true},
        {2232500000.0, 0, ',', 50, "2,35 GB used of", true},
        {4056500000.0, 1, '.', 50, "4.27 GB used of", true},
        {0.0, 0, '.', 0, "0.00 GB used of", true},
        {4464999999.0, 0, '.', 99, "4.70 GB used of", true},
        // Filling the usable bytes is already too much, and shows the size on the disc.
        {4465000000.0, 0, '.', 100, "4.70 GB used of", false},
        // The gauge stops at its end; the text does not.
        {9000000000.0, 0, '.', 100, "9.47 GB used of", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.estimate);
        const TDiscUsage usage =
            DiscUsage(c.estimate, TDVDOutputFormat[static_cast<size_t>(c.disc)], "used of", c.separator);
        EXPECT_EQ(usage.Percent, c.percent);
        EXPECT_EQ(usage.UsedText, c.text);
        EXPECT_EQ(usage.Fits, c.fits);
    }
}

// The files of the built folder, its subfolders too, against the disc's
// usable bytes; the built size rounds up so that it never reads as the disc's.
TEST(BuiltDiscOverflow, SaysWhenTheBuiltFilesTakeMoreThanTheDiscHolds) {
    // The first figure is the limit. The case a byte over, 3000001, still lies below the second
    // figure, so it fails if the wrong one is compared.
    constexpr TDVDOutputFormatRow kSmallDisc{3000000.0, 3200000.0, "Small"};
    const std::string text = "%1 MB built, %2 MB on \"%3\"";
    const struct {
        const char* what;
        TDVDOutputFormatRow disc;
        std::vector<std::uintmax_t> files;
        std::string overflow;
    } cases[] = {
        {"no files", kSmallDisc, {}, ""},
        {"under the usable bytes", kSmallDisc, {1000000, 1999999}, ""},
        {"exactly the usable bytes", kSmallDisc, {1000000, 2000000}, ""},
        {"a byte over", kSmallDisc, {1000000, 2000001}, "4 MB built, 3 MB on \"Small\""},
        {"over a single layer",
         TDVDOutputFormat[0],
         {4000000000, 465000001},
         "4466 MB built, 4465 MB on \"4.7 GB Single Layer\""},
        {"the same on a double layer", TDVDOutputFormat[1], {4000000000, 465000001}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TestSupport::TempFolder temp;
        std::filesystem::create_directory(temp.Path() / "VIDEO_TS");
        std::filesystem::create_directory(temp.Path() / "VIDEO_TS" / "inner");
        // Files alternate between the folder and its subfolder, so that neither place alone passes
        // the limit: 1000000 and 2000001 exceed 3000000 only when added up.
        for (size_t i = 0; i < c.files.size(); ++i)
            temp.WriteSparseFile(
                (i % 2 == 0 ? "VIDEO_TS/VTS_0" : "VIDEO_TS/inner/VTS_0") + std::to_string(i + 1) + "_1.VOB",
                "", c.files[i]);
        EXPECT_EQ(BuiltDiscOverflow((temp.Path() / "VIDEO_TS").string(), c.disc, text), c.overflow);
    }
    // A missing folder gives the same empty text as content that fits.
    EXPECT_EQ(BuiltDiscOverflow("/no/such/folder", kSmallDisc, text), "");
}

TEST(FixedText, RoundsToTheDecimalsWithTheSeparator) {
    EXPECT_EQ(FixedText(44.1, 0, '.'), "44");
    EXPECT_EQ(FixedText(224.0, 0, ','), "224");
    EXPECT_EQ(FixedText(47.5, 0, '.'), "48");
    // 1.005 has no exact double; the stored value lies just below it, so two decimals give 1,00
    // and not 1,01.
    EXPECT_EQ(FixedText(1.005, 2, ','), "1,00") << "the nearest to the stored value";
    EXPECT_EQ(FixedText(0.0, 2, '.'), "0.00");
}

}  // namespace
