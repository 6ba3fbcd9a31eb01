// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The About box with the shipped documents: the credits rolling, the licence,
// and neither document.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

#include "Screenshot.h"
#include "utils/AboutBox.h"
#include "utils/FakeDocumentView.h"

namespace {

constexpr char kDocuments[] = TESSALY_ABOUT_DOCUMENTS;
// Fast enough to bring the text well into the view within the wait.
constexpr int32_t kRollingSpeed = 400;
constexpr int kRollMilliseconds = 600;

// The view in the box. The fake writes the document's name where the real
// view rolls the document.
std::unique_ptr<ZEZEVIVE::DocumentView> MakeView(QWidget* parent) {
    return std::make_unique<TestSupport::FakeDocumentView>(parent);
}

const std::string kCredits = std::string(kDocuments) + "/About.rtf";
const std::string kLicense = std::string(kDocuments) + "/License Agreement.rtf";

// Lets the view roll on its own timer for a while.
void Roll(TFormAbout& box) {
    box.VUZDocumentView->SetScrollSpeed(kRollingSpeed);
    QTest::qWait(kRollMilliseconds);
}

TEST(AboutBox, CreditsMidScroll) {
    TFormAbout box(nullptr, MakeView);
    box.SetDocuments(kCredits, kLicense);
    box.show();
    Roll(box);
    Screenshots::Save(box, "about-box-credits");
}

TEST(AboutBox, License) {
    TFormAbout box(nullptr, MakeView);
    box.SetDocuments(kCredits, kLicense);
    box.show();
    box.btnLicense->click();
    Roll(box);
    Screenshots::Save(box, "about-box-license");
}

TEST(AboutBox, NeitherDocument) {
    TFormAbout box(nullptr, MakeView);
    box.SetDocuments(kCredits + ".missing", kLicense + ".missing");
    box.show();
    Screenshots::Save(box, "about-box-no-documents");
}

}  // namespace
