// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QTimer>
#include <cstdint>

#include "platform/Types.h"
#include "platform/skin/SkinCustomControl.h"
#include "skinned/BoundlessSliderGeometry.h"
#include "skinned/ControlStyles.h"

class QPainter;
class TNCTBoundlessSliderSkinData;

// How the slider draws its thumb without a skin record: one block with a
// mirrored horizontal gradient, or a row of blocks with vertical gradients.
enum TNCTBlsSliderStyle : uint8_t {
    bsGradient = 0,
    bsThumbs = 1,
};

// A busy indicator that doubles as a progress bar. While Run is on, a timer
// moves a thumb from left to right and wraps it around without end; with
// Progress on it stands still and fills Min..Max up to Position. With its
// "boundlessslider" record it draws the record's thumb over the skin's
// background, else it draws gradients in its colours. Owned by its parent
// widget; GUI thread only.
class TNCTBoundlessSlider : public Skin::SkinCustomControl {
    Q_OBJECT

public:
    explicit TNCTBoundlessSlider(QWidget* parent = nullptr);
    ~TNCTBoundlessSlider() override;

    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& caption);
    TNCTBorderStyle BorderStyle() const { return fBorderStyle; }
    // sFlatRoundRect also clips the control to rounded corners.
    void SetBorderStyle(TNCTBorderStyle style);
    TNCTBlsSliderStyle SliderStyle() const { return fSliderStyle; }
    void SetSliderStyle(TNCTBlsSliderStyle style);
    bool AutoThumbLength() const { return fAutoThumbLength; }
    // Sizes the thumbs style's blocks to the height.
    void SetAutoThumbLength(bool autoLength);
    int32_t ThumbLength() const { return fThumbLength; }
    // At most Width - 2.
    void SetThumbLength(int32_t length);
    int32_t ThumbCount() const { return fThumbCount; }
    void SetThumbCount(int32_t count);
    bool DivideThumb() const { return fDivideThumb; }
    // Skinned: a thumb crossing the right end reappears at the left.
    void SetDivideThumb(bool divide);
    int32_t Interval() const { return fInterval; }
    // Pixels per tick; ignored below 1 and from Width / 2 up, so size the
    // control first.
    void SetInterval(int32_t interval);
    bool Progress() const { return fProgress; }
    // Turning it on stops Run and moves Position to Min.
    void SetProgress(bool progress);
    int32_t Min() const { return fMin; }
    // Ignored unless below Max; the progress position follows into the range.
    void SetMin(int32_t min);
    int32_t Max() const { return fMax; }
    // Ignored unless above Min; the progress position follows into the range.
    void SetMax(int32_t max);
    // The progress value; 0 outside progress mode.
    int32_t Position() const { return fProgress ? fPosition : 0; }
    // Taken only in progress mode and within Min..Max.
    void SetPosition(int32_t position);
    bool Run() const { return fRun; }
    // Starts or stops the ticks; turning it on leaves progress mode and
    // starts the thumb from 0.
    void SetRun(bool run);
    Platform::TColor ColorBorder() const { return fColorBorder; }
    void SetColorBorder(Platform::TColor color);
    Platform::TColor ColorBack() const { return fColorBack; }
    void SetColorBack(Platform::TColor color);
    Platform::TColor ColorThumb() const { return fColorThumb; }
    void SetColorThumb(Platform::TColor color);
    Platform::TColor ColorThumbEnd() const { return fColorThumbEnd; }
    void SetColorThumbEnd(Platform::TColor color);

    // Stops the ticks and hides the thumb at position 0 until the next tick.
    void Clear();

    // Where the running thumb is: the x of its leading edge, or of its centre
    // with a record; the progress value in progress mode.
    int32_t ThumbPosition() const { return fPosition; }
    // The thumb, and the part of it that has wrapped to the left edge.
    TNCTBlsSegment Segment1() const { return fSegment1; }
    TNCTBlsSegment Segment2() const { return fSegment2; }
    bool ThumbVisible() const { return fThumbVisible; }
    const QTimer& Timer() const { return fTimer; }
    // The record's thumb or filled bar as last built; null without a record.
    const QImage& ThumbBitmap() const { return fThumbBitmap; }

    int32_t GetSkinData() override;
    void ChangeSkinData() override;

public slots:
    // One step of the running thumb.
    void Timer1Timer();

protected:
    void CreateControlDefaultImage(QImage& image) const override;
    void CreateControlSkinImage(QImage& image) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The record's margins around the area the thumb runs in.
    struct Margins {
        int32_t left;
        int32_t top;
        int32_t right;
        int32_t bottom;
    };

    void ResizeThumb();
    void CreateThumbBitmap();
    void UpdateRegion();
    void MoveDefaultThumb();
    void MoveSkinThumb(const TNCTBoundlessSliderSkinData& record);
    Margins MarginsOf(const TNCTBoundlessSliderSkinData& record) const;

    // Fills W x H from (X, Y) from to to: mirrored from the middle columns
    // out in bsGradient, where H is the bottom edge, row by row in bsThumbs.
    void DrawGradient(QPainter& painter, Platform::TColor colorFrom, Platform::TColor colorTo, int32_t X,
                      int32_t Y, int32_t W, int32_t H) const;
    void DrawGradientThumb(QPainter& painter, Platform::TColor thumb, Platform::TColor thumbEnd) const;
    void DrawThumbBlocks(QPainter& painter, Platform::TColor thumb, Platform::TColor thumbEnd) const;
    void DrawBorder(QPainter& painter) const;
    // The caption with its top-left corner at (x, y).
    void DrawCaption(QPainter& painter, int32_t x, int32_t y, const QColor& color) const;
    void DrawSkinThumb(QPainter& painter, const TNCTBoundlessSliderSkinData& record) const;

    QString fCaption;
    TNCTBorderStyle fBorderStyle = sRect3D;
    TNCTBlsSliderStyle fSliderStyle = bsGradient;
    bool fRun = false;
    bool fThumbVisible = true;
    bool fAutoThumbLength = true;
    int32_t fThumbLength = 30;
    int32_t fThumbCount = 3;
    bool fDivideThumb = true;
    int32_t fInterval = 2;
    bool fProgress = false;
    int32_t fMin = 0;
    int32_t fMax = 100;
    int32_t fPosition = 0;
    TNCTBlsSegment fSegment1;
    TNCTBlsSegment fSegment2;
    Platform::TColor fColorBorder = Platform::clBtnShadow;
    Platform::TColor fColorBack = Platform::clWindow;
    Platform::TColor fColorThumb = Platform::clBtnShadow;
    Platform::TColor fColorThumbEnd = Platform::clWindow;
    QTimer fTimer;
    QImage fThumbBitmap;
};
