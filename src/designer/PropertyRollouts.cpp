// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PropertyRollouts.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "build/DiscUsage.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/FrameContent.h"
#include "evo/EvoContent.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoNumberText.h"
#include "media/ClipParams.h"
#include "media/MediaSources.h"
#include "media/TimeConversions.h"
#include "media/TimedSources.h"
#include "platform/av/FailureReport.h"
#include "platform/av/Result.h"

namespace {

// Works out what the property panel shows and gathers it in one plan. The heading starts as the
// plain title, then the selection fills in its part and the current media object follows, so the
// latter wins where both set the heading, file name or file target. For a selected layer, the
// content is tested for each interface it may have, and every match adds its own roll-outs and
// bindings. File details come from the formats of the video and audio tracks, with a placeholder
// for each text of a track that gives none.
constexpr const char* kNoTrack = "-||-";

std::string FileNamePart(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string Thousandths(double value, const char* unit) {
    // Bit and sample rates arrive in single units: 48000 with " KHz" is scaled to 48. The unit
    // brings its own leading space.
    return FixedText(value * 0.001, 0, Evo::DecimalSeparator) + unit;
}

std::string CodecText(const AV::MediaFormat& format) {
    std::string name = format.CodecName();
    // Falls back to the raw codec value when the format has no readable name.
    return name.empty() ? format.Codec : name;
}

void Show(TRolloutPlan& plan, TPropertyRollout rollout) {
    // The enum value is the array index, so kPropertyRolloutCount must grow with the enum.
    plan.visible[static_cast<size_t>(rollout)] = true;
}

// What the selected layer's content (a button's face for a button) puts in the panel.
struct TContentView {
    // A reference, so the const methods below can still write to the plan.
    TRolloutPlan& plan;
    bool background;
    bool button;

    // Content that is neither background nor button face leaves both groups at kNoStyle.
    void Check(TStyleChoice choice) const {
        if (background) plan.backgroundStyle = choice;
        if (button) plan.buttonStyle = choice;
    }

    // A button's style is not set here; Text, Image or Frame does that, so a purely vector face
    // leaves it at kNoStyle.
    void Vector(Evo::IEvoVectorContent& content) const {
        if (background) plan.backgroundStyle = kFillOrTextStyle;
        if (Evo::TEvoBrush* const brush = content.GetBrush()) {
            plan.brush = brush;
            plan.brushTransparency = !background;
            Show(plan, TPropertyRollout::Brush);
        }
        if (Evo::TEvoPen* const pen = content.GetPen()) {
            // The pen is bound for a background too, though its roll-out stays hidden there.
            plan.pen = pen;
            if (!background) Show(plan, TPropertyRollout::Pen);
        }
    }

    void Text(Evo::IEvoTextContent& content) const {
        if (button) plan.buttonStyle = kFillOrTextStyle;
        plan.textSettings = content.GetTextSettings();
        // Alignment is offered for text on a layer of its own, not for a button's face.
        plan.textAlignment = !button;
        Show(plan, TPropertyRollout::Text);
        Show(plan, TPropertyRollout::TextShadow);
    }

    void Image(Evo::TEvoImage& image) const {
        plan.image = &image;
        Check(kImageStyle);
        plan.imageAspect = !background;
        // Stricter than the aspect choice: a button's image offers aspect but no transparency.
        plan.imageTransparency = !background && !button;
        Show(plan, TPropertyRollout::Image);
    }

    void Frame(const TFrameContent& frame) const {
        const TClipParams& clip = *frame.fClipParams;
        plan.fragmentBegin = FormatTimeText(clip.fStartTime, true);
        // The clip stores a start and a length, so a start of 10 and a length of 5 end at 15.
        plan.fragmentEnd = FormatTimeText(clip.fStartTime + clip.fClipDuration, true);
        Show(plan, TPropertyRollout::Fragment);
        Check(kVideoFileStyle);
        plan.fileName = FileNamePart(clip.fFilePath);
        plan.selectFile = TSelectFileTarget::FrameVideo;
        Show(plan, TPropertyRollout::TargetFile);
    }

    // The tests are independent, so text content that is also vector content gets the brush and
    // pen as well. Order matters: Image and Frame run after Vector and replace the background
    // style it set.
    void Content(Evo::TEvoContent* content) const {
        if (auto* const vector = dynamic_cast<Evo::IEvoVectorContent*>(content)) Vector(*vector);
        if (auto* const text = dynamic_cast<Evo::IEvoTextContent*>(content)) Text(*text);
        if (auto* const image = dynamic_cast<Evo::TEvoImage*>(content)) Image(*image);
        if (const auto* const frame = dynamic_cast<TFrameContent*>(content)) Frame(*frame);
    }
};

void PlanSelection(const TDVDEditor& editor, const TRolloutTexts& texts, TRolloutPlan& plan) {
    const Evo::TEvoSelection* const selection = editor.GetSelection();
    if (selection == nullptr || selection->GetCount() == 0) return;
    Evo::TEvoLayer* const layer = editor.GetSelectedLayer();
    // Something is selected but there is no single layer to describe, so only the position shows
    // and the heading stays plain.
    if (layer == nullptr) {
        Show(plan, TPropertyRollout::Position);
        return;
    }
    plan.heading = texts.properties + " - " + layer->fName;
    Evo::TEvoContent* content = editor.GetSelectedContent();
    auto* const button = dynamic_cast<TDVDButton*>(content);
    if (button != nullptr) {
        // From here the content is the face, so the style roll-outs describe what the button shows
        // while plan.button keeps the button itself.
        content = button->GetContent();
        plan.button = button;
        Show(plan, TPropertyRollout::ButtonFunction);
        if (ShowsButtonStyle(*button)) Show(plan, TPropertyRollout::ButtonStyle);
    }
    const bool background = editor.IsBackgroundSelected();
    // The background gets its style choice in place of a position.
    Show(plan, background ? TPropertyRollout::BackgroundStyle : TPropertyRollout::Position);
    TContentView{plan, background, button != nullptr}.Content(content);
}

// Runs after PlanSelection. With a video frame selected and the page's music current, the file
// roll-out ends up with the music's path and target.
void PlanMediaObject(const TDVDEditor& editor, const TRolloutTexts& texts, TRolloutPlan& plan) {
    Evo::IEvoShareObject* const object = editor.GetCurrentMediaObject();
    if (const auto* const file = dynamic_cast<TMediaFile*>(object)) {
        plan.filePath = file->GetFilePath();
        plan.heading = texts.properties + " - " + FileNamePart(plan.filePath);
        plan.fileInfo = FileInformationTexts(*file);
        Show(plan, TPropertyRollout::FileInfo);
        return;
    }
    const TDVDPage* const page = editor.GetCurrentPage();
    const auto* const clip = dynamic_cast<TClipParams*>(object);
    // Compared by identity: a clip counts only when it is the current page's own clip object, not
    // one with equal values.
    if (clip == nullptr || page == nullptr || clip != page->fClipParams.Get()) return;
    plan.setDefault = true;
    // The whole path is shown here, unlike a frame's clip, which shows the file name alone.
    plan.fileName = clip->fFilePath.empty() ? texts.none : clip->fFilePath;
    plan.selectFile = TSelectFileTarget::PageMusic;
    Show(plan, TPropertyRollout::TargetFile);
}

// The format of the file's track of that kind, when it has one; a failing
// call of the media layer is reported and gives none.
template <class Format>
std::shared_ptr<Format> TrackFormat(const TMediaFile& file, bool hasTrack,
                                    bool (TimeLineEditing::AudioSource::*read)(std::shared_ptr<Format>&)
                                        const,
                                    const char* call) {
    const TimeLineEditing::VideoSource* const source = file.GetSource();
    std::shared_ptr<Format> format;
    // A file without a source or without this kind of track is an ordinary case and is not
    // reported.
    if (source == nullptr || !hasTrack) return nullptr;
    // A read that succeeds but leaves the format null counts as a failure too, so callers can use
    // a returned format directly.
    if (!AVCheck(((source->*read)(format) && format) ? AV::S_OK : AV::E_FAIL, call)) return nullptr;
    return format;
}

template <size_t Count>
std::array<std::string, Count> NoTrack() {
    std::array<std::string, Count> texts;
    texts.fill(kNoTrack);
    return texts;
}

// The order of the six texts is the order of the first labels in fileInfo, so the two must change
// together.
std::array<std::string, 6> VideoTexts(const TMediaFile& file) {
    const std::shared_ptr<AV::VideoFormat> format =
        TrackFormat<AV::VideoFormat>(file, file.HasVideo(), &TimeLineEditing::AudioSource::GetVideoFormat,
                                     "Source->GetVideoFormat(Format)");
    if (!format) return NoTrack<6>();
    const AV::VideoFormat& video = *format;
    // Ratio fields that merely repeat the frame size mean square pixels: 640 x 480 with 640 and
    // 480 shows "1:1", while 720 x 576 with 4 and 3 shows "4 : 3".
    const bool square = video.Width == video.AspectRatioX && video.Height == video.AspectRatioY;
    return {std::to_string(video.Width) + " x " + std::to_string(video.Height),
            square ? std::string("1:1")
                   : std::to_string(video.AspectRatioX) + " : " + std::to_string(video.AspectRatioY),
            FixedText(video.FrameRate, 0, Evo::DecimalSeparator) + " fps",
            FormatTimeText(file.GetDuration(), false),
            Thousandths(video.Bitrate, " Kbps"),
            CodecText(video)};
}

std::array<std::string, 5> AudioTexts(const TMediaFile& file) {
    const std::shared_ptr<AV::AudioFormat> format =
        TrackFormat<AV::AudioFormat>(file, file.HasAudio(), &TimeLineEditing::AudioSource::GetAudioFormat,
                                     "Source->GetAudioFormat(Format)");
    if (!format) return NoTrack<5>();
    const AV::AudioFormat& audio = *format;
    return {std::to_string(audio.Channels), Thousandths(audio.SampleRate, " KHz"),
            FormatTimeText(file.GetDuration(), false), Thousandths(audio.Bitrate, " Kbps"), CodecText(audio)};
}

}  // namespace

// The order of the two steps decides which of them wins.
TRolloutPlan PlanPropertyRollouts(const TDVDEditor& editor, const TRolloutTexts& texts) {
    TRolloutPlan plan;
    plan.heading = texts.properties;
    PlanSelection(editor, texts, plan);
    PlanMediaObject(editor, texts, plan);
    return plan;
}

bool ShowsButtonStyle(const TDVDButton& button) {
    // A chapter button with no action at all also fails the cast, so it hides the roll-out.
    return button.fType != ButtonTypes::kChapterButton ||
           dynamic_cast<TPlayAction*>(button.GetAction()) != nullptr;
}

std::array<std::string, 11> FileInformationTexts(const TMediaFile& file) {
    const std::array<std::string, 6> video = VideoTexts(file);
    const std::array<std::string, 5> audio = AudioTexts(file);
    std::array<std::string, 11> texts;
    std::copy(video.begin(), video.end(), texts.begin());
    // The sound starts behind the six video texts, at index 6, and its five texts fill the array
    // up to 11.
    std::copy(audio.begin(), audio.end(), texts.begin() + video.size());
    return texts;
}
