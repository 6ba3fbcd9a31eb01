// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
// The audio clip's extraction of a video's sound, its stop, refresh and close.
#include "timeline/AudioSelection.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "skinned/ShellChangeNotify.h"
#include "timeline/ConvertVideo.h"

namespace {

constexpr std::array<std::string_view, 22> kVideoExtensions = {
    ".ifo", ".avi", ".div",  ".divx", ".ivf", ".mpg", ".mpeg", ".wmv",  ".asf", ".dat", ".mov",
    ".mp4", ".m4v", ".3gp2", ".3gpp", ".3gp", ".3g2", ".rm",   ".rmvb", ".vob", ".dv",  ".ms-dvr"};

// The file name's text from its last dot, in lower case; "" without a dot.
std::string LowerExtension(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string extension = name.substr(dot);
    std::ranges::transform(extension, extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension;
}

// What a finished extraction hands back is worth opening only when it is
// the MP3 it wrote; anything else would send the clip into another
// extraction from the end of this one.
bool IsExtractedAudio(const std::string& path) {
    std::error_code error;
    return std::filesystem::path(path).is_absolute() && LowerExtension(path) == ".mp3" &&
           std::filesystem::is_regular_file(path, error);
}

}  // namespace

bool TORBAudioSelection2::ItIsVideo(const std::string& path) {
    return std::ranges::find(kVideoExtensions, LowerExtension(path)) != kVideoExtensions.end();
}

void TORBAudioSelection2::OpenVideoFile(const std::string& path, int64_t start, int64_t end) {
    if (fEditor) {
        if (fBusy) {
            fEditor->stop();
        } else if (fOpened) {
            fEditor->close();
            fOpened = false;
        }
    }
    if (fConvertState == 0 && SameFile(path, fFileName)) return;
    fFileName = path;
    fBusy = false;
    fOpened = false;
    if (OnAudioParsingBegin) OnAudioParsingBegin(nullptr);
    EndExtraction();
    auto thread = std::make_unique<TORBTLConvertVideo2>();
    thread->SourceFile = path;
    thread->OutputFolder = WorkingDir;
    thread->StartPosition = start;
    thread->EndPosition = end;
    thread->SampleRate = AudioRate;
    thread->ChannelCount = AudioChannelCount;
    thread->OnTerminate = [this, sender = thread.get()] { TerminateThread(sender); };
    fConvertThread = std::move(thread);
    fExtractionEnded = false;
    VideoStart = start;
    VideoEnd = end;
    fConvertState = 1;
    fConvertThread->Resume();
    RedrawMe();
}

void TORBAudioSelection2::TerminateThread(Platform::TThread* sender) {
    const bool own = fConvertThread != nullptr && sender == fConvertThread.get();
    if (own) fExtractionEnded = true;
    if (own && fConvertState == 1) {
        const std::string output = fConvertThread->SourceFile;
        if (IsExtractedAudio(output) && !SameFile(output, fFileName)) {
            // ConvertState 1 keeps the opening from announcing a second start.
            OpenFile(output);
            fConvertState = 0;
            return;
        }
        fFileName.clear();
    }
    // Settled before the end is told, so that its listener sees the clip at rest.
    fConvertState = 0;
    if (OnAudioParsingEnd) OnAudioParsingEnd(EventSender);
}

void TORBAudioSelection2::EndExtraction() {
    if (!fConvertThread) return;
    if (!fExtractionEnded) {
        // The end handler that the wait runs sees the stop and only reports the end.
        fConvertState = 2;
        fConvertThread->Terminate();
        fConvertThread->WaitFor();
    }
    fConvertThread.reset();
}

void TORBAudioSelection2::Stop() {
    if (Extracting()) {
        EndExtraction();
        fBusy = false;
        return;
    }
    EndExtraction();
    if (!fBusy) return;
    if (fPrevShared != nullptr)
        fPrevShared->Stop();
    else if (fEditor)
        fEditor->stop();
}

void TORBAudioSelection2::RefreshAudio() {
    if (fConvertState != 0) {
        fConvertState = 2;
        OpenVideoFile(fFileName, VideoStart, VideoEnd);
        return;
    }
    if (fFileName.empty()) return;
    // The head decodes for the chain, also for a clip that still waits
    // without an editor of its own.
    if (!IsHead()) {
        TORBAudioSelection2* head = fPrevShared;
        while (head->fPrevShared != nullptr) head = head->fPrevShared;
        head->RefreshAudio();
        return;
    }
    if (!fEditor) return;
    // A decoding under way was announced already, and its stop below ends
    // it without a word.
    const bool announced = fBusy;
    // Its channels were laid over lines when it first opened.
    KeepChannelsUnsplit();
    Sink()->OnEndOperation = nullptr;
    fEditor->stop();
    fOpened = false;
    RedrawMe();
    fBusy = true;
    for (TORBAudioSelection2* next = fNextShared; next != nullptr; next = next->fNextShared)
        next->AwaitHead();
    fEditor->close();
    Sink()->OnEndOperation = [this] { EndOperation(); };
    if (!announced && OnAudioParsingBegin) OnAudioParsingBegin(nullptr);
    fEditor->open(fFileName, AudioRate, AudioSampleSize, AudioChannelCount, AudioMask);
}

void TORBAudioSelection2::AwaitHead() {
    KeepChannelsUnsplit();
    fOpened = false;
    fBusy = true;
    if (fEditor) {
        Sink()->OnEndOperation = nullptr;
        fEditor->close();
        Sink()->OnEndOperation = [this] { EndOperation(); };
    }
    RedrawMe();
}

void TORBAudioSelection2::CloseFile() {
    RemoveMeFromList(true);
    if (ChangeNotify != nullptr) ChangeNotify->ReleaseFile(fFileName);
    Stop();
    fFileName.clear();
    fOpened = false;
    fEndSnapped = false;
    SetParamForOpenCloseFile();
    RedrawMe();
}
