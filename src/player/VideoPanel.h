// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <mutex>

#include <QImage>
#include <QWidget>

#include "platform/av/Frame.h"
#include "platform/av/FrameTransform.h"
#include "platform/av/VideoSurface.h"

// The area a video player draws into: the newest picture it presented,
// stretched over the whole panel, black while there is none. The player
// reaches it through Surface() from its own thread and must be given another
// surface before the panel is destroyed; everything else is GUI thread only.
class VideoPanel : public QWidget {
public:
    explicit VideoPanel(QWidget* parent = nullptr);
    ~VideoPanel() override;

    // What to give the player; lives as long as the panel.
    AV::VideoSurface* Surface();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class PanelSurface;

    // Any thread.
    void Present(std::shared_ptr<const AV::Frame> frame);
    void RequestPaint();

    std::mutex fMutex;
    std::shared_ptr<const AV::Frame> fNewest;
    // The frame painted last and its image, so a repaint converts nothing.
    std::shared_ptr<const AV::Frame> fPainted;
    QImage fImage;
    AV::FrameTransform fTransform;
    std::unique_ptr<PanelSurface> fSurface;
};
