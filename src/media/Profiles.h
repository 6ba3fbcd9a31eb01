// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/XMLDOMWrapper.h"
#include "platform/av/FormatCatalog.h"
#include "platform/av/MediaFormat.h"

// Output profiles: what the DVD titles are converted to. A profile holds a
// video and an audio format with the texts the user sees, and reads and
// writes itself as a "profile" element of the profile file. Profiles are
// plain heap objects owned by whoever made them. Main thread only.
namespace QM3 {

// One format of a profile, or none; getters give 0 or "" without one.
template <class Kind>
class FormatHandler {
public:
    explicit FormatHandler(std::shared_ptr<Kind> format = nullptr) : fFormat(std::move(format)) {}

    std::string GetCodecName() const { return fFormat ? fFormat->CodecName() : std::string(); }
    const std::shared_ptr<Kind>& Format() const { return fFormat; }

private:
    std::shared_ptr<Kind> fFormat;
};

class VideoFormatHandler : public FormatHandler<AV::VideoFormat> {
public:
    using FormatHandler::FormatHandler;
    uint32_t GetFourCC() const { return Format() ? Format()->fccHandler() : 0; }
    int32_t GetInternalCodecType() const { return Format() ? Format()->InternalCodecType() : 0; }
};

class AudioFormatHandler : public FormatHandler<AV::AudioFormat> {
public:
    using FormatHandler::FormatHandler;
    int32_t GetFormatTag() const { return Format() ? Format()->FormatTag() : 0; }
};

// The texts of a profile and its XML contract.
class XMLProfile {
public:
    XMLProfile() = default;
    virtual ~XMLProfile() = default;
    XMLProfile(const XMLProfile&) = delete;
    XMLProfile& operator=(const XMLProfile&) = delete;

    virtual std::unique_ptr<XMLProfile> CreateNew() const = 0;
    // Whether the node is a "profile" element.
    virtual bool CanRead(const XML::XMLNodeWrapper& node) const;
    virtual bool CanWrite(const XML::XMLNodeWrapper& node) const;
    // A missing attribute reads as an empty text.
    virtual bool ReadXML(XML::XMLNodeWrapper node);
    virtual bool WriteXML(XML::XMLNodeWrapper node) const;
    // Told after a successful read.
    virtual void AfterRead() {}

    const std::string& Name() const { return fName; }
    const std::string& Description() const { return fDescription; }
    const std::string& Comment() const { return fComment; }
    void SetName(std::string name) { fName = std::move(name); }
    void SetDescription(std::string description) { fDescription = std::move(description); }
    void SetComment(std::string comment) { fComment = std::move(comment); }

private:
    std::string fName = "New profile";
    std::string fDescription;
    std::string fComment;
};

// A profile with a video and an audio format. It owns its format objects:
// nothing else changes them except through the profile's setters.
class AVProfile : public XMLProfile {
public:
    // The process-wide catalogue of the formats the converter offers, taken
    // from the media backend on first use.
    class MediaFormatInformer {
    public:
        // Drops the catalogue held and takes a new one from the backend;
        // E_FAIL when the backend has none.
        int32_t Create();
        // False when there is no catalogue or it does not offer the type.
        bool SelectFileType(int32_t fileType);
        // A copy of the catalogue's format at the index of the file type;
        // E_FAIL, with out empty, when there is none.
        int32_t CreateVideoFormat(int32_t fileType, int32_t index, std::shared_ptr<AV::VideoFormat>& out);
        int32_t CreateAudioFormat(int32_t fileType, int32_t index, std::shared_ptr<AV::AudioFormat>& out);

    private:
        std::shared_ptr<AV::FormatCatalog> fCatalog;
    };
    static MediaFormatInformer& FormatInformer();

    // With the catalogue's first formats of the file type; none when the
    // catalogue has none.
    explicit AVProfile(int32_t fileType);

    // Keeps the format of a kind whose element is missing, unreadable or
    // refused; true when at least one format was taken.
    bool ReadXML(XML::XMLNodeWrapper node) override;
    // Writes "videoinfo" with the file type, "audioinfo", and the additional
    // parameter; true when at least one format was written.
    bool WriteXML(XML::XMLNodeWrapper node) const override;

    // The format to convert a source to: a copy of the profile's format
    // with what it leaves open (0) taken from the source, or from defaults
    // without one. E_POINTER for a null out, E_FAIL without a format.
    int32_t MakeVideoTarget(std::shared_ptr<AV::VideoFormat>* out, const AV::MediaFormat* source) const;
    int32_t MakeAudioTarget(std::shared_ptr<AV::AudioFormat>* out, const AV::MediaFormat* source) const;

    virtual int32_t GetFileType() const { return 0; }
    virtual std::string GetExtension() const { return {}; }
    // Whether the profile takes the format. Unless keep is set, the
    // profile's current values are first copied into it.
    virtual bool ApplyVideoSettings(AV::VideoFormat& format, bool keep) const;
    virtual bool ApplyAudioSettings(AV::AudioFormat& format, bool keep) const;

    // The profile shares the format object it is given.
    bool SetVideoFormat(std::shared_ptr<AV::VideoFormat> format, bool keep);
    bool SetAudioFormat(std::shared_ptr<AV::AudioFormat> format, bool keep);
    const VideoFormatHandler& VideoHandler() const { return fVideo; }
    const AudioFormatHandler& AudioHandler() const { return fAudio; }
    // The "AdditionalParam" element as read, kept and written back verbatim.
    const std::string& AdditionalParam() const { return fAdditionalParam; }

    // 0 without a format of the kind; the setters then do nothing.
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    double GetFrameRate() const;
    int32_t GetVideoBitrate() const;
    int32_t GetAspectRatioX() const;
    int32_t GetAspectRatioY() const;
    int32_t GetChannels() const;
    int32_t GetSampleRate() const;
    int32_t GetSampleSize() const;
    int32_t GetAudioBitrate() const;
    void SetWidth(int32_t value);
    void SetHeight(int32_t value);
    void SetFrameRate(double value);
    void SetVideoBitrate(int32_t value);
    void SetAspectRatioX(int32_t value);
    void SetAspectRatioY(int32_t value);
    void SetChannels(int32_t value);
    void SetSampleRate(int32_t value);
    void SetSampleSize(int32_t value);
    void SetAudioBitrate(int32_t value);

private:
    VideoFormatHandler fVideo;
    AudioFormatHandler fAudio;
    std::string fAdditionalParam;
};

// The DVD profile: MPEG-2 or MPEG-1 system video, written to ".mpg" files.
class MPEG2Profile final : public AVProfile {
public:
    MPEG2Profile() : AVProfile(kFileType) {}

    std::unique_ptr<XMLProfile> CreateNew() const override;
    int32_t GetFileType() const override { return kFileType; }
    std::string GetExtension() const override { return ".mpg"; }
    // Refuses any other video codec before it changes the format.
    bool ApplyVideoSettings(AV::VideoFormat& format, bool keep) const override;

private:
    static constexpr int32_t kFileType = 2;
};

}  // namespace QM3
