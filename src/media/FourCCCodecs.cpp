// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/FourCCCodecs.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace QM3 {
namespace {

// Turns a four-character video code into an internal codec number by searching a constant table
// from front to back. Each row pairs a number with a string of codes packed four characters
// apiece. The lookup unpacks its argument into four characters, folds ASCII lower case to upper,
// and compares the result with each slot; the first match decides.
struct Codec {
    uint16_t type;
    // Four-character codes, one after the other; a blank is part of a code.
    std::string_view codes;
};

// Codes must be stored in upper case, because the lookup raises its key but not the table. No row
// may use number 0, which reports a miss.
constexpr std::array<Codec, 28> kCodecs = {{
    {1, "DIV4DIV5DIV6DIVXFVFWRMP4XVIDXVIX"},
    {21, "AEMIEM2VHDV9MMESMMIFMP2VMPEGMPG1MPG2MPGIPIM1"},
    {24, "IYUV"},
    {257, "AVC1H264X264"},
    {258, "SVQ1"},
    {259, "SVQ3"},
    {260, "CDVCDSVDDVC DVCPDVCSDVHDDVSDDVSLIPDVPDVC"},
    {261,
     "ADVJAVDJAVI1AVI2AVR AVRNCFCCCJPGDJPGDMB1DMB2DPS0DPSCFLJPFRWAFRWDFRWTGEPJGPEGIJPGJFIFJPEGJPGLMC24MJPA"
     "MJPGMTX1MTX2MTX3MTX4MTX5MTX6MTX7MTX8MTX9PGVVPIXLSWC1TVJPTVMJVIXLWJPGXJPG"},
    {262, "3IV03IV13IV23IVXBLZ0DP02DX50M4S2MDVDMP4SMP4VNAVI"},
    {263, "DIV1MP41MPG4"},
    {264, "DIV2MP42"},
    {265, "3IVDCOL0COL1DIV3MP43"},
    {266, "CVID"},
    {267, "IR21RT21"},
    {268, "IV30IV31IV32IV33IV34IV35IV36IV37IV38IV39"},
    {269, "D263H263H269I263ILVRL263M263U263VDOWVIV1VIV2VIVOX263"},
    {270, "S263"},
    {272, "MJPB"},
    {274, "LJPGPIMJ"},
    {277, "WVC1"},
    {298, "VP3 VP30VP31"},
    {299, "VP5 VP50"},
    {300, "FLV4VP6AVP6F"},
    {301, "VP6 VP60VP61VP62"},
    {309, "RV10"},
    {310, "RV20"},
    {311, "RV30"},
    {312, "RV40"},
}};

// A code written without its trailing blank would shift the codes after it, so an uneven row stops
// the build.
static_assert(std::all_of(kCodecs.begin(), kCodecs.end(),
                          [](const Codec& codec) { return codec.codes.size() % 4 == 0; }));

}  // namespace

uint16_t FourCCToInternalCodec(uint32_t fourCC) {
    char code[4];
    for (int i = 0; i < 4; ++i) {
        // Low byte first: 0x31637661 unpacks to "avc1", is raised to "AVC1" and yields 257.
        const char c = static_cast<char>(fourCC >> (8 * i));
        code[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string_view key(code, 4);
    for (const Codec& codec : kCodecs) {
        // Steps of four keep matches on code boundaries, so "V4DI" is not found inside "DIV4DIV5".
        for (size_t at = 0; at + 4 <= codec.codes.size(); at += 4) {
            if (codec.codes.substr(at, 4) == key) return codec.type;
        }
    }
    return 0;
}

}  // namespace QM3
