// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>
#include <string>

#include "support/FakeShellPorts.h"
#include "support/TempFolder.h"
#include "utils/ORBHelp.h"

namespace AppTest {

// The shipped help, for as long as it lives, in an empty folder "help" of
// the program's folder, its viewer started through a fake launcher that
// remembers every start.
class ShippedHelp {
public:
    explicit ShippedHelp(const TestSupport::TempFolder& program) : folder(program.Path() / "help") {
        std::filesystem::create_directory(folder);
        ORBHelp::SetMachine({&launcher, &connectivity, program.WriteFile("tessaly-help", "")});
        ORBHelp::Initialize(folder.string(), 1);
    }
    ~ShippedHelp() {
        ORBHelp::Deinitialize();
        ORBHelp::SetMachine({});
        ORBHelp::Initialize("", 0);
    }
    ShippedHelp(const ShippedHelp&) = delete;
    ShippedHelp& operator=(const ShippedHelp&) = delete;

    // The viewer's argument that shows the page.
    std::string PageArgument(const std::string& page) const { return folder.string() + "::/" + page; }

    TestSupport::FakeProcessLauncher launcher;
    TestSupport::FakeConnectivity connectivity;
    const std::filesystem::path folder;
};

}  // namespace AppTest
