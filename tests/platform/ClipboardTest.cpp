// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>

#include "platform/Clipboard.h"

namespace {

// The test program's own clipboard on the offscreen platform, never a
// desktop session's.
TEST(QtClipboard, KeepsOurBytesUntilAnotherProgramTakesOver) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    Platform::QtClipboardPort port;
    // The zero, the 0xFF and the tab show that the bytes are kept as binary data, neither cut
    // short nor converted as text.
    const std::vector<uint8_t> bytes = {'<', 'o', '>', 0, 0xFF, '\t'};
    port.SetData("ORBCBObjectFormat", bytes);
    EXPECT_EQ(port.GetData("ORBCBObjectFormat"), bytes);
    EXPECT_EQ(port.GetData("text/plain"), std::nullopt);

    // Setting the text replaces the clipboard's whole contents, so our format must disappear with
    // them.
    QGuiApplication::clipboard()->setText("another program's text");
    EXPECT_EQ(port.GetData("ORBCBObjectFormat"), std::nullopt);
}

TEST(QtClipboard, NoPortReadsAsEmpty) {
    // Relies on nothing else in the test program having left a port set.
    EXPECT_EQ(Platform::CurrentClipboard(), nullptr);
    Platform::QtClipboardPort port;
    Platform::SetClipboardPort(&port);
    EXPECT_EQ(Platform::CurrentClipboard(), &port);
    // The port is a local object and the setting outlives the test, so it must be cleared before
    // the port is destroyed.
    Platform::SetClipboardPort(nullptr);
}

}  // namespace
