// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TimelineColors.h"

#include "timeline/TimelineDrawing.h"

using namespace Platform;

// Fills each colour set with its defaults, taken from the platform's named system colours and, for
// lighter surfaces, from ChangeColor with a positive delta. A derived set first gets the common
// item colours from this constructor and then adds or replaces its own. The button and scroll bar
// sets differ in that their setters go through Store, which reports a change to the owner.
TORBDrawItemColor2::TORBDrawItemColor2()
    : ColorBorder(clBtnShadow),
      ColorBorderDisabled(clBtnShadow),
      ColorBorderSelected(clBtnShadow),
      ColorBack(clBtnFace),
      ColorSelected(ChangeColor(clBtnFace, 30)),
      ColorDisabled(clBtnFace),
      ColorBackEnd(clBtnFace),
      ColorSelectedEnd(ChangeColor(clBtnFace, 30)),
      ColorDisabledEnd(clBtnFace) {}

TORBLineColor2::TORBLineColor2()
    : ColorHeadDisabled(clBtnFace),
      ColorHeadSelected(clBtnFace),
      ColorHeadEnd(clBtnFace),
      ColorHeadDisabledEnd(clBtnFace),
      ColorHeadSelectedEnd(clBtnFace),
      ColorHead(clBtnFace) {
    // These fields belong to the base class, so they cannot stand in the initializer list; they
    // are overwritten after the base constructor has set them.
    ColorSelected = ColorSelectedEnd = ChangeColor(clBtnFace, 90);
    ColorBack = ColorBackEnd = ChangeColor(clBtnFace, 30);
    ColorDisabled = ColorDisabledEnd = clBtnFace;
}

TORBLineGroupColor2::TORBLineGroupColor2()
    : ColorImageBack(ChangeColor(clBtnFace, 90)),
      ColorImageSelect(ChangeColor(clBtnFace, 90)),
      ColorImage(clBtnShadow) {}

TORBAudioSelectionColor2::TORBAudioSelectionColor2() : ColorWaveForm(cl3DDkShadow) {}

TORBEnvelopeColor2::TORBEnvelopeColor2()
    : Color(clMaroon),
      ColorDisabled(clBtnShadow),
      ColorSelected(clMaroon),
      ColorPoint(clMaroon),
      ColorPointDisabled(clBtnShadow),
      ColorPointSelected(clMaroon) {}

void TORBNotifyingColors::Store(TColor& field, TColor value) {
    // Setting the same colour again ends here, so it triggers no callback.
    if (field == value) return;
    field = value;
    // The field is written first, so the callback reads the new colour. An empty std::function
    // would throw when called, hence the test.
    if (OnChange) OnChange();
}

TORBButtonColor2::TORBButtonColor2()
    : fActiveBorderColor(clBtnShadow),
      fDownBorderColor(cl3DDkShadow),
      fBorderColor(clBtnShadow),
      fFaceColor(clBtnFace),
      fActiveFaceColor(clBtnFace),
      fDownFaceColor(clBtnFace),
      fEndFaceColor(clBtnFace),
      fEndActiveFaceColor(clBtnFace),
      fEndDownFaceColor(clBtnFace) {}

TORBScrollColor2::TORBScrollColor2()
    : fBorderColor(clBtnShadow),
      fActBorderColor(cl3DDkShadow),
      fFaceColor(clBtnFace),
      fFaceColorEnd(clBtnShadow),
      fActFaceColor(clBtnFace),
      fActFaceColorEnd(clBtnShadow),
      fDownFaceColor(clBtnFace),
      fDownFaceColorEnd(clBtnShadow),
      fBackColor(clWindow) {}
