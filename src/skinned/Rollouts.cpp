// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/Rollouts.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

TNCTRollout::TNCTRollout(QWidget* parent) : Skin::SkinPanel(parent) {
    // The cursor follows the mouse over the caption bar without a button held.
    setMouseTracking(true);
}

TNCTRollout::~TNCTRollout() {
    if (fHolder != nullptr) fHolder->ForgetRollout(this);
}

void TNCTRollout::SetRolloutHolder(TNCTRolloutHolder* holder) {
    if (fHolder != nullptr) fHolder->ExtractRollout(this);
    fHolder = holder;
    if (holder != nullptr) holder->InsertRollout(this);
}

int TNCTRollout::GetIndex() const {
    return fHolder != nullptr ? fHolder->GetRolloutIndex(this) : -1;
}

void TNCTRollout::SetIndex(int index) {
    if (fHolder != nullptr) fHolder->SetRolloutIndex(this, index);
}

void TNCTRollout::SetBoldHeader(bool bold) {
    fBoldHeader = bold;
    ChangeSkinData();
}

int32_t TNCTRollout::GetSkinData() {
    const int32_t index = Skin::SkinPanel::GetSkinData();
    SetCaptionBold(fBoldHeader);
    return index;
}

void TNCTRollout::SetRollUpState(bool rolledUp) {
    Skin::SkinPanel::SetRollUpState(rolledUp);
    update();
}

void TNCTRollout::MoveTo(QWidget* parent) {
    // setParent hides the widget through setVisible; that is no change of ours.
    fMoving = true;
    setParent(parent);
    fMoving = false;
    // Without a parent it would show as a window of its own.
    if (parent != nullptr) setVisible(WillBeVisible);
}

void TNCTRollout::setVisible(bool visible) {
    if (!fMoving && visible != WillBeVisible) {
        WillBeVisible = visible;
        if (fHolder != nullptr) fHolder->OnRolloutChange(this);
    }
    Skin::SkinPanel::setVisible(visible);
}

void TNCTRollout::resizeEvent(QResizeEvent* event) {
    Skin::SkinPanel::resizeEvent(event);
    // A resize held back while hidden arrives as the roll-out shows, when a
    // new geometry would reach neither it nor its layout; the holder
    // re-stacks once it shows instead.
    if (fHolder != nullptr && isVisible()) fHolder->OnRolloutChange(this);
}

void TNCTRollout::mouseMoveEvent(QMouseEvent* event) {
    Skin::SkinPanel::mouseMoveEvent(event);
    setCursor(event->position().y() < kCaptionHeight ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

TNCTRolloutHolder::TNCTRolloutHolder(QWidget* parent)
    : QWidget(parent),
      fPanel(new Skin::SkinCustomControl(this)),
      fScrollBar(new QScrollBar(Qt::Vertical, this)) {
    fScrollBar->setCursor(Qt::PointingHandCursor);
    fScrollBar->setEnabled(false);
    ApplyScrollRange();
    connect(fScrollBar, &QScrollBar::valueChanged, this,
            [this](int position) { fPanel->move(0, -position); });
    LayOut();
}

TNCTRolloutHolder::~TNCTRolloutHolder() {
    // The roll-outs on the inner panel go with it; none may call back.
    for (TNCTRollout* rollout : fRollouts) rollout->fHolder = nullptr;
    fRollouts.clear();
}

void TNCTRolloutHolder::InsertRollout(TNCTRollout* rollout) {
    if (rollout == nullptr) return;
    if (rollout->fHolder != nullptr && rollout->fHolder != this) rollout->fHolder->ExtractRollout(rollout);
    if (GetRolloutIndex(rollout) < 0) fRollouts.push_back(rollout);
    rollout->fHolder = this;
    rollout->MoveTo(fPanel);
    UpdateRollouts();
}

void TNCTRolloutHolder::ExtractRollout(TNCTRollout* rollout) {
    if (ForgetRollout(rollout)) rollout->MoveTo(parentWidget());
}

bool TNCTRolloutHolder::ForgetRollout(TNCTRollout* rollout) {
    const auto found = std::find(fRollouts.begin(), fRollouts.end(), rollout);
    if (found == fRollouts.end()) return false;
    fRollouts.erase(found);
    rollout->fHolder = nullptr;
    UpdateRollouts();
    return true;
}

bool TNCTRolloutHolder::SetRolloutIndex(TNCTRollout* rollout, int index) {
    const int from = GetRolloutIndex(rollout);
    if (from < 0 || index < 0 || index >= RolloutCount()) return false;
    fRollouts.erase(fRollouts.begin() + from);
    fRollouts.insert(fRollouts.begin() + index, rollout);
    UpdateRollouts();
    update();
    return true;
}

int TNCTRolloutHolder::GetRolloutIndex(const TNCTRollout* rollout) const {
    const auto found = std::find(fRollouts.begin(), fRollouts.end(), rollout);
    return found == fRollouts.end() ? -1 : static_cast<int>(found - fRollouts.begin());
}

TNCTRollout* TNCTRolloutHolder::GetRollout(int index) const {
    return index >= 0 && index < RolloutCount() ? fRollouts[static_cast<size_t>(index)] : nullptr;
}

void TNCTRolloutHolder::BeginUpdate() {
    ++fUpdateCount;
}

void TNCTRolloutHolder::EndUpdate() {
    if (fUpdateCount <= 0) return;
    --fUpdateCount;
    UpdateRollouts();
}

void TNCTRolloutHolder::OnRolloutChange(TNCTRollout* /*sender*/) {
    if (!fStacking && fUpdateCount < 1) UpdateRollouts();
}

void TNCTRolloutHolder::SetSkinData(Skin::SkinData* skinData) {
    fPanel->SetSkinData(skinData);
}

void TNCTRolloutHolder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void TNCTRolloutHolder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Roll-outs resized while the holder was hidden told it nothing.
    OnRolloutChange(nullptr);
}

void TNCTRolloutHolder::LayOut() {
    fScrollBar->setGeometry(width() - kScrollBarWidth, 0, kScrollBarWidth, height());
    fPanel->resize(std::max(0, width() - kScrollBarWidth), fPanel->height());
    UpdateRollouts();
}

void TNCTRolloutHolder::UpdateRollouts() {
    fStacking = true;
    const int rolloutWidth = std::max(0, width() - kScrollBarWidth - 1);
    int content = height();
    int y = 0;
    for (TNCTRollout* rollout : fRollouts) {
        if (!rollout->WillBeVisible) continue;
        rollout->setGeometry(0, y, rolloutWidth, rollout->height());
        content = std::max(content, y + rollout->height());
        y += rollout->height() + 1;
    }
    fPanel->resize(fPanel->width(), content);
    fStacking = false;
    // Every stacking, not only a change of the panel's size: the page
    // follows the holder's height too.
    OnPanelResize();
}

void TNCTRolloutHolder::OnPanelResize() {
    if (fPanel->height() > height()) {
        fScrollBar->setEnabled(true);
        fScrollMax = fPanel->height();
        fScrollPageSize = height();
        ApplyScrollRange();
        fPanel->move(0, -fScrollBar->value());
    } else {
        fScrollBar->setValue(0);
        fScrollPageSize = 0;
        fScrollMax = 0;
        ApplyScrollRange();
        fScrollBar->setEnabled(false);
        fPanel->move(0, 0);
    }
}

void TNCTRolloutHolder::ApplyScrollRange() {
    // Qt's range ends where the last page starts.
    fScrollBar->setRange(0, std::max(0, fScrollMax - fScrollPageSize));
    fScrollBar->setPageStep(fScrollPageSize);
}
