// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/Profiles.h"

#include <algorithm>
#include <limits>

#include "platform/av/Backend.h"
#include "platform/av/FormatSerializer.h"
#include "platform/av/Result.h"

namespace QM3 {
namespace {

// Stores a video and an audio format per profile, moves them to and from XML, and derives from
// them the formats to encode with. A profile starts with the first formats the catalog offers for
// its file type; reading a node then replaces them with the parsed ones. A replacement passes
// through the Apply methods first, which can adjust or refuse it. A 0 in a size, rate or sample
// field means that the source decides, and the MakeTarget methods fill it in on a copy. All
// profiles share one catalog.
constexpr const char* kFormatElement = "format";

// The static cast is unchecked and relies on Duplicate returning an object of the same type as the
// original.
template <class Format>
std::shared_ptr<Format> Copy(const Format& format) {
    return std::static_pointer_cast<Format>(format.Duplicate());
}

// The caller gets a copy of its own, so later changes to a profile do not reach the catalog's
// entry. On failure the output is left alone; the callers have already emptied it.
template <class Format>
int32_t CopyFromCatalog(const Format* available, std::shared_ptr<Format>& out) {
    if (available == nullptr) return AV::E_FAIL;
    out = Copy(*available);
    return AV::S_OK;
}

// a × b / c truncated toward zero, without overflow; a size that does not fit
// (from a source with an absurd aspect) stops at the largest one.
int32_t ScaledSize(int32_t a, int32_t b, int32_t c) {
    // The product is formed in 64 bits: 240 × 16 / 9 is 3840 / 9, which gives 426. The divisor
    // must not be 0; MakeVideoTarget calls this only when both aspect values are positive.
    const int64_t value = static_cast<int64_t>(a) * b / c;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A value of the format, or 0 without one.
template <class Kind, class Owner, class Value>
Value Read(const std::shared_ptr<Kind>& format, Value Owner::*field) {
    // Owner is a separate parameter from Kind because a pointer to an inherited field has the type
    // of the base class that declares it.
    return format ? (*format).*field : Value();
}

// Without a format there is nothing to change.
template <class Kind, class Owner, class Value>
void Write(const std::shared_ptr<Kind>& format, Value Owner::*field, Value value) {
    if (format) (*format).*field = value;
}

// The result can be of either kind, depending on the markup, so the caller has to cast it and
// handle null.
std::shared_ptr<AV::MediaFormat> ReadFormat(const XML::XMLNodeWrapper& profile, const std::string& info) {
    std::string markup;
    if (!profile.SelectNode(info).SelectNode(kFormatElement).GetXML(markup)) return nullptr;
    return AV::FormatSerializer().FromXml(markup);
}

// Parses the markup apart and appends a copy of its root element.
bool AppendMarkup(XML::XMLNodeWrapper& parent, const std::string& markup) {
    XML::XMLDocumentWrapper scratch;
    if (!scratch.LoadXML(markup)) return false;
    const XML::XMLNodeWrapper root = scratch.GetRoot();
    return !root.IsEmpty() && !parent.AppendCopy(root).IsEmpty();
}

// Uses the same element name as ReadFormat, so that what is written here is found again on
// reading.
bool WriteFormat(XML::XMLNodeWrapper& info, const AV::MediaFormat* format) {
    return format != nullptr && AppendMarkup(info, AV::FormatSerializer().ToXml(*format, kFormatElement));
}

// An existing child is reused, so a node that already has a "videoinfo" does not get a second one.
XML::XMLNodeWrapper ChildOrNew(XML::XMLNodeWrapper& node, const std::string& name) {
    const XML::XMLNodeWrapper child = node.SelectNode(name);
    return child.IsEmpty() ? node.AppendChild(name) : child;
}

}  // namespace

bool XMLProfile::CanRead(const XML::XMLNodeWrapper& node) const {
    std::string name;
    return node.GetName(name) && name == "profile";
}

bool XMLProfile::CanWrite(const XML::XMLNodeWrapper& node) const {
    return CanRead(node);
}

// A missing attribute gives an empty text, so a name, description or comment from before the read
// does not survive it.
bool XMLProfile::ReadXML(XML::XMLNodeWrapper node) {
    SetName(XML::GetAttributeText(node, "name", {}));
    SetDescription(XML::GetAttributeText(node, "description", {}));
    SetComment(XML::GetAttributeText(node, "comment", {}));
    return true;
}

bool XMLProfile::WriteXML(XML::XMLNodeWrapper node) const {
    node.SetAttribute("name", fName);
    node.SetAttribute("description", fDescription);
    node.SetAttribute("comment", fComment);
    return true;
}

// The old catalog is dropped first, so after a failure there is none rather than an outdated one.
int32_t AVProfile::MediaFormatInformer::Create() {
    fCatalog.reset();
    if (const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend())
        fCatalog = backend->CreateFormatCatalog();
    return fCatalog ? AV::S_OK : AV::E_FAIL;
}

// Makes the catalog on first use and tries again on later calls as long as that fails. The catalog
// stays on the type selected last, which is why each request names its file type.
bool AVProfile::MediaFormatInformer::SelectFileType(int32_t fileType) {
    if (!fCatalog && Create() != AV::S_OK) return false;
    return fCatalog->FileType() == fileType || fCatalog->SetFileType(fileType);
}

// The output is emptied before anything can fail, so a caller never mistakes an earlier format for
// the result.
int32_t AVProfile::MediaFormatInformer::CreateVideoFormat(int32_t fileType, int32_t index,
                                                          std::shared_ptr<AV::VideoFormat>& out) {
    out.reset();
    if (!SelectFileType(fileType)) return AV::E_FAIL;
    return CopyFromCatalog(fCatalog->AvailableVideoFormat(index), out);
}

int32_t AVProfile::MediaFormatInformer::CreateAudioFormat(int32_t fileType, int32_t index,
                                                          std::shared_ptr<AV::AudioFormat>& out) {
    out.reset();
    if (!SelectFileType(fileType)) return AV::E_FAIL;
    return CopyFromCatalog(fCatalog->AvailableAudioFormat(index), out);
}

// Created at the first call and shared by all profiles, so the catalog is not made anew for each
// one.
AVProfile::MediaFormatInformer& AVProfile::FormatInformer() {
    static MediaFormatInformer informer;
    return informer;
}

// The result codes are not needed: on failure the pointer stays null, and the handler is built
// without a format.
AVProfile::AVProfile(int32_t fileType) {
    std::shared_ptr<AV::VideoFormat> video;
    FormatInformer().CreateVideoFormat(fileType, 0, video);
    fVideo = VideoFormatHandler(std::move(video));
    std::shared_ptr<AV::AudioFormat> audio;
    FormatInformer().CreateAudioFormat(fileType, 0, audio);
    fAudio = AudioFormatHandler(std::move(audio));
}

// Succeeds when at least one of the two formats is taken; the other side keeps the format it had.
// The three texts are replaced even when the result is false.
bool AVProfile::ReadXML(XML::XMLNodeWrapper node) {
    XMLProfile::ReadXML(node);
    auto video = std::dynamic_pointer_cast<AV::VideoFormat>(ReadFormat(node, "videoinfo"));
    auto audio = std::dynamic_pointer_cast<AV::AudioFormat>(ReadFormat(node, "audioinfo"));
    std::string additional;
    // Without this element the profile keeps the markup it already holds.
    if (node.SelectNode("AdditionalParam").GetXML(additional)) fAdditionalParam = std::move(additional);
    // Both calls are made before the results are combined, since || would otherwise skip the audio
    // once the video was taken. Passing true keeps the values as read instead of overlaying the
    // profile's current ones.
    const bool videoTaken = SetVideoFormat(std::move(video), true);
    const bool audioTaken = SetAudioFormat(std::move(audio), true);
    return videoTaken || audioTaken;
}

// Both info elements are created even when a format is missing, and the file type is stored on the
// video one. One written format is enough for success.
bool AVProfile::WriteXML(XML::XMLNodeWrapper node) const {
    XMLProfile::WriteXML(node);
    XML::XMLNodeWrapper videoInfo = ChildOrNew(node, "videoinfo");
    videoInfo.SetAttribute("filetype", GetFileType());
    const bool videoWritten = WriteFormat(videoInfo, fVideo.Format().get());
    XML::XMLNodeWrapper audioInfo = ChildOrNew(node, "audioinfo");
    const bool audioWritten = WriteFormat(audioInfo, fAudio.Format().get());
    // The result is ignored because the additional markup is optional.
    AppendMarkup(node, fAdditionalParam);
    return videoWritten || audioWritten;
}

// Works on a copy, so the zeroes in the profile stay and the same profile can serve sources of
// different sizes. On failure the output is empty.
int32_t AVProfile::MakeVideoTarget(std::shared_ptr<AV::VideoFormat>* out,
                                   const AV::MediaFormat* source) const {
    if (out == nullptr) return AV::E_POINTER;
    out->reset();
    if (!fVideo.Format()) return AV::E_FAIL;
    const std::shared_ptr<AV::VideoFormat> target = Copy(*fVideo.Format());

    // What a source leaves unknown is taken as a small PAL picture.
    int32_t sourceWidth = 320;
    int32_t sourceHeight = 240;
    double sourceRate = 25.0;
    int32_t aspectX = 0;
    int32_t aspectY = 0;
    // A null source or one of another kind fails the cast and leaves the values above in place.
    if (const auto* video = dynamic_cast<const AV::VideoFormat*>(source)) {
        sourceWidth = video->Width;
        sourceHeight = video->Height;
        sourceRate = video->FrameRate;
        aspectX = video->AspectRatioX;
        aspectY = video->AspectRatioY;
    }
    if (target->FrameRate == 0) target->FrameRate = sourceRate;

    const bool aspectKnown = aspectX > 0 && aspectY > 0;
    // References into the target, so the assignments below change it directly.
    int32_t& width = target->Width;
    int32_t& height = target->Height;
    if (width == 0 && height == 0) {
        width = sourceWidth;
        height = sourceHeight;
        if (aspectKnown) {
            // The source's picture at its aspect, widened or heightened, never shrunk.
            const int32_t wide = ScaledSize(sourceHeight, aspectX, aspectY);
            // A 720 × 480 source at 4:3 gives 640, less than its width, so the height grows to
            // 540. A 720 × 576 source at 16:9 gives 1024, so the width grows instead.
            if (wide < sourceWidth) {
                height = ScaledSize(sourceWidth, aspectY, aspectX);
            } else {
                width = wide;
            }
        }
    } else if (width == 0) {
        // The profile fixes only the height here. At 480 and 16:9 the width becomes 853, which the
        // rounding below turns into 852.
        width = aspectKnown ? ScaledSize(height, aspectX, aspectY) : sourceWidth;
    } else if (height == 0) {
        height = aspectKnown ? ScaledSize(width, aspectY, aspectX) : sourceHeight;
    }
    // Encoders need even sides.
    width = width / 2 * 2;
    height = height / 2 * 2;
    // Done after the rounding, so that the aspect matches the final size, such as 852:480. An
    // aspect set in the profile is kept.
    if (target->AspectRatioX == 0 && target->AspectRatioY == 0) {
        target->AspectRatioX = width;
        target->AspectRatioY = height;
    }
    *out = target;
    return AV::S_OK;
}

// Each zero field is filled separately: a profile with 48000 Hz and 0 channels given a mono source
// yields 48000 Hz mono. Without an audio source the values are 44.1 kHz, 16 bits and stereo.
int32_t AVProfile::MakeAudioTarget(std::shared_ptr<AV::AudioFormat>* out,
                                   const AV::MediaFormat* source) const {
    if (out == nullptr) return AV::E_POINTER;
    out->reset();
    if (!fAudio.Format()) return AV::E_FAIL;
    const std::shared_ptr<AV::AudioFormat> target = Copy(*fAudio.Format());
    AV::AudioFormat fallback;
    fallback.SampleRate = 44100;
    fallback.SampleSize = 16;
    fallback.Channels = 2;
    const auto* audio = dynamic_cast<const AV::AudioFormat*>(source);
    const AV::AudioFormat& from = audio != nullptr ? *audio : fallback;
    if (target->SampleRate == 0) target->SampleRate = from.SampleRate;
    if (target->SampleSize == 0) target->SampleSize = from.SampleSize;
    if (target->Channels == 0) target->Channels = from.Channels;
    *out = target;
    return AV::S_OK;
}

// Without keep, the profile's current values are laid over the new format, so a change of format
// preserves the chosen size, rates and aspect. The getters read the format still in place, so this
// has to run before it is replaced.
bool AVProfile::ApplyVideoSettings(AV::VideoFormat& format, bool keep) const {
    if (keep) return true;
    format.Width = GetWidth();
    format.Height = GetHeight();
    format.FrameRate = GetFrameRate();
    format.Bitrate = GetVideoBitrate();
    format.AspectRatioX = GetAspectRatioX();
    format.AspectRatioY = GetAspectRatioY();
    return true;
}

bool AVProfile::ApplyAudioSettings(AV::AudioFormat& format, bool keep) const {
    // RealAudio formats come with settings of their own.
    if (keep || AV::IsRMAudioFormat(&format)) return true;
    format.SampleRate = GetSampleRate();
    format.SampleSize = GetSampleSize();
    format.Channels = GetChannels();
    format.Bitrate = GetAudioBitrate();
    return true;
}

// The object passed in is itself adjusted, not a copy. When it is null or refused, the profile
// keeps its earlier format.
bool AVProfile::SetVideoFormat(std::shared_ptr<AV::VideoFormat> format, bool keep) {
    if (!format || !ApplyVideoSettings(*format, keep)) return false;
    fVideo = VideoFormatHandler(std::move(format));
    return true;
}

bool AVProfile::SetAudioFormat(std::shared_ptr<AV::AudioFormat> format, bool keep) {
    if (!format || !ApplyAudioSettings(*format, keep)) return false;
    fAudio = AudioFormatHandler(std::move(format));
    return true;
}

// A 0 can mean that there is no format or that the width is left to the source.
int32_t AVProfile::GetWidth() const {
    return Read(fVideo.Format(), &AV::VideoFormat::Width);
}

int32_t AVProfile::GetHeight() const {
    return Read(fVideo.Format(), &AV::VideoFormat::Height);
}

double AVProfile::GetFrameRate() const {
    return Read(fVideo.Format(), &AV::VideoFormat::FrameRate);
}

// Unlike the size and frame rate, a bitrate of 0 is not filled in by MakeVideoTarget.
int32_t AVProfile::GetVideoBitrate() const {
    return Read(fVideo.Format(), &AV::VideoFormat::Bitrate);
}

int32_t AVProfile::GetAspectRatioX() const {
    return Read(fVideo.Format(), &AV::VideoFormat::AspectRatioX);
}

int32_t AVProfile::GetAspectRatioY() const {
    return Read(fVideo.Format(), &AV::VideoFormat::AspectRatioY);
}

int32_t AVProfile::GetChannels() const {
    return Read(fAudio.Format(), &AV::AudioFormat::Channels);
}

int32_t AVProfile::GetSampleRate() const {
    return Read(fAudio.Format(), &AV::AudioFormat::SampleRate);
}

int32_t AVProfile::GetSampleSize() const {
    return Read(fAudio.Format(), &AV::AudioFormat::SampleSize);
}

int32_t AVProfile::GetAudioBitrate() const {
    return Read(fAudio.Format(), &AV::AudioFormat::Bitrate);
}

// Changes the current format in place, without a check of the value and without passing through
// ApplyVideoSettings. When there is no format the value is lost, and the getter goes on returning
// 0.
void AVProfile::SetWidth(int32_t value) {
    Write(fVideo.Format(), &AV::VideoFormat::Width, value);
}

void AVProfile::SetHeight(int32_t value) {
    Write(fVideo.Format(), &AV::VideoFormat::Height, value);
}

// Setting 0 makes MakeVideoTarget use the source's frame rate.
void AVProfile::SetFrameRate(double value) {
    Write(fVideo.Format(), &AV::VideoFormat::FrameRate, value);
}

void AVProfile::SetVideoBitrate(int32_t value) {
    Write(fVideo.Format(), &AV::VideoFormat::Bitrate, value);
}

// MakeVideoTarget derives an aspect only when both values are 0, so the two should be set
// together.
void AVProfile::SetAspectRatioX(int32_t value) {
    Write(fVideo.Format(), &AV::VideoFormat::AspectRatioX, value);
}

void AVProfile::SetAspectRatioY(int32_t value) {
    Write(fVideo.Format(), &AV::VideoFormat::AspectRatioY, value);
}

// As with the sample rate and sample size, 0 leaves the choice to the source in MakeAudioTarget.
void AVProfile::SetChannels(int32_t value) {
    Write(fAudio.Format(), &AV::AudioFormat::Channels, value);
}

void AVProfile::SetSampleRate(int32_t value) {
    Write(fAudio.Format(), &AV::AudioFormat::SampleRate, value);
}

void AVProfile::SetSampleSize(int32_t value) {
    Write(fAudio.Format(), &AV::AudioFormat::SampleSize, value);
}

void AVProfile::SetAudioBitrate(int32_t value) {
    Write(fAudio.Format(), &AV::AudioFormat::Bitrate, value);
}

// The new profile has default contents and takes nothing from this one; CopyProfile can transfer
// them.
std::unique_ptr<XMLProfile> MPEG2Profile::CreateNew() const {
    return std::make_unique<MPEG2Profile>();
}

// The kind is tested before keep is looked at, so even a format read from XML is refused when it
// matches neither test. ReadXML can still succeed through the audio, and the video then stays as
// it was.
bool MPEG2Profile::ApplyVideoSettings(AV::VideoFormat& format, bool keep) const {
    if (!AV::IsMPEG2VideoFormat(&format) && !AV::IsMPEGsVideoFormat(&format)) return false;
    return AVProfile::ApplyVideoSettings(format, keep);
}

}  // namespace QM3
