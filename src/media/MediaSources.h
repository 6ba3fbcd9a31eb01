// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "evo/EvoBitmap.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLinks.h"
#include "evo/EvoXMLObject.h"
#include "media/TimedSources.h"
#include "platform/av/MediaFormat.h"

// The project's media: video files of title sets and the lists that hold
// them. Both are link targets, so that button actions can name them, take
// part in undo, are stored in the project file and describe themselves to
// the media components. Reference counted; made and changed on the main
// thread, read by a build's worker.

// What media files and lists share: a link target, made on first need.
class TMediaContainer : public Evo::TEvoHistoryObject, public Evo::IEvoXMLObject {
public:
    // Notification 0 (the target made not valid): valid again on Undo, not valid on Redo.
    void OnRestoreAction(Evo::TEvoAction* action, bool backward) override;
    using IEvoXMLObject::SetXML;
    // The "media_container" element: registers the stored link id, if not 0.
    // An id another object holds raises TEvoXMLError 10.
    void SetXML(Evo::TEvoXMLParser& parser) override;
    // The element "media_container" when nodeName is empty; link id 0 without a target.
    std::string GetXML(const std::string& nodeName) override;

    // Registers the object under a new link id, unless it has one.
    void RegisterLinkTarget();
    // Makes a valid target not valid, undoably: links to it read 0 until Undo.
    void InvalidateLinkTarget();
    // The media source description of the object.
    virtual std::string GetSourceXML() = 0;

protected:
    Evo::Ref<Evo::TEvoLinkTarget> fLinkTarget;
};

class TMediaFileComposite;

// One video file of a title set: its source with the chosen tracks, its
// duration and its thumbnail. Held by at most one list (fOwner); it must
// have left the list before its last reference goes.
class TMediaFile : public TMediaContainer {
public:
    // A file of the whole video, tracks 0 where it has them, and a thumbnail
    // when asked for. A file with sound but no video is made without video
    // track and thumbnail, so that HasVideo tells it. Null when the file cannot
    // be opened or has neither; the source's result code goes to result when given.
    static Evo::Ref<TMediaFile> CreateFromFile(const std::string& path, bool makeThumbnail, int32_t* result);

    // The last reference may not go while a list holds the file: that fails
    // the model check and keeps the file.
    int32_t Release() override;

    void OnInsert(TMediaFileComposite* owner);
    void OnExtract();
    std::string GetFilePath() const;
    // The place in its list; -1 without one.
    int32_t GetIndex() const;
    // The stored duration; without one, asked of the file (0 when it has no track).
    double GetDuration() const;
    // Asked of the file each time.
    bool HasVideo() const;
    bool HasAudio() const;
    // Null when there is none; the file keeps its reference.
    Evo::TEvoBitmap* GetThumbnail() const { return fThumbnail.Get(); }
    TimeLineEditing::VideoSource* GetSource() const { return fVideoSource.get(); }

    // The file's source with copies of its own formats, or 720 × 576 at 25 fps
    // and 44.1 kHz 16-bit stereo where it has none.
    std::string GetSourceXML() override;
    using TMediaContainer::SetXML;
    // A duration that is not a finite number above 0, or a link id another
    // object holds, raises TEvoXMLError 10. The file is not opened.
    void SetXML(Evo::TEvoXMLParser& parser) override;
    // The element "media_file" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;

    std::unique_ptr<TimeLineEditing::VideoSource> fVideoSource;
    TMediaFileComposite* fOwner = nullptr;
    Evo::Ref<Evo::TEvoBitmap> fThumbnail;
    // Milliseconds; below 0 the source is asked.
    double fDuration = -1.0;
};

// The ordered video files of a title set (or of the first-play media), each
// referenced once, and the formats its titles are converted to. Changes to
// the list are recorded for undo; the formats are set by the project.
class TMediaFileComposite : public TMediaContainer {
public:
    TMediaFileComposite();
    ~TMediaFileComposite() override;

    int32_t GetCount() const { return static_cast<int32_t>(fFiles.size()); }
    // An index outside the list raises the list-index error.
    TMediaFile* GetFile(int32_t index) const;
    int32_t IndexOf(const TMediaFile* file) const;
    // Appends a file that is in no list; returns its index.
    int32_t Add(TMediaFile* file);
    // Nothing for a file that is not in the list.
    void Remove(TMediaFile* file);
    // Nothing unless both indices are in the list.
    void Move(int32_t from, int32_t to);
    // Lets every file go; not recorded.
    void Clear();

    // Milliseconds of all files, kept until the list changes.
    double GetDuration();
    // The summed durations of the files before it; 0 for a file not in the list.
    double GetFileStartTime(const TMediaFile* file) const;
    // The first file that reaches the time, counted from the list's start,
    // with its start time; null after the end, start then the total.
    TMediaFile* GetFileAtTime(double time, double* start) const;
    // A duplicate of the format; the 720 × 540 25 fps default for null.
    void SetVideoFormat(const AV::MediaFormat* format);
    // A duplicate of the format; 44.1 kHz 16-bit stereo for null.
    void SetAudioFormat(const AV::MediaFormat* format);

    // Every file's source in list order, converted to the list's formats.
    std::string GetSourceXML() override;
    void OnRestoreAction(Evo::TEvoAction* action, bool backward) override;
    using TMediaContainer::SetXML;
    // Replaces the files by those read; a file that fails to read ends the read.
    void SetXML(Evo::TEvoXMLParser& parser) override;
    // The element "media_file_list" when nodeName is empty; the formats are not stored.
    std::string GetXML(const std::string& nodeName) override;

    std::vector<TMediaFile*> fFiles;
    // Milliseconds; below 0 it is summed again.
    double fTotalDuration = -1.0;
    std::shared_ptr<AV::MediaFormat> fVideoFormat;
    std::shared_ptr<AV::MediaFormat> fAudioFormat;
};
