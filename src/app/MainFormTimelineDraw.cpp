// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>

#include <QPainter>

#include "app/MainForm.h"
#include "app/TimelineStrip.h"
#include "media/MediaSources.h"
#include "timeline/Line.h"
#include "timeline/LineContainer.h"
#include "timeline/ScaleSlider.h"
#include "timeline/Selection.h"
#include "timeline/TimeLine.h"

namespace {

// The right and bottom edges count as exclusive, so a left of 10 and a right of 110 give a width
// of 100.
QRect ToQRect(const Platform::RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The canvas font's face and size, without what else the painter carries.
QFont CanvasFont(const QPainter& canvas) {
    return QFont(canvas.font().family(), canvas.font().pointSize());
}

// A null file and a file without a thumbnail both give a null QImage, so the caller needs no check
// of its own.
QImage Thumbnail(const TMediaFile* file) {
    QImage picture;
    if (file != nullptr && file->GetThumbnail() != nullptr) file->GetThumbnail()->AssignToBitmap(&picture);
    return picture;
}

}  // namespace

TimelineStrip::TFilm TFrmMain::StripFilm() const {
    return {fFilmBackground, fFilmHead, fFilm, fFilmSelected, fLeftCut, fRightCut, fListInsert};
}

void TFrmMain::TlMainBeginDraw(QObject* /*sender*/, TORBDrawItem2* item, QPainter* canvas,
                               const Platform::RECT& rc, bool& accept) {
    // Cleared before the first return, so accept comes back false on each path, drawn or not.
    accept = false;
    if (canvas == nullptr) return;
    canvas->setRenderHint(QPainter::SmoothPixmapTransform);
    const int head = TlMain->GetLineHeadWidth();
    if (dynamic_cast<TORBLine2*>(item) != nullptr) {
        const TimelineStrip::TLine line{ToQRect(rc), head, QString::fromStdString(GetTitleName()),
                                        CanvasFont(*canvas)};
        TimelineStrip::DrawLine(*canvas, line, StripFilm());
        return;
    }
    // Owner stays null both for an item that is no selection and for a selection not held by a
    // line; neither is drawn.
    auto* const selection = dynamic_cast<TORBSelection2*>(item);
    auto* const owner = selection != nullptr ? dynamic_cast<TORBLine2*>(selection->OwnerItem) : nullptr;
    if (owner == nullptr) return;
    const QRect lineRect = ToQRect(owner->GetRectForPaint());
    // UserData is cast without a runtime check, so it must hold a TMediaFile or null.
    const auto* const file = static_cast<const TMediaFile*>(selection->UserData);
    TimelineStrip::TClip clip;
    clip.rect = ToQRect(rc);
    clip.lineRect = lineRect;
    clip.body = QRect(head, lineRect.y(), lineRect.width() - head, lineRect.height());
    clip.selected = selection->Selected();
    clip.thumbnail = Thumbnail(file);
    clip.caption = QString::fromStdString(file != nullptr
                                              ? std::filesystem::path(file->GetFilePath()).filename().string()
                                              : selection->Caption());
    clip.font = CanvasFont(*canvas);
    clip.rulerFirstX = static_cast<int>(TlMain->GetParentParametr(ipPosToPixel, SsMain->MinPos())) +
                       selection->HeaderWidth();
    // -1 stands for no drag position; clip.dragX then keeps its default.
    if (fTimelineDragX != -1) {
        // From the control's coordinates to those of the line's picture.
        const int inContainer = TlMain->Container()->mapFrom(TlMain, QPoint(fTimelineDragX, 0)).x();
        // A container x of 300, with the line drawn from 40 and an indent of 10, gives 250.
        clip.dragX = inContainer - owner->DrawRect().left - owner->Indent;
    }
    TimelineStrip::DrawClip(*canvas, clip, StripFilm());
}
