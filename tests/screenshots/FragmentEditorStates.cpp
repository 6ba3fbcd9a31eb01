// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The fragment editor on a 30 s clip with one marker: at open, during an
// end-edge drag that the marker catches, with the guides, and after a move.
#include <cstdint>

#include <gtest/gtest.h>
#include <QTest>

#include "Screenshot.h"
#include "app/EditChunkForm.h"
#include "media/MediaSources.h"
#include "media/TimeLineEditing.h"
#include "support/MediaClips.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"
#include "timeline/Line.h"
#include "timeline/TimeLine.h"
#include "utils/MessageDlg.h"

namespace {

void WaitForFrames(const TFrmEditChunk& dialog) {
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !dialog.FramesPending(); }));
}

TEST(FragmentEditor, OpenDragAndMove) {
    const TimeLineEditing::Init init;
    int32_t result = 0;
    const Evo::Ref<TMediaFile> file =
        TMediaFile::CreateFromFile(TestSupport::MediaClip("pattern_30s.mp4"), false, &result);
    ASSERT_TRUE(file);
    TFrmEditChunk dialog(nullptr);
    TestSupport::WithModal<TFrmEditChunk>([](TFrmEditChunk& shown) {
        WaitForFrames(shown);
        Screenshots::Save(shown, "fragment-editor-open");

        TORBLine2* line = shown.TlMain->GetLines(0);
        TORBSelection2* clip = line->GetSelection(0);
        // The end dragged to 8.8 s; the marker at 9 s catches it.
        int64_t begin = 0;
        int64_t end = 8800;
        int64_t fadeIn = 0;
        int64_t fadeOut = 0;
        shown.TlMainSelectionChangeing(shown.TlMain, scEnd, line, clip, begin, end, fadeIn, fadeOut);
        clip->SetPos(begin, end);
        line->RedrawMe();
        QTest::qWait(50);
        Screenshots::Save(shown, "fragment-editor-end-drag");
        shown.TlMainSelectionChange(shown.TlMain, scEndChange, line, clip, begin, end, 0, 0);

        int64_t start = 12000;
        int64_t stop = 12000 + end;
        bool accept = true;
        shown.TlMainMoveSelDrag(shown.TlMain, clip, line, start, stop, accept);
        clip->SetPos(start, stop);
        shown.TlMainEndSelDrag(shown.TlMain, line, clip, line);
        WaitForFrames(shown);
        Screenshots::Save(shown, "fragment-editor-after-move");
        shown.done(mrCancel);
    });
    double tolerance = 1000;
    double begin = 0;
    double end = 6000;
    const double markers[] = {9000};
    dialog.Execute(file.Get(), 20000, 2000, 5000, &tolerance, &begin, &end, "Edit Video Fragment", markers,
                   1);
}

}  // namespace
