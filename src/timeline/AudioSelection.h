// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QPainter>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Thread.h"
#include "platform/Types.h"
#include "platform/av/AudioEditor.h"
#include "timeline/AudioEditorCallback.h"
#include "timeline/LineTypes.h"
#include "timeline/Selection.h"

class TNCTShellChangeNotify;
class TORBLine2;
class TORBTLConvertVideo2;

using TORBTLChannelSplitEvent =
    std::function<void(TORBLine2* line, TORBAudioSelection2* selection, int channels)>;
using TORBTLNeedInterfaceEvent =
    std::function<TORBAudioSelection2*(TORBAudioSelection2* selection, const std::string& fileName)>;
using TORBTLSenderEvent = std::function<void(QObject* sender)>;
using TORBTLProgressEvent = std::function<void(QObject* sender, int32_t percent)>;

// The visible part of an audio clip cut at the repetition boundaries of its
// file: a first section up to the first boundary, whole repetitions, and a
// last section after the last boundary in view. Sample positions are
// timeline samples; pixels include the header width.
struct TORBAudioSections {
    int64_t FirstOffset = 0;
    int64_t FirstLength = 0;
    int64_t LastLength = 0;
    int64_t FirstBoundary = 0;
    int32_t FullCount = 0;
    int32_t FirstBoundaryPixel = 0;
    int32_t LastBoundaryPixel = 0;
};

// A clip that shows an audio file and lets the application read the samples
// under it with its envelopes applied. The file repeats along the clip: the
// sample at timeline sample t is sample (t - AudioOrigin) modulo N of the
// file. An audio editor decodes the file in the background; a video is
// first extracted to an MP3 on a thread of its own. Clips that show the same
// file share one decoded copy through a chain (the head opened it). The
// line sets the audio format and the hooks; GUI thread only.
class TORBAudioSelection2 : public TORBSelection2 {
public:
    TORBAudioSelection2();
    ~TORBAudioSelection2() override;

    // ---- Opening and sharing ----

    // "$NOREOPEN$" + path renames an open clip without reopening;
    // "$NOOPEN$" + path only remembers the name; a video is extracted first.
    // The same file again changes nothing.
    void OpenFile(const std::string& path);
    void CloseFile();
    // Reopens the file after it changed on disk; the whole chain follows.
    void RefreshAudio();
    // Stops an extraction, or the decoding of the chain's head.
    void Stop();
    // By the final extension, in any letter case.
    static bool ItIsVideo(const std::string& path);
    // Starts extracting the video's sound between start and end (ms, -1:
    // to the end) below WorkingDir.
    void OpenVideoFile(const std::string& path, int64_t start, int64_t end);
    // The extraction thread's end, on the GUI thread.
    void TerminateThread(Platform::TThread* sender);
    // Takes a copy of partner's editor, or makes (or keeps) one of its own
    // when partner is null, and listens to it.
    void CreateSimleAudioEditor(const std::shared_ptr<AV::AudioEditor>& partner);
    // Lets the editor go, or hands it to the next clip of the chain when
    // that one waits for this one's decoding.
    void DeleteAudioData();
    // Appends this clip at the end of partner's chain; null does nothing.
    void AddMeToList(TORBAudioSelection2* partner);
    void RemoveMeFromList(bool deleteData);
    // Places the end on a repetition boundary when it lies within one frame
    // of it, after an open or a close.
    void SetParamForOpenCloseFile();
    // The editor's progress and end.
    void BlockOperation(int32_t value);
    void EndOperation();

    // Same file: equal weakly canonical paths, compared exactly.
    static bool SameFile(const std::string& a, const std::string& b);

    // ---- State ----

    bool Opened() const { return fOpened; }
    bool Busy() const { return fBusy; }
    bool EndSnapped() const { return fEndSnapped; }
    bool ReadingXML() const { return fReadingXML; }
    // 0 no extraction; 1 running; 2 being stopped.
    int ConvertState() const { return fConvertState; }
    // -1 before a progress report.
    int Progress() const { return fProgress; }
    const std::string& FileName() const { return fFileName; }
    // -1 while no file is open.
    int64_t GetChannel() const;
    // Only for an open file and a channel it has.
    void SetChannel(int64_t channel);
    int64_t GetChannelCount() const;
    TORBTLOpenAudioType OpenType() const { return fOpenType; }
    TORBTLDrawAudioType DrawType() const { return fDrawType; }
    void SetOpenType(TORBTLOpenAudioType type);
    void SetDrawType(TORBTLDrawAudioType type);
    const std::shared_ptr<AV::AudioEditor>& Editor() const { return fEditor; }
    // The listener on Editor, null without one.
    CSimpleAudioEditorCallback2* Sink() const { return fConnection ? fConnection->sink.get() : nullptr; }
    const TORBTLConvertVideo2* ConvertThread() const { return fConvertThread.get(); }
    TORBAudioSelection2* NextShared() const { return fNextShared; }
    TORBAudioSelection2* PrevShared() const { return fPrevShared; }
    // The samples of the file, 0 without an editor.
    int64_t SamplesCount() const;

    // Sample positions on the timeline.
    int64_t SelectionStartSample() const { return fSelectionStartSample; }
    int64_t AudioOrigin() const { return fAudioOrigin; }
    int64_t LastBoundary() const { return fLastBoundary; }
    int64_t SampleLength() const { return fSampleLength; }
    int64_t ChamferSamples() const { return fChamferSamples; }
    int64_t ViewStartSample() const { return fViewStartSample; }
    int64_t ViewEndSample() const { return fViewEndSample; }

    // ---- Placement and reading ----

    // Snaps a dragged edge to a repetition boundary within ChamferSamples.
    void SetViewRect(int64_t start, int64_t end, bool updatePixels) override;
    // Reads timeline samples start … end into *buffer (made when null, with
    // the editor's header): -1 when the clip ends before start, 1 when it
    // begins after end, else 0. end < start reads nothing; a buffer made
    // elsewhere is written only as far as it reaches.
    int ReadAudio(int64_t start, int64_t end, std::unique_ptr<Platform::SafeArray>& buffer, int channel);
    // The same as doubles, the envelopes always applied.
    int ReadAudioDouble(int64_t start, int64_t end, std::unique_ptr<Platform::SafeArray>& buffer,
                        int channel);

    // ---- XML ----

    // The "AudioSelection" element: "SimpleSelection", the editor's colours
    // (full form), "TypeDraw", "UseSelection", "Channel", "StartSample",
    // "FileName", the editor's flags.
    void GetXMLString(Dom::Node node, int flags, bool full) const override;
    void SetXMLString(const Dom::Node& node, int height) override;

    // ---- Drawing ----

    void GetSkinData() override;
    // The skin's highlight colour while the parent has a skin.
    Platform::TColor GetWaveColor() const;
    void SetWaveColor(Platform::TColor color);
    int32_t Chamfer() const { return fChamfer; }
    void SetChamfer(int32_t chamfer);
    void Zoom() override;
    void SetDrawRect(const Platform::RECT& rect, bool fromPixels) override;
    void SetEnvelopeRect(int edge) override;
    void DrawItem(QImage* image) override;
    void DrawInternalArea(QImage* image, const Platform::RECT& rect) override;
    using TORBSelection2::DrawSkinImageRect;
    // The view window and the chamfer in samples, from the ruler.
    void SetInternalParam();
    // Renders one picture per channel while the whole file fits into the
    // view, else drops them.
    void GetAudioBitmap();
    // The section layout of the visible part.
    void GetDrawParametr();
    const TORBAudioSections& Sections() const { return fSections; }
    // The cached pictures, one per channel; empty without a cache.
    const std::vector<QImage>& WaveBitmaps() const { return fWaveBitmaps; }
    // How far below the top each fade line starts at a section joint.
    void GetFadeHeight(int32_t a, int32_t b);

    // ---- Settings the line gives ----

    int32_t AudioRate = 44100;
    int32_t AudioSampleSize = 16;
    int32_t AudioMask = 0;
    int32_t AudioChannelCount = 2;
    // How several envelopes combine when reading: 0 one after the other,
    // 1 multiplied, 2 added.
    uint8_t UseSelection = 2;
    // The folder below which extracted audio goes.
    std::string WorkingDir;
    // The container's watcher of audio files; not owned.
    TNCTShellChangeNotify* ChangeNotify = nullptr;
    // Where a video's sound is extracted from: ms, -1 to the end.
    int64_t VideoStart = 0;
    int64_t VideoEnd = -1;

    TORBTLChannelSplitEvent OnChannelSplit;
    TORBTLNeedInterfaceEvent OnNeedInterface;
    TORBTLSenderEvent OnAudioParsingEnd;
    TORBTLSenderEvent OnAudioParsingBegin;
    TORBTLProgressEvent OnAudioParsingStep;

    // Conversions between timeline frames and samples through the ruler.
    int64_t FrameToSample(int64_t frame) const;
    int64_t SampleToFrame(int64_t sample) const;

private:
    // Opening steps.
    void StartOwnDecoding(const std::string& path);
    void SplitChannelsIfAsked();
    // Until the next open ends, a file split over lines is not split again.
    void KeepChannelsUnsplit();
    // Ends a running extraction (ConvertState 2, terminate, wait) or drops
    // one whose end handler has run, and frees the thread object.
    void EndExtraction();
    bool IsHead() const { return fPrevShared == nullptr; }

    // Drawing steps.
    void DrawFirstSection(QImage* image, const Platform::RECT& rect);
    void DrawFullSection(QImage* image, const Platform::RECT& rect);
    void DrawLastSection(QImage* image, const Platform::RECT& rect);
    void DrawSection(QImage* image, const Platform::RECT& rect, bool leftClosed, bool rightClosed,
                     int64_t offset, int64_t length);
    bool DrawSkinImageRect(QImage* image, bool leftClosed, bool rightClosed, const Platform::RECT& rect);
    void DrawWaveSection(QImage* image, const Platform::RECT& rect, int64_t offset, int64_t length);
    void DrawWaveForm(QImage* image, const Platform::RECT& rect, int64_t offset, int64_t length);

    bool fOpened = false;
    bool fBusy = false;
    bool fEndSnapped = false;
    bool fReadingXML = false;
    bool fDrawingLastSection = false;
    int fConvertState = 0;
    int64_t fChannel = 0;
    int fProgress = -1;
    int32_t fChamfer = 0;
    int64_t fViewStartSample = 0;
    int64_t fViewEndSample = -1;
    int64_t fSelectionStartSample = 0;
    int64_t fAudioOrigin = 0;
    int64_t fLastBoundary = 0;
    int64_t fSampleLength = -1;
    int64_t fChamferSamples = -1;
    TORBAudioSections fSections;
    Platform::TColor fWaveColor = Platform::clNone;
    Platform::TColor fSavedWaveColor = Platform::clNone;
    Platform::TColor fFillColor = Platform::clNone;
    Platform::TColor fEndFillColor = Platform::clNone;
    TORBTLOpenAudioType fOpenType = oatAllChannelPerLine;
    TORBTLDrawAudioType fDrawType = datAllChannels;
    TORBTLOpenAudioType fSavedOpenType = oatAllChannelPerLine;
    std::shared_ptr<AV::AudioEditor> fEditor;
    std::unique_ptr<EditorConnection> fConnection;
    TORBAudioSelection2* fNextShared = nullptr;
    TORBAudioSelection2* fPrevShared = nullptr;
    std::unique_ptr<TORBTLConvertVideo2> fConvertThread;
    std::vector<QImage> fWaveBitmaps;
    // The painter on the target while the sections or the waveform are
    // drawn, null otherwise; a painter cannot outlive the drawing, since the
    // line paints the same picture next.
    QPainter* fWaveGraphics = nullptr;
    std::array<Platform::RECT, 16> fSkinRects{};
    std::array<Platform::POINT, 16> fSkinPoints{};
    std::string fFileName;

    // Extraction.
    // The end handler of the extraction has begun: its thread is done and
    // the object only waits to be freed.
    bool fExtractionEnded = false;
    bool Extracting() const { return fConvertThread && !fExtractionEnded; }
    // A follower of a head that decodes anew: closed, waiting for the data.
    void AwaitHead();

    // Placement and reading.
    bool SnapStart();
    bool SnapEnd();
    void ShowSnap(bool startMoved);
    void PlaceEndOnBoundary();
    int ReadInto(int64_t start, int64_t end, std::unique_ptr<Platform::SafeArray>& buffer, int channel,
                 bool doubles);
    std::unique_ptr<Platform::SafeArray> ReadFromEditor(int64_t position, int64_t count, bool allChannels,
                                                        int32_t channel);
    void WriteProcessed(const uint8_t* from, uint8_t* to, int64_t values, int64_t first, int64_t stride,
                        bool doubles);
    int64_t ClipFrame(int64_t sample) const;
};
