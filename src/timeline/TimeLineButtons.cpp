// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The head buttons above the line headers: their number, hints and images,
// and what a click does.
#include <QIcon>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>

#include "platform/ImageList.h"
#include "timeline/TimeLine.h"

// Keeps the head buttons in step with a count, a list of hints and an image list, and turns clicks
// into view changes. A change to one of these ends in a pass over the buttons, where position i
// takes hint i and image i. A click reports the position its button was made with, which stays
// true because SetButtonCount adds and removes at the end of the list.
QToolButton* TORBTimeLine2::Button(int index) const {
    return index >= 0 && index < ButtonCount() ? fButtons[static_cast<size_t>(index)] : nullptr;
}

void TORBTimeLine2::SetButtonCount(int value) {
    value = std::max(value, 0);
    if (value == ButtonCount()) return;
    while (ButtonCount() < value) {
        // The click handler copies this number, so growing from 2 buttons to 4 makes buttons that
        // report 2 and 3.
        const int tag = ButtonCount();
        auto* button = new QToolButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, tag] { ButtonClick(tag); });
        button->show();
        fButtons.push_back(button);
    }
    while (ButtonCount() > value) {
        QToolButton* last = fButtons.back();
        fButtons.pop_back();
        delete last;
    }
    // New buttons start bare, and the widths depend on the count: a head of 100 is shared by three
    // buttons as 33, 33 and 34.
    ShowButtonHints();
    ShowButtonImages();
    Relayout();
    update();
}

void TORBTimeLine2::SetButtonHint(const QStringList& hints) {
    fButtonHint = hints;
    ShowButtonHints();
}

// A button without a line of its own gets no hint.
void TORBTimeLine2::ShowButtonHints() {
    for (int i = 0; i < ButtonCount(); ++i)
        fButtons[static_cast<size_t>(i)]->setToolTip(fShowHint && i < fButtonHint.size() ? fButtonHint[i]
                                                                                         : QString());
}

void TORBTimeLine2::SetShowHint(bool value) {
    if (value == fShowHint) return;
    fShowHint = value;
    fContainer->SetShowHint(value);
    ShowButtonHints();
}

void TORBTimeLine2::SetImageList(Platform::ImageList* images) {
    if (images == fImageList) return;
    if (fImageList) {
        // Both links to the old list must go, or it would go on refreshing buttons that now show
        // another list.
        disconnect(fImagesChanged);
        disconnect(fImageList, &QObject::destroyed, this, nullptr);
    }
    fImageList = images;
    if (images != nullptr) {
        fImagesChanged = connect(images, &Platform::ImageList::changed, this, [this] { ShowButtonImages(); });
        // The pointer is already null when the list says it goes.
        connect(images, &QObject::destroyed, this, [this] { ShowButtonImages(); });
    }
    ShowButtonImages();
}

// Button i shows image i; without one it shows none.
void TORBTimeLine2::ShowButtonImages() {
    for (int i = 0; i < ButtonCount(); ++i) {
        QToolButton& button = *fButtons[static_cast<size_t>(i)];
        const QImage image = fImageList ? fImageList->Image(i) : QImage();
        button.setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
        if (!image.isNull()) button.setIconSize(image.size());
    }
}

void TORBTimeLine2::ButtonClick(int index) {
    // A handler replaces the built-in zooms entirely; without one, buttons from index 3 on do
    // nothing.
    if (fOnButtonClick) {
        fOnButtonClick(this, index);
        return;
    }
    switch (index) {
        case 0:
            ZoomIn();
            break;
        case 1:
            ZoomOut();
            break;
        case 2:
            ZoomFull();
            break;
        default:
            break;
    }
}
