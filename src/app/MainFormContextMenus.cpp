// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <initializer_list>
#include <span>

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include "app/MainForm.h"
#include "app/ViewModes.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayers.h"
#include "media/ClipParams.h"
#include "media/MediaSources.h"
#include "player/FramePlayer.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"

namespace {

// The form becomes the parent, so it deletes the menu, and SetCommandState can find the items by
// name in the form's object tree.
QMenu* PopupMenu(QObject* owner, const char* name) {
    auto* menu = new QMenu(qobject_cast<QWidget*>(owner));
    menu->setObjectName(name);
    return menu;
}

// A shared pop-up, such as the order or align menu, as a named item of menu.
void SubMenuItem(QMenu* menu, QMenu* sub, const char* name, const char* caption) {
    // addMenu returns the pop-up's own menu action, so the name and caption are set on the shared
    // menu itself: adding it to a second menu would rename it in both. The pop-up keeps its owner.
    QAction* const item = menu->addMenu(sub);
    item->setObjectName(name);
    item->setText(caption);
}

// The search goes through submenus too. That is needed for the drawings items, whose action
// belongs to the submenu and not directly to menu. Names not found are skipped.
void SetItemsVisible(const QMenu* menu, std::initializer_list<const char*> names, bool visible) {
    for (const char* name : names)
        if (QAction* const item = menu->findChild<QAction*>(name)) item->setVisible(visible);
}

// The separator is in the list so that it goes away together with the items below it.
constexpr auto kChapterItems = {"MiTLChapterSplit",  "MiTLCreateChapter",     "MiTLCreateChapterFileBegin",
                                "MiTLRemoveChapter", "MiTLRemoveAllChapters", "MiTLAutoChapters"};
constexpr auto kNextSceneItems = {"MiNextSceneSplit", "MiNextScene"};

// Items in order; an entry without a handler is a separator of that name.
constexpr TFrmMain::TMenuEntry kVideoItems[] = {
    {"MiTlImportVideo", "Import Video", &TFrmMain::ImportVideoClick},
    {"MiPlayFile", "Play File", &TFrmMain::MiPlayFileClick},
    {"MiTlRemoveVideo", "Remove Video", &TFrmMain::RemoveClick},
    {"MiVideoOrderSplit", nullptr, nullptr},
    {"MiMakeFirst", "Make First", &TFrmMain::MakeFirstClick},
    {"MiSendPrev", "Move Forward", &TFrmMain::SendPrevClick},
    {"MiSendNext", "Move Backward", &TFrmMain::SendNextClick},
    {"MiMakeLast", "Make Last", &TFrmMain::MakeLastClick},
    {"MiTLChapterSplit", nullptr, nullptr},
    {"MiTLCreateChapter", "Create Chapter", &TFrmMain::CreateChapterClick},
    {"MiTLCreateChapterFileBegin", "Create Chapter At File Begin", &TFrmMain::CreateChapterFileBeginClick},
    {"MiTLRemoveChapter", "Remove Chapter", &TFrmMain::RemoveChapterClick},
    {"MiTLRemoveAllChapters", "Remove All Chapters", &TFrmMain::RemoveAllChaptersClick},
    {"MiTLAutoChapters", "Auto-Chapters Wizard", &TFrmMain::AutoChaptersClick},
    {"MiNextSceneSplit", nullptr, nullptr},
};

// The object names tie these entries to the rows in ApplyCommandStates; a name changed here has to
// be changed there too, or the item stops following the editor's state.
constexpr TFrmMain::TMenuEntry kPageItems[] = {
    {"MiCreatePageMP", "New Page", &TFrmMain::AddPageClick},
    {"MiRemovePageMP", "Remove Page", &TFrmMain::RemovePageClick},
    {"MiRenamePageMP", "Rename Page", &TFrmMain::RenamePageClick},
    {"MiPageAddSplit", nullptr, nullptr},
    {"MiPageAddMenuButton", "Add Menu Button", &TFrmMain::AddButtonClick},
};

// The first three use the same handlers as the Page menu but need no selecting step, since
// ChooseContextMenu offers this menu when the background is already selected. The closing
// separator stands above the drawings submenu added afterwards.
constexpr TFrmMain::TMenuEntry kBackgroundItems[] = {
    {"MiBkgSetFill", "Set Filling", &TFrmMain::BgFillClick},
    {"MiBkgSetImage", "Set Image", &TFrmMain::ImageClick},
    {"MiBkgSetVideo", "Set Video Form File", &TFrmMain::VideoFileClick},
    {"MiBkgStyleSplit", nullptr, nullptr},
    {"MiBkgCopyStyle", "Copy Style", &TFrmMain::CopyStyleClick},
    {"MiBkgPasteStyle", "Paste Style", &TFrmMain::PasteStyleClick},
    {"MiBgAddLayerSplit", nullptr, nullptr},
};

// The separators before Edit Text and the chapter items share a row with their item in
// ApplyCommandStates, so each pair is shown or hidden together.
constexpr TFrmMain::TMenuEntry kButtonItems[] = {
    {"MiBtnAsImage", "Set Image", &TFrmMain::ImageClick},
    {"MiSetAsVideo", "Set Video From File", &TFrmMain::VideoFileClick},
    {"MiBtnAsText", "Set Text", &TFrmMain::RbBtnStyleTextClick},
    {"MiBtnEditTextSplit", nullptr, nullptr},
    {"MiBtnEditText", "Edit Text", &TFrmMain::EditTextClick},
    {"MiBtnCopyStyle", "Copy Style", &TFrmMain::CopyStyleClick},
    {"MiBtnPasteStyle", "Paste Style", &TFrmMain::PasteStyleClick},
    {"MiBtnRemoveChapterSplit", nullptr, nullptr},
    {"MiBtnAutoChapters", "Auto-Chapters Wizard", &TFrmMain::AutoChaptersClick},
    {"MiBtnRemoveChapter", "Remove Chapter", &TFrmMain::RemoveChapterClick},
    {"MiBtnAddLayerSplit", nullptr, nullptr},
};

// Ends in a separator because the order and align submenus are added below it.
constexpr TFrmMain::TMenuEntry kLayerItems[] = {
    {"MiCut", "Cut", &TFrmMain::CutClick},       {"MiCopy", "Copy", &TFrmMain::CopyClick},
    {"MiPaste", "Paste", &TFrmMain::PasteClick}, {"MiDelete", "Delete", &TFrmMain::RemoveClick},
    {"MiLayersOrderSplit", nullptr, nullptr},
};

constexpr TFrmMain::TMenuEntry kTitleSetItems[] = {
    {"MiCreateTSM", "Create Title", &TFrmMain::CreateTSClick},
    {"MiRemoveTSM", "Remove Title", &TFrmMain::RemoveTSClick},
    {"MiRenameTitleSet", "Rename", &TFrmMain::RenameTitleSetClick},
};

}  // namespace

// Builds the pop-ups once; later only the visibility, state and captions of their items change.
// Items appear in the order of the calls, so each table must be added before the submenu that
// belongs under it. PmOrder and PmAlign have to exist by now, as PmLayers takes them in as
// submenus.
void TFrmMain::CreateContextMenus() {
    PmVideo = PopupMenu(this, "PmVideo");
    AddMenuItems(PmVideo, kVideoItems);
    // Kept in a member because ShowVideoMenuItems changes its caption each time it prepares the
    // menu. It follows the table directly and so lands under MiNextSceneSplit.
    MiNextScene = AddMenuItem(PmVideo, "MiNextScene", IDS(93).c_str(), &TFrmMain::MiNextSceneClick);
    PmPages = PopupMenu(this, "PmPages");
    AddMenuItems(PmPages, kPageItems);
    AddDrawingsMenu(PmPages, "MiPageAddLayer");
    PmBackground = PopupMenu(this, "PmBackground");
    AddMenuItems(PmBackground, kBackgroundItems);
    AddDrawingsMenu(PmBackground, "MiBgAddLayer");
    PmButtons = PopupMenu(this, "PmButtons");
    AddMenuItems(PmButtons, kButtonItems);
    AddDrawingsMenu(PmButtons, "MiBtnAddLayer");
    PmLayers = PopupMenu(this, "PmLayers");
    AddMenuItems(PmLayers, kLayerItems);
    SubMenuItem(PmLayers, PmOrder, "MiOrder", "Order");
    SubMenuItem(PmLayers, PmAlign, "MiAlign", "Align");
    AddMenuItem(PmLayers, "MiRenameL", "Rename", &TFrmMain::RenameLayerClick);
    PmNewLayers = PopupMenu(this, "PmNewLayers");
    AddDrawingItems(PmNewLayers, "MiNl");
    PmTitleSets = PopupMenu(this, "PmTitleSets");
    AddMenuItems(PmTitleSets, kTitleSetItems);
    PmBackgroundMusic = PopupMenu(this, "PmBackgroundMusic");
    AddMenuItem(PmBackgroundMusic, "MiBrowseAudioFile", "Select File", &TFrmMain::SelectClipMusic);
    AddMenuItem(PmBackgroundMusic, "MiSetDefaultAudioFile", "Set Default",
                &TFrmMain::BtnClearTargetFileClick);

    // With this policy Qt emits a signal for a context menu request instead of handling it in the
    // widget; the point comes in the coordinates of TsPages.
    TsPages->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TsPages, &QWidget::customContextMenuRequested, this,
            [this](QPoint point) { ContextPopup(TsPages, point); });
}

void TFrmMain::AddMenuItems(QMenu* menu, std::span<const TMenuEntry> entries) {
    for (const TMenuEntry& entry : entries) {
        // The missing handler decides, so a caption given to such an entry would be ignored.
        if (entry.handler == nullptr)
            menu->addSeparator()->setObjectName(entry.name);
        else
            AddMenuItem(menu, entry.name, entry.caption, entry.handler);
    }
}

// The "Add Drawings" submenu of the page, background and button menus.
void TFrmMain::AddDrawingsMenu(QMenu* menu, const char* name) {
    QMenu* const drawings = menu->addMenu("Add Drawings");
    // The name goes on the submenu's action, not on the menu, because SetItemsVisible looks for
    // actions only.
    drawings->menuAction()->setObjectName(name);
    // The same name serves as prefix: MiBgAddLayer gives MiBgAddLayerText, MiBgAddLayerImage and
    // so on.
    AddDrawingItems(drawings, name);
}

// The menus with drawing items share these handlers; the prefix keeps their object names apart, so
// that a lookup by name reaches the items of one menu.
void TFrmMain::AddDrawingItems(QMenu* menu, const std::string& prefix) {
    AddMenuItem(menu, (prefix + "Text").c_str(), "Add Text", &TFrmMain::AddTextClick);
    AddMenuItem(menu, (prefix + "Image").c_str(), "Add Image", &TFrmMain::AddImageClick);
    AddMenuItem(menu, (prefix + "Line").c_str(), "Line", &TFrmMain::AddLineClick);
    AddMenuItem(menu, (prefix + "Rect").c_str(), "Rectangle", &TFrmMain::AddRectClick);
    AddMenuItem(menu, (prefix + "Ellipse").c_str(), "Ellipse", &TFrmMain::AddEllipseClick);
}

void TFrmMain::ContextPopup(QObject* sender, QPoint point) {
    auto* const widget = qobject_cast<QWidget*>(sender);
    if (widget == nullptr) return;
    QMenu* const menu = ChooseContextMenu(sender);
    // No menu fits what is selected, and the click shows nothing.
    if (menu == nullptr) return;
    // Scroll areas report their points in the viewport's pixels.
    const auto* const area = qobject_cast<QAbstractScrollArea*>(widget);
    // popup returns at once and the chosen item runs later through its action, so nothing after
    // this may count on the choice being made.
    menu->popup((area != nullptr ? area->viewport() : widget)->mapToGlobal(point));
}

// Picks the menu by sender first, then by the selection on the page, and last by the current media
// object. The order matters: while the page has selected layers, the media object isn't looked at.
// Null means no menu. On the way it also sets which items of the chosen menu are visible.
QMenu* TFrmMain::ChooseContextMenu(QObject* sender) {
    TDVDEditor& editor = *fEditor;
    if (sender == TlMain || sender == SsMain) {
        ShowVideoMenuItems(true);
        return PmVideo;
    }
    if (sender == TsPages) return editor.GetCurrentPage() != nullptr ? PmPages : nullptr;
    TDVDPage* const page = editor.GetCurrentPage();
    if (page != nullptr && page->fSelection->GetCount() > 0) {
        // The tree view offers no drawings. Both menus are set on each pass, in either direction,
        // so items hidden for the tree come back when the next click is elsewhere.
        const bool drawings = sender != TvTreeView;
        SetItemsVisible(PmBackground, {"MiBgAddLayer", "MiBgAddLayerSplit"}, drawings);
        SetItemsVisible(PmButtons, {"MiBtnAddLayer", "MiBtnAddLayerSplit"}, drawings);
        // The background and a button have menus of their own, so both are ruled out before the
        // general layer menu is taken.
        if (editor.IsBackgroundSelected()) return PmBackground;
        if (editor.GetSelectedButton() != nullptr) return PmButtons;
        return PmLayers;
    }
    Evo::IEvoShareObject* const object = editor.GetCurrentMediaObject();
    const bool custom = editor.GetProject()->fCustomMode;
    // A page list gets the page menu only in a custom project; in an ordinary one it falls through
    // the remaining tests.
    if (dynamic_cast<TDVDPage*>(object) != nullptr ||
        (custom && dynamic_cast<TDVDPageList*>(object) != nullptr))
        return PmPages;
    // New layers can go only into the list being edited, so another page's list gets no menu.
    if (auto* const layers = dynamic_cast<Evo::TEvoLayerList*>(object))
        return layers == editor.GetCurrentLayers() && editor.fCanEditPage ? PmNewLayers : nullptr;
    if (dynamic_cast<TMediaFile*>(object) != nullptr ||
        dynamic_cast<TMediaFileComposite*>(object) != nullptr) {
        // Outside the timeline the chapter and scene items are hidden, and the rest of the video
        // menu is the same.
        ShowVideoMenuItems(false);
        return PmVideo;
    }
    if (dynamic_cast<TDVDTitleSet*>(object) != nullptr) return PmTitleSets;
    // The null test on object keeps a missing media object from matching clip parameters that are
    // null as well.
    if (page != nullptr && object != nullptr && object == page->fClipParams.Get()) return PmBackgroundMusic;
    return nullptr;
}

// From the timeline the chapter items show in an ordinary project, and the
// scene search while the title preview can search.
void TFrmMain::ShowVideoMenuItems(bool timeline) {
    // Sets the items both ways, since the one PmVideo menu serves the timeline and the media list
    // and keeps its last state between pop-ups.
    SetItemsVisible(PmVideo, kChapterItems, timeline && !fEditor->GetProject()->fCustomMode);
    // All three must hold: a click from the timeline, the title preview as view mode, and the
    // player's own next scene button enabled.
    const bool nextScene =
        timeline && fViewMode == ViewModes::kTitlePreview && FramePlayer->btnNextScene->isEnabled();
    SetItemsVisible(PmVideo, kNextSceneItems, nextScene);
    // The caption follows the player at the moment the menu opens: text 94 while a search is
    // running, 93 otherwise. It is set even when the item is hidden, so FramePlayer must exist
    // whenever this method is called.
    MiNextScene->setText(QString::fromStdString(IDS(FramePlayer->IsSceneSearching() ? 94 : 93)));
}
