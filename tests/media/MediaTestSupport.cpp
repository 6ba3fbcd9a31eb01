// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/MediaTestSupport.h"

namespace MediaTest {

void ProjectFixture::SetUp() {
    HistoryFixture::SetUp();
    Evo::LinkManager = fLinks.Get();
}

void ProjectFixture::TearDown() {
    Evo::LinkManager = nullptr;
    HistoryFixture::TearDown();
}

}  // namespace MediaTest
