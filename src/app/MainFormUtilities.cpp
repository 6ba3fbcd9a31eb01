// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>

#include <QAbstractItemView>
#include <QUrl>

#include "app/MainForm.h"
#include "designer/DesignerUtils.h"
#include "designer/EditNameForm.h"
#include "dvd/DVDEditor.h"
#include "platform/ShellPorts.h"
#include "utils/MessageDlg.h"
#include "utils/TextHelpers.h"

namespace {

constexpr int32_t kFirstPlayVideo = 2;
constexpr int32_t kEnterName = 17;
constexpr int32_t kNotOpenedText = 99;

}  // namespace

int64_t TFrmMain::TimeToFrame(double milliseconds) {
    return ::TimeToFrame(milliseconds);
}

double TFrmMain::FrameToTime(int64_t frame) {
    return ::FrameToTime(frame);
}

std::string TFrmMain::GetTitleName() const {
    // The main menu belongs to no title set, so it gets a fixed text; without a current title set
    // the name is empty.
    if (fEditor->IsMainMenuMode()) return IDS(kFirstPlayVideo);
    const TDVDTitleSet* titleSet = fEditor->GetCurrentTitleSet();
    return titleSet != nullptr ? titleSet->fName : std::string();
}

bool TFrmMain::EditName(std::string& name, const std::string& initial) {
    if (fEditNameDialog == nullptr) return false;
    // The dialog is centred on PnEdit from side to side and its top edge sits at the panel's
    // middle. With the middle at screen x 500 and a dialog 300 wide, its left edge is 350.
    const QPoint centre = PnEdit->mapToGlobal(QPoint(PnEdit->width() / 2, PnEdit->height() / 2));
    return fEditNameDialog->Execute(&name, centre.x() - fEditNameDialog->width() / 2, centre.y(), initial,
                                    IDS(kEnterName));
}

// Lines the direct children up from left to right in the order of their present x, keeping each
// one's y. With gap 5 and widths 40 and 60 they land at x 5 and 50. Fewer than two children stay
// where they are, and a negative gap counts as 0.
void TFrmMain::ArrangeChildControls(QWidget* container, int32_t gap) {
    QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (children.size() < 2) return;
    gap = std::max(gap, 0);
    // The stable sort keeps children with the same x in their child order, so repeated calls give
    // the same result.
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    int x = gap;
    for (QWidget* child : children) {
        child->move(x, child->y());
        x += child->width() + gap;
    }
}

// Tests the first column's rectangle of each row under the view's root index. The point is in
// viewport pixels, as visualRect is; -1 means no row there, or no model.
int32_t TFrmMain::ListItemAt(const QAbstractItemView* view, int32_t x, int32_t y) {
    const QAbstractItemModel* model = view->model();
    if (model == nullptr) return -1;
    const int rows = model->rowCount(view->rootIndex());
    for (int row = 0; row < rows; ++row)
        if (view->visualRect(model->index(row, 0, view->rootIndex())).contains(x, y)) return row;
    return -1;
}

void TFrmMain::OpenUrl(const std::string& url) {
    // Must live as long as opener, which refers to it when fUrlOpener is not set.
    Platform::DesktopUrlOpener desktop;
    Platform::UrlOpener& opener = fUrlOpener != nullptr ? *fUrlOpener : desktop;
    if (opener.Open(url)) return;
    const QUrl address(QString::fromStdString(url));
    // A local file is shown to the user as a path instead of a file URL.
    const std::string shown = address.isLocalFile() ? address.toLocalFile().toStdString() : url;
    ShowMessageDlg(ZEZEVIVE::FormatString(IDS(kNotOpenedText), shown), mtInformation, MsgDlgButtons({mbOK}));
}
