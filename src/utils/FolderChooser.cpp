// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/FolderChooser.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ZEZEVIVE {
namespace {

std::string WithoutSlash(std::string path) {
    // Removes one slash at most and leaves "/" alone, as the root would otherwise become an empty
    // path.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

bool FolderRefused(const std::string& path, ORBSelDirParams refusals, const Platform::DriveInfo& drives) {
    using Platform::DriveType;
    if (path.empty()) return true;
    // Dropped here and from root below, so that a drive root compares equal whether or not either
    // one ends in a slash.
    const std::string folder = WithoutSlash(path);
    const std::string root = drives.DriveRoot(folder);
    // A folder without a drive root is treated as NoRootDir, which is refused together with
    // network drives.
    const DriveType type = root.empty() ? DriveType::NoRootDir : drives.TypeOf(root);
    return (type == DriveType::Removable && refusals.Contains(sdpRemovable)) ||
           (type == DriveType::CDROM && refusals.Contains(sdpCDROM)) ||
           (type == DriveType::RAMDisk && refusals.Contains(sdpRAMDisk)) ||
           (type == DriveType::Remote && refusals.Contains(sdpRemote)) ||
           (type == DriveType::NoRootDir && refusals.Contains(sdpRemote)) ||
           (refusals.Contains(sdpDriveRoot) && folder == WithoutSlash(root)) ||
           (refusals.Contains(sdpShellLink) && drives.IsLink(folder)) ||
           (refusals.Contains(sdpReadOnly) && drives.IsReadOnly(folder));
}

FolderDialog::FolderDialog(QWidget* owner, const QString& caption, ORBSelDirParams refusals,
                           const Platform::DriveInfo& drives)
    : QFileDialog(owner, caption), fRefusals(refusals), fDrives(drives), fStatus(new QLabel(this)) {
    // Has to come first: the layout, name field and buttons looked up below are widgets of Qt's
    // own dialog, which a native one does not offer.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    fStatus->setObjectName("status");
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(fStatus, grid->rowCount(), 0, 1, -1);
    // The dialog enables OK by itself on many paths: every change of choice is
    // checked, and so is every time OK turns enabled.
    connect(this, &QFileDialog::currentChanged, this, &FolderDialog::CheckFolder);
    connect(this, &QFileDialog::directoryEntered, this, &FolderDialog::CheckFolder);
    if (auto* name = findChild<QLineEdit*>("fileNameEdit"))
        connect(name, &QLineEdit::textChanged, this, &FolderDialog::CheckFolder);
    if (auto* buttons = findChild<QDialogButtonBox*>()) fOk = buttons->button(QDialogButtonBox::Open);
    // fOk stays null when no button is found; accept() then still keeps refused folders out.
    if (fOk != nullptr) fOk->installEventFilter(this);
}

bool FolderDialog::eventFilter(QObject* watched, QEvent* event) {
    // CheckFolder may disable OK, which sends another EnabledChange. The isEnabled() test ignores
    // that one and so stops a recursion.
    if (watched == fOk && event->type() == QEvent::EnabledChange && fOk->isEnabled()) CheckFolder();
    return QFileDialog::eventFilter(watched, event);
}

// The starting folder, set before the dialog shows, gives no signal.
void FolderDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    // Comes after the base class, so that the check sees the dialog as it is shown.
    CheckFolder();
}

QString FolderDialog::ChosenFolder() const {
    const QStringList files = selectedFiles();
    // Empty when nothing is selected, which FolderRefused refuses.
    return files.isEmpty() ? QString() : files.first();
}

void FolderDialog::accept() {
    // Returning without the base call keeps the dialog open, also when the choice was confirmed by
    // some way other than the OK button.
    if (FolderRefused(ChosenFolder().toStdString(), fRefusals, fDrives)) return;
    QFileDialog::accept();
}

// Only ever disables OK: the dialog itself enables it when a folder is chosen.
void FolderDialog::CheckFolder() {
    const QString folder = ChosenFolder();
    if (!FolderRefused(folder.toStdString(), fRefusals, fDrives)) {
        fStatus->setText(folder);
        return;
    }
    // The status line is left as it was and so goes on showing the last folder that was not
    // refused.
    if (fOk != nullptr) fOk->setEnabled(false);
}

bool SelectDirectory(const std::string& caption, std::string& folder, ORBSelDirParams refusals,
                     QWidget* owner) {
    try {
        // Declared before the dialog, which holds a reference to it, so that it is destroyed after
        // the dialog.
        const Platform::SystemDriveInfo drives;
        FolderDialog dialog(owner, QString::fromStdString(caption), refusals, drives);
        dialog.setDirectory(QString::fromStdString(folder));
        if (dialog.exec() != QDialog::Accepted) return false;
        const std::string chosen = dialog.ChosenFolder().toStdString();
        if (chosen.empty()) return false;
        // The one place folder is written: after a cancel, an empty choice or an exception the
        // caller's value is unchanged.
        folder = WithoutSlash(chosen);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace ZEZEVIVE
