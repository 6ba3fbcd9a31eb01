// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: the head buttons above the line headers.
#include <QToolButton>

#include "platform/ImageList.h"
#include "timeline/TimeLine.h"

QToolButton* TORBTimeLine2::Button(int) const {
    return nullptr;
}
void TORBTimeLine2::SetButtonCount(int) {}
void TORBTimeLine2::SetButtonHint(const QStringList& hints) {
    fButtonHint = hints;
}
void TORBTimeLine2::SetImageList(Platform::ImageList* images) {
    fImageList = images;
}
void TORBTimeLine2::SetShowHint(bool value) {
    fShowHint = value;
}
void TORBTimeLine2::ButtonClick(int) {}
