// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

#include "platform/ShellPorts.h"

namespace TestSupport {

// Starts nothing; remembers each start and stop in order ("start", "stop").
class FakeProcessLauncher : public Platform::ProcessLauncher {
public:
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
    };

    int64_t Start(const std::string& program, const std::vector<std::string>& arguments) override {
        calls.push_back("start");
        starts.push_back({program, arguments});
        return static_cast<int64_t>(starts.size()) + 1000;
    }
    void Stop() override { calls.push_back("stop"); }

    std::vector<Started> starts;
    std::vector<std::string> calls;
};

// Starts nothing; remembers each program and its arguments.
class FakeDetachedLauncher : public Platform::DetachedLauncher {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        starts.push_back({program, arguments});
        return true;
    }

    std::vector<FakeProcessLauncher::Started> starts;
};

// Answers every question with connected, and remembers the hosts asked for.
class FakeConnectivity : public Platform::Connectivity {
public:
    bool CanConnect(const std::string& host, uint16_t port) override {
        asked.push_back(host + ":" + std::to_string(port));
        return connected;
    }

    bool connected = true;
    std::vector<std::string> asked;
};

// Opens nothing; remembers the addresses and says what opens says.
class FakeUrlOpener : public Platform::UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return opens;
    }

    std::vector<std::string> opened;
    bool opens = true;
};

// Gives the colour set here, or refuses without one; remembers the colours it started at.
class FakeColorChooser : public Platform::ColorChooser {
public:
    bool Choose(int32_t& color) override {
        offered.push_back(color);
        if (answer < 0) return false;
        color = answer;
        return true;
    }

    int32_t answer = -1;
    std::vector<int32_t> offered;
};

}  // namespace TestSupport
