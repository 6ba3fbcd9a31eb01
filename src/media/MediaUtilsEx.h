// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/av/MediaFormat.h"
#include "platform/av/XmlVideoSource.h"

class TClipParams;

namespace TimeLineEditing {
class VideoSource;
}

// Media source descriptions: the texts by which whatever is played,
// converted, sampled or laid under a menu reaches the media components, and
// the format objects they carry. Texts are UTF-8, numbers written with the
// model's decimal separator. Stateless; callable from any thread, except
// that the writers that ask a file about its formats take the video-files
// cache's lock for it.

// The VideoSource element of the source: path (XML-escaped), tracks and times.
std::string VideoSourceToXML(const TimeLineEditing::VideoSource& source);
// The VideoCompose element: a cross-fade of pictures and sound of this many
// milliseconds between the sources before and after it.
std::string VideoComposeXML(double milliseconds);
// A whole description of one sequence: the source and transition elements,
// then the destination formats.
std::string MultiSourceXML(const std::string& videoSources, const AV::MediaFormat& videoFormat,
                           const AV::MediaFormat& audioFormat);
// Copies of the source's own formats where it has them; video and audio
// keep what they hold where it has none.
void CopySourceFormats(const TimeLineEditing::VideoSource& source, std::shared_ptr<AV::MediaFormat>& video,
                       std::shared_ptr<AV::MediaFormat>& audio);

// The clip looped to fill totalDuration milliseconds, each repeat
// cross-fading into the next over the clip's fade size. Without given
// formats (null), copies of the clip file's own, else 320 × 240 at 25 fps and
// 44.1 kHz 16-bit stereo. Empty when a repeat would be shorter than 100 ms,
// and for a total that is not a finite number.
std::string MakeClipSourceXML(const TClipParams& clip, double totalDuration,
                              const AV::MediaFormat* videoFormat, const AV::MediaFormat* audioFormat);

// A closed multi-video source that reads its files through the video-files
// cache (its own cache when that is not available). Without media components
// it fails the model check.
std::shared_ptr<AV::XmlVideoSource> CreateMediaSource();

// New formats with these values; a video format is in colour space 64 (BGRA).
std::shared_ptr<AV::VideoFormat> MakeVideoFormat(int32_t width, int32_t height, int32_t aspectX,
                                                 int32_t aspectY, double frameRate);
std::shared_ptr<AV::AudioFormat> MakeAudioFormat(int32_t sampleRate, int32_t sampleSize, int32_t channels,
                                                 int32_t channelsMask);
// A new format with the size, aspect and rate (or the sample form) of the
// given one, and nothing of its codec; null when it is of the other kind or null.
std::shared_ptr<AV::VideoFormat> CopyVideoFormat(const AV::MediaFormat* format);
std::shared_ptr<AV::AudioFormat> CopyAudioFormat(const AV::MediaFormat* format);
// A complete duplicate, codec settings included; null for null.
std::shared_ptr<AV::MediaFormat> CloneMediaFormat(const AV::MediaFormat* format);
// The format as one element of the given name.
std::string MediaFormatToXML(const AV::MediaFormat& format, const std::string& elementName);
