// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FormatCatalog.h"

#include <gtest/gtest.h>

#include "platform/av/DefaultBackend.h"

namespace {

// Asks the default backend for its format catalog and checks that it offers nothing until a
// supported file type is chosen, and then one video and one audio format.
TEST(FormatCatalog, OffersFormatsForTheDvdFileTypeOnly) {
    const std::shared_ptr<AV::FormatCatalog> catalog = AV::MakeDefaultBackend()->CreateFormatCatalog();
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->FileType(), 0);
    EXPECT_EQ(catalog->AvailableVideoFormat(0), nullptr);

    // A refused type leaves the current one as it was, here still 0.
    EXPECT_FALSE(catalog->SetFileType(3));
    EXPECT_EQ(catalog->FileType(), 0);
    ASSERT_TRUE(catalog->SetFileType(2));
    EXPECT_EQ(catalog->FileType(), 2);

    // The values themselves are what a new DVD profile starts with (tests/media).
    ASSERT_NE(catalog->AvailableVideoFormat(0), nullptr);
    EXPECT_TRUE(AV::IsMPEG2VideoFormat(catalog->AvailableVideoFormat(0)));
    ASSERT_NE(catalog->AvailableAudioFormat(0), nullptr);
    EXPECT_EQ(catalog->AvailableAudioFormat(0)->Codec, "ac3");

    // Index 0 is the only valid one. Indices on both sides of it give null rather than reading
    // outside the list.
    for (const int32_t index : {1, -1}) {
        EXPECT_EQ(catalog->AvailableVideoFormat(index), nullptr) << index;
        EXPECT_EQ(catalog->AvailableAudioFormat(index), nullptr) << index;
    }
}

}  // namespace
