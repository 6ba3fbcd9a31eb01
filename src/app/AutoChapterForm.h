// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include <QDialog>

#include "utils/LanguageModule.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TNCTFormShadow;

// The "Chapters Setup" dialog: a chapter every so many minutes, a number of
// chapters spread evenly, or one per file. Made once at start with the main
// window as its owner and reused, so the choice and the numbers stay for the
// next use. The modal result is mrOk or mrCancel. GUI thread only.
class TFrmAutoChapter : public QDialog {
public:
    // What CreateChapters takes: 1 and minutes, 2 and a count, or 0 and 0.
    struct Rule {
        int32_t mode;
        int32_t value;
    };

    explicit TFrmAutoChapter(QWidget* mainForm);

    // Shows each spin box with its label only while its choice is checked.
    void RbClick();
    Rule ChapterRule() const;
    // Esc and the window's close give Cancel.
    void reject() override;

    QRadioButton* RbChaptersInterval;
    QSpinBox* SeChaptersInterval;
    QLabel* LblMinutes;
    QRadioButton* RbChaptersSpread;
    QSpinBox* SeChaptersCount;
    QLabel* LblChapters;
    QRadioButton* RbChaptersFile;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    // Centred on the main window at each showing.
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* Choice(const char* name, int top);
    QSpinBox* Spin(const char* name, int top, int minimum, int maximum);
    QLabel* Unit(const char* name, int top);

    FormTexts fTexts;
    TNCTFormShadow* FormShadow;
};
