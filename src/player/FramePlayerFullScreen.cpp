// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/FramePlayerFullScreen.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>
#include <functional>

#include "platform/skin/SkinPanel.h"
#include "player/FramePlayer.h"

// A borderless top-level window that reports its showing and closing;
// Escape closes it. Keys it does not take reach it from the shown frame,
// whose own shortcuts come first.
class TFramePlayerFullScreen::FullScreenWindow : public QWidget {
public:
    // Without a parent it is a window of its own, and while it is open the application's other
    // windows get no input.
    FullScreenWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setObjectName(QStringLiteral("FullScreenWindow"));
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    std::function<void()> OnShow;
    std::function<void()> OnClose;

protected:
    // Runs inside the call that shows the window, so OnShow must be set before that call.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (OnShow) OnShow();
    }
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        if (OnClose) OnClose();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Only plain Escape closes the window; with a modifier it is passed on like any other key.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

namespace {

// The layout under root that holds widget directly; null for none.
QLayout* HoldingLayout(QLayout* root, QWidget* widget) {
    // Also ends the recursion for items that are not layouts, as their layout() is null.
    if (root == nullptr) return nullptr;
    if (root->indexOf(widget) >= 0) return root;
    for (int index = 0; index < root->count(); ++index) {
        if (QLayout* found = HoldingLayout(root->itemAt(index)->layout(), widget)) return found;
    }
    return nullptr;
}

// Idle at the program's end: it holds no window then.
TFramePlayerFullScreen fullScreenManager;

}  // namespace

TFramePlayerFullScreen* gFullScreen = &fullScreenManager;

TFramePlayerFullScreen::TFramePlayerFullScreen() = default;
TFramePlayerFullScreen::~TFramePlayerFullScreen() = default;

// True from CreateWindow to DestroyWindow, which is when UpdateControls offers the exit picture.
bool TFramePlayerFullScreen::IsActive() const {
    return fWindow != nullptr;
}

QWidget* TFramePlayerFullScreen::Window() const {
    return fWindow.get();
}

// The call that opens the window stays in here until it closes: ShowFullScreen runs a nested event
// loop, and BringBack then undoes the move. A second call therefore arrives from inside that loop
// and only closes the window, which lets the first call go on.
void TFramePlayerFullScreen::Toggle(TFramePlayer* frame) {
    if (fFrame != nullptr && fWindow != nullptr && fWindow->isVisible()) {
        // The run below ends, and the call that opened the window brings
        // the frame back; a frame that asked meanwhile goes next.
        fWindow->close();
        // The same frame asking again just leaves full screen; another frame is kept to be shown
        // next.
        if (frame != fFrame) fPendingFrame = frame;
        return;
    }
    fPendingFrame = nullptr;
    // A frame still set here means a run is being opened or wound up, and a second one must not
    // start inside it.
    if (fFrame != nullptr || frame == nullptr) return;
    fFrame = frame;
    ShowFullScreen();
    BringBack();
    // Copied before the members are cleared, and the clearing comes before the nested Toggle,
    // which would otherwise return because fFrame is still set. The QPointer turns null if the
    // waiting frame is destroyed.
    const QPointer<TFramePlayer> pending = fPendingFrame;
    fFrame = nullptr;
    fPendingFrame = nullptr;
    fResumeState = TFramePlayer::kPaused;
    fTime = 0;
    fSaved = SavedLayout();
    if (pending != nullptr) Toggle(pending);
}

// The source is off the frame while the frame changes its parent. It is put back at the saved time
// but not started here: that happens in Resume, when the window shows.
void TFramePlayerFullScreen::ShowFullScreen() {
    const std::shared_ptr<AV::XmlVideoSource> source = KeepSource();
    SaveLayout();
    CreateWindow();
    if (source != nullptr) ReleaseSource();
    MoveIntoWindow();
    if (source != nullptr) ReattachSource(source);
    RunWindow();
}

void TFramePlayerFullScreen::BringBack() {
    // The frame was destroyed during the run, so only the window is left to remove.
    if (fFrame == nullptr) {
        DestroyWindow();
        return;
    }
    // Reads the time and state again, so that playback goes on from where full screen left it.
    const std::shared_ptr<AV::XmlVideoSource> source = KeepSource();
    if (source != nullptr) ReleaseSource();
    // Must precede DestroyWindow: the frame is still a child of the window and would be deleted
    // with it.
    RestoreLayout();
    DestroyWindow();
    if (source != nullptr) ReattachSource(source);
    Resume();
}

// The returned pointer keeps the source alive after the frame lets go of it. The search is stopped
// before the time and state are read. With no source, fTime and fResumeState stay as they are.
std::shared_ptr<AV::XmlVideoSource> TFramePlayerFullScreen::KeepSource() {
    std::shared_ptr<AV::XmlVideoSource> source = fFrame->GetSource();
    if (source == nullptr) return nullptr;
    fFrame->StopSceneSearch();
    fTime = fFrame->GetCurrentTime();
    fResumeState = fFrame->fState;
    return source;
}

void TFramePlayerFullScreen::ReleaseSource() {
    fFrame->SetSource(nullptr);
    fFrame->StartSource();
}

void TFramePlayerFullScreen::ReattachSource(const std::shared_ptr<AV::XmlVideoSource>& source) {
    // The seek comes first, so the frame gets a source that already stands at the saved time.
    source->seek(fTime);
    fFrame->SetSource(source);
}

void TFramePlayerFullScreen::SaveLayout() {
    fSaved = SavedLayout();
    // isHidden() gives the panel's own setting, even if the frame or a parent is not on screen.
    fSaved.statusVisible = !fFrame->pnlStatus->isHidden();
    fSaved.positionVisible = !fFrame->pnlPosition->isHidden();
    fSaved.controlsVisible = !fFrame->pnlControls->isHidden();
    fSaved.parent = fFrame->parentWidget();
    fSaved.bounds = fFrame->geometry();
    if (fSaved.parent == nullptr) return;
    QLayout* layout = HoldingLayout(fSaved.parent->layout(), fFrame);
    if (layout == nullptr) return;
    fSaved.layout = layout;
    // The index, alignment, stretch and grid cell must be read before the frame moves, since the
    // layout forgets them when it loses the widget. When no layout holds the frame, the saved
    // bounds alone bring it back.
    fSaved.index = layout->indexOf(fFrame);
    fSaved.alignment = layout->itemAt(fSaved.index)->alignment();
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) fSaved.stretch = box->stretch(fSaved.index);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->getItemPosition(fSaved.index, &fSaved.row, &fSaved.column, &fSaved.rowSpan, &fSaved.columnSpan);
    }
}

void TFramePlayerFullScreen::RestoreLayout() {
    fFrame->pnlControls->setVisible(fSaved.controlsVisible);
    fFrame->pnlPosition->setVisible(fSaved.positionVisible);
    fFrame->pnlStatus->setVisible(fSaved.statusVisible);
    // The parent comes before the geometry, because the bounds are relative to the parent.
    fFrame->setParent(fSaved.parent);
    fFrame->setGeometry(fSaved.bounds);
    if (auto* box = qobject_cast<QBoxLayout*>(fSaved.layout.data())) {
        box->insertWidget(fSaved.index, fFrame, fSaved.stretch, fSaved.alignment);
    } else if (auto* grid = qobject_cast<QGridLayout*>(fSaved.layout.data())) {
        grid->addWidget(fFrame, fSaved.row, fSaved.column, fSaved.rowSpan, fSaved.columnSpan,
                        fSaved.alignment);
    } else if (fSaved.layout != nullptr) {
        fSaved.layout->addWidget(fFrame);
    }
    // setParent hides a widget, so it has to be shown again.
    fFrame->show();
}

void TFramePlayerFullScreen::CreateWindow() {
    DestroyWindow();
    fWindow = std::make_unique<FullScreenWindow>();
    fWindow->OnShow = [this] { Resume(); };
    // On the frame's screen, and covering it even where no window manager
    // makes the window full screen.
    fWindow->setGeometry(fFrame->screen()->geometry());
}

// The callbacks go first, so nothing calls back into this object while the window is being
// destroyed.
void TFramePlayerFullScreen::DestroyWindow() {
    if (fWindow == nullptr) return;
    fWindow->OnShow = nullptr;
    fWindow->OnClose = nullptr;
    fWindow.reset();
}

void TFramePlayerFullScreen::MoveIntoWindow() {
    // Mode 2 keeps the panels that were visible before; any other mode leaves the picture alone in
    // the window.
    const bool keepPanels = fFrame->fFullScreenMode == 2;
    fFrame->pnlStatus->setVisible(keepPanels && fSaved.statusVisible);
    fFrame->pnlPosition->setVisible(keepPanels && fSaved.positionVisible);
    fFrame->pnlControls->setVisible(keepPanels && fSaved.controlsVisible);
    fFrame->setParent(fWindow.get());
    fWindow->layout()->addWidget(fFrame);
    fFrame->show();
    // A host that destroys the frame meanwhile ends the run.
    QObject::connect(fFrame, &QObject::destroyed, fWindow.get(), &QWidget::close);
}

void TFramePlayerFullScreen::RunWindow() {
    QEventLoop loop;
    // The callback refers to a local loop, so it is cleared again before this method returns.
    fWindow->OnClose = [&loop] { loop.quit(); };
    fWindow->showFullScreen();
    fWindow->raise();
    fWindow->activateWindow();
    // The frame's shortcuts work while the focus is inside it.
    if (fFrame != nullptr) fFrame->setFocus(Qt::ActiveWindowFocusReason);
    // quit() has no effect on a loop that is not running. If the window closed while it was being
    // shown, exec() would never end.
    if (fWindow->isVisible()) loop.exec();
    fWindow->OnClose = nullptr;
}

// Runs when the window shows and again after the frame is back. StartSource takes its cue from the
// end-source actions, so they are set to play or pause by the saved state just for this call, and
// the frame's own value is put back after it.
void TFramePlayerFullScreen::Resume() {
    if (fFrame == nullptr) return;
    const int32_t actions = fFrame->GetEndSourceActions();
    fFrame->SetEndSourceActions(fResumeState == TFramePlayer::kPlaying ? TFramePlayer::kStartPlaying
                                                                       : TFramePlayer::kStartPaused);
    fFrame->StartSource();
    fFrame->SetEndSourceActions(actions);
    fFrame->ShowStillFrame();
    // No button keeps the look of the pointer resting on it before the move.
    for (QToolButton* button : fFrame->pnlControls->findChildren<QToolButton*>()) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
    }
}
