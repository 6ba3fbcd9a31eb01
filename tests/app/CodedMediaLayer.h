// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "evo/EvoShareObject.h"
#include "media/MediaSources.h"
#include "platform/av/Result.h"

namespace AppTest {

// Paths the media layer answers with a code instead of a file.
inline const std::string kProtectedDisc = "/media/disc/VIDEO_TS/VIDEO_TS.IFO";
inline const std::string kCancelledOpen = "/media/cancelled.mkv";

// The main window's media file opener: the real media layer, told first of
// every path, except that it answers the two paths above with their codes.
inline std::function<Evo::Ref<TMediaFile>(const std::string&, bool, int32_t*)> CodedMediaLayer(
    std::function<void(const std::string& path)> opening) {
    return [opening = std::move(opening)](const std::string& path, bool thumbnail, int32_t* result) {
        opening(path);
        if (path == kProtectedDisc || path == kCancelledOpen) {
            *result = path == kProtectedDisc ? AV::E_COPY_PROTECTED : AV::E_CANCELLED;
            return Evo::Ref<TMediaFile>();
        }
        return TMediaFile::CreateFromFile(path, thumbnail, result);
    };
}

}  // namespace AppTest
