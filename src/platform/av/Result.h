// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

// Result codes of the media layer. Callers test these values, so they keep
// the numbers the rest of the program was written against.
namespace AV {

constexpr int32_t Code(uint32_t value) {
    return static_cast<int32_t>(value);
}

constexpr int32_t S_OK = 0;
constexpr int32_t E_FAIL = Code(0x80004005);
constexpr int32_t E_POINTER = Code(0x80004003);
constexpr int32_t E_NOINTERFACE = Code(0x80004002);
constexpr int32_t E_INVALIDARG = Code(0x80070057);
constexpr int32_t E_NOTIMPL = Code(0x80004001);
// An array lacks a dimension that was asked for.
constexpr int32_t DISP_E_BADINDEX = Code(0x8002000B);
// The file has no video track / no audio track.
constexpr int32_t E_NO_VIDEO_TRACK = Code(0x80040C01);
constexpr int32_t E_NO_AUDIO_TRACK = Code(0x80040C02);
// A progress receiver asked to stop.
constexpr int32_t E_CANCELLED = Code(0x8004030E);
constexpr int32_t E_COPY_PROTECTED = Code(0x80040601);
// Why a title conversion failed: a source could not be opened, a file went
// away or broke while it was read, the encoder refused, the staging folder
// could not be written, or dvdauthor failed; a title whose pictures no
// encoding fits into a DVD player's buffer at the chosen profile.
constexpr int32_t E_CONVERT_SOURCE = Code(0x80040D01);
constexpr int32_t E_CONVERT_DECODE = Code(0x80040D02);
constexpr int32_t E_CONVERT_ENCODE = Code(0x80040D03);
constexpr int32_t E_CONVERT_WRITE = Code(0x80040D04);
constexpr int32_t E_CONVERT_AUTHORING = Code(0x80040D05);
constexpr int32_t E_CONVERT_TOO_BUSY = Code(0x80040D06);

constexpr bool Succeeded(int32_t result) {
    return result >= 0;
}

}  // namespace AV
