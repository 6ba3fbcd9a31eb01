// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/SelectPresetForm.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>

#include "designer/CollectionView.h"
#include "designer/PresetCollection.h"
#include "skinned/FormShadow.h"
#include "utils/MessageDlg.h"
#include "utils/SkinModule.h"

namespace {

// Shows a preset list above a strip with two buttons and runs it as a modal dialog on one
// collection at a time. The constructor builds, places and wires the widgets once; Execute then
// hands a collection to the list, blocks in exec() and takes the collection away again. The
// buttons and a double click all end in done(), and Execute turns mrOk into the list's index and
// other results into -1.
constexpr QSize kClientSize(648, 408);
constexpr int kControlsHeight = 35;
constexpr QSize kButtonSize(105, 23);
constexpr int kMargin = 8;
constexpr int kButtonsGap = 6;

// Watches the list for double clicks, on a tile or not.
class DoubleClicks : public QObject {
public:
    // The form is also the QObject parent, so it deletes the filter and nobody else has to keep
    // the pointer.
    explicit DoubleClicks(TFrmSelectPreset& form) : QObject(&form), fForm(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) fForm.CollectionViewLvCollectionDblClick();
        // The base filter returns false, so the list still receives the double click after the
        // form has been told to close.
        return QObject::eventFilter(watched, event);
    }

private:
    TFrmSelectPreset& fForm;
};

}  // namespace

TFrmSelectPreset::TFrmSelectPreset(QWidget* mainForm)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      CollectionView(new TCollectionView(this)),
      PnDlgControls(new QWidget(this)),
      Bv1(new QFrame(PnDlgControls)),
      BtnOK(new QPushButton(PnDlgControls)),
      BtnUseDefault(new QPushButton(PnDlgControls)),
      FormShadow(new TNCTFormShadow(this)),
      fMainForm(mainForm),
      fTexts("TFrmSelectPreset") {
    setFixedSize(kClientSize);
    setWindowTitle(QString::fromStdString(fTexts.Text("Caption")));
    CollectionView->setGeometry(0, 0, kClientSize.width(), kClientSize.height() - kControlsHeight);
    PnDlgControls->setGeometry(0, kClientSize.height() - kControlsHeight, kClientSize.width(),
                               kControlsHeight);
    Bv1->setFrameShape(QFrame::HLine);
    Bv1->setFrameShadow(QFrame::Sunken);
    Bv1->setGeometry(0, 0, kClientSize.width(), 2);
    // (35 - 23) / 2 + 1 = 7: with the 2-pixel line at the top of the strip, 5 pixels stay free
    // above the button and 5 below it.
    const int top = (kControlsHeight - kButtonSize.height()) / 2 + 1;
    // Placed from the right edge: 648 - 8 - 105 = 535 here, then 535 - 6 - 105 = 424 for BtnOK.
    const QPoint useDefault(kClientSize.width() - kMargin - kButtonSize.width(), top);
    BtnUseDefault->setGeometry(QRect(useDefault, kButtonSize));
    BtnOK->setGeometry(QRect(useDefault - QPoint(kButtonsGap + kButtonSize.width(), 0), kButtonSize));
    BtnOK->setText(QString::fromStdString(fTexts.Text("BtnOK")));
    BtnUseDefault->setText(QString::fromStdString(fTexts.Text("BtnUseDefault")));
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnUseDefault, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Mouse events of a scrolling view arrive at its viewport, so a filter on LvCollection itself
    // would not see the double clicks.
    CollectionView->LvCollection->viewport()->installEventFilter(new DoubleClicks(*this));
    FormShadow->SetSkinDataName("FormNoShadow");
    if (::SkinData != nullptr) FormShadow->SetSkinData(&::SkinData->GlobalSkinData);
}

int32_t TFrmSelectPreset::Execute(TPresetCollection* collection, int32_t selectedIndex) {
    if (collection == nullptr || collection->GetCount() == 0) return -1;
    CollectionView->SetCollection(collection);
    // The index refers to the tiles of this collection, so it is set after the collection.
    CollectionView->SetItemIndex(selectedIndex);
    CollectionView->SetCategoriesVisible(collection->GetFilterManager().GetCount() > 0);
    CentreOnMainForm();
    const int32_t result = exec() == mrOk ? CollectionView->ItemIndex() : -1;
    // The form outlives the call and must not keep the caller's collection. The index is read
    // before this, while the list still has its tiles.
    CollectionView->SetCollection(nullptr);
    return result;
}

void TFrmSelectPreset::CollectionViewLvCollectionDblClick() {
    done(mrOk);
}

void TFrmSelectPreset::CentreOnMainForm() {
    // fMainForm is a QPointer, so it also reads null once the main window has been deleted.
    if (fMainForm == nullptr) return;
    const QRect main = fMainForm->frameGeometry();
    move(main.left() + (main.width() - width()) / 2, main.top() + (main.height() - height()) / 2);
}
