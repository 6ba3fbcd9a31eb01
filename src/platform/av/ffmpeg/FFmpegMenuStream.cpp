// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/FFmpegMenuStream.h"

#include "platform/av/ffmpeg/DvdStreamWriter.h"

namespace AV::FFmpeg {
namespace {

// Encodes the pictures and sound of a menu and muxes them into one file, with nothing kept in this
// class in between. Each encoder is handed a sink that passes its packets to the shared muxer with
// that encoder's time base. The sinks capture this, so the object must stay at its address. Open
// comes first, then the encode calls, then Close.
class FFmpegMenuStream final : public MenuStream {
public:
    explicit FFmpegMenuStream(const DvdFormat& format)
        : fPictures(format),
          fSound(format),
          fMuxer(format),
          fPictureTime(DvdVideoEncoder::TimeBase(format)),
          fToMuxerVideo([this](AVPacket& packet) { return fMuxer.WriteVideo(packet, fPictureTime); }),
          fToMuxerAudio(
              [this](AVPacket& packet) { return fMuxer.WriteAudio(packet, DvdAudioEncoder::TimeBase()); }) {}

    bool Open(const std::string& path) override {
        return fPictures.Open(0) && fSound.Open() && fMuxer.Open(path);
    }
    bool EncodePicture(const Frame& picture, bool startGroup) override {
        return fPictures.Encode(picture, startGroup, fToMuxerVideo);
    }
    bool EncodeSound(const AudioBuffer& sound) override { return fSound.Encode(sound, fToMuxerAudio); }
    bool Close() override {
        // Both encoders finish into the muxer before it closes, since their last packets still
        // have to go into the file.
        return fPictures.Finish(fToMuxerVideo) && fSound.Finish(fToMuxerAudio) && fMuxer.Close();
    }

private:
    DvdVideoEncoder fPictures;
    DvdAudioEncoder fSound;
    DvdMuxer fMuxer;
    AVRational fPictureTime;
    PacketSink fToMuxerVideo;
    PacketSink fToMuxerAudio;
};

}  // namespace

std::unique_ptr<MenuStream> MakeMenuStream(const DvdFormat& format) {
    return std::make_unique<FFmpegMenuStream>(format);
}

}  // namespace AV::FFmpeg
