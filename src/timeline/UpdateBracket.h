// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

// Holds a timeline part in an update while it is read and closes that one
// bracket on any way out, so that a bad value ending the read leaves the
// part neither frozen nor with a caller's outer bracket closed. GUI thread.
template <class Part>
class UpdateBracket {
public:
    explicit UpdateBracket(Part& part) : fPart(part) { fPart.BeginUpdate(); }
    ~UpdateBracket() { fPart.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    Part& fPart;
};
