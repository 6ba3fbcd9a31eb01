// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoShareObject.h"

namespace Evo {

int32_t IEvoShareObject::AddRef() {
    return ++fRefCount;
}

int32_t IEvoShareObject::Release() {
    if (--fRefCount > 0) return fRefCount;
    delete this;
    return 0;
}

}  // namespace Evo
