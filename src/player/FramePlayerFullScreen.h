// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QPointer>
#include <QRect>
#include <cstdint>
#include <memory>

#include "platform/av/XmlVideoSource.h"

class QLayout;
class QWidget;
class TFramePlayer;

// Moves one player frame at a time into a borderless full-screen window and
// back, keeping playback going across each move. One object serves every
// frame of the process (gFullScreen); it holds no window while idle. GUI
// thread only. Toggle runs the window in a local event loop: the call that
// opened it returns after the window closed and the frame went back.
class TFramePlayerFullScreen {
public:
    TFramePlayerFullScreen();
    ~TFramePlayerFullScreen();
    TFramePlayerFullScreen(const TFramePlayerFullScreen&) = delete;
    TFramePlayerFullScreen& operator=(const TFramePlayerFullScreen&) = delete;

    // Shows the frame full screen, or closes the window when one is shown;
    // a second frame asking meanwhile goes full screen after the first.
    void Toggle(TFramePlayer* frame);
    // The full-screen window exists.
    bool IsActive() const;
    // The full-screen window, null while idle.
    QWidget* Window() const;

private:
    class FullScreenWindow;

    // Where the frame sat in its host: restored when it comes back.
    struct SavedLayout {
        QPointer<QWidget> parent;
        QRect bounds;
        QPointer<QLayout> layout;
        int index = -1;
        int stretch = 0;
        Qt::Alignment alignment;
        int row = 0;
        int column = 0;
        int rowSpan = 1;
        int columnSpan = 1;
        bool statusVisible = false;
        bool positionVisible = false;
        bool controlsVisible = false;
    };

    // Moves the frame into the window and returns when the window closed.
    void ShowFullScreen();
    // The frame back in its host, the window gone, playback resumed.
    void BringBack();
    // The frame's source with its time and state kept, after stopping a
    // search; null without a source.
    std::shared_ptr<AV::XmlVideoSource> KeepSource();
    // The player lets go of the source.
    void ReleaseSource();
    // The kept source back in the player at the kept time.
    void ReattachSource(const std::shared_ptr<AV::XmlVideoSource>& source);
    void SaveLayout();
    void RestoreLayout();
    void CreateWindow();
    void DestroyWindow();
    void MoveIntoWindow();
    // Shows the window and returns when it closed.
    void RunWindow();
    // Starts the source again, playing when it played before the move.
    void Resume();

    std::unique_ptr<FullScreenWindow> fWindow;
    QPointer<TFramePlayer> fFrame;
    QPointer<TFramePlayer> fPendingFrame;
    int32_t fResumeState = 2;
    double fTime = 0;
    SavedLayout fSaved;
};

// The full-screen window's manager of the process; never null.
extern TFramePlayerFullScreen* gFullScreen;
