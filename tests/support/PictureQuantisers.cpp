// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/PictureQuantisers.h"

#include <array>

#include "support/VideoPackets.h"

namespace TestSupport {
namespace {

constexpr uint8_t kPictureStart = 0x00;
constexpr uint8_t kExtensionStart = 0xB5;
constexpr uint8_t kFirstSlice = 0x01;
constexpr uint8_t kLastSlice = 0xAF;
constexpr uint8_t kPictureCodingExtension = 8;
// The non-linear scale's steps by code, as ISO/IEC 13818-2 gives them in
// its table 7-6; kept here apart from the encoder's own copy on purpose.
constexpr std::array<int32_t, 32> kNonLinearSteps = {0,  1,  2,  3,  4,  5,  6,  7,  8,   10, 12,
                                                     14, 16, 18, 20, 22, 24, 28, 32, 36,  40, 44,
                                                     48, 52, 56, 64, 72, 80, 88, 96, 104, 112};

}  // namespace

PictureQuantiser ReadPictureQuantiser(const uint8_t* data, size_t size) {
    PictureQuantiser picture;
    for (size_t at = 0; at + 4 < size; ++at) {
        if (data[at] != 0 || data[at + 1] != 0 || data[at + 2] != 1) continue;
        const uint8_t code = data[at + 3];
        const uint8_t* body = data + at + 4;
        const size_t left = size - at - 4;
        if (code == kPictureStart && left >= 2) {
            // A 10-bit temporal reference, then the 3-bit coding type.
            const int coding = (body[1] >> 3) & 7;
            picture.type = coding >= 1 && coding <= 3 ? "IPB"[coding - 1] : '?';
        } else if (code == kExtensionStart && left >= 4 && (body[0] >> 4) == kPictureCodingExtension) {
            // After the identifier: four f-codes, the DC precision, the
            // structure and three flags, then q_scale_type (bit 27).
            picture.nonLinear = ((body[3] >> 4) & 1) != 0;
        } else if (code >= kFirstSlice && code <= kLastSlice && left >= 1) {
            const int32_t scaleCode = body[0] >> 3;
            picture.step =
                picture.nonLinear ? kNonLinearSteps[static_cast<size_t>(scaleCode)] : 2 * scaleCode;
            return picture;
        }
    }
    return picture;
}

std::vector<PictureQuantiser> StreamQuantisers(const std::string& path) {
    VideoPackets packets;
    if (!packets.Open(path)) return {};
    const AV::FFmpeg::PacketPtr packet(av_packet_alloc());
    std::vector<PictureQuantiser> pictures;
    while (packets.Next(*packet))
        pictures.push_back(ReadPictureQuantiser(packet->data, static_cast<size_t>(packet->size)));
    return pictures;
}

}  // namespace TestSupport
