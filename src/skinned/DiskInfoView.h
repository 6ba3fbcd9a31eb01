// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <cstdint>

#include "platform/skin/SkinCustomControl.h"

// The disc-usage gauge: how much of the target disc the project fills, in
// percent. With its "diskinfoview" record it shows the record's free disc with
// the used disc revealed in a pie that runs clockwise from 9 o'clock; without
// one a green (used) and a red (free) bar. Owned by its parent widget; GUI
// thread only.
class TNCTDiskInfoView : public Skin::SkinCustomControl {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)

public:
    explicit TNCTDiskInfoView(QWidget* parent = nullptr);
    ~TNCTDiskInfoView() override;

    double Value() const { return fValue; }
    // Clamped to 0..100, a NaN taken as 0; rebuilds and repaints unless the
    // value is the one held.
    void SetValue(double value);

    int32_t GetSkinData() override;
    void ChangeSkinData() override;

    // The gauge as last built, drawn at (0, 0) over the base's image: the
    // free disc's size with a record, the control's size without one.
    const QImage& GaugeImage() const { return fImage; }

protected:
    void CreateControlSkinImage(QImage& image) const override;
    void CreateControlDefaultImage(QImage& image) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateImage();
    QImage BuildImage() const;
    QImage BuildSkinImage() const;
    QImage BuildDefaultImage() const;
    void DrawGauge(QImage& image) const;

    double fValue = 0.0;
    // Built lazily as well, when the record appears or goes between a rebuild
    // and a paint (a load under way, the skin data destroyed).
    mutable QImage fImage;
    mutable bool fImageFromSkin = false;
};
