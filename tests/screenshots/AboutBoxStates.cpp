// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The About box with the shipped documents: the credits rolling, the licence,
// and neither document.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QPushButton>

#include "Screenshot.h"
#include "skinned/DocumentView.h"
#include "utils/AboutBox.h"

namespace {

constexpr char kDocuments[] = TESSALY_ABOUT_DOCUMENTS;
// Fast enough to bring the text well into the view within the ticks.
constexpr int32_t kRollingSpeed = 400;
constexpr int kRollTicks = 24;

const std::string kCredits = std::string(kDocuments) + "/About.rtf";
const std::string kLicense = std::string(kDocuments) + "/License Agreement.rtf";

// Rolls the view by hand for a fixed number of its timer's ticks.
void Roll(TFormAbout& box) {
    box.VUZDocumentView->SetScrollSpeed(kRollingSpeed);
    auto& view = dynamic_cast<TNCTDocumentView&>(*box.VUZDocumentView);
    for (int tick = 0; tick < kRollTicks; ++tick) view.TimerEvent();
}

TEST(AboutBox, CreditsMidScroll) {
    TFormAbout box(nullptr, MakeDocumentView);
    box.SetDocuments(kCredits, kLicense);
    box.show();
    Roll(box);
    Screenshots::Save(box, "about-box-credits");
}

TEST(AboutBox, License) {
    TFormAbout box(nullptr, MakeDocumentView);
    box.SetDocuments(kCredits, kLicense);
    box.show();
    box.btnLicense->click();
    Roll(box);
    Screenshots::Save(box, "about-box-license");
}

TEST(AboutBox, NeitherDocument) {
    TFormAbout box(nullptr, MakeDocumentView);
    box.SetDocuments(kCredits + ".missing", kLicense + ".missing");
    box.show();
    Screenshots::Save(box, "about-box-no-documents");
}

}  // namespace
