// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "player/IPlayerEventsReceiver.h"

namespace PlayerTest {

using Platform::NumberText;

// Stands for the sending frame; never dereferenced.
inline TFramePlayer* Frame() {
    // As the function is inline, this static is one object for the whole program, so every test
    // file gets the same address. That lets a call made with Frame() match a receiver built with
    // the default frame.
    static int frame = 0;
    return reinterpret_cast<TFramePlayer*>(&frame);
}

// Being inline, the array has a single address in all files that include this header. Text(const
// uint8_t*) relies on that, because it recognises the array by address.
inline constexpr uint8_t kPoints[] = {5, 6, 7};

// Record picks one of the Text overloads by the type of each argument. For built-in types a
// template finds only the overloads declared above it, so one for a new argument type has to stand
// before the class.
inline std::string Text(int32_t value) {
    return NumberText(value);
}
// The cast sends a uint8_t through the same NumberText call as an int32_t, so a mode is written as
// a number and not as a character.
inline std::string Text(uint8_t value) {
    return NumberText(static_cast<int32_t>(value));
}
// Needs intptr_t to be a different type from int32_t, as on 64-bit platforms. There it passes a
// handle on at full width instead of narrowing it.
inline std::string Text(intptr_t value) {
    return NumberText(value);
}
inline std::string Text(double value) {
    return NumberText(value);
}
// The change type is written as its number, so an expected line has to hold the number and not the
// enumerator's name.
inline std::string Text(TORBTLSelChanging value) {
    return NumberText(static_cast<int32_t>(value));
}
// Without this overload a bool would be promoted to int32_t and written as a number.
inline std::string Text(bool value) {
    return value ? "true" : "false";
}
// Writes the value pointed to, so the pointer must not be null. Without this overload the pointer
// itself would convert to bool and read "true" for every valid address.
inline std::string Text(const bool* value) {
    return Text(*value);
}
// Compares addresses and reads no points. Another array that also holds 5, 6, 7 gives "other
// points", and so does a null pointer.
inline std::string Text(const uint8_t* points) {
    return points == kPoints ? "points 5" : "other points";
}
// The quotes keep an empty text visible in the line and show where a text with spaces begins and
// ends. Quotes inside the value are not escaped.
inline std::string Text(const std::string& value) {
    return "\"" + value + "\"";
}

// Writes every call it receives, with its name first, into a shared list.
class RecordingReceiver : public IPlayerEventsReceiver {
public:
    // Calls from frame read "frame", from any other sender "another sender".
    RecordingReceiver(std::string name, std::shared_ptr<std::vector<std::string>> calls,
                      TFramePlayer* frame = Frame())
        : fName(std::move(name)), fCalls(std::move(calls)), fFrame(frame) {}
    virtual ~RecordingReceiver() = default;

    // Whether it answers a full-screen request as handled.
    bool handlesFullScreen = true;
    // Runs inside OnPositionChanged, after the call is written.
    std::function<void(RecordingReceiver&)> onPositionChanged;

    // Handlers that get only a sender add nothing after it: a receiver named "a" writes "a
    // OnPlayerEvent10 frame" here.
    void OnPlayerEvent10(TFramePlayer* Sender) override { Record("OnPlayerEvent10", Sender); }
    void OnPlayerPaused(TFramePlayer* Sender) override { Record("OnPlayerPaused", Sender); }
    void OnPlayerStopped(TFramePlayer* Sender) override { Record("OnPlayerStopped", Sender); }
    void OnSourceChanged(TFramePlayer* Sender) override { Record("OnSourceChanged", Sender); }
    void OnControlsUpdated(TFramePlayer* Sender) override { Record("OnControlsUpdated", Sender); }
    void OnFullScreenRequest(TFramePlayer* Sender, uint8_t Mode, bool* Handled) override {
        // Written before the answer is given, so the line shows what *Handled held on entry. A
        // request that arrives with false reads "false" even when it is then answered with true.
        Record("OnFullScreenRequest", Sender, Mode, Handled);
        // When the switch is off, *Handled is left as it came and not cleared, so a true that was
        // already there stays.
        if (handlesFullScreen) *Handled = true;
    }
    void OnPositionChanged(TFramePlayer* Sender) override {
        // Writing first keeps the list in order: whatever calls the callback sets off are listed
        // after this one.
        Record("OnPositionChanged", Sender);
        // Calling an empty std::function throws, so a receiver without a callback has to skip it.
        if (onPositionChanged) onPositionChanged(*this);
    }
    void OnInsertSelection(TFramePlayer* Sender, int32_t Index) override {
        Record("OnInsertSelection", Sender, Index);
    }
    void OnDeleteSelection(TFramePlayer* Sender, int32_t Index) override {
        Record("OnDeleteSelection", Sender, Index);
    }
    void OnChangeSelection(TFramePlayer* Sender, int32_t Index) override {
        Record("OnChangeSelection", Sender, Index);
    }
    void OnChangingSelection(TFramePlayer* Sender, int32_t Index, TORBTLSelChanging ChangeType, int32_t SPos,
                             int32_t EPos, int32_t FIN, int32_t FOUT, bool& Acept) override {
        // The line has to be written before Acept changes: it shows the value passed in, while the
        // caller gets false back through the reference.
        Record("OnChangingSelection", Sender, Index, ChangeType, SPos, EPos, FIN, FOUT, Acept);
        Acept = false;
    }
    void OnEndChangingValue(TFramePlayer* Sender) override { Record("OnEndChangingValue", Sender); }
    void OnLastChange(TFramePlayer* Sender) override { Record("OnLastChange", Sender); }
    void OnStillFrameShown(TFramePlayer* Sender) override { Record("OnStillFrameShown", Sender); }
    void OnViewFocusLost(TFramePlayer* Sender) override { Record("OnViewFocusLost", Sender); }
    void OnViewMouseDown(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X, double Y) override {
        Record("OnViewMouseDown", Sender, Button, Shift, X, Y);
    }
    void OnViewMouseMove(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X, double Y) override {
        Record("OnViewMouseMove", Sender, Button, Shift, X, Y);
    }
    void OnViewMouseUp(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X, double Y) override {
        Record("OnViewMouseUp", Sender, Button, Shift, X, Y);
    }
    void OnViewMouseDblClick(TFramePlayer* Sender, int32_t Button, int32_t Shift, double X,
                             double Y) override {
        Record("OnViewMouseDblClick", Sender, Button, Shift, X, Y);
    }
    // The handle is only written as a number, so a test can pass any value for it.
    void OnViewChangeBackBuffer(TFramePlayer* Sender, intptr_t hDC) override {
        Record("OnViewChangeBackBuffer", Sender, hDC);
    }
    void OnViewTrackChange(TFramePlayer* Sender, int32_t TrackID, int32_t Operation) override {
        Record("OnViewTrackChange", Sender, TrackID, Operation);
    }
    void OnViewTrackCircle(TFramePlayer* Sender, int32_t Type, double CenterX, double CenterY,
                           double Radius) override {
        Record("OnViewTrackCircle", Sender, Type, CenterX, CenterY, Radius);
    }
    void OnViewTrackEllipse(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                            double Y2) override {
        Record("OnViewTrackEllipse", Sender, Type, X1, Y1, X2, Y2);
    }
    void OnViewTrackEllipseInRectangle(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                                       double Y2) override {
        Record("OnViewTrackEllipseInRectangle", Sender, Type, X1, Y1, X2, Y2);
    }
    void OnViewTrackLine(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                         double Y2) override {
        Record("OnViewTrackLine", Sender, Type, X1, Y1, X2, Y2);
    }
    void OnViewTrackPie(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                        double Bottom, double StartAngle, double SweepAngle) override {
        Record("OnViewTrackPie", Sender, Type, Left, Top, Right, Bottom, StartAngle, SweepAngle);
    }
    void OnViewTrackPoint(TFramePlayer* Sender, int32_t Type, double X, double Y) override {
        Record("OnViewTrackPoint", Sender, Type, X, Y);
    }
    // The line reads "points 5" only if the caller hands on the address of kPoints itself; a copy
    // of the array made on the way shows as "other points".
    void OnViewTrackPolygon(TFramePlayer* Sender, int32_t Type, const uint8_t* Points) override {
        Record("OnViewTrackPolygon", Sender, Type, Points);
    }
    void OnViewTrackPolyline(TFramePlayer* Sender, int32_t Type, const uint8_t* Points) override {
        Record("OnViewTrackPolyline", Sender, Type, Points);
    }
    void OnViewTrackRectangle(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                              double Y2) override {
        Record("OnViewTrackRectangle", Sender, Type, X1, Y1, X2, Y2);
    }
    void OnViewTrackRectangleFixedAspect(TFramePlayer* Sender, int32_t Type, double X1, double Y1, double X2,
                                         double Y2) override {
        Record("OnViewTrackRectangleFixedAspect", Sender, Type, X1, Y1, X2, Y2);
    }
    void OnViewTrackRectangleFixedSize(TFramePlayer* Sender, int32_t Type, double X, double Y) override {
        Record("OnViewTrackRectangleFixedSize", Sender, Type, X, Y);
    }
    void OnViewTrackRectangleRotatable(TFramePlayer* Sender, int32_t Type, double CenterX, double CenterY,
                                       double Radius1, double StartAngle, double SweepAngle) override {
        Record("OnViewTrackRectangleRotatable", Sender, Type, CenterX, CenterY, Radius1, StartAngle,
               SweepAngle);
    }
    void OnViewTrackRectangleRotatableFixedAspect(TFramePlayer* Sender, int32_t Type, double CenterX,
                                                  double CenterY, double Radius1, double StartAngle,
                                                  double SweepAngle) override {
        Record("OnViewTrackRectangleRotatableFixedAspect", Sender, Type, CenterX, CenterY, Radius1,
               StartAngle, SweepAngle);
    }
    // Ratio comes last, so this line has one value more than that of OnViewTrackSimpleSector,
    // whose arguments are otherwise the same.
    void OnViewTrackSector(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                           double Bottom, double StartAngle, double SweepAngle, double Ratio) override {
        Record("OnViewTrackSector", Sender, Type, Left, Top, Right, Bottom, StartAngle, SweepAngle, Ratio);
    }
    void OnViewTrackSimplePie(TFramePlayer* Sender, int32_t Type, double CenterX, double CenterY,
                              double Radius1, double StartAngle, double SweepAngle) override {
        Record("OnViewTrackSimplePie", Sender, Type, CenterX, CenterY, Radius1, StartAngle, SweepAngle);
    }
    void OnViewTrackSimpleSector(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                                 double Bottom, double StartAngle, double SweepAngle) override {
        Record("OnViewTrackSimpleSector", Sender, Type, Left, Top, Right, Bottom, StartAngle, SweepAngle);
    }
    // The parameter Text hides the Text functions within this body. The conversion works because
    // it happens in Record, where the name still means the overloads.
    void OnViewTrackText(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                         double Bottom, const std::string& Text) override {
        Record("OnViewTrackText", Sender, Type, Left, Top, Right, Bottom, Text);
    }
    void OnViewTrackTextRotatable(TFramePlayer* Sender, int32_t Type, double Left, double Top, double Right,
                                  double Bottom, double Angle, const std::string& Text) override {
        Record("OnViewTrackTextRotatable", Sender, Type, Left, Top, Right, Bottom, Angle, Text);
    }
    void OnViewTrackTrajectoryPolyline(TFramePlayer* Sender, int32_t Type, const uint8_t* Points) override {
        Record("OnViewTrackTrajectoryPolyline", Sender, Type, Points);
    }

private:
    // Takes the arguments by const reference with their own types, so each reaches its own Text
    // overload unconverted. Their order in the line is the order in which the handler passes them.
    template <class... Arguments>
    void Record(const char* operation, TFramePlayer* sender, const Arguments&... arguments) {
        // The sender is compared by address only. For a receiver named "a", OnInsertSelection from
        // its frame with index 3 builds "a OnInsertSelection frame", and the fold below then adds
        // a space and the index. A null sender reads "another sender" unless the receiver was
        // itself built with a null frame.
        std::string line = fName + " " + operation + (sender == fFrame ? " frame" : " another sender");
        ((line += " " + Text(arguments)), ...);
        // Receivers given the same list append to it in the order they are called, which lets a
        // test check the order between them. Nothing locks the list, so calls must not arrive on
        // two threads at once. The pointer must not be null.
        fCalls->push_back(line);
    }

    std::string fName;
    // Shared ownership keeps the list alive for the test after a receiver is gone, and for a
    // receiver after the test has let go.
    std::shared_ptr<std::vector<std::string>> fCalls;
    // Not owned and only compared, so it may be the placeholder from Frame().
    TFramePlayer* fFrame;
};

}  // namespace PlayerTest
