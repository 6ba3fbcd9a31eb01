// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The controls in a line's header column, their layout against the row and
// the update bracket that defers it.
#include <QRegion>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "timeline/Line.h"

using Platform::RECT;

namespace {

// The dynamic property through which a header control knows its line.
constexpr const char* kLineProperty = "tessalyLine";

}  // namespace

// The control arrives with a position relative to the line, and the last drawn rect is added to
// turn it into the parent's coordinates. The returned index is a place in the list, so it shifts
// when an earlier control is deleted.
int TORBLine2::AddControl(QWidget* control) {
    control->hide();
    fControls.emplace_back(control);
    if (Parent() != nullptr) control->setParent(Parent());
    const RECT last = LastDrawRect();
    // SetControlPos answers false when it has shown the control, but it does not look at the
    // line's Visible; that is applied here.
    if (Updating == 0 && !SetControlPos(control, control->x() + last.left, control->y() + last.top,
                                        control->width(), control->height(), true, last))
        control->setVisible(Visible() && Expanded);
    control->setProperty(kLineProperty, QVariant::fromValue(static_cast<void*>(this)));
    control->setEnabled(Enabled());
    AppearanceChanged = true;
    RedrawMe();
    return GetControlCount() - 1;
}

// Later controls move down by one index. Without destroy the widget lives on and only leaves the
// list.
void TORBLine2::DeleteControl(int index, bool destroy) {
    if (index < 0 || index >= GetControlCount()) return;
    if (destroy) delete fControls[static_cast<size_t>(index)].data();
    fControls.erase(fControls.begin() + index);
}

void TORBLine2::ClearControls(bool destroy) {
    if (destroy)
        for (auto it = fControls.rbegin(); it != fControls.rend(); ++it) delete it->data();
    fControls.clear();
}

QWidget* TORBLine2::GetControl(int index) const {
    if (index < 0 || index >= GetControlCount()) return nullptr;
    return fControls[static_cast<size_t>(index)].data();
}

// The position is relative to the line, and a negative width or height keeps the control's present
// size. True means that the control ended up hidden; false also stands for an index without a
// control.
bool TORBLine2::SetControlPos(int index, int32_t x, int32_t y, int32_t width, int32_t height) {
    QWidget* control = GetControl(index);
    if (control == nullptr) return false;
    if (width < 0) width = control->width();
    if (height < 0) height = control->height();
    return SetControlPos(control, x + LastDrawRect().left, y + LastDrawRect().top, width, height, true,
                         DrawRect());
}

bool TORBLine2::SetControlPos(QWidget* control, int32_t x, int32_t y, int32_t width, int32_t height,
                              bool notify, const RECT& reference) {
    // Cuts the control at the row's bottom. With the row at 100 and 30 high, a control at 110 that
    // is 40 high is cut to 20.
    if (y + height - reference.top > DrawHeight()) height = std::max(DrawHeight() - (y - reference.top), 0);
    const bool mayGrow =
        x + width > HeadWidth && (HeadStyle == lhtAuto || HeadStyle == lhtAll) && OnHeadWidthChange;
    // A column that may not grow cuts the control at its edge: with a HeadWidth of 120, a control
    // at 100 that is 50 wide becomes 20 wide.
    if (x + width > HeadWidth && !mayGrow) width = std::max(HeadWidth - x, 0);
    // The part above the fixed area stays hidden behind it.
    if (y < fFixedHeight && fFixedHeight < y + height)
        control->setMask(QRegion(0, fFixedHeight - y, width, height - (fFixedHeight - y)));
    else if (control->y() < fFixedHeight && fFixedHeight < control->y() + control->height())
        control->clearMask();
    const QWidget* parent = Parent();
    const bool shown =
        y + height > fFixedHeight && (parent == nullptr || parent->height() >= y) &&
        (parent == nullptr || (parent->height() >= DrawRect().top && DrawRect().bottom >= fFixedHeight)) &&
        Updating == 0 && Expanded;
    control->setVisible(shown);
    control->setGeometry(x, y, width, height);
    if (!RowPicture.isNull()) control->update();
    // Reported last, when the control already has its new geometry. The value is the width the
    // column would need: 100 + 50 = 150.
    if (mayGrow && notify) OnHeadWidthChange(x + width);
    return !shown;
}

void TORBLine2::SetVisibleControl(bool visible) {
    // Only the fact of a request is kept, not the wanted value. EndUpdate works from the line's
    // visibility at that time.
    if (Updating != 0) {
        fPendingControlVisibility = true;
        return;
    }
    for (const auto& control : fControls)
        if (control) control->setVisible(visible && Expanded);
}

// Moves the controls by the distance between the new rect and the last one, so they keep their
// offset in the row. From top 100 to 60, a control at 105 goes to 65.
void TORBLine2::SetViewRect(const RECT& rect) {
    if (!Expanded || !Visible()) return;
    const bool inView =
        Parent() == nullptr || (Parent()->height() >= rect.top && rect.bottom >= fFixedHeight);
    if (Updating != 0) {
        fPendingLayout = true;
        return;
    }
    // The last rect is left as it was, because the controls have not moved. When the row comes
    // back into view, the difference covers the whole way.
    if (!inView) {
        SetVisibleControl(false);
        return;
    }
    const int32_t dx = rect.left - LastDrawRect().left;
    const int32_t dy = rect.top - LastDrawRect().top;
    for (const auto& control : fControls)
        if (control)
            SetControlPos(control, control->x() + dx, control->y() + dy, control->width(), control->height(),
                          false, rect);
    SetLastDrawRect(rect);
}

void TORBLine2::ChangeHeadWidth(int32_t width) {
    if (width == HeadWidth) return;
    AppearanceChanged = true;
    HeadWidth = width;
    for (const auto& selection : fSelections) selection->SetHeaderWidth(width - Indent);
    // Controls are cut to the new width but not widened again when the column grows. One at 80
    // that is 60 wide shrinks to 20 in a column of 100.
    for (const auto& control : fControls)
        if (control && control->x() + control->width() > width)
            control->resize(std::max(width - control->x(), 0), control->height());
}

void TORBLine2::BeginUpdate() {
    TORBBaseLine2::BeginUpdate();
    fShownAtBeginUpdate = Visible() && Expanded;
    fPendingLayout = false;
}

void TORBLine2::EndUpdate() {
    // The base call comes first, because SetViewRect and SetVisibleControl merely note their work
    // as pending while Updating is not 0.
    TORBBaseLine2::EndUpdate();
    const RECT rect{Indent, DrawRect().top, DrawRect().right, DrawRect().bottom};
    if (Expanded && LastDrawRect() != DrawRect() && fPendingLayout) {
        SetViewRect(rect);
    } else if (fPendingFixedHeight) {
        fPendingFixedHeight = false;
        SetViewRect(rect);
    }
    if (fPendingControlVisibility) {
        fPendingControlVisibility = false;
        SetViewRect(rect);
        // SetViewRect returns early for a hidden or closed line, so a line that went out of sight
        // during the bracket needs this call to hide its controls.
        if ((Visible() && Expanded) != fShownAtBeginUpdate) SetVisibleControl(Visible());
    }
    AppearanceChanged = true;
}
