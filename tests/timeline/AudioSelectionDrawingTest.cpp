// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "timeline/AudioSelectionTestSupport.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TestSkin.h"

using namespace TestSupport;
using Platform::RGB;
using Platform::TColor;

namespace {

constexpr const char* kPath = "/m/sound.wav";
// The colours differ from one another, so a single pixel tells fill from border and one state of
// the clip from another.
constexpr TColor kBack = RGB(200, 200, 200);
constexpr TColor kSelectedBack = RGB(230, 210, 190);
constexpr TColor kDisabledBack = RGB(150, 160, 170);
constexpr TColor kBorder = RGB(90, 0, 0);
constexpr TColor kSelectedBorder = RGB(0, 90, 0);
constexpr TColor kDisabledBorder = RGB(0, 0, 90);
constexpr TColor kWave = RGB(255, 0, 0);

// Two channels of samples from values, one after the other.
FakeSound Sound(std::vector<int32_t> values) {
    return {kSoundRate, 16, {values, values}};
}

// The count is for each channel; both channels get the same zeros.
FakeSound Silence(int64_t samples) {
    return Sound(std::vector<int32_t>(static_cast<size_t>(samples), 0));
}

// An audio clip of frames start to end with the test's colours, its
// chamfer, the view scrolled to frame first, and the sound opened.
struct AudioClip {
    // The ruler is set before Zoom, which converts the chamfer with it, and the sound is
    // registered under kPath before Open asks for that path. A parent, where given, is set before
    // both, so that a skin is within reach from the start.
    AudioClip(const FakeSound& sound, int64_t start, int64_t end, int64_t first = 0, int32_t chamfer = 10,
              Skin::SkinCustomControl* parent = nullptr) {
        clips.backend->sounds->files[kPath] = sound;
        clip = clips.MakeClip(start, end);
        clip->SetParent(parent);
        clip->OnGetParentParametr = ScrolledAudioTimeline(first);
        clip->Zoom();
        clip->SetBackColor(kBack);
        clip->SetSelectedColor(kSelectedBack);
        clip->SetDisabledColor(kDisabledBack);
        clip->SetBorderColor(kBorder);
        clip->SetSelectedBorderColor(kSelectedBorder);
        clip->SetDisabledBorderColor(kDisabledBorder);
        clip->SetChamfer(chamfer);
        clips.Open(*clip, kPath);
        clip->SetWaveColor(kWave);
    }

    // The picture starts out filled with kSentinel, so pixels the clip does not paint can be told
    // from painted ones.
    QImage Drawn() const {
        QImage image = RowPicture(400, 40);
        clip->Draw(&image, 0);
        return image;
    }

    // The editor's calls since the last look.
    std::vector<std::string> Calls() {
        // The swap leaves the log empty. Tests therefore also call this just to discard what the
        // set-up logged before the step they look at.
        std::vector<std::string> calls;
        std::swap(calls, *clips.log);
        return calls;
    }

    // Declared before the clip, so that it is destroyed after it: the clip's destructor still
    // finds the backend and the log.
    AudioClips clips;
    std::unique_ptr<TORBAudioSelection2> clip;
};

// The log lines of rendering the whole file once for each of the two channels. Renders(50, 15,
// 1000) gives "audio render 0 0 50 15 0 1000 1 255" and the same for channel 2: a picture of 50 by
// 15 pixels of the samples from 0 to 1000.
std::vector<std::string> Renders(int32_t width, int32_t band, int64_t samples) {
    const std::string tail = " " + std::to_string(samples) + " ";
    const std::string head = "audio render 0 0 " + std::to_string(width) + " " + std::to_string(band) + " 0";
    return {head + tail + "1 255", head + tail + "2 255"};
}

// ---- The view window and the cache ----

TEST(AudioSelectionView, TheChamferAndTheWindowComeFromTheRulerInSamples) {
    const struct {
        int32_t chamfer;
        int64_t first;
        int64_t chamferSamples, zoomedChamferSamples;
    } cases[] = {
        // 10 pixels are 5 frames of 40 samples.
        {10, 0, 200, 200},
        // 11 pixels are 5.5 frames: whole frames before the zoom, exact after it.
        {11, 0, 200, 220},
        {10, 30, 200, 200},
    };
    for (const auto& c : cases) {
        AudioClips clips;
        auto clip = clips.MakeClip(10, 60);
        clip->OnGetParentParametr = ScrolledAudioTimeline(c.first);
        clip->SetChamfer(c.chamfer);
        EXPECT_EQ(clip->ChamferSamples(), c.chamferSamples) << c.chamfer;
        EXPECT_EQ(clip->ViewStartSample(), c.first * kSamplesPerFrame) << c.chamfer;
        EXPECT_EQ(clip->ViewEndSample(), (c.first + kAudioViewEnd) * kSamplesPerFrame) << c.chamfer;
        clip->Zoom();
        EXPECT_EQ(clip->ChamferSamples(), c.zoomedChamferSamples) << c.chamfer;
        // The rectangle is not cut to the view: with the view at frame 30, a clip from frame 10
        // starts at (10 - 30) * 2 = -40 pixels.
        EXPECT_EQ(clip->DrawRect().left, (10 - c.first) * 2) << c.chamfer;
    }
}

TEST(AudioSelectionView, WithoutTheRulerNothingIsReadFromIt) {
    TORBAudioSelection2 clip;
    clip.SetChamfer(10);
    // -1 says that there is no ruler to ask, which keeps it apart from a real length or position
    // of 0.
    EXPECT_EQ(clip.ChamferSamples(), -1);
    EXPECT_EQ(clip.ViewEndSample(), -1);
    clip.AudioRate = 1000;
    clip.Zoom();
    // Zoom without a ruler falls back to one frame a pixel and AudioRate samples a frame, hence 10
    // * 1000. The end of the view has no such fallback and stays -1.
    EXPECT_EQ(clip.ChamferSamples(), 10 * 1000) << "the chamfer's pixels taken as frames";
    EXPECT_EQ(clip.ViewEndSample(), -1);
}

TEST(AudioSelectionCache, OnePicturePerChannelOnlyWhileTheFileFitsIntoTheView) {
    // The view is 8000 samples wide; a picture is 2 pixels a frame of 40
    // samples wide and (40 - chamfer) / 2 channels high.
    const struct {
        const char* what;
        // The file must be shorter than the view, not just as long: 7999 samples / 20 make 399.95
        // pixels and are rendered 400 wide, while 8000 samples get no picture. The chamfer sets
        // the height: (40 - 10) / 2 = 15 rows a channel, (40 - 4) / 2 = 18.
        int64_t samples;
        int32_t chamfer;
        bool visible;
        bool known;
        std::vector<std::string> renders;
    } cases[] = {
        {"fits", 1000, 10, true, true, Renders(50, 15, 1000)},
        {"fits, another chamfer", 1000, 4, true, true, Renders(50, 18, 1000)},
        {"just fits", 7999, 10, true, true, Renders(400, 15, 7999)},
        {"as wide as the view", 8000, 10, true, true, {}},
        {"longer than the view", 20000, 10, true, true, {}},
        {"no chamfer", 1000, 0, true, true, {}},
        {"hidden", 1000, 10, false, true, {}},
        {"not opened", 1000, 10, true, false, {}},
    };
    for (const auto& c : cases) {
        AudioClip clip(Silence(c.samples), 10, 60, 0, c.chamfer);
        // Opening a file the backend does not know takes away the one the constructor opened.
        if (!c.known) clip.clip->OpenFile("/m/unknown.wav");
        clip.clip->SetVisible(c.visible);
        // Discards the calls of the set-up, so that only those of GetAudioBitmap are compared.
        clip.Calls();
        clip.clip->GetAudioBitmap();
        EXPECT_EQ(clip.Calls(), c.renders) << c.what;
        ASSERT_EQ(clip.clip->WaveBitmaps().size(), c.renders.size()) << c.what;
        for (const QImage& picture : clip.clip->WaveBitmaps())
            EXPECT_EQ(picture.height(), c.chamfer == 4 ? 18 : 15) << c.what;
    }
}

TEST(AudioSelectionCache, IsRebuiltForAnotherColourOrHeightAndDroppedWhenTheFileNoLongerFits) {
    AudioClip clip(Silence(1000), 10, 60);
    TORBAudioSelection2& c = *clip.clip;
    // The pictures must exist first: the steps below show which changes render them again at once,
    // which only drop them and which leave them alone.
    c.GetAudioBitmap();
    clip.Calls();
    c.SetWaveColor(RGB(1, 2, 3));
    EXPECT_EQ(clip.Calls(), Renders(50, 15, 1000));
    EXPECT_EQ(c.Editor()->colorDigitalWaveform(), RGB(1, 2, 3));
    // A rectangle 60 rows high leaves (60 - 10) / 2 = 25 rows for each channel. The width of the
    // pictures follows from the file, so it stays 50.
    c.SetDrawRect({c.DrawRect().left, 0, c.DrawRect().right, 60}, false);
    EXPECT_EQ(clip.Calls(), Renders(50, 25, 1000));
    // Moving the clip by 2 pixels changes neither the height nor the scale, and those are what the
    // pictures depend on.
    c.SetDrawRect({c.DrawRect().left + 2, 0, c.DrawRect().right + 2, 60}, false);
    EXPECT_EQ(clip.Calls(), std::vector<std::string>{}) << "the same height";
    c.SetChamfer(4);
    EXPECT_TRUE(c.WaveBitmaps().empty()) << "the next draw renders them as high as the new chamfer leaves";
    // Now (60 - 4) / 2 = 28 rows a channel.
    c.GetAudioBitmap();
    EXPECT_EQ(clip.Calls(), Renders(50, 28, 1000));
    // A ruler of 20 samples a pixel whose view is 800 samples wide.
    c.OnGetParentParametr = [](TORBTLIntParam code, int64_t value) -> int64_t {
        // Only the view's points differ from AudioTimeline. The view runs from frame 0 to frame
        // 20, and 20 * 40 = 800 samples are fewer than the file's 1000, so the file no longer
        // fits.
        if (code == ipScalePoint) return value == RulerPoint::StartView ? 0 : 20;
        return AudioTimeline(code, value);
    };
    c.Zoom();
    EXPECT_TRUE(c.WaveBitmaps().empty());
    EXPECT_EQ(clip.Calls(), std::vector<std::string>{});
}

TEST(AudioSelectionCache, ADrawRendersEachChannelOnceAndLaterDrawsReuseThePictures) {
    // 70 frames are 2800 samples, so the 1000 samples of the file appear as two whole repetitions
    // and a part of 800. One render for each channel must serve all three.
    AudioClip clip(Silence(1000), 10, 80);
    clip.clip->SetChamfer(12);
    clip.Calls();
    clip.Drawn();
    // The new chamfer dropped any older pictures, so this draw makes them (40 - 12) / 2 = 14 rows
    // high.
    EXPECT_EQ(clip.Calls(), Renders(50, 14, 1000));
    clip.Drawn();
    EXPECT_EQ(clip.Calls(), std::vector<std::string>{})
        << "no render, and every repetition from the pictures";
}

// ---- Colours, skin, envelopes ----

TEST(AudioSelectionColors, TheWaveColourGoesToTheEditorAndRedraws) {
    AudioClip clip(Silence(1000), 10, 60);
    TORBAudioSelection2& c = *clip.clip;
    int redraws = 0;
    c.OnRedrawItem = [&redraws](TORBDrawItem2*) { ++redraws; };
    c.SetWaveColor(Platform::clBtnShadow);
    // The clip gives a system colour back as it was set, but hands the editor the RGB value it
    // stands for.
    EXPECT_EQ(c.GetWaveColor(), Platform::clBtnShadow);
    EXPECT_EQ(c.Editor()->colorDigitalWaveform(), Platform::ColorToRGB(Platform::clBtnShadow));
    EXPECT_EQ(redraws, 1);
    c.SetWaveColor(Platform::clBtnShadow);
    EXPECT_EQ(redraws, 1) << "the same colour";
}

// An atlas of 20 × 40 blocks in one colour each: the selection shape, its
// selected image, the three audio shapes and the selected closed shape.
const QRgb kShapeColors[] = {0xffff0000, 0xffff00ff, 0xff00ff00, 0xff0000ff, 0xffffff00, 0xff00ffff};

// Block n fills the columns from 20 * n up to, not including, 20 * n + 20 with kShapeColors[n].
// AudioSkinIni cuts the shapes out by the same numbers, so the order of the colours and the
// numbers used there must change together.
QImage ShapeAtlas() {
    QImage atlas(120, 40, QImage::Format_RGB32);
    for (int block = 0; block < 6; ++block)
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 20; ++x) atlas.setPixel(20 * block + x, y, kShapeColors[block]);
    return atlas;
}

// The block's rectangle as the skin file writes it, with the right and bottom edges excluded:
// Block(3) is "60,0,80,40".
std::string Block(int block) {
    return std::to_string(20 * block) + ",0," + std::to_string(20 * block + 20) + ",40";
}

// "ORBAudioSelection" with the shapes of ShapeAtlas (no selected images of
// the open shapes, so that those fall back to the selection shape), its
// wave colour 0x123456 and a highlight colour 0x654321; "Plain" is a
// selection record.
std::string AudioSkinIni() {
    const std::string corners = "2,2\n";
    // The colours stand in decimal here: 6636321 is 0x654321 and 1193046 is 0x123456. The two
    // records differ in the class after the colon, which decides whether an audio clip may use
    // them.
    std::string ini =
        "[SKINCOLORS]\ncHighLight=6636321\n[PICTURES]\ncount=1\n0=atlas.png\n"
        "[SKINCONTROLS]\ncount=2\n0=ORBAudioSelection:audioselection\n1=Plain:selection\n"
        "[ORBAudioSelection]\npictureindex=0\nWaveColor=1193046\n";
    // The client rectangle 2,2,18,38 leaves a frame of 2 pixels on each side of a block of 20 by
    // 40.
    ini += "skinrect=" + Block(0) + "\nActivedRect=" + Block(1) +
           "\nclientrect=2,2,18,38\nlefttoppoint=2,2\nrightbottompoint=18,38\n";
    ini += "LeftOpenRect=" + Block(2) + "\nLeftOpenClientRect=2,2,18,38\nLTLOPoint=2,2\nRBLOPoint=18,38\n";
    ini += "ClosedRect=" + Block(3) + "\nClosedSelectedRect=" + Block(5) +
           "\nClosedClientRect=2,2,18,38\nLTCPoint=2,2\nRBCPoint=18,38\n";
    ini += "RightOpenRect=" + Block(4) + "\nRightOpenClientRect=2,2,18,38\nLTROPoint=2,2\nRBROPoint=18,38\n";
    ini += "[Plain]\npictureindex=0\nskinrect=" + Block(0) + "\n";
    return ini;
}

TEST(AudioSelectionColors, ASkinGivesItsWaveColourUntilTheRecordGoes) {
    TestSkin skin(ShapeAtlas(), AudioSkinIni(), QSize(400, 40));
    ASSERT_TRUE(skin.Loaded());
    AudioClip clip(Silence(1000), 10, 60);
    TORBAudioSelection2& c = *clip.clip;
    c.SetParent(skin.Control());
    c.GetSkinData();
    // No skin name was set, so the clip finds the record under the name it has by default.
    ASSERT_NE(c.SkinIndex(), -1);
    // The record's wave colour goes to the editor only; the clip's own getter gives the skin's
    // highlight colour instead.
    EXPECT_EQ(c.Editor()->colorDigitalWaveform(), 0x123456);
    EXPECT_EQ(c.GetWaveColor(), 0x654321) << "the skin's highlight";

    c.SetSkinName("Plain");
    // The name does exist in the skin. It is refused because its record is of the class
    // "selection", and a refused record must also take its wave colour back from the editor.
    EXPECT_EQ(c.SkinIndex(), -1) << "a record of another class";
    EXPECT_EQ(c.Editor()->colorDigitalWaveform(), 0x654321) << "the colour in force before the record's";
    // Without the parent there is no skin to ask, so the GetSkinData below must not put an earlier
    // skin colour over the one given here.
    c.SetParent(nullptr);
    c.SetWaveColor(kWave);
    c.GetSkinData();
    EXPECT_EQ(c.GetWaveColor(), kWave) << "a colour given after the skin stays";
    EXPECT_EQ(c.Editor()->colorDigitalWaveform(), kWave);
}

TEST(AudioSelectionEnvelopes, LieBelowTheChamferWhileAFileIsOpen) {
    // The clip's rows are 5 to 40; points have a radius of 3.
    const struct {
        const char* what;
        bool open;
        int32_t chamfer;
        // With a file open and a chamfer, the top is 5 + 10 + 3 = 18: the row's top, the chamfer
        // and the point's radius. In the other cases it is 9, the radius and one more row below
        // the row's top.
        int32_t top, clipTop;
    } cases[] = {
        {"open", true, 10, 18, 5},
        {"no chamfer", true, 0, 9, 0},
        {"not open", false, 10, 9, 0},
    };
    for (const auto& c : cases) {
        AudioClips clips;
        clips.backend->sounds->files[kPath] = Silence(1000);
        auto clip = clips.MakeClip(10, 60);
        clip->SetDrawRect({20, 5, 120, 40}, false);
        // Added before the chamfer is set and the file opened, so that both steps have to move an
        // envelope that is already there.
        TORBEnvelope2* envelope = clip->AddEnvelope(etLine, 0.5f, 0.5f);
        clip->SetChamfer(c.chamfer);
        if (c.open) clips.Open(*clip, kPath);
        EXPECT_EQ(envelope->DrawRect().top, c.top) << c.what;
        EXPECT_EQ(envelope->DrawRect().bottom, 39) << c.what;
        EXPECT_EQ(envelope->ClipTop(), c.clipTop) << c.what;
    }
}

// ---- Fade lines at joints ----

TEST(AudioSelectionFades, AFadeLineStartsWhereItCrossesTheSlopeOfAJoint) {
    // A clip 100 pixels wide, chamfer 10; fi and fo are the fade lines'
    // offsets from its left edge, 99 stands for an inset left as it was.
    const struct {
        // a is where a left slope starts and b where a right slope ends, in pixels from the clip's
        // left edge; -1 stands for none. On the left slope the inset is 10 - (x - a): a line at 44
        // with a = 40 gives 6. On the right one it is x - (b - 10): the same line with b = 50
        // gives 4. The fade-out line is counted from the clip's end, so 6 puts it at 100 - 6 = 94,
        // and b = 100 gives 94 - 90 = 4.
        int32_t a, b;
        int32_t fadeIn, fadeOut;
        int32_t inInset, outInset;
    } cases[] = {
        {0, -1, 4, 0, 6, 99},     // on the left slope of the clip's start
        {0, -1, 0, 0, 10, 99},    // at its foot
        {0, -1, 10, 0, 0, 99},    // at its top
        {0, -1, 12, 0, 99, 99},   // past it
        {40, -1, 44, 0, 6, 99},   // a joint within the clip
        {-1, 50, 44, 0, 4, 99},   // on the right slope before a joint
        {-1, 50, 38, 0, 99, 99},  // before that slope
        {-1, 100, 0, 6, 99, 4},   // the fade-out line on the clip's last slope
        {90, -1, 0, 6, 99, 6},    // on a left slope
        {-1, -1, 4, 6, 99, 99},   // no joint
        {40, 50, 44, 0, 4, 99},   // both edges: the right one decides last
    };
    for (const auto& c : cases) {
        AudioClips clips;
        auto clip = clips.MakeClip(10, 60);
        clip->SetChamfer(10);
        // The table counts pixels and the fades count frames of 2 pixels.
        clip->SetFadeIn(c.fadeIn / 2);
        clip->SetFadeOut(c.fadeOut / 2);
        // Real insets lie between 0 and the chamfer's 10, so 99 can only remain where
        // GetFadeHeight wrote nothing.
        clip->FadeInLineInset = 99;
        clip->FadeOutLineInset = 99;
        clip->GetFadeHeight(c.a, c.b);
        EXPECT_EQ(clip->FadeInLineInset, c.inInset) << c.a << " " << c.b << " " << c.fadeIn;
        EXPECT_EQ(clip->FadeOutLineInset, c.outInset) << c.a << " " << c.b << " " << c.fadeOut;
    }
}

// ---- Section layout ----

TEST(AudioSelectionLayout, TheVisiblePartIsCutAtTheRepetitionBoundaries) {
    // One frame is 40 samples and 2 pixels; the clip's audio begins at its
    // start.
    const struct {
        const char* what;
        int64_t samples;
        int64_t start, end, first;
        // The first case in numbers: the clip covers samples 400 to 3200 and the view starts at
        // 800, so the file is entered 400 samples in and 600 are left up to the boundary at 1400,
        // pixel (1400 - 800) / 20 = 30. One whole repetition follows up to 2400, pixel 80, and the
        // last section holds the remaining 800.
        TORBAudioSections sections;
    } cases[] = {
        {"three repetitions in view: a first section, a whole one, a last one",
         1000,
         10,
         80,
         20,
         {400, 600, 800, 1400, 1, 30, 80}},
        {"the clip starts on a boundary in view", 1000, 10, 80, 0, {0, 0, 800, 400, 2, 20, 120}},
        {"the view ends inside a repetition", 1000, 150, 240, 5, {0, 0, 200, 6000, 2, 290, 390}},
        {"repetitions up to the clip's end", 1000, 10, 85, 0, {0, 0, 0, 400, 3, 20, 170}},
        {"a file longer than the view", 20000, 10, 100, 20, {400, 3200, 0, 20400, 0, 160, 980}},
    };
    // In the last case the first boundary, 400 + 20000 = 20400, lies beyond the clip's end at
    // 4000. The visible part is then one first section of 4000 - 800 = 3200 samples. The first
    // boundary's pixel is held to the clip's end, 3200 / 20 = 160, while the last one's is not:
    // (20400 - 800) / 20 = 980.
    for (const auto& c : cases) {
        AudioClip clip(Silence(c.samples), c.start, c.end, c.first);
        // Works out the sections for the current view; Sections only hands out the result.
        clip.clip->GetDrawParametr();
        const TORBAudioSections& s = clip.clip->Sections();
        EXPECT_EQ(s.FirstOffset, c.sections.FirstOffset) << c.what;
        EXPECT_EQ(s.FirstLength, c.sections.FirstLength) << c.what;
        EXPECT_EQ(s.LastLength, c.sections.LastLength) << c.what;
        EXPECT_EQ(s.FirstBoundary, c.sections.FirstBoundary) << c.what;
        EXPECT_EQ(s.FullCount, c.sections.FullCount) << c.what;
        EXPECT_EQ(s.FirstBoundaryPixel, c.sections.FirstBoundaryPixel) << c.what;
        EXPECT_EQ(s.LastBoundaryPixel, c.sections.LastBoundaryPixel) << c.what;
    }
}

TEST(AudioSelectionLayout, AnEndSnappedToABoundaryHasNoLastSection) {
    AudioClip clip(Silence(1000), 10, 80, 20);
    TORBAudioSelection2& c = *clip.clip;
    c.SetHeaderWidth(7);
    // The last boundary is at frame 60; frame 62 lies within the chamfer.
    c.BeginExternChange(true);
    // The file lasts 25 frames, so from frame 10 the boundaries lie at 35 and 60. The chamfer's 10
    // pixels are 5 frames, and 62 is only 2 away from 60, so the end moves there.
    c.SetEndPos(62);
    c.EndExternChange();
    ASSERT_TRUE(c.EndSnapped());
    EXPECT_EQ(c.EndPos(), 60);
    c.GetDrawParametr();
    const TORBAudioSections& s = c.Sections();
    EXPECT_EQ(s.FullCount, 1);
    EXPECT_EQ(s.LastLength, 0);
    // Frame 35 is 15 frames into a view that starts at 20, so 30 pixels; the header shifts both
    // boundaries by its width.
    EXPECT_EQ(s.FirstBoundaryPixel, 30 + 7) << "with the header";
    EXPECT_EQ(s.LastBoundaryPixel, 80 + 7);
}

// ---- Drawing ----

enum class Pixel { Untouched, Fill, Border };

struct Probe {
    int x, y;
    Pixel pixel;
};

TEST(AudioSelectionDrawing, EachSectionIsFramedWithItsChamfersCutToFit) {
    // Chamfer 10 on rows 0 to 40, no header. Sections of 50 pixels leave the
    // chamfers whole; of 16 pixels the slopes meet two rows down; a last
    // section of 8 pixels has its one slope cut as far.
    const struct {
        const char* what;
        int64_t samples, start, end, first;
        // At row y within the chamfer, a section's left slope has its border at start + 10 - y and
        // its right slope at end - 11 + y. For pixels 20 to 70, row 2 gives 28 and 61. For the
        // narrow one from 20 to 36, row 5 gives 25 and 30. At row 2 the two slopes have just
        // crossed, at 28 and 27, so the shape begins there and row 1 stays empty.
        std::vector<Probe> probes;
    } cases[] = {
        {"wide: a repetition, then the last section (pixels 20 to 70, 120 to 160)",
         1000,
         10,
         80,
         0,
         {{45, 0, Pixel::Border},     {45, 1, Pixel::Fill},      {20, 0, Pixel::Untouched},
          {22, 2, Pixel::Untouched},  {28, 2, Pixel::Border},    {29, 2, Pixel::Fill},
          {20, 25, Pixel::Border},    {25, 25, Pixel::Fill},     {60, 2, Pixel::Fill},
          {61, 2, Pixel::Border},     {62, 2, Pixel::Untouched}, {70, 2, Pixel::Untouched},
          {69, 25, Pixel::Border},    {70, 25, Pixel::Border},   {45, 39, Pixel::Border},
          {122, 2, Pixel::Untouched}, {145, 0, Pixel::Border},   {159, 0, Pixel::Border},
          {159, 20, Pixel::Border},   {158, 1, Pixel::Fill},     {160, 20, Pixel::Untouched}}},
        {"wide, scrolled: the first section is open on the left (pixels 0 to 30)",
         1000,
         10,
         80,
         20,
         {{0, 0, Pixel::Border},
          {0, 20, Pixel::Border},
          {5, 1, Pixel::Fill},
          {20, 2, Pixel::Fill},
          {21, 2, Pixel::Border},
          {22, 2, Pixel::Untouched}}},
        {"narrow: repetitions of 16 pixels from 20, the last section 68 to 76",
         320,
         10,
         38,
         0,
         {{27, 1, Pixel::Untouched},
          {28, 1, Pixel::Untouched},
          {27, 2, Pixel::Border},
          {28, 2, Pixel::Border},
          {27, 5, Pixel::Fill},
          {28, 5, Pixel::Fill},
          {24, 5, Pixel::Untouched},
          {25, 5, Pixel::Border},
          {30, 5, Pixel::Border},
          {31, 5, Pixel::Untouched},
          {75, 1, Pixel::Untouched},
          {75, 2, Pixel::Border},
          {73, 5, Pixel::Border},
          {74, 5, Pixel::Fill},
          {72, 5, Pixel::Untouched},
          {72, 20, Pixel::Fill},
          {76, 20, Pixel::Untouched}}},
    };
    for (const auto& c : cases) {
        AudioClip clip(Silence(c.samples), c.start, c.end, c.first);
        const QImage image = clip.Drawn();
        for (const Probe& p : c.probes) {
            const TColor expected = p.pixel == Pixel::Fill ? kBack : kBorder;
            // Outside the slopes the clip must paint nothing at all, so that what lies beneath it
            // in the row still shows.
            if (p.pixel == Pixel::Untouched)
                EXPECT_EQ(image.pixel(p.x, p.y), kSentinel) << c.what << " at " << p.x << "," << p.y;
            else
                EXPECT_EQ(At(image, p.x, p.y), expected) << c.what << " at " << p.x << "," << p.y;
        }
    }
}

TEST(AudioSelectionDrawing, TheFrameTakesTheColoursOfTheState) {
    const TColor highlight = Platform::ColorToRGB(Platform::clBtnHighlight);
    const TColor shadow = Platform::ColorToRGB(Platform::clBtnShadow);
    const struct {
        const char* what;
        bool selected, enabled;
        TNCTBorderStyle style;
        // closedTop is probed on the whole repetition at pixels 20 to 70 and openTop on the last
        // section at 120 to 160, which has no right slope. Only the raised style tells the two
        // apart.
        TColor fill, left, right, closedTop, openTop;
    } cases[] = {
        {"normal", false, true, sFlatRect, kBack, kBorder, kBorder, kBorder, kBorder},
        {"selected", true, true, sFlatRect, kSelectedBack, kSelectedBorder, kSelectedBorder, kSelectedBorder,
         kSelectedBorder},
        {"disabled", false, false, sFlatRect, kDisabledBack, kDisabledBorder, kDisabledBorder,
         kDisabledBorder, kDisabledBorder},
        {"raised: the top of an open-ended section in the shadow", false, true, sRect3D, kBack, highlight,
         shadow, highlight, shadow},
    };
    for (const auto& c : cases) {
        AudioClip clip(Silence(1000), 10, 80);
        clip.clip->SetStyle(c.style);
        clip.clip->SetSelected(c.selected);
        clip.clip->SetEnabled(c.enabled);
        const QImage image = clip.Drawn();
        // The fill is probed twice, in the body between the slopes and, on the next line, in the
        // strip below the left slope, as the gradient test below tells these parts apart.
        EXPECT_EQ(At(image, 45, 1), c.fill) << c.what;
        EXPECT_EQ(At(image, 25, 25), c.fill) << c.what;
        EXPECT_EQ(At(image, 20, 25), c.left) << c.what;
        EXPECT_EQ(At(image, 69, 25), c.right) << c.what;
        EXPECT_EQ(At(image, 45, 0), c.closedTop) << c.what;
        EXPECT_EQ(At(image, 145, 0), c.openTop) << c.what;
        EXPECT_EQ(At(image, 45, 39), c.right) << c.what << ": bottom";
    }
}

TEST(AudioSelectionDrawing, AGradientRunsDownTheSlopesAndOnIntoTheStripsBelowThem) {
    AudioClip clip(Silence(1000), 10, 80);
    clip.clip->SetGradient(true);
    clip.clip->SetBackColor(RGB(0, 0, 0));
    // Row 7 is then 7 / 40 of the way from black: 200, 160 and 80 give 35, 28 and 14.
    clip.clip->SetEndBackColor(RGB(200, 160, 80));
    const QImage image = clip.Drawn();
    // 40 rows: row i of a slope is i fortieths of the way.
    EXPECT_EQ(At(image, 25, 7), RGB(35, 28, 14));
    EXPECT_EQ(At(image, 65, 7), RGB(35, 28, 14)) << "the right slope";
    // 10 / 40 of the end colour. A strip that started its own gradient would be black here and
    // show a step below the slope.
    EXPECT_EQ(At(image, 25, 10), RGB(50, 40, 20)) << "the strip begins where the slope ended";
    EXPECT_EQ(At(image, 45, 1), RGB(0, 0, 0)) << "the body begins with the first colour";
}

TEST(AudioSelectionDrawing, AFadeLineAtAJointStartsOnTheSlope) {
    AudioClip clip(Silence(1000), 10, 80);
    // The fade-in line 4 pixels into the clip, whose start is a boundary.
    clip.clip->SetFadeIn(2);
    const QImage image = clip.Drawn();
    // Set by the draw: the line is 4 pixels from the foot of a slope 10 pixels wide, which leaves
    // 10 - 4 = 6.
    EXPECT_EQ(clip.clip->FadeInLineInset, 6);
    // In column 24 the slope's border is at row 30 - 24 = 6, so row 5 is still outside the clip's
    // shape and the line must not reach it.
    EXPECT_EQ(image.pixel(24, 5), kSentinel) << "above the slope";
    EXPECT_EQ(At(image, 24, 12), kBorder) << "the line";
}

TEST(AudioSelectionDrawing, EachSectionShowsItsPartOfTheFileChannelByChannel) {
    // A file longer than the view: one section from the clip's start
    // (pixel 20, a boundary) to its end (200). One pixel is 20 samples; the
    // chamfer band is 10 rows; a pixel is left out at each end of the clip.
    const struct {
        const char* what;
        TORBTLDrawAudioType type;
        int64_t channel;
        // The section is drawn from pixel 21 to 199, which is 178 pixels or 3560 samples, and
        // starts 20 samples into the file for the pixel left out. Rows 11 to 39 lie below the
        // chamfer band; two channels share them in halves of 14 rows that meet at row 25, and a
        // single channel gets them all.
        std::vector<std::string> draws;
    } cases[] = {
        {"all channels",
         datAllChannels,
         1,
         {"audio draw 21 11 199 25 20 3560 1 255", "audio draw 21 25 199 39 20 3560 2 255"}},
        {"the current channel", datCurrentChannel, 2, {"audio draw 21 11 199 39 20 3560 2 255"}},
    };
    for (const auto& c : cases) {
        AudioClip clip(Silence(20000), 10, 100);
        clip.clip->SetDrawType(c.type);
        clip.clip->SetChannel(c.channel);
        clip.Calls();
        clip.Drawn();
        EXPECT_EQ(clip.Calls(), c.draws) << c.what;
    }
}

TEST(AudioSelectionDrawing, ASkinGivesEachShapeItsImageAndTheEditorDrawsEverySection) {
    TestSkin skin(ShapeAtlas(), AudioSkinIni(), QSize(400, 40));
    ASSERT_TRUE(skin.Loaded());
    const struct {
        const char* what;
        bool selected;
        QRgb first, full, last;
    } cases[] = {
        {"normal", false, kShapeColors[2], kShapeColors[3], kShapeColors[4]},
        {"selected: the open shapes have no selected image", true, kShapeColors[0], kShapeColors[5],
         kShapeColors[0]},
    };
    for (const auto& c : cases) {
        // Chamfer 0: no cache; scrolled so that the first section is cut.
        AudioClip clip(Silence(1000), 10, 80, 20, 0, skin.Control());
        clip.clip->SetSelected(c.selected);
        clip.Calls();
        const QImage image = clip.Drawn();
        ASSERT_NE(clip.clip->SkinIndex(), -1);
        // One probe in each section: the first covers pixels 0 to 30, the whole repetition 30 to
        // 80 and the last section 80 to 120. When selected, the open shapes show block 0, the
        // selection shape itself, and not its selected image in block 1.
        EXPECT_EQ(image.pixel(15, 3), c.first) << c.what;
        EXPECT_EQ(image.pixel(55, 3), c.full) << c.what;
        EXPECT_EQ(image.pixel(100, 3), c.last) << c.what;
        // Without a chamfer there are no pictures to reuse, so the editor draws each section for
        // each channel. The two numbers before the channel are the offset into the file and the
        // length: the first section skips the 400 samples left of the view and shows the other
        // 600. The channels meet at row 20, the middle of rows 1 to 39.
        const std::vector<std::string> draws = {
            "audio draw 0 1 30 20 400 600 1 255", "audio draw 0 20 30 39 400 600 2 255",
            "audio draw 30 1 80 20 0 1000 1 255", "audio draw 30 20 80 39 0 1000 2 255",
            "audio draw 80 1 120 20 0 800 1 255", "audio draw 80 20 120 39 0 800 2 255",
        };
        EXPECT_EQ(clip.Calls(), draws) << c.what;
    }
}

TEST(AudioSelectionDrawing, DrawsAsAPlainSelectionUntilTheFileIsOpen) {
    AudioClip clip(Silence(1000), 10, 80);
    clip.clip->OpenFile("/m/unknown.wav");
    // If the sound from the constructor were still open, the clip would draw its wave and the
    // comparison would test something else.
    ASSERT_FALSE(clip.clip->Opened());
    TORBSelection2 plain;
    plain.OnGetParentParametr = AudioTimeline;
    // Gives the row's height only; the columns follow from SetPos and the ruler, as they do for
    // the clip.
    plain.SetDrawRect({0, 0, 0, 40}, false);
    plain.SetPos(10, 80);
    plain.SetBackColor(kBack);
    plain.SetBorderColor(kBorder);
    QImage expected = RowPicture(400, 40);
    plain.Draw(&expected, 0);
    EXPECT_EQ(clip.Drawn(), expected);
}

// The loudness of the samples a clip reads: whether any of each run of
// perColumn samples is far from silence.
std::vector<bool> LoudRuns(TORBAudioSelection2& clip, int64_t start, int64_t end, int64_t perColumn) {
    std::unique_ptr<Platform::SafeArray> buffer;
    EXPECT_EQ(clip.ReadAudio(start, end, buffer, 0), 0);
    std::vector<bool> runs;
    // No runs come back, so the caller's check of their number stops the test before it indexes
    // them.
    if (!buffer) return runs;
    // The samples start after 18 leading bytes. Each step of 4 bytes below passes one 16-bit
    // sample of both channels, and only the first channel's is looked at.
    const uint8_t* bytes = buffer->Data() + 18;
    for (int64_t run = 0; run < (end - start) / perColumn; ++run) {
        bool loud = false;
        for (int64_t i = run * perColumn; i < (run + 1) * perColumn; ++i) {
            int16_t value = 0;
            // Copied out byte by byte, because the address need not be aligned for an int16_t.
            std::memcpy(&value, bytes + 4 * i, sizeof value);
            loud = loud || std::abs(value) > 1000;
        }
        runs.push_back(loud);
    }
    return runs;
}

TEST(AudioSelectionDrawing, WithoutAChamferTheWaveformFollowsWhatTheClipReads) {
    // One second, silent for its first half; 20 samples a pixel.
    std::vector<int32_t> values(1000, 0);
    // The sign changes with each sample, so a loud column swings both ways and reaches row 5, well
    // above the middle of the first channel's rows 1 to 20. A silent column stays near that middle
    // and leaves row 5 to the background.
    for (size_t i = 500; i < values.size(); ++i) values[i] = i % 2 == 0 ? 26000 : -26000;
    AudioClip clip(Sound(values), 10, 60, 0, 0);
    TORBAudioSelection2& c = *clip.clip;
    // The start dragged left by 200 samples: the audio stays where it was,
    // so the clip now starts 800 samples into the file.
    c.BeginExternChange(false);
    c.SetStartPos(5);
    c.EndExternChange();
    // The origin stays at sample 400 while the clip now starts at 200. The 200 samples before the
    // origin come from the end of the repetition before it, that is, from 800 on in the file.
    ASSERT_EQ(c.AudioOrigin(), 400);
    ASSERT_EQ(c.SelectionStartSample(), 200);
    const QImage image = clip.Drawn();
    // One run for each pixel, so that entry x - 10 belongs to column x: the clip starts at frame
    // 5, which is pixel 10.
    const std::vector<bool> read = LoudRuns(c, 200, 2400, 20);
    ASSERT_EQ(read.size(), 110U);
    // Columns 10 to 120; the frame covers the first and the last.
    for (int x = 11; x < 119; ++x)
        EXPECT_EQ(At(image, x, 5) == kWave, read[static_cast<size_t>(x - 10)]) << "column " << x;
    // These two keep the loop from passing on columns that are all alike. Run 5 starts at sample
    // 200 + 5 * 20 = 300, 900 into the file and loud; run 15 starts at 500, 100 into the next
    // repetition and silent.
    EXPECT_TRUE(read[5]) << "from 800 samples in";
    EXPECT_FALSE(read[15]);
}

}  // namespace
