// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QStringList>

class QDropEvent;
class QWidget;

// Lets a control take files dropped on it from a file manager and hands
// their paths to OnDragFinish. The main window owns one per control that
// imports files (timeline, file list, structure tree). The control is not
// owned; the component only watches its drag events. GUI thread only.
class TNCTDragFiles : public QObject {
    Q_OBJECT

public:
    // (component, paths): the local files of one drop, in the drag's order.
    // The list lives for the call only.
    using TDragFinishEvent = std::function<void(TNCTDragFiles* Sender, const QStringList& str)>;

    explicit TNCTDragFiles(QObject* owner = nullptr);
    ~TNCTDragFiles() override;

    // Null once the control is gone.
    QWidget* GetDragDropComponent() const;
    // Gives the previous control back its own drop handling, then makes
    // control take files; null leaves none. A scroll area takes them on its
    // viewport, where Qt delivers drops. A drag with a local file is taken as
    // a copy and never reaches the control; one without is refused, unless
    // the control took drops of its own before.
    void SetDADComponent(QWidget* control);

    // Without a handler a drop is still taken, and ignored.
    TDragFinishEvent OnDragFinish;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Detach();
    // Local files only, in the drag's order.
    static QStringList LocalFiles(const QDropEvent& event);

    QPointer<QWidget> fTarget;
    // The widget that gets the drags: the target, or its viewport.
    QPointer<QWidget> fReceiver;
    // The receiver's own setting, given back on detach.
    bool fReceiverAcceptedDrops = false;
};
