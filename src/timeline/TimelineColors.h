// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>

#include "platform/Types.h"

// The timeline's default colours, one set per kind of item. An item copies
// its set's colours when it is adopted; later changes reach it only when the
// container applies its settings again. Shades are worked out once, when a
// set is made. Values; GUI thread.

// The nine colours of any drawn item: border, back and end-of-gradient
// colours in the normal, selected and disabled states.
class TORBDrawItemColor2 {
public:
    TORBDrawItemColor2();

    Platform::TColor ColorBorder;
    Platform::TColor ColorBorderDisabled;
    Platform::TColor ColorBorderSelected;
    Platform::TColor ColorBack;
    Platform::TColor ColorSelected;
    Platform::TColor ColorDisabled;
    Platform::TColor ColorBackEnd;
    Platform::TColor ColorSelectedEnd;
    Platform::TColor ColorDisabledEnd;
};

// A line: lighter backs, and the colours of its header.
class TORBLineColor2 : public TORBDrawItemColor2 {
public:
    TORBLineColor2();

    Platform::TColor ColorHeadDisabled;
    Platform::TColor ColorHeadSelected;
    Platform::TColor ColorHeadEnd;
    Platform::TColor ColorHeadDisabledEnd;
    Platform::TColor ColorHeadSelectedEnd;
    Platform::TColor ColorHead;
};

// A line group: the colours of its open and closed sign.
class TORBLineGroupColor2 : public TORBDrawItemColor2 {
public:
    TORBLineGroupColor2();

    Platform::TColor ColorImageBack;
    Platform::TColor ColorImageSelect;
    Platform::TColor ColorImage;
};

// An audio selection: the colour of its waveform.
class TORBAudioSelectionColor2 : public TORBDrawItemColor2 {
public:
    TORBAudioSelectionColor2();

    Platform::TColor ColorWaveForm;
};

// An envelope's line and points in their three states.
class TORBEnvelopeColor2 {
public:
    TORBEnvelopeColor2();

    Platform::TColor Color;
    Platform::TColor ColorDisabled;
    Platform::TColor ColorSelected;
    Platform::TColor ColorPoint;
    Platform::TColor ColorPointDisabled;
    Platform::TColor ColorPointSelected;
};

// The colours of a set that tells its owner of every change: each setter
// stores a differing value, then calls OnChange when it is set.
class TORBNotifyingColors {
public:
    std::function<void()> OnChange;

protected:
    void Store(Platform::TColor& field, Platform::TColor value);
};

// The timeline's buttons; a change repaints the timeline.
class TORBButtonColor2 : public TORBNotifyingColors {
public:
    TORBButtonColor2();

    Platform::TColor ActiveBorderColor() const { return fActiveBorderColor; }
    Platform::TColor DownBorderColor() const { return fDownBorderColor; }
    Platform::TColor BorderColor() const { return fBorderColor; }
    Platform::TColor FaceColor() const { return fFaceColor; }
    Platform::TColor ActiveFaceColor() const { return fActiveFaceColor; }
    Platform::TColor DownFaceColor() const { return fDownFaceColor; }
    Platform::TColor EndFaceColor() const { return fEndFaceColor; }
    Platform::TColor EndActiveFaceColor() const { return fEndActiveFaceColor; }
    Platform::TColor EndDownFaceColor() const { return fEndDownFaceColor; }
    void SetActiveBorderColor(Platform::TColor value) { Store(fActiveBorderColor, value); }
    void SetDownBorderColor(Platform::TColor value) { Store(fDownBorderColor, value); }
    void SetBorderColor(Platform::TColor value) { Store(fBorderColor, value); }
    void SetFaceColor(Platform::TColor value) { Store(fFaceColor, value); }
    void SetActiveFaceColor(Platform::TColor value) { Store(fActiveFaceColor, value); }
    void SetDownFaceColor(Platform::TColor value) { Store(fDownFaceColor, value); }
    void SetEndFaceColor(Platform::TColor value) { Store(fEndFaceColor, value); }
    void SetEndActiveFaceColor(Platform::TColor value) { Store(fEndActiveFaceColor, value); }
    void SetEndDownFaceColor(Platform::TColor value) { Store(fEndDownFaceColor, value); }

private:
    Platform::TColor fActiveBorderColor;
    Platform::TColor fDownBorderColor;
    Platform::TColor fBorderColor;
    Platform::TColor fFaceColor;
    Platform::TColor fActiveFaceColor;
    Platform::TColor fDownFaceColor;
    Platform::TColor fEndFaceColor;
    Platform::TColor fEndActiveFaceColor;
    Platform::TColor fEndDownFaceColor;
};

// The timeline's scroll bars; a change has no effect on the drawing.
class TORBScrollColor2 : public TORBNotifyingColors {
public:
    TORBScrollColor2();

    Platform::TColor BorderColor() const { return fBorderColor; }
    Platform::TColor ActBorderColor() const { return fActBorderColor; }
    Platform::TColor FaceColor() const { return fFaceColor; }
    Platform::TColor FaceColorEnd() const { return fFaceColorEnd; }
    Platform::TColor ActFaceColor() const { return fActFaceColor; }
    Platform::TColor ActFaceColorEnd() const { return fActFaceColorEnd; }
    Platform::TColor DownFaceColor() const { return fDownFaceColor; }
    Platform::TColor DownFaceColorEnd() const { return fDownFaceColorEnd; }
    Platform::TColor BackColor() const { return fBackColor; }
    void SetBorderColor(Platform::TColor value) { Store(fBorderColor, value); }
    void SetActBorderColor(Platform::TColor value) { Store(fActBorderColor, value); }
    void SetFaceColor(Platform::TColor value) { Store(fFaceColor, value); }
    void SetFaceColorEnd(Platform::TColor value) { Store(fFaceColorEnd, value); }
    void SetActFaceColor(Platform::TColor value) { Store(fActFaceColor, value); }
    void SetActFaceColorEnd(Platform::TColor value) { Store(fActFaceColorEnd, value); }
    void SetDownFaceColor(Platform::TColor value) { Store(fDownFaceColor, value); }
    void SetDownFaceColorEnd(Platform::TColor value) { Store(fDownFaceColorEnd, value); }
    void SetBackColor(Platform::TColor value) { Store(fBackColor, value); }

private:
    Platform::TColor fBorderColor;
    Platform::TColor fActBorderColor;
    Platform::TColor fFaceColor;
    Platform::TColor fFaceColorEnd;
    Platform::TColor fActFaceColor;
    Platform::TColor fActFaceColorEnd;
    Platform::TColor fDownFaceColor;
    Platform::TColor fDownFaceColorEnd;
    Platform::TColor fBackColor;
};

// All of the timeline's colour sets, the value of its ColorsItems.
class TORBTLColors2 {
public:
    TORBDrawItemColor2 Selection;
    TORBDrawItemColor2 ImageSelection;
    TORBAudioSelectionColor2 AudioSelection;
    TORBEnvelopeColor2 Envelope;
    TORBLineGroupColor2 GroupLine;
    TORBLineColor2 Line;
    TORBButtonColor2 Button;
    TORBScrollColor2 ScrollBar;
};
