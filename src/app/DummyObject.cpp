// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/DummyObject.h"

// Never released: the tree may point at them until the program ends.
TDummyObject* TDummyObject::Startup() {
    static TDummyObject* const marker = new TDummyObject(kStartup);
    return marker;
}

TDummyObject* TDummyObject::Scheme() {
    static TDummyObject* const marker = new TDummyObject(kScheme);
    return marker;
}
