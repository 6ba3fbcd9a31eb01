// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "skinned/ControlStyles.h"

// Declares the calls by which a player frame reports to whatever watches it. All operations are
// pure virtual, so a concrete receiver has to define the full set, with empty bodies for events it
// doesn't need. Each call names the sending frame first, which lets one receiver watch several
// frames and tell them apart. They return nothing; a receiver can answer only through the flags
// lent by OnFullScreenRequest and OnChangingSelection. PlayerEventsDispatcher implements the same
// interface to pass each call on, so an operation added here needs an override there too.
class TFramePlayer;

// What a player frame tells its observers: the player's events, a new
// source, refreshed controls, full-screen requests, changes of the position
// bar and its ranges, a still frame shown, and the image view's mouse and
// tracking events. The frame sends each on the GUI thread, itself first.
// Receivers are not deleted through this interface.
class IPlayerEventsReceiver {
public:
    virtual void OnPlayerEvent10(TFramePlayer* Sender) = 0;
    virtual void OnPlayerPaused(TFramePlayer* Sender) = 0;
    virtual void OnPlayerStopped(TFramePlayer* Sender) = 0;
    virtual void OnSourceChanged(TFramePlayer* Sender) = 0;
    virtual void OnControlsUpdated(TFramePlayer* Sender) = 0;
    // Mode 2: about to enter, 1: about to leave, 0: done; a receiver that
    // sets *Handled takes the toggle over.
    virtual void OnFullScreenRequest(TFramePlayer* Sender, uint8_t Mode, bool* Handled) = 0;
    virtual void OnPositionChanged(TFramePlayer* Sender) = 0;
    virtual void OnInsertSelection(TFramePlayer* Sender, int32_t Index) = 0;
    virtual void OnDeleteSelection(TFramePlayer* Sender, int32_t Index) = 0;
    // Carries just the index, unlike OnChangingSelection, which also brings positions; a receiver
    // that needs the range's bounds has to get them elsewhere.
    virtual void OnChangeSelection(TFramePlayer* Sender, int32_t Index) = 0;
    // Acept is the position bar's own flag.
    virtual void OnChangingSelection(TFramePlayer* Sender, int32_t Index, TORBTLSelChanging ChangeType,
                                     int32_t SPos, int32_t EPos, int32_t FIN, int32_t FOUT, bool& Acept) = 0;
    virtual void OnEndChangingValue(TFramePlayer* Sender) = 0;
    virtual void OnLastChange(TFramePlayer* Sender) = 0;
    virtual void OnStillFrameShown(TFramePlayer* Sender) = 0;
    virtual void OnViewFocusLost(TFramePlayer* Sender) = 0;
    // Button, Shift, X and Y have the types and order of ImageView::MouseEvent, where the codes
    // are bits and the point is in picture pixels: Ctrl with Alt gives Shift 2 + 4 = 6.
    virtual void OnViewMouseDown(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X, double Y) = 0;
    // ImageView fills the button of a move with the set of buttons held, so it can be 0 while
    // hovering or a sum such as 3 for left and right together.
    virtual void OnViewMouseMove(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X, double Y) = 0;
    virtual void OnViewMouseUp(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X, double Y) = 0;
    virtual void OnViewMouseDblClick(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X,
                                     double Y) = 0;
    // The handle travels as a pointer-sized integer, which keeps platform headers out of this
    // interface.
    virtual void OnViewChangeBackBuffer(TFramePlayer* Sender, intptr_t hDC) = 0;
    virtual void OnViewTrackChange(TFramePlayer* Sender, int32_t TrackID, int32_t Operation) = 0;
    virtual void OnViewTrackCircle(TFramePlayer* Sender, int32_t Type, double CenterX, double CenterY,
                                   double Radius) = 0;
    virtual void OnViewTrackEllipse(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                                    double Y2) = 0;
    virtual void OnViewTrackEllipseInRectangle(TFramePlayer* Sender, int32_t Type, double X1, double Y1,
                                               double X2, double Y2) = 0;
    virtual void OnViewTrackLine(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                                 double Y2) = 0;
    // Six doubles in a row: the compiler can't notice a bound swapped with an angle, so
    // implementations must keep this exact order.
    virtual void OnViewTrackPie(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                                double Bottom, double StartAngle, double SweepAngle) = 0;
    virtual void OnViewTrackPoint(TFramePlayer* Sender, int32_t Type, double X, double Y) = 0;
    // Points is a bare byte pointer with no count beside it, so the receiver must know the layout
    // and the end of the data from outside this call.
    virtual void OnViewTrackPolygon(TFramePlayer* Sender, int32_t Type, const uint8_t* Points) = 0;
    virtual void OnViewTrackPolyline(TFramePlayer* Sender, int32_t Type, const uint8_t* Points) = 0;
    virtual void OnViewTrackRectangle(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                                      double Y2) = 0;
    virtual void OnViewTrackRectangleFixedAspect(TFramePlayer* Sender, int32_t Type, double X1, double Y1,
                                                 double X2, double Y2) = 0;
    // One point and no second corner, unlike the calls for the plain and fixed-aspect rectangles;
    // the size isn't part of the call.
    virtual void OnViewTrackRectangleFixedSize(TFramePlayer* Sender, int32_t Type, double X, double Y) = 0;
    virtual void OnViewTrackRectangleRotatable(TFramePlayer* Sender, int32_t Type, double CenterX,
                                               double CenterY, double Radius1, double StartAngle,
                                               double SweepAngle) = 0;
    virtual void OnViewTrackRectangleRotatableFixedAspect(TFramePlayer* Sender, int32_t Type, double CenterX,
                                                          double CenterY, double Radius1, double StartAngle,
                                                          double SweepAngle) = 0;
    virtual void OnViewTrackSector(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                                   double Bottom, double StartAngle, double SweepAngle, double Ratio) = 0;
    virtual void OnViewTrackSimplePie(TFramePlayer* Sender, int32_t Type, double CenterX, double CenterY,
                                      double Radius1, double StartAngle, double SweepAngle) = 0;
    virtual void OnViewTrackSimpleSector(TFramePlayer* Sender, int32_t Type, double Left, double Top,
                                         double Right, double Bottom, double StartAngle,
                                         double SweepAngle) = 0;
    // Text is only lent by reference; a receiver that needs it after the call should keep its own
    // copy.
    virtual void OnViewTrackText(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                                 double Bottom, const std::string& Text) = 0;
    virtual void OnViewTrackTextRotatable(TFramePlayer* Sender, int32_t Type, double Left, double Top,
                                          double Right, double Bottom, double Angle,
                                          const std::string& Text) = 0;
    virtual void OnViewTrackTrajectoryPolyline(TFramePlayer* Sender, int32_t Type, const uint8_t* Points) = 0;

protected:
    // Protected and not virtual: deleting through an IPlayerEventsReceiver pointer doesn't
    // compile, so a receiver's lifetime stays with the code that knows its concrete type.
    ~IPlayerEventsReceiver() = default;
};
