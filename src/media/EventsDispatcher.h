// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

// An ordered list of observers of one receiver interface T, and the walk
// over it that one notification makes. Receivers are not owned. Events may
// come on any thread: one lock covers a whole notification and every change
// of the list, so RemoveReceiver returns only when no call to the removed
// receiver is running, and the receiver may then be destroyed. On the
// notifying thread a receiver may add or remove receivers while it is called.
namespace TimeLineEditing {

template <class T>
class EventsIterator;

template <class T>
class EventsDispatcher {
public:
    EventsDispatcher() = default;
    EventsDispatcher(const EventsDispatcher&) = delete;
    EventsDispatcher& operator=(const EventsDispatcher&) = delete;

    // False, and the list unchanged, for a null or an already registered
    // receiver. atFront puts it first, else last.
    bool AddReceiver(T* receiver, bool atFront) {
        const std::lock_guard lock(fMutex);
        if (receiver == nullptr || Find(receiver) >= 0) return false;
        fReceivers.insert(atFront ? fReceivers.begin() : fReceivers.end(), receiver);
        return true;
    }

    void RemoveReceiver(T* receiver) {
        const std::lock_guard lock(fMutex);
        std::erase(fReceivers, receiver);
    }

    // The receiver's position, or -1.
    int32_t Find(T* receiver) const {
        const std::lock_guard lock(fMutex);
        const auto found = std::find(fReceivers.begin(), fReceivers.end(), receiver);
        return found == fReceivers.end() ? -1 : static_cast<int32_t>(found - fReceivers.begin());
    }

protected:
    // Calls call(receiver) for every receiver the iterator gives.
    template <class Call>
    void Dispatch(Call&& call) {
        const std::lock_guard lock(fMutex);
        EventsIterator<T> iterator(*this);
        while (T* receiver = iterator.Next()) call(receiver);
    }

private:
    friend class EventsIterator<T>;

    mutable std::recursive_mutex fMutex;
    std::vector<T*> fReceivers;
};

// One notification's walk: every receiver at most once, in list order, each
// Next rescanning the list from its start. A receiver removed before its turn
// is not called; one added during the walk is called in it.
template <class T>
class EventsIterator {
public:
    explicit EventsIterator(EventsDispatcher<T>& dispatcher) : fDispatcher(dispatcher) {}

    // The next receiver to notify, or null when every receiver now registered has had its turn.
    T* Next() {
        const std::lock_guard lock(fDispatcher.fMutex);
        for (T* receiver : fDispatcher.fReceivers) {
            if (std::find(fReturned.begin(), fReturned.end(), receiver) == fReturned.end()) {
                fReturned.push_back(receiver);
                return receiver;
            }
        }
        return nullptr;
    }

private:
    EventsDispatcher<T>& fDispatcher;
    std::vector<T*> fReturned;
};

}  // namespace TimeLineEditing
