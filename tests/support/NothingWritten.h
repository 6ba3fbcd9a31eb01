// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cerrno>

#include "platform/ReplaceFile.h"

namespace TestSupport {

// While it lives, every write of Platform::ReplaceFile writes nothing and
// says no error, leaving errno as it was: a failure no real file gives on
// demand.
class NothingWritten {
public:
    explicit NothingWritten(int staleErrno) {
        fStaleErrno = staleErrno;
        fOld = Platform::SetWriteCall([](int, const void*, size_t) -> ssize_t {
            errno = fStaleErrno;
            return 0;
        });
    }
    ~NothingWritten() { Platform::SetWriteCall(fOld); }
    NothingWritten(const NothingWritten&) = delete;
    NothingWritten& operator=(const NothingWritten&) = delete;

private:
    static inline int fStaleErrno = 0;
    Platform::WriteCall fOld = nullptr;
};

}  // namespace TestSupport
