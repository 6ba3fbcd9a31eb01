// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <initializer_list>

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

QMenu* PopupMenu(QObject* owner, const char* name) {
    auto* menu = new QMenu(qobject_cast<QWidget*>(owner));
    menu->setObjectName(name);
    return menu;
}

void Separator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(name);
}

// A shared pop-up, such as the order or align menu, as a named item of menu.
void SubMenuItem(QMenu* menu, QMenu* sub, const char* name, const char* caption) {
    QAction* const item = menu->addMenu(sub);
    item->setObjectName(name);
    item->setText(caption);
}

void SetItemsVisible(const QMenu* menu, std::initializer_list<const char*> names, bool visible) {
    for (const char* name : names)
        if (QAction* const item = menu->findChild<QAction*>(name)) item->setVisible(visible);
}

constexpr auto kChapterItems = {"MiTLChapterSplit", "MiTLCreateChapter", "MiTLRemoveChapter",
                                "MiTLRemoveAllChapters"};
constexpr auto kNextSceneItems = {"MiNextSceneSplit", "MiNextScene"};

}  // namespace

void TFrmMain::CreateContextMenus() {
    PmVideo = PopupMenu(this, "PmVideo");
    AddMenuItem(PmVideo, "MiTlImportVideo", "Import Video", &TFrmMain::ImportVideoClick);
    AddMenuItem(PmVideo, "MiPlayFile", "Play File", &TFrmMain::MiPlayFileClick);
    AddMenuItem(PmVideo, "MiTlRemoveVideo", "Remove Video", &TFrmMain::RemoveClick);
    Separator(PmVideo, "MiVideoOrderSplit");
    AddMenuItem(PmVideo, "MiMakeFirst", "Make First", &TFrmMain::MakeFirstClick);
    AddMenuItem(PmVideo, "MiSendPrev", "Move Forward", &TFrmMain::SendPrevClick);
    AddMenuItem(PmVideo, "MiSendNext", "Move Backward", &TFrmMain::SendNextClick);
    AddMenuItem(PmVideo, "MiMakeLast", "Make Last", &TFrmMain::MakeLastClick);
    Separator(PmVideo, "MiTLChapterSplit");
    AddMenuItem(PmVideo, "MiTLCreateChapter", "Create Chapter", &TFrmMain::CreateChapterClick);
    AddMenuItem(PmVideo, "MiTLRemoveChapter", "Remove Chapter", &TFrmMain::RemoveChapterClick);
    AddMenuItem(PmVideo, "MiTLRemoveAllChapters", "Remove All Chapters", &TFrmMain::RemoveAllChaptersClick);
    Separator(PmVideo, "MiNextSceneSplit");
    MiNextScene = AddMenuItem(PmVideo, "MiNextScene", IDS(93).c_str(), &TFrmMain::MiNextSceneClick);

    PmPages = PopupMenu(this, "PmPages");
    AddMenuItem(PmPages, "MiCreatePageMP", "New Page", &TFrmMain::AddPageClick);
    AddMenuItem(PmPages, "MiRemovePageMP", "Remove Page", &TFrmMain::RemovePageClick);
    AddMenuItem(PmPages, "MiRenamePageMP", "Rename Page", &TFrmMain::RenamePageClick);

    PmBackground = PopupMenu(this, "PmBackground");
    AddMenuItem(PmBackground, "MiBkgSetFill", "Set Filling", &TFrmMain::BgFillClick);
    AddMenuItem(PmBackground, "MiBkgSetImage", "Set Image", &TFrmMain::ImageClick);
    AddMenuItem(PmBackground, "MiBkgSetVideo", "Set Video Form File", &TFrmMain::VideoFileClick);
    Separator(PmBackground, "MiBkgStyleSplit");
    AddMenuItem(PmBackground, "MiBkgCopyStyle", "Copy Style", &TFrmMain::CopyStyleClick);
    AddMenuItem(PmBackground, "MiBkgPasteStyle", "Paste Style", &TFrmMain::PasteStyleClick);
    Separator(PmBackground, "MiBgAddLayerSplit");
    AddDrawingsMenu(PmBackground, "MiBgAddLayer");

    PmButtons = PopupMenu(this, "PmButtons");
    AddMenuItem(PmButtons, "MiBtnAsImage", "Set Image", &TFrmMain::ImageClick);
    AddMenuItem(PmButtons, "MiSetAsVideo", "Set Video From File", &TFrmMain::VideoFileClick);
    AddMenuItem(PmButtons, "MiBtnAsText", "Set Text", &TFrmMain::RbBtnStyleTextClick);
    Separator(PmButtons, "MiBtnEditTextSplit");
    AddMenuItem(PmButtons, "MiBtnEditText", "Edit Text", &TFrmMain::EditTextClick);
    AddMenuItem(PmButtons, "MiBtnCopyStyle", "Copy Style", &TFrmMain::CopyStyleClick);
    AddMenuItem(PmButtons, "MiBtnPasteStyle", "Paste Style", &TFrmMain::PasteStyleClick);
    Separator(PmButtons, "MiBtnRemoveChapterSplit");
    AddMenuItem(PmButtons, "MiBtnRemoveChapter", "Remove Chapter", &TFrmMain::RemoveChapterClick);
    Separator(PmButtons, "MiBtnAddLayerSplit");
    AddDrawingsMenu(PmButtons, "MiBtnAddLayer");

    PmLayers = PopupMenu(this, "PmLayers");
    AddMenuItem(PmLayers, "MiCut", "Cut", &TFrmMain::CutClick);
    AddMenuItem(PmLayers, "MiCopy", "Copy", &TFrmMain::CopyClick);
    AddMenuItem(PmLayers, "MiPaste", "Paste", &TFrmMain::PasteClick);
    AddMenuItem(PmLayers, "MiDelete", "Delete", &TFrmMain::RemoveClick);
    Separator(PmLayers, "MiLayersOrderSplit");
    SubMenuItem(PmLayers, PmOrder, "MiOrder", "Order");
    SubMenuItem(PmLayers, PmAlign, "MiAlign", "Align");
    AddMenuItem(PmLayers, "MiRenameL", "Rename", &TFrmMain::RenameLayerClick);

    PmNewLayers = PopupMenu(this, "PmNewLayers");
    AddDrawingItems(PmNewLayers, "MiNl");

    PmTitleSets = PopupMenu(this, "PmTitleSets");
    AddMenuItem(PmTitleSets, "MiCreateTSM", "Create Title", &TFrmMain::CreateTSClick);
    AddMenuItem(PmTitleSets, "MiRemoveTSM", "Remove Title", &TFrmMain::RemoveTSClick);
    AddMenuItem(PmTitleSets, "MiRenameTitleSet", "Rename", &TFrmMain::RenameTitleSetClick);

    PmBackgroundMusic = PopupMenu(this, "PmBackgroundMusic");
    AddMenuItem(PmBackgroundMusic, "MiSetDefaultAudioFile", "Set Default",
                &TFrmMain::BtnClearTargetFileClick);

    TsPages->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TsPages, &QWidget::customContextMenuRequested, this,
            [this](QPoint point) { ContextPopup(TsPages, point); });
}

// The "Add Drawings" submenu of the background and button menus.
void TFrmMain::AddDrawingsMenu(QMenu* menu, const char* name) {
    QMenu* const drawings = menu->addMenu("Add Drawings");
    drawings->menuAction()->setObjectName(name);
    AddDrawingItems(drawings, name);
}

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
    if (menu == nullptr) return;
    // Scroll areas report their points in the viewport's pixels.
    const auto* const area = qobject_cast<QAbstractScrollArea*>(widget);
    menu->popup((area != nullptr ? area->viewport() : widget)->mapToGlobal(point));
}

QMenu* TFrmMain::ChooseContextMenu(QObject* sender) {
    TDVDEditor& editor = *fEditor;
    if (sender == TlMain || sender == SsMain) {
        ShowVideoMenuItems(true);
        return PmVideo;
    }
    if (sender == TsPages) return editor.GetCurrentPage() != nullptr ? PmPages : nullptr;
    TDVDPage* const page = editor.GetCurrentPage();
    if (page != nullptr && page->fSelection->GetCount() > 0) {
        const bool drawings = sender != TvTreeView;
        SetItemsVisible(PmBackground, {"MiBgAddLayer", "MiBgAddLayerSplit"}, drawings);
        SetItemsVisible(PmButtons, {"MiBtnAddLayer", "MiBtnAddLayerSplit"}, drawings);
        if (editor.IsBackgroundSelected()) return PmBackground;
        if (editor.GetSelectedButton() != nullptr) return PmButtons;
        return PmLayers;
    }
    Evo::IEvoShareObject* const object = editor.GetCurrentMediaObject();
    const bool custom = editor.GetProject()->fCustomMode;
    if (dynamic_cast<TDVDPage*>(object) != nullptr ||
        (custom && dynamic_cast<TDVDPageList*>(object) != nullptr))
        return PmPages;
    if (auto* const layers = dynamic_cast<Evo::TEvoLayerList*>(object))
        return layers == editor.GetCurrentLayers() && editor.fCanEditPage ? PmNewLayers : nullptr;
    if (dynamic_cast<TMediaFile*>(object) != nullptr ||
        dynamic_cast<TMediaFileComposite*>(object) != nullptr) {
        ShowVideoMenuItems(false);
        return PmVideo;
    }
    if (dynamic_cast<TDVDTitleSet*>(object) != nullptr) return PmTitleSets;
    if (page != nullptr && object != nullptr && object == page->fClipParams.Get()) return PmBackgroundMusic;
    return nullptr;
}

// From the timeline the chapter items show in an ordinary project, and the
// scene search while the title preview can search.
void TFrmMain::ShowVideoMenuItems(bool timeline) {
    SetItemsVisible(PmVideo, kChapterItems, timeline && !fEditor->GetProject()->fCustomMode);
    const bool nextScene =
        timeline && fViewMode == ViewModes::kTitlePreview && FramePlayer->btnNextScene->isEnabled();
    SetItemsVisible(PmVideo, kNextSceneItems, nextScene);
    MiNextScene->setText(QString::fromStdString(IDS(FramePlayer->IsSceneSearching() ? 94 : 93)));
}
