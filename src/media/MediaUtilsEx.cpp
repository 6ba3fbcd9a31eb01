// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/MediaUtilsEx.h"

#include <cmath>

#include "evo/EvoException.h"
#include "evo/EvoNumberText.h"
#include "evo/EvoUtils.h"
#include "media/CacheAccess.h"
#include "media/ClipParams.h"
#include "media/TimedSources.h"
#include "platform/av/Backend.h"
#include "platform/av/FormatSerializer.h"

namespace {

// Repeats shorter than this would only flicker.
constexpr double kShortestClipPiece = 100.0;

}  // namespace

// Only the path is escaped, because the other attributes are numbers written by this code. Times
// are in milliseconds, and the two transform elements are left empty.
std::string VideoSourceToXML(const TimeLineEditing::VideoSource& source) {
    return "<VideoSource FilePath =\"" + Evo::EscapeXMLText(source.GetFilePath()) + "\" AudioTrack =\"" +
           std::to_string(source.GetAudioTrack()) + "\" StartTime =\"" +
           Evo::FloatToStr(source.GetStartTime()) + "\" EndTime = \"" + Evo::FloatToStr(source.GetEndTime()) +
           "\" VideoTrack = \"" + std::to_string(source.GetVideoTrack()) + "\" SPTrack = \"" +
           std::to_string(source.GetSubpictureTrack()) +
           "\" ><VideoTransforms /><AudioTransforms /></VideoSource>";
}

// The element belongs between two source elements; MakeClipSourceXML puts it in front of each
// source after the first.
std::string VideoComposeXML(double milliseconds) {
    return "<VideoCompose Time = \"" + Evo::FloatToStr(milliseconds) +
           "\" effectid =\"1\" AudioEffectID = \"2\" >\r\n</VideoCompose>";
}

// The sources text goes in unchanged, so it must already be well-formed markup with its paths
// escaped.
std::string MultiSourceXML(const std::string& videoSources, const AV::MediaFormat& videoFormat,
                           const AV::MediaFormat& audioFormat) {
    return "<MultiSource><SingleSource><VideoSources>" + videoSources + "</VideoSources><DestinationFormat>" +
           MediaFormatToXML(videoFormat, "VideoFormat") + MediaFormatToXML(audioFormat, "AudioFormat") +
           "</DestinationFormat><VideoTransforms /><AudioTransforms /></SingleSource></MultiSource>";
}

// The two outputs are replaced separately and only by a non-null copy. A caller that fills both
// with defaults beforehand can therefore dereference both afterwards, as MakeClipSourceXML does.
void CopySourceFormats(const TimeLineEditing::VideoSource& source, std::shared_ptr<AV::MediaFormat>& video,
                       std::shared_ptr<AV::MediaFormat>& audio) {
    std::shared_ptr<AV::VideoFormat> ownVideo;
    std::shared_ptr<AV::AudioFormat> ownAudio;
    source.GetVideoFormat(ownVideo);
    source.GetAudioFormat(ownAudio);
    if (std::shared_ptr<AV::VideoFormat> copy = CopyVideoFormat(ownVideo.get())) video = std::move(copy);
    if (std::shared_ptr<AV::AudioFormat> copy = CopyAudioFormat(ownAudio.get())) audio = std::move(copy);
}

// Builds the loop as text: one source is written out several times with different start and end
// times, with a transition before each piece but the first. With start 0, clip length 5000, fade
// 1000, a length without fade of 4000 and a total of 8000, the pieces are 1000 to 5000, 0 to 5000
// and 0 to 1000.
std::string MakeClipSourceXML(const TClipParams& clip, double totalDuration,
                              const AV::MediaFormat* videoFormat, const AV::MediaFormat* audioFormat) {
    // An endless total would repeat the clip without end.
    if (!std::isfinite(totalDuration)) return {};
    const double start = clip.fStartTime;
    const double duration = clip.fClipDuration;
    const double fade = clip.fFadeSize;
    const std::string transition = fade > 0 ? VideoComposeXML(fade) : std::string();
    const double withoutFade = clip.GetDurationWithoutFade();
    const double piece = totalDuration < withoutFade ? totalDuration : withoutFade;
    // This also catches zero and negative lengths, so the division and the remainder below have a
    // divisor of at least 100.
    if (piece < kShortestClipPiece) return {};
    // The piece is never longer than the total, so this is at least 1. The first source below
    // counts as one repeat, which is why the loop starts at 1: 8000 / 4000 gives 2 repeats and one
    // pass of the loop.
    const double repeats = Evo::FloatTrunc(totalDuration / piece);

    // The first piece starts after the fade-in, which the last piece plays.
    const std::unique_ptr<TimeLineEditing::VideoSource> source =
        TimeLineEditing::VideoSource::Create(clip.fFilePath, start + fade, start + duration);
    source->SetVideoTrack(clip.fVideoTrack);
    source->SetAudioTrack(clip.fAudioTrack);
    // Defaults for a file that yields no format of its own; CopySourceFormats overwrites what it
    // can.
    std::shared_ptr<AV::MediaFormat> clipVideo = MakeVideoFormat(320, 240, 320, 240, 25.0);
    std::shared_ptr<AV::MediaFormat> clipAudio = MakeAudioFormat(44100, 16, 2, 0);
    CopySourceFormats(*source, clipVideo, clipAudio);

    // Turned into text at once, because appendPiece changes the times of this same source object.
    std::string sources = VideoSourceToXML(*source);
    // The transition goes in front, so two neighbouring sources have exactly one between them.
    // Without a fade it is an empty string and the pieces simply follow each other.
    const auto appendPiece = [&](double end) {
        source->SetStartTime(start);
        source->SetEndTime(end);
        sources += transition + VideoSourceToXML(*source);
    };
    for (double repeat = 1; repeat < repeats; ++repeat) appendPiece(start + duration);
    if (const double rest = Evo::FloatMod(totalDuration, piece); rest > fade) appendPiece(start + rest);
    // This piece ends at start plus fade, the position where the first piece began, so the end
    // meets the beginning when the result is played in a loop.
    if (fade > 0) appendPiece(start + fade);
    // Each format is chosen separately, so a caller may give one and leave the other null.
    return MultiSourceXML(sources, videoFormat ? *videoFormat : *clipVideo,
                          audioFormat ? *audioFormat : *clipAudio);
}

std::shared_ptr<AV::XmlVideoSource> CreateMediaSource() {
    std::shared_ptr<AV::XmlVideoSource> source;
    if (const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend()) {
        // Held while the backend makes the source from the cache files, and released at the end of
        // this block, before the check below.
        const TimeLineEditing::CacheLock lock(TimeLineEditing::VideoFiles());
        source = backend->CreateXmlVideoSource(lock.Files());
    }
    // Reached with null both when there is no backend and when the backend makes no source.
    EvoAssert(source != nullptr,
              "SUCCEEDED( CoCreateInstance( CLSID_CORBXMLMultiVideoSource, NULL, CLSCTX_ALL, "
              "IID_IORBXMLVideoSource, (void**)(&VideoSource) ))",
              "CreateMediaSource");
    return source;
}

// Fields not set here, such as the bitrate, keep the defaults of a new format object.
std::shared_ptr<AV::VideoFormat> MakeVideoFormat(int32_t width, int32_t height, int32_t aspectX,
                                                 int32_t aspectY, double frameRate) {
    auto format = std::make_shared<AV::VideoFormat>();
    format->Width = width;
    format->Height = height;
    format->AspectRatioX = aspectX;
    format->AspectRatioY = aspectY;
    format->FrameRate = frameRate;
    format->ColorSpace = AV::ColorSpaceBGRA;
    return format;
}

// The mask is signed here but unsigned in the format. CopyAudioFormat casts it back, so a copy
// keeps the same bits.
std::shared_ptr<AV::AudioFormat> MakeAudioFormat(int32_t sampleRate, int32_t sampleSize, int32_t channels,
                                                 int32_t channelsMask) {
    auto format = std::make_shared<AV::AudioFormat>();
    format->SampleRate = sampleRate;
    format->SampleSize = sampleSize;
    format->Channels = channels;
    format->ChannelsMask = static_cast<uint32_t>(channelsMask);
    return format;
}

// The cast yields null for a null pointer as well as for another kind of format, so one test
// covers both. The copy is in BGRA whatever the colour space of the original.
std::shared_ptr<AV::VideoFormat> CopyVideoFormat(const AV::MediaFormat* format) {
    const auto* video = dynamic_cast<const AV::VideoFormat*>(format);
    if (video == nullptr) return nullptr;
    return MakeVideoFormat(video->Width, video->Height, video->AspectRatioX, video->AspectRatioY,
                           video->FrameRate);
}

std::shared_ptr<AV::AudioFormat> CopyAudioFormat(const AV::MediaFormat* format) {
    const auto* audio = dynamic_cast<const AV::AudioFormat*>(format);
    if (audio == nullptr) return nullptr;
    return MakeAudioFormat(audio->SampleRate, audio->SampleSize, audio->Channels,
                           static_cast<int32_t>(audio->ChannelsMask));
}

std::shared_ptr<AV::MediaFormat> CloneMediaFormat(const AV::MediaFormat* format) {
    return format ? format->Duplicate() : nullptr;
}

std::string MediaFormatToXML(const AV::MediaFormat& format, const std::string& elementName) {
    return AV::FormatSerializer().ToXml(format, elementName);
}
