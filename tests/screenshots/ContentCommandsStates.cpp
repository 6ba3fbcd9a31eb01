// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// A menu page after each kind of background: a picture, a still of a video
// and the filling.
#include <gtest/gtest.h>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "MainWindowShown.h"
#include "Screenshot.h"
#include "app/EditChunkForm.h"
#include "app/FragmentEditorScript.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoPainter.h"
#include "support/MediaClips.h"
#include "support/TempFolder.h"

namespace {

// The new project's main page current, the program's painter for pictures.
class ContentCommandsStates : public Screenshots::MainWindowShown {
protected:
    // The painter is made global before the window is shown, so that it is there when the page is
    // first drawn.
    void SetUp() override {
        MainWindowShown::SetUp();
        Evo::GlobalPainter = fPainter.Get();
        ShowAt({1280, 1024});
        ASSERT_NE(fForm->fEditor->GetCurrentPage(), nullptr);
        fForm->UpdateViews(false);
    }

    // The reverse of SetUp: the base class takes the window down while the painter is still
    // global, and the pointer is cleared last.
    void TearDown() override {
        MainWindowShown::TearDown();
        Evo::GlobalPainter = nullptr;
    }

    // Draws a picture of the page's 720 × 576 pixels, so the test needs no image file of its own.
    // The disc of radius 60 around (520, 160) covers x 460 to 580 and y 100 to 220.
    std::string Picture() const {
        QImage picture(720, 576, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 0, 576);
        sky.setColorAt(0, QColor(30, 60, 140));
        sky.setColorAt(1, QColor(230, 150, 60));
        painter.fillRect(picture.rect(), sky);
        painter.setBrush(QColor(250, 240, 200));
        painter.drawEllipse(QPoint(520, 160), 60, 60);
        // The painter has to let go of the image before it is saved.
        painter.end();
        const std::string path = (fFolder.Path() / "sunset.png").string();
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return path;
    }

    TestSupport::TempFolder fFolder;
    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
};

TEST_F(ContentCommandsStates, APageAfterEachBackgroundKind) {
    // The answers are used in order: ImageClick takes the picture and VideoFileClick the clip. The
    // filling at the end asks for no file.
    fFiles.answers = {TestSupport::FakeFileDialogs::Chosen({Picture()}),
                      TestSupport::FakeFileDialogs::Chosen({TestSupport::MediaClip("pattern_3s.mp4")})};
    fForm->ImageClick();
    Screenshots::Save(*fForm, "content-background-image");

    // The fragment editor opens inside VideoFileClick and holds it up, so its OK click is arranged
    // first.
    AppTest::WhenFragmentEditorShows(*fForm, [](TFrmEditChunk& dialog) { dialog.BtnOkEditChunk->click(); });
    fForm->VideoFileClick();
    Screenshots::Save(*fForm, "content-background-video");

    // All three commands act on the same page one after the other, so this picture also shows that
    // the filling takes the place of the video still.
    fForm->BgFillClick();
    Screenshots::Save(*fForm, "content-background-filling");
}

}  // namespace
