// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace AV {

// An allocator whose containers leave the elements they grow by uninitialised
// instead of zeroing them: a picture buffer that is written whole at once
// need not be cleared first.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;

    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        std::construct_at(at, std::forward<Args>(args)...);
    }
};

}  // namespace AV
