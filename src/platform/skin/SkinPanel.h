// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QString>

#include "platform/skin/SkinCustomControl.h"

namespace Skin {

// A skinned panel with a caption bar on top that rolls the panel up to the
// bar and down again: a left click in the bar toggles the state. The caption
// is drawn over the skin record's image, or over a plain bar in the skin's
// colours without one. Owned by its parent widget; GUI thread only.
class SkinPanel : public SkinCustomControl {
    Q_OBJECT

public:
    // The caption bar's height, which is also the rolled-up height.
    static constexpr int kCaptionHeight = 18;

    explicit SkinPanel(QWidget* parent = nullptr);
    ~SkinPanel() override;

    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& caption);
    bool CaptionBold() const { return fCaptionBold; }
    void SetCaptionBold(bool bold);
    // Without the caption bar the panel is a plain skinned bar (a tool bar,
    // a status line): no caption band, and a click does not roll it up.
    bool CaptionMode() const { return fCaptionMode; }
    void SetCaptionMode(bool captionMode);

    bool RollUpState() const { return fRollUpState; }
    // Rolling up remembers the height and shrinks the panel to its caption
    // bar; rolling down gives the remembered height back.
    virtual void SetRollUpState(bool rolledUp);
    // The height the panel has when unrolled.
    int UnrolledHeight() const { return fRollUpState ? fUnrolledHeight : height(); }

protected:
    void CreateControlSkinImage(QImage& image) const override;
    void CreateControlDefaultImage(QImage& image) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void DrawCaption(QImage& image) const;

    QString fCaption;
    bool fCaptionBold = false;
    bool fCaptionMode = true;
    bool fRollUpState = false;
    int fUnrolledHeight = 0;
};

}  // namespace Skin
