// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/DragFiles.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

// Accepting file drops for a control comes down to an event filter on the widget that really
// receives the drags. SetDADComponent picks that widget, saves its own drop setting and installs
// the filter; Detach undoes this and also runs on destruction. The filter takes drags that carry
// local files and passes a drop's paths to OnDragFinish.
TNCTDragFiles::TNCTDragFiles(QObject* owner) : QObject(owner) {}

TNCTDragFiles::~TNCTDragFiles() {
    Detach();
}

QWidget* TNCTDragFiles::GetDragDropComponent() const {
    return fTarget;
}

void TNCTDragFiles::SetDADComponent(QWidget* control) {
    // Detaching first matters even for the same control: its own setting is restored before it is
    // read again below, so the true set here is never saved as the control's.
    Detach();
    fTarget = control;
    if (!control) return;
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    fReceiver = area ? area->viewport() : control;
    fReceiverAcceptedDrops = fReceiver->acceptDrops();
    fReceiver->setAcceptDrops(true);
    fReceiver->installEventFilter(this);
}

void TNCTDragFiles::Detach() {
    if (fReceiver) {
        fReceiver->removeEventFilter(this);
        fReceiver->setAcceptDrops(fReceiverAcceptedDrops);
    }
    fReceiver = nullptr;
    fTarget = nullptr;
}

QStringList TNCTDragFiles::LocalFiles(const QDropEvent& event) {
    QStringList files;
    const QMimeData* data = event.mimeData();
    if (!data) return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files.append(url.toLocalFile());
    }
    return files;
}

bool TNCTDragFiles::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != fReceiver ||
        (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)) {
        return QObject::eventFilter(watched, event);
    }
    auto* drag = static_cast<QDropEvent*>(event);
    const QStringList files = LocalFiles(*drag);
    if (files.isEmpty()) {
        // A control that took drops before keeps its own; any other refuses.
        if (fReceiverAcceptedDrops) return false;
        drag->ignore();
        return true;
    }
    drag->setDropAction(Qt::CopyAction);
    // Qt sends the later move and drop events only if the enter event was accepted, so all three
    // pass through here.
    drag->accept();
    // The handler may retarget or delete this component, so nothing of it is
    // touched after the call.
    if (type == QEvent::Drop && OnDragFinish) {
        // A copy runs, because the handler may replace OnDragFinish or delete its owner while it
        // is still executing.
        const TDragFinishEvent handler = OnDragFinish;
        handler(this, files);
    }
    return true;
}
