// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/ShellPorts.h"
#include "platform/av/Backend.h"
#include "platform/av/Result.h"
#include "player/FramePlayer.h"
#include "player/SnapshotFormats.h"
#include "utils/MessageDlg.h"
#include "utils/TextHelpers.h"

namespace {

// Linux has no metafile writer, so the dialog offers the five raster formats.
constexpr std::array<SnapshotFormat, 5> kFormats{{
    {AV::ImageFile::kBmp, "bmp"},
    {AV::ImageFile::kJpeg, "jpg"},
    {AV::ImageFile::kGif, "gif"},
    {AV::ImageFile::kPng, "png"},
    {AV::ImageFile::kTiff, "tif"},
}};

std::string WithoutExtension(const std::string& path) {
    // Drops only the last extension, so "shots/a.png" is suggested as "shots/a" and the filter
    // chosen in the dialog can decide the new one.
    return std::filesystem::path(path).replace_extension().generic_string();
}

// The start of the source's last frame; negative without one.
double LastFrameTime(const AV::XmlVideoSource& source) {
    const std::shared_ptr<const AV::VideoFormat> format = source.videoFormat();
    const double duration = source.videoDuration();
    // Written as negated comparisons so that a NaN rate or duration is refused along with zero and
    // negative ones.
    if (format == nullptr || !(format->FrameRate > 0) || !(duration > 0)) return -1;
    // At 25 frames per second and a length of 10 s, an index of 250 would start at 10 s, not below
    // the length; stepping back to 249 gives 9.96 s.
    int64_t last = AV::FrameAtTime(duration, format->FrameRate);
    // A frame exists while its start lies below the length.
    if (last > 0 && AV::FrameTime(last, format->FrameRate) >= duration) --last;
    return AV::FrameTime(last, format->FrameRate);
}

}  // namespace

// Filter indexes count from 1 in the order of kFormats: 2 is jpg, 5 is tif. Anything outside 1 to
// 5 falls back to bmp.
SnapshotFormat SnapshotFormatOfFilter(int filterIndex) {
    if (filterIndex < 1 || filterIndex > static_cast<int>(kFormats.size())) return kFormats[0];
    return kFormats[static_cast<size_t>(filterIndex - 1)];
}

// The extension typed by the user wins over the filter: "shot.JPEG" is lowered and shortened to
// "jpg" and saved as JPEG whatever filter is set. A missing or unknown extension leaves the choice
// to the filter.
SnapshotFormat SnapshotFormatOf(const std::string& path, int filterIndex) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which bytes of non-ASCII names can have.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "jpeg") extension = "jpg";
    if (extension == "tiff") extension = "tif";
    for (const SnapshotFormat& format : kFormats)
        if (extension == format.extension) return format;
    return SnapshotFormatOfFilter(filterIndex);
}

std::string SnapshotPath(const std::string& chosen, int filterIndex) {
    // A name with an extension is kept as typed, even an unknown one; "shot" with filter 4 becomes
    // "shot.png".
    if (std::filesystem::path(chosen).has_extension()) return chosen;
    return chosen + "." + SnapshotFormatOfFilter(filterIndex).extension;
}

void TFramePlayer::TakeSnapshot() {
    // Tries the lock instead of waiting, so the GUI does not stall while another thread is reading
    // a frame; the command then does nothing.
    const std::unique_lock lock(fLock, std::try_to_lock);
    if (!lock) return;
    StopSceneSearch();
    if (GetSource() == nullptr) return;
    const std::shared_ptr<const AV::Frame> picture = ReadCurrentPicture();
    if (picture == nullptr) {
        ShowMessageDlg(siLang.Text("IDS_18"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    SaveSnapshot(*picture);
}

// Returns null when there is no source, it cannot be locked, or no frame can be read. Once
// LockSource succeeded, the code runs through to UnlockSource without an early return.
std::shared_ptr<const AV::Frame> TFramePlayer::ReadCurrentPicture() {
    const auto source = GetSource();
    if (source == nullptr || !LockSource()) return nullptr;
    const double time = GetCurrentTime();
    source->seek(time);
    std::shared_ptr<const AV::Frame> picture = source->readVideo();
    // Past the last frame's start, as at the end, the last frame stays on screen.
    const double last = LastFrameTime(*source);
    // The second read is limited to positions at or after the last frame's start, so a failed read
    // in the middle of the material is still reported and not replaced by the final frame.
    if (picture == nullptr && last >= 0 && time >= last && AV::Succeeded(source->seek(last)))
        picture = source->readVideo();
    // Reading has moved the source, perhaps back to the last frame, so the position noted at the
    // start is restored before the source is released.
    Seek(time);
    UnlockSource();
    return picture;
}

void TFramePlayer::SaveSnapshot(const AV::Frame& picture) {
    const auto backend = AV::CurrentBackend();
    const auto imageFile = backend != nullptr ? backend->CreateImageFile() : nullptr;
    if (imageFile == nullptr) return;
    Platform::FileDialogRequest request;
    request.title = siLang.Text("dlgSaveImage.Title");
    request.fileName = WithoutExtension(dlgSaveImageFileName);
    request.filter = siLang.Text("dlgSaveImage.Filter");
    Platform::QtFileDialogPort qtFiles;
    // A dialog port set on the frame takes precedence; the Qt one serves when none is set.
    Platform::FileDialogPort& files = fFiles != nullptr ? *fFiles : qtFiles;
    const Platform::FileDialogResult result = files.Save(request);
    // Cancelling leaves the remembered file name as it was.
    if (!result.chosen || result.paths.empty()) return;
    const std::string path = SnapshotPath(result.paths.front(), result.filterIndex);
    // Remembered before the overwrite question, so after a "No" the next dialog still suggests
    // this name.
    dlgSaveImageFileName = path;
    std::error_code error;
    // The error_code form does not throw; when the check itself fails it yields false and the save
    // goes ahead without a question.
    if (std::filesystem::exists(path, error) &&
        ShowMessageDlg(ZEZEVIVE::FormatString(siLang.Text("IDS_17"), ZEZEVIVE::MakeQuotedString(path)),
                       mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes) {
        return;
    }
    bool success = false;
    std::error_code writeError;
    const int32_t code = imageFile->SaveImage2(picture, SnapshotFormatOf(path, result.filterIndex).code, path,
                                               success, writeError);
    // Both results must be good: a zero code without success counts as a failure too.
    if (code != 0 || !success) {
        // A picture that could not be encoded leaves no reason of the system's.
        const std::string reason =
            writeError ? writeError.message() : std::make_error_code(std::errc::io_error).message();
        ShowMessageDlg(
            ZEZEVIVE::FormatString(siLang.Text("IDS_16"), ZEZEVIVE::MakeQuotedString(path), reason), mtError,
            MsgDlgButtons({mbOK}));
    }
}
