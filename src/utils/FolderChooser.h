// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include <QFileDialog>

#include "platform/DriveInfo.h"

class QLabel;
class QPushButton;

// Kinds of folders the folder chooser can refuse.
enum ORBSelDirParam {
    sdpRemovable,  // on a removable drive
    sdpCDROM,      // on a CD or DVD
    sdpRAMDisk,    // on a RAM disk
    sdpRemote,     // on a network drive, or on no drive that can be found
    sdpDriveRoot,  // the root folder of a drive
    sdpShellLink,  // a link
    sdpReadOnly,   // read-only
};

// A set of ORBSelDirParam.
class ORBSelDirParams {
public:
    ORBSelDirParams() = default;
    ORBSelDirParams(std::initializer_list<ORBSelDirParam> params) {
        for (const ORBSelDirParam param : params) fBits |= 1u << param;
    }
    bool Contains(ORBSelDirParam param) const { return (fBits & (1u << param)) != 0; }

private:
    uint8_t fBits = 0;
};

namespace ZEZEVIVE {

// True when the folder is of a kind in refusals, tested in the order of
// ORBSelDirParam; always for an empty path. Links and write access are asked
// about only when sdpShellLink or sdpReadOnly is in refusals.
bool FolderRefused(const std::string& path, ORBSelDirParams refusals, const Platform::DriveInfo& drives);

// Qt's own folder dialog, showing folders only and kept on top, with a status
// line that shows the folder chosen. OK stays disabled on a refused folder,
// and accept() refuses one too, because the dialog enables OK by itself.
// GUI thread only.
class FolderDialog : public QFileDialog {
public:
    FolderDialog(QWidget* owner, const QString& caption, ORBSelDirParams refusals,
                 const Platform::DriveInfo& drives);

    // The folder OK would give.
    QString ChosenFolder() const;
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CheckFolder();

    ORBSelDirParams fRefusals;
    const Platform::DriveInfo& fDrives;
    QLabel* fStatus;
    QPushButton* fOk = nullptr;
};

// Lets the user choose a folder, starting at folder. On OK folder receives the
// choice without a trailing "/" (except "/" itself) and the result is true.
bool SelectDirectory(const std::string& caption, std::string& folder, ORBSelDirParams refusals,
                     QWidget* owner);

// Lets the user choose a folder to write to, as SelectDirectory does; tests
// put a scripted one in place. GUI thread only.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    virtual bool Choose(const std::string& caption, std::string& folder, QWidget* owner) = 0;
};

// SelectDirectory refusing network folders and folders on no drive found.
class DesktopFolderChooser final : public FolderChooser {
public:
    bool Choose(const std::string& caption, std::string& folder, QWidget* owner) override {
        return SelectDirectory(caption, folder, {sdpRemote}, owner);
    }
};

}  // namespace ZEZEVIVE
