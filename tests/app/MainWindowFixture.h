// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "support/FakeFileDialogs.h"
#include "support/MemoryRegistryStore.h"
#include "support/TempFolder.h"

namespace AppTest {

// Builds the main window as the program does once per test, with the editor
// settings in a temporary folder, the machine-wide settings in memory and
// scripted file dialogs.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Destroys the window, which writes the editor settings.
    void CloseForm() { fForm.reset(); }
    void MakeForm() { fForm = std::make_unique<TFrmMain>(nullptr, &fFiles); }
    std::filesystem::path SettingsFile() const;

    TestSupport::TempFolder fAppData;
    TestSupport::MemoryRegistryStore fRegistry;
    TestSupport::FakeFileDialogs fFiles;
    std::unique_ptr<TFrmMain> fForm;
};

// The whole file; empty when there is none.
std::string ReadText(const std::filesystem::path& path);

}  // namespace AppTest
