// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Writes the control files of a disc whose title sets and menus were staged
// beside the output folder, then removes the staging folder. Made by the
// backend and owned by its user; initialize and rebuildIfos on one thread,
// cancel, suspend and resume from any.
namespace AV {

class TitlesetFinalizer {
public:
    virtual ~TitlesetFinalizer() = default;

    // Checks what is staged for the output folder; false, with
    // lastErrorText, when it cannot be authored.
    virtual bool initialize(const std::string& outputFolder) = 0;
    // Authors the staged disc into the output folder; false, with
    // lastErrorText and the output folder unchanged, on failure or cancel.
    virtual bool rebuildIfos(const std::string& outputFolder) = 0;
    // Ends a running rebuildIfos, which then returns false.
    virtual void cancel() = 0;
    virtual void suspend() = 0;
    virtual void resume() = 0;
    virtual std::string lastErrorText() const = 0;

    // Percent done of rebuildIfos, on its thread.
    std::function<void(int32_t percent)> onProgress;
};

}  // namespace AV
