// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Audio clips whose file repeats along them: chamfered repetitions in each
// state, a skinned clip, and a clip without a chamfer.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Screenshot.h"
#include "timeline/AudioSelectionTestSupport.h"
#include "timeline/TestSkin.h"

namespace {

using Platform::RGB;
using namespace TestSupport;

constexpr const char* kPath = "/m/voice.wav";
constexpr int kWidth = 400;
constexpr int kHeight = 48;

// 1.6 s at 1000 samples a second: a tone that swells and fades, in each
// channel at its own pitch.
FakeSound Voice() {
    FakeSound sound{kSoundRate, 16, {}};
    for (const double period : {120.0, 200.0}) {
        std::vector<int32_t> values(1600);
        for (size_t i = 0; i < values.size(); ++i) {
            const double swell = std::sin(std::numbers::pi * static_cast<double>(i) / values.size());
            values[i] = static_cast<int32_t>(30000 * swell * std::sin(2 * std::numbers::pi * i / period));
        }
        sound.channels.push_back(std::move(values));
    }
    return sound;
}

// A clip over frames 10 to 150 of a view scrolled to frame 30: a first
// section cut by the view, two whole repetitions of 80 pixels, and a last
// section of half a repetition.
struct VoiceClip {
    explicit VoiceClip(int32_t chamfer, Skin::SkinCustomControl* parent = nullptr) {
        clips.backend->sounds->files[kPath] = Voice();
        clip = clips.MakeClip(10, 150);
        clip->SetParent(parent);
        clip->OnGetParentParametr = ScrolledAudioTimeline(30);
        clip->SetDrawRect({clip->DrawRect().left, 0, clip->DrawRect().right, kHeight}, false);
        clip->Zoom();
        clip->SetBackColor(RGB(176, 196, 222));
        clip->SetEndBackColor(RGB(120, 144, 180));
        clip->SetSelectedColor(RGB(250, 214, 150));
        clip->SetEndSelectedColor(RGB(226, 170, 90));
        clip->SetBorderColor(RGB(50, 60, 80));
        clip->SetSelectedBorderColor(RGB(140, 80, 20));
        clip->SetGradient(true);
        clip->SetChamfer(chamfer);
        clip->GetFont();
        clips.Open(*clip, kPath);
        clip->SetWaveColor(RGB(30, 50, 110));
    }

    QImage Drawn() const {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(RGB(96, 96, 104));
        clip->Draw(&image, 0);
        return image;
    }

    AudioClips clips;
    std::unique_ptr<TORBAudioSelection2> clip;
};

QImage Stacked(const std::vector<QImage>& rows) {
    QImage canvas(kWidth, static_cast<int>(rows.size()) * (kHeight + 4), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    for (size_t i = 0; i < rows.size(); ++i)
        painter.drawImage(0, static_cast<int>(i) * (kHeight + 4), rows[i]);
    return canvas;
}

TEST(AudioSelectionStates, ThreeRepetitionsWithChamfersNormalSelectedAndDisabled) {
    std::vector<QImage> rows;
    for (int state = 0; state < 3; ++state) {
        VoiceClip voice(10);
        voice.clip->SetCaption(state == 0 ? "normal" : (state == 1 ? "selected" : "disabled"));
        // The fade-in line meets the first joint's slope.
        voice.clip->SetFadeIn(38);
        voice.clip->SetFadeOut(10);
        voice.clip->SetSelected(state == 1);
        voice.clip->SetEnabled(state != 2);
        rows.push_back(voice.Drawn());
    }
    Screenshots::Save(Stacked(rows), "audio-clip-states");
}

// Eight 24 × 48 shapes on a transparent ground: the plain selection shape,
// its selected image, then the left-open, closed and right-open shapes, then
// their selected images. A closed side has its top corner cut by 8 pixels.
QImage ShapeAtlas() {
    QImage atlas(8 * 24, kHeight, QImage::Format_ARGB32);
    atlas.fill(Qt::transparent);
    QPainter painter(&atlas);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const auto shape = [&](int block, bool leftClosed, bool rightClosed, QColor top, QColor bottom) {
        const double left = 24.0 * block;
        QPainterPath path;
        path.moveTo(left, kHeight);
        path.lineTo(left, leftClosed ? 8 : 0);
        path.lineTo(left + (leftClosed ? 8 : 0), 0);
        path.lineTo(left + 24 - (rightClosed ? 8 : 0), 0);
        path.lineTo(left + 24, rightClosed ? 8 : 0);
        path.lineTo(left + 24, kHeight);
        path.closeSubpath();
        QLinearGradient fill(0, 0, 0, kHeight);
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        painter.fillPath(path, fill);
        painter.setPen(QPen(bottom.darker(160), 1));
        painter.drawPath(path.translated(0.5, 0.5));
    };
    const QColor plain(120, 190, 160), plainEnd(40, 110, 90);
    const QColor picked(250, 200, 110), pickedEnd(190, 120, 40);
    shape(0, false, false, plain, plainEnd);
    shape(1, false, false, picked, pickedEnd);
    shape(2, false, true, plain, plainEnd);
    shape(3, true, true, plain, plainEnd);
    shape(4, true, false, plain, plainEnd);
    shape(5, false, true, picked, pickedEnd);
    shape(6, true, true, picked, pickedEnd);
    shape(7, true, false, picked, pickedEnd);
    return atlas;
}

std::string Part(const std::string& key, int block) {
    return key + "=" + std::to_string(24 * block) + ",0," + std::to_string(24 * block + 24) + "," +
           std::to_string(kHeight) + "\n";
}

std::string AudioSkinIni() {
    const std::string client = "=8,8,16,40\n";
    const std::string corners = "=8,8\n";
    const std::string far = "=16,40\n";
    return "[SKINCOLORS]\ncHighLight=7368816\n[PICTURES]\ncount=1\n0=atlas.png\n"
           "[SKINCONTROLS]\ncount=1\n0=ORBAudioSelection:audioselection\n"
           "[ORBAudioSelection]\npictureindex=0\nWaveColor=3158064\n" +
           Part("skinrect", 0) + Part("ActivedRect", 1) + "clientrect" + client + "lefttoppoint" + corners +
           "rightbottompoint" + far + Part("LeftOpenRect", 2) + Part("LeftOpenSelectedRect", 5) +
           "LeftOpenClientRect" + client + "LTLOPoint" + corners + "RBLOPoint" + far + Part("ClosedRect", 3) +
           Part("ClosedSelectedRect", 6) + "ClosedClientRect" + client + "LTCPoint" + corners + "RBCPoint" +
           far + Part("RightOpenRect", 4) + Part("RightOpenSelectedRect", 7) + "RightOpenClientRect" +
           client + "LTROPoint" + corners + "RBROPoint" + far;
}

TEST(AudioSelectionStates, ASkinnedClip) {
    TestSkin skin(ShapeAtlas(), AudioSkinIni(), QSize(kWidth, kHeight));
    ASSERT_TRUE(skin.Loaded());
    std::vector<QImage> rows;
    for (const bool selected : {false, true}) {
        VoiceClip voice(8, skin.Control());
        voice.clip->SetCaption(selected ? "skinned, selected" : "skinned");
        voice.clip->SetSelected(selected);
        rows.push_back(voice.Drawn());
        ASSERT_NE(voice.clip->SkinIndex(), -1);
    }
    Screenshots::Save(Stacked(rows), "audio-clip-skinned");
}

TEST(AudioSelectionStates, WithoutAChamferTheWaveformRunsInOnePiece) {
    VoiceClip voice(0);
    voice.clip->SetCaption("no chamfer");
    voice.clip->SetFadeIn(38);
    voice.clip->SetFadeOut(10);
    Screenshots::Save(voice.Drawn(), "audio-clip-no-chamfer");
}

}  // namespace
