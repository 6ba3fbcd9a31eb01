// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/FormmainData.h"

namespace Formmain {

StaticData& Initialize() {
    static StaticData data;
    return data;
}

}  // namespace Formmain
