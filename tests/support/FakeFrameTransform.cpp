// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FakeFrameTransform.h"

#include <utility>

namespace TestSupport {
namespace {

// Swaps the maker of transform engines for one that hands out scripted engines, and puts the
// earlier maker back on destruction. The maker and its engines share one Record: the picture to
// return goes in through it, and the count and targets come out, all under its mutex.
class FakeEngine final : public AV::FrameTransformEngine {
public:
    explicit FakeEngine(std::shared_ptr<FakeFrameTransforms::Record> record) : fRecord(std::move(record)) {}

    std::shared_ptr<AV::Frame> Transform(const AV::Frame&, const AV::VideoFormat& target) override {
        const std::lock_guard lock(fRecord->mutex);
        fRecord->targets.push_back(target);
        return fRecord->answer;
    }

private:
    std::shared_ptr<FakeFrameTransforms::Record> fRecord;
};

}  // namespace

FakeFrameTransforms::FakeFrameTransforms(std::shared_ptr<AV::Frame> answer)
    : fRecord(std::make_shared<Record>()) {
    fRecord->answer = std::move(answer);
    // The lambda captures the shared pointer and not this, so an engine that outlives the fake
    // still has a valid Record to write to.
    fPrevious = AV::SetFrameTransformEngineMaker([record = fRecord] {
        const std::lock_guard lock(record->mutex);
        ++record->made;
        return std::make_unique<FakeEngine>(record);
    });
}

FakeFrameTransforms::~FakeFrameTransforms() {
    AV::SetFrameTransformEngineMaker(std::move(fPrevious));
}

int FakeFrameTransforms::Made() const {
    const std::lock_guard lock(fRecord->mutex);
    return fRecord->made;
}

std::vector<AV::VideoFormat> FakeFrameTransforms::Targets() const {
    const std::lock_guard lock(fRecord->mutex);
    return fRecord->targets;
}

}  // namespace TestSupport
