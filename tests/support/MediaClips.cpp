// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/MediaClips.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>

#include "support/Program.h"
#include "support/TempFolder.h"

namespace TestSupport {
namespace {

using Arguments = std::vector<std::string>;

const std::vector<std::string> kLossless = {"-c:v",    "libx264",   "-qp",      "0",
                                            "-preset", "ultrafast", "-pix_fmt", "yuv420p"};

// Black pictures and a click at the start of silence.
const std::vector<std::string> kClick = {
    "-f", "lavfi", "-i", "color=c=black:s=64x48:r=25:d=2",
    "-f", "lavfi", "-i", "aevalsrc=exprs='0.8*sin(2*PI*3000*t)*lt(t,0.004)':s=48000:d=2"};

// 2 s of a test pattern in H.264, and of a tone at 44.1 kHz.
const Arguments kPattern = {"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=2"};
const Arguments kTone = {"-f", "lavfi", "-i", "sine=f=440:r=44100:d=2"};
const Arguments kPatternVideo = {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
// 3 s of stereo at 48 kHz: 440 Hz at half scale on the left, 660 Hz at a quarter on the right.
const std::vector<std::string> kTones = {
    "-f", "lavfi", "-i", "aevalsrc=exprs='0.5*sin(2*PI*440*t)|0.25*sin(2*PI*660*t)':s=48000:d=3:c=stereo"};

// Grey pictures whose frame k has the level 4k in each of red, green and blue.
std::string Ramp(const std::string& size, const std::string& rate, const std::string& seconds) {
    return "color=c=black:s=" + size + ":r=" + rate + ":d=" + seconds + ",format=rgb24,geq=r=4*N:g=4*N:b=4*N";
}

// White pictures at 10 fps for 1 s, black for the first seconds.
std::string LateWhite(const std::string& seconds) {
    return "color=c=white:s=64x48:r=10:d=1,format=yuv420p,drawbox=x=0:y=0:w=iw:h=ih:color=black:t=fill:"
           "enable=" +
           std::string("'lt(t,") + seconds + ")'";
}

// The 160×120 test pattern, which moves, for the given seconds, with a tone.
Arguments PatternWithTone(const std::string& seconds) {
    return {"-f",       "lavfi",   "-i",      "testsrc2=s=160x120:r=25:d=" + seconds,
            "-f",       "lavfi",   "-i",      "sine=f=440:r=44100:d=" + seconds,
            "-c:v",     "libx264", "-preset", "ultrafast",
            "-pix_fmt", "yuv420p", "-c:a",    "aac"};
}

Arguments Join(std::initializer_list<Arguments> parts) {
    Arguments all;
    for (const Arguments& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// 12 s of the pictures with a tone, a key frame every second.
Arguments LongPlayClip(const std::string& pictures) {
    return {"-f",       "lavfi",   "-i",      pictures,    "-f",   "lavfi", "-i", "sine=f=440:r=48000:d=12",
            "-c:v",     "libx264", "-preset", "ultrafast", "-crf", "18",    "-g", "25",
            "-pix_fmt", "yuv420p", "-c:a",    "aac",       "-ac",  "2"};
}

// The ffmpeg arguments between the common options and the output path.
const std::map<std::string, Arguments>& Recipes() {
    static const std::map<std::string, Arguments> recipes = {
        {"h264_aac.mp4",
         {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=2", "-f", "lavfi", "-i", "sine=f=440:r=48000:d=2",
          "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "2"}},
        {"hd.mp4",
         {"-f", "lavfi", "-i", "testsrc2=s=1280x720:r=25:d=1", "-f", "lavfi", "-i", "sine=f=440:r=48000:d=1",
          "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "2"}},
        // Noise that changes every frame leaves an MPEG-2 encoder short of bits at any DVD rate.
        {"noisy.mp4", {"-f",   "lavfi",   "-i",       "testsrc2=s=1280x720:r=25:d=20,noise=alls=16:allf=t",
                       "-f",   "lavfi",   "-i",       "sine=f=440:r=48000:d=20",
                       "-c:v", "libx264", "-preset",  "ultrafast",
                       "-crf", "30",      "-pix_fmt", "yuv420p",
                       "-c:a", "aac",     "-ac",      "2"}},
        // A soft, slowly moving picture cut at 1.6 s to a sharp pattern that
        // changes every frame, under bursts of heavy noise of irregular
        // length: pictures an encoder's own rate control lets run a
        // player's buffer dry at the best DVD quality. A key frame every
        // second, where runs can start.
        {"busy.mp4",
         {"-filter_complex",
          "gradients=s=352x288:r=25:speed=0.01:d=1.6,format=yuv420p[soft];"
          "life=s=352x288:r=25:mold=10:ratio=0.5:seed=7:death_color=black:life_color=white,"
          "format=yuv420p,trim=duration=5.4[sharp];"
          "[soft][sharp]concat=n=2:v=1:a=0,noise=alls=100:allf=t+u:enable='between(t,2.3,2.6)+"
          "between(t,3.1,4.9)+between(t,5.0,5.2)+between(t,5.6,6.9)'",
          "-f",
          "lavfi",
          "-i",
          "sine=f=440:r=48000:d=7",
          "-c:v",
          "libx264",
          "-preset",
          "ultrafast",
          "-crf",
          "18",
          "-g",
          "25",
          "-pix_fmt",
          "yuv420p",
          "-c:a",
          "aac",
          "-ac",
          "2",
          "-t",
          "7"}},
        // Heavy noise switched on and off every 1.1 s: hard and easy stretches
        // alternate wherever a title is cut into runs of a few seconds. A key
        // frame every second, where runs can start.
        {"joins.mp4",
         {"-f",
          "lavfi",
          "-i",
          "testsrc2=s=352x288:r=30000/1001:d=12,noise=alls=70:allf=t+u:enable='lt(mod(t,2.2),1.1)'",
          "-f",
          "lavfi",
          "-i",
          "sine=f=440:r=48000:d=12",
          "-c:v",
          "libx264",
          "-preset",
          "ultrafast",
          "-crf",
          "18",
          "-g",
          "30",
          "-pix_fmt",
          "yuv420p",
          "-c:a",
          "aac",
          "-ac",
          "2"}},
        // Steady grain over the whole picture, new in every frame: footage
        // an encoder holds to a Long Play average only at a coarse
        // quantiser. A key frame every second, where runs can start.
        {"grain.mp4", LongPlayClip("testsrc2=s=512x288:r=25:d=12,noise=alls=30:allf=t+u")},
        // A calm moving pattern under a burst of heavy noise from 4 to 6 s.
        {"burst.mp4",
         LongPlayClip("testsrc2=s=512x288:r=25:d=12,noise=alls=100:allf=t+u:enable='between(t,4,6)'")},
        // Key frames where a scene cut would put them, not at even spacing.
        {"keys.mp4",
         {"-f", "lavfi", "-i", "testsrc2=s=160x90:r=25:d=8", "-c:v", "libx264", "-preset", "veryfast",
          "-x264-params", "keyint=1000:scenecut=0", "-force_key_frames", "1.92,3.2,4.08,6", "-pix_fmt",
          "yuv420p"}},
        {"two_audio.mkv", {"-f",      "lavfi",
                           "-i",      "testsrc2=s=160x120:r=25:d=2",
                           "-f",      "lavfi",
                           "-i",      "sine=f=440:r=48000:d=2",
                           "-f",      "lavfi",
                           "-i",      "sine=f=880:r=44100:d=2",
                           "-i",      "{folder}/subtitle.srt",
                           "-map",    "0",
                           "-map",    "1",
                           "-map",    "2",
                           "-map",    "3",
                           "-c:v",    "libx264",
                           "-preset", "ultrafast",
                           "-c:a:0",  "aac",
                           "-ac:a:0", "1",
                           "-c:a:1",  "ac3",
                           "-ac:a:1", "6",
                           "-c:s",    "srt"}},
        {"tone.wav", {"-f", "lavfi", "-i", "sine=f=440:r=44100:d=1.5", "-c:a", "pcm_s24le"}},
        {"cover.mp3",
         {"-f",
          "lavfi",
          "-i",
          "sine=f=440:r=44100:d=2",
          "-f",
          "lavfi",
          "-i",
          "color=c=red:s=64x64:d=1",
          "-map",
          "0",
          "-map",
          "1",
          "-frames:v",
          "1",
          "-c:a",
          "libmp3lame",
          "-c:v",
          "png",
          "-disposition:v",
          "attached_pic",
          "-id3v2_version",
          "3"}},
        {"pal_dvd.mpg",
         {"-f", "lavfi", "-i", "testsrc2=s=720x576:r=25:d=2", "-f", "lavfi", "-i", "sine=f=440:r=48000:d=2",
          "-target", "pal-dvd", "-aspect", "16:9", "-ac", "2"}},
        {"ntsc.mp4",
         {"-f", "lavfi", "-i", "testsrc2=s=160x120:r=30000/1001:d=1", "-c:v", "libx264", "-preset",
          "ultrafast", "-pix_fmt", "yuv420p"}},
        {"two_programs.ts", {"-f",       "lavfi",
                             "-i",       "testsrc2=s=160x120:r=25:d=1",
                             "-f",       "lavfi",
                             "-i",       "sine=f=440:r=48000:d=1",
                             "-f",       "lavfi",
                             "-i",       "testsrc2=s=96x64:r=25:d=1",
                             "-f",       "lavfi",
                             "-i",       "sine=f=880:r=48000:d=1",
                             "-f",       "lavfi",
                             "-i",       "sine=f=660:r=48000:d=1",
                             "-map",     "0",
                             "-map",     "1",
                             "-map",     "2",
                             "-map",     "3",
                             "-map",     "4",
                             "-c:v",     "mpeg2video",
                             "-c:a",     "mp2",
                             "-program", "title=one:st=0:st=1",
                             "-program", "title=two:st=2:st=3:st=4"}},
        {"seek.mkv", Join({{"-f", "lavfi", "-i",
                            "color=c=black:s=64x48:r=25:d=5,format=yuv420p,geq=lum=2*N:cb=128:cr=128"},
                           kLossless,
                           {"-x264-params", "keyint=50:min-keyint=50:scenecut=0"}})},
        {"pixels.mkv",
         Join({{"-f", "lavfi", "-i",
                "color=c=gray:s=64x48:r=5:d=0.2,format=yuv420p,"
                "drawbox=x=0:y=0:w=8:h=8:color=red:t=fill,drawbox=x=0:y=44:w=64:h=4:color=blue:t=fill"},
               kLossless})},
        {"bars.mkv", Join({{"-f", "lavfi", "-i", "pal75bars=s=720x576:r=5:d=0.2"}, kLossless})},
        {"ramp.mkv",
         {"-f", "lavfi", "-i", Ramp("64x48", "25", "2.4"), "-c:v", "mpeg2video", "-g", "25", "-bf", "2",
          "-sc_threshold", "1000000000", "-qscale:v", "2", "-pix_fmt", "yuv420p"}},
        {"ramp_dvd.mpg",
         {"-f", "lavfi", "-i", Ramp("720x576", "25", "2.4"), "-target", "pal-dvd", "-aspect", "4:3",
          "-sc_threshold", "1000000000"}},
        {"ramp30.mkv", Join({{"-f", "lavfi", "-i", Ramp("64x48", "30", "2")}, kLossless})},
        // Cuts that change little: two test patterns to be joined and bars
        // that turn round at 1 s, whose colours stay alike, and bars whose
        // colours turn 45° in hue at 1 s, keeping their brightness. Then
        // shots without a cut: one of 3 s that pans, turns noisy for 0.8 s
        // and fades out, and one of 2 s that zooms in.
        {"pattern_a.mkv", Join({{"-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=1"}, kLossless})},
        {"pattern_b.mkv", Join({{"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=1"}, kLossless})},
        {"bars_turned.mkv",
         Join({{"-f", "lavfi", "-i", "smptebars=s=160x120:r=25:d=2,hflip=enable='gte(t,1)'"}, kLossless})},
        {"bars_hue.mkv",
         Join({{"-f", "lavfi", "-i", "smptebars=s=160x120:r=25:d=2,hue=h=45:enable='gte(t,1)'"}, kLossless})},
        {"one_shot.mkv", Join({{"-f", "lavfi", "-i",
                                "testsrc2=s=480x120:r=25:d=3,crop=160:120:x='t*100':y=0,"
                                "noise=alls=80:allf=t:enable='between(t,0.6,1.4)',fade=t=out:st=2.2:d=0.8"},
                               kLossless})},
        {"zoom_shot.mkv", Join({{"-f", "lavfi", "-i",
                                 "testsrc2=s=160x120:r=25:d=2,zoompan=z='1+0.5*on/50':d=1:s=160x120:fps=25"},
                                kLossless})},
        {"red.mkv", Join({{"-f", "lavfi", "-i", "color=c=red:s=64x48:r=25:d=1"}, kLossless})},
        {"blue.mkv", Join({{"-f", "lavfi", "-i", "color=c=blue:s=64x48:r=25:d=1"}, kLossless})},
        {"wide.mkv", Join({{"-f", "lavfi", "-i", "color=c=white:s=64x36:r=5:d=0.2"}, kLossless})},
        {"blue_rgb.mkv", {"-f", "lavfi", "-i", "color=c=blue:s=33x17:r=5:d=0.2,format=rgb24", "-c:v", "png"}},
        {"click.mkv", Join({kClick, kLossless, {"-c:a", "pcm_s16le"}})},
        {"click.mp4", Join({kClick, kLossless, {"-c:a", "aac", "-b:a", "192k"}})},
        {"black250.mkv", Join({{"-f", "lavfi", "-i", LateWhite("0.25")}, kLossless})},
        {"black500.mkv", Join({{"-f", "lavfi", "-i", LateWhite("0.5")}, kLossless})},
        // Either side of the shortest video an import takes.
        {"video1990.mkv", Join({{"-f", "lavfi", "-i", "color=c=green:s=64x48:r=100:d=1.99"}, kLossless})},
        {"video2000.mkv", Join({{"-f", "lavfi", "-i", "color=c=green:s=64x48:r=100:d=2"}, kLossless})},
        // Videos for the fragment editor: shorter than its shortest stretch, longer, and long.
        {"pattern_1500ms.mp4", PatternWithTone("1.5")},
        {"pattern_3s.mp4", PatternWithTone("3")},
        {"pattern_30s.mp4", PatternWithTone("30")},
        // Videos whose sound is extracted to MP3.
        {"pattern_mono.mp4", Join({kPattern, kTone, kPatternVideo, {"-c:a", "aac", "-ac", "1"}})},
        {"pattern_stereo.mp4", Join({kPattern, kTone, kPatternVideo, {"-c:a", "aac", "-ac", "2"}})},
        {"pattern_silent.mp4", Join({kPattern, kPatternVideo})},
        // Sound files for the audio editor.
        {"tones.wav", Join({kTones, {"-c:a", "pcm_s16le"}})},
        {"tones.mp3", Join({kTones, {"-c:a", "libmp3lame"}})},
        {"six.wav",
         {"-f", "lavfi", "-i",
          "aevalsrc=exprs='0.1*sin(2*PI*200*t)|0.2*sin(2*PI*300*t)|0.3*sin(2*PI*400*t)|"
          "0.4*sin(2*PI*500*t)|0.5*sin(2*PI*600*t)|0.6*sin(2*PI*700*t)':s=48000:d=1:c=5.1",
          "-c:a", "pcm_s16le"}},
        {"half_silent.wav",
         {"-f", "lavfi", "-i", "aevalsrc=exprs='0.8*sin(2*PI*500*t)*gte(t,0.5)':s=48000:d=1", "-c:a",
          "pcm_s16le"}},
    };
    return recipes;
}

// Clips cut from another clip.
const std::map<std::string, std::string>& Halves() {
    static const std::map<std::string, std::string> halves = {{"truncated.mp4", "h264_aac.mp4"},
                                                              {"truncated.mpg", "pal_dvd.mpg"}};
    return halves;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file);
}

bool MakeClip(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path target = folder / name;
    if (std::filesystem::exists(target)) return true;
    if (name == "random.bin") {
        std::mt19937 generator(20260);
        std::string bytes(64 * 1024, '\0');
        for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
        return WriteBytes(target, bytes);
    }
    if (const auto half = Halves().find(name); half != Halves().end()) {
        if (!MakeClip(folder, half->second)) return false;
        const std::string bytes = ReadBytes(folder / half->second);
        return WriteBytes(target, bytes.substr(0, bytes.size() / 2));
    }
    const auto recipe = Recipes().find(name);
    if (recipe == Recipes().end()) throw std::invalid_argument("no test clip named " + name);
    Arguments arguments = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    for (std::string argument : recipe->second) {
        if (const size_t at = argument.find("{folder}"); at != std::string::npos) {
            argument.replace(at, 8, folder.string());
            if (!WriteBytes(folder / "subtitle.srt", "1\n00:00:00,500 --> 00:00:01,500\nHello\n"))
                return false;
        }
        arguments.push_back(argument);
    }
    // Written aside and renamed, so a clip that exists is always complete.
    const std::filesystem::path partial = folder / ("partial-" + name);
    arguments.push_back(partial.string());
    if (RunProgram(arguments).exitCode != 0) return false;
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    return !error;
}

}  // namespace

std::vector<std::string> MediaClipNames() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    for (const auto& [name, source] : Halves()) names.push_back(name);
    names.push_back("random.bin");
    return names;
}

bool MakeMediaClips(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    bool all = true;
    for (const std::string& name : MediaClipNames()) all = MakeClip(folder, name) && all;
    return all;
}

std::string MediaClip(const std::string& name) {
    if (const char* shared = std::getenv("TESSALY_MEDIA_CLIPS"); shared && *shared) {
        return (std::filesystem::path(shared) / name).string();
    }
    static std::mutex mutex;
    static TempFolder folder;
    const std::lock_guard lock(mutex);
    if (!MakeClip(folder.Path(), name)) throw std::runtime_error("cannot make the test clip " + name);
    return (folder.Path() / name).string();
}

}  // namespace TestSupport
