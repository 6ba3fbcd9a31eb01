// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace TestSupport {

// Collects the warnings Qt's log receives for the life of the object; one
// at a time. A missing text of a window shows as such a warning.
class QtWarnings {
public:
    QtWarnings() : fPrevious(qInstallMessageHandler(Collect)) { sCurrent = this; }
    ~QtWarnings() {
        qInstallMessageHandler(fPrevious);
        sCurrent = nullptr;
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    std::vector<std::string> warnings;

private:
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg) sCurrent->warnings.push_back(message.toStdString());
    }

    static inline QtWarnings* sCurrent = nullptr;
    QtMessageHandler fPrevious;
};

}  // namespace TestSupport
