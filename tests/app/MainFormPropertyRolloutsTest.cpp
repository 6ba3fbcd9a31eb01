// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "app/CanvasScene.h"
#include "app/EventHook.h"
#include "app/MainWindowFixture.h"
#include "designer/EditBitmapFrame.h"
#include "designer/EditBrushFrame.h"
#include "designer/EditTextSettingsFrame.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonMask.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "dvd/FrameContent.h"
#include "evo/EvoImage.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "media/MediaSources.h"
#include "media/MediaUtilsEx.h"
#include "media/TimedSources.h"
#include "skinned/Rollouts.h"
#include "utils/ValueEdit.h"

namespace {

using namespace Evo;
using AppTest::CanvasScene;
using Strings = std::vector<std::string>;

// A video file whose formats are fixed here instead of read from a file.
class FixedFormatSource : public TimeLineEditing::VideoSource {
public:
    // Either format may be null, which stands for a file without that stream. The base class gets
    // a fixed path, whose file name is what the heading shows as "movie.mkv".
    FixedFormatSource(std::shared_ptr<AV::VideoFormat> video, std::shared_ptr<AV::AudioFormat> audio)
        : VideoSource("/clips/movie.mkv", 0, 83000), fVideo(std::move(video)), fAudio(std::move(audio)) {}
    // The out parameter is assigned even when there is no format, so a caller gets false together
    // with a null pointer, not whatever it passed in.
    bool GetVideoFormat(std::shared_ptr<AV::VideoFormat>& format) const override {
        format = fVideo;
        return fVideo != nullptr;
    }
    bool GetAudioFormat(std::shared_ptr<AV::AudioFormat>& format) const override {
        format = fAudio;
        return fAudio != nullptr;
    }
    // The track counts come from the same pointers as the formats, so a source cannot report a
    // track and then fail to give its format.
    int32_t GetVideoTracksCount() const override { return fVideo ? 1 : 0; }
    int32_t GetAudioTracksCount() const override { return fAudio ? 1 : 0; }
    // The length is in milliseconds: 83000 is 83 seconds, which the duration labels show as
    // 00:01:23.
    double GetDuration() const override { return 83000; }

private:
    std::shared_ptr<AV::VideoFormat> fVideo;
    std::shared_ptr<AV::AudioFormat> fAudio;
};

// Bitrate and codec are the same for each video, so the rows of a table differ in size, aspect and
// rate alone. The panel shows 8000000 as "8000 Kbps" and mpeg2video as "MPEG-2 video".
std::shared_ptr<AV::VideoFormat> Video(int32_t width, int32_t height, int32_t aspectX, int32_t aspectY,
                                       double rate) {
    auto format = MakeVideoFormat(width, height, aspectX, aspectY, rate);
    format->Bitrate = 8000000;
    format->Codec = "mpeg2video";
    return format;
}

// The sample rate is the one value the tests vary. The other labels follow from the constants
// here: 2 channels, "192 Kbps" from 192000 and the AC-3 name from "ac3".
std::shared_ptr<AV::AudioFormat> Audio(int32_t rate) {
    auto format = MakeAudioFormat(rate, 16, 2, 0);
    format->Bitrate = 192000;
    format->Codec = "ac3";
    return format;
}

// A page with a filled background, drawings, a text button and the kinds of
// face a button or the background can have, in a shown window.
class PropertyRollouts : public AppTest::ShownMainWindow {
protected:
    // The base fixture goes first because the scene is built on its project. The editor gets the
    // project again once the scene exists, and then come two plain shapes and a text button that
    // the tests select.
    void SetUp() override {
        ShownMainWindow::SetUp();
        GlobalPainter = fPainter.Get();
        fScene = std::make_unique<CanvasScene>(Project());
        Editor().SetProject(&Project());
        fBox = fScene->AddShape<TEvoRect>("Box", QRect(40, 40, 100, 60), 0x3C8CF0);
        fRing = fScene->AddShape<TEvoEllipse>("Ring", QRect(200, 40, 100, 60), 0x50C878);
        fTextButton = fScene->AddTextButton("Play", QRect(40, 300, 200, 50), "Play");
    }
    // Takes things down in the reverse order of SetUp: the scene goes while the project it was
    // built on still exists. The global painter pointer is cleared here because the painter it
    // points to is a member and dies with the fixture.
    void TearDown() override {
        fScene.reset();
        ShownMainWindow::TearDown();
        GlobalPainter = nullptr;
    }

    // The page belongs to the scene, so this may be called only between SetUp and TearDown, while
    // fScene is set.
    TDVDPage& Page() const { return *fScene->fPage; }

    // An image object with a place on the page, 160 by 120 at the top left corner. No picture is
    // loaded into it, since the panel's choice of rollouts is tested by the kind of content.
    static Ref<TEvoImage> Picture() {
        auto image = MakeRef<TEvoImage>();
        image->fRect->SetRect(0, 0, 160, 120);
        return image;
    }
    // Puts a button with the given face on the page's button list and returns its layer. The
    // default type 0 is an ordinary button; the chapter row passes kChapterButton instead.
    TEvoLayer* AddButton(const std::string& name, TEvoContent* face, uint32_t type = 0) const {
        const auto button = MakeRef<TDVDButton>();
        // Callers pass the pointer of a temporary Ref that ends with the calling expression, so
        // the button has to hold a share of its own.
        button->fContent = Ref<TEvoContent>::Share(face);
        button->fType = type;
        return CanvasScene::Append(*Page().fButtons, name, button.Get());
    }
    // History is switched off around the exchange, so that preparing a test case is not recorded
    // as a user's change, and is on afterwards whatever it was before.
    void SetBackground(TEvoContent* content) const {
        Page().fBackground->fHistoryOn = false;
        Page().fBackground->SetContent(content);
        Page().fBackground->fHistoryOn = true;
    }
    // The clip starts at 1500 ms and lasts 6250 ms, so the panel must show 00:00:01.500 as its
    // begin and 1500 + 6250 = 7750 ms, that is 00:00:07.750, as its end.
    TEvoLayer* AddVideoFrame() const {
        const auto frame = MakeRef<TFrameContent>();
        frame->fRect->SetRect(400, 300, 560, 420);
        frame->fClipParams->fFilePath = "/clips/intro.mkv";
        frame->fClipParams->fStartTime = 1500;
        frame->fClipParams->fClipDuration = 6250;
        return CanvasScene::Append(*Page().fLayers, "Clip", frame.Get());
    }
    // Adds a file to the current title set and returns a plain pointer. The local Ref ends here,
    // so the pointer stays good through the list that holds the file. A null format makes a file
    // without that stream.
    TMediaFile* AddMediaFile(std::shared_ptr<AV::VideoFormat> video, std::shared_ptr<AV::AudioFormat> audio) {
        const auto file = MakeRef<TMediaFile>();
        file->fVideoSource = std::make_unique<FixedFormatSource>(std::move(video), std::move(audio));
        file->fDuration = 83000;
        Project().fTitleSets->fCurrent->fMediaFiles->Add(file.Get());
        return file.Get();
    }

    // Selects the objects (one media object, or layers of the page) and refreshes as a command does.
    void Select(const std::vector<IEvoShareObject*>& objects) const {
        // The second argument is false for the first object, which replaces the old selection, and
        // true for the later ones, which join it. An empty list would therefore leave the old
        // selection in place.
        for (size_t i = 0; i < objects.size(); ++i) Editor().SelectObject(objects[i], i > 0);
        // Both flags are raised before the update, because a row may have added objects to the
        // page as well as changed the selection.
        Editor().fRefresh.Set({TEditorRefreshFlags::PageObjects, TEditorRefreshFlags::Selection});
        fForm->UpdateViews(false);
    }

    // Names follow the order of the holder, so a comparison checks the stacking as well as the
    // choice. RlBtnFunction is asked for separately, after the loop over the main holder, and so
    // comes last in the expected lists.
    Strings ShownRollouts() const {
        Strings names;
        for (int i = 0; i < fForm->RhMainProp->RolloutCount(); ++i)
            if (const TNCTRollout* rollout = fForm->RhMainProp->GetRollout(i); rollout->WillBeVisible)
                names.push_back(rollout->objectName().toStdString());
        if (fForm->RlBtnFunction->WillBeVisible) names.push_back("RlBtnFunction");
        return names;
    }
    Strings Tabs() const {
        Strings texts;
        for (int i = 0; i < fForm->TsPropPages->count(); ++i)
            texts.push_back(fForm->TsPropPages->tabText(i).toStdString());
        return texts;
    }
    // A group without a checked button gives "-", so a table row can state that no style applies.
    // Otherwise the radio button's object name is the result.
    static std::string Checked(const QButtonGroup& group) {
        const QAbstractButton* const button = group.checkedButton();
        return button != nullptr ? button->objectName().toStdString() : "-";
    }
    // The enabled state of the controls the shown frames enable by selection.
    Strings Switches() const {
        // A control is listed only if its rollout is shown. State left over in a hidden frame from
        // an earlier selection thus does not enter the comparison, and an empty list means that
        // none of these rollouts is shown.
        Strings switches;
        const auto add = [&switches](const char* name, bool on) {
            switches.push_back(std::string(name) + (on ? " on" : " off"));
        };
        if (fForm->RlBrush->WillBeVisible)
            add("brush transparency", fForm->FrmEditBrush->VeTransp->isEnabled());
        // For the alignment, "on" means that the controls are visible, not that they are enabled:
        // a text on the page has them and a text button does not.
        if (fForm->RlText->WillBeVisible) add("alignment", fForm->FrmEditTextSettings->AlignVisible());
        if (fForm->RlBitmap->WillBeVisible) {
            // The bitmap frame gives two entries that vary independently: an image button keeps
            // its proportion box on while its transparency is off, and an image background has
            // both off.
            add("proportion", fForm->FrmEditBmp->CbxSaveAspect->isEnabled());
            add("image transparency", fForm->FrmEditBmp->VeTransp->isEnabled());
        }
        if (fForm->RlTargetFile->WillBeVisible) add("set default", fForm->BtnClearTargetFile->isEnabled());
        return switches;
    }
    // Collects the texts in a fixed order: target file, chunk begin and end, media file path. A
    // video frame gives three entries, since it shows both the target file and the chunk rollout;
    // the page music gives one.
    Strings Fields() const {
        Strings fields;
        if (fForm->RlTargetFile->WillBeVisible) fields.push_back(fForm->EdFileName->text().toStdString());
        if (fForm->RlChunk->WillBeVisible) {
            fields.push_back(fForm->EdBeginChunkTimeProp->text().toStdString());
            fields.push_back(fForm->EdEndChunkTimeProp->text().toStdString());
        }
        if (fForm->RlMFInfo->WillBeVisible) fields.push_back(fForm->EdFilePath->text().toStdString());
        return fields;
    }

    Ref<TEvoPainter> fPainter = MakeRef<TEvoPainter>();
    std::unique_ptr<CanvasScene> fScene;
    // These layers belong to the page. The pointers are set in SetUp and are not valid after
    // TearDown has dropped the scene.
    TEvoLayer* fBox = nullptr;
    TEvoLayer* fRing = nullptr;
    TEvoLayer* fTextButton = nullptr;
};

// Everything the panel shows for one selection.
struct PanelView {
    // In holder order, with RlBtnFunction at the end, as ShownRollouts builds it.
    Strings rollouts;
    // An empty string does not mean an empty heading: it marks the row whose name is too long,
    // where the test checks the shortened text instead.
    std::string heading;
    Strings tabs;
    // Object name of the checked radio button, or "-" if none is checked; the same holds for
    // buttonStyle.
    std::string backgroundStyle;
    std::string buttonStyle;
    Strings switches;
    Strings fields;
};

// The rows run one after the other in the same window, so each also checks that nothing stays
// behind from the row before. Their order matters: the filled background has to come before the
// row that replaces it with an image.
TEST_F(PropertyRollouts, TheSelectionChoosesRolloutsHeadingTabsAndStyles) {
    // Eighty wide letters do not fit into the heading label, which forces the text to be cut.
    const std::string longName(80, 'W');
    const struct {
        const char* name;
        // A function rather than a ready list, so that a row's objects are made when the row runs
        // and not when the table is built.
        std::function<std::vector<IEvoShareObject*>()> select;
        PanelView view;
    } rows[] = {
        {"two layers",
         [&] {
             // With two objects there is no single name for the heading, and pen and brush drop
             // out although both shapes would show them alone.
             return std::vector<IEvoShareObject*>{fBox, fRing};
         },
         {{"RlPosGen"}, "Properties", {"Design"}, "-", "-", {}, {}}},
        {"the filled background",
         [&] { return std::vector<IEvoShareObject*>{Page().fBackground.Get()}; },
         {{"RlBgStyle", "RlBrush"},
          "Properties - Background",
          {"Design"},
          "RbBgFill",
          "-",
          {"brush transparency off"},
          {}}},
        {"a drawn rectangle",
         [&] { return std::vector<IEvoShareObject*>{fBox}; },
         {{"RlPosGen", "RlPen", "RlBrush"},
          "Properties - Box",
          {"Design"},
          "-",
          "-",
          {"brush transparency on"},
          {}}},
        {"a text button",
         [&] { return std::vector<IEvoShareObject*>{fTextButton}; },
         {{"RlPosGen", "RlBtnStyle", "RlText", "RlPen", "RlBrush", "RlTextAdv", "RlBtnFunction"},
          "Properties - Play",
          {"Design", "Button"},
          "-",
          "RbBtnStyleText",
          {"brush transparency on", "alignment off"},
          {}}},
        {"a text on the page",
         [&] {
             return std::vector<IEvoShareObject*>{
                 fScene->AddText("Title", QRect(300, 200, 200, 40), "Welcome", 0)};
         },
         {{"RlPosGen", "RlText", "RlPen", "RlBrush", "RlTextAdv"},
          "Properties - Title",
          {"Design"},
          "-",
          "-",
          {"brush transparency on", "alignment on"},
          {}}},
        {"an image layer",
         [&] {
             return std::vector<IEvoShareObject*>{
                 CanvasScene::Append(*Page().fLayers, "Photo", Picture().Get())};
         },
         {{"RlPosGen", "RlBitmap"},
          "Properties - Photo",
          {"Design"},
          "-",
          "-",
          {"proportion on", "image transparency on"},
          {}}},
        {"an image button",
         [&] { return std::vector<IEvoShareObject*>{AddButton("Poster", Picture().Get())}; },
         {{"RlPosGen", "RlBtnStyle", "RlBitmap", "RlBtnFunction"},
          "Properties - Poster",
          {"Design", "Button"},
          "-",
          "RbBtnStyleImage",
          {"proportion on", "image transparency off"},
          {}}},
        {"an image background",
         [&] {
             // The exchange stays in force for the rows that follow. None of them selects the
             // background again.
             SetBackground(Picture().Get());
             return std::vector<IEvoShareObject*>{Page().fBackground.Get()};
         },
         {{"RlBgStyle", "RlBitmap"},
          "Properties - Background",
          {"Design"},
          "RbBgImage",
          "-",
          {"proportion off", "image transparency off"},
          {}}},
        {"a video frame",
         [&] { return std::vector<IEvoShareObject*>{AddVideoFrame()}; },
         {{"RlPosGen", "RlTargetFile", "RlChunk"},
          "Properties - Clip",
          {"Design"},
          "-",
          "-",
          {"set default off"},
          {"intro.mkv", "00:00:01.500", "00:00:07.750"}}},
        {"a button's placeholder face",
         [&] {
             return std::vector<IEvoShareObject*>{AddButton("Empty", MakeRef<TButtonDefaultRect>().Get())};
         },
         {{"RlPosGen", "RlBtnStyle", "RlBtnFunction"},
          "Properties - Empty",
          {"Design", "Button"},
          "-",
          "-",
          {},
          {}}},
        {"a chapter button without a play action",
         [&] {
             // The face is the same as in the row before; the button type alone makes RlBtnStyle
             // disappear.
             return std::vector<IEvoShareObject*>{
                 AddButton("Chapter 1", MakeRef<TButtonDefaultRect>().Get(), ButtonTypes::kChapterButton)};
         },
         {{"RlPosGen", "RlBtnFunction"}, "Properties - Chapter 1", {"Design", "Button"}, "-", "-", {}, {}}},
        {"a media file",
         [&] { return std::vector<IEvoShareObject*>{AddMediaFile(Video(720, 576, 4, 3, 25), nullptr)}; },
         {{"RlMFInfo"}, "Properties - movie.mkv", {"Design"}, "-", "-", {}, {"/clips/movie.mkv"}}},
        {"the page music",
         [&] { return std::vector<IEvoShareObject*>{Page().fClipParams.Get()}; },
         {{"RlTargetFile"}, "Properties", {"Design"}, "-", "-", {"set default on"}, {"<None>"}}},
        {"a long name",
         [&] {
             return std::vector<IEvoShareObject*>{
                 CanvasScene::Append(*Page().fLayers, longName, Picture().Get())};
         },
         {{"RlPosGen", "RlBitmap"},
          "",
          {"Design"},
          "-",
          "-",
          {"proportion on", "image transparency on"},
          {}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select(row.select());
        EXPECT_EQ(ShownRollouts(), row.view.rollouts);
        const std::string heading = fForm->LblPropHead->text().toStdString();
        if (row.view.heading.empty()) {
            // How many letters fit depends on the font, so the test checks the beginning and the
            // ellipsis and then measures that the shortened text fits inside the label.
            EXPECT_TRUE(heading.starts_with("Properties - WWW") && heading.ends_with("...")) << heading;
            EXPECT_LE(fForm->LblPropHead->fontMetrics().horizontalAdvance(fForm->LblPropHead->text()),
                      fForm->LblPropHead->contentsRect().width());
        } else {
            EXPECT_EQ(heading, row.view.heading);
        }
        EXPECT_EQ(Tabs(), row.view.tabs);
        EXPECT_EQ(Checked(*fForm->fBgStyleGroup), row.view.backgroundStyle);
        EXPECT_EQ(Checked(*fForm->fBtnStyleGroup), row.view.buttonStyle);
        EXPECT_EQ(Switches(), row.view.switches);
        EXPECT_EQ(Fields(), row.view.fields);
        // A refresh sets the radio buttons and fields itself. If the flag stayed raised
        // afterwards, the window would ignore the user's next input.
        EXPECT_FALSE(fForm->fSuppressEvents);
    }
}

// Covers the rounding and the gaps: 29.97 shows as "30 fps", 44100 as "44 KHz", and a missing
// stream fills its labels with "-||-". An aspect equal to the size, 640 to 480 for 640 x 480,
// shows as "1:1".
TEST_F(PropertyRollouts, AMediaFileShowsItsFormats) {
    const struct {
        const char* name;
        std::shared_ptr<AV::VideoFormat> video;
        std::shared_ptr<AV::AudioFormat> audio;
        Strings labels;
    } rows[] = {
        {"PAL with sound",
         Video(720, 576, 4, 3, 25),
         Audio(48000),
         {"720 x 576", "4 : 3", "25 fps", "00:01:23", "8000 Kbps", "MPEG-2 video", "2", "48 KHz", "00:01:23",
          "192 Kbps", "ATSC A/52A (AC-3)"}},
        {"square pixels at 29.97",
         Video(640, 480, 640, 480, 29.97),
         Audio(44100),
         {"640 x 480", "1:1", "30 fps", "00:01:23", "8000 Kbps", "MPEG-2 video", "2", "44 KHz", "00:01:23",
          "192 Kbps", "ATSC A/52A (AC-3)"}},
        {"without sound",
         Video(720, 576, 16, 9, 25),
         nullptr,
         {"720 x 576", "16 : 9", "25 fps", "00:01:23", "8000 Kbps", "MPEG-2 video", "-||-", "-||-", "-||-",
          "-||-", "-||-"}},
        {"sound alone",
         nullptr,
         Audio(44100),
         {"-||-", "-||-", "-||-", "-||-", "-||-", "-||-", "2", "44 KHz", "00:01:23", "192 Kbps",
          "ATSC A/52A (AC-3)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select({AddMediaFile(row.video, row.audio)});
        Strings labels;
        // Six video labels and then five audio labels, in the order of the expected lists; a label
        // added here needs a value at the same place in each row.
        for (const QLabel* label : {fForm->LblVideoSize, fForm->LblVideoAspect, fForm->LblVideoFrameRate,
                                    fForm->LblVideoDuration, fForm->LblVideoBitrate, fForm->LblVideoCodec,
                                    fForm->LblAudioChannels, fForm->LblAudioSamplerate,
                                    fForm->LblAudioDuration, fForm->LblAudioBitrate, fForm->LblAudioCodec})
            labels.push_back(label->text().toStdString());
        EXPECT_EQ(labels, row.labels);
    }
}

// The user's rolled-up rollouts stay so. A run re-stacks the holder once: a
// rollout shown before and after it moves once however many others are shown
// or hidden above it.
TEST_F(PropertyRollouts, ARunKeepsRolledUpRolloutsAndRestacksOnce) {
    fForm->RlBrush->SetRollUpState(true);
    // The text button shows the brush rollout too, so RlBrush is visible both before and after the
    // selection that is measured.
    Select({fTextButton});
    int moves = 0;
    // Installed after the first selection, so that the moves of that run are not counted.
    const auto* const hook = new EventHook(fForm->RlBrush, QEvent::Move, [&moves](QEvent*) { ++moves; });
    Select({Page().fBackground.Get()});
    EXPECT_EQ(ShownRollouts(), (Strings{"RlBgStyle", "RlBrush"}));
    EXPECT_TRUE(fForm->RlBrush->RollUpState());
    EXPECT_TRUE(fForm->RlPosGen->RollUpState()) << "rolled up when the window was made";
    // The rollouts above RlBrush change from RlPosGen, RlBtnStyle, RlText and RlPen to RlBgStyle
    // alone. Stacking again after each of these changes would move it several times.
    EXPECT_EQ(moves, 1);
    // The hook writes to a local variable, so it has to go before the test ends; the rollout it
    // watches lives on until the window is closed.
    delete hook;
}

// A click on a style radio button runs the content command; checking it in a refresh does not.
TEST_F(PropertyRollouts, StyleRadiosRunTheirCommandsOnlyWhenClicked) {
    Select({Page().fBackground.Get()});
    const TEvoContent* const before = Page().fBackground->fContent.Get();
    // The refresh has already checked this button, as the background is a fill. The command must
    // therefore answer to the click itself and not to a change of the checked state.
    fForm->RbBgFill->click();
    EXPECT_NE(Page().fBackground->fContent.Get(), before) << "Filling puts a new page-sized fill in place";
    EXPECT_TRUE(fForm->RbBgFill->isChecked());
    // Selecting the text button checks another group's radio in a refresh, and the button must
    // keep its text style.
    Select({fTextButton});
    EXPECT_TRUE(fForm->RbBtnStyleText->isChecked());
    EXPECT_TRUE(fForm->RbBtnStyleVideoTS->isHidden());
}

TEST_F(PropertyRollouts, TheButtonTabShowsTheButtonPage) {
    Select({fTextButton});
    EXPECT_FALSE(fForm->PnPropMain->isHidden());
    EXPECT_TRUE(fForm->PnPropAdv->isHidden());
    // Index 1 is the "Button" tab, which exists because a button is selected.
    fForm->TsPropPages->setCurrentIndex(1);
    EXPECT_TRUE(fForm->PnPropMain->isHidden());
    EXPECT_FALSE(fForm->PnPropAdv->isHidden());
    // A rectangle has the design tab alone, so the tab that was open disappears and the panel has
    // to return to the main page.
    Select({fBox});
    EXPECT_EQ(fForm->TsPropPages->count(), 1);
    EXPECT_FALSE(fForm->PnPropMain->isHidden()) << "a rebuilt tab set starts on the design page";
    EXPECT_TRUE(fForm->PnPropAdv->isHidden());
}

}  // namespace
