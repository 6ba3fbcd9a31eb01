// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/FolderChooser.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "support/FakeDriveInfo.h"
#include "support/TempFolder.h"

namespace {

using Platform::DriveType;
using ZEZEVIVE::FolderRefused;

// A folder takes its drive kind from the root it lies under, and is refused when that kind is
// among those asked. Link and read-only refusals look at the folder itself.
TEST(FolderChooser, RefusesFoldersOfTheKindsAsked) {
    TestSupport::FakeDriveInfo drives;
    drives.types = {{"/media/usb", DriveType::Removable},
                    {"/media/cd", DriveType::CDROM},
                    {"/ram", DriveType::RAMDisk},
                    {"/net", DriveType::Remote},
                    {"/home", DriveType::Fixed}};
    drives.links = {"/home/link"};
    drives.readOnly = {"/home/ro"};
    const ORBSelDirParams all = {sdpRemovable, sdpCDROM,     sdpRAMDisk, sdpRemote,
                                 sdpDriveRoot, sdpShellLink, sdpReadOnly};
    struct Case {
        std::string path;
        ORBSelDirParams refusals;
        bool refused;
    };
    // Many paths appear twice, with the matching refusal and with another, to show that each kind
    // acts alone. A path under no known root counts as remote, and an empty path is refused even
    // with no refusals given. A trailing slash changes nothing.
    const Case cases[] = {
        {"/media/usb/films", {sdpRemovable}, true},
        {"/media/usb/films", {sdpCDROM}, false},
        {"/media/cd/VIDEO_TS", {sdpCDROM}, true},
        {"/media/cd/VIDEO_TS", {sdpRemovable}, false},
        {"/ram/x", {sdpRAMDisk}, true},
        {"/ram/x", {sdpRemote}, false},
        {"/net/share", {sdpRemote}, true},
        {"/elsewhere", {sdpRemote}, true},  // no root found
        {"/elsewhere", {sdpDriveRoot}, false},
        {"/home", {sdpDriveRoot}, true},
        {"/home/", {sdpDriveRoot}, true},
        {"/home/x", {sdpDriveRoot}, false},
        {"/home/link", {sdpShellLink}, true},
        {"/home/link/", {sdpShellLink}, true},
        {"/home/link", {sdpReadOnly}, false},
        {"/home/ro", {sdpReadOnly}, true},
        {"/home/ro", {sdpShellLink}, false},
        {"/home/plain", all, false},
        {"", {}, true},
        {"/net/share", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderRefused(c.path, c.refusals, drives), c.refused) << c.path;

    // The table above has asked for attributes, so the count starts afresh.
    drives.attributeQuestions = 0;
    // Without sdpShellLink or sdpReadOnly the folder's attributes must not be asked for at all.
    // The result itself does not matter here.
    FolderRefused("/home/link", {sdpRemovable, sdpCDROM, sdpRAMDisk, sdpRemote, sdpDriveRoot}, drives);
    EXPECT_EQ(drives.attributeQuestions, 0);
}

// The dialog's confirming button is its Open button. The button box must exist, as the pointer is
// used unchecked.
QPushButton* OkButton(QFileDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
}

TEST(FolderChooser, DialogKeepsARefusedFolderFromBeingChosen) {
    const TestSupport::TempFolder folder;
    const QString good = QString::fromStdString((folder.Path() / "good").string());
    const QString bad = QString::fromStdString((folder.Path() / "bad").string());
    std::filesystem::create_directory(good.toStdString());
    std::filesystem::create_directory(bad.toStdString());
    TestSupport::FakeDriveInfo drives;
    // The good folder falls under "/" and is fixed, while the longer entry makes the bad one
    // remote, so refusing remote folders separates the two.
    drives.types = {{"/", DriveType::Fixed}, {bad.toStdString(), DriveType::Remote}};

    ZEZEVIVE::FolderDialog dialog(nullptr, "Output folder", {sdpRemote}, drives);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog.windowTitle(), "Output folder");
    dialog.setDirectory(bad);
    dialog.show();
    EXPECT_EQ(dialog.ChosenFolder(), bad);
    EXPECT_FALSE(OkButton(dialog)->isEnabled());
    // Accepting by code goes past the disabled button, so the dialog must refuse by itself and
    // stay open.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());

    // The dialog turns OK on by itself whenever it sees a folder; a refused one turns it off again.
    OkButton(dialog)->setEnabled(true);
    EXPECT_FALSE(OkButton(dialog)->isEnabled());
    EXPECT_EQ(dialog.findChild<QLabel*>("status")->text(), "");

    dialog.setDirectory(good);
    // The same step as for the refused folder, but this time the button has to stay on.
    OkButton(dialog)->setEnabled(true);
    EXPECT_TRUE(OkButton(dialog)->isEnabled());
    // The status line names a folder that can be chosen and is empty for a refused one.
    EXPECT_EQ(dialog.findChild<QLabel*>("status")->text(), good);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenFolder(), good);
}

// Answers the folder dialog that the next modal loop shows.
void AnswerDialog(bool accept) {
    // The timer fires once the dialog's modal loop runs, so this must be called before
    // SelectDirectory, which does not return until the dialog is closed.
    QTimer::singleShot(0, [accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Without a modal dialog the lambda ends here instead of using a null pointer.
        ASSERT_NE(dialog, nullptr);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

TEST(FolderChooser, SelectDirectoryGivesTheFolderWithoutATrailingSlash) {
    const TestSupport::TempFolder folder;
    const std::string start = folder.Path().string() + "/";
    std::string chosen = start;
    AnswerDialog(false);
    EXPECT_FALSE(ZEZEVIVE::SelectDirectory("Choose", chosen, {}, nullptr));
    // Cancelling leaves the caller's string as it was, trailing slash included.
    EXPECT_EQ(chosen, start);

    // Accepting without a change gives the starting folder back, now without its slash.
    AnswerDialog(true);
    EXPECT_TRUE(ZEZEVIVE::SelectDirectory("Choose", chosen, {sdpShellLink}, nullptr));
    EXPECT_EQ(chosen, folder.Path().string());

    // The root is the exception: its slash is the whole path, and stripping it would leave an
    // empty name.
    std::string root(1, '/');
    AnswerDialog(true);
    EXPECT_TRUE(ZEZEVIVE::SelectDirectory("Choose", root, {}, nullptr));
    EXPECT_EQ(root, "/");
}

}  // namespace
