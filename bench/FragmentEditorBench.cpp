// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The fragment editor on a 30 s clip at 720 × 576 made at run time: the time
// from the release of an edge drag to both frame views showing the frames
// of the new stretch, read on the editor's worker from the real media
// components. Each round releases the end edge at another place of the
// file, so that every round seeks afresh.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include "app/EditChunkForm.h"
#include "media/MediaSources.h"
#include "media/TimeLineEditing.h"
#include "support/Program.h"
#include "support/TempFolder.h"
#include "timeline/Line.h"
#include "timeline/TimeLine.h"
#include "utils/MessageDlg.h"

namespace {

constexpr int64_t kStretch = 6000;
constexpr int64_t kStride = 7000;
constexpr int64_t kLastBegin = 24000;

// H.264 with the encoder's usual key frame distance, made once per run.
std::string MakeClip(const std::filesystem::path& folder) {
    const std::filesystem::path clip = folder / "clip.mp4";
    const TestSupport::ProgramOutput made =
        TestSupport::RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f",
                                 "lavfi", "-i", "testsrc2=s=720x576:r=25:d=30", "-c:v", "libx264", "-preset",
                                 "ultrafast", "-crf", "30", "-pix_fmt", "yuv420p", clip.string()});
    if (made.exitCode != 0) throw std::runtime_error("ffmpeg could not make the clip");
    return clip.string();
}

// Lets the worker's frames reach the views.
void WaitForFrames(const TFrmEditChunk& dialog) {
    while (dialog.FramesPending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_EdgeDragReleaseToBothFrames(benchmark::State& state) {
    const TimeLineEditing::Init media;
    static const TestSupport::TempFolder folder;
    static const std::string path = MakeClip(folder.Path());
    int32_t result = 0;
    const Evo::Ref<TMediaFile> file = TMediaFile::CreateFromFile(path, false, &result);
    if (!file) {
        state.SkipWithError("the clip cannot be opened");
        return;
    }
    TFrmEditChunk dialog(nullptr);
    QTimer::singleShot(0, &dialog, [&] {
        WaitForFrames(dialog);
        TORBLine2* line = dialog.TlMain->GetLines(0);
        TORBSelection2* clip = line->GetSelection(0);
        int64_t begin = 0;
        for (auto _ : state) {
            begin = (begin + kStride) % kLastBegin;
            clip->SetPos(begin, begin + kStretch);
            dialog.TlMainSelectionChange(dialog.TlMain, scEndChange, line, clip, begin, begin + kStretch, 0,
                                         0);
            WaitForFrames(dialog);
        }
        dialog.done(mrCancel);
    });
    double tolerance = 1000;
    double begin = 0;
    double end = kStretch;
    dialog.Execute(file.Get(), 20000, 2000, 5000, &tolerance, &begin, &end, "Edit Video Fragment", nullptr,
                   0);
}
BENCHMARK(BM_EdgeDragReleaseToBothFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace
