// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/av/Frame.h"

namespace TestSupport {

// The frames a test compares. When the test has failed by the time this
// goes, each BGRA frame is saved as "failed-frames/<test>-<name>.png" under
// the working folder, so that the failure can be looked at.
class ComparedFrames {
public:
    ComparedFrames() = default;
    ~ComparedFrames();
    ComparedFrames(const ComparedFrames&) = delete;
    ComparedFrames& operator=(const ComparedFrames&) = delete;

    // Keeps the frame (a null one is left out) and gives it back.
    std::shared_ptr<const AV::Frame> Add(const std::string& name, std::shared_ptr<const AV::Frame> frame);

private:
    std::vector<std::pair<std::string, std::shared_ptr<const AV::Frame>>> fFrames;
};

}  // namespace TestSupport
