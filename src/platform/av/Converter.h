// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/av/FileCache.h"

// Converts one title set to a DVD-legal MPEG-2 program stream in the staging
// folder beside the output folder, from a converter task: a VideoConverter
// text with the title's media source description, the output folder, the
// title set's number, its chapter times and the profile's formats. Made by
// the backend and owned by its user. Every call may come from any thread,
// except from inside its own events; the events are raised on the
// converter's own threads, so set them before start.
namespace AV {

// What holding a converted title to a DVD player's video buffer and to its
// average rate cost: its pictures are encoded in runs, and a group of
// pictures that would run the buffer dry, or take its run beyond the
// average, is encoded again, at a lower average rate or coarser.
struct EncodedAgain {
    int64_t runs = 0;
    int64_t runsEncodedAgain = 0;
    int64_t groupsEncodedAgain = 0;
    int64_t picturesEncodedAgain = 0;
    // Pictures of the stream softened to fit, and encoders opened again.
    int64_t picturesSoftened = 0;
    int64_t reopenings = 0;
    // The average video rate the title was encoded at and the one its
    // stream has, in bits per second; 0 until it is written.
    int64_t aimedBitsPerSecond = 0;
    double writtenBitsPerSecond = 0;
    bool operator==(const EncodedAgain&) const = default;
};

class Converter {
public:
    virtual ~Converter() = default;

    // The cache the sources probe and borrow their files through; null: one of its own.
    virtual void setVideoFilesCache(std::shared_ptr<FileCache> files) = 0;
    // With true, a finished title set is also authored with dvdauthor into
    // the output folder (which must be named VIDEO_TS), and the disc's table
    // of contents is rewritten: the disc then plays title 1, and each title
    // ends playback. For builds of titles without menus.
    virtual void setAuthorTitleSet(bool author) = 0;

    // 1 from an accepted start until the work has ended, else 0.
    virtual int32_t status() const = 0;
    // Starts converting the task in the background: S_OK, or E_FAIL at once,
    // with no event, for a task that cannot be read or cannot be made into
    // a DVD title (lastErrorText says why), and while a conversion runs.
    virtual int32_t start(const std::string& task) = 0;
    // Ends the conversion, also a suspended one, and returns once all its
    // work has ended and its partial files are gone; no event follows.
    virtual void stop() = 0;
    // Holds every worker at its next frame (and dvdauthor where it is);
    // returns once they are held.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // What went wrong last, for the log; empty when nothing did.
    virtual std::string lastErrorText() const = 0;
    // What the last conversion encoded again, once its onStop was raised;
    // nothing before the first.
    virtual EncodedAgain lastEncodedAgain() const = 0;

    // Progress in millionths; only rises, 1,000,000 just before onStop of a success.
    std::function<void(int32_t value)> onProcess;
    // The conversion ended, in success or after onError.
    std::function<void()> onStop;
    // The conversion failed with one of the E_CONVERT_… codes; onStop follows.
    std::function<void(int32_t code)> onError;
};

}  // namespace AV
