// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/FakeDocumentView.h"

#include <filesystem>
#include <utility>

#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

namespace TestSupport {

// Plays a document view in tests without opening any document: setters keep their value and, like
// Execute, Stop and Pause, add a line of text to a list that TakeCalls hands out. Execute takes
// the name set by SetFileName as the loaded document, which the window then paints over the
// background. The window holds a reference to its view, reading its state to paint and passing
// wheel turns back to it, so it must not paint or take events after the view is gone.
class FakeDocumentView::Window : public QWidget {
public:
    Window(FakeDocumentView& view, QWidget* parent) : QWidget(parent), fView(view) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(rect(), fView.fBackground);
        // Nothing loaded yet, so the background stands alone.
        if (fView.fLoaded.empty()) return;
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter,
                         QString::fromStdString(std::filesystem::path(fView.fLoaded).filename().string()));
    }

    void wheelEvent(QWheelEvent* event) override {
        fView.UpdateScrollSpeedOnMouseWheel(event->angleDelta().y());
        event->accept();
    }

private:
    FakeDocumentView& fView;
};

// The window is created with the given parent, which as a Qt parent deletes it; the view keeps a
// plain pointer.
FakeDocumentView::FakeDocumentView(QWidget* parent) : fWindow(new Window(*this, parent)) {}

ZEZEVIVE::DocumentViewFactory FakeDocumentView::Factory(FakeDocumentView*& made) {
    // The caller's pointer is captured by reference, so it must outlive the factory.
    return [&made](QWidget* parent) {
        auto view = std::make_unique<FakeDocumentView>(parent);
        // Taken before ownership passes to the caller; made dangles once that owner destroys the
        // view.
        made = view.get();
        return view;
    };
}

QWidget* FakeDocumentView::Widget() {
    return fWindow;
}

void FakeDocumentView::SetFileName(const std::string& fileName) {
    fFileName = fileName;
    Record("FileName " + fileName);
}

bool FakeDocumentView::Enabled() const {
    return fWindow->isEnabled();
}

void FakeDocumentView::SetEnabled(bool enabled) {
    fWindow->setEnabled(enabled);
    Record(enabled ? "Enabled 1" : "Enabled 0");
}

void FakeDocumentView::SetMaxStep(int32_t maxStep) {
    fMaxStep = maxStep;
    Record("MaxStep " + std::to_string(maxStep));
}

void FakeDocumentView::SetScrollSpeed(int32_t speed) {
    fScrollSpeed = speed;
    Record("ScrollSpeed " + std::to_string(speed));
}

void FakeDocumentView::SetBackground(const QImage& picture) {
    fBackground = picture;
    Record("Background " + std::to_string(picture.width()) + "x" + std::to_string(picture.height()));
    fWindow->update();
}

void FakeDocumentView::Execute() {
    Record("Execute");
    // The call is recorded even when it does nothing. While running, a new file name is not loaded
    // until Stop and another Execute.
    if (fRunning) return;
    fLoaded = fFileName;
    fRunning = true;
    fWindow->update();
}

void FakeDocumentView::Stop() {
    Record("Stop");
    // fLoaded is kept, so the window goes on showing the last document's name.
    fRunning = false;
}

void FakeDocumentView::Pause() {
    Record("Pause");
    // A toggle: a second Pause resumes.
    fRunning = !fRunning;
}

void FakeDocumentView::UpdateScrollSpeedOnMouseWheel(int32_t delta) {
    Record("Wheel " + std::to_string(delta));
}

std::vector<std::string> FakeDocumentView::TakeCalls() {
    // Leaves an empty list behind, so each call returns what was recorded since the one before.
    return std::exchange(fCalls, {});
}

void FakeDocumentView::Record(std::string call) {
    fCalls.push_back(std::move(call));
}

}  // namespace TestSupport
