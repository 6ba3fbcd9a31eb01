// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ChunkFrameLoader.h"
#include "app/ChunkGeometry.h"
#include "platform/Types.h"
#include "platform/av/MediaFormat.h"
#include "platform/av/XmlVideoSource.h"
#include "skinned/ControlStyles.h"
#include "timeline/TimelineEvents.h"
#include "utils/LanguageModule.h"

class ImageView;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class TMediaFile;
class TORBDrawItem2;
class TORBLine2;
class TORBMarker2;
class TORBScaleSlider2;
class TORBSelection2;
class TORBTimeLine2;

// The fragment editor: a modal dialog in which the user picks one stretch
// of a video file on a one-line timeline, with the frames at its begin and
// end shown beside each other. Its length stays within limits and snaps to
// round values; its edges catch given marker times. Made once at start and
// reused; GUI thread only. Frames are read on a worker (ChunkFrameLoader).
class TFrmEditChunk : public QDialog {
public:
    using SourceMaker = std::function<std::shared_ptr<AV::XmlVideoSource>()>;

    // makeSource gives the editor's media source; empty: the media layer's.
    explicit TFrmEditChunk(QWidget* owner, SourceMaker makeSource = {});
    ~TFrmEditChunk() override;

    // Shows the file's stretch [*begin, *end] (milliseconds) and lets the
    // user change it within the limits; markers may be null. False without
    // a dialog for inconsistent limits or a file without usable video; false
    // on Cancel, with *begin, *end and *tolerance as corrected to fit the
    // file. True on OK, with the chosen stretch.
    bool Execute(TMediaFile* file, double maxLength, double minLength, double gridLength, double* tolerance,
                 double* begin, double* end, const std::string& caption, const double* markers,
                 int markerCount);

    // The timeline's handlers.
    void TlMainSelectionChangeing(QObject* sender, TORBTLSelChanging changeType, TORBLine2* line,
                                  TORBSelection2* selection, int64_t& sPos, int64_t& ePos, int64_t& fadeIn,
                                  int64_t& fadeOut);
    void TlMainSelectionChange(QObject* sender, TORBTLSelChanging changeType, TORBLine2* line,
                               TORBSelection2* selection, int64_t sPos, int64_t ePos, int64_t fadeIn,
                               int64_t fadeOut);
    void TlMainMoveSelDrag(QObject* sender, TORBSelection2* selection, TORBLine2* newLine, int64_t& startPos,
                           int64_t& endPos, bool& accept);
    void TlMainEndSelDrag(QObject* sender, TORBLine2* line, TORBSelection2* selection, TORBLine2* oldLine);
    void TlMainBeginDraw(QObject* sender, TORBDrawItem2* item, QPainter* canvas, const Platform::RECT& rect,
                         bool& accept);
    void TlMainTryChangeCursor(QObject* sender, TORBDrawItem2* item, TORBTLTryChangeCursor zone,
                               bool& accept);
    void BtnPreviewClick();

    // The stretch as the clip on the timeline holds it.
    ChunkRange Clip() const;
    const ChunkLimits& Limits() const { return fLimits; }
    // The edge being dragged (kChunkBeginEdge, kChunkEndEdge), 255 otherwise.
    int EdgeInDrag() const { return fEdgeInDrag; }
    // True until both frame views show the frames of the newest request.
    bool FramesPending() const;
    // Where the guides of the edge drag go, in the line's pixels.
    std::vector<ChunkGuide> Guides() const;

    // Told each time the frame views have taken the newest frames.
    std::function<void()> OnFramesShown;

    QWidget* PnEdit;
    TORBScaleSlider2* SsMain;
    TORBTimeLine2* TlMain;
    TORBMarker2* MkMarkers;
    QLineEdit* EdBeginChunkTime;
    QLineEdit* EdEndChunkTime;
    QWidget* PnVideoPreview;
    QLabel* LblBegin;
    QLabel* LblEnd;
    QWidget* PnVideoChunkBeg;
    QWidget* PnVideoChunkEnd;
    ImageView* IvStartFrameView;
    ImageView* IvEndFrameView;
    QPushButton* BtnOkEditChunk;
    QPushButton* BtnCancelEditChunk;
    QPushButton* BtnPreview;
    QWidget* PnPreview;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void SetUpTimeline();
    void ConnectTimeline();
    void FormShow();
    void FormHide();
    void FormResize();
    void FormClose();
    // Loads the file and fits the limits and the stretch to it; false
    // when it has no usable video.
    bool LoadFile(TMediaFile* file, double& maxLength, double& minLength, double* tolerance, double* end);
    // The clip of the line, made (selected) on first use.
    TORBSelection2* Chunk();
    void ShowRange(ChunkRange range);
    void ShowTimes(ChunkRange range);
    void RefreshFrames();
    void TakeFrames(const ChunkFrameLoader::Frames& frames);
    void StartFrameViews();
    void StopFrameViews();
    std::vector<int64_t> Markers() const;
    int64_t LineX(int64_t time) const;
    void DrawLine(QPainter& canvas, const Platform::RECT& rect);
    void DrawClip(QPainter& canvas, const Platform::RECT& rect);
    void ResetPreviewButton();

    FormTexts fTexts;
    SourceMaker fMakeSource;
    std::shared_ptr<AV::XmlVideoSource> fMediaSource;
    std::shared_ptr<const AV::VideoFormat> fVideoFormat;
    ChunkLimits fLimits;
    QImage fFilmBackground;
    QImage fFilmHead;
    QImage fSelectionLeft;
    QImage fSelectionRight;
    int fEdgeInDrag = 255;
    bool fPreviewGuard = false;
    int64_t fShownSerial = 0;
    std::unique_ptr<ChunkFrameLoader> fFrames;
};
