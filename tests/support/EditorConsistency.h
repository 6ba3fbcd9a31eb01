// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

class TDVDEditor;

namespace TestSupport {

// What is wrong with the editor's project, one line per fault; empty when
// it holds together: every list is the owner of what it holds (title sets,
// pages, layers and their contents), the current title set and page are in
// their lists, a page's selection holds only its own layers and exactly
// those marked selected, and every button's neighbour is a button of the
// same page. Reads only; main thread.
std::string EditorProblems(const TDVDEditor& editor);

}  // namespace TestSupport
