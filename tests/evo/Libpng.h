// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// PNG through libpng, independent of the program's own encoder, so that
// tests can make and check pictures the code under test did not make.
namespace EvoTest {

using Bytes = std::vector<uint8_t>;

// R, G, B, A per pixel, first PNG row first; empty when the bytes are no PNG.
Bytes DecodeWithLibpng(const Bytes& png, uint32_t& width, uint32_t& height);
// The PNG of R, G, B, A pixels, first row first; empty on failure.
Bytes EncodeWithLibpng(uint32_t width, uint32_t height, const Bytes& rgba);
// A grey PNG of one level throughout, written a row at a time, so that a
// large picture costs a row of memory and compresses to a few KB.
Bytes UniformPngWithLibpng(uint32_t width, uint32_t height, uint8_t level);
// A PNG file of two halves, the upper one colour and the lower another
// (0xRRGGBB); false when it cannot be written.
bool WriteTwoColourPng(const std::string& path, uint32_t width, uint32_t height, uint32_t upper,
                       uint32_t lower);

}  // namespace EvoTest
