// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string_view>

// The effects of the media components by identifier: the component key
// ("ImageTransform-EffectBlur") and the display name ("Blur"). Constant
// tables; callable from any thread at any time.
namespace TimeLineEditing {

// Empty for an identifier that is not an effect.
std::string_view EffectIDToKey(int32_t id);
// Empty for an identifier that is not an effect, and for 314, which has no name.
std::string_view EffectIDToName(int32_t id);

}  // namespace TimeLineEditing
