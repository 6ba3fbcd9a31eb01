// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/av/TitlesetFinalizer.h"
#include "platform/av/WorkGate.h"

// The title-set finaliser: one dvdauthor run authors the staged title sets
// and menus into the staging folder, libdvdread checks what it wrote, and
// the files move into the output folder. Owned by its user; initialize and
// rebuildIfos on one thread, cancel, suspend and resume from any.
namespace AV::Dvdauthor {

class DvdauthorFinalizer final : public TitlesetFinalizer {
public:
    bool initialize(const std::string& outputFolder) override;
    bool rebuildIfos(const std::string& outputFolder) override;
    void cancel() override;
    void suspend() override;
    void resume() override;
    std::string lastErrorText() const override;

private:
    bool Author(const std::string& outputFolder, WorkGate& gate, std::string& why);
    std::shared_ptr<WorkGate> Gate() const;
    void SetErrorText(std::string text);

    mutable std::mutex fMutex;
    // The gate of the running rebuildIfos; null between runs.
    std::shared_ptr<WorkGate> fGate;
    std::string fErrorText;
};

}  // namespace AV::Dvdauthor
