// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/WriteFailure.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "platform/av/Staging.h"
#include "platform/av/ffmpeg/DvdStreamWriter.h"
#include "platform/av/ffmpeg/FFmpegConverter.h"
#include "platform/av/ffmpeg/PacketSpool.h"
#include "support/TempFolder.h"

namespace {

// The kernel's device that fails every write as a full disk does.
constexpr char kFullDevice[] = "/dev/full";

// ENOSPC and EDQUOT get one message, so a used-up quota reads like a full volume, while EACCES and
// EIO carry the system's own text for the error.
TEST(WriteFailure, AFullDiskIsToldApartFromOtherFailures) {
    const struct {
        int error;
        std::string reason;
        bool noSpace;
    } rows[] = {
        {ENOSPC, "the disk holding /out/.tessaly-staging is full", true},
        {EDQUOT, "the disk holding /out/.tessaly-staging is full", true},
        {EACCES, "/out/.tessaly-staging/a.spool cannot be written: " + std::string(std::strerror(EACCES)),
         false},
        {EIO, "/out/.tessaly-staging/a.spool cannot be written: " + std::string(std::strerror(EIO)), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.error);
        EXPECT_EQ(AV::IsNoSpace(row.error), row.noSpace);
        // The failed file and the staging folder are passed separately: a full disk is reported
        // against the folder, other errors against the file.
        const std::string reason =
            AV::WriteFailureReason("/out/.tessaly-staging/a.spool", row.error, "/out/.tessaly-staging");
        EXPECT_EQ(reason, row.reason);
        // The reason is looked for inside a longer message, so SaysNoSpace must find it behind a
        // prefix and not compare the whole text.
        EXPECT_EQ(AV::SaysNoSpace("dvdauthor failed: " + reason), row.noSpace);
    }
    const TestSupport::TempFolder folder;
    EXPECT_FALSE(AV::DiskIsFull(folder.Path().string())) << "a disk with room";
}

// Each writer of a title's files keeps the system's reason of its first failed write.
TEST(WriteFailure, TheTitleWritersKeepTheSystemsReason) {
    // Eight packets of 256 KiB offer the device 2 MiB, so a writer that buffers is pushed into
    // real writes.
    std::vector<uint8_t> bytes(256 * 1024);
    AVPacket packet{};
    packet.data = bytes.data();
    packet.size = static_cast<int>(bytes.size());

    AV::FFmpeg::PacketSpoolWriter spool;
    ASSERT_TRUE(spool.Open(kFullDevice));
    bool written = true;
    for (int count = 0; count < 8 && written; ++count) written = spool.Write(packet);
    // A buffered writer may learn of the failure just when it flushes, so either a write or the
    // close may report it. Close is reached here if all eight writes were accepted.
    EXPECT_FALSE(written && spool.Close());
    EXPECT_EQ(spool.Error(), ENOSPC);
    EXPECT_FALSE(spool.Write(packet)) << "stays failed";

    AV::DvdFormat format;
    format.videoBitrate = 4000000;
    format.videoMaxBitrate = 8000000;
    format.audioBitrate = 192000;
    AV::FFmpeg::DvdMuxer muxer(format);
    ASSERT_TRUE(muxer.Open(kFullDevice));
    written = true;
    for (int64_t frame = 0; frame < 40 && written; ++frame) {
        AVPacket picture{};
        picture.data = bytes.data();
        picture.size = static_cast<int>(bytes.size());
        // The timestamps rise by one tick of the time base handed over with the picture, and equal
        // pts and dts mean that no picture is reordered.
        picture.pts = picture.dts = frame;
        written = muxer.WriteVideo(picture, AV::FFmpeg::DvdVideoEncoder::TimeBase(format));
    }
    EXPECT_FALSE(written && muxer.Close());
    EXPECT_EQ(muxer.Error(), ENOSPC);
}

// The title's stream written onto a full disk: the conversion fails saying
// so, naming the staging folder, and leaves nothing staged.
TEST(WriteFailure, AConversionOntoAFullDiskSaysSoAndLeavesNothing) {
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "disc" / "VIDEO_TS").string();
    // Just the parent is made here, so VIDEO_TS itself is absent when the conversion starts.
    std::filesystem::create_directories(folder.Path() / "disc");
    AV::FFmpeg::FFmpegConverter converter({}, {},
                                          [](const std::string&) { return std::string(kFullDevice); });
    // The list is compared whole, so an extra entry before, between or after these two fails the
    // test as well.
    EXPECT_EQ(ConversionTest::Convert(converter, ConversionTest::TaskText("titles_one.xml", output)),
              (std::vector<std::string>{"error", "stop"}));
    EXPECT_EQ(converter.lastErrorText(), AV::NoSpaceReason(AV::StagingFolder(output)));
    // The iterator throws if the folder is missing, so the staging folder itself must still be
    // there and be empty.
    for (const auto& entry : std::filesystem::directory_iterator(AV::StagingFolder(output)))
        ADD_FAILURE() << "left behind: " << entry.path();
}

}  // namespace
