// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <memory>

class QWidget;

// Where a form's shadow is drawn: a click-through, see-through window that
// never takes focus. The form shadow component owns one for its whole life;
// GUI thread only.
class ShadowSurface {
public:
    virtual ~ShadowSurface() = default;

    // Shows the surface as close behind form as the platform allows.
    virtual void ShowBehind(QWidget& form) = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    // Keeps the size and the picture.
    virtual void Move(QPoint topLeft) = 0;
    // image is premultiplied ARGB of geometry's size, placed at geometry.
    virtual void SetImage(const QImage& image, const QRect& geometry) = 0;
};

// Stands in where no shadow can be drawn: it keeps the state and shows nothing.
class NullShadowSurface : public ShadowSurface {
public:
    void ShowBehind(QWidget&) override { fVisible = true; }
    void Hide() override { fVisible = false; }
    bool IsVisible() const override { return fVisible; }
    void Move(QPoint) override {}
    void SetImage(const QImage&, const QRect&) override {}

private:
    bool fVisible = false;
};

// A top-level window surface on X11 (the "xcb" platform), where a compositor
// blends it; the null surface everywhere else, Wayland and offscreen among
// them, since they cannot place one window behind another.
std::unique_ptr<ShadowSurface> MakeShadowSurface();
