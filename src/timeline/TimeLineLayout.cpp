// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: the timeline's layout, scroll bars, painting and ruler callbacks.
#include <QPaintEvent>
#include <QResizeEvent>

#include "timeline/TimeLine.h"

void TORBTimeLine2::IsHeadChange() {}
void TORBTimeLine2::SetVScrolParameter() {}
void TORBTimeLine2::SetHScrolParameter() {}
void TORBTimeLine2::HScrollChange() {}
void TORBTimeLine2::SetShowVScrol(TORBTLScrollVisible value) {
    fShowVScrol = value;
}
void TORBTimeLine2::SetShowHScrol(TORBTLScrollVisible value) {
    fShowHScrol = value;
}
void TORBTimeLine2::ChangeArea() {}
void TORBTimeLine2::ChangeFullLine() {}
void TORBTimeLine2::ScrollingScale() {}
void TORBTimeLine2::RedrawLines() {}
void TORBTimeLine2::Resize() {}
void TORBTimeLine2::SetEnabled(bool value) {
    setEnabled(value);
}
void TORBTimeLine2::SetSkinData(Skin::SkinData* skinData) {
    SkinCustomControl::SetSkinData(skinData);
}
void TORBTimeLine2::ChangeSkinData() {
    SkinCustomControl::ChangeSkinData();
}
void TORBTimeLine2::paintEvent(QPaintEvent*) {}
void TORBTimeLine2::resizeEvent(QResizeEvent*) {}
