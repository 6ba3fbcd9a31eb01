// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/CanvasTextEditor.h"

#include <cmath>

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

namespace {

bool IsPress(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::NonClientAreaMouseButtonPress;
}

}  // namespace

CanvasTextEditor::CanvasTextEditor(QWidget* canvas) : QPlainTextEdit(canvas) {
    setObjectName(QStringLiteral("InPlaceTextEditor"));
    setFrameShape(QFrame::NoFrame);
    // Lines wrap, and the canvas lets the field grow with them.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Its own menu would be a press outside the field, which ends the edit.
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    hide();
}

CanvasTextEditor::~CanvasTextEditor() {
    if (fRunning) qApp->removeEventFilter(this);
}

void CanvasTextEditor::SetLook(const QFont& font, const QColor& color, Qt::Alignment alignment) {
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

int CanvasTextEditor::ContentHeight() const {
    qreal height = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        height += blockBoundingRect(block).height();
    return static_cast<int>(std::ceil(height));
}

void CanvasTextEditor::SetTopSpace(int pixels) {
    setViewportMargins(0, pixels, 0, 0);
}

void CanvasTextEditor::Begin(const QString& words) {
    fOriginal = words;
    setPlainText(words);
    fRunning = true;
    qApp->installEventFilter(this);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void CanvasTextEditor::End(bool keep) {
    if (!fRunning) return;
    fRunning = false;
    qApp->removeEventFilter(this);
    const QString words = keep ? Words() : fOriginal;
    // Ended from the keyboard: the canvas keeps the focus rather than the next control.
    if (hasFocus() && parentWidget() != nullptr) parentWidget()->setFocus(Qt::OtherFocusReason);
    hide();
    emit Finished(words);
}

// The field separates lines with LF; texts made elsewhere may use CR LF.
QString CanvasTextEditor::Words() const {
    QString words = toPlainText();
    if (fOriginal.contains(QLatin1String("\r\n"))) words.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return words;
}

bool CanvasTextEditor::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && fRunning) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

// A press on any other widget ends the edit before that widget sees it; the press goes on.
bool CanvasTextEditor::eventFilter(QObject* watched, QEvent* event) {
    if (fRunning && IsPress(event->type())) {
        auto* const widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget != this && !isAncestorOf(widget)) End(true);
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

void CanvasTextEditor::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier) != 0) {
        End(true);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        End(false);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CanvasTextEditor::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    End(true);
}

void CanvasTextEditor::hideEvent(QHideEvent* event) {
    QPlainTextEdit::hideEvent(event);
    End(true);
}
