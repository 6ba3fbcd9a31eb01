// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include "evo/EvoLinks.h"
#include "evo/EvoPropertyActions.h"

// How buttons and their actions follow and change their links to pages,
// media and other buttons. Main thread only.
namespace DVDLinkTargets {

// The linked object as a T while the link is valid; NULL when it is missing,
// deleted or of another kind.
template <class T>
T* ValidTarget(Evo::TEvoLink& link) {
    return link.IsValid() ? dynamic_cast<T*>(link.GetObject()) : nullptr;
}

// Points the link at a registered object (NULL empties it), recorded as an
// object action of the owner with this property id.
inline void Relink(Evo::TEvoHistoryObject& owner, int32_t propID, Evo::TEvoLink& link,
                   Evo::IEvoShareObject* object) {
    Evo::ChangeObject(owner, propID, link.GetObject(), object, [&] { link.SetObject(object); });
}

}  // namespace DVDLinkTargets
