// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/av/FrameTransform.h"

// Stands in for the frame transforms' engine while it lives: every
// FrameTransform made meanwhile answers each call with the picture the test
// gave (null: fails) and records the target it was asked for. The previous
// engine is back when it goes. Any thread.
namespace TestSupport {

class FakeFrameTransforms {
public:
    explicit FakeFrameTransforms(std::shared_ptr<AV::Frame> answer);
    ~FakeFrameTransforms();
    FakeFrameTransforms(const FakeFrameTransforms&) = delete;
    FakeFrameTransforms& operator=(const FakeFrameTransforms&) = delete;

    // The engines made, and the targets of every call so far.
    int Made() const;
    std::vector<AV::VideoFormat> Targets() const;

    struct Record {
        std::mutex mutex;
        std::shared_ptr<AV::Frame> answer;
        int made = 0;
        std::vector<AV::VideoFormat> targets;
    };

private:
    std::shared_ptr<Record> fRecord;
    AV::FrameTransformEngineMaker fPrevious;
};

}  // namespace TestSupport
