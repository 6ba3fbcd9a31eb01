// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "burner/AuthoredDisc.h"
#include "burner/BurnWindow.h"
#include "support/DiscTestSupport.h"
#include "support/FakeDriveService.h"
#include "support/TempFolder.h"

namespace {

using Strings = std::vector<std::string>;

// Checks the burn window through its widgets: which drives it lists, which buttons are enabled,
// and how its status text follows a save or a burn. Drives come from a fake service or, with a
// null one, not at all, and discs are written to image files, so no hardware is needed. The tests
// that write first author a small disc, then wait for the status to move past its working text
// before they look at the result.
std::shared_ptr<TestSupport::FakeDriveService> TwoDrives() {
    TestSupport::FakeDrives drives;
    drives.drives = {{"/dev/sr0", "TSSTcorp", "CDDVDW SH-224DB"}, {"/dev/sr1", "ASUS", "DRW-24D5MT"}};
    return std::make_shared<TestSupport::FakeDriveService>(drives,
                                                           std::make_shared<std::vector<std::string>>());
}

// Keeps the order of the box, so comparing the lists also checks the order of the drives.
Strings Items(const QComboBox& box) {
    Strings items;
    for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
    return items;
}

TEST(BurnWindow, ListsTheDrivesWithTheNamedOneChosen) {
    const struct {
        const char* name;
        std::string device;
        std::shared_ptr<AV::DriveService> drives;
        Strings items;
        // The box's current index, which Qt gives as -1 when there are no items.
        int chosen;
        bool canBurn;
    } rows[] = {
        {"no device named",
         "",
         TwoDrives(),
         {"/dev/sr0 : TSSTcorp CDDVDW SH-224DB", "/dev/sr1 : ASUS DRW-24D5MT"},
         0,
         true},
        {"the second named",
         "/dev/sr1",
         TwoDrives(),
         {"/dev/sr0 : TSSTcorp CDDVDW SH-224DB", "/dev/sr1 : ASUS DRW-24D5MT"},
         1,
         true},
        {"a device not detected", "stdio:/tmp/x.iso", nullptr, {"stdio:/tmp/x.iso"}, 0, true},
        {"no drives at all", "", nullptr, {}, -1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The last value of the request is false, so nothing is burnt on opening and only the
        // initial state is seen.
        Burner::BurnWindow window({{"/out/a \"b\" c"}, row.device, false}, row.drives);
        EXPECT_EQ(window.LblFolder->text().toStdString(), "/out/a \"b\" c");
        // A named device is offered even when no service lists it: "stdio:/tmp/x.iso" becomes the
        // single item and can be burnt on. With neither a name nor a drive the box stays empty.
        EXPECT_EQ(Items(*window.CbxDrive), row.items);
        EXPECT_EQ(window.CbxDrive->currentIndex(), row.chosen);
        EXPECT_EQ(window.BtnBurn->isEnabled(), row.canBurn);
        // The window is never shown here, so isVisible would be false for the label in every row;
        // isVisibleTo tells whether it would appear along with the window.
        EXPECT_EQ(window.LblNoDrive->isVisibleTo(&window), !row.canBurn) << "says why Burn is off";
        EXPECT_TRUE(window.BtnSaveImage->isEnabled());
    }
}

// Without a drive the disc can still be saved as an image file, which DVD
// readers open with the folder's titles; a cancelled choice writes nothing.
TEST(BurnWindow, SavesTheDiscAsAnImageFileWithoutADrive) {
    TestSupport::TempFolder temp;
    const std::string disc = BurnerTest::AuthorFolder(temp.Path() / "disc");
    ASSERT_FALSE(disc.empty()) << "ffmpeg and dvdauthor make the disc folder";
    const std::string image = (temp.Path() / "saved disc.iso").string();
    Burner::BurnWindow window({{disc}, "", false}, nullptr);
    window.show();
    ASSERT_FALSE(window.BtnBurn->isEnabled());
    EXPECT_EQ(window.LblNoDrive->text().toStdString(),
              "No DVD writer was found, so the disc cannot be burnt here; it can be saved as an image file.");
    // An empty path stands for a cancelled choice; the status text must then stay empty.
    window.ChooseImageFile = [] { return std::string(); };
    window.BtnSaveImage->click();
    EXPECT_TRUE(window.LblStatus->text().isEmpty()) << "nothing started";

    window.ChooseImageFile = [&image] { return image; };
    window.BtnSaveImage->click();
    const auto status = [&] { return window.LblStatus->text().toStdString(); };
    // The wait runs the event loop, which lets the save go on, and ends on any text but the
    // working one. A failure therefore ends it as well, and the next check tells the two apart. It
    // gives up after five minutes.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !status().empty() && status() != "Saving the image file..."; }, 300000));
    EXPECT_EQ(status(), "The image file was saved.");
    // A finished save must not turn Burn on, as there is still no drive, but another save has to
    // be possible.
    EXPECT_FALSE(window.BtnBurn->isEnabled());
    EXPECT_TRUE(window.BtnSaveImage->isEnabled());
    const std::vector<DiscTest::Title> expected = DiscTest::ReadTitles(disc);
    const std::vector<DiscTest::Title> saved = DiscTest::ReadTitles(image);
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_EQ(saved.size(), expected.size());
    EXPECT_EQ(saved[0].chapterStarts, expected[0].chapterStarts);
    EXPECT_DOUBLE_EQ(saved[0].length, expected[0].length);
}

// Named with ":nowait", the device is burnt on at once; the window closes
// after a success and stays with the reason after a failure.
TEST(BurnWindow, BurnsAtOnceOnTheNamedDeviceAndClosesOnlyAfterASuccess) {
    TestSupport::TempFolder temp;
    const std::string disc = BurnerTest::AuthorFolder(temp.Path());
    ASSERT_FALSE(disc.empty()) << "ffmpeg and dvdauthor make the disc folder";
    const struct {
        const char* name;
        std::string folder;
        bool closes;
    } rows[] = {
        {"a DVD folder", disc, true},
        {"a missing folder", (temp.Path() / "missing").string(), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has its own file name, so the image written by the first row cannot be mistaken
        // for one left by the failed burn.
        const std::string image = (temp.Path() / (row.closes ? "written.iso" : "failed.iso")).string();
        // With true as the last value the burn starts without a click, and the test presses no
        // button.
        Burner::BurnWindow window({{row.folder}, "stdio:" + image, true}, nullptr);
        window.show();
        const auto status = [&] { return window.LblStatus->text().toStdString(); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return !status().empty() && status() != "Burning..."; }, 300000));
        // The window lives on the stack, so its widgets can still be read after it has closed.
        EXPECT_EQ(window.isVisible(), !row.closes) << status();
        // Compares two truth values: the success text has to appear in the row that closes, and
        // any other final text will do for the failure.
        EXPECT_EQ(status() == "The disc was written.", row.closes);
        EXPECT_EQ(std::filesystem::exists(image), row.closes);
        EXPECT_TRUE(window.BtnBurn->isEnabled());
    }
}

}  // namespace
