// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/DVDBuilder.h"

#include <charconv>
#include <cmath>
#include <exception>

#include <QLoggingCategory>
#include <QTimer>

#include "build/DiscUsage.h"
#include "build/EncodingNotes.h"
#include "dvd/DVDConstants.h"
#include "evo/EvoException.h"
#include "media/CacheAccess.h"
#include "media/EncodedRates.h"
#include "media/MediaUtilsEx.h"
#include "platform/av/Result.h"
#include "platform/av/Staging.h"
#include "platform/av/WriteFailure.h"
#include "utils/FileHelpers.h"
#include "utils/LanguageModule.h"

namespace {

// The category's default threshold is warning, so the messages logged here appear without any
// logging rules.
Q_LOGGING_CATEGORY(buildLog, "tessaly.build", QtWarningMsg)

constexpr int kTimerInterval = 200;
// The main window's texts, which the build's notes and the log share.
constexpr char kMainTexts[] = "TFrmMain";
// A weight stays exact in a double and a hundred of them cannot overflow.
constexpr double kMaxStepWeight = 4503599627370496.0;

// Only the low byte is the kind; the top byte carries a title set index. 0xFF000002 gives 2, a
// conversion.
int32_t StepKind(uint32_t code) {
    return static_cast<int32_t>(code & 0xFF);
}

// 20 units per second of video.
int64_t DurationWeight(double milliseconds) {
    // 90 seconds give 90000 * 20 * 0.001 = 1800; anything under 50 ms truncates to 0.
    const double weight = std::trunc(milliseconds * 20 * 0.001);
    // Written as a negated comparison so that NaN also ends up here, along with zero and negative
    // lengths.
    if (!(weight > 0)) return 0;
    // The cap comes before the cast, because casting a double beyond the 64-bit range is
    // undefined.
    return static_cast<int64_t>(std::fmin(weight, kMaxStepWeight));
}

std::shared_ptr<AV::ImageFile> BackendImageFile() {
    const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend();
    return backend ? backend->CreateImageFile() : nullptr;
}

}  // namespace

// The worker's thread starts in this initialiser list, before the body below has run. That works
// because no step is queued until StartStep.
TDVDBuilder::TDVDBuilder()
    : fMenuDescription(BackendImageFile(), fTempFolder,
                       [this](const TDVDButton* button) { return FindPlayPointOfButton(button); }),
      fWorker([this](uint32_t code) { RunWorkerStep(code); }, fStopPending) {
    if (const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend()) {
        fMenu = backend->CreateDvdMenuBuilder();
        fConverter = backend->CreateConverter();
        fFinalizer = backend->CreateTitlesetFinalizer();
    }
    if (fConverter) {
        {
            const TimeLineEditing::CacheLock cache(TimeLineEditing::VideoFiles());
            fConverter->setVideoFilesCache(cache.Files());
        }
        // These arrive on the converter's threads: they only store.
        fConverter->onProcess = [this](int32_t value) { fTaskProgress = value / 10000; };
        // Moves on only from bsRunning, so a late stop report can neither hide a stored bsError
        // nor disturb the bsReady that Stop sets.
        fConverter->onStop = [this] {
            TDVDBuildState running = bsRunning;
            fState.compare_exchange_strong(running, bsStepDone);
        };
        fConverter->onError = [this](int32_t code) {
            // Stored before the state, so that a tick that sees bsError also finds the code that
            // belongs to it.
            fConverterError = code;
            fState = bsError;
        };
    }
    // Taken over unscaled, unlike the converter's value, which is divided by 10000 first: there
    // 250000 becomes 25.
    if (fFinalizer) fFinalizer->onProgress = [this](int32_t percent) { fTaskProgress = percent; };
    fTimer = std::make_unique<QTimer>();
    fTimer->setInterval(kTimerInterval);
    QObject::connect(fTimer.get(), &QTimer::timeout, [this] { TimerTick(); });
}

// Stop comes first, so the running step has ended and the worker is gone. The callbacks capture
// this and the components are shared pointers, so they are cleared in case a component outlives
// the builder.
TDVDBuilder::~TDVDBuilder() {
    Stop(true);
    if (fConverter) {
        fConverter->onProcess = nullptr;
        fConverter->onStop = nullptr;
        fConverter->onError = nullptr;
    }
    if (fFinalizer) fFinalizer->onProgress = nullptr;
}

// Clears what the previous build left for the getters, checks the request, then prepares the
// steps. Nothing is converted here: the first step starts on the first timer tick after this
// returns.
bool TDVDBuilder::Run(const std::string& outputFolder, TDVDProject* project, const QM3::AVProfile& profile,
                      bool buildMenus, bool buildTitles) {
    SetErrorText({});
    fOutOfSpace = false;
    fTooBusy = false;
    fFailedStepCode = 0;
    fEncodedAgain.clear();
    fEncodingNotes.clear();
    fConverterError = AV::S_OK;
    if (ZEZEVIVE::FileExists(outputFolder) != 2) {
        SetErrorText("There is no folder " + outputFolder + " to build into.");
        return false;
    }
    // The menus are authored together with the titles they lead to.
    if (!buildTitles) {
        SetErrorText("A disc needs its titles: build the titles too.");
        return false;
    }
    try {
        fBuildMenus = buildMenus;
        fBuildTitles = buildTitles;
        // Trailing slashes are cut, but a lone "/" stays: "/a/b//" becomes "/a/b".
        fOutputFolder = outputFolder;
        while (fOutputFolder.size() > 1 && fOutputFolder.back() == '/') fOutputFolder.pop_back();
        // Emptied first, so that a target the profile does not fill stays null and is caught by
        // the asserts below.
        fVideoFormat.reset();
        fAudioFormat.reset();
        profile.MakeVideoTarget(&fVideoFormat, nullptr);
        profile.MakeAudioTarget(&fAudioFormat, nullptr);
        EvoAssert(fVideoFormat != nullptr, "fVideoFormat != NULL", "TDVDBuilder::Run");
        EvoAssert(fAudioFormat != nullptr, "fAudioFormat != NULL", "TDVDBuilder::Run");
        fProject = Evo::Ref<TDVDProject>::Share(project);
        LogHeldRates(profile);
        return Initialize();
    } catch (...) {
        // Initialize may throw after it has started the timer and set fActive; the Stop inside
        // EndFailedBuild undoes that.
        EndFailedBuild(CurrentExceptionText());
        return false;
    }
}

void TDVDBuilder::LogHeldRates(const QM3::AVProfile& profile) {
    const QM3::EncodedRates rates = QM3::DvdEncodedRates(profile);
    if (!rates.held) return;
    const std::shared_ptr<AV::VideoFormat>& video = profile.VideoHandler().Format();
    // Rounds to the nearest kilobit: 1499600 bits give 1500.
    const auto kbits = [](int64_t bits) { return std::to_string((bits + 500) / 1000); };
    const std::string asked =
        kbits(profile.GetVideoBitrate()) + " kbit/s of video" +
        (video && video->MaxBitrate > 0 ? " (at most " + kbits(video->MaxBitrate) + ")" : "") + " and " +
        kbits(profile.GetAudioBitrate()) + " kbit/s of sound";
    qCWarning(
        buildLog,
        "The profile \"%s\" asks for %s; its titles are encoded at %s kbit/s of video (at most %s) and %s "
        "kbit/s of sound, what a DVD player takes.",
        profile.Name().c_str(), asked.c_str(), kbits(rates.video).c_str(), kbits(rates.videoPeak).c_str(),
        kbits(rates.audio).c_str());
}

// Builds the step list and its weights, resets the progress, then settles the menu and output
// formats. The later asserts throw with the build already marked active, so a caller has to stop
// the build on an exception, as Run does.
bool TDVDBuilder::Initialize() {
    EvoAssert(fProject, "fProject != NULL", "TDVDBuilder::Initialize");
    EvoAssert(!fBuildTitles || fConverter, "fConverter != NULL", "TDVDBuilder::Initialize");
    EvoAssert(!fBuildMenus || fMenu, "fMenu != NULL", "TDVDBuilder::Initialize");
    EvoAssert(!(fBuildMenus && fBuildTitles) || fFinalizer, "fFinalizer != NULL", "TDVDBuilder::Initialize");
    TDVDProject& project = *fProject;
    TDVDTitleSetList& titleSets = *project.fTitleSets;

    fLastShownTaskProgress = -1;
    fTaskProgress = 0;
    fTotalProgress = 0;
    fTotalWeight = 0;
    SetStatusText({});

    const bool firstPlay = project.fFirstPlayFiles && project.fFirstPlayFiles->GetCount() > 0;
    // Must match the number of codes pushed below, since TimerTick uses it as the bound when it
    // indexes fStepCodes. Three title sets with a first play and menus give 1 + 4 + 1 + 1 = 7.
    fStepCount = 1;
    if (fBuildTitles) fStepCount += titleSets.GetCount() + (firstPlay ? 1 : 0);
    if (fBuildMenus) ++fStepCount;
    if (fBuildMenus && fBuildTitles) ++fStepCount;

    fStepCodes.assign(1, skCollectChapters);
    fStepWeights.assign(1, 10);
    if (fBuildTitles) {
        fFirstPlayOffset = firstPlay ? 1 : 0;
        if (firstPlay) {
            // The top byte 0xFF reads back as -1 through int8_t, the index that stands for the
            // first play.
            fStepCodes.push_back(0xFF000000u | skConvertTitleSet);
            fStepWeights.push_back(DurationWeight(project.fFirstPlayFiles->GetDuration()));
        }
        for (int32_t i = 0; i < titleSets.GetCount(); ++i) {
            // Title set 2 becomes 0x02000002. The index is read back as a signed byte, so only 0
            // to 127 come back unchanged.
            fStepCodes.push_back((static_cast<uint32_t>(i) & 0xFF) << 24 | skConvertTitleSet);
            fStepWeights.push_back(DurationWeight(titleSets.GetTitleSet(i)->fMediaFiles->GetDuration()));
        }
    }
    if (fBuildMenus) {
        // Each page counts 200, as much as ten seconds of video; a main page counts only when
        // visible.
        int64_t weight = project.fMainPage && project.fMainPage->fVisible ? 200 : 0;
        for (int32_t i = 0; i < titleSets.GetCount(); ++i)
            weight += 200 * int64_t{titleSets.GetTitleSet(i)->fPageList->GetCount()};
        fStepCodes.push_back(skBuildMenus);
        fStepWeights.push_back(weight);
    }
    if (fBuildMenus && fBuildTitles) {
        fStepCodes.push_back(skFinalize);
        fStepWeights.push_back(20);
    }
    // The chapter step's weight of 10 keeps the total above zero even when every duration is
    // unknown or empty, and TimerTick divides by it.
    for (const int64_t weight : fStepWeights) fTotalWeight += weight;

    // With -1 and bsReady, the first tick advances to step 0 by the same path that follows a
    // finished step.
    fCurrentStep = -1;
    fState = bsReady;
    fStopPending = false;
    fActive = true;
    // The timer fires from the event loop, so no tick can come in before this function has
    // returned.
    fTimer->start();
    fMenuMuted = true;
    fPlayPoints.clear();
    RemoveTempFolder();
    AV::removeStaging(fOutputFolder);
    // Without menus there is no finalisation step, so the converter has to author the title sets
    // itself.
    if (fConverter) fConverter->setAuthorTitleSet(fBuildTitles && !fBuildMenus);

    // The menus' video: the standard of the profile's frame rate.
    EvoAssert(fVideoFormat != nullptr, "VideoFormat != NULL", "TDVDBuilder::Initialize");
    // The tolerance lets 29.97 count as NTSC. A rate such as 24 matches neither and takes the
    // 720x576 fallback at 25, as does a standard the menu builder refuses.
    const double rate = fVideoFormat->FrameRate;
    const char* standard = std::fabs(rate - 25) < 0.2 ? "PAL" : std::fabs(rate - 30) < 0.2 ? "NTSC" : nullptr;
    if (fMenu && standard && fMenu->setStandard(standard)) {
        const std::string rateText = fMenu->frameRateText();
        // Set before parsing, because from_chars leaves the value alone when the text does not
        // start with a number.
        fMenuFrameRate = rate;
        if (!rateText.empty())
            std::from_chars(rateText.data(), rateText.data() + rateText.size(), fMenuFrameRate);
        fMenuWidth = fMenu->videoWidth();
        fMenuHeight = fMenu->videoHeight();
    } else {
        fMenuWidth = 720;
        fMenuHeight = 576;
        fMenuFrameRate = 25.0;
        if (fMenu) {
            fMenu->setVideoWidth(720);
            fMenu->setVideoHeight(576);
        }
    }

    const TDVDOutputAspectRow& aspect = TDVDOutputAspect.at(project.fAspectIndex == 1 ? 1 : 0);
    fVideoFormat->AspectRatioX = aspect.RatioX;
    fVideoFormat->AspectRatioY = aspect.RatioY;
    // Made after the aspect ratio is set above, so that the output format carries the project's
    // aspect and not the profile's.
    fDestVideoFormat = MakeVideoFormat(fVideoFormat->Width, fVideoFormat->Height, fVideoFormat->AspectRatioX,
                                       fVideoFormat->AspectRatioY, fVideoFormat->FrameRate);
    EvoAssert(fAudioFormat != nullptr, "AudioFormat != NULL", "TDVDBuilder::Initialize");
    fDestAudioFormat = MakeAudioFormat(fAudioFormat->SampleRate, fAudioFormat->SampleSize,
                                       fAudioFormat->Channels, fAudioFormat->ChannelsMask);

    // Factors from page to menu coordinates: a page 1440 wide on a 720 wide menu gives 0.5.
    fMenuDescription.SetPageToMenu(static_cast<float>(fMenuWidth) / static_cast<float>(project.fPageWidth),
                                   static_cast<float>(fMenuHeight) / static_cast<float>(project.fPageHeight));
    return true;
}

bool TDVDBuilder::StepIsFinalization() const {
    // Read once, so that the range check and the index use the same value even if the step changes
    // meanwhile.
    const int32_t step = fCurrentStep;
    return step >= 0 && step < static_cast<int32_t>(fStepCodes.size()) &&
           StepKind(fStepCodes[step]) == skFinalize;
}

// Does nothing without an active build or when the state is already the wanted one. A step that
// ends during a pause stays at bsStepDone until the timer runs again, so no further step starts.
void TDVDBuilder::SetPaused(bool paused) {
    if (!fActive || paused == fPaused) return;
    fPaused = paused;
    if (paused) {
        fTimer->stop();
        if (fConverter && fConverter->status() == 1) fConverter->suspend();
        if (fFinalizer && StepIsFinalization()) fFinalizer->suspend();
        fWorker.Hold();
    } else {
        if (fConverter && fConverter->status() == 1) fConverter->resume();
        if (fFinalizer && StepIsFinalization()) fFinalizer->resume();
        fWorker.Release();
        fTimer->start();
    }
}

// Asks whatever runs to end, waits for it by taking the step lock, then releases the build's data.
// It also runs with no build active, from the destructor and after a failed Run.
void TDVDBuilder::Stop(bool endThread) {
    fStopPending = true;
    // Has to come while fActive is still set, since SetPaused ignores an inactive build. A step
    // left suspended would never give up the step lock awaited below. Resuming restarts the timer,
    // which is why the timer is stopped only afterwards.
    SetPaused(false);
    if (fConverter && fConverter->status() == 1) fConverter->stop();
    // Authoring rewrites every VOB: end it rather than wait for it under the lock.
    if (fFinalizer) fFinalizer->cancel();
    fTimer->stop();
    fActive = false;
    fTaskProgress = 0;
    fStepCount = 0;
    fCurrentStep = -1;
    fState = bsReady;
    SetStatusText({});
    {
        // A running step holds this lock, so past this point none is using the project, formats
        // and step list cleared below.
        const std::lock_guard lock(fWorker.StepLock());
        // Cleared only once the step has ended; any earlier and the step could miss the request.
        fStopPending = false;
        fMenuMuted = true;
        fPlayPoints.clear();
        fProject.Reset();
        fVideoFormat.reset();
        fAudioFormat.reset();
        fDestVideoFormat.reset();
        fDestAudioFormat.reset();
        fStepCodes.clear();
        fStepWeights.clear();
        RemoveTempFolder();
        if (!fOutputFolder.empty()) AV::removeStaging(fOutputFolder);
        // Still under the lock, so that a queued step cannot slip in and run without its project.
        fWorker.DropStarts();
        // What a step reported while it was being stopped is no failure.
        SetErrorText({});
        // A step that ended while this stop waited leaves no state behind.
        fState = bsReady;
    }
    // Outside the lock's scope, since a worker waiting for the step lock must get it before its
    // thread can end.
    if (endThread) fWorker.End();
}

void TDVDBuilder::Cancel() {
    if (fActive) Stop(false);
}

// Returns 0 outside the list, which matches no step kind, so callers can compare the kind without
// checking for a current step.
uint32_t TDVDBuilder::GetCurrentStepCode() const {
    const int32_t step = fCurrentStep;
    return step < 0 || step >= static_cast<int32_t>(fStepCodes.size()) ? 0 : fStepCodes[step];
}

std::string TDVDBuilder::GetStatusText() const {
    // The worker writes texts too, so the copy is made under the mutex.
    const std::lock_guard lock(fTextMutex);
    return fStatusText;
}

void TDVDBuilder::SetStatusText(std::string text) {
    const std::lock_guard lock(fTextMutex);
    fStatusText = std::move(text);
}

std::string TDVDBuilder::GetErrorText() const {
    const std::lock_guard lock(fTextMutex);
    return fErrorText;
}

void TDVDBuilder::SetErrorText(std::string text) {
    const std::lock_guard lock(fTextMutex);
    fErrorText = std::move(text);
}

void TDVDBuilder::FailStep(std::string reason) {
    // The reason goes in before the state, because the timer reads it as soon as it sees bsError.
    SetErrorText(std::move(reason));
    fState = bsError;
}

std::string TDVDBuilder::StepFailureText() const {
    std::string reason = GetErrorText();
    // The converter fails on its own threads, where it cannot be asked.
    if (reason.empty() && fConverter && StepKind(GetCurrentStepCode()) == skConvertTitleSet)
        reason = fConverter->lastErrorText();
    return reason;
}

void TDVDBuilder::EndFailedBuild(const std::string& reason) {
    // Stop empties the error text, so the reason can only be stored after it.
    Stop(false);
    SetErrorText(reason);
    qCWarning(buildLog, "The DVD build failed: %s", reason.empty() ? "no reason was given" : reason.c_str());
}

// Call it only from inside a catch block: the bare rethrow ends the program when no exception is
// being handled.
std::string TDVDBuilder::CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown error";
    }
}

void TDVDBuilder::Raise(const TBuildEvent& event) {
    // Calling an empty std::function throws, so an event nobody has set is skipped.
    if (event) event(this);
}

// Drives the build from the state that the worker and the converter's threads leave behind: it
// reports progress while a step runs, ends the build on an error, and otherwise notes a finished
// conversion and starts the next step or finishes.
void TDVDBuilder::TimerTick() {
    switch (fState) {
        case bsRunning: {
            const int32_t task = fTaskProgress;
            if (task == fLastShownTaskProgress) return;
            const int32_t current = fCurrentStep;
            if (current < 0 || current >= static_cast<int32_t>(fStepWeights.size())) return;
            int64_t before = 0;
            for (int32_t i = 0; i < current; ++i) before += fStepWeights[i];
            // With weights 10, 1800, 200 and 20, the second step at 50 percent gives 900 + 10 =
            // 910 of 2030, shown as 44.
            const double done = std::trunc(static_cast<double>(fStepWeights[current]) * task * 0.01 +
                                           static_cast<double>(before));
            fTotalProgress = static_cast<int32_t>(std::trunc(done / static_cast<double>(fTotalWeight) * 100));
            Raise(OnBuildProgress);
            fLastShownTaskProgress = task;
            return;
        }
        case bsError: {
            // The reason and the step code are read before EndFailedBuild, whose Stop clears the
            // error text and the step list.
            const std::string reason = StepFailureText();
            // Looked at before the staging folder goes, which makes room again.
            fOutOfSpace = AV::SaysNoSpace(reason) || AV::DiskIsFull(fOutputFolder);
            fTooBusy = fConverterError == AV::E_CONVERT_TOO_BUSY;
            fFailedStepCode = GetCurrentStepCode();
            // Stopped before the event is raised, so its handler already finds the build inactive
            // and the reason in GetErrorText.
            EndFailedBuild(reason);
            Raise(OnBuildError);
            return;
        }
        case bsStepDone:
        case bsReady:
            if (!fActive) return;
            // On the first tick the code is 0, so nothing is noted before a conversion has run.
            if (StepKind(GetCurrentStepCode()) == skConvertTitleSet) NoteEncodedAgain();
            fCurrentStep = fCurrentStep + 1;
            if (fCurrentStep < fStepCount) {
                fTaskProgress = 0;
                // Set before the step starts; set afterwards, it could overwrite the bsStepDone or
                // bsError of a step that ends quickly.
                fState = bsRunning;
                Raise(OnBuildProgress);
                StartStep(fStepCodes[fCurrentStep]);
                Raise(OnBuildProgress);
            } else {
                fTotalProgress = 100;
                fTaskProgress = 100;
                Raise(OnBuildProgress);
                // Needs fProject and its disc format, which the Stop below releases.
                LogBuiltDiscOverflow();
                Stop(false);
                Raise(OnBuildFinished);
            }
            return;
    }
}

void TDVDBuilder::NoteEncodedAgain() {
    // The signed byte turns 0xFF into -1, so the first play gets number -1 + 1 + 1 = 1. Title set
    // 0 then gets 2, or 1 when there is no first play.
    const int32_t index = static_cast<int8_t>(GetCurrentStepCode() >> 24);
    TitleSetEncoding noted{index + fFirstPlayOffset + 1, fConverter->lastEncodedAgain()};
    fEncodedAgain.push_back(noted);
    const FormTexts texts(kMainTexts);
    const TDVDTitleSet* titleSet = index >= 0 ? fProject->fTitleSets->GetTitleSet(index) : nullptr;
    const std::string name = "\"" + (titleSet ? titleSet->fName : texts.Text("IDS_2")) + "\"";
    for (const std::string& note :
         EncodingNotes(name, noted.fEncoding, {texts.Text("IDS_102"), texts.Text("IDS_103")})) {
        qCWarning(buildLog, "%s", note.c_str());
        fEncodingNotes.push_back(note);
    }
}

void TDVDBuilder::LogBuiltDiscOverflow() const {
    const std::string overflow =
        BuiltDiscOverflow(fOutputFolder, TDVDOutputFormat.at(fProject->fDiskFormatIndex),
                          FormTexts(kMainTexts).Text("IDS_100"));
    if (!overflow.empty()) qCWarning(buildLog, "%s", overflow.c_str());
}

// Conversions go straight to the converter from the main thread, while the other kinds are queued
// for the worker. Either way the outcome comes back through fState.
void TDVDBuilder::StartStep(uint32_t code) {
    switch (StepKind(code)) {
        case skConvertTitleSet:
            StartTitleConversion(static_cast<int8_t>(code >> 24));
            return;
        case skCollectChapters:
        case skBuildMenus:
        case skFinalize:
            fWorker.Start(code);
            return;
        default:
            return;
    }
}

void TDVDBuilder::RunWorkerStep(uint32_t code) {
    try {
        switch (StepKind(code)) {
            case skCollectChapters:
                CollectPlayPoints();
                break;
            case skBuildMenus:
                BuildMenus();
                break;
            case skFinalize:
                FinalizeTitleSets();
                break;
            default:
                break;
        }
    } catch (...) {
        // An exception leaving a thread's function would end the program, so it becomes a failed
        // step that the next tick reports.
        FailStep(CurrentExceptionText());
    }
}

std::string TDVDBuilder::GetTempFolder() {
    return fTempFolder.Path();
}

std::string TDVDBuilder::GetTempFileName() {
    return fTempFolder.NextFileName();
}

void TDVDBuilder::RemoveTempFolder() {
    fTempFolder.Remove();
}

// Runs the finaliser's two passes in order, the second only if the first succeeded, and looks for
// a pending stop before each.
void TDVDBuilder::FinalizeTitleSets() {
    fState = bsRunning;
    fTaskProgress = 0;
    // A stop that came before the finaliser was called finds nothing to cancel.
    const bool done = !fStopPending && fFinalizer->initialize(fOutputFolder) && !fStopPending &&
                      fFinalizer->rebuildIfos(fOutputFolder);
    if (done) {
        fTaskProgress = 100;
        fState = bsStepDone;
    } else {
        // A stopped run ends up here too; Stop is then waiting for the step lock and clears both
        // the text and the state once it has it.
        FailStep(fFinalizer->lastErrorText());
    }
}
