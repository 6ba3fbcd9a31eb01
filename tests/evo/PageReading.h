// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "evo/ContentTestSupport.h"
#include "evo/EvoLayerSystem.h"
#include "evo/PageFixture.h"
#include "support/TempFolder.h"

namespace EvoTest {

// The sample page read with the base folder at the test's folder, which holds
// the picture file. The model's page tests and the test that paints the page
// with the real drawing components share it.
class PageReadingFixture : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        ASSERT_TRUE(WritePagePicture(fFolder.Path()));
        const BaseFolder base(fFolder.Path());
        ASSERT_TRUE(fSystem->fLayerList->SetXML(PageXML()));
    }

    Evo::TEvoLayer* Find(const std::string& name) { return fSystem->fLayerList->FindByName(name); }

    TestSupport::TempFolder fFolder;
    Evo::Ref<Evo::TEvoLayerSystem> fSystem = Evo::MakeRef<Evo::TEvoLayerSystem>();
};

}  // namespace EvoTest
