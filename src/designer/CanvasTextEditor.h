// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QPlainTextEdit>

// The words of a text edited right on the page canvas: a plain text field
// with a clear ground over the text's rectangle, in the text's font and
// colour. Enter adds a line. Ctrl+Enter, Escape, losing the focus, being
// hidden and a press anywhere else in the program end it; Finished then
// reports the words once (Escape: the words it began with). While it runs
// every shortcut key comes to it as a plain key press. Owned by the canvas;
// GUI thread only.
class CanvasTextEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CanvasTextEditor(QWidget* canvas);
    ~CanvasTextEditor() override;

    // The font (in control pixels), colour and alignment of the words.
    void SetLook(const QFont& font, const QColor& color, Qt::Alignment alignment);
    // The height its lines take in its font and width now.
    int ContentHeight() const;
    // Space above the lines, so that they stand where the text shows them.
    void SetTopSpace(int pixels);
    // Shows the words and takes the focus.
    void Begin(const QString& words);
    bool IsRunning() const { return fRunning; }
    // Hides the field and reports the words: the edited ones when keep is
    // set, else the ones it began with. Nothing when it is not running.
    void End(bool keep);
    // The words as they stand, with the line ends the first words used.
    QString Words() const;

signals:
    void Finished(const QString& words);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString fOriginal;
    bool fRunning = false;
};
