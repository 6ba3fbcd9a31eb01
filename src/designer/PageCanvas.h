// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

#include "designer/CanvasGeometry.h"
#include "designer/CanvasTracker.h"

class CanvasTextEditor;
class QMimeData;

// The page canvas of the menu designer: shows the page image at a zoom and
// centre on a grey ground, reports the mouse in page pixels, and runs one
// tracker at a time. A tracker drag raises its event with type 0 when the
// drag begins, 1 for each move and 2 at release; Escape during a drag puts
// the outline back and raises no 2. Positions are page pixels.
//
// A text tracker's words are edited in place: a double click (or
// StartInPlaceEdit) raises MouseDblClick, whose handler prepares the page and
// calls EditTrackerText. The edit ends at Ctrl+Enter, Escape, a press
// elsewhere, focus loss, when the canvas hides, its page image is replaced or
// its tracker ends; each end raises the text tracker's event once with
// kTrackTextEdited and the words. Owned by its parent widget; GUI thread only.
class PageCanvas : public QWidget {
    Q_OBJECT
public:
    // The event types of the tracker signals.
    enum TrackType { kTrackBegin = 0, kTrackMove = 1, kTrackEnd = 2, kTrackTextEdited = 4 };

    explicit PageCanvas(QWidget* parent = nullptr);

    double viewZoom() const { return Geometry().ViewZoom(); }
    void setViewZoom(double zoom);
    double viewCenterX() const { return Geometry().ViewCenterX(); }
    void setViewCenterX(double x);
    double viewCenterY() const { return Geometry().ViewCenterY(); }
    void setViewCenterY(double y);
    void ZoomToFit();
    QPointF PageToControl(QPointF page) const { return Geometry().PageToControl(page); }
    QPointF ControlToPage(QPointF control) const { return Geometry().ControlToPage(control); }
    // At the widget's size now, shown or not.
    const CanvasGeometry& Geometry() const;

    // The page picture; its size is the page size.
    void SetImage(const QImage& image);
    // The grey around the page.
    void SetBackColor(const QColor& color);
    // While off, changes wait for the next repaint; turning it on repaints.
    void SetAutoRefresh(bool on);

    // Ends the tracker there is (a drag in progress raises no end) and
    // starts the chosen one; none for TrackerKind::None.
    void StartTracker(const TrackerChoice& choice);
    void EndTracker();
    const TrackerShape& Tracker() const { return fTracker; }
    bool IsDragging() const { return fDragHandle != TrackerHandle::None; }

    // A left double click at a point in control pixels, as if the user made it.
    void StartInPlaceEdit(QPointF control);
    // The tracker is a text tracker and the page point lies on it.
    bool CanEditTextAt(QPointF page) const;
    // Opens the editor over the text tracker; false without one.
    bool EditTrackerText();
    // Ends a running edit as the user would; nothing without one.
    void EndTextEdit();
    bool IsEditingText() const;

    // Called after the page is drawn, with the painter in control pixels.
    std::function<void(QPainter&)> OnChangeBackBuffer;
    // Asked while something is dragged over the canvas and again at its
    // drop: accept it or not. source: where the drag began, null when it came
    // from another program. An accepted drop makes the canvas the drag's
    // target; the drag's source does the work.
    std::function<bool(QObject* source, const QMimeData& data, QPointF page)> OnDragOver;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void MouseMove(Qt::KeyboardModifiers modifiers, double x, double y);
    void MouseDblClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void TrackLine(int type, double x1, double y1, double x2, double y2);
    void TrackRectangle(int type, double x1, double y1, double x2, double y2);
    void TrackRectangleFixedAspect(int type, double x1, double y1, double x2, double y2);
    void TrackRectangleFixedSize(int type, double x, double y);
    void TrackEllipseInRectangle(int type, double x1, double y1, double x2, double y2);
    void TrackPie(int type, double left, double top, double right, double bottom, double startAngle,
                  double sweepAngle);
    void TrackSector(int type, double left, double top, double right, double bottom, double startAngle,
                     double sweepAngle, double ratio);
    void TrackText(int type, double left, double top, double right, double bottom, const QString& text);
    void TrackTextRotatable(int type, double left, double top, double right, double bottom, double angle,
                            const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Accepts the drag or drop event when OnDragOver does.
    void OfferDrag(QDropEvent* event);
    // Raises the tracker's own event with the outline as it is.
    void RaiseTrack(int type);
    void Refresh();
    // The editor over the text tracker's rectangle, in its font at the zoom.
    void PlaceTextEditor();
    void TextEdited(const QString& words);
    // The geometry at the widget's size now.
    CanvasGeometry& Synced() const;
    // The page picture at the current zoom, made again when zoom or picture change.
    const QImage& ScaledImage();

    // Its control size follows the widget's on every use.
    mutable CanvasGeometry fGeometry;
    QImage fImage;
    QImage fScaled;
    double fScaledZoom = 0;
    QColor fBackColor{0x7F, 0x7F, 0x7F};
    bool fAutoRefresh = true;
    TrackerShape fTracker;
    // The drag: the handle held, the outline and page point where it began.
    TrackerHandle fDragHandle = TrackerHandle::None;
    TrackerShape fDragStart;
    QPointF fDragFrom;
    bool fDragBegun = false;
    CanvasTextEditor* fTextEditor;
};
