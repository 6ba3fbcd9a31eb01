// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>

#include <QItemSelectionModel>
#include <QPainter>

#include "app/ListCell.h"
#include "app/ListCellDelegate.h"
#include "app/MainForm.h"
#include "app/MediaListModel.h"
#include "app/MediaListView.h"
#include "app/ViewModes.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayerSystem.h"
#include "media/MediaSources.h"

using namespace ViewModes;

namespace {

// The import cell's caption, IDS_32 in angle brackets.
constexpr int32_t kImportCaption = 32;

// A null bitmap gives an empty QImage, so the drawing code can pass a thumbnail or a back buffer
// on without testing it first.
QImage PictureOf(const Evo::TEvoBitmap* bitmap) {
    QImage picture;
    if (bitmap != nullptr) bitmap->AssignToBitmap(&picture);
    return picture;
}

}  // namespace

// Routes the list's callbacks to the form's LvListView handlers. The lambdas capture the form, so
// it must outlive the events the list delivers. The handlers depend on fListContent, which decides
// whether a row stands for a media file or a page, and pass state between events in
// fLastMousePoint, fSkipMouseDown, fListPlayRect and fListDropIndex.
void TFrmMain::ConnectListView() {
    fPlayMark = QImage(QStringLiteral(":/icons/Collection12.png"));
    TMediaListView* const list = LvListView;
    list->Model()->OnData = [this](int row) { return LvListViewData(row); };
    list->Delegate()->OnDraw = [this](QPainter& canvas, int row, const QRect& rc) {
        LvListViewCustomDrawItem(canvas, row, rc);
    };
    list->OnMouseMove = [this](Qt::KeyboardModifiers shift, QPoint point) {
        LvListViewMouseMove(shift, point);
    };
    list->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point) {
        LvListViewMouseDown(button, shift, point);
    };
    list->OnDblClick = [this] { LvListViewDblClick(); };
    list->OnKeyPress = [this](QChar key) { LvListViewKeyPress(key); };
    list->OnDragOver = [this, list](QObject* source, QPoint point, TDragState state, bool& accept) {
        LvListViewDragOver(list, source, point.x(), point.y(), state, accept);
    };
    list->OnEndDrag = [this, list](QObject* target, QPoint point) {
        LvListViewEndDrag(list, target, point.x(), point.y());
    };
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { ContextPopup(LvListView, point); });
}

// A current outside 0 to count - 1, such as -1, leaves the list with no selected row.
void TFrmMain::ShowListRows(int32_t count, int32_t current) {
    TMediaListModel* const model = LvListView->Model();
    model->SetCount(count);
    // clear() drops the current index as well as the selection, so nothing of the previous content
    // stays marked when current is out of range.
    LvListView->selectionModel()->clear();
    if (current >= 0 && current < count)
        LvListView->selectionModel()->setCurrentIndex(model->index(current),
                                                      QItemSelectionModel::ClearAndSelect);
    // Until the current cell is drawn again.
    fListPlayRect = QRect();
    LvListView->viewport()->update();
}

// Callers may pass the result of ListItemAt unchecked, since a negative cell gives null here. With
// three files, cells 0 to 2 give a file, and cell 3 gives null because it is the import cell.
TMediaFile* TFrmMain::ListFileAt(int32_t cell) const {
    const TMediaFileComposite* const files = fEditor->GetCurrentMediaList();
    if (fListContent != kListMediaFiles || files == nullptr || cell < 0 || cell >= files->GetCount())
        return nullptr;
    return files->GetFile(cell);
}

// The page counterpart of ListFileAt. The two test for different list contents, so callers can try
// them one after the other to find out what a cell holds.
TDVDPage* TFrmMain::ListPageAt(int32_t cell) const {
    const TDVDPageList* const pages = fEditor->GetCurrentPageList();
    if (fListContent != kListPages || pages == nullptr || cell < 0 || cell >= pages->GetCount())
        return nullptr;
    return pages->GetPage(cell);
}

// The import cell sits one past the last file, so in an empty media list it is cell 0. Page lists
// have none.
bool TFrmMain::IsImportCell(int32_t cell) const {
    const TMediaFileComposite* const files = fEditor->GetCurrentMediaList();
    return fListContent == kListMediaFiles && files != nullptr && cell == files->GetCount();
}

// Selects the page's background, whereas a single click in LvListViewMouseDown selects the page
// object itself. The page must not be null.
void TFrmMain::OpenListPage(TDVDPage* page) {
    fEditor->SetCurrentPage(page);
    fEditor->SelectObject(page->fBackground.Get(), false);
    UpdateViews(false);
}

// The model gets the same placeholder for every row; the caption the user sees is drawn by
// LvListViewCustomDrawItem.
QString TFrmMain::LvListViewData(int32_t) const {
    return QStringLiteral("_ITEM_");
}

// Fills a TCell according to what the row stands for, then lets ListCell::Draw paint it. A row
// that is neither the import cell, a file nor a page is left unpainted.
void TFrmMain::LvListViewCustomDrawItem(QPainter& canvas, int32_t index, const QRect& rc) {
    ListCell::TCell cell;
    cell.font = canvas.font();
    if (IsImportCell(index)) {
        cell.kind = ListCell::TKind::Import;
        cell.caption = QString::fromStdString(IDS(kImportCaption));
    } else if (TMediaFile* const file = ListFileAt(index)) {
        cell.kind = ListCell::TKind::Video;
        cell.current = file == fEditor->GetCurrentMediaObject();
        // The arrow is set when another file follows: with three files, rows 0 and 1 have it and
        // row 2 does not, although the import cell comes after it.
        cell.arrow = index + 1 < fEditor->GetCurrentMediaList()->GetCount();
        cell.icon = PictureOf(file->GetThumbnail());
        cell.caption = QString::fromStdString(std::filesystem::path(file->GetFilePath()).filename().string());
    } else if (TDVDPage* const page = ListPageAt(index)) {
        cell.kind = ListCell::TKind::Page;
        cell.current = page == fEditor->GetCurrentPage();
        // The back buffer is read on the next line, so the layers must be redrawn first or the
        // picture would show an earlier state of the page.
        page->fLayerSystem->Redraw();
        cell.icon = PictureOf(page->fLayerSystem->fBackBuffer.Get());
        cell.caption = QString::fromStdString(page->fName);
    } else {
        return;
    }
    const ListCell::TPictures pictures{fListVideo, fListVideoSelected, fListPage, fListPageSelected,
                                       fAddVideo,  fListArrow,         fPlayMark};
    const QRect playMark = ListCell::Draw(canvas, rc, cell, pictures);
    // Other rows must not overwrite the rectangle, because LvListViewMouseDown compares clicks
    // with it to tell a press on the play mark from one elsewhere.
    if (cell.kind == ListCell::TKind::Video && cell.current) fListPlayRect = playMark;
}

void TFrmMain::LvListViewMouseMove(Qt::KeyboardModifiers, QPoint point) {
    if (ListItemAt(LvListView, point.x(), point.y()) >= 0)
        LvListView->viewport()->setCursor(Qt::PointingHandCursor);
    else
        LvListView->viewport()->unsetCursor();
}

void TFrmMain::LvListViewMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint point) {
    // Stored before the early returns, because LvListViewDblClick gets no position and looks up
    // its cell from this point.
    fLastMousePoint = point;
    // Set by LvListViewDblClick. It uses up one later press, which then neither stops the preview
    // nor changes the selection.
    if (fSkipMouseDown) {
        fSkipMouseDown = false;
        return;
    }
    const int32_t cell = ListItemAt(LvListView, point.x(), point.y());
    if (cell < 0) return;
    StopPreview();
    if (TDVDPage* const page = ListPageAt(cell)) {
        fEditor->SetCurrentPage(page);
        fEditor->SelectObject(page, false);
    } else if (IsImportCell(cell)) {
        ImportVideoClick();
    } else if (TMediaFile* const file = ListFileAt(cell)) {
        // The first click on a video selects it; once it is current, a click inside the play mark
        // plays it. After ShowListRows the rectangle is empty and contains no point until the cell
        // is painted.
        if (file != fEditor->GetCurrentMediaObject())
            fEditor->SelectObject(file, false);
        else if (fListPlayRect.contains(point))
            PlayCurrentFile();
    }
    UpdateViews(false);
}

void TFrmMain::LvListViewDblClick() {
    const int32_t cell = ListItemAt(LvListView, fLastMousePoint.x(), fLastMousePoint.y());
    if (TDVDPage* const page = ListPageAt(cell)) {
        fSkipMouseDown = true;
        OpenListPage(page);
    } else if (ListFileAt(cell) != nullptr) {
        // PlayCurrentFile is given no file, so what plays depends on the selection made by the
        // press before.
        fSkipMouseDown = true;
        PlayCurrentFile();
    }
}

void TFrmMain::LvListViewKeyPress(QChar key) {
    if (key != QChar('\r') && key != QChar(' ')) return;
    if (fListContent == kListMediaFiles) {
        PlayCurrentFile();
    } else if (fListContent == kListPages) {
        // The key opens a page while the page itself is the current media object; for another
        // object the cast gives null and nothing happens.
        if (auto* const page = dynamic_cast<TDVDPage*>(fEditor->GetCurrentMediaObject())) OpenListPage(page);
    }
}

void TFrmMain::LvListViewDragOver(QObject*, QObject* source, int x, int y, TDragState state, bool& accept) {
    if (source != LvListView) {
        accept = false;
        return;
    }
    if (state != dsDragMove) return;
    if (fListContent != kListMediaFiles) {
        accept = false;
        return;
    }
    // Over the import cell or empty space ListFileAt finds no file, so the drop is refused below.
    const int32_t cell = ListItemAt(LvListView, x, y);
    TMediaFile* const file = fEditor->GetCurrentMediaFile();
    const int32_t own = file != nullptr ? fEditor->GetCurrentMediaList()->IndexOf(file) : -1;
    // Only the current video moves, and only by its own cell.
    if (ListFileAt(cell) == nullptr || own < 0 || own != LvListView->DragCell()) {
        accept = false;
        fListDropIndex = -1;
        return;
    }
    // Over its own cell the drag is accepted but has no target. Dragging cell 2 over cell 0 stores
    // 0; going back over cell 2 stores -1, and a release there moves nothing.
    fListDropIndex = cell == own ? -1 : cell;
    accept = true;
}

void TFrmMain::LvListViewEndDrag(QObject*, QObject* target, int, int) {
    if (fListContent == kListMediaFiles && fListDropIndex >= 0 && target == LvListView) {
        StopPreview();
        // The move and the chapter button sort share one history step, so they are undone
        // together. The 4 is the value RemoveClick passes as kReconcileAfterRemoval.
        BeginHistoryStep();
        fEditor->MoveMediaFile(fListDropIndex);
        SortChapterButtons(false, 4);
        EndHistoryStep();
    }
    // Cleared after refused drops too, so that a later drag cannot end with the target of this
    // one.
    fListDropIndex = -1;
    UpdateViews(false);
}
