// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "app/EventHook.h"
#include "app/MainForm.h"
#include "app/RefreshGuards.h"
#include "designer/PageCanvas.h"
#include "designer/PropertyRollouts.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "evo/EvoLayers.h"
#include "media/TimeConversions.h"
#include "skinned/Rollouts.h"

using Flag = TEditorRefreshFlags::TFlag;

namespace {

// fActionTypes.
constexpr int32_t kNoAction = 0;
constexpr int32_t kPlayAction = 1;
constexpr int32_t kGotoPageAction = 2;
// One item for each role text, Items0 to Items7; role n of a button's type is shown by item n - 1.
constexpr int kRoleCount = 8;

// Captions at the left, boxes beside them, one row each under the caption bar.
constexpr int kLeft = 8;
constexpr int kCaptionWidth = 78;
// The boxes start where the captions end: 8 + 78 = 86.
constexpr int kBoxLeft = kLeft + kCaptionWidth;
constexpr int kBoxWidth = 140;
constexpr int kRowHeight = 26;
// Four pixels less than a row, 22 of 26, keep boxes in neighbouring rows apart.
constexpr int kBoxHeight = kRowHeight - 4;
constexpr int kGap = 2;

// Rows count from 0. The integer quarter of a row, 26 / 4 = 6, is the margin under the caption
// bar, so row 1 starts 6 + 26 = 32 pixels below it.
int RowTop(int row) {
    return Skin::SkinPanel::kCaptionHeight + kRowHeight / 4 + row * kRowHeight;
}

// RowTop(rows) is the top of the first row that is no longer there, which is the bottom of the
// last one; the same 6-pixel margin follows it. Two rows need 6 + 52 + 6 = 64 pixels below the
// caption bar. The width stays as it is.
void FitRows(TNCTRollout* rollout, int rows) {
    rollout->resize(rollout->width(), RowTop(rows) + kRowHeight / 4);
}

// Reports when its open list closes; a box hidden with its window, also
// while the window goes, reports nothing.
class TCloseUpComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnCloseUp;

    void hidePopup() override {
        // Read before the base call, which closes the list; read afterwards, a real close would
        // look as if no list had been open.
        const bool open = view()->window()->isVisible();
        QComboBox::hidePopup();
        if (open && OnCloseUp) OnCloseUp();
    }
};

// The parent owns the new box, and the rectangle is in the parent's coordinates, so a box inside a
// panel is placed from the panel's corner.
template <class Box = QComboBox>
Box* NamedBox(QWidget* parent, const char* name, const QRect& at) {
    auto* box = new Box(parent);
    box->setObjectName(name);
    box->setGeometry(at);
    return box;
}

void Caption(QWidget* parent, const std::string& text, int top) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setGeometry(kLeft, top, kCaptionWidth, kBoxHeight);
}

// -1, which leaves a box without an item, for what the list does not hold.
template <class T>
int IndexIn(const std::vector<T>& list, const T& value) {
    // The first match wins when the list holds a value twice.
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Turns an index the box has no item for into -1, so that the box shows no choice instead of being
// asked for a missing item.
int ItemOf(int index, const QComboBox* box) {
    return index >= 0 && index < box->count() ? index : -1;
}

}  // namespace

// The function box of user buttons and the role box of structure buttons
// share their place, as do the start-time and target panels below them.
void TFrmMain::CreateFunctionRollout() {
    // This row has no caption, so its box also takes the caption's width: 78 + 140 = 218 pixels.
    const QRect first(kLeft, RowTop(0), kCaptionWidth + kBoxWidth, kBoxHeight);
    CbxBtnFunction = NamedBox(RlBtnFunction, "CbxBtnFunction", first);
    CbxBtnSysFunction = NamedBox(RlBtnFunction, "CbxBtnSysFunction", first);
    // The role is for display only: the box stays disabled and no change handler is connected to
    // it.
    CbxBtnSysFunction->setEnabled(false);
    CbxBtnSysFunction->setVisible(false);
    for (int role = 0; role < kRoleCount; ++role)
        CbxBtnSysFunction->addItem(
            QString::fromStdString(SiLang.Text("CbxBtnSysFunction.Items" + std::to_string(role))));
    const QRect panel(0, RowTop(1), kBoxLeft + kBoxWidth, kBoxHeight);
    const QRect box(kBoxLeft, 0, kBoxWidth, kBoxHeight);
    PnBtnPlayStartTime = new QWidget(RlBtnFunction);
    PnBtnPlayStartTime->setObjectName("PnBtnPlayStartTime");
    PnBtnPlayStartTime->setGeometry(panel);
    Caption(PnBtnPlayStartTime, SiLang.Text("LblBtnPlayStartTime"), 0);
    // The close button beside the field ends the preview the time was picked in.
    const QRect field = box.adjusted(0, 0, -(kBoxHeight + kGap), 0);
    EdBtnPlayStartTime = NamedBox<QLineEdit>(PnBtnPlayStartTime, "EdBtnPlayStartTime", field);
    // The time is only shown here; the Show methods below write it.
    EdBtnPlayStartTime->setEnabled(false);
    auto* closeButton = NamedBox<QToolButton>(PnBtnPlayStartTime, "BtnEditStartTimeClose",
                                              QRect(field.right() + 1 + kGap, 0, kBoxHeight, kBoxHeight));
    closeButton->setText(QString::fromStdString(SiLang.Text("BtnEditStartTimeClose")));
    closeButton->setToolTip(closeButton->text());
    closeButton->setAutoRaise(true);
    closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(closeButton, &QToolButton::clicked, this, &TFrmMain::BtnCloseClick);
    PnBtnTargetPage = new QWidget(RlBtnFunction);
    PnBtnTargetPage->setObjectName("PnBtnTargetPage");
    PnBtnTargetPage->setGeometry(panel);
    Caption(PnBtnTargetPage, SiLang.Text("LblBtnTargetPage"), 0);
    CbxBtnTargetPage = NamedBox(PnBtnTargetPage, "CbxBtnTargetPage", box);
    FitRows(RlBtnFunction, 2);
    // currentIndexChanged also fires when code sets the index, so the handlers rely on
    // fSuppressEvents to tell a user's choice from a refresh.
    connect(CbxBtnFunction, &QComboBox::currentIndexChanged, this, [this] { CbxBtnFunctionChange(); });
    connect(CbxBtnTargetPage, &QComboBox::currentIndexChanged, this, [this] { CbxBtnTargetPageChange(); });
}

void TFrmMain::CreateActionsRollout() {
    // The rows hold the addresses of the form's box members, because the loop below is what
    // creates the boxes and fills those members in.
    const struct {
        QComboBox** box;
        const char* name;
        const char* caption;
        void (TFrmMain::*change)();
    } rows[] = {
        {&CbxBtnActionLeft, "CbxBtnActionLeft", "LblBtnActionLeft", &TFrmMain::CbxBtnActionLeftChange},
        {&CbxBtnActionUp, "CbxBtnActionUp", "LblBtnActionUp", &TFrmMain::CbxBtnActionUpChange},
        {&CbxBtnActionRight, "CbxBtnActionRight", "LblBtnActionRight", &TFrmMain::CbxBtnActionRightChange},
        {&CbxBtnActionDown, "CbxBtnActionDown", "LblBtnActionDown", &TFrmMain::CbxBtnActionDownChange},
    };
    int row = 0;
    for (const auto& each : rows) {
        Caption(RlBtnActions, SiLang.Text(each.caption), RowTop(row));
        auto* box = NamedBox<TCloseUpComboBox>(RlBtnActions, each.name,
                                               QRect(kBoxLeft, RowTop(row), kBoxWidth, kBoxHeight));
        *each.box = box;
        // The handler is copied into the lambda, since the table it comes from is gone once this
        // method returns.
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, change = each.change] { (this->*change)(); });
        // Entering a box sets the link direction the canvas is repainted with, and leaving it
        // resets that direction.
        new EventHook(box, QEvent::Enter, [this, box](QEvent*) { CbxBtnActionEnter(box); });
        new EventHook(box, QEvent::Leave, [this](QEvent*) { CbxBtnActionLeave(); });
        if (each.box == &CbxBtnActionLeft) box->OnCloseUp = [this] { CbxBtnActionLeftCloseUp(); };
        ++row;
    }
    Caption(RlBtnActions, SiLang.Text("LblBtnActionKey"), RowTop(row));
    CbxBtnActionKey =
        NamedBox(RlBtnActions, "CbxBtnActionKey", QRect(kBoxLeft, RowTop(row), kBoxWidth, kBoxHeight));
    // Here row is 4, the index of the key row, so the rollout is sized for five rows.
    FitRows(RlBtnActions, row + 1);
    connect(CbxBtnActionKey, &QComboBox::currentIndexChanged, this, [this] { CbxBtnActionKeyChange(); });
}

// Fills both rollouts from the button; with null they keep what they showed before.
void TFrmMain::ShowButtonActions(TDVDButton* button) {
    if (button == nullptr) return;
    // Setting the boxes below fires their change handlers. Without this guard, merely showing a
    // button would write its values back and add history steps.
    const TSuppressEvents suppress(fSuppressEvents);
    RlBtnStyle->setVisible(ShowsButtonStyle(*button));
    // The structure bit decides which of the two boxes in the first row is visible, and each
    // method hides the other's.
    if ((button->fType & ButtonTypes::kStructureBit) == 0)
        ShowUserButtonFunction(*button);
    else
        ShowStructureButtonFunction(*button);
    const std::array<std::pair<QComboBox*, TDVDButton*>, 4> neighbours{{
        {CbxBtnActionLeft, button->GetLeftButton()},
        {CbxBtnActionUp, button->GetUpButton()},
        {CbxBtnActionRight, button->GetRightButton()},
        {CbxBtnActionDown, button->GetDownButton()},
    }};
    // A neighbour that is not in fNeighbourButtons, null included, leaves its box without an item.
    for (const auto& [box, neighbour] : neighbours)
        box->setCurrentIndex(IndexIn(fNeighbourButtons, neighbour));
    // The texts load after the controls are made.
    if (CbxBtnActionKey->count() == 0) {
        CbxBtnActionKey->addItem(QString::fromStdString(IDS(35)));
        for (int key = 0; key <= 9; ++key) CbxBtnActionKey->addItem(QString::number(key));
    }
    // Item 0 stands for no key, so items are one ahead of keys: -1 shows item 0 and key 7 shows
    // item 8. A key above 9 shows no item.
    CbxBtnActionKey->setCurrentIndex(ItemOf(button->fActionKey + 1, CbxBtnActionKey));
}

// The class of the button's action picks the panel in the second row: start time, target page or
// neither. ShowButtonActions calls this with events suppressed, which the index changes here need.
void TFrmMain::ShowUserButtonFunction(TDVDButton& button) {
    CbxBtnFunction->setVisible(true);
    CbxBtnSysFunction->setVisible(false);
    TButtonAction* const action = button.GetAction();
    // The cast of a null action gives null, so a button without an action reaches the last branch,
    // as does an action of some other class.
    if (auto* const play = dynamic_cast<TPlayAction*>(action)) {
        PnBtnTargetPage->setVisible(false);
        PnBtnPlayStartTime->setVisible(true);
        CbxBtnFunction->setCurrentIndex(IndexIn(fActionTypes, kPlayAction));
        // A play action without a source has no time to show and gets the empty-time text.
        EdBtnPlayStartTime->setText(play->GetSource() != nullptr
                                        ? QString::fromStdString(FormatTimeText(play->GetTime(), true))
                                        : QString::fromUtf8(kEmptyTime));
    } else if (auto* const go = dynamic_cast<TGotoPageAction*>(action)) {
        CbxBtnFunction->setCurrentIndex(IndexIn(fActionTypes, kGotoPageAction));
        PnBtnTargetPage->setVisible(true);
        PnBtnPlayStartTime->setVisible(false);
        CbxBtnTargetPage->setCurrentIndex(IndexIn(fTargetPages, go->GetPage()));
        // The box is shared with structure buttons, and showing one of those may have left it
        // disabled.
        CbxBtnTargetPage->setEnabled(true);
    } else {
        CbxBtnFunction->setCurrentIndex(IndexIn(fActionTypes, kNoAction));
        PnBtnTargetPage->setVisible(false);
        PnBtnPlayStartTime->setVisible(false);
    }
}

// The role shows read-only; a chapter button shows where its chapter starts,
// and the title-set page a structure button goes to is fixed.
void TFrmMain::ShowStructureButtonFunction(TDVDButton& button) {
    PnBtnTargetPage->setVisible(false);
    CbxBtnSysFunction->setVisible(true);
    CbxBtnSysFunction->setCurrentIndex(
        ItemOf(static_cast<int>(button.fType & ButtonTypes::kRoleBits) - 1, CbxBtnSysFunction));
    CbxBtnFunction->setVisible(false);
    // The whole type is compared, not just the role bits, so a further bit set in fType takes the
    // button down this branch.
    if (button.fType != ButtonTypes::kChapterButton) {
        PnBtnPlayStartTime->setVisible(false);
        auto* const go = dynamic_cast<TGotoPageAction*>(button.GetAction());
        // Only a go-to-page action has a target to show; for other actions the second row stays
        // empty.
        PnBtnTargetPage->setVisible(go != nullptr);
        if (go == nullptr) return;
        CbxBtnTargetPage->setCurrentIndex(IndexIn(fTargetPages, go->GetPage()));
        CbxBtnTargetPage->setEnabled(button.fType != ButtonTypes::kShowTitleSetPage);
        return;
    }
    PnBtnPlayStartTime->setVisible(true);
    auto* const play = dynamic_cast<TPlayAction*>(button.GetAction());
    // The time comes from GetChapterTime, not from the action's own GetTime as for user buttons.
    EdBtnPlayStartTime->setText(play != nullptr
                                    ? QString::fromStdString(FormatTimeText(GetChapterTime(play), true))
                                    : QString::fromUtf8(kEmptyTime));
}

// Replaces the selected button's action with a new one of the chosen kind. The new action starts
// with its defaults, so an earlier target page or start time does not carry over, even when the
// kind is the same.
void TFrmMain::CbxBtnFunctionChange() {
    if (fSuppressEvents) return;
    StopPreview();
    TDVDButton* const button = fEditor->GetSelectedButton();
    if (button == nullptr) return;
    const int item = CbxBtnFunction->currentIndex();
    // The item is a position in fActionTypes, not an action number, so it is checked against that
    // list and then looked up in it.
    if (item < 0 || item >= static_cast<int>(fActionTypes.size())) return;
    Evo::Ref<TButtonAction> action;
    switch (fActionTypes[static_cast<size_t>(item)]) {
        case kNoAction:
            // The reference stays null, and SetAction then receives null as the button's action.
            break;
        case kPlayAction:
            action = Evo::MakeRef<TPlayAction>();
            break;
        case kGotoPageAction:
            action = Evo::MakeRef<TGotoPageAction>();
            break;
        default:
            // Leaves before BeginHistoryStep, so that a kind not handled here adds no step.
            return;
    }
    // The change and its refresh flag lie between the two history calls, and the views update
    // after the step has ended. The other handlers keep the same order, and an early return
    // between the calls would leave the step open.
    BeginHistoryStep();
    button->SetAction(action.Get());
    fEditor->fRefresh.Set({Flag::Selection});
    EndHistoryStep();
    UpdateViews(false);
}

void TFrmMain::CbxBtnTargetPageChange() {
    if (fSuppressEvents) return;
    TDVDButton* const button = fEditor->GetSelectedButton();
    auto* const go = button != nullptr ? dynamic_cast<TGotoPageAction*>(button->GetAction()) : nullptr;
    const int item = CbxBtnTargetPage->currentIndex();
    // These checks come before StopPreview, so a choice that cannot be applied leaves a running
    // preview alone.
    if (go == nullptr || item < 0 || item >= static_cast<int>(fTargetPages.size())) return;
    StopPreview();
    BeginHistoryStep();
    // The existing action is changed in place; only its page is replaced.
    go->SetPage(fTargetPages[static_cast<size_t>(item)]);
    fEditor->fRefresh.Set({Flag::Selection});
    EndHistoryStep();
    UpdateViews(false);
}

void TFrmMain::CbxBtnActionLeftChange() {
    ChangeNeighbour(CbxBtnActionLeft, &TDVDButton::SetLeftButton);
}

void TFrmMain::CbxBtnActionUpChange() {
    ChangeNeighbour(CbxBtnActionUp, &TDVDButton::SetUpButton);
}

void TFrmMain::CbxBtnActionRightChange() {
    ChangeNeighbour(CbxBtnActionRight, &TDVDButton::SetRightButton);
}

void TFrmMain::CbxBtnActionDownChange() {
    ChangeNeighbour(CbxBtnActionDown, &TDVDButton::SetDownButton);
}

// Shared by the four direction boxes, which differ only in the setter they pass. The item is a
// position in fNeighbourButtons, so box and list must hold the same entries in the same order.
void TFrmMain::ChangeNeighbour(const QComboBox* box, void (TDVDButton::*set)(TDVDButton*)) {
    if (fSuppressEvents) return;
    StopPreview();
    TDVDButton* const button = fEditor->GetSelectedButton();
    const int item = box->currentIndex();
    if (button == nullptr || item < 0 || item >= static_cast<int>(fNeighbourButtons.size())) return;
    BeginHistoryStep();
    (button->*set)(fNeighbourButtons[static_cast<size_t>(item)]);
    fEditor->fRefresh.Set({Flag::Selection, Flag::PageImage});
    EndHistoryStep();
    UpdateViews(false);
}

// A number key belongs to one button of the page at most.
void TFrmMain::CbxBtnActionKeyChange() {
    if (fSuppressEvents) return;
    StopPreview();
    TDVDButton* const button = fEditor->GetSelectedButton();
    if (button == nullptr) return;
    // Undoes the offset of the box: item 0 gives -1 for no key and item 8 gives key 7. A box
    // without an item would give -2 and is raised to -1.
    const int32_t key = std::max(CbxBtnActionKey->currentIndex() - 1, -1);
    BeginHistoryStep();
    button->SetActionKey(key);
    // Taking the key away from another button belongs to the same history step as giving it to
    // this one, so the two changes are recorded together.
    if (const Evo::TEvoLayerList* const buttons = fEditor->GetCurrentButtons()) {
        for (int32_t i = 0; i < buttons->GetCount(); ++i) {
            auto* const other = dynamic_cast<TDVDButton*>(buttons->GetItem(i)->fContent.Get());
            // Layers whose content is not a button are skipped. With key -1 the match finds
            // buttons that have no key already, and their value stays -1.
            if (other != nullptr && other != button && other->fActionKey == key) other->SetActionKey(-1);
        }
    }
    fEditor->fRefresh.Set({Flag::Selection, Flag::PageImage});
    EndHistoryStep();
    UpdateViews(false);
}

void TFrmMain::CbxBtnActionEnter(QObject* sender) {
    const std::array<std::pair<const QObject*, char>, 4> directions{{
        {CbxBtnActionLeft, 'L'},
        {CbxBtnActionUp, 'U'},
        {CbxBtnActionRight, 'R'},
        {CbxBtnActionDown, 'D'},
    }};
    // A sender that is none of the four boxes leaves the direction as it was.
    for (const auto& [box, direction] : directions)
        if (box == sender) fHotLinkDirection = direction;
    IvMain->update();
}

void TFrmMain::CbxBtnActionLeave() {
    // 'N' is none of the four direction letters, so no link direction is marked as hot.
    fHotLinkDirection = 'N';
    IvMain->update();
}

void TFrmMain::CbxBtnActionLeftCloseUp() {
    // Only asks for a repaint; the direction set by the last enter or leave is kept.
    IvMain->update();
}
