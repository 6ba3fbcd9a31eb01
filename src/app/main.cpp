// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <exception>

#include "app/AppForms.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "app/TessalyApplication.h"
#include "platform/Clipboard.h"
#include "platform/ShellPorts.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/SystemAudioOutput.h"
#include "skinned/OwnSkinRecordFactory.h"
#include "utils/MessageDlg.h"

namespace {

// An error before the main window runs: the box with the error's text.
void ShowStartupError(std::exception_ptr exception) {
    LogException(exception);
    try {
        // An exception_ptr cannot be inspected as it is, so it is thrown again and caught by type;
        // anything not derived from std::exception carries no text and gives an empty box.
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        ShowMessageDlg(error.what(), mtError, MsgDlgButtons({mbOK}));
    } catch (...) {
        ShowMessageDlg("", mtError, MsgDlgButtons({mbOK}));
    }
}

}  // namespace

// The exit code is 0 once the event loop has ended, whatever exec returned, and 1 when an
// exception reached the catch below.
int main(int argc, char** argv) {
    TessalyApplication application(argc, argv);
    try {
        AV::SetBackend(AV::MakeDefaultBackend(AV::MakeSystemAudioOutput));
        Formmain::Initialize();
        // Static because its address stays registered after the try block, where the clipboard
        // port's is withdrawn.
        static const OwnSkinRecordFactory ownRecords;
        Skin::SetRecordFactory(&ownRecords);
        Platform::QtClipboardPort clipboard;
        Platform::SetClipboardPort(&clipboard);
        Platform::QtFileDialogPort fileDialogs;
        TApplicationForms forms(QCoreApplication::applicationFilePath().toStdString(), &fileDialogs);
        application.SetExceptionHandler(
            [&forms](std::exception_ptr exception) { forms.Main().AppEventsException(exception); });
        forms.Main().show();
        QApplication::exec();
        // The handler refers to forms and the clipboard port is a local too, so both registrations
        // go before the block ends and destroys them.
        application.SetExceptionHandler(nullptr);
        Platform::SetClipboardPort(nullptr);
        return 0;
    } catch (...) {
        ShowStartupError(std::current_exception());
        return 1;
    }
}
