// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/TessalyApplication.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Wraps Qt's event delivery in a catch-all that reports a stray exception and ends the process. Qt
// keeps the reference to argc, so argc and argv must live as long as the application object.
TessalyApplication::TessalyApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TessalyApplication::SetExceptionHandler(ExceptionHandler handler) {
    fOnException = std::move(handler);
}

bool TessalyApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Runs before the fallback; should the handler return, the exception is still logged and
        // the process still ends.
        if (fOnException) fOnException(std::current_exception());
        LogException(std::current_exception());
        ExitWithFailure();
    }
}

void LogException(std::exception_ptr exception) {
    std::string text = "an exception of an unknown kind";
    try {
        // Rethrowing gives access to the type behind the pointer, which must not be null.
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        text = error.what();
    } catch (...) {
    }
    std::fprintf(stderr, "tessaly: internal error: %s\n", text.c_str());
}

void ExitWithFailure() {
    // Flushes every open output stream, since _Exit need not do so.
    std::fflush(nullptr);
    std::_Exit(1);
}
