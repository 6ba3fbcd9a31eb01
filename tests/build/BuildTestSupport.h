// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "build/DVDBuilder.h"
#include "dvd/ProjectTestSupport.h"
#include "evo/EvoPainter.h"
#include "media/MediaTestSupport.h"
#include "support/MemorySettings.h"
#include "support/TempFolder.h"

namespace BuildTest {

// A current project, the media services and the painter over the fake
// components, the settings in memory, the user's temporary directory in a
// folder of the test's own, an output folder, a DVD profile (PAL, 720 × 576,
// 48 kHz) and a builder over the fakes that records its events.
class BuilderFixture : public DvdTest::ProjectFixture, protected MediaTest::FakeMedia {
protected:
    void SetUp() override;
    void TearDown() override;

    // A media file of the duration, known to the fake cache.
    Evo::Ref<TMediaFile> File(const std::string& path, double duration);
    // A title set appended to the project, with media files of these durations.
    TDVDTitleSet* AddTitleSet(const std::string& name, const std::vector<double>& durations);
    // A page of the type appended to the title set.
    TDVDPage* AddPage(TDVDTitleSet& titleSet, const std::string& name, int32_t type, bool visible = true);
    // A visible main page (type 1) of the name.
    TDVDPage* SetMainPage(const std::string& name);
    // A button of the type word on the page, playing the file from the time when given.
    TDVDButton* AddButton(TDVDPage& page, uint32_t type, TMediaFile* play = nullptr, double time = 0);

    bool Start(bool menus, bool titles);
    // Ticks as the timer would until the condition holds (or a generous
    // guard runs out); every conversion the fake converter is given
    // finishes at once.
    bool RunUntil(const std::function<bool()>& condition);
    // RunUntil the build is no longer active.
    void RunToEnd();
    // Ticks until the condition holds (or a generous guard runs out).
    template <class Condition>
    bool TickUntil(Condition condition);

    TestSupport::FakeConverter& converter() { return *fBackend->converter.lock(); }
    TestSupport::FakeDvdMenuBuilder& menu() { return *fBackend->menuBuilder.lock(); }
    TestSupport::FakeTitlesetFinalizer& finalizer() { return *fBackend->finalizer.lock(); }

    TestSupport::MemorySettings fSettings;
    TestSupport::TempFolder fTemp;
    std::string fOutput;
    std::string fOldTmpDir;
    QM3::MPEG2Profile fProfile;
    Evo::Ref<Evo::TEvoPainter> fPainter;
    std::unique_ptr<TDVDBuilder> fBuilder;
    // "finished", "error"; progress events are counted.
    std::vector<std::string> fEvents;
    int32_t fProgressEvents = 0;
};

// Gives the main thread's turn to others until the condition holds; false
// when it did not within a minute.
bool WaitFor(const std::function<bool()>& condition);

template <class Condition>
bool BuilderFixture::TickUntil(Condition condition) {
    return WaitFor([&] {
        if (condition()) return true;
        fBuilder->TimerTick();
        return condition();
    });
}

}  // namespace BuildTest
