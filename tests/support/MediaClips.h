// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Small media clips for tests, made with the ffmpeg program from generated
// test patterns and tones. Nothing is committed; each clip is made once per
// test run: the CTest fixture makes all of them into the folder that
// TESSALY_MEDIA_CLIPS names, and a test program run on its own makes the
// ones it asks for into a temporary folder of its own.
namespace TestSupport {

// Clips, by name:
//   h264_aac.mp4    320×240, 25 fps, 2 s of H.264 with stereo AAC at 48 kHz
//   hd.mp4          the same at 1280×720 for 1 s
//   noisy.mp4       1280×720, 25 fps, 20 s of moving pictures under noise, stereo AAC
//   joins.mp4       352×288, 30000/1001 fps, 12 s of moving pictures under heavy
//                   noise switched on and off every 1.1 s, stereo AAC
//   busy.mp4        352×288, 25 fps, 7 s: a soft slowly moving gradient, cut at
//                   1.6 s to the game of life in one-pixel cells, under bursts of
//                   heavy noise (0.2 to 1.8 s long); a key frame every second;
//                   stereo AAC
//   grain.mp4       512×288, 25 fps, 12 s of a moving pattern under steady grain
//                   over the whole picture; a key frame every second; stereo AAC
//   burst.mp4       the same pattern, calm but for a burst of heavy noise from 4 to 6 s
//   keys.mp4        160×90 H.264 with B-frames, 25 fps, 8 s, key frames only at
//                   0, 1.92, 3.2, 4.08 and 6 s
//   two_audio.mkv   160×120 H.264, 2 s, AAC mono and AC-3 5.1 audio, one subtitle
//   tone.wav        1.5 s of 24-bit mono PCM at 44.1 kHz
//   cover.mp3       2 s of MP3 with a cover picture
//   pal_dvd.mpg     2 s of DVD MPEG-2 program stream, 720×576, 16:9, AC-3 stereo
//   ntsc.mp4        160×120 H.264 at 30000/1001 fps, 1 s
//   two_programs.ts MPEG transport stream of two programs, each with video and audio
//   seek.mkv        64×48 lossless H.264, 25 fps, 5 s, a key frame every 2 s;
//                   the luma of every pixel of frame n is 2n
//   pixels.mkv      64×48 lossless H.264: grey, red 8×8 block at the top left,
//                   blue bottom 4 rows
//   bars.mkv        720×576 lossless H.264 of one frame of vertical colour bars
//   ramp.mkv        64×48 MPEG-2, 25 fps, 2.4 s, a key frame every 25 frames,
//                   two B-frames between references; frame k is grey of
//                   level 4k in red, green and blue
//   ramp_dvd.mpg    the same pictures at 720×576, 4:3, as a DVD program stream,
//                   whose first time stamp is not 0
//   ramp30.mkv      the same pictures in 64×48 lossless H.264 at 30 fps, 2 s
//   red.mkv         64×48 lossless H.264, 25 fps, 1 s of red
//   blue.mkv        the same in blue
//   wide.mkv        64×36 lossless H.264 (16:9), one frame of white
//   blue_rgb.mkv    33×17 PNG pictures in RGB, 5 fps, one frame of pure blue
//   click.mkv       64×48 lossless H.264, 25 fps, 2 s of black; 16-bit PCM at 48 kHz
//                   whose first 4 ms are a 3 kHz click, silence after
//   click.mp4       the same with the sound in AAC (whose encoder primes it)
//   black250.mkv    64×48 lossless H.264, 10 fps, 1 s of white, black before 250 ms
//   black500.mkv    the same, black before 500 ms
//   video1990.mkv   64×48 lossless H.264, 100 fps, 1.99 s of green
//   video2000.mkv   the same for 2.00 s
//   truncated.mp4   the first half of h264_aac.mp4
//   truncated.mpg   the first half of pal_dvd.mpg
//   random.bin      64 KiB of pseudo-random bytes
//   pattern_1500ms.mp4  160×120 H.264, 25 fps, 1.5 s of the moving test pattern;
//                       a 440 Hz tone in AAC at 44.1 kHz
//   pattern_3s.mp4      the same for 3 s
//   pattern_30s.mp4     the same for 30 s
//   pattern_mono.mp4    160×120 H.264, 25 fps, 2 s of test pattern; mono AAC,
//                       a 440 Hz tone at 44.1 kHz
//   pattern_stereo.mp4  the same with the tone in stereo
//   pattern_silent.mp4  the same pictures without sound
//   tones.wav       3 s of 16-bit stereo PCM at 48 kHz: 440 Hz at half scale on
//                   the left, 660 Hz at a quarter of it on the right
//   tones.mp3       the same in MP3
//   six.wav         1 s of 16-bit 5.1 PCM at 48 kHz: channel k (from 0) a tone
//                   of 200 + 100k Hz at (k + 1) tenths of full scale
//   half_silent.wav 1 s of 16-bit mono PCM at 48 kHz: silence, then from 0.5 s
//                   500 Hz at 0.8 of full scale
std::string MediaClip(const std::string& name);

std::vector<std::string> MediaClipNames();

// Makes every clip into the folder; false when one could not be made.
bool MakeMediaClips(const std::filesystem::path& folder);

}  // namespace TestSupport
