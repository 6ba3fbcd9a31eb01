// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "timeline/Line.h"
#include "timeline/LineGroup.h"

// A row of the container as the kind it is; null for a row of the other kind
// or no row.
inline const TORBLine2* AsLine(const TORBBaseLine2* row) {
    return row != nullptr && row->ItemKind() == ikLine ? static_cast<const TORBLine2*>(row) : nullptr;
}

inline TORBLine2* AsLine(TORBBaseLine2* row) {
    return const_cast<TORBLine2*>(AsLine(static_cast<const TORBBaseLine2*>(row)));
}

inline const TORBLineGroup2* AsGroup(const TORBBaseLine2* row) {
    return row != nullptr && row->ItemKind() == ikLineGroup ? static_cast<const TORBLineGroup2*>(row)
                                                            : nullptr;
}

inline TORBLineGroup2* AsGroup(TORBBaseLine2* row) {
    return const_cast<TORBLineGroup2*>(AsGroup(static_cast<const TORBBaseLine2*>(row)));
}

// A selection as an audio selection; null for one of another kind or none.
inline TORBAudioSelection2* AsAudioSelection(TORBSelection2* selection) {
    return selection != nullptr && selection->ItemKind() == ikAudioSelection
               ? static_cast<TORBAudioSelection2*>(selection)
               : nullptr;
}
