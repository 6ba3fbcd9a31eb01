// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "evo/EvoHistory.h"
#include "evo/EvoXMLObject.h"

// A piece of a media file used in a menu: which file, from when, for how
// long, with which fades and tracks. A page holds one for its music, a frame
// content one for its video, and the build makes short-lived ones. Every
// change through a setter is recorded while the history records and is then
// announced to OnChange, Undo and Redo included; reading announces nothing.
// Reference counted; main thread, read by a build's worker.
class TClipParams : public Evo::TEvoHistoryObject, public Evo::IEvoXMLObject {
public:
    using TChangeEvent = std::function<void(TClipParams* clip)>;

    // Equal values, and values that are not a number, change nothing.
    void SetStartTime(double value);
    void SetClipDuration(double value);
    void SetFadeSize(double value);
    void SetFadeStyle(int32_t value);
    void SetVideoTrack(int32_t value);
    void SetAudioTrack(int32_t value);
    // Also the same path is recorded and announced.
    void SetFilePath(const std::string& value);

    // The length without the fade; 0 when the fade is longer than the clip.
    double GetDurationWithoutFade() const;
    // Every value of the other through the setters: start, duration, fade
    // size, fade style, video track, audio track, path.
    void Assign(const TClipParams& other);

    void OnRestoreAction(Evo::TEvoAction* action, bool backward) override;
    using IEvoXMLObject::SetXML;
    // Every child in its fixed order; the fields read before a fault keep
    // their new values.
    void SetXML(Evo::TEvoXMLParser& parser) override;
    // The element "clip_params" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;

    // Empty: no clip (no music, no video).
    std::string fFilePath;
    // Milliseconds.
    double fStartTime = 0.0;
    double fClipDuration = 0.0;
    double fFadeSize = 100.0;
    // Kept, copied and stored; nothing in the model reads it.
    int32_t fFadeStyle = 0;
    int32_t fVideoTrack = 1;
    int32_t fAudioTrack = 1;
    // Called after each change; set once by the owner that caches something of the clip.
    TChangeEvent OnChange;

private:
    template <class T>
    void Change(int32_t propID, T& field, const T& value);
};
