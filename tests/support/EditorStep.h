// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <string>

#include "dvd/DVDEditor.h"
#include "evo/EvoHistory.h"

namespace TestSupport {

// Runs one user step as the main window does: the history's operation around
// the editor's bracket around the change.
inline void RunUserStep(TDVDEditor& editor, const std::function<void()>& change,
                        const std::string& name = "step") {
    if (Evo::History != nullptr) Evo::History->BeginOperation(name);
    editor.BeginUpdate();
    change();
    editor.EndUpdate();
    if (Evo::History != nullptr) Evo::History->EndOperation();
}

}  // namespace TestSupport
