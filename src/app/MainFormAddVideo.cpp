// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QMenu>
#include <QScopeGuard>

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
    if (fFrmEditChunk == nullptr) {
        // Not a child: the progress box disables the window while the editor shows.
        fOwnChunkEditor = std::make_unique<TFrmEditChunk>(nullptr);
        fFrmEditChunk = fOwnChunkEditor.get();
    }
    return *fFrmEditChunk;
}

void TFrmMain::AddVideoClick() {
    StopPreview();
    if (fEditor->GetCurrentPage() == nullptr) return;
    const Platform::FileDialogResult chosen = ChooseVideoFiles(false);
    if (chosen.chosen && !chosen.paths.empty()) {
        BeginProgress(1, false, "");
        const auto progressEnds = qScopeGuard([this] { EndProgress(); });
        AddVideoFrame(chosen.paths.front());
    }
    fEditor->fRefresh.Set({TEditorRefreshFlags::Selection});
    UpdateViews(false);
}

void TFrmMain::AddVideoFrame(const std::string& path) {
    const Evo::Ref<TFrameContent> content = ChooseVideoFragment(path);
    if (!content) return;
    PlaceContent(content.Get(), nullptr);
    AddNewLayer(content.Get(), IDS(kVideoName), false);
}

Evo::Ref<TFrameContent> TFrmMain::ChooseVideoFragment(const std::string& path) {
    int32_t result = AV::S_OK;
    // Released on every way out, a refused file too.
    const Evo::Ref<TMediaFile> file = fCreateMediaFile ? fCreateMediaFile(path, true, &result)
                                                       : TMediaFile::CreateFromFile(path, true, &result);
    if (RefuseVideoFile(path, file, result, "", mbOK)) return {};
    double fade = kFragmentFade;
    double begin = 0;
    double end = kFirstFragmentEnd;
    if (!ChunkEditor().Execute(file.Get(), kLongestFragment, kShortestFragment, kFragmentGrid, &fade, &begin,
                               &end, IDS(kEditVideoFragment), nullptr, 0))
        return {};
    auto content = Evo::MakeRef<TFrameContent>();
    TClipParams& clip = *content->fClipParams;
    clip.SetFilePath(path);
    clip.SetStartTime(begin);
    clip.SetClipDuration(end - begin);
    clip.SetFadeSize(fade);
    clip.SetVideoTrack(file->GetSource()->GetVideoTrack());
    clip.SetAudioTrack(file->GetSource()->GetAudioTrack());
    return content;
}
