// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/VideoPanel.h"

#include <utility>

#include <QMetaObject>
#include <QPainter>

#include "platform/av/FrameImage.h"

// Carries frames from the player's thread to the GUI thread. The surface's calls put the newest
// frame into fNewest under fMutex and queue an update; paintEvent later picks it up, converts it
// and stretches it over the panel. Frames arriving between two paints replace each other, so only
// the last is shown.
class VideoPanel::PanelSurface final : public AV::VideoSurface {
public:
    explicit PanelSurface(VideoPanel& panel) : fPanel(panel) {}

    void present(std::shared_ptr<const AV::Frame> frame) override { fPanel.Present(std::move(frame)); }
    void clear() override { fPanel.Present(nullptr); }
    void repaint() override { fPanel.RequestPaint(); }

private:
    VideoPanel& fPanel;
};

VideoPanel::VideoPanel(QWidget* parent) : QWidget(parent), fSurface(std::make_unique<PanelSurface>(*this)) {
    // The panel paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VideoPanel::~VideoPanel() = default;

AV::VideoSurface* VideoPanel::Surface() {
    return fSurface.get();
}

void VideoPanel::Present(std::shared_ptr<const AV::Frame> frame) {
    {
        const std::lock_guard lock(fMutex);
        fNewest = std::move(frame);
    }
    RequestPaint();
}

void VideoPanel::RequestPaint() {
    // Queued, so the player's thread never touches the widget; dropped with the panel.
    QMetaObject::invokeMethod(
        this, [this] { update(); }, Qt::QueuedConnection);
}

void VideoPanel::paintEvent(QPaintEvent*) {
    std::shared_ptr<const AV::Frame> newest;
    {
        // Only the pointer is copied under the lock, so a slow conversion never holds up Present.
        const std::lock_guard lock(fMutex);
        newest = fNewest;
    }
    // Comparing addresses is enough: fPainted keeps its frame alive, so a new frame cannot reuse
    // the address.
    if (newest != fPainted) {
        fPainted = newest;
        fImage = newest ? FrameImage(*newest, fTransform) : QImage();
    }
    QPainter painter(this);
    if (fImage.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), fImage);
}
