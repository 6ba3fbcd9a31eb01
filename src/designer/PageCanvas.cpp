// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PageCanvas.h"

#include <algorithm>

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "designer/CanvasTextEditor.h"
#include "platform/QtColor.h"

namespace {

// What the pointer shows over each part of a tracker.
Qt::CursorShape TrackerCursor(TrackerHandle handle) {
    switch (handle) {
        case TrackerHandle::None:
            return Qt::ArrowCursor;
        case TrackerHandle::Move:
            return Qt::SizeAllCursor;
        case TrackerHandle::TopLeft:
        case TrackerHandle::BottomRight:
            return Qt::SizeFDiagCursor;
        case TrackerHandle::TopRight:
        case TrackerHandle::BottomLeft:
            return Qt::SizeBDiagCursor;
        case TrackerHandle::Top:
        case TrackerHandle::Bottom:
            return Qt::SizeVerCursor;
        case TrackerHandle::Left:
        case TrackerHandle::Right:
            return Qt::SizeHorCursor;
        default:
            return Qt::CrossCursor;
    }
}

// Only these two kinds can open the in-place editor.
bool IsText(TrackerKind kind) {
    return kind == TrackerKind::Text || kind == TrackerKind::RotatableText;
}

// The text's font with its size in control pixels.
QFont TrackerFont(const TrackerShape& shape, double zoom) {
    QFont font(shape.fontFace);
    // Qt accepts only pixel sizes above 0, and a small zoom can round to nothing: size 3 at zoom
    // 0.1 gives 0, raised to 1.
    font.setPixelSize(std::max(1, qRound(shape.fontSize * zoom)));
    // The low four bits of the flags are the style, the next four the horizontal and the next four
    // the vertical alignment. 0x125 is bold and underlined, right-aligned and vertically centred.
    font.setBold((shape.flags & 0x1) != 0);
    font.setItalic((shape.flags & 0x2) != 0);
    font.setUnderline((shape.flags & 0x4) != 0);
    font.setStrikeOut((shape.flags & 0x8) != 0);
    return font;
}

// The share of the free height above the lines: the vertical alignment in
// the flags, 0 top, 1 centre, 2 bottom.
double TrackerSpaceAbove(const TrackerShape& shape) {
    // Values above 2 are clamped and count as bottom.
    return std::clamp((shape.flags >> 8) & 0xF, 0, 2) / 2.0;
}

// The horizontal alignment in the flags: 0 left, 1 centre, 2 right.
Qt::Alignment TrackerAlignment(const TrackerShape& shape) {
    switch ((shape.flags >> 4) & 0xF) {
        case 0:
            return Qt::AlignLeft;
        case 2:
            return Qt::AlignRight;
        default:
            return Qt::AlignHCenter;
    }
}

}  // namespace

PageCanvas::PageCanvas(QWidget* parent) : QWidget(parent), fTextEditor(new CanvasTextEditor(this)) {
    setObjectName(QStringLiteral("IvMain"));
    // Brings move events without a pressed button too, which the cursor change over the tracker's
    // handles needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    // paintEvent fills the whole widget itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(fTextEditor, &CanvasTextEditor::Finished, this, &PageCanvas::TextEdited);
    // The field is placed again as the words change, since its height and top space depend on
    // them. Changes outside a running edit are passed over.
    connect(fTextEditor, &QPlainTextEdit::textChanged, this, [this] {
        if (fTextEditor->IsRunning()) PlaceTextEditor();
    });
}

const CanvasGeometry& PageCanvas::Geometry() const {
    return Synced();
}

// Taking the size at each use keeps the geometry right before the first showing and after a
// resize, without a handler to update it.
CanvasGeometry& PageCanvas::Synced() const {
    fGeometry.SetControlSize(width(), height());
    return fGeometry;
}

void PageCanvas::setViewZoom(double zoom) {
    Synced().SetViewZoom(zoom);
    Refresh();
}

void PageCanvas::setViewCenterX(double x) {
    Synced().SetViewCenterX(x);
    Refresh();
}

void PageCanvas::setViewCenterY(double y) {
    Synced().SetViewCenterY(y);
    Refresh();
}

void PageCanvas::ZoomToFit() {
    Synced().ZoomToFit();
    Refresh();
}

void PageCanvas::SetImage(const QImage& image) {
    // Stored before the edit ends below, so a newer picture set by a handler during that end is
    // not overwritten by this one.
    fImage = image;
    // The scaled copy is checked only against the zoom, so a new picture at the same zoom would
    // otherwise still show the old one.
    fScaled = QImage();
    Synced().SetPageSize(image.width(), image.height());
    // The end's own refresh may bring a newer picture.
    EndTextEdit();
    Refresh();
}

void PageCanvas::SetBackColor(const QColor& color) {
    fBackColor = color;
    Refresh();
}

void PageCanvas::SetAutoRefresh(bool on) {
    fAutoRefresh = on;
    Refresh();
}

void PageCanvas::StartTracker(const TrackerChoice& choice) {
    // The old tracker must still be in fTracker while its text edit ends, so the new shape is
    // stored afterwards.
    EndTracker();
    fTracker = ShapeFromChoice(choice);
    Refresh();
}

void PageCanvas::EndTracker() {
    // Comes first because TextEdited stores the words in fTracker and RaiseTrack picks the signal
    // by its kind; with the tracker already cleared, the words would be lost.
    EndTextEdit();
    fDragHandle = TrackerHandle::None;
    fDragBegun = false;
    fTracker = {};
    Refresh();
}

void PageCanvas::Refresh() {
    // The editor is a child widget and follows the page even while automatic repainting is off.
    if (fTextEditor->IsRunning()) PlaceTextEditor();
    if (fAutoRefresh) update();
}

void PageCanvas::StartInPlaceEdit(QPointF control) {
    const QPointF page = ControlToPage(control);
    emit MouseDblClick(Qt::LeftButton, Qt::NoModifier, page.x(), page.y());
}

bool PageCanvas::CanEditTextAt(QPointF page) const {
    // The hit test works in control pixels, so the page point is converted back first.
    return IsText(fTracker.kind) &&
           HitTracker(fTracker, Geometry(), PageToControl(page)) != TrackerHandle::None;
}

bool PageCanvas::EditTrackerText() {
    if (!IsText(fTracker.kind)) return false;
    // Starting again would replace what has been typed so far with the tracker's stored text.
    if (fTextEditor->IsRunning()) return true;
    // The press of the double click drags nothing.
    fDragHandle = TrackerHandle::None;
    fDragBegun = false;
    // The text goes in before the placing, which measures its height.
    fTextEditor->Begin(fTracker.text);
    PlaceTextEditor();
    return true;
}

void PageCanvas::EndTextEdit() {
    fTextEditor->End(true);
}

bool PageCanvas::IsEditingText() const {
    return fTextEditor->IsRunning();
}

// A turned text is edited upright. The field grows downwards when its
// lines need more room than the text's rectangle has.
void PageCanvas::PlaceTextEditor() {
    const QRectF r = fTracker.Rect();
    const QRect box = QRectF(PageToControl(r.topLeft()), PageToControl(r.bottomRight())).toAlignedRect();
    // Font and top space are set before the measuring: the font decides the content height, and
    // the space left from an earlier placing must not take part.
    fTextEditor->SetLook(TrackerFont(fTracker, viewZoom()), Platform::OpaqueQtColor(fTracker.color),
                         TrackerAlignment(fTracker));
    fTextEditor->SetTopSpace(0);
    fTextEditor->setGeometry(box);
    // In a box 40 high, lines of 24 leave 16, and centring puts 8 above them. Lines of 60 leave
    // -20, so the field grows to 60 and gets no top space.
    const int spare = box.height() - fTextEditor->ContentHeight();
    if (spare < 0) fTextEditor->resize(box.width(), box.height() - spare);
    fTextEditor->SetTopSpace(spare > 0 ? qRound(spare * TrackerSpaceAbove(fTracker)) : 0);
}

void PageCanvas::TextEdited(const QString& words) {
    // Stored before the event is raised, since RaiseTrack sends the text from fTracker.
    fTracker.text = words;
    RaiseTrack(kTrackTextEdited);
    Refresh();
}

const QImage& PageCanvas::ScaledImage() {
    const double zoom = viewZoom();
    if (fScaled.isNull() || fScaledZoom != zoom) {
        // A tiny zoom can round a side to 0; the result is then a null image, as it is without a
        // page picture.
        const QSize size(qRound(fImage.width() * zoom), qRound(fImage.height() * zoom));
        fScaled = fImage.isNull() || size.isEmpty()
                      ? QImage()
                      : fImage.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        fScaledZoom = zoom;
    }
    return fScaled;
}

void PageCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fBackColor);
    const QRectF page = Geometry().PageRect();
    painter.drawImage(page.topLeft(), ScaledImage());
    if (OnChangeBackBuffer) {
        // Keeps pen, transform or clip changes made by the callback from reaching the tracker,
        // which is drawn last and so lies on top.
        painter.save();
        OnChangeBackBuffer(painter);
        painter.restore();
    }
    DrawTracker(painter, fTracker, Geometry());
}

void PageCanvas::mousePressEvent(QMouseEvent* event) {
    const QPointF page = ControlToPage(event->position());
    // Raised before the hit test, so if the handler starts or ends a tracker, the press acts on
    // the tracker as it is afterwards.
    emit MouseDown(event->button(), event->modifiers(), page.x(), page.y());
    if (event->button() != Qt::LeftButton) return;
    fDragHandle = HitTracker(fTracker, Geometry(), event->position());
    fDragStart = fTracker;
    fDragFrom = page;
    fDragBegun = false;
}

void PageCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF page = ControlToPage(event->position());
    // A move that has not left the pressed point yet does not begin a drag.
    const bool moved = fDragBegun || page != fDragFrom;
    // Once begun, the drag goes on even when the pointer returns to the pressed point, so the
    // outline can go back to where it was.
    if (IsDragging() && (event->buttons() & Qt::LeftButton) && moved) {
        if (!fDragBegun) {
            fDragBegun = true;
            // Raised before the outline changes, so the begin event carries the starting outline.
            RaiseTrack(kTrackBegin);
        }
        // Worked out from the starting outline and the whole distance, not from the last move, so
        // small steps add up no error. A press at x 10 with moves to 15 and 18 uses distances of 5
        // and then 8.
        fTracker = DragTracker(fDragStart, fDragHandle, fDragFrom, page);
        RaiseTrack(kTrackMove);
        Refresh();
    }
    // During a drag the cursor stays as it was, even if the pointer runs off the handle.
    if (!IsDragging()) setCursor(TrackerCursor(HitTracker(fTracker, Geometry(), event->position())));
    emit MouseMove(event->modifiers(), page.x(), page.y());
}

void PageCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF page = ControlToPage(event->position());
    if (event->button() == Qt::LeftButton && IsDragging()) {
        // The drag state is cleared before the event, so a handler sees no drag and may start
        // another tracker. A press that never moved raises no end.
        const bool begun = fDragBegun;
        fDragHandle = TrackerHandle::None;
        fDragBegun = false;
        if (begun) RaiseTrack(kTrackEnd);
    }
    emit MouseUp(event->button(), event->modifiers(), page.x(), page.y());
}

void PageCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF page = ControlToPage(event->position());
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so it
    // raises no second MouseDown.
    emit MouseDblClick(event->button(), event->modifiers(), page.x(), page.y());
}

void PageCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || !IsDragging()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With the handle cleared as well, the button's later release finds no drag to end.
    fTracker = fDragStart;
    fDragHandle = TrackerHandle::None;
    fDragBegun = false;
    Refresh();
}

void PageCanvas::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    EndTextEdit();
}

void PageCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fTextEditor->IsRunning()) PlaceTextEditor();
}

void PageCanvas::dragEnterEvent(QDragEnterEvent* event) {
    OfferDrag(event);
}

void PageCanvas::dragMoveEvent(QDragMoveEvent* event) {
    OfferDrag(event);
}

void PageCanvas::dropEvent(QDropEvent* event) {
    OfferDrag(event);
}

void PageCanvas::OfferDrag(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // Enter, move and drop events all derive from QDropEvent, so the three handlers share this
    // test. Without a callback or data the drag is refused.
    if (OnDragOver && data != nullptr && OnDragOver(event->source(), *data, ControlToPage(event->position())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PageCanvas::RaiseTrack(int type) {
    const TrackerShape& s = fTracker;
    const QRectF r = s.Rect();
    switch (s.kind) {
        case TrackerKind::None:
            return;
        case TrackerKind::Line:
            // A line sends its end points in their own order; the corners of its rectangle would
            // not tell which diagonal it follows.
            emit TrackLine(type, s.first.x(), s.first.y(), s.second.x(), s.second.y());
            return;
        case TrackerKind::Rectangle:
            emit TrackRectangle(type, r.left(), r.top(), r.right(), r.bottom());
            return;
        case TrackerKind::FixedAspectRectangle:
            emit TrackRectangleFixedAspect(type, r.left(), r.top(), r.right(), r.bottom());
            return;
        case TrackerKind::FixedSizeRectangle:
            emit TrackRectangleFixedSize(type, r.left(), r.top());
            return;
        case TrackerKind::EllipseInRectangle:
            emit TrackEllipseInRectangle(type, r.left(), r.top(), r.right(), r.bottom());
            return;
        case TrackerKind::Pie:
            emit TrackPie(type, r.left(), r.top(), r.right(), r.bottom(), s.startAngle, s.sweepAngle);
            return;
        case TrackerKind::Sector:
            emit TrackSector(type, r.left(), r.top(), r.right(), r.bottom(), s.startAngle, s.sweepAngle,
                             s.ratio);
            return;
        case TrackerKind::Text:
            emit TrackText(type, r.left(), r.top(), r.right(), r.bottom(), s.text);
            return;
        case TrackerKind::RotatableText:
            emit TrackTextRotatable(type, r.left(), r.top(), r.right(), r.bottom(), s.angle, s.text);
            return;
    }
}
