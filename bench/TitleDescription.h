// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

// A media source description of the file's video from 0 to the duration in
// ms, as 720 × 576 4:3 BGRA pictures at 25 fps, without sound.
std::string TitleDescription(const std::string& path, int32_t duration);
