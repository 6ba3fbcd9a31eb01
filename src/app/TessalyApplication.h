// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <exception>
#include <functional>
#include <string>

#include <QApplication>

// The application object of the program. Every exception that leaves an
// event handler stops here, so that none unwinds through Qt's event loop, and
// goes to the handler that the main window installs; that handler ends the
// program. GUI thread only.
class TessalyApplication : public QApplication {
public:
    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    TessalyApplication(int& argc, char** argv);

    // Without a handler an exception ends the program with its text on
    // standard error.
    void SetExceptionHandler(ExceptionHandler handler);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ExceptionHandler fOnException;
};

// Writes the exception's text to standard error.
void LogException(std::exception_ptr exception);
// Ends the process at once with exit code 1: nothing is saved and no
// destructor runs.
[[noreturn]] void ExitWithFailure();
