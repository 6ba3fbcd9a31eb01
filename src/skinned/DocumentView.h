// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "skinned/RtfLayout.h"
#include "utils/DocumentView.h"

// Rolls an RTF document like film credits over a background picture: the
// text enters from the bottom edge, moves at ScrollSpeed pixels a second
// (upward for a positive speed), and enters again once it has left. The user
// drags it with the left button and changes the speed with the wheel. Words
// are drawn without antialiasing and their white background keyed out, so
// only the glyphs cover the picture. Owned by whoever holds it (the factory's
// pointer); a child of its parent. GUI thread only.
class TNCTDocumentView : public QWidget, public ZEZEVIVE::DocumentView {
    Q_OBJECT

public:
    // The view's cursor numbers in the screen's table: an open hand while
    // rolling, a closed one while dragging.
    static constexpr int32_t kCursorHand = 1;
    static constexpr int32_t kCursorFist = 2;
    // The tick of the scroll timer, in milliseconds.
    static constexpr int kInterval = 25;

    explicit TNCTDocumentView(QWidget* parent = nullptr);
    ~TNCTDocumentView() override;

    QWidget* Widget() override { return this; }
    const std::string& FileName() const override { return fFileName; }
    void SetFileName(const std::string& fileName) override { fFileName = fileName; }
    bool Enabled() const override { return isEnabled(); }
    void SetEnabled(bool enabled) override { setEnabled(enabled); }
    int32_t MaxStep() const override { return fMaxStep; }
    // Values below 1 are refused.
    void SetMaxStep(int32_t maxStep) override;
    int32_t ScrollSpeed() const override { return fScrollSpeed; }
    void SetScrollSpeed(int32_t speed) override { fScrollSpeed = speed; }
    void SetBackground(const QImage& picture) override { SetPictureBack(picture); }

    const QImage& PictureBack() const { return fPictureBack; }
    void SetPictureBack(const QImage& picture);
    // What the view shows until a document is laid out; the background
    // picture takes its place again on the next resize.
    void SetPicture(const QImage& picture);
    // Stretch the background picture to the view, or centre it.
    bool PictureStretch() const { return fPictureStretch; }
    void SetPictureStretch(bool stretch);
    // Kept, nothing uses it; negative values are refused.
    int32_t HideDelay() const { return fHideDelay; }
    void SetHideDelay(int32_t delay);
    // A click, or Execute, gives the view the focus.
    bool ControlScrollSpeedOnClick() const { return fControlScrollSpeedOnClick; }
    void SetControlScrollSpeedOnClick(bool control) { fControlScrollSpeedOnClick = control; }
    bool ControlScrollSpeedOnExecute() const { return fControlScrollSpeedOnExecute; }
    void SetControlScrollSpeedOnExecute(bool control) { fControlScrollSpeedOnExecute = control; }

    void Execute() override;
    void Stop() override;
    void Pause() override;
    void UpdateScrollSpeedOnMouseWheel(int32_t delta) override;
    // One step of the wheel: the speed stops at 0 on the way through it, rests
    // there for one more step, and stays within MaxStep either way.
    void UpdateScrollSpeed(double step);

    // Lays FileName out at the view's width over the background picture and
    // puts its top at the bottom edge; nothing when the file does not exist.
    // A document that fails to read is laid out without text.
    void LoadDocument();
    // Composes the visible part of the text over the background and repaints;
    // the text is drawn in bands of rows, kept while any of their rows shows.
    void Show();

    bool Running() const { return fTimer.isActive(); }
    // The row of the text at the view's top; negative while it enters.
    double ScrollPosition() const { return fPosition; }
    bool LaidOut() const { return fLaidOut; }
    // Rows top to top + count of the laid-out text, black on white, as wide
    // as the view was when laid out; null without text.
    QImage TextRows(int32_t top, int32_t count);
    int32_t TextHeight() const { return fLayout ? fLayout->Height() : 0; }
    // What Show composed last.
    const QImage& ComposedImage() const { return fCompose; }

public slots:
    void TimerEvent();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Resize1();
    // picture stretched over a white image of size, or centred on it.
    QImage Backdrop(const QImage& picture, QSize size) const;
    // The text's band of rows from band * kBandRows, keyed out.
    const QImage& Band(int32_t band);

    std::string fFileName = "License Agreement.rtf";
    QImage fPictureBack;
    QImage fPicture;
    bool fPictureStretch = true;
    int32_t fMaxStep = 30;
    int32_t fScrollSpeed = 5;
    int32_t fHideDelay = 0;
    bool fControlScrollSpeedOnClick = false;
    bool fControlScrollSpeedOnExecute = false;
    double fPosition = 0.0;
    bool fLaidOut = false;
    std::optional<RtfLayout> fLayout;
    std::map<int32_t, QImage> fBands;
    QImage fBackground;
    QImage fCompose;
    QTimer fTimer;
    bool fDragging = false;
    int fDragAnchor = 0;
    int32_t fSavedCursor = 0;
    bool fStoppedAtZero = false;
};

// The real view inside parent, for the About box.
std::unique_ptr<ZEZEVIVE::DocumentView> MakeDocumentView(QWidget* parent);
