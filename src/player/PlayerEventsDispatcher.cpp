// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/PlayerEventsDispatcher.h"

// Repeats each operation of the receiver interface to the registered receivers. Every method hands
// Forward a pointer to the interface operation of its own name, together with its arguments;
// Forward wraps them in a call that Dispatch makes for each receiver. The pointer refers to a
// virtual function, so the call lands in the receiver's own override. Nothing is filtered, changed
// or stored on the way. Many operations share a signature, so naming the wrong one in a body would
// still compile: the two names must be kept equal.
void PlayerEventsDispatcher::OnPlayerEvent10(TFramePlayer* Sender) {
    Forward(&IPlayerEventsReceiver::OnPlayerEvent10, Sender);
}

void PlayerEventsDispatcher::OnPlayerPaused(TFramePlayer* Sender) {
    Forward(&IPlayerEventsReceiver::OnPlayerPaused, Sender);
}

void PlayerEventsDispatcher::OnPlayerStopped(TFramePlayer* Sender) {
    Forward(&IPlayerEventsReceiver::OnPlayerStopped, Sender);
}

void PlayerEventsDispatcher::OnSourceChanged(TFramePlayer* Sender) {
    // The receivers get only the frame, not the source; what they need to know about the new one
    // they have to ask of Sender.
    Forward(&IPlayerEventsReceiver::OnSourceChanged, Sender);
}

void PlayerEventsDispatcher::OnControlsUpdated(TFramePlayer* Sender) {
    Forward(&IPlayerEventsReceiver::OnControlsUpdated, Sender);
}

void PlayerEventsDispatcher::OnFullScreenRequest(TFramePlayer* Sender, uint8_t Mode, bool* Handled) {
    // The pointer itself is passed on, so all receivers share the caller's one flag. Setting it
    // doesn't end the round: later receivers are still called, can see that the request was taken,
    // and could overwrite the answer.
    Forward(&IPlayerEventsReceiver::OnFullScreenRequest, Sender, Mode, Handled);
}

void PlayerEventsDispatcher::OnPositionChanged(TFramePlayer* Sender) {
    Forward(&IPlayerEventsReceiver::OnPositionChanged, Sender);
}

void PlayerEventsDispatcher::OnInsertSelection(TFramePlayer* Sender, int32_t Index) {
    // Index goes out as it came, with no range check, and each receiver gets the same number even
    // if an earlier one has reacted to the insertion.
    Forward(&IPlayerEventsReceiver::OnInsertSelection, Sender, Index);
}

void PlayerEventsDispatcher::OnDeleteSelection(TFramePlayer* Sender, int32_t Index) {
    // The call doesn't say whether the range still exists at this moment, so a receiver should not
    // take Index as valid for a lookup on the strength of this call alone.
    Forward(&IPlayerEventsReceiver::OnDeleteSelection, Sender, Index);
}

void PlayerEventsDispatcher::OnChangeSelection(TFramePlayer* Sender, int32_t Index) {
    Forward(&IPlayerEventsReceiver::OnChangeSelection, Sender, Index);
}

void PlayerEventsDispatcher::OnChangingSelection(TFramePlayer* Sender, int32_t Index,
                                                 TORBTLSelChanging ChangeType, int32_t SPos, int32_t EPos,
                                                 int32_t FIN, int32_t FOUT, bool& Acept) {
    // Acept stays a reference all the way through Forward, so each receiver reads and writes the
    // caller's variable. With two receivers, the first setting false and the second true, the
    // caller ends up with true: the last write counts. The positions are passed by value, and a
    // receiver can't alter them for the next one.
    Forward(&IPlayerEventsReceiver::OnChangingSelection, Sender, Index, ChangeType, SPos, EPos, FIN, FOUT,
            Acept);
}

void PlayerEventsDispatcher::OnEndChangingValue(TFramePlayer* Sender) {
    Forward(&IPlayerEventsReceiver::OnEndChangingValue, Sender);
}

void PlayerEventsDispatcher::OnLastChange(TFramePlayer* Sender) {
    Forward(&IPlayerEventsReceiver::OnLastChange, Sender);
}

void PlayerEventsDispatcher::OnStillFrameShown(TFramePlayer* Sender) {
    Forward(&IPlayerEventsReceiver::OnStillFrameShown, Sender);
}

void PlayerEventsDispatcher::OnViewFocusLost(TFramePlayer* Sender) {
    Forward(&IPlayerEventsReceiver::OnViewFocusLost, Sender);
}

void PlayerEventsDispatcher::OnViewMouseDown(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X,
                                             double Y) {
    // The coordinates stay doubles, so a position between two picture pixels, as a zoomed view
    // yields, reaches the receivers without rounding.
    Forward(&IPlayerEventsReceiver::OnViewMouseDown, Sender, Button, Shift, X, Y);
}

void PlayerEventsDispatcher::OnViewMouseMove(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X,
                                             double Y) {
    // Runs a full round of receivers for each move it is given, with no merging of close moves, so
    // slow work in one receiver delays the others and the GUI thread.
    Forward(&IPlayerEventsReceiver::OnViewMouseMove, Sender, Button, Shift, X, Y);
}

void PlayerEventsDispatcher::OnViewMouseUp(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X,
                                           double Y) {
    Forward(&IPlayerEventsReceiver::OnViewMouseUp, Sender, Button, Shift, X, Y);
}

void PlayerEventsDispatcher::OnViewMouseDblClick(TFramePlayer* Sender, int32_t Button, int32_t Shift,
                                                 double X, double Y) {
    Forward(&IPlayerEventsReceiver::OnViewMouseDblClick, Sender, Button, Shift, X, Y);
}

void PlayerEventsDispatcher::OnViewChangeBackBuffer(TFramePlayer* Sender, intptr_t hDC) {
    // Only the handle's value is copied; nothing here acquires or releases it, and all receivers
    // are given the same one.
    Forward(&IPlayerEventsReceiver::OnViewChangeBackBuffer, Sender, hDC);
}

void PlayerEventsDispatcher::OnViewTrackChange(TFramePlayer* Sender, int32_t TrackID, int32_t Operation) {
    Forward(&IPlayerEventsReceiver::OnViewTrackChange, Sender, TrackID, Operation);
}

void PlayerEventsDispatcher::OnViewTrackCircle(TFramePlayer* Sender, int32_t Type, double CenterX,
                                               double CenterY, double Radius) {
    // Type precedes the geometry in each of the track shape calls, and the doubles follow in the
    // order of the interface; the arguments are matched by position alone.
    Forward(&IPlayerEventsReceiver::OnViewTrackCircle, Sender, Type, CenterX, CenterY, Radius);
}

void PlayerEventsDispatcher::OnViewTrackEllipse(TFramePlayer* Sender, int32_t Type, double X1, double Y1,
                                                double X2, double Y2) {
    Forward(&IPlayerEventsReceiver::OnViewTrackEllipse, Sender, Type, X1, Y1, X2, Y2);
}

void PlayerEventsDispatcher::OnViewTrackEllipseInRectangle(TFramePlayer* Sender, int32_t Type, double X1,
                                                           double Y1, double X2, double Y2) {
    // Has the same signature as OnViewTrackEllipse, so the operation named here is all that tells
    // a receiver which of the two was meant.
    Forward(&IPlayerEventsReceiver::OnViewTrackEllipseInRectangle, Sender, Type, X1, Y1, X2, Y2);
}

void PlayerEventsDispatcher::OnViewTrackLine(TFramePlayer* Sender, int32_t Type, double X1, double Y1,
                                             double X2, double Y2) {
    Forward(&IPlayerEventsReceiver::OnViewTrackLine, Sender, Type, X1, Y1, X2, Y2);
}

void PlayerEventsDispatcher::OnViewTrackPie(TFramePlayer* Sender, int32_t Type, double Left, double Top,
                                            double Right, double Bottom, double StartAngle,
                                            double SweepAngle) {
    // Bounds come first, then the two angles. All six are doubles, so a changed order here would
    // go unnoticed by the compiler and show up only as a wrong shape in the receivers.
    Forward(&IPlayerEventsReceiver::OnViewTrackPie, Sender, Type, Left, Top, Right, Bottom, StartAngle,
            SweepAngle);
}

void PlayerEventsDispatcher::OnViewTrackPoint(TFramePlayer* Sender, int32_t Type, double X, double Y) {
    Forward(&IPlayerEventsReceiver::OnViewTrackPoint, Sender, Type, X, Y);
}

void PlayerEventsDispatcher::OnViewTrackPolygon(TFramePlayer* Sender, int32_t Type, const uint8_t* Points) {
    // The pointer is passed on, not a copy of the bytes: all receivers read the same memory, which
    // has to stay valid until the last of them has returned.
    Forward(&IPlayerEventsReceiver::OnViewTrackPolygon, Sender, Type, Points);
}

void PlayerEventsDispatcher::OnViewTrackPolyline(TFramePlayer* Sender, int32_t Type, const uint8_t* Points) {
    Forward(&IPlayerEventsReceiver::OnViewTrackPolyline, Sender, Type, Points);
}

void PlayerEventsDispatcher::OnViewTrackRectangle(TFramePlayer* Sender, int32_t Type, double X1, double Y1,
                                                  double X2, double Y2) {
    Forward(&IPlayerEventsReceiver::OnViewTrackRectangle, Sender, Type, X1, Y1, X2, Y2);
}

void PlayerEventsDispatcher::OnViewTrackRectangleFixedAspect(TFramePlayer* Sender, int32_t Type, double X1,
                                                             double Y1, double X2, double Y2) {
    // Takes two corners like the free rectangle; the aspect itself isn't passed, and nothing here
    // checks that the corners keep to it.
    Forward(&IPlayerEventsReceiver::OnViewTrackRectangleFixedAspect, Sender, Type, X1, Y1, X2, Y2);
}

void PlayerEventsDispatcher::OnViewTrackRectangleFixedSize(TFramePlayer* Sender, int32_t Type, double X,
                                                           double Y) {
    Forward(&IPlayerEventsReceiver::OnViewTrackRectangleFixedSize, Sender, Type, X, Y);
}

void PlayerEventsDispatcher::OnViewTrackRectangleRotatable(TFramePlayer* Sender, int32_t Type, double CenterX,
                                                           double CenterY, double Radius1, double StartAngle,
                                                           double SweepAngle) {
    // A rotatable rectangle is described by centre, radius and two angles instead of corners, and
    // shares this list with its fixed-aspect variant below.
    Forward(&IPlayerEventsReceiver::OnViewTrackRectangleRotatable, Sender, Type, CenterX, CenterY, Radius1,
            StartAngle, SweepAngle);
}

void PlayerEventsDispatcher::OnViewTrackRectangleRotatableFixedAspect(TFramePlayer* Sender, int32_t Type,
                                                                      double CenterX, double CenterY,
                                                                      double Radius1, double StartAngle,
                                                                      double SweepAngle) {
    Forward(&IPlayerEventsReceiver::OnViewTrackRectangleRotatableFixedAspect, Sender, Type, CenterX, CenterY,
            Radius1, StartAngle, SweepAngle);
}

void PlayerEventsDispatcher::OnViewTrackSector(TFramePlayer* Sender, int32_t Type, double Left, double Top,
                                               double Right, double Bottom, double StartAngle,
                                               double SweepAngle, double Ratio) {
    // Ratio comes last, after the list that OnViewTrackPie also has; OnViewTrackSimpleSector goes
    // without it.
    Forward(&IPlayerEventsReceiver::OnViewTrackSector, Sender, Type, Left, Top, Right, Bottom, StartAngle,
            SweepAngle, Ratio);
}

void PlayerEventsDispatcher::OnViewTrackSimplePie(TFramePlayer* Sender, int32_t Type, double CenterX,
                                                  double CenterY, double Radius1, double StartAngle,
                                                  double SweepAngle) {
    // Described by centre and one radius, where OnViewTrackPie has four bounds, so the two
    // argument lists can't be exchanged although both end in the same angles.
    Forward(&IPlayerEventsReceiver::OnViewTrackSimplePie, Sender, Type, CenterX, CenterY, Radius1, StartAngle,
            SweepAngle);
}

void PlayerEventsDispatcher::OnViewTrackSimpleSector(TFramePlayer* Sender, int32_t Type, double Left,
                                                     double Top, double Right, double Bottom,
                                                     double StartAngle, double SweepAngle) {
    Forward(&IPlayerEventsReceiver::OnViewTrackSimpleSector, Sender, Type, Left, Top, Right, Bottom,
            StartAngle, SweepAngle);
}

void PlayerEventsDispatcher::OnViewTrackText(TFramePlayer* Sender, int32_t Type, double Left, double Top,
                                             double Right, double Bottom, const std::string& Text) {
    // Forward takes the parameter types from the operation, so Text stays a const reference and
    // isn't copied for each receiver.
    Forward(&IPlayerEventsReceiver::OnViewTrackText, Sender, Type, Left, Top, Right, Bottom, Text);
}

void PlayerEventsDispatcher::OnViewTrackTextRotatable(TFramePlayer* Sender, int32_t Type, double Left,
                                                      double Top, double Right, double Bottom, double Angle,
                                                      const std::string& Text) {
    // Angle stands between the bounds and the text, so Text remains the last argument as in
    // OnViewTrackText.
    Forward(&IPlayerEventsReceiver::OnViewTrackTextRotatable, Sender, Type, Left, Top, Right, Bottom, Angle,
            Text);
}

void PlayerEventsDispatcher::OnViewTrackTrajectoryPolyline(TFramePlayer* Sender, int32_t Type,
                                                           const uint8_t* Points) {
    // Same signature as the polygon and polyline calls, and the same lent pointer: a receiver that
    // wants the points later has to copy them during the call.
    Forward(&IPlayerEventsReceiver::OnViewTrackTrajectoryPolyline, Sender, Type, Points);
}
