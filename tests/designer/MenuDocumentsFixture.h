// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "evo/EvoContent.h"
#include "evo/EvoPainter.h"
#include "support/DesignerTestHost.h"
#include "support/TempFolder.h"

class TDVDButton;
class TDVDTitleSet;

namespace DesignerTest {

// The menu documents over a DVD editor without a main window: a new
// 720 × 576 project made current, the Qt painter, and the program's page
// builders through the test host. The model's globals are null and the
// path converter's base folder empty after each test.
class MenuDocuments : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Title set A (its page and two chapters pages of four slots) and
    // title set B, each title-set page with its title button; the main
    // page; A current. Built in one recorded step.
    void BuildTwoTitleSets();
    // A hand-made title set, current: a title-set page with "Title Page",
    // "Play" and "Chapters" in this group order, and a chapters page with
    // two chapter slots, "Prev", "Main", "Next" and a button of the user's,
    // every face a default rectangle in round numbers, neighbours set by
    // hand, and one empty "Deco" layer on the chapters page.
    TDVDTitleSet* BuildGoldenTitleSet();

    // One user step as the main window runs it, then the editor's check.
    void Step(const std::function<void()>& change);
    void ExpectConsistent() const;
    std::string ProjectXML() const { return fProject->GetXML(""); }

    TDVDEditor& Editor() { return *fEditor; }
    TestSupport::DesignerTestHost& Host() { return *fHost; }

    // A file of tests/designer/data as it is stored.
    static std::string DataFile(const std::string& name);

    TestSupport::TempFolder fAppData;
    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
    Evo::Ref<TDVDProject> fProject = Evo::MakeRef<TDVDProject>();
    Evo::Ref<TDVDEditor> fEditor;
    Evo::Ref<Evo::TEvoPainter> fPainter;
    std::optional<TestSupport::DesignerTestHost> fHost;
    TDVDTitleSet* fTitleSetA = nullptr;
    TDVDTitleSet* fTitleSetB = nullptr;
};

// The type word's button on the page, the last of them; null without one.
TDVDButton* ButtonOf(const TDVDPage& page, uint32_t type);
// The page of the title set at that place.
TDVDPage& PageAt(const TDVDTitleSet& titleSet, int32_t index);

}  // namespace DesignerTest
