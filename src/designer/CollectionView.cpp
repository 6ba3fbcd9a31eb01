// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/CollectionView.h"

#include <QAction>
#include <QCursor>
#include <QDrag>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <algorithm>

#include "designer/CollectionModel.h"
#include "designer/CollectionTile.h"
#include "designer/EditNameForm.h"
#include "designer/PresetCollection.h"

namespace {

// Shows the tiles of a borrowed preset collection beside a list of category entries, and keeps the
// list's selection, fItemIndex and the collection's filter in step. A category click sets the
// filter inside a BeginUpdate/EndUpdate bracket, which empties the tile model and then refills it
// from the collection's count. Mouse presses, selection changes in the list and the end of a
// bracket all lead to SetItemIndex, which stores the index and raises OnSelect. A drag starts from
// fItemIndex and carries that index as text. fFillingCategories marks selection changes made by
// the code, so that they do not count as clicks.
constexpr int kCategoriesWidth = 125;
constexpr int kCategoryHeight = 20;
constexpr int kTileSpacing = 8;

}  // namespace

TCollectionListView::TCollectionListView(QWidget* parent) : QListView(parent) {}

void TCollectionListView::paintEvent(QPaintEvent* event) {
    {
        // The painter has a block of its own because it must end before QListView::paintEvent
        // opens another one on the same viewport.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), CollectionTile::ListBackground());
    }
    QListView::paintEvent(event);
}

// The base method is not called, so QListView's own drag never runs; without a handler nothing is
// dragged.
void TCollectionListView::startDrag(Qt::DropActions) {
    if (OnStartDrag) OnStartDrag();
}

TCollectionView::TCollectionView(QWidget* parent)
    : QWidget(parent),
      LvCollection(new TCollectionListView(this)),
      PnCategories(new QWidget(this)),
      LbCategories(new QListWidget(PnCategories)),
      PnSplit(new QFrame(PnCategories)),
      PmCategories(new QMenu(this)),
      fModel(new TCollectionModel(*this, this)),
      fTexts("TCollectionView") {
    PnCategories->setFixedWidth(kCategoriesWidth);
    PnSplit->setFrameShape(QFrame::VLine);
    PnSplit->setFixedWidth(1);
    auto* categories = new QHBoxLayout(PnCategories);
    categories->setContentsMargins(0, 0, 0, 0);
    categories->setSpacing(0);
    categories->addWidget(LbCategories);
    categories->addWidget(PnSplit);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnCategories);
    layout->addWidget(LvCollection, 1);

    LbCategories->setSelectionMode(QAbstractItemView::SingleSelection);
    LbCategories->setContextMenuPolicy(Qt::NoContextMenu);
    connect(LbCategories, &QListWidget::itemSelectionChanged, this, [this] {
        if (!fFillingCategories) LbCategoriesListBoxClick();
    });
    // The list reports the point in its viewport's coordinates, so the viewport has to map it.
    connect(LbCategories, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        PmCategories->popup(LbCategories->viewport()->mapToGlobal(point));
    });
    MiAddCategory = PmCategories->addAction(QString::fromStdString(fTexts.Text("MiAddCategory")));
    MiRemoveCategory = PmCategories->addAction(QString::fromStdString(fTexts.Text("MiRemoveCategory")));
    MiRemoveCategory->setEnabled(false);
    connect(MiAddCategory, &QAction::triggered, this, &TCollectionView::MiAddCategoryClick);
    connect(MiRemoveCategory, &QAction::triggered, this, &TCollectionView::MiRemoveCategoryClick);

    LvCollection->setViewMode(QListView::IconMode);
    LvCollection->setMovement(QListView::Static);
    LvCollection->setResizeMode(QListView::Adjust);
    LvCollection->setIconSize(QSize(CollectionTile::kIconCell, CollectionTile::kIconCell));
    LvCollection->setSpacing(kTileSpacing);
    LvCollection->setUniformItemSizes(true);
    LvCollection->setSelectionMode(QAbstractItemView::SingleSelection);
    LvCollection->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LvCollection->setDragDropMode(QAbstractItemView::DragOnly);
    LvCollection->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LvCollection->setModel(fModel);
    LvCollection->setItemDelegate(new TCollectionTileDelegate(*this, LvCollection));
    // Mouse events of an item view go to its viewport, so the filter sits there and not on the
    // list.
    LvCollection->viewport()->installEventFilter(this);
    LvCollection->OnStartDrag = [this] { LvCollectionStartDrag(); };
    // Connected after setModel, which gives the list a new selection model. An empty selection, as
    // after a model reset, is passed over and leaves fItemIndex to SetItemIndex.
    connect(LvCollection->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList selected = LvCollection->selectionModel()->selectedIndexes();
        if (!selected.isEmpty()) LvCollectionSelectItem(selected.first().row());
    });
}

TCollectionView::~TCollectionView() = default;

// The pointer changes inside the bracket, so the model is empty at the switch and EndUpdate counts
// the new collection. Inside a host's own bracket the tiles wait for the outermost EndUpdate, but
// the categories are listed at once.
void TCollectionView::SetCollection(TPresetCollection* collection) {
    BeginUpdate();
    fCollection = collection;
    EndUpdate();
    FillCategories();
}

// Only the outermost call acts. The model drops to no rows, so the list has no tile to ask for
// while the collection changes.
void TCollectionView::BeginUpdate() {
    if (fUpdateCount++ > 0) return;
    LvCollection->setUpdatesEnabled(false);
    fModel->SetCount(0);
}

void TCollectionView::EndUpdate() {
    // A call without a matching BeginUpdate is ignored, so the count never falls below zero.
    if (fUpdateCount == 0 || --fUpdateCount > 0) return;
    // The rows must exist before SetItemIndex can select one. OnSelect is therefore raised with
    // the new rows in place but before the list paints again.
    fModel->SetCount(fCollection != nullptr ? fCollection->GetCount() : 0);
    SetItemIndex(fCollection != nullptr ? 0 : -1);
    LvCollection->setUpdatesEnabled(true);
}

void TCollectionView::FillCategories() {
    fFillingCategories = true;
    // Clearing can change the selection, which would otherwise reach LbCategoriesListBoxClick and
    // alter the filter.
    LbCategories->clearSelection();
    LbCategories->clear();
    fFillingCategories = false;
    if (fCollection == nullptr) return;
    AddCategoryEntry(fTexts.Text("IDS_0"));
    TFilterManager& filters = fCollection->GetFilterManager();
    for (int32_t i = 0; i < filters.GetCount(); ++i) AddCategoryEntry(filters.GetFilter(i)->name);
    AddCategoryEntry(fTexts.Text("IDS_1"));
    SelectCurrentCategory();
}

void TCollectionView::SelectCurrentCategory() {
    if (fCollection == nullptr) return;
    const int32_t filter = fCollection->GetFilterIndex();
    // Filter -1 (all) is entry 0 and category n is entry n + 1; -2 (user) is the last entry. With
    // three categories, filter 2 gives entry 3 and -2 gives entry 4.
    SelectCategoryEntry(filter == -2 ? UserCategoryEntry() : filter + 1);
}

void TCollectionView::SetCategoriesVisible(bool visible) {
    PnCategories->setVisible(visible);
}

void TCollectionView::SetCategoryEditing(bool editing) {
    // Qt emits customContextMenuRequested only under the custom policy, so this alone decides
    // whether the menu connected in the constructor can open.
    LbCategories->setContextMenuPolicy(editing ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void TCollectionView::SetItemIndex(int32_t index) {
    // With 5 visible presets, index 9 becomes 4; with none, index 0 becomes -1. The field is set
    // before the list's selection, so the selectionChanged that follows finds its row already
    // stored and LvCollectionSelectItem does not call back here.
    fItemIndex = fCollection != nullptr ? std::min(index, fCollection->GetCount() - 1) : -1;
    const QModelIndexList selected = LvCollection->selectionModel()->selectedIndexes();
    const int listIndex = selected.isEmpty() ? -1 : selected.first().row();
    if (listIndex != fItemIndex) {
        const QModelIndex item = fModel->index(fItemIndex, 0);
        if (item.isValid())
            LvCollection->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        else
            LvCollection->selectionModel()->clearSelection();
    }
    if (!IsUpdating()) LvCollection->viewport()->update();
    if (OnSelect) OnSelect(*this);
}

// The caller owns the result until it hands it on, as LvCollectionStartDrag does to its QDrag.
QMimeData* TCollectionView::MakeDragData(int32_t index) {
    auto* data = new QMimeData;
    data->setData(kPresetMimeType, QByteArray::number(index));
    return data;
}

// Text that is not a number and negative numbers both give -1. There is no upper bound here, so
// the receiver has to compare the index with its collection's count.
int32_t TCollectionView::DraggedIndex(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(kPresetMimeType)) return -1;
    bool ok = false;
    const int index = data->data(kPresetMimeType).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

// Runs before the list handles the press, so fItemIndex is already the pressed tile when a drag
// starts. Pressing the selected tile raises OnSelect again; a press between tiles changes nothing
// here.
void TCollectionView::LvCollectionMouseDown(const QPoint& point) {
    for (int row = 0; row < fModel->rowCount(); ++row) {
        const QRect bounds = LvCollection->visualRect(fModel->index(row, 0));
        // Edges included: the right and bottom edge too.
        if (bounds.adjusted(0, 0, 1, 1).contains(point)) {
            SetItemIndex(row);
            return;
        }
    }
}

void TCollectionView::LvCollectionSelectItem(int32_t row) {
    // Stops the echo of a selection that SetItemIndex itself has made.
    if (row != fItemIndex) SetItemIndex(row);
}

void TCollectionView::LvCollectionStartDrag() {
    if (fItemIndex < 0) return;
    if (OnStartDrag) OnStartDrag(*this);
    // The drag runs an event loop in exec and Qt may delete the object, so the QPointer is tested
    // before the target is read.
    QPointer<QDrag> drag = new QDrag(LvCollection);
    drag->setMimeData(MakeDragData(fItemIndex));
    // The tile itself follows the pointer, held by its middle.
    const QRect tile = LvCollection->visualRect(fModel->index(fItemIndex, 0));
    if (tile.isValid()) {
        drag->setPixmap(LvCollection->viewport()->grab(tile));
        // A tile of 90 by 118 pixels is held at (45, 59).
        drag->setHotSpot(QPoint(tile.width() / 2, tile.height() / 2));
    }
    drag->exec(Qt::CopyAction);
    QObject* target = drag ? drag->target() : nullptr;
    const auto* widget = qobject_cast<const QWidget*>(target);
    // Without a target widget the point stays (0, 0), so a handler must look at target first.
    const QPoint point = widget != nullptr ? widget->mapFromGlobal(QCursor::pos()) : QPoint();
    if (OnEndDrag) OnEndDrag(*this, target, point);
}

void TCollectionView::LbCategoriesListBoxClick() {
    if (fCollection == nullptr) return;
    const int entry = SelectedCategoryEntry();
    // Only entries between the first and the last are real categories and can be removed. With no
    // entry selected the filter stays as it is, but the bracket still rebuilds the tiles and
    // returns to the first one.
    const bool category = entry > 0 && entry < UserCategoryEntry();
    BeginUpdate();
    if (category)
        fCollection->SetFilter(entry - 1);
    else if (entry == 0)
        fCollection->SetFilter(-1);
    else if (entry == UserCategoryEntry())
        fCollection->SetFilter(-2);
    MiRemoveCategory->setEnabled(category);
    EndUpdate();
}

void TCollectionView::MiAddCategoryClick() {
    if (fCollection == nullptr || fNameDialog == nullptr) return;
    const QWidget* owner = window();
    // Centres the dialog on the top-level window: a 300 wide dialog in a 1000 wide window starts
    // at 350, which is then mapped to the screen.
    const QPoint centre(owner->width() / 2 - fNameDialog->width() / 2,
                        owner->height() / 2 - fNameDialog->height() / 2);
    const QPoint place = owner->mapToGlobal(centre);
    std::string name;
    if (!fNameDialog->Execute(&name, place.x(), place.y(), "", fTexts.Text("IDS_2"))) return;
    fCollection->GetFilterManager().AddFilter(name);
    // Lists the new category and selects the entry of the collection's current filter again.
    FillCategories();
}

void TCollectionView::MiRemoveCategoryClick() {
    if (fCollection == nullptr) return;
    const int entry = SelectedCategoryEntry();
    // The first and last entries are fixed and cannot be deleted; this also covers -1 for no
    // selection.
    if (entry < 1 || entry >= UserCategoryEntry()) return;
    BeginUpdate();
    // The filter leaves the category before the category is deleted, so it does not point at a
    // removed entry. The deleted index is entry - 1, as entry 0 has no category.
    fCollection->SetFilter(-1);
    MiRemoveCategory->setEnabled(false);
    fCollection->GetFilterManager().DeleteFilter(entry - 1, true);
    EndUpdate();
    FillCategories();
}

bool TCollectionView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LvCollection->viewport() && event->type() == QEvent::MouseButtonPress)
        LvCollectionMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
    // The press is not consumed, so the list still does its own selecting and drag detection.
    return QWidget::eventFilter(watched, event);
}

int TCollectionView::SelectedCategoryEntry() const {
    const QList<QListWidgetItem*> selected = LbCategories->selectedItems();
    return selected.isEmpty() ? -1 : LbCategories->row(selected.first());
}

int TCollectionView::UserCategoryEntry() const {
    // Holds only once FillCategories has added the last entry; an empty list gives -1.
    return LbCategories->count() - 1;
}

void TCollectionView::SelectCategoryEntry(int entry) {
    fFillingCategories = true;
    LbCategories->setCurrentRow(entry, QItemSelectionModel::ClearAndSelect);
    fFillingCategories = false;
}

void TCollectionView::AddCategoryEntry(const std::string& text) {
    auto* item = new QListWidgetItem(QString::fromStdString(text), LbCategories);
    item->setSizeHint(QSize(0, kCategoryHeight));
}
