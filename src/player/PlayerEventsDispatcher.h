// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "media/EventsDispatcher.h"
#include "player/IPlayerEventsReceiver.h"

// A player frame's observers: every operation called on it reaches each
// registered receiver once, in list order, with the same arguments. Owned
// by its frame; receivers remove themselves before they are destroyed.
class PlayerEventsDispatcher : public TimeLineEditing::EventsDispatcher<IPlayerEventsReceiver>,
                               public IPlayerEventsReceiver {
public:
    // Each override repeats the interface's signature exactly; with the override keyword, a change
    // made on one side only stops the build instead of silently adding a second, unrelated
    // function.
    void OnPlayerEvent10(TFramePlayer* Sender) override;
    void OnPlayerPaused(TFramePlayer* Sender) override;
    void OnPlayerStopped(TFramePlayer* Sender) override;
    void OnSourceChanged(TFramePlayer* Sender) override;
    void OnControlsUpdated(TFramePlayer* Sender) override;
    // Whoever calls this should set *Handled beforehand: with no receivers registered nothing
    // writes to it, and the caller reads back its own value.
    void OnFullScreenRequest(TFramePlayer* Sender, uint8_t Mode, bool* Handled) override;
    void OnPositionChanged(TFramePlayer* Sender) override;
    void OnInsertSelection(TFramePlayer* Sender, int32_t Index) override;
    void OnDeleteSelection(TFramePlayer* Sender, int32_t Index) override;
    void OnChangeSelection(TFramePlayer* Sender, int32_t Index) override;
    // Acept works both ways, so it needs a starting value too; with no receivers it comes back
    // unchanged.
    void OnChangingSelection(TFramePlayer* Sender, int32_t Index, TORBTLSelChanging ChangeType, int32_t SPos,
                             int32_t EPos, int32_t FIN, int32_t FOUT, bool& Acept) override;
    void OnEndChangingValue(TFramePlayer* Sender) override;
    void OnLastChange(TFramePlayer* Sender) override;
    void OnStillFrameShown(TFramePlayer* Sender) override;
    void OnViewFocusLost(TFramePlayer* Sender) override;
    void OnViewMouseDown(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X, double Y) override;
    // Goes to the receivers within the call, so they have all seen one move before the caller can
    // send the next.
    void OnViewMouseMove(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X, double Y) override;
    void OnViewMouseUp(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X, double Y) override;
    void OnViewMouseDblClick(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X,
                             double Y) override;
    void OnViewChangeBackBuffer(TFramePlayer* Sender, intptr_t hDC) override;
    void OnViewTrackChange(TFramePlayer* Sender, int32_t TrackID, int32_t Operation) override;
    void OnViewTrackCircle(TFramePlayer* Sender, int32_t Type, double CenterX, double CenterY,
                           double Radius) override;
    void OnViewTrackEllipse(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                            double Y2) override;
    void OnViewTrackEllipseInRectangle(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                                       double Y2) override;
    void OnViewTrackLine(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                         double Y2) override;
    void OnViewTrackPie(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                        double Bottom, double StartAngle, double SweepAngle) override;
    void OnViewTrackPoint(TFramePlayer* Sender, int32_t Type, double X, double Y) override;
    // The bytes are borrowed for the length of the call; the dispatcher neither keeps nor frees
    // them.
    void OnViewTrackPolygon(TFramePlayer* Sender, int32_t Type, const uint8_t* Points) override;
    void OnViewTrackPolyline(TFramePlayer* Sender, int32_t Type, const uint8_t* Points) override;
    void OnViewTrackRectangle(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                              double Y2) override;
    void OnViewTrackRectangleFixedAspect(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                                         double Y2) override;
    void OnViewTrackRectangleFixedSize(TFramePlayer* Sender, int32_t Type, double X, double Y) override;
    void OnViewTrackRectangleRotatable(TFramePlayer* Sender, int32_t Type, double CenterX, double CenterY,
                                       double Radius1, double StartAngle, double SweepAngle) override;
    void OnViewTrackRectangleRotatableFixedAspect(TFramePlayer* Sender, int32_t Type, double CenterX,
                                                  double CenterY, double Radius1, double StartAngle,
                                                  double SweepAngle) override;
    void OnViewTrackSector(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                           double Bottom, double StartAngle, double SweepAngle, double Ratio) override;
    void OnViewTrackSimplePie(TFramePlayer* Sender, int32_t Type, double CenterX, double CenterY,
                              double Radius1, double StartAngle, double SweepAngle) override;
    void OnViewTrackSimpleSector(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                                 double Bottom, double StartAngle, double SweepAngle) override;
    // A temporary string may be passed, since it lives until the call has returned and the
    // receivers run within it.
    void OnViewTrackText(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                         double Bottom, const std::string& Text) override;
    void OnViewTrackTextRotatable(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                                  double Bottom, double Angle, const std::string& Text) override;
    void OnViewTrackTrajectoryPolyline(TFramePlayer* Sender, int32_t Type, const uint8_t* Points) override;

private:
    // Two packs are needed because their types differ: Parameters comes from the operation's
    // signature, Arguments from the values at the call. For Sender the first holds TFramePlayer*
    // and the second TFramePlayer*&, and a single pack would fail to deduce. Passing the wrong
    // number of arguments, or types that don't convert, is a compile error at the call below.
    template <class... Parameters, class... Arguments>
    void Forward(void (IPlayerEventsReceiver::*operation)(Parameters...), Arguments&&... arguments) {
        // The arguments are passed as plain lvalues, without std::forward, because the lambda runs
        // once per receiver: if the first were allowed to move from a value, the second would get
        // an emptied one. With two receivers, OnViewTrackPoint(frame, 1, 5, 7) calls each with the
        // same 1, 5, 7. The lambda captures by reference, so it may only be used while Dispatch is
        // running and must not be stored or queued. It returns nothing, which leaves a receiver no
        // way to end the round.
        Dispatch([&](IPlayerEventsReceiver* receiver) { (receiver->*operation)(arguments...); });
    }
};
