// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "build/BuildTempFolder.h"
#include "build/BuildWorker.h"
#include "build/MenuPageDescription.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDProject.h"
#include "media/Profiles.h"
#include "platform/av/Backend.h"
#include "platform/av/Converter.h"

class QTimer;

enum TDVDBuildState : int32_t { bsError = 0, bsRunning = 1, bsStepDone = 2, bsReady = 3 };

// The low byte of a step code.
enum TDVDBuildStepKind : int32_t {
    skCollectChapters = 1,
    skConvertTitleSet = 2,
    skBuildMenus = 3,
    skFinalize = 4,
};

// Turns a project into a DVD-Video folder: collects the chapter points,
// converts each title set, builds the menus and writes the disc's control
// files, one weighted step after the other. A 200 ms timer on the main
// thread sequences the steps and raises the events there; chapters, menus
// and finalisation run on the builder's own worker thread under its lock,
// the conversion inside the converter. The worker thread is a TBuildWorker;
// the menu pages are described by a TMenuPageDescription. Made, run, paused,
// stopped and destroyed on the main thread; one builder serves any number of
// builds in turn.
class TDVDBuilder : private AV::MenuRequests {
public:
    // One chapter point of a title set.
    struct PlayPoint {
        Evo::Ref<TDVDTitleSet> fTitleSet;
        Evo::Ref<TDVDButton> fButton;
        // The title set's number on the disc.
        int32_t fTitleSetNumber = -1;
        // 0-based within the title set.
        int32_t fChapterIndex = -1;
        // Milliseconds into the converted title.
        double fTime = 0.0;
    };

    using RectInfo = TMenuPageDescription::RectInfo;
    using PageInfo = TMenuPageDescription::PageInfo;

    // One medium of the page being built: a playing source or a still.
    struct SourceCacheElem {
        std::shared_ptr<AV::XmlVideoSource> fSource;
        std::shared_ptr<AV::Frame> fStill;
    };

    // What holding one converted title set to a DVD player's buffer cost.
    struct TitleSetEncoding {
        // The title set's number on the disc.
        int32_t fTitleSetNumber = -1;
        AV::EncodedAgain fEncoding;
    };

    using TBuildEvent = std::function<void(TDVDBuilder* builder)>;

    // Components from the current media backend; missing ones fail the
    // build that needs them.
    TDVDBuilder();
    ~TDVDBuilder() override;
    TDVDBuilder(const TDVDBuilder&) = delete;
    TDVDBuilder& operator=(const TDVDBuilder&) = delete;

    // Starts a build into an existing folder (the VIDEO_TS folder); false,
    // with nothing started and the reason in GetErrorText, for a missing
    // folder, no titles (a disc needs its titles), or a failure while
    // preparing. The outcome arrives through the events.
    bool Run(const std::string& outputFolder, TDVDProject* project, const QM3::AVProfile& profile,
             bool buildMenus, bool buildTitles);
    // Says in the log when the profile asks for rates a DVD player does not
    // take, and what its titles are encoded at instead.
    static void LogHeldRates(const QM3::AVProfile& profile);
    // Prepares the steps and formats; failures throw.
    bool Initialize();
    void SetPaused(bool paused);
    bool GetPaused() const { return fPaused; }
    // Cancels the build and waits for a running step to end; with endThread
    // the worker ends too (only the destructor asks for that).
    void Stop(bool endThread);
    // Stop when a build is active.
    void Cancel();

    int32_t GetTaskProgress() const { return fTaskProgress; }
    int32_t GetTotalProgress() const { return fTotalProgress; }
    // 0 before the first step.
    uint32_t GetCurrentStepCode() const;
    std::string GetStatusText() const;
    // Why the last build failed or was refused, in the failing part's own
    // words (the converter's, the menu build's, the finaliser's or an
    // exception's); empty after a build that finished or was stopped.
    std::string GetErrorText() const;
    // Whether the last failed step failed for a full disk: the output's and
    // the staging folder's, which lie on one disk. Main thread.
    bool RanOutOfSpace() const { return fOutOfSpace; }
    // Whether the last failed step was a title whose pictures no encoding
    // fits into a player's buffer at the profile: a footage and profile the
    // user can change, not a fault. Main thread.
    bool FoundPicturesTooBusy() const { return fTooBusy; }
    // Each title set the last build converted, in the order converted; kept
    // until the next Run. Main thread.
    const std::vector<TitleSetEncoding>& GetEncodedAgain() const { return fEncodedAgain; }
    // What the last build has to tell of its titles' encoding, for the user
    // (see EncodingNotes), in the order converted; each is in the log too.
    // Main thread.
    const std::vector<std::string>& GetEncodingNotes() const { return fEncodingNotes; }
    // The code of the step the last build failed in; 0 after one that did not fail.
    uint32_t GetFailedStepCode() const { return fFailedStepCode; }
    TDVDBuildState GetState() const { return fState; }
    bool IsActive() const { return fActive; }

    // The step list of the prepared build.
    int32_t GetStepCount() const { return fStepCount; }
    uint32_t GetStepCode(int32_t index) const { return fStepCodes.at(index); }
    int64_t GetStepWeight(int32_t index) const { return fStepWeights.at(index); }
    int64_t GetTotalWeight() const { return fTotalWeight; }
    int32_t GetFirstPlayOffset() const { return fFirstPlayOffset; }

    // Sequences the steps; the timer calls it every 200 ms while a build runs.
    void TimerTick();
    void StartStep(uint32_t code);

    // The build's private temporary folder with a trailing "/", made on
    // first need; empty when it cannot be made.
    std::string GetTempFolder();
    // A free name "tmpN" in it; empty without the folder.
    std::string GetTempFileName();
    void RemoveTempFolder();

    // Chapter points. Worker, or the main thread while no step runs.
    void CollectPlayPoints();
    const std::vector<PlayPoint>& GetPlayPoints() const { return fPlayPoints; }
    // The first point of the title set within 300 ms of the time; -1 none.
    int32_t FindPlayPoint(const TDVDTitleSet* titleSet, double time) const;
    // The first point the button gave; -1 none.
    int32_t FindPlayPointOfButton(const TDVDButton* button) const;
    // Main thread: hands the task of one title set (-1 the first play) to the converter.
    void StartTitleConversion(int32_t titleSetIndex);
    // The converter task of the title set (-1 the first play).
    std::string MakeTitleTask(int32_t titleSetIndex);

    // Menus and finalisation, on the worker.
    void BuildMenus();
    // These four hand on to the menu page description.
    void CollectMenuPages();
    // Appends the page's description to those the menu build gets.
    void AddMenuPage(int32_t index);
    int32_t FindPage(int32_t start, int32_t pageType, const TDVDTitleSet* titleSet, bool backwards) const;
    int32_t FindPageIndex(const TDVDPage* page) const;
    void ValidateSourceCache(int32_t index);
    // The page drawn into a new frame of its size: background (the frame
    // given in place of a frame content), "Layers", and the buttons the
    // menu build does not draw itself.
    std::shared_ptr<AV::Frame> RenderPageImage(TDVDPage* page, const std::shared_ptr<AV::Frame>& frame);
    void FinalizeTitleSets();

    // The menu build's questions, on the worker while Build runs.
    AV::MenuAnswer<std::shared_ptr<AV::Frame>> MenuRequestImage(int32_t page, int32_t entry, int32_t frame);
    AV::MenuAnswer<std::shared_ptr<AV::AudioBuffer>> MenuRequestAudio(int32_t page, double duration);
    AV::MenuAnswer<AV::MenuVideoInfo> MenuRequestVideoInfo(int32_t page, int32_t entry);
    // True asks the menu build to stop.
    bool MenuProgress(int32_t page, int32_t percent);

    TBuildEvent OnBuildProgress;
    TBuildEvent OnBuildError;
    TBuildEvent OnBuildFinished;

private:
    // The worker's part of a step; failures end the step.
    void RunWorkerStep(uint32_t code);
    void Raise(const TBuildEvent& event);
    void SetStatusText(std::string text);
    void SetErrorText(std::string text);
    // The running step failed for the reason; on the thread that ran it.
    void FailStep(std::string reason);
    // Why the current step failed: its recorded reason, else the converter's.
    std::string StepFailureText() const;
    // Stops the build and keeps the reason for GetErrorText and the log.
    void EndFailedBuild(const std::string& reason);
    // The text of the exception being handled.
    static std::string CurrentExceptionText();
    void AddPlayPoint(TDVDTitleSet* titleSet, TDVDButton* button, int32_t number, double time,
                      int32_t& chapterCounter);
    bool StepIsFinalization() const;
    // Keeps what the conversion that just ended encoded again, with its notes
    // for the user, which go to the log as well.
    void NoteEncodedAgain();
    // Says in the log when the finished disc does not fit on the project's disc.
    void LogBuiltDiscOverflow() const;

    AV::MenuAnswer<std::shared_ptr<AV::Frame>> requestImage(int32_t page, int32_t entry,
                                                            int32_t frame) override {
        return MenuRequestImage(page, entry, frame);
    }
    AV::MenuAnswer<std::shared_ptr<AV::AudioBuffer>> requestAudio(int32_t page, double durationMs) override {
        return MenuRequestAudio(page, durationMs);
    }
    AV::MenuAnswer<AV::MenuVideoInfo> requestVideoInfo(int32_t page, int32_t entry) override {
        return MenuRequestVideoInfo(page, entry);
    }
    bool progress(int32_t page, int32_t percent) override { return MenuProgress(page, percent); }

    std::shared_ptr<AV::DvdMenuBuilder> fMenu;
    std::shared_ptr<AV::Converter> fConverter;
    std::shared_ptr<AV::TitlesetFinalizer> fFinalizer;
    std::unique_ptr<QTimer> fTimer;
    Evo::Ref<TDVDProject> fProject;
    std::shared_ptr<AV::VideoFormat> fVideoFormat;
    std::shared_ptr<AV::AudioFormat> fAudioFormat;
    std::shared_ptr<AV::VideoFormat> fDestVideoFormat;
    std::shared_ptr<AV::AudioFormat> fDestAudioFormat;
    std::string fOutputFolder;
    int32_t fFirstPlayOffset = 0;
    double fMenuFrameRate = 25.0;
    int32_t fMenuWidth = 720;
    int32_t fMenuHeight = 576;
    std::atomic<bool> fPaused = false;

    // Menu step working data.
    int32_t fCachedPage = -1;
    std::vector<SourceCacheElem> fSourceCache;
    // The background music is the first cache element only when it opened.
    bool fCachedBackgroundSource = false;
    std::vector<AV::MenuPage> fMenuPages;

    std::vector<PlayPoint> fPlayPoints;
    std::atomic<int32_t> fTaskProgress = 0;
    int32_t fLastShownTaskProgress = -1;
    std::atomic<int32_t> fTotalProgress = 0;
    int32_t fStepCount = 0;
    std::atomic<int32_t> fCurrentStep = -1;
    std::atomic<TDVDBuildState> fState = bsReady;
    std::vector<uint32_t> fStepCodes;
    // 64-bit: conversion steps weigh 20 per second of any length.
    std::vector<int64_t> fStepWeights;
    int64_t fTotalWeight = 0;
    // Guards the status and error texts.
    mutable std::mutex fTextMutex;
    std::string fStatusText;
    std::string fErrorText;
    bool fOutOfSpace = false;
    bool fTooBusy = false;
    uint32_t fFailedStepCode = 0;
    std::vector<TitleSetEncoding> fEncodedAgain;
    std::vector<std::string> fEncodingNotes;
    // The code the converter failed with last; set on its threads.
    std::atomic<int32_t> fConverterError = 0;
    bool fBuildMenus = false;
    bool fBuildTitles = false;
    std::atomic<bool> fActive = false;
    std::atomic<bool> fStopPending = false;
    std::atomic<bool> fMenuMuted = true;
    TBuildTempFolder fTempFolder;

    // The menu step's pages; built-in textures are saved in the temporary folder.
    TMenuPageDescription fMenuDescription;
    // Last: its thread runs the steps on everything above.
    TBuildWorker fWorker;
};
