// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/ComparedFrames.h"

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/BgraImage.h"

namespace TestSupport {

// Collects the frames a test compares and writes them out as PNG files if the test has failed by
// the time the collection is destroyed. Add shares ownership, so a frame's pixels outlive the
// test's own pointer to it. A collection must therefore be declared inside the test body, where
// the current test is still known.
std::shared_ptr<const AV::Frame> ComparedFrames::Add(const std::string& name,
                                                     std::shared_ptr<const AV::Frame> frame) {
    if (frame) fFrames.emplace_back(name, frame);
    return frame;
}

ComparedFrames::~ComparedFrames() {
    if (!::testing::Test::HasFailure()) return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = std::filesystem::current_path() / "failed-frames";
    std::error_code error;
    // The error_code overload keeps a filesystem error from being thrown out of the destructor.
    std::filesystem::create_directories(folder, error);
    for (const auto& [name, frame] : fFrames) {
        const int64_t size = int64_t{frame->Width()} * frame->Height() * 4;
        // The top bit of the colour space is ignored in the comparison. A 64 × 48 frame needs
        // 12288 bytes; a shorter buffer is skipped, not read past its end.
        if ((frame->ColorSpace() & ~0x80000000u) != AV::ColorSpaceBGRA || frame->BufferSize() < size)
            continue;
        const std::filesystem::path path =
            folder / (std::string(test->test_suite_name()) + "-" + test->name() + "-" + name + ".png");
        Platform::BottomUpBgraToImage(frame->Buffer(), frame->Width(), frame->Height(), false)
            .save(QString::fromStdString(path.string()));
        std::printf("saved %s\n", path.c_str());
    }
}

}  // namespace TestSupport
