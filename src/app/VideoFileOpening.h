// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "evo/EvoShareObject.h"
#include "utils/MessageDlg.h"

class TMediaFile;

// Opening a video file the user chose and telling why it cannot be used,
// shared by the main window and the wizard; each words the messages with its
// own texts. GUI thread only.
namespace Formmain {

// Opens a media file; the windows let tests put the media layer's other
// answers in place of TMediaFile::CreateFromFile.
using MediaFileOpener =
    std::function<Evo::Ref<TMediaFile>(const std::string& path, bool makeThumbnail, int32_t* result)>;

// Through opener when one is set, else TMediaFile::CreateFromFile.
Evo::Ref<TMediaFile> OpenMediaFile(const MediaFileOpener& opener, const std::string& path, bool makeThumbnail,
                                   int32_t* result);

// The caller's messages: the error texts take the quoted path for %1 and the
// suffix for %2; learnMore captions the copy-protected message's extra button.
struct VideoRefusalTexts {
    std::string cannotLoad;
    std::string noVideo;
    std::string tooShort;
    std::string copyProtected;
    std::string learnMore;
};

// The error box: the text with the path in double quotes and the suffix.
void ShowFileError(const std::string& text, const std::string& path, const std::string& suffix);

// Tells the user why a video file just opened cannot be used; true when it
// was refused. Nothing is shown for an open the user cancelled. A
// copy-protected disc gets its message with button and "Learn More...",
// which runs learnMore; a file that did not open, has no video or is
// shorter than 2 s gets its error box.
bool RefuseVideoFile(const VideoRefusalTexts& texts, const std::string& path,
                     const Evo::Ref<TMediaFile>& file, int32_t result, const std::string& suffix,
                     TMsgDlgBtn button, const std::function<void()>& learnMore);

}  // namespace Formmain
