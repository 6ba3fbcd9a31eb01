// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/Watchdog.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace TestSupport {
namespace {

// Aborts the program unless Stop comes within the limit.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, const std::string& what)
        : fThread([this, limit, what] { Watch(limit, what); }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(fMutex);
            // Set under the mutex, so that the change cannot fall between Watch's test of the flag
            // and its going to sleep, where the notification would be lost.
            fStopped = true;
        }
        fStop.notify_one();
        fThread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void Watch(std::chrono::seconds limit, const std::string& what) {
        std::unique_lock lock(fMutex);
        // The predicate is tested before the first sleep too, so an action that ends before the
        // thread gets here is not waited for.
        if (fStop.wait_for(lock, limit, [this] { return fStopped; })) return;
        std::fprintf(stderr, "%s did not end within %lld s\n", what.c_str(),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::abort();
    }

    std::mutex fMutex;
    std::condition_variable fStop;
    bool fStopped = false;
    // Declared last, because the thread starts in the constructor and uses the members above,
    // which must exist by then.
    std::thread fThread;
};

}  // namespace

void MustEndWithin(std::chrono::seconds limit, const std::string& what, const std::function<void()>& action) {
    // Its destructor stops and joins the thread also when the action throws.
    const Watchdog watchdog(limit, what);
    action();
}

}  // namespace TestSupport
