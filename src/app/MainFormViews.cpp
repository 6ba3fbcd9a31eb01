// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include "app/MainForm.h"
#include "app/RefreshGuards.h"
#include "app/ViewModes.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "media/MediaSources.h"
#include "player/FramePlayer.h"
#include "timeline/BaseLine.h"
#include "timeline/TimeLine.h"

namespace {

using namespace ViewModes;

// A null object is no media object: dynamic_cast of null gives null.
bool IsMediaObject(Evo::IEvoShareObject* object) {
    return dynamic_cast<TMediaFile*>(object) != nullptr ||
           dynamic_cast<TMediaFileComposite*>(object) != nullptr;
}

}  // namespace

// Each refresher rebuilds only its view.
void TFrmMain::UpdateViews(bool keepFlags) {
    // Runs one refresh pass over whatever fRefresh marks as changed. With no flag set it returns
    // at once, so command states and view mode are not brought up to date either.
    TEditorRefreshFlags& flags = fEditor->fRefresh;
    if (flags.IsClear()) return;
    // Whatever made another page or title set current, the text being edited shows again.
    if (flags.fCurrentTitleSetChanged || flags.fCurrentPageChanged) EndInPlaceTextEdit();
    // Refreshers clear their flags through ClearRefreshFlag, which obeys this. With keepFlags they
    // leave them set, so a later pass does the same work again.
    fClearRefreshFlags = !keepFlags;
    fEditor->UpdateCommandStates();
    ApplyCommandStates();
    const TUpdatesOff tree(TvTreeView);
    // Pairs with EndUpdate below, as LockCanvasRedraw does with UnlockCanvasRedraw. A return added
    // in between would leave the timeline or the canvas locked.
    TlMain->BeginUpdate();
    RefreshTitleSetTabs();
    if (flags.fCurrentTitleSetChanged) RefreshTitleStructure();
    RefreshPageTabs();
    RefreshTimeline();
    LockCanvasRedraw();
    RefreshCurrentPage();
    RefreshLayerNodes(nullptr);
    // Still goes by the view mode of the pass before. If that was not the page view, the image is
    // only marked pending, and UpdateViewMode below draws it if the page view comes up now.
    if (flags.fPageImageChanged) RefreshPageImage(false);
    RefreshSelection();
    UpdateViewMode();
    if (flags.fDiscUsageChanged) RefreshDiskUsage();
    // Back to the normal state, so that a refresher called outside a pass clears its own flag.
    fClearRefreshFlags = true;
    TlMain->EndUpdate();
    UnlockCanvasRedraw();
}

void TFrmMain::ClearRefreshFlag(bool& flag) const {
    if (fClearRefreshFlags) flag = false;
}

// Rebuilt once even in a pass that keeps the other flags.
void TFrmMain::RefreshTitleStructure() {
    // Set while the tree, chapter list and tabs are filled, and taken back before the heading is
    // written.
    fSuppressEvents = true;
    RebuildTreeTop();
    if (TORBBaseLine2* const head = TlMain->GetItems(0)) head->RedrawMe();
    RefreshChapterList();
    UpdateNavigationTabs();
    FillButtonFunctionList();
    fSuppressEvents = false;
    // Reads the caption from the tab strip, so the strip must be up to date first; UpdateViews
    // refreshes it before coming here.
    LblNavigationTitle->setText(QString::fromStdString(IDS(44) + " - ") +
                                TsTitleSets->tabText(TsTitleSets->currentIndex()));
    fEditor->fRefresh.fCurrentTitleSetChanged = false;
}

// Selects the current page's tab and opens its node; in the main-menu
// context tab 0 is the scheme. A strip that holds the main page's tab alone
// (custom mode) shows it. A title set's other page nodes close.
void TFrmMain::RefreshCurrentPage() {
    TEditorRefreshFlags& flags = fEditor->fRefresh;
    if (flags.fCurrentPageChanged) {
        fSuppressEvents = true;
        TDVDPage* const page = fEditor->GetCurrentPage();
        const bool mainMenu = fEditor->IsMainMenuMode();
        if (mainMenu)
            TsPages->setCurrentIndex(page == nullptr ? 0 : std::min(1, TsPages->count() - 1));
        else if (page != nullptr)
            TsPages->setCurrentIndex(fEditor->GetCurrentPageList()->IndexOf(page));
        if (page != nullptr) {
            if (QTreeWidgetItem* const node = FindPageNode(page)) {
                // Only the siblings under the same parent close; in the main-menu context they are
                // left as they are.
                if (!mainMenu) CollapseSiblings(node->parent(), node);
                node->setExpanded(true);
            }
            FillTargetPageList();
            ApplyPageViewZoom();
            UpdatePageScrollBars();
            UpdateZoomControls();
        }
    }
    // Cleared directly and not through ClearRefreshFlag, so the flag goes even in a pass that
    // keeps the others.
    flags.fCurrentPageChanged = false;
    fSuppressEvents = false;
}

// Redraws the current page's layers and shows the result. Outside the page view the work is put
// off unless force is set; without a page neither the flag nor the pending mark changes.
void TFrmMain::RefreshPageImage(bool force) {
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (page == nullptr) return;
    if (fViewMode != kPageView && !force) {
        ClearRefreshFlag(fEditor->fRefresh.fPageImageChanged);
        // ShowViewMode looks at this when the page view comes to the front and draws then.
        fPageImagePending = true;
        return;
    }
    fPageImagePending = false;
    // Override cursors form a stack. The wait cursor is pushed only if the stack is empty, and
    // popped only if this call pushed it and a wait cursor is still on top after the redraw.
    const bool setsCursor = QApplication::overrideCursor() == nullptr;
    if (setsCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    page->fLayerSystem->Redraw();
    const QCursor* const cursor = QApplication::overrideCursor();
    if (setsCursor && cursor != nullptr && cursor->shape() == Qt::WaitCursor)
        QApplication::restoreOverrideCursor();
    ShowPageImage(page);
    ClearRefreshFlag(fEditor->fRefresh.fPageImageChanged);
}

void TFrmMain::UpdateViewMode() {
    // Must come before ShowViewMode, which reads fViewMode, as does the RefreshPageImage it may
    // call.
    fViewMode = ChooseViewMode();
    const bool pageMenu = fViewMode == kPageView && fEditor->fCanEditPage;
    MiPage->setEnabled(pageMenu);
    MiPage->menuAction()->setEnabled(pageMenu);
    ShowViewMode();
}

// A preview request wins over everything else, then the current media object decides, then whether
// the main page is hidden.
int32_t TFrmMain::ChooseViewMode() const {
    if (fPreviewRequest == kTitlePreviewRequest) return kTitlePreview;
    if (fPreviewRequest == kFilePreviewRequest) return kFilePreview;
    // Any other request that is not 0 leaves the mode as it is.
    if (fPreviewRequest != 0) return fViewMode;
    const bool mainMenu = fEditor->IsMainMenuMode();
    if (Evo::IEvoShareObject* const object = fEditor->GetCurrentMediaObject()) {
        // Files and composites show as a list in both contexts. A page list does so only within a
        // title set; in the main menu it gives the page view.
        if (IsMediaObject(object)) return kListView;
        if (mainMenu) return kPageView;
        return dynamic_cast<TDVDPageList*>(object) != nullptr ? kListView : kPageView;
    }
    if (!fEditor->fMainPageHidden) return kPageView;
    return mainMenu ? kSchemeView : kPageView;
}

void TFrmMain::ShowViewMode() {
    TDVDPage* const page = fEditor->GetCurrentPage();
    // The page view without a page is not shown as a page: it falls through to the last branch,
    // which brings the scheme forward. So does a list view whose content is neither files nor
    // pages.
    const bool showsPage = fViewMode == kPageView && page != nullptr;
    const bool showsList =
        fViewMode == kListView && (fListContent == kListMediaFiles || fListContent == kListPages);
    BtnClose->setVisible(fViewMode == kTitlePreview || fViewMode == kFilePreview);
    if (showsPage) {
        // The panel comes first and then the one to be seen in it; the scheme branch raises PnEdit
        // in the same way.
        BringToFront(PnEdit);
        BringToFront(PnEditPage);
        SetViewHeading(IDS(28) + page->fName);
        // fViewMode is the page view here, so the call draws instead of putting the image off
        // again.
        if (fPageImagePending) RefreshPageImage(false);
    } else if (showsList) {
        BringToFront(PnListView);
        if (fListContent == kListMediaFiles)
            SetViewHeading(IDS(30) + IDS(fEditor->IsMainMenuMode() ? 2 : 1));
        else
            SetViewHeading(IDS(30) + IDS(3));
    } else if (fViewMode == kTitlePreview || fViewMode == kFilePreview) {
        BringToFront(PnPreviewVideo);
        ShowNextSceneButton(fViewMode == kTitlePreview);
        SetViewHeading(IDS(29) + (fViewMode == kTitlePreview ? IDS(65) : fPreviewFileName));
        // A title preview is loaded only once its view is shown, like the pending page image.
        if (fViewMode == kTitlePreview && fTitlePreviewPending) LoadTitlePreview(false);
    } else if (fViewMode == kPageView || fViewMode == kListView || fViewMode == kSchemeView) {
        BringToFront(PnEdit);
        BringToFront(PnScheme);
        SetViewHeading(IDS(30) + IDS(25));
    }
}

// The frame enables its actions by the buttons it shows.
void TFrmMain::ShowNextSceneButton(bool show) {
    // isHidden tells the button's own state even while its parents are not shown, which isVisible
    // would not. Equal values mean there is a change to make: hidden and show both true, or both
    // false.
    if (FramePlayer->btnNextScene->isHidden() != show) return;
    FramePlayer->btnNextScene->setVisible(show);
    FramePlayer->UpdateControls();
}

void TFrmMain::SetViewHeading(const std::string& text) {
    LblViewEditHead->setText(QString::fromStdString(text));
}
