// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "evo/EvoShareObject.h"

class TDVDPage;
class TDVDPageList;

// What the menu designer's units need of the main window and cannot reach
// through the DVD editor: the history lock, the page builders and the
// window's texts. The main window implements it; tests give a host of their
// own. Outlives the units that hold it; main thread only.
class IDesignerHost {
public:
    virtual ~IDesignerHost() = default;

    // Changes made meanwhile are not recorded: for objects that are adjusted
    // before they are attached in a recorded way. Nestable.
    virtual void LockHistory() = 0;
    virtual void UnlockHistory() = 0;
    // An invisible chapters page with count (held to 2..6) chapter slots.
    virtual Evo::Ref<TDVDPage> CreateChaptersPage(int32_t count) const = 0;
    // base, a space and the first free number in the list (null: the
    // current title set's).
    virtual std::string MakeUniquePageName(const std::string& base, TDVDPageList* list) const = 0;
    // The main window's text IDS_key.
    virtual const std::string& IDS(int32_t key) const = 0;
};

// Holds the host's history lock for its life.
class TDesignerHistoryLock {
public:
    explicit TDesignerHistoryLock(IDesignerHost& host) : fHost(host) { fHost.LockHistory(); }
    ~TDesignerHistoryLock() { fHost.UnlockHistory(); }
    TDesignerHistoryLock(const TDesignerHistoryLock&) = delete;
    TDesignerHistoryLock& operator=(const TDesignerHistoryLock&) = delete;

private:
    IDesignerHost& fHost;
};
