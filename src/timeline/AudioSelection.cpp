// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
// The audio clip's file: opening, sharing one decoded copy along a chain of
// clips that show the same file, and the editor's events.
#include "timeline/AudioSelection.h"

#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/av/Backend.h"
#include "skinned/ShellChangeNotify.h"
#include "timeline/ConvertVideo.h"
#include "timeline/Line.h"

namespace {

// Gives each clip its own editor object while letting clips of one file share a single decoding.
// OpenFile first drops the old data and leaves the old chain, then copies an opened partner's
// editor, waits behind a partner still decoding, or decodes by itself. fOpened and fBusy carry
// that state between the steps. EndOperation, run by the editor's event, settles one clip and
// passes a copy to the next one waiting. A clip that leaves while decoding can hand the running
// editor to its waiting successor in DeleteAudioData.
constexpr std::string_view kNoReopen = "$NOREOPEN$";
constexpr std::string_view kNoOpen = "$NOOPEN$";

// Resolves links and dot parts, even where the end of the path does not exist; on an error the
// path is used as given.
std::filesystem::path Canonical(const std::string& path) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path(path) : canonical;
}

}  // namespace

TORBAudioSelection2::TORBAudioSelection2()
    : TORBSelection2(ikAudioSelection, "AudioSelection", "ORBAudioSelection") {}

TORBAudioSelection2::~TORBAudioSelection2() {
    EndExtraction();
    fWaveBitmaps.clear();
    // The flags are cleared after this call, because DeleteAudioData reads fBusy to choose between
    // stopping the decoding and handing it on.
    RemoveMeFromList(true);
    fOpened = false;
    fBusy = false;
}

bool TORBAudioSelection2::SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (a.empty() || b.empty()) return false;
    return Canonical(a) == Canonical(b);
}

int64_t TORBAudioSelection2::FrameToSample(int64_t frame) const {
    return Ask(ipDivFramerate, frame * AudioRate);
}

int64_t TORBAudioSelection2::SampleToFrame(int64_t sample) const {
    // Without a rate there is no sample to count frames by.
    if (AudioRate <= 0) return 0;
    // Without the callback this is a plain whole division: 95999 samples at a rate of 48000 give
    // 1.
    if (!OnGetFloatParentParametr) return sample / AudioRate;
    const double frames = OnGetFloatParentParametr(ipMulFramerate, static_cast<double>(sample)) / AudioRate;
    // Rounds to the nearest frame: 2.6 gives 3, 2.5 stays at 2 and -2.6 gives -3.
    const double whole = std::trunc(frames);
    const double fraction = frames - whole;
    // An exact half stays at the truncated value.
    if (fraction > 0.5) return static_cast<int64_t>(whole) + 1;
    if (fraction < -0.5) return static_cast<int64_t>(whole) - 1;
    return static_cast<int64_t>(whole);
}

int64_t TORBAudioSelection2::SamplesCount() const {
    return fEditor ? fEditor->samplesCount() : 0;
}

// ---- Opening ----

void TORBAudioSelection2::OpenFile(const std::string& given) {
    std::string path = given;
    // On a clip that is not opened the mark is just cut off, and the path goes through the normal
    // opening below.
    if (path.starts_with(kNoReopen)) {
        path.erase(0, kNoReopen.size());
        if (fOpened) {
            // The data stays; only the name changes.
            RemoveMeFromList(false);
            if (ChangeNotify != nullptr) ChangeNotify->ReleaseFile(fFileName);
            fFileName = path;
            if (ChangeNotify != nullptr) ChangeNotify->AddFile(fFileName);
            return;
        }
    }
    if (SameFile(path, fFileName)) return;
    const bool video = !path.starts_with(kNoOpen) && ItIsVideo(path);
    // A running extraction would open its MP3 over anything else; a new
    // extraction ends it itself.
    if (!video && Extracting()) EndExtraction();
    // Done while fBusy and the links still describe the old file, since a running decoding may
    // have to pass to the next clip.
    RemoveMeFromList(true);
    if (fEditor) {
        if (fBusy)
            fEditor->stop();
        else if (fOpened)
            fEditor->close();
    }
    if (path.starts_with(kNoOpen)) {
        fFileName = path.substr(kNoOpen.size());
        fOpened = false;
        fBusy = false;
        return;
    }
    if (video) {
        OpenVideoFile(path, 0, -1);
        return;
    }
    TORBAudioSelection2* partner = OnNeedInterface ? OnNeedInterface(this, path) : nullptr;
    // Taken before the partner is judged, so even one without data supplies the notifier.
    if (partner != nullptr) ChangeNotify = partner->ChangeNotify;
    // A clip of the name that failed or never opened has nothing to pass on.
    if (partner != nullptr && !partner->fOpened && !partner->fBusy) partner = nullptr;
    std::shared_ptr<AV::AudioEditor> shared;
    if (partner != nullptr) {
        AddMeToList(partner);
        if (partner->fOpened) shared = partner->fEditor;
    }
    if (ChangeNotify != nullptr) ChangeNotify->AddFile(path);
    fFileName = path;
    if (!fReadingXML) fAudioOrigin = fSelectionStartSample;
    if (shared) {
        fChannel = 1;
        CreateSimleAudioEditor(shared);
        SplitChannelsIfAsked();
        fBusy = false;
        fOpened = true;
        SetParamForOpenCloseFile();
        RedrawMe();
        return;
    }
    fBusy = true;
    fOpened = false;
    // A partner still decoding hands its copy over when it ends.
    if (partner != nullptr) return;
    StartOwnDecoding(path);
}

void TORBAudioSelection2::StartOwnDecoding(const std::string& path) {
    // A nonzero fConvertState silences the begin event for this one start, since it is zeroed
    // right after.
    if (OnAudioParsingBegin && fConvertState == 0) OnAudioParsingBegin(nullptr);
    fConvertState = 0;
    CreateSimleAudioEditor(nullptr);
    if (!fEditor) {
        // Without an audio editor nothing will ever end the opening.
        EndOperation();
        return;
    }
    fEditor->open(path, AudioRate, AudioSampleSize, AudioChannelCount, AudioMask);
}

// With a partner the clip gets a copy of its editor; without one it reuses its own or asks the
// backend, and may end up with none. The closures capture this clip, so the connection must be cut
// or redirected before the clip goes.
void TORBAudioSelection2::CreateSimleAudioEditor(const std::shared_ptr<AV::AudioEditor>& partner) {
    if (fEditor) {
        fEditor->close();
        if (fConnection) DisconnectEditor(*fEditor, *fConnection);
        fConnection.reset();
    }
    if (partner) {
        fEditor = partner->createCopy();
        if (partner->samplesCount() > 0) fOpened = true;
    } else if (!fEditor) {
        const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend();
        fEditor = backend ? backend->CreateAudioEditor() : nullptr;
    }
    if (!fEditor) return;
    fConnection = std::make_unique<EditorConnection>(ConnectEditor(fEditor));
    fConnection->sink->OnBlockOperation = [this](int32_t value) { BlockOperation(value); };
    fConnection->sink->OnEndOperation = [this] { EndOperation(); };
    fEditor->setBoundaryEnabled(false);
    fEditor->setCenterLineEnabled(false);
    if (fWaveColor != Platform::clNone) fEditor->setColorDigitalWaveform(Platform::ColorToRGB(fWaveColor));
}

void TORBAudioSelection2::SplitChannelsIfAsked() {
    const int32_t channels = fEditor ? fEditor->channels() : 0;
    // The owner may be something other than a line; the cast then passes null to the handler.
    if (channels > 1 && OnChannelSplit && fOpenType == oatOneChannelPerLine)
        OnChannelSplit(dynamic_cast<TORBLine2*>(OwnerItem), this, channels);
}

void TORBAudioSelection2::BlockOperation(int32_t value) {
    fProgress = value;
    if (OnAudioParsingStep) OnAudioParsingStep(EventSender, value);
}

void TORBAudioSelection2::EndOperation() {
    // The end event brings no result, so the sample count decides between opened and failed.
    if (SamplesCount() > 0) {
        fOpened = true;
        SplitChannelsIfAsked();
        SetParamForOpenCloseFile();
        RedrawMe();
    } else {
        fOpened = false;
        SetParamForOpenCloseFile();
    }
    // The clips that waited for this decoding complete in chain order.
    if (fNextShared != nullptr && fNextShared->fBusy) {
        // With A decoded and B and C waiting, A copies to B, and B's own call copies to C; the
        // walk stops at the first clip that is not busy.
        fNextShared->CreateSimleAudioEditor(fEditor);
        fNextShared->EndOperation();
    }
    // The waiting clips are settled by now, as the nested calls above have returned.
    if (IsHead() && OnAudioParsingEnd) OnAudioParsingEnd(EventSender);
}

// ---- The chain of clips of one file ----

void TORBAudioSelection2::AddMeToList(TORBAudioSelection2* partner) {
    if (partner == nullptr) return;
    // The clip goes to the tail, whichever member of the chain was given. It must be in no chain
    // already, because its old neighbours are not relinked here.
    TORBAudioSelection2* last = partner;
    while (last->fNextShared != nullptr) last = last->fNextShared;
    last->fNextShared = this;
    fPrevShared = last;
}

void TORBAudioSelection2::RemoveMeFromList(bool deleteData) {
    // Must precede the relinking: the handover finds the waiting clip through fNextShared.
    if (deleteData) DeleteAudioData();
    if (fPrevShared != nullptr) fPrevShared->fNextShared = fNextShared;
    if (fNextShared != nullptr) fNextShared->fPrevShared = fPrevShared;
    fPrevShared = nullptr;
    fNextShared = nullptr;
}

void TORBAudioSelection2::DeleteAudioData() {
    if (fBusy && IsHead() && fNextShared != nullptr && fNextShared->fBusy) {
        // The next clip waits for this decoding: it carries it on.
        TORBAudioSelection2* next = fNextShared;
        next->DeleteAudioData();
        next->fEditor = std::move(fEditor);
        next->fConnection = std::move(fConnection);
        if (next->fConnection) {
            // The closures still capture the leaving clip, so both are bound anew to the one that
            // carries on.
            next->fConnection->sink->OnBlockOperation = [next](int32_t value) {
                next->BlockOperation(value);
            };
            next->fConnection->sink->OnEndOperation = [next] { next->EndOperation(); };
        }
        if (next->fEditor && next->fWaveColor != Platform::clNone)
            next->fEditor->setColorDigitalWaveform(Platform::ColorToRGB(next->fWaveColor));
        return;
    }
    if (fBusy && fEditor) {
        // Cut first, so that stopping cannot run EndOperation on a clip that is being emptied.
        if (fConnection) fConnection->sink->OnEndOperation = nullptr;
        fEditor->stop();
        // With that closure gone, a clip outside any chain reports the end here itself.
        if (fPrevShared == nullptr && fNextShared == nullptr && OnAudioParsingEnd)
            OnAudioParsingEnd(EventSender);
    }
    if (fEditor && fConnection) DisconnectEditor(*fEditor, *fConnection);
    fConnection.reset();
    if (fEditor) {
        fEditor->close();
        fEditor.reset();
    }
}

// ---- Channels and types ----

int64_t TORBAudioSelection2::GetChannel() const {
    return fOpened ? fChannel : -1;
}

void TORBAudioSelection2::SetChannel(int64_t channel) {
    if (!fOpened || channel > GetChannelCount()) return;
    fChannel = channel;
    RedrawMe();
}

int64_t TORBAudioSelection2::GetChannelCount() const {
    return fOpened && fEditor ? fEditor->channels() : 0;
}

void TORBAudioSelection2::SetOpenType(TORBTLOpenAudioType type) {
    if (type == fOpenType) return;
    fOpenType = type;
    fSavedOpenType = type;
}

void TORBAudioSelection2::KeepChannelsUnsplit() {
    // The requested type is kept here while fOpenType changes, so SplitChannelsIfAsked will not
    // split. A second call in a row would save the changed type instead.
    fSavedOpenType = fOpenType;
    if (fOpenType == oatOneChannelPerLine) fOpenType = oatCustomChannelPerLine;
}

void TORBAudioSelection2::SetDrawType(TORBTLDrawAudioType type) {
    if (type == fDrawType) return;
    fDrawType = type;
    RedrawMe();
}
