// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/MediaSources.h"

#include <algorithm>
#include <cmath>

#include "evo/EvoActions.h"
#include "evo/EvoException.h"
#include "evo/EvoLayers.h"
#include "evo/EvoNumberText.h"
#include "evo/EvoPathConverter.h"
#include "evo/EvoPropertyActions.h"
#include "evo/EvoXMLText.h"
#include "media/MediaFrames.h"
#include "media/MediaUtilsEx.h"
#include "platform/av/Result.h"

using namespace Evo;

namespace {

// The notification of a container whose target was made not valid.
constexpr int32_t kTargetInvalidated = 0;

// Thumbnails of new files.
constexpr int32_t kThumbnailWidth = 100;
constexpr int32_t kThumbnailHeight = 75;

// Used by a list at construction and whenever it is given a null format. A single file's
// description falls back to 720 × 576 instead.
std::shared_ptr<AV::MediaFormat> DefaultVideoFormat() {
    return MakeVideoFormat(720, 540, 720, 540, 25.0);
}

std::shared_ptr<AV::MediaFormat> DefaultAudioFormat() {
    return MakeAudioFormat(44100, 16, 2, 0);
}

// The whole sound of a file without video, so that the file can be told
// apart from one that cannot be read. Null, the result kept, without sound.
std::unique_ptr<TimeLineEditing::VideoSource> SoundOnlySource(const std::string& path, int32_t& result) {
    // A local code, so that a failure here leaves the caller's result at the reason the video
    // could not be opened.
    int32_t code = 0;
    const std::unique_ptr<TimeLineEditing::AudioSource> sound =
        TimeLineEditing::AudioSource::CreateFromFile(path, code);
    if (!sound) return nullptr;
    result = code;
    std::unique_ptr<TimeLineEditing::VideoSource> source =
        TimeLineEditing::VideoSource::Create(path, sound->GetStartTime(), sound->GetEndTime());
    source->SetAudioTrack(sound->GetAudioTrack());
    return source;
}

}  // namespace

// Container.

void TMediaContainer::OnRestoreAction(TEvoAction* action, bool backward) {
    const auto* notify = dynamic_cast<TEvoNotifyAction*>(action);
    // The backward flag is true on Undo and false on Redo, which is just the validity the target
    // should get.
    if (notify != nullptr && notify->fNotifyCode == kTargetInvalidated && fLinkTarget)
        fLinkTarget->SetValid(backward);
}

void TMediaContainer::SetXML(TEvoXMLParser& parser) {
    parser.Explode();
    parser.CheckNodeName("link_id");
    const auto id = static_cast<uint32_t>(parser.GetIntNodeValue());
    if (!fLinkTarget) fLinkTarget = MakeRef<TEvoLinkTarget>(this);
    // Any id held so far is given up before the stored one is claimed. With a stored id of 0 the
    // target then stays without registration.
    fLinkTarget->Destroy();
    if (id != 0 && !fLinkTarget->Create(id)) EvoXMLRaise(xeCorruptValue, "TMediaContainer::SetXML");
    parser.Raise();
}

std::string TMediaContainer::GetXML(const std::string& nodeName) {
    const uint32_t id = fLinkTarget ? fLinkTarget->GetLinkID() : 0;
    return Element(nodeName.empty() ? "media_container" : nodeName, Leaf("link_id", std::to_string(id)));
}

void TMediaContainer::RegisterLinkTarget() {
    // A container read without a link id has a target that is not registered.
    if (!fLinkTarget) fLinkTarget = MakeRef<TEvoLinkTarget>(this);
    fLinkTarget->Create();
}

void TMediaContainer::InvalidateLinkTarget() {
    // Without this test a second call would record a second notification, and undoing that one
    // alone would make the target valid again while the first still stands.
    if (!fLinkTarget || !fLinkTarget->IsValid()) return;
    Notify(*this, kTargetInvalidated);
    fLinkTarget->SetValid(false);
}

// File.

Ref<TMediaFile> TMediaFile::CreateFromFile(const std::string& path, bool makeThumbnail, int32_t* result) {
    int32_t code = 0;
    std::unique_ptr<TimeLineEditing::VideoSource> source =
        TimeLineEditing::VideoSource::CreateFromFile(path, code);
    // Only the lack of a video track leads to the sound-only attempt; any other failure keeps its
    // code and ends in null.
    if (!source && code == AV::E_NO_VIDEO_TRACK) source = SoundOnlySource(path, code);
    if (result != nullptr) *result = code;
    if (!source) return {};
    Ref<TMediaFile> file = MakeRef<TMediaFile>();
    const bool video = source->GetVideoTracksCount() >= 1;
    // A sound-only file counts from 0 to the end of its sound, so sound running from 500 to 60000
    // ms is stored as 60000.
    file->fDuration = video ? source->GetDuration() : source->GetEndTime();
    if (video) source->SetVideoTrack(0);
    if (source->GetAudioTracksCount() >= 1) source->SetAudioTrack(0);
    // Must come before the thumbnail, which opens the file through GetSourceXML, and that is empty
    // until the source is in place.
    file->fVideoSource = std::move(source);
    if (makeThumbnail && video)
        file->fThumbnail = CreateThumbnail(file.Get(), kThumbnailWidth, kThumbnailHeight, nullptr, 0, 0);
    return file;
}

int32_t TMediaFile::Release() {
    // A destructor may not throw, so the check comes first. Taking a reference
    // and giving it back tells what this release would leave.
    const int32_t left = AddRef() - 2;
    // Named with the base class on purpose: a plain Release call would enter this override again
    // and never end.
    IEvoShareObject::Release();
    EvoAssert(left > 0 || fOwner == nullptr, "fOwner == NULL", "TMediaFile::~TMediaFile");
    return IEvoShareObject::Release();
}

void TMediaFile::OnInsert(TMediaFileComposite* owner) {
    // A file belongs to one list at a time. The check stands before the assignment, so a refused
    // file keeps the owner it had.
    EvoAssert(fOwner == nullptr, "fOwner == NULL", "TMediaFile::OnInsert");
    fOwner = owner;
}

void TMediaFile::OnExtract() {
    // Lists call this before they give up their reference, as Release refuses to drop the last one
    // while an owner is set.
    EvoAssert(fOwner != nullptr, "fOwner != NULL", "TMediaFile::OnExtract");
    fOwner = nullptr;
}

std::string TMediaFile::GetFilePath() const {
    return fVideoSource ? fVideoSource->GetFilePath() : std::string();
}

int32_t TMediaFile::GetIndex() const {
    return fOwner ? fOwner->IndexOf(this) : -1;
}

double TMediaFile::GetDuration() const {
    if (fDuration >= 0) return fDuration;
    // Both tests are false without a source, so the pointer is used only when there is one.
    return HasVideo() || HasAudio() ? fVideoSource->GetDuration() : 0.0;
}

bool TMediaFile::HasVideo() const {
    return fVideoSource && fVideoSource->GetVideoTracksCount() > 0;
}

bool TMediaFile::HasAudio() const {
    return fVideoSource && fVideoSource->GetAudioTracksCount() > 0;
}

std::string TMediaFile::GetSourceXML() {
    if (!fVideoSource) return {};
    // The defaults are made first and stay in use wherever the source has no format of its own.
    std::shared_ptr<AV::MediaFormat> video = MakeVideoFormat(720, 576, 720, 576, 25.0);
    std::shared_ptr<AV::MediaFormat> audio = DefaultAudioFormat();
    CopySourceFormats(*fVideoSource, video, audio);
    return MultiSourceXML(VideoSourceToXML(*fVideoSource), *video, *audio);
}

void TMediaFile::SetXML(TEvoXMLParser& parser) {
    // The children are read in the order GetXML writes them: container, path, duration, the three
    // tracks, thumbnail. A change to one method needs the same change in the other.
    ChildReader children(parser);
    TMediaContainer::SetXML(children.Next());
    const std::string path = PathConverter->XMLToPath(children.Next("path"));
    const long double duration = children.Next("duration").GetFloatNodeValue();
    // The build weighs its steps by whole milliseconds of these.
    if (!(std::isfinite(static_cast<double>(duration)) && duration > 0))
        EvoXMLRaise(xeCorruptValue, "TMediaFile::SetXML");
    fDuration = static_cast<double>(duration);
    const int32_t videoTrack = children.Int("video_track");
    const int32_t audioTrack = children.Int("audio_track");
    const int32_t subpictureTrack = children.Int("sp_track");
    // An element without a bitmap leaves the present thumbnail alone.
    if (Ref<TEvoBitmap> thumbnail = ReadFirstChild<TEvoBitmap>(children.Next("thumbnail")))
        fThumbnail = std::move(thumbnail);
    // Made after the duration is known, because the source spans 0 to that time. It replaces any
    // earlier source, so the tracks are set on it afterwards.
    fVideoSource = TimeLineEditing::VideoSource::Create(path, 0, fDuration);
    fVideoSource->SetAudioTrack(audioTrack);
    fVideoSource->SetVideoTrack(videoTrack);
    fVideoSource->SetSubpictureTrack(subpictureTrack);
    children.Done();
}

std::string TMediaFile::GetXML(const std::string& nodeName) {
    // Without a source the path is written empty and each track as -1.
    const TimeLineEditing::VideoSource* source = fVideoSource.get();
    return Element(nodeName.empty() ? "media_file" : nodeName,
                   TMediaContainer::GetXML("") + PathConverter->PathToXML(GetFilePath(), "path") +
                       Leaf("duration", FloatToStr(fDuration)) +
                       Leaf("video_track", std::to_string(source ? source->GetVideoTrack() : -1)) +
                       Leaf("audio_track", std::to_string(source ? source->GetAudioTrack() : -1)) +
                       Leaf("sp_track", std::to_string(source ? source->GetSubpictureTrack() : -1)) +
                       Element("thumbnail", fThumbnail ? fThumbnail->GetXML("") : ""));
}

// Composite.

TMediaFileComposite::TMediaFileComposite()
    : fVideoFormat(DefaultVideoFormat()), fAudioFormat(DefaultAudioFormat()) {}

TMediaFileComposite::~TMediaFileComposite() {
    // Files may outlive the list through other references. Clearing resets their owner, which
    // would otherwise point to a destroyed list, and gives back the list's references.
    Clear();
}

TMediaFile* TMediaFileComposite::GetFile(int32_t index) const {
    if (index < 0 || index >= GetCount()) RaiseListIndexError(index);
    return fFiles[static_cast<size_t>(index)];
}

int32_t TMediaFileComposite::IndexOf(const TMediaFile* file) const {
    // Compares addresses, so another object for the same path does not count as found.
    const auto found = std::find(fFiles.begin(), fFiles.end(), file);
    return found == fFiles.end() ? -1 : static_cast<int32_t>(found - fFiles.begin());
}

int32_t TMediaFileComposite::Add(TMediaFile* file) {
    // Checked before the list takes it, so that a file of another list leaves this one as it was.
    file->OnInsert(this);
    fFiles.push_back(file);
    // The list stores plain pointers and counts its reference by hand; Remove and Clear give it
    // back.
    file->AddRef();
    // A negative total marks the sum as out of date, and GetDuration then adds the files up again.
    fTotalDuration = -1.0;
    const int32_t index = GetCount() - 1;
    RecordListChange(*this, [&](TEvoListAction& action) { action.InsertChange(file, index); });
    return index;
}

void TMediaFileComposite::Remove(TMediaFile* file) {
    const int32_t index = IndexOf(file);
    if (index < 0) return;
    fFiles.erase(fFiles.begin() + index);
    // Has to precede the release below, which fails for a last reference that still has an owner.
    file->OnExtract();
    fTotalDuration = -1.0;
    // Recorded while the list still holds its reference, so the file is alive when the action is
    // handed it, even if nobody else refers to it.
    RecordListChange(*this, [&](TEvoListAction& action) { action.ExtractChange(file, index); });
    file->Release();
}

void TMediaFileComposite::Move(int32_t from, int32_t to) {
    if (from < 0 || from >= GetCount() || to < 0 || to >= GetCount()) return;
    TMediaFile* const file = fFiles[static_cast<size_t>(from)];
    fFiles.erase(fFiles.begin() + from);
    // The target index counts after the removal: moving 0 to 2 in A B C D gives B C A D. The total
    // is kept, since order does not change a sum.
    fFiles.insert(fFiles.begin() + to, file);
    RecordListChange(*this, [&](TEvoListAction& action) { action.MoveChange(from, to); });
}

void TMediaFileComposite::Clear() {
    std::vector<TMediaFile*> files;
    // The list is emptied before any file is let go, so code that runs during a release finds no
    // file in it that is on its way out.
    files.swap(fFiles);
    fTotalDuration = -1.0;
    for (TMediaFile* file : files) {
        file->OnExtract();
        file->Release();
    }
}

double TMediaFileComposite::GetDuration() {
    if (fTotalDuration >= 0) return fTotalDuration;
    double total = 0.0;
    for (const TMediaFile* file : fFiles) total += file->GetDuration();
    // An empty list stores 0, which counts as a valid total and is not summed again.
    fTotalDuration = total;
    return total;
}

double TMediaFileComposite::GetFileStartTime(const TMediaFile* file) const {
    double start = 0.0;
    for (const TMediaFile* each : fFiles) {
        // With files of 1000, 2000 and 500 ms the third starts at 3000.
        if (each == file) return start;
        start += each->GetDuration();
    }
    return 0.0;
}

TMediaFile* TMediaFileComposite::GetFileAtTime(double time, double* start) const {
    double before = 0.0;
    TMediaFile* found = nullptr;
    for (TMediaFile* file : fFiles) {
        const double duration = file->GetDuration();
        // A time on a boundary belongs to the earlier file. With files of 1000 and 2000 ms, 1000
        // finds the first with start 0, 1500 the second with start 1000, and 3001 none with start
        // 3000. A negative time finds the first file.
        if (duration >= time - before) {
            found = file;
            break;
        }
        before += duration;
    }
    if (start != nullptr) *start = before;
    return found;
}

void TMediaFileComposite::SetVideoFormat(const AV::MediaFormat* format) {
    fVideoFormat = CloneMediaFormat(format);
    // The fallback keeps the format set, as GetSourceXML dereferences it without a test.
    if (!fVideoFormat) fVideoFormat = DefaultVideoFormat();
}

void TMediaFileComposite::SetAudioFormat(const AV::MediaFormat* format) {
    fAudioFormat = CloneMediaFormat(format);
    if (!fAudioFormat) fAudioFormat = DefaultAudioFormat();
}

std::string TMediaFileComposite::GetSourceXML() {
    std::string sources;
    for (const TMediaFile* file : fFiles) {
        // A file without a source adds nothing to the description.
        if (file->fVideoSource) sources += VideoSourceToXML(*file->fVideoSource);
    }
    return MultiSourceXML(sources, *fVideoFormat, *fAudioFormat);
}

void TMediaFileComposite::OnRestoreAction(TEvoAction* action, bool backward) {
    auto* const change = dynamic_cast<TEvoListAction*>(action);
    // Only list changes are replayed here; anything else, such as the link target's notification,
    // belongs to the base class.
    if (change == nullptr) {
        TMediaContainer::OnRestoreAction(action, backward);
        return;
    }
    // The callbacks keep each file's owner in step with the list. Without them a file put back by
    // Undo would pass for free and could be added to a second list.
    if (ReplayListChange(
            *change, backward, fFiles, [this](TMediaFile* file) { file->OnInsert(this); },
            [](TMediaFile* file) { file->OnExtract(); }))
        fTotalDuration = -1.0;
}

void TMediaFileComposite::SetXML(TEvoXMLParser& parser) {
    Clear();
    ChildReader children(parser);
    TMediaContainer::SetXML(children.Next());
    TEvoXMLParser& list = children.Next("media_files");
    const int32_t count = list.GetChildNodeCount();
    if (count > 0) {
        ChildReader files(list);
        for (int32_t i = 0; i < count; ++i) {
            Ref<TMediaFile> file = MakeRef<TMediaFile>();
            file->SetXML(files.Next());
            // The owner is set only once the file has been read. If reading raises, the local
            // reference can drop the file without failing the owner check in Release, and the
            // files read before it stay in the list.
            file->OnInsert(this);
            // Hands the local reference over to the list, so no AddRef is needed. Nothing is
            // recorded for undo here, unlike in Add.
            fFiles.push_back(file.Detach());
        }
        files.Done();
    }
    children.Done();
}

std::string TMediaFileComposite::GetXML(const std::string& nodeName) {
    std::string files;
    for (TMediaFile* file : fFiles) files += file->GetXML("");
    return Element(nodeName.empty() ? "media_file_list" : nodeName,
                   TMediaContainer::GetXML("") + Element("media_files", files));
}
