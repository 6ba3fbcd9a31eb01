// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWheelEvent>

#include "app/MainForm.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDEditor.h"

namespace {

using Flag = TEditorRefreshFlags;

// Sees every event of the application before its receiver does; the window
// deletes it before anything the filter calls goes away.
class AppEventFilter : public QObject {
public:
    AppEventFilter(QObject* owner, std::function<bool(QObject*, QEvent*)> filter)
        : QObject(owner), fFilter(std::move(filter)) {
        qApp->installEventFilter(this);
    }
    ~AppEventFilter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return fFilter(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> fFilter;
};

// The first enabled, shown item with the key, depth first in menu order.
QAction* FirstItemWith(const QList<QAction*>& items, const QKeySequence& key) {
    for (QAction* item : items) {
        if (!item->isVisible() || !item->isEnabled()) continue;
        if (item->menu() != nullptr) {
            if (QAction* found = FirstItemWith(item->menu()->actions(), key)) return found;
        } else if (item->shortcut() == key) {
            return item;
        }
    }
    return nullptr;
}

bool IsOwnedBy(const QObject* object, const QObject* owner) {
    for (; object != nullptr; object = object->parent())
        if (object == owner) return true;
    return false;
}

}  // namespace

void TFrmMain::CreateKeyboardHandling() {
    DeclareMenuShortcuts();
    fAppEvents = new AppEventFilter(
        this, [this](QObject* watched, QEvent* event) { return FilterAppEvent(watched, event); });
}

// A key goes first to the focused control and, while unaccepted, on to its
// parents: the tables run once, for the focused control (the window itself
// when nothing has the focus).
bool TFrmMain::FilterAppEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut) return TakeSharedShortcut(watched, event);
    bool handled = false;
    AppEventsMessage(watched, event, handled);
    if (handled) return true;
    QWidget* const focus = QApplication::focusWidget();
    const QObject* const target = focus != nullptr ? focus : this;
    if (watched != target || (focus != nullptr && focus->window() != this)) return false;
    if (event->type() == QEvent::ShortcutOverride && TakesKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) FormShortCut(static_cast<QKeyEvent*>(event), handled);
    return handled;
}

// Qt runs none of several enabled items that share a key: the first in the
// menu bar's order runs.
bool TFrmMain::TakeSharedShortcut(QObject* item, QEvent* shortcut) {
    const auto* const event = static_cast<QShortcutEvent*>(shortcut);
    if (!event->isAmbiguous() || !IsOwnedBy(item, this)) return false;
    QAction* const first = FirstItemWith(MainMenuBar->actions(), event->key());
    if (first == nullptr) return false;
    first->trigger();
    return true;
}

// The canvas's keys, wheel and leave. A press elsewhere while a text is
// edited on the canvas needs nothing here: the canvas's text editor ends the
// edit itself before the press goes on.
void TFrmMain::AppEventsMessage(QObject* receiver, QEvent* message, bool& handled) {
    if (receiver != IvMain) return;
    switch (message->type()) {
        case QEvent::KeyPress:
            if (!fInPlaceTextEdit) handled = CanvasArrowKey(*static_cast<QKeyEvent*>(message));
            break;
        case QEvent::KeyRelease: {
            // Auto-repeated releases are no releases: a held arrow keeps its step open.
            const auto* key = static_cast<QKeyEvent*>(message);
            if (!key->isAutoRepeat() && key->key() == fKeyboardStepKey) EndKeyboardStep();
            break;
        }
        case QEvent::FocusOut:
            EndKeyboardStep();
            break;
        case QEvent::Wheel: {
            // Towards the user zooms in; a sideways turn is no zoom.
            const int turn = static_cast<QWheelEvent*>(message)->angleDelta().y();
            if (turn == 0) break;
            if (turn < 0)
                ZoomInClick();
            else
                ZoomOutClick();
            handled = true;
            break;
        }
        case QEvent::Leave:
            IvMainMouseLeave();
            handled = true;
            break;
        default:
            break;
    }
}

// Moves or resizes the selection by a page pixel inside the keyboard step,
// opened by the first key; the page shows each move at once, the other views
// follow when the step closes.
bool TFrmMain::CanvasArrowKey(const QKeyEvent& key) {
    int32_t dx = 0;
    int32_t dy = 0;
    switch (key.key()) {
        case Qt::Key_Left:
            dx = -1;
            break;
        case Qt::Key_Right:
            dx = 1;
            break;
        case Qt::Key_Up:
            dy = -1;
            break;
        case Qt::Key_Down:
            dy = 1;
            break;
        default:
            return false;
    }
    const bool resize = (key.modifiers() & Qt::ShiftModifier) != 0;
    if (!(resize ? CanResizeSelection() : HasSelection())) return false;
    if (!fKeyboardStepOpen) {
        BeginHistoryStep();
        fKeyboardStepOpen = true;
    }
    if (resize) {
        ResizeSelectionBy(dx, dy);
        fKeyboardStepKey = Qt::Key_Shift;
    } else {
        MoveSelectionBy(dx, dy);
        fKeyboardStepKey = key.key();
    }
    RefreshPageImage(false);
    BeginTrackSelection();
    fEditor->fRefresh.Set({Flag::PageImage, Flag::Selection});
    return true;
}

void TFrmMain::EndKeyboardStep() {
    if (!fKeyboardStepOpen) return;
    fKeyboardStepOpen = false;
    EndHistoryStep();
    UpdateViews(false);
}
