// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

#include "app/CodedMediaLayer.h"
#include "app/MainForm.h"
#include "support/FakeShellPorts.h"
#include "support/MemoryRegistryStore.h"
#include "utils/ORBRegistry.h"

namespace AppTest {

// A main-window fixture whose window reaches the outside through fakes: the
// machine-wide settings in memory, a URL opener that keeps what it was asked
// to open, and the coded media layer, which keeps every path it opens and
// counts those opened while the progress box shows.
template <class Window>
class WithCodedMedia : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        ORBRegistry::SetStore(&fRegistry);
        this->fForm->fUrlOpener = &fOpener;
        this->fForm->fCreateMediaFile = CodedMediaLayer([this](const std::string& path) {
            fOpened.push_back(path);
            if (this->fForm->fProgress != nullptr) ++fOpenedUnderProgress;
            Opening(path);
        });
    }

    // Told of each path before the media layer opens it.
    virtual void Opening(const std::string& /*path*/) {}

    // The settings stay in place until the window is gone.
    void TearDown() override {
        Window::TearDown();
        ORBRegistry::SetStore(nullptr);
    }

    TestSupport::MemoryRegistryStore fRegistry;
    TestSupport::FakeUrlOpener fOpener;
    std::vector<std::string> fOpened;
    int fOpenedUnderProgress = 0;
};

}  // namespace AppTest
