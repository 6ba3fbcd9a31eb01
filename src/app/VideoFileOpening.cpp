// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/VideoFileOpening.h"

#include "app/ProjectFileNames.h"
#include "media/MediaSources.h"
#include "platform/av/Result.h"
#include "utils/TextHelpers.h"

namespace Formmain {

namespace {

// Milliseconds; a shorter file is refused.
constexpr double kShortestFile = 2000;

}  // namespace

// Opens a media file through the caller's opener if one is set, and through the media library
// otherwise; both get the same arguments and report through the same result pointer.
Evo::Ref<TMediaFile> OpenMediaFile(const MediaFileOpener& opener, const std::string& path, bool makeThumbnail,
                                   int32_t* result) {
    return opener ? opener(path, makeThumbnail, result)
                  : TMediaFile::CreateFromFile(path, makeThumbnail, result);
}

void ShowFileError(const std::string& text, const std::string& path, const std::string& suffix) {
    ShowMessageDlg(ZEZEVIVE::FormatString(text, Quoted(path), suffix), mtError, MsgDlgButtons({mbOK}));
}

bool RefuseVideoFile(const VideoRefusalTexts& texts, const std::string& path,
                     const Evo::Ref<TMediaFile>& file, int32_t result, const std::string& suffix,
                     TMsgDlgBtn button, const std::function<void()>& learnMore) {
    // A cancelled load counts as refused, so the caller drops the file, but no message appears.
    if (result == AV::E_CANCELLED) return true;
    if (!file && result == AV::E_COPY_PROTECTED) {
        tagTORBMsgDlgParams params;
        // Adds a button beyond the standard ones; mrExtraButton reports a click on it, and an
        // empty learnMore is then skipped.
        params.fButtonCaptions.push_back(texts.learnMore);
        if (ShowMessageDlgEx(texts.copyProtected, mtInformation, MsgDlgButtons({button}), &params) ==
                mrExtraButton &&
            learnMore)
            learnMore();
        return true;
    }
    // The null test must come first, because the later ones use the file. The duration test is
    // negated so that a NaN also counts as too short; exactly 2000 passes.
    const std::string* const error = !file                                     ? &texts.cannotLoad
                                     : !file->HasVideo()                       ? &texts.noVideo
                                     : !(file->GetDuration() >= kShortestFile) ? &texts.tooShort
                                                                               : nullptr;
    if (error != nullptr) ShowFileError(*error, path, suffix);
    // True means refused, and in this case the user has already seen the reason.
    return error != nullptr;
}

}  // namespace Formmain
