// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/ShadowSurface.h"

#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

namespace {

// The shadow as a frameless tool window that paints its picture as it is,
// alpha and all.
class WindowShadowSurface final : public QWidget, public ShadowSurface {
public:
    WindowShadowSurface()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

    void ShowBehind(QWidget& form) override {
        show();
        // No window can be put below a given one, so the form goes on top of
        // its fresh shadow instead.
        form.raise();
    }
    void Hide() override { hide(); }
    bool IsVisible() const override { return isVisible(); }
    void Move(QPoint topLeft) override { move(topLeft); }
    void SetImage(const QImage& image, const QRect& geometry) override {
        fImage = image;
        setGeometry(geometry);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, fImage);
    }

private:
    QImage fImage;
};

}  // namespace

std::unique_ptr<ShadowSurface> MakeShadowSurface() {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return std::make_unique<WindowShadowSurface>();
    return std::make_unique<NullShadowSurface>();
}
