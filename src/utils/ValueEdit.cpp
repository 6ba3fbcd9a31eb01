// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ValueEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QSlider>
#include <QSpinBox>

namespace {

// No mouse button sets the slider to the place clicked.
class NoJumpStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::NoButton;
        // Other hints keep the base style's answers, so the slider otherwise behaves as usual.
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

TValueEdit::TValueEdit(QWidget* parent)
    : QWidget(parent), EdEdit(new QSpinBox(this)), TbTrack(new QSlider(Qt::Horizontal, this)) {
    auto* style = new NoJumpStyle;
    // setStyle does not take ownership; as a child of the slider the style is deleted with it.
    style->setParent(TbTrack);
    TbTrack->setStyle(style);
    // A click on the slider leaves the focus in the field, so it does not set off editingFinished
    // there.
    TbTrack->setFocusPolicy(Qt::NoFocus);
    EdEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    EdEdit->installEventFilter(this);
    TbTrack->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TbTrack, 1);
    layout->addWidget(EdEdit);
    SetRange(0, 100);
    // Qt runs slots in the order of their connection, so this one has to be connected before any
    // the window adds.
    connect(TbTrack, &QSlider::valueChanged, this, &TValueEdit::TbTrackChange);
    connect(EdEdit, &QSpinBox::editingFinished, this, &TValueEdit::EdEditExit);
}

void TValueEdit::SetRange(int minimum, int maximum) {
    TbTrack->setRange(minimum, maximum);
    EdEdit->setRange(minimum, maximum);
    // Copied again once both ranges stand, so the field also drops a typed number that the slider
    // has not taken.
    TbTrackChange();
}

void TValueEdit::TbTrackChange() {
    // Setting the value from code does not emit editingFinished, so this does not loop back into
    // EdEditExit.
    EdEdit->setValue(TbTrack->value());
}

// The field then shows what the slider took, also when that was no change.
void TValueEdit::EdEditExit() {
    TbTrack->setValue(EdEdit->value());
    TbTrackChange();
}

bool TValueEdit::EdEditKeyPress(int key) {
    if (key == Qt::Key_Escape) TbTrackChange();
    return key == Qt::Key_Up || key == Qt::Key_Down;
}

void TValueEdit::TrackPressed() {
    if (fTrackPressed) return;
    // Set before the callback, so IsTrackPressed is already true inside it.
    fTrackPressed = true;
    if (OnTrackMouseDown) OnTrackMouseDown();
}

void TValueEdit::TrackReleased() {
    if (!fTrackPressed) return;
    // Cleared before the callback: if the handler hides the slider, the Hide event finds no press
    // and the end is not reported twice.
    fTrackPressed = false;
    if (OnTrackMouseUp) OnTrackMouseUp();
}

// The slider's own press handling starts only on the handle, so the press is
// taken here, before it, for the whole bar.
bool TValueEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EdEdit && event->type() == QEvent::KeyPress)
        return EdEditKeyPress(static_cast<QKeyEvent*>(event)->key());
    if (watched != TbTrack) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) TrackPressed();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) TrackReleased();
            break;
        // Whichever of release, lost mouse or hiding comes first ends the press; the later ones do
        // nothing.
        case QEvent::UngrabMouse:
        case QEvent::Hide:
            TrackReleased();
            break;
        default:
            break;
    }
    // The mouse events are only watched here and still reach the slider, which does the dragging
    // itself.
    return QWidget::eventFilter(watched, event);
}
