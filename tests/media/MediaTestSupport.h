// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>

#include "evo/EvoLinks.h"
#include "evo/ModelTestSupport.h"
#include "media/TimeLineEditing.h"
#include "support/FakeFileCache.h"

namespace MediaTest {

// Gives each test a fresh history and link manager as the globals, as a
// project would, and leaves them NULL after it.
class ProjectFixture : public EvoTest::HistoryFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    Evo::Ref<Evo::TEvoLinkManager> fLinks = Evo::MakeRef<Evo::TEvoLinkManager>();
};

// The media services over the fake components, for the life of the object.
class FakeMedia {
protected:
    // The video-files cache the services use; tests fill its table of files.
    TestSupport::FakeFileCache& cache() { return *fBackend->video.lock(); }

    std::shared_ptr<TestSupport::FakeBackend> fBackend = std::make_shared<TestSupport::FakeBackend>();
    TestSupport::ScopedBackend fScope{fBackend};
    TimeLineEditing::Init fInit;
};

class FakeMediaFixture : public ProjectFixture, protected FakeMedia {};

// The media services over the real components, which read the test clips.
class RealMediaFixture : public ProjectFixture {
protected:
    TimeLineEditing::Init fInit;
};

}  // namespace MediaTest
