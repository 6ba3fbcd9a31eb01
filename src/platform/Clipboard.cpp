// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Platform {
namespace {

// Passes raw bytes to and from Qt's clipboard, using the format name as the MIME type. Callers
// reach a port through this one unguarded pointer, so they must allow for null until
// SetClipboardPort has run.
ClipboardPort* gClipboard = nullptr;

}  // namespace

std::optional<std::vector<uint8_t>> QtClipboardPort::GetData(const std::string& format) {
    const QString name = QString::fromStdString(format);
    const QMimeData* const data = QGuiApplication::clipboard()->mimeData();
    // Keeps a missing format apart from one that holds zero bytes, which gives an empty vector.
    if (data == nullptr || !data->hasFormat(name)) return std::nullopt;
    const QByteArray bytes = data->data(name);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void QtClipboardPort::SetData(const std::string& format, const std::vector<uint8_t>& bytes) {
    auto* const data = new QMimeData();
    data->setData(QString::fromStdString(format), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

ClipboardPort* CurrentClipboard() {
    return gClipboard;
}

void SetClipboardPort(ClipboardPort* port) {
    gClipboard = port;
}

}  // namespace Platform
