// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The property panel as a selection fills it: the page background, a text
// button on both tabs, a video file and the page's music.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTabBar>

#include "MainWindowShown.h"
#include "Screenshot.h"
#include "app/CanvasScene.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoPainter.h"
#include "media/MediaSources.h"
#include "media/MediaUtilsEx.h"
#include "media/TimedSources.h"

namespace {

using namespace Evo;

// A video file with fixed PAL formats, so that the labels show values
// without a file to read.
class PalSource : public TimeLineEditing::VideoSource {
public:
    // The length is the same 754000 that AVideoFile stores in the file's fDuration; change both
    // together.
    PalSource() : VideoSource("/clips/holiday.mkv", 0, 754000) {}
    bool GetVideoFormat(std::shared_ptr<AV::VideoFormat>& format) const override {
        format = MakeVideoFormat(720, 576, 16, 9, 25);
        // The bit rate and codec are not among MakeVideoFormat's arguments, so they are filled in
        // afterwards. Each call hands out a newly made format.
        format->Bitrate = 6000000;
        format->Codec = "mpeg2video";
        return true;
    }
    bool GetAudioFormat(std::shared_ptr<AV::AudioFormat>& format) const override {
        format = MakeAudioFormat(48000, 16, 2, 0);
        format->Bitrate = 224000;
        format->Codec = "ac3";
        return true;
    }
    int32_t GetVideoTracksCount() const override { return 1; }
    int32_t GetAudioTracksCount() const override { return 1; }
};

class PropertyPanelStates : public Screenshots::MainWindowShown {
protected:
    void SetUp() override {
        MainWindowShown::SetUp();
        // Set before the window is shown, so that the painter is there for the first drawing.
        // fPainter keeps it alive for the whole test.
        GlobalPainter = fPainter.Get();
        ShowAt(TFrmMain::kClientSize);
        TDVDProject& project = *fForm->fEditor->GetProject();
        fScene = std::make_unique<AppTest::CanvasScene>(project);
        // The editor is given its own project again once the scene is built in it, so that it
        // takes up the scene's page.
        fForm->fEditor->SetProject(&project);
        fButton = fScene->AddTextButton("Play Movie", QRect(200, 400, 520, 470), "Play Movie");
    }
    // Drops the scene while the project it was built on still exists, and clears the global
    // painter last, so that drawing during the base tear-down still finds it.
    void TearDown() override {
        fScene.reset();
        MainWindowShown::TearDown();
        GlobalPainter = nullptr;
    }

    // Replaces the selection, marks the page objects and the selection as changed, and has
    // UpdateViews act on those marks. The queued events are handled last, so a picture taken right
    // after the call shows the refilled panel.
    void Select(IEvoShareObject* object) {
        fForm->fEditor->SelectObject(object, false);
        fForm->fEditor->fRefresh.Set({TEditorRefreshFlags::PageObjects, TEditorRefreshFlags::Selection});
        fForm->UpdateViews(false);
        QCoreApplication::processEvents();
    }

    Ref<TEvoPainter> fPainter = MakeRef<TEvoPainter>();
    std::unique_ptr<AppTest::CanvasScene> fScene;
    TEvoLayer* fButton = nullptr;
};

TEST_F(PropertyPanelStates, TheBackground) {
    Select(fScene->fPage->fBackground.Get());
    Screenshots::Save(*fForm->PnProps, "property-panel-background");
}

TEST_F(PropertyPanelStates, ATextButtonOnBothTabs) {
    Select(fButton);
    Screenshots::Save(*fForm->PnProps, "property-panel-text-button-design");
    // The button stays selected; only the tab changes between the two pictures.
    fForm->TsPropPages->setCurrentIndex(1);
    QCoreApplication::processEvents();
    Screenshots::Save(*fForm->PnProps, "property-panel-text-button-button");
}

TEST_F(PropertyPanelStates, AVideoFile) {
    // Put together by hand instead of from a path, so the clip named in PalSource need not exist
    // on disk.
    const auto file = MakeRef<TMediaFile>();
    file->fVideoSource = std::make_unique<PalSource>();
    file->fDuration = 754000;
    // The file joins the current title set before it is selected, so that the editor selects
    // something that belongs to its project.
    fForm->fEditor->GetProject()->fTitleSets->fCurrent->fMediaFiles->Add(file.Get());
    Select(file.Get());
    Screenshots::Save(*fForm->PnProps, "property-panel-media-file");
}

TEST_F(PropertyPanelStates, ThePageMusic) {
    // The music is selected through the page's clip parameters, an object of its own beside the
    // layers and the background.
    Select(fScene->fPage->fClipParams.Get());
    Screenshots::Save(*fForm->PnProps, "property-panel-page-music");
}

}  // namespace
