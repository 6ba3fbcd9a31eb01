// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include "platform/av/AudioOutput.h"
#include "platform/av/Backend.h"
#include "platform/av/FrameTransform.h"

// The one place that picks the media components' implementations and joins
// the backends: the rest of the layer sees only the interfaces.
namespace AV {

// The media components: a video-files and an image-files cache, the
// catalogue of the formats it writes, multi-video sources and title
// converters over FFmpeg, with title sets authored by dvdauthor; the menu
// builder and title-set finaliser over dvdauthor, with menu streams
// encoded by FFmpeg; the audio editor over FFmpeg, drawing with Qt Gui; the drawing components and the
// picture file reader over Qt Gui; the drives that the kernel lists; video
// players that write their sound to the outputs sound makes, or to the null
// output without it (the platform layer itself links no sound device); scene
// detectors that compare colour histograms of small thumbnails.
std::shared_ptr<Backend> MakeDefaultBackend(AudioOutputFactory sound = nullptr);

// The frame transforms' engine over FFmpeg.
std::unique_ptr<FrameTransformEngine> MakeDefaultFrameTransformEngine();

}  // namespace AV
