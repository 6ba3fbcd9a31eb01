// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QMenu>

#include "app/EditChunkForm.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/FrameContent.h"
#include "media/MediaSources.h"
#include "platform/ShellPorts.h"
#include "platform/av/Result.h"
#include "utils/MessageDlg.h"

namespace {

// Adds a video frame to the current page: a file is chosen and opened, the user cuts a fragment
// from it, and the fragment is written into a new TFrameContent that goes to AddNewLayer. A
// refused file or a cancelled editor gives an empty result, and each later stage stops on it, so
// the page stays as it was. VideoFragment carries the open file together with its times between
// the stages.
constexpr int32_t kVideoName = 47;
constexpr int32_t kEditVideoFragment = 27;
// The fragment a new video frame plays: the editor's limits and first stretch, in milliseconds.
constexpr double kLongestFragment = 20000;
constexpr double kShortestFragment = 2000;
constexpr double kFragmentGrid = 5000;
constexpr double kFragmentFade = 1000;
constexpr double kFirstFragmentEnd = 6000;

}  // namespace

TFrmEditChunk& TFrmMain::ChunkEditor() {
    // An editor already set in fFrmEditChunk is used as it is; fOwnChunkEditor owns only the one
    // made here, on first use.
    if (fFrmEditChunk == nullptr) {
        // Not a child: the progress box disables the window while the editor shows.
        fOwnChunkEditor = std::make_unique<TFrmEditChunk>(nullptr);
        fFrmEditChunk = fOwnChunkEditor.get();
    }
    return *fFrmEditChunk;
}

void TFrmMain::AddVideoClick() {
    StopPreview();
    // Without a page the file dialog is not even shown.
    if (fEditor->GetCurrentPage() == nullptr) return;
    TakeChosenFile(ChooseVideoFiles(false), [this](const std::string& path) { AddVideoFrame(path); });
}

void TFrmMain::AddVideoFrame(const std::string& path) {
    const Evo::Ref<TFrameContent> content = ChooseVideoFragment(path);
    if (!content) return;
    // Placed before the layer is added, so the history step records the frame already in position.
    PlaceContent(content.Get(), nullptr);
    AddNewLayer(content.Get(), IDS(kVideoName), false);
}

Evo::Ref<TFrameContent> TFrmMain::ChooseVideoFragment(const std::string& path) {
    const std::optional<VideoFragment> fragment = PickNewVideoFragment(path);
    // An empty reference tells the caller that the file was refused or the editor cancelled.
    if (!fragment) return {};
    auto content = Evo::MakeRef<TFrameContent>();
    WriteVideoFragment(*content, *fragment);
    return content;
}

std::optional<TFrmMain::VideoFragment> TFrmMain::PickNewVideoFragment(const std::string& path) {
    VideoFragment fragment;
    int32_t result = AV::S_OK;
    // Released on every way out, a refused file too.
    fragment.file = OpenMediaFile(path, true, &result);
    if (RefuseVideoFile(path, fragment.file, result, "", mbOK)) return std::nullopt;
    // Set before the editor runs, because it gets pointers to these values and they are what it
    // starts from.
    fragment.fade = kFragmentFade;
    fragment.end = kFirstFragmentEnd;
    if (!RunFragmentEditor(fragment, nullptr)) return std::nullopt;
    return fragment;
}

bool TFrmMain::RunFragmentEditor(VideoFragment& fragment, const double* marker) {
    // The editor works on the fragment's times through pointers, so the caller drops the fragment
    // when this returns false. The last argument counts the markers: one when a marker is given,
    // none for null.
    return ChunkEditor().Execute(fragment.file.Get(), kLongestFragment, kShortestFragment, kFragmentGrid,
                                 &fragment.fade, &fragment.begin, &fragment.end, IDS(kEditVideoFragment),
                                 marker, marker != nullptr ? 1 : 0);
}

void TFrmMain::WriteVideoFragment(TFrameContent& frame, const VideoFragment& fragment) {
    TClipParams& clip = *frame.fClipParams;
    // The file must still be open here: its source supplies the track numbers.
    const TimeLineEditing::VideoSource& source = *fragment.file->GetSource();
    clip.SetFilePath(fragment.file->GetFilePath());
    clip.SetStartTime(fragment.begin);
    // The clip keeps a start and a length, not an end: 1500 to 6000 is stored as start 1500,
    // duration 4500.
    clip.SetClipDuration(fragment.end - fragment.begin);
    clip.SetFadeSize(fragment.fade);
    clip.SetVideoTrack(source.GetVideoTrack());
    clip.SetAudioTrack(source.GetAudioTrack());
}
