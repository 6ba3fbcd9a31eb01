// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/CodecCatalog.h"

#include <string>

extern "C" {
#include <libavcodec/codec_desc.h>
}

namespace AV {

// Looks the codec up by FFmpeg's short name; an unknown name gives an empty string. The copy adds
// the closing zero a string_view may lack.
std::string CodecLongName(std::string_view codec) {
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get_by_name(std::string(codec).c_str());
    return descriptor && descriptor->long_name ? descriptor->long_name : std::string();
}

}  // namespace AV
