// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainWindowFixture.h"

#include <fstream>
#include <iterator>

#include "app/FormmainData.h"
#include "platform/SpecialFolders.h"
#include "utils/ORBRegistry.h"

namespace AppTest {

void MainWindow::SetUp() {
    Formmain::Initialize();
    Platform::SetApplicationDataFolder(fAppData.Path().string());
    Platform::SetProgramFolder(fProgram.Path().string() + "/");
    ORBRegistry::SetStore(&fRegistry);
    MakeForm();
}

void MainWindow::TearDown() {
    CloseForm();
    ORBRegistry::SetStore(nullptr);
    Platform::SetProgramFolder("");
    Platform::SetApplicationDataFolder("");
}

void MainWindow::ShipProfiles(int version) const {
    std::string text = ReadText(TESSALY_PROFILES_XML);
    const std::string shipped = "<profileset ver=\"1\">";
    text.replace(text.find(shipped), shipped.size(), "<profileset ver=\"" + std::to_string(version) + "\">");
    fProgram.WriteFile("Profiles.xml", text);
}

std::filesystem::path MainWindow::SettingsFile() const {
    return fAppData.Path() / "VELTRIX" / "ORBTessaly" / "EditorSettings.xml";
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace AppTest
