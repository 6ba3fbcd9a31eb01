// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/EditChunkForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <utility>

#include "build/GdiplusUtils.h"
#include "media/MediaSources.h"
#include "media/MediaUtilsEx.h"
#include "media/TimeConversions.h"
#include "player/ImageView.h"
#include "timeline/Line.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"
#include "utils/MessageDlg.h"

namespace {

// Runs a modal picker for one stretch of a video file: Execute opens the file, fits the limits and
// the stretch to it, puts the stretch on the timeline as a single clip and blocks until the dialog
// ends. The clip holds the current stretch, and Clip reads it back for the time boxes, the frame
// requests, the guides and the result. While the mouse drags, the timeline's callbacks correct the
// proposed positions; frames are asked for when the form shows and when a drag ends. They come
// back later through TakeFrames, which matches them by serial. The form is reused, so each run
// must set again what the last one left.
constexpr QSize kClientSize(667, 456);
constexpr QSize kLargestClientSize(950, 579);
constexpr int kMargin = 8;
constexpr int kButtonBarHeight = 40;
constexpr QSize kButtonSize(75, 25);
constexpr int kTimelineHeight = 112;
constexpr int kLineHeight = 51;
constexpr int kHeadWidth = 74;
constexpr Platform::TColor kFullLineCursorColor = 27129;
constexpr QSize kTimeEditSize(110, 22);
constexpr int kLabelHeight = 18;
// The frame panels keep this much space around and between them.
constexpr int kPanelGap = 3;
constexpr int kZoomOuts = 3;
// Matches neither edge, so Guides gives nothing. The header starts fEdgeInDrag with the same 255,
// and the two must change together.
constexpr int kNoEdge = 255;
constexpr char kBitmaps[] = ":/bitmaps";
// The clip: a light veil with a dark outline.
constexpr QColor kClipFill(15, 15, 15, 47);
constexpr QColor kClipOutline(0, 0, 0, 175);
constexpr QColor kGuideColor(0, 0, 0, 175);

QImage Bitmap(const char* name, const char* mask = "") {
    return Gdiplusutils::LoadResourceBitmapWithMask(kBitmaps, name, mask);
}

// Cuts the fraction off, so 1999.9 becomes 1999: Execute's callers pass doubles, while the
// timeline counts whole milliseconds.
int64_t Whole(double milliseconds) {
    return static_cast<int64_t>(milliseconds);
}

QString TimeText(int64_t milliseconds) {
    return QString::fromStdString(FormatTimeText(static_cast<double>(milliseconds), true));
}

// The picture shape of a video: its display aspect, else its pixels' own.
double PictureAspect(const AV::VideoFormat& format) {
    // A display aspect of 16 to 9 gives 1.78 whatever the pixel size; without one, 720 by 576
    // pixels give 1.25. A height of 0 gives 0, the value that also stands for no known shape.
    if (format.AspectRatioX != 0 && format.AspectRatioY != 0)
        return static_cast<double>(format.AspectRatioX) / format.AspectRatioY;
    return format.Height != 0 ? static_cast<double>(format.Width) / format.Height : 0;
}

}  // namespace

// The controls must exist before the timeline, whose widgets are children of PnEdit. The callbacks
// are connected last, so setting the timeline up calls none of them.
TFrmEditChunk::TFrmEditChunk(QWidget* owner, SourceMaker makeSource)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fTexts("TFrmEditChunk"),
      fMakeSource(std::move(makeSource)),
      fFilmBackground(Bitmap("IDB_FILMBG")),
      fFilmHead(Bitmap("IDB_FILMHEAD")),
      fSelectionLeft(Bitmap("IDB_FILMSELLEFT", "IDB_FILMSELLEFTMASK")),
      fSelectionRight(Bitmap("IDB_FILMSELRIGHT", "IDB_FILMSELRIGHTMASK")),
      fFrames(std::make_unique<ChunkFrameLoader>(
          this, [this](const ChunkFrameLoader::Frames& frames) { TakeFrames(frames); })) {
    setObjectName("FrmEditChunk");
    setWindowTitle(QString::fromStdString(fTexts.Text("Caption")));
    setMinimumSize(kClientSize);
    setMaximumSize(kLargestClientSize);
    // Qt holds back the resize event of a widget that is not shown yet, so FormResize does not run
    // here, where the control pointers are still unset.
    resize(kClientSize);
    CreateControls();
    SetUpTimeline();
    ConnectTimeline();
}

// The worker goes first: it may be reading the source.
TFrmEditChunk::~TFrmEditChunk() {
    fFrames.reset();
}

// There is no layout object: a control added here also needs its place in FormResize. Qt deletes
// the controls with their parents.
void TFrmEditChunk::CreateControls() {
    const auto text = [this](const char* name) { return QString::fromStdString(fTexts.Text(name)); };
    PnPreview = new QWidget(this);
    PnPreview->setObjectName("PnPreview");
    PnEdit = new QWidget(this);
    PnEdit->setObjectName("PnEdit");
    EdBeginChunkTime = new QLineEdit(TimeText(0), PnEdit);
    EdEndChunkTime = new QLineEdit(TimeText(0), PnEdit);
    // The boxes only mirror the clip; text typed into them would not move it.
    for (QLineEdit* edit : {EdBeginChunkTime, EdEndChunkTime}) {
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignCenter);
    }
    PnVideoPreview = new QWidget(PnEdit);
    LblBegin = new QLabel(text("LblBegin"), PnVideoPreview);
    LblEnd = new QLabel(text("LblEnd"), PnVideoPreview);
    PnVideoChunkBeg = new QWidget(PnVideoPreview);
    PnVideoChunkEnd = new QWidget(PnVideoPreview);
    IvStartFrameView = new ImageView(PnVideoChunkBeg);
    IvEndFrameView = new ImageView(PnVideoChunkEnd);
    BtnOkEditChunk = new QPushButton(text("BtnOkEditChunk"), this);
    BtnCancelEditChunk = new QPushButton(text("BtnCancelEditChunk"), this);
    BtnPreview = new QPushButton(text("BtnPreview"), this);
    BtnPreview->setCheckable(true);
    // No fragment preview is offered: the editing panel is always in front.
    BtnPreview->setVisible(false);
    PnPreview->setVisible(false);
    BtnOkEditChunk->setDefault(true);
    connect(BtnOkEditChunk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancelEditChunk, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnPreview, &QPushButton::clicked, this, &TFrmEditChunk::BtnPreviewClick);
}

void TFrmEditChunk::SetUpTimeline() {
    SsMain = new TORBScaleSlider2(PnEdit);
    SsMain->setObjectName("SsMain");
    SsMain->SetSkinDataName("ORBScaleSlider");
    // A frame of the ruler and of the line is one millisecond.
    SsMain->SetRecalcFramerate(1000);
    MkMarkers = new TORBMarker2(this);
    SsMain->SetFixedMarker(MkMarkers);
    TlMain = new TORBTimeLine2(PnEdit);
    TlMain->setObjectName("TlMain");
    TlMain->SetScale(SsMain);
    TlMain->SetLineHeight(kLineHeight);
    TlMain->SetHeadWidth(kHeadWidth);
    TlMain->SetHeadStyle(lhtAuto);
    TlMain->SetSuperposition(spBetween);
    TlMain->SetShowVScrol(svHide);
    TlMain->SetShowHScrol(svAlways);
    TlMain->SetResizeLine(false);
    TlMain->SetMoveOnlySelectedObject(false);
    TlMain->SetCopySelectionByMouse(false);
    TlMain->SetColorBack(Platform::clBlack);
    TlMain->SetColorFullLineCursor(kFullLineCursorColor);
    TlMain->AddLine(nullptr);
}

// Edge drags report through the selection-change pair, moves of the whole clip through the drag
// pair. The first handler of each pair gets the positions by reference, and std::bind passes the
// references on, so its corrections reach the timeline; the second handler ends the drag.
void TFrmEditChunk::ConnectTimeline() {
    using namespace std::placeholders;
    TlMain->SetOnSelectionChangeing(
        std::bind(&TFrmEditChunk::TlMainSelectionChangeing, this, _1, _2, _3, _4, _5, _6, _7, _8));
    TlMain->SetOnSelectionChange(
        std::bind(&TFrmEditChunk::TlMainSelectionChange, this, _1, _2, _3, _4, _5, _6, _7, _8));
    TlMain->SetOnMoveSelDrag(std::bind(&TFrmEditChunk::TlMainMoveSelDrag, this, _1, _2, _3, _4, _5, _6));
    TlMain->SetOnEndSelDrag(std::bind(&TFrmEditChunk::TlMainEndSelDrag, this, _1, _2, _3, _4));
    TlMain->SetOnBeginDraw(std::bind(&TFrmEditChunk::TlMainBeginDraw, this, _1, _2, _3, _4, _5));
    TlMain->SetOnTryChangeCursor(std::bind(&TFrmEditChunk::TlMainTryChangeCursor, this, _1, _2, _3, _4));
}

bool TFrmEditChunk::Execute(TMediaFile* file, double maxLength, double minLength, double gridLength,
                            double* tolerance, double* begin, double* end, const std::string& caption,
                            const double* markers, int markerCount) {
    // The limits must be ordered tolerance, minimum, maximum: a tolerance of 500 with a minimum of
    // 400 is refused before the file is touched.
    if (minLength < *tolerance || maxLength < minLength) return false;
    if (*begin > *end) std::swap(*begin, *end);
    // Loading may change both limits, the tolerance and the end, so fLimits and the length are
    // worked out only after it.
    if (!LoadFile(file, maxLength, minLength, tolerance, end)) return false;
    const int64_t duration = Whole(fMediaSource->videoDuration());
    fLimits = {Whole(maxLength), Whole(minLength), Whole(gridLength), Whole(*tolerance)};
    // Begin stays and end follows the snapped length: a begin of 1000 with a snapped length of
    // 4000 ends at 5000.
    const int64_t length = SnapChunkLength(Whole(*end - *begin), fLimits);
    *end = *begin + static_cast<double>(length);
    // A begin past the file's end (a shorter file of the same name) would
    // leave a stretch that shows and plays nothing.
    const ChunkRange wanted{Whole(*begin), Whole(*begin) + length};
    // The caller's values are written only when the fit moved something; otherwise a begin of
    // 1000.7 keeps its fraction.
    if (const ChunkRange fitted = FitChunkIntoFile(wanted, duration); fitted != wanted) {
        *begin = static_cast<double>(fitted.begin);
        *end = static_cast<double>(fitted.end);
    }
    const ChunkRange range{Whole(*begin), Whole(*end)};
    SsMain->SetMinPos(0);
    SsMain->SetMaxPos(duration);
    Chunk()->SetPos(range.begin, range.end);
    // The view first takes in exactly the clip and is then zoomed out, so the opening scale
    // follows the clip's length and leaves room around it. For a clip from 2000 to 6000 the
    // position is 4000.
    SsMain->SetViewRange(range.begin, range.end);
    SsMain->SetPos((range.begin + range.end) / 2);
    for (int i = 0; i < kZoomOuts; ++i) TlMain->ZoomOut();
    setWindowTitle(QString::fromStdString(caption));
    // The markers of the last run go even when none are given now; a null array adds none,
    // whatever the count says.
    MkMarkers->Clear();
    for (int i = 0; markers != nullptr && i < markerCount; ++i) MkMarkers->Add(Whole(markers[i]));
    // An edge left over from an earlier run would make the first drawing show guides.
    fEdgeInDrag = kNoEdge;
    // Any result but mrOk counts as Cancel. The clip outlives the dialog's closing, so it can
    // still be read below.
    if (exec() != mrOk) return false;
    const ChunkRange chosen = Clip();
    *begin = static_cast<double>(chosen.begin);
    *end = static_cast<double>(chosen.end);
    return true;
}

// The caller's limits change only after the file has proved usable, so a false return leaves them
// as they were.
bool TFrmEditChunk::LoadFile(TMediaFile* file, double& maxLength, double& minLength, double* tolerance,
                             double* end) {
    // The source is this thread's again until the next request.
    fFrames->Settle();
    // Stays null until the load has succeeded; RefreshFrames relies on that to ask for no frames
    // without a usable source.
    fVideoFormat.reset();
    // Made on the first load and kept: later loads close the same source and open it again.
    if (!fMediaSource) fMediaSource = fMakeSource ? fMakeSource() : CreateMediaSource();
    fMediaSource->close();
    // The source's description names a picture format even for sound alone.
    if (file == nullptr || !file->HasVideo() || fMediaSource->open(file->GetSourceXML()) < 0) return false;
    std::shared_ptr<const AV::VideoFormat> format = fMediaSource->videoFormat();
    // A damaged file may claim no frame rate; one frame's length would be infinite.
    if (format == nullptr || !(std::isfinite(format->FrameRate) && format->FrameRate > 0)) {
        fMediaSource->close();
        return false;
    }
    const double duration = fMediaSource->videoDuration();
    maxLength = std::min(maxLength, duration);
    // A file shorter than the minimum is still accepted. With a minimum of 5000, a file of 3000 ms
    // at 25 frames a second gets a minimum of one frame, 40 ms; the tolerance drops to 0 so that
    // it cannot exceed the new minimum.
    if (minLength > duration) {
        minLength = 1000.0 / format->FrameRate;
        *tolerance = 0;
    }
    *end = std::min(*end, duration);
    fFrames->SetSource(fMediaSource, format->FrameRate);
    fVideoFormat = std::move(format);
    return true;
}

// Execute calls this before the dialog shows. Later runs move the same clip instead of adding
// another.
TORBSelection2* TFrmEditChunk::Chunk() {
    TORBLine2* line = TlMain->GetLines(0);
    if (line->GetSelectionCount() == 0) line->SetSelectedSelection(line->AddSimpleSelection());
    return line->GetSelection(0);
}

// Being const, this cannot make the clip as Chunk does; before the first Execute there is none,
// and a default range comes back.
ChunkRange TFrmEditChunk::Clip() const {
    const TORBSelection2* clip = TlMain->GetLines(0)->GetSelection(0);
    return clip != nullptr ? ChunkRange{clip->StartPos(), clip->EndPos()} : ChunkRange{};
}

std::vector<int64_t> TFrmEditChunk::Markers() const {
    std::vector<int64_t> times;
    for (int i = 0; i < MkMarkers->GetCount(); ++i) times.push_back(MkMarkers->GetMarker(i));
    return times;
}

// Runs at each step of an edge drag: DragChunkEdge turns the proposed positions into allowed ones,
// which are written back through the references. The time boxes get this range rather than Clip(),
// as the clip need not hold it yet.
void TFrmEditChunk::TlMainSelectionChangeing(QObject*, TORBTLSelChanging changeType, TORBLine2* line,
                                             TORBSelection2*, int64_t& sPos, int64_t& ePos, int64_t&,
                                             int64_t&) {
    const bool guidesChange = fEdgeInDrag != changeType;
    // Kept as the timeline's own number. Guides compares it with kChunkBeginEdge and
    // kChunkEndEdge, so the numbers of both sides must agree.
    fEdgeInDrag = changeType;
    // Any change but scStart is handled as a drag of the end edge.
    const ChunkRange range = DragChunkEdge(changeType == scStart ? kChunkBeginEdge : kChunkEndEdge,
                                           {sPos, ePos}, Markers(), fLimits);
    sPos = range.begin;
    ePos = range.end;
    ShowTimes(range);
    // The whole line is redrawn only when another edge is taken up, as at the first step of a
    // drag, not at each mouse move.
    if (guidesChange && line != nullptr) line->RedrawMe();
}

void TFrmEditChunk::TlMainSelectionChange(QObject*, TORBTLSelChanging, TORBLine2* line, TORBSelection2*,
                                          int64_t, int64_t, int64_t, int64_t) {
    ShowTimes(Clip());
    RefreshFrames();
    // Must come before the redraw, or the line would be painted with the guides of the finished
    // drag.
    fEdgeInDrag = kNoEdge;
    if (line != nullptr) line->RedrawMe();
}

// MoveChunk gets the markers but not the limits, unlike an edge drag. fEdgeInDrag is left alone,
// so moving the clip brings up no guides.
void TFrmEditChunk::TlMainMoveSelDrag(QObject*, TORBSelection2*, TORBLine2*, int64_t& startPos,
                                      int64_t& endPos, bool&) {
    const ChunkRange range = MoveChunk({startPos, endPos}, Markers());
    startPos = range.begin;
    endPos = range.end;
    ShowTimes(range);
}

// Frames wait for the end of the move, so that the worker is not asked at each mouse step.
void TFrmEditChunk::TlMainEndSelDrag(QObject*, TORBLine2*, TORBSelection2*, TORBLine2*) {
    ShowTimes(Clip());
    RefreshFrames();
}

void TFrmEditChunk::TlMainTryChangeCursor(QObject*, TORBDrawItem2*, TORBTLTryChangeCursor zone,
                                          bool& accept) {
    accept = ChunkCursorAllowed(zone);
}

void TFrmEditChunk::BtnPreviewClick() {
    // Qt toggles a checkable button before it reports the click, so isChecked is already the new
    // state and only switching off goes on. The guard ignores calls made while ResetPreviewButton
    // changes the button.
    if (fPreviewGuard || BtnPreview->isChecked()) return;
    ResetPreviewButton();
}

void TFrmEditChunk::ResetPreviewButton() {
    fPreviewGuard = true;
    BtnPreview->setChecked(false);
    fPreviewGuard = false;
    // PnEdit and PnPreview cover the same rectangle, so stacking decides which one is seen.
    PnEdit->raise();
}

void TFrmEditChunk::ShowTimes(ChunkRange range) {
    EdBeginChunkTime->setText(TimeText(range.begin));
    EdEndChunkTime->setText(TimeText(range.end));
}

// Only places the request; the frames reach the views later, through TakeFrames.
void TFrmEditChunk::RefreshFrames() {
    if (fVideoFormat == nullptr) return;
    const ChunkRange clip = Clip();
    fFrames->Request(clip.begin, clip.end);
}

// Frames that TakeFrames dropped do not count as shown, so this stays true until those of the
// newest request are taken.
bool TFrmEditChunk::FramesPending() const {
    return fShownSerial != fFrames->Newest();
}

void TFrmEditChunk::TakeFrames(const ChunkFrameLoader::Frames& frames) {
    // A slow read must not replace newer pictures: with request 5 the newest, frames of request 4
    // are dropped. Frames that arrive once the form is hidden are dropped too, as StopFrameViews
    // has already emptied the views.
    if (frames.serial != fFrames->Newest() || !isVisible()) return;
    IvStartFrameView->SetMediaData(frames.begin);
    IvEndFrameView->SetMediaData(frames.end);
    IvStartFrameView->ZoomToFit();
    IvEndFrameView->ZoomToFit();
    // Set before the callback, so that a listener asking FramesPending gets false.
    fShownSerial = frames.serial;
    if (OnFramesShown) OnFramesShown();
}

// Needed at each show, because StopFrameViews sets the shape back to 0 at each hide.
void TFrmEditChunk::StartFrameViews() {
    const double aspect = fVideoFormat != nullptr ? PictureAspect(*fVideoFormat) : 0;
    for (ImageView* view : {IvStartFrameView, IvEndFrameView}) view->SetPictureAspect(aspect);
}

void TFrmEditChunk::StopFrameViews() {
    for (ImageView* view : {IvStartFrameView, IvEndFrameView}) {
        view->SetMediaData(nullptr);
        view->SetPictureAspect(0);
    }
}

// Qt also sends this when a minimised window is restored. The hide before it emptied the views, so
// the frames are requested again.
void TFrmEditChunk::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFrmEditChunk::hideEvent(QHideEvent* event) {
    FormHide();
    QDialog::hideEvent(event);
}

void TFrmEditChunk::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TFrmEditChunk::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

void TFrmEditChunk::FormShow() {
    StartFrameViews();
    ShowTimes(Clip());
    RefreshFrames();
}

void TFrmEditChunk::FormHide() {
    StopFrameViews();
}

void TFrmEditChunk::FormClose() {
    ResetPreviewButton();
}

// PnEdit starts at the window's corner, so window coordinates also hold for its children; the
// labels and frame panels are placed relative to PnVideoPreview instead. At the smallest size, 667
// by 456, PnEdit is 416 high, the times start at 128 and the preview at 158, which leaves it 258.
void TFrmEditChunk::FormResize() {
    const int w = width();
    const int h = height();
    const QRect edit(0, 0, w, h - kButtonBarHeight);
    PnEdit->setGeometry(edit);
    PnPreview->setGeometry(edit);
    TlMain->setGeometry(kMargin, kMargin, w - 2 * kMargin, kTimelineHeight);
    const int timesTop = kMargin + kTimelineHeight + kMargin;
    EdBeginChunkTime->setGeometry(QRect(QPoint(kMargin, timesTop), kTimeEditSize));
    EdEndChunkTime->setGeometry(QRect(QPoint(w - kMargin - kTimeEditSize.width(), timesTop), kTimeEditSize));
    const int previewTop = timesTop + kTimeEditSize.height() + kMargin;
    PnVideoPreview->setGeometry(kMargin, previewTop, w - 2 * kMargin, edit.height() - previewTop);
    const int previewWidth = PnVideoPreview->width();
    // The 9 is three times kPanelGap: left, between and right. A preview 651 wide gives panels of
    // 321 at 3 and 327; an even width adds its spare pixel to the middle gap.
    const int panelWidth = (previewWidth - 9) / 2;
    const int panelHeight = PnVideoPreview->height() - kLabelHeight - kPanelGap;
    const int endLeft = previewWidth - panelWidth - kPanelGap;
    LblBegin->setGeometry(kPanelGap, 0, panelWidth, kLabelHeight);
    LblEnd->setGeometry(endLeft, 0, panelWidth, kLabelHeight);
    PnVideoChunkBeg->setGeometry(kPanelGap, kLabelHeight, panelWidth, panelHeight);
    PnVideoChunkEnd->setGeometry(endLeft, kLabelHeight, panelWidth, panelHeight);
    for (ImageView* view : {IvStartFrameView, IvEndFrameView}) {
        // Both panels have the same size, so the begin panel's serves both views.
        view->setGeometry(QRect(QPoint(0, 0), PnVideoChunkBeg->size()));
        view->ZoomToFit();
    }
    // Centres the buttons in the bar: at a height of 456 they start at 416 + 7 = 423.
    const int buttonTop = h - kButtonBarHeight + (kButtonBarHeight - kButtonSize.height()) / 2;
    const int cancelLeft = w - kMargin - kButtonSize.width();
    BtnCancelEditChunk->setGeometry(QRect(QPoint(cancelLeft, buttonTop), kButtonSize));
    BtnOkEditChunk->setGeometry(
        QRect(QPoint(cancelLeft - kMargin - kButtonSize.width(), buttonTop), kButtonSize));
    BtnPreview->setGeometry(QRect(QPoint(kMargin, buttonTop), kButtonSize));
}

// The ruler's pixels start right of the line's head, so the head's width is added. The result
// counts from the line's left edge; DrawLine adds rect.left.
int64_t TFrmEditChunk::LineX(int64_t time) const {
    return TlMain->HeadWidth() + SsMain->FrameToX(time, true);
}

std::vector<ChunkGuide> TFrmEditChunk::Guides() const {
    if (fEdgeInDrag != kChunkBeginEdge && fEdgeInDrag != kChunkEndEdge) return {};
    return ChunkGuides(fEdgeInDrag, Clip(), fLimits, SsMain->StartView(), SsMain->EndView(),
                       [this](int64_t time) { return LineX(time); });
}

void TFrmEditChunk::TlMainBeginDraw(QObject*, TORBDrawItem2* item, QPainter* canvas,
                                    const Platform::RECT& rect, bool& accept) {
    // Goes back false for each kind of item, also for those that neither branch paints.
    accept = false;
    if (item->ItemKind() == ikLine) DrawLine(*canvas, rect);
    if (item->ItemKind() == ikSelection) DrawClip(*canvas, rect);
}

void TFrmEditChunk::DrawLine(QPainter& canvas, const Platform::RECT& rect) {
    const int head = TlMain->HeadWidth();
    const int height = rect.bottom - rect.top;
    canvas.drawImage(QRect(rect.left, rect.top, head, height), fFilmHead);
    const QRect body(rect.left + head, rect.top, rect.right - rect.left - head, height);
    // The strip's holes stay with the ruler's first position as the view scrolls.
    canvas.setBrushOrigin(QPoint(static_cast<int>(rect.left + LineX(SsMain->MinPos())), rect.top));
    canvas.fillRect(body, QBrush(fFilmBackground));
    // Keeps guides that lie left of the view, or are wider than a pixel, off the head.
    canvas.setClipRect(body);
    for (const ChunkGuide& guide : Guides()) {
        canvas.setPen(QPen(kGuideColor, guide.width, Qt::DashLine));
        const int x = static_cast<int>(rect.left + guide.x);
        // The rectangle's bottom is exclusive, while drawLine paints both end points.
        canvas.drawLine(x, rect.top, x, rect.bottom - 1);
    }
}

void TFrmEditChunk::DrawClip(QPainter& canvas, const Platform::RECT& rect) {
    const int head = TlMain->HeadWidth();
    // Here rect is the clip's own, so the body starts at the head's width, not at rect.left +
    // head; a clip scrolled partly out is cut there instead of covering the head. With a head of
    // 74 and a right edge of 50, the width becomes 0, not -24.
    const QRect body(head, rect.top, std::max(0, rect.right - head), rect.bottom - rect.top);
    canvas.setClipRect(body);
    const QRect clip(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    canvas.fillRect(clip, kClipFill);
    canvas.setPen(QPen(kClipOutline, 1));
    // A one-pixel pen paints one pixel beyond the rectangle's width and height, so a clip 100 wide
    // is outlined as 99 to stay inside.
    canvas.drawRect(clip.adjusted(0, 0, -1, -1));
    // A clip too narrow for the left end picture shows only its fill and outline.
    if (fSelectionLeft.width() > clip.width()) return;
    canvas.drawImage(clip.topLeft(), fSelectionLeft);
    canvas.drawImage(QPoint(rect.right - fSelectionRight.width() + 1, rect.top), fSelectionRight);
}
