// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The timeline's layout: where the ruler, the head buttons, the container
// and the two scroll bars go, how the bars follow the rows and the ruler's
// view, and the corners that no part covers.
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/QtColor.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"

namespace {

int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// A bar of the given minimum, maximum and page size: the position goes up to
// maximum - page size.
void SetBarRange(QScrollBar& bar, int64_t minimum, int64_t maximum, int64_t page) {
    bar.setPageStep(ClampToInt(page));
    bar.setRange(ClampToInt(minimum), ClampToInt(std::max(minimum, maximum - page)));
}

// The view's share of the range in percent; an empty range is all view.
int64_t ViewPercent(int64_t view, int64_t range) {
    if (range == 0) return 100;
    constexpr int64_t kExact = INT64_MAX / 100;
    return view < kExact ? 100 * view / range : view / (range / 100);
}

bool Shown(const QWidget& widget) {
    return !widget.isHidden();
}

int BarExtent(const QWidget& widget) {
    return widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// How far the scrolled rows have moved up: by how much the first scrolling
// row slides under the last fixed one, or else how far the first shown row
// lies above the top.
int32_t HiddenAmount(const TORBLineContainer2& container) {
    const int fixed = container.FixedCount;
    if (fixed > 0) {
        const TORBBaseLine2* lastFixed = container.GetPreviosVisibleItem(fixed);
        const TORBBaseLine2* firstScrolling = container.GetNextVisibleItem(fixed - 1);
        if (lastFixed != nullptr && firstScrolling != nullptr &&
            firstScrolling->DrawRect().top < lastFixed->DrawRect().bottom)
            return lastFixed->DrawRect().bottom - firstScrolling->DrawRect().top;
    }
    const TORBBaseLine2* first = container.GetNextVisibleItem(-1);
    return first != nullptr ? std::max(0, -first->DrawRect().top) : 0;
}

// The last button takes what the division leaves, so that the buttons fill
// the head exactly.
void PlaceButtons(const std::vector<QToolButton*>& buttons, int32_t head, int height) {
    const int count = static_cast<int>(buttons.size());
    if (count == 0) return;
    const int width = head / count;
    for (int i = 0; i < count; ++i) {
        const int left = i * width;
        buttons[static_cast<size_t>(i)]->setGeometry(left, 0, i == count - 1 ? head - left : width, height);
    }
}

int32_t ShownBottom(const TORBLineContainer2& container) {
    const TORBBaseLine2* last = container.GetPreviosVisibleItem(container.GetRowCount());
    return last != nullptr ? last->DrawRect().bottom : 0;
}

// The parts of the control that no child covers, in its coordinates.
std::vector<QRect> UncoveredParts(const TORBTimeLine2& timeline) {
    std::vector<QRect> parts;
    const QWidget& vertBar = *timeline.VertBar();
    // The bar starts above the top, so below it lies the corner beside the
    // horizontal bar, or at least its last row.
    if (Shown(vertBar)) {
        const int below = vertBar.geometry().bottom() + 1;
        parts.emplace_back(vertBar.x(), below, timeline.width() - vertBar.x(), timeline.height() - below);
    }
    const int head = timeline.HeadWidth();
    const int top = timeline.Container()->y();
    if (timeline.Scale() == nullptr) parts.emplace_back(head, 0, timeline.width() - head, top);
    if (timeline.ButtonCount() == 0) parts.emplace_back(0, 0, head, top);
    return parts;
}

}  // namespace

// Layout.

void TORBTimeLine2::IsHeadChange() {
    const int32_t head = fContainer->HeadWidth;
    if (head != fLastHeadWidth || fHeadChanged) {
        fLastHeadWidth = head;
        fHeadChanged = false;
        PlaceParts(head);
    }
    SetVScrolParameter();
    fContainer->Zoom(false);
}

void TORBTimeLine2::PlaceParts(int32_t head) {
    int top = head / 3;
    if (fScale != nullptr) {
        fScale->setGeometry(head, 0, fScale->width(), fScale->MinHeight());
        top = fScale->height();
    }
    const int fullWidth = width();
    const int fullHeight = height();
    const int horzHeight = Shown(*fHorzBar) ? fHorzBar->height() : 0;
    const int vertWidth = Shown(*fVertBar) ? BarExtent(*this) : 0;
    if (Shown(*fHorzBar))
        fHorzBar->setGeometry(0, fullHeight - horzHeight, fullWidth - vertWidth, horzHeight);
    if (Shown(*fVertBar))
        fVertBar->setGeometry(fullWidth - vertWidth, fVertBar->y(), vertWidth, fullHeight - horzHeight);
    fContainer->setGeometry(0, top, fullWidth - vertWidth, fullHeight - top - horzHeight);
    if (fScale != nullptr) fScale->resize(fullWidth - vertWidth - head, fScale->height());
    PlaceButtons(fButtons, head, top);
}

void TORBTimeLine2::Relayout() {
    fHeadChanged = true;
    IsHeadChange();
}

// A bar that appears or disappears changes the layout.
void TORBTimeLine2::ShowBar(QScrollBar* bar, bool visible) {
    if (Shown(*bar) == visible) return;
    bar->setVisible(visible);
    Relayout();
}

void TORBTimeLine2::Resize() {
    Relayout();
    // A container inside an update would go on showing its old picture.
    if (fContainer->UpdateCount() > 0) fContainer->RedrawLines();
}

void TORBTimeLine2::resizeEvent(QResizeEvent* event) {
    SkinCustomControl::resizeEvent(event);
    Resize();
}

// The vertical bar.

void TORBTimeLine2::SetVScrolParameter() {
    if (fContainer == nullptr || fContainer->UpdateCount() > 0) return;
    const int count = fContainer->GetRowCount();
    int32_t hidden = 0;
    int64_t overflow = 0;
    if (count > 0 && fContainer->FixedCount < count) {
        hidden = HiddenAmount(*fContainer);
        overflow = int64_t{ShownBottom(*fContainer)} + hidden - fContainer->height();
    } else if (fShowVScrol == svAuto) {
        HideVertBar(0);
        return;
    }
    if ((overflow > 0 && fShowVScrol == svAuto) || fShowVScrol == svAlways)
        ShowVertBar(overflow);
    else
        HideVertBar(hidden);
}

void TORBTimeLine2::ShowVertBar(int64_t overflow) {
    const int64_t height = fContainer->height();
    fVertBar->setSingleStep(fContainer->LineHeight / 10);
    fVertLargeChange = fContainer->LineHeight;
    const int64_t total = overflow + height;
    const int64_t page =
        total < 1 ? int64_t{fVertBar->maximum()} + fVertBar->pageStep() : height * 100 / total;
    SetBarRange(*fVertBar, 0, overflow < 0 ? 0 : overflow + page, page);
    fContainer->ScrollPos = fVertBar->value();
    ShowBar(fVertBar, true);
}

// Rows left scrolled under a hidden bar could never be scrolled back, so
// they return by the hidden amount whenever the bar goes.
void TORBTimeLine2::HideVertBar(int32_t hidden) {
    const bool wasShown = Shown(*fVertBar);
    // Hidden first: the container ignores a hidden bar's moves.
    fVertBar->hide();
    fVertBar->setValue(0);
    fContainer->ScrollPos = 0;
    if (hidden != 0) fContainer->ChangePosY(0, fContainer->GetRowCount() - 1, hidden);
    if (wasShown) Relayout();
}

void TORBTimeLine2::SetShowVScrol(TORBTLScrollVisible value) {
    if (value == fShowVScrol) return;
    fShowVScrol = value;
    SetVScrolParameter();
}

// The horizontal bar.

void TORBTimeLine2::SetHScrolParameter() {
    if (fScale == nullptr) return;
    const int64_t range = fScale->MaxPos() - fScale->MinPos();
    const int64_t view = fScale->EndView() - fScale->StartView();
    const bool partView = fScale->StartView() != fScale->MinPos() || fScale->EndView() != fScale->MaxPos();
    fHScrollEnabled = false;
    const bool wanted = (fShowHScrol == svAuto && partView) || fShowHScrol == svAlways;
    if (wanted) {
        // An empty range gives a bar without a way to move.
        SetBarRange(*fHorzBar, 0, range == 0 ? 0 : range - view, ViewPercent(view, range));
        fHorzBar->setSingleStep(ClampToInt(std::max<int64_t>(view / 20, 1)));
        // The bar counts from the range's start, as its maximum does.
        fHorzBar->setValue(ClampToInt(fScale->StartView() - fScale->MinPos()));
    }
    fLastHScrollPos = fHorzBar->value();
    ShowBar(fHorzBar, wanted);
    fHScrollEnabled = true;
}

void TORBTimeLine2::HScrollChange() {
    if (fScale == nullptr || fContainer == nullptr || !fHScrollEnabled || fHorzBar->pageStep() == 100) return;
    const int position = fHorzBar->value();
    fScale->Scrolling(position - fLastHScrollPos, true);
    fLastHScrollPos = position;
}

void TORBTimeLine2::SetShowHScrol(TORBTLScrollVisible value) {
    if (value == fShowHScrol) return;
    fShowHScrol = value;
    SetHScrolParameter();
}

// The ruler's callbacks.

void TORBTimeLine2::ChangeArea() {
    SetHScrolParameter();
    if (fScale != nullptr && fContainer != nullptr) fContainer->Zoom(true);
}

void TORBTimeLine2::ChangeFullLine() {
    RedrawLines();
}

void TORBTimeLine2::ScrollingScale() {
    if (fContainer->GetRowCount() > 0) fContainer->Zoom(true);
}

// The move cursor holds an update open; closing it for the redraw lets the
// rows be drawn anew, and the cursor comes back over them.
void TORBTimeLine2::RedrawLines() {
    if (!fContainer->MoveCursorActive) {
        fContainer->RedrawLines();
        return;
    }
    fContainer->EndMoveCursor();
    fContainer->RedrawLines();
    fContainer->BeginMoveCursor();
}

// Enabled and skin.

// The parts go first: under a disabled parent their own setters would see
// no change.
void TORBTimeLine2::SetEnabled(bool value) {
    if (value == isEnabled()) return;
    if (fScale != nullptr) fScale->SetEnabled(value);
    // Without a ruler the container stays disabled.
    fContainer->SetEnabled(value && fScale != nullptr);
    if (fContainer->UpdateCount() > 0) fContainer->RedrawLines();
    for (QToolButton* button : fButtons) button->setEnabled(value);
    fVertBar->setEnabled(value);
    fHorzBar->setEnabled(value);
    setEnabled(value);
}

void TORBTimeLine2::SetSkinData(Skin::SkinData* skinData) {
    fContainer->SetSkinData(skinData);
    SkinCustomControl::SetSkinData(skinData);
}

void TORBTimeLine2::ChangeSkinData() {
    SkinCustomControl::ChangeSkinData();
    Relayout();
}

// Painting.

void TORBTimeLine2::paintEvent(QPaintEvent* /*event*/) {
    const QColor base = Platform::OpaqueQtColor(Platform::ColorToRGB(GetParentColor(icpBase, 0)));
    QPainter painter(this);
    for (const QRect& part : UncoveredParts(*this)) painter.fillRect(part, base);
}
