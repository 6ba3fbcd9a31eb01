// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QTabBar>
#include <QTreeWidget>

#include "app/DummyObject.h"
#include "app/MainForm.h"
#include "app/RefreshGuards.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"

// The tree holds no reference: every command ends in a refresh that rebuilds
// the nodes its change touched. Page and layer nodes are reused in place: the
// view keeps a node's expansion while its children are replaced.
namespace {

// Both roles are kept in column 0: the object's address and the index of the icon shown.
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

// Image indexes of the tree's node kinds.
enum TTreeImage : int32_t {
    // The values index IlTreeViewTmp in SetNode, so they must keep to the order of its icons. No
    // name here stands for 4.
    kStartupImage = 0,
    kTitleSetImage = 1,
    kFirstPlayImage = 2,
    kVideosImage = 3,
    kMenuImage = 5,
    kPageImage = 6,
    kChaptersPageImage = 7,
    kDrawingsImage = 8,
    kDrawingImage = 9,
    kButtonsImage = 10,
    kButtonImage = 11,
    kSchemeImage = 12,
    kBackgroundImage = 13,
    kMusicImage = 14,
};

constexpr int32_t kChaptersPageType = 3;

int32_t PageImage(const TDVDPage& page) {
    return page.fType == kChaptersPageType ? kChaptersPageImage : kPageImage;
}

// Works from the last child back, so the kept nodes hold their indexes: with 5 children and a
// count of 2, those at 4, 3 and 2 go. A count of 0 empties the node. takeChild only detaches a
// child, hence the delete.
void DeleteChildrenFrom(QTreeWidgetItem* node, int count) {
    while (node->childCount() > count) delete node->takeChild(node->childCount() - 1);
}

// Searches depth first and compares addresses, so the first match in display order wins. The start
// node itself is not tested.
QTreeWidgetItem* FindBelow(const Evo::IEvoShareObject* object, const QTreeWidgetItem* start) {
    for (int i = 0; i < start->childCount(); ++i) {
        QTreeWidgetItem* const child = start->child(i);
        if (TFrmMain::NodeData(child) == object) return child;
        if (QTreeWidgetItem* const found = FindBelow(object, child)) return found;
    }
    return nullptr;
}

}  // namespace

// SetNode stores the address as a void pointer made from an IEvoShareObject pointer, so it must be
// cast back to just that type. Storing a derived class's pointer directly could give a wrong
// address here. The node does not own the object.
Evo::IEvoShareObject* TFrmMain::NodeData(const QTreeWidgetItem* node) {
    return static_cast<Evo::IEvoShareObject*>(node->data(0, kDataRole).value<void*>());
}

// A new node has no image yet and gives -1, which differs from each TTreeImage value, so SetNode
// gives it an icon the first time.
int32_t TFrmMain::NodeImage(const QTreeWidgetItem* node) {
    const QVariant image = node->data(0, kImageRole);
    return image.isValid() ? image.toInt() : -1;
}

// Without a parent the node becomes a top-level one. Either way the constructor appends it as the
// last child and the tree owns it.
QTreeWidgetItem* TFrmMain::AddNode(QTreeWidgetItem* parent, const std::string& text, int32_t image,
                                   Evo::IEvoShareObject* data) {
    auto* const node = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TvTreeView);
    SetNode(node, text, image, data);
    return node;
}

// Serves new and reused nodes alike. Text and icon are written only when they differ, while the
// object is always replaced, since a reused node may now stand for another one.
void TFrmMain::SetNode(QTreeWidgetItem* node, const std::string& text, int32_t image,
                       Evo::IEvoShareObject* data) const {
    const QString shown = QString::fromStdString(text);
    if (node->text(0) != shown) node->setText(0, shown);
    node->setData(0, kDataRole, QVariant::fromValue(static_cast<void*>(data)));
    if (NodeImage(node) == image) return;
    node->setData(0, kImageRole, image);
    node->setIcon(0, IlTreeViewTmp.at(static_cast<size_t>(image)));
}

std::string TFrmMain::PageText(const TDVDPage& page) const {
    return page.fVisible ? page.fName : page.fName + IDS(43);
}

void TFrmMain::RebuildTreeTop() {
    // Deletes all nodes, so a node pointer obtained earlier must not be used after this call.
    TvTreeView->clear();
    TDVDEditor& editor = *fEditor;
    TDVDTitleSet* const titleSet = editor.GetCurrentTitleSet();
    if (titleSet == nullptr) {
        TsTitleSets->setCurrentIndex(0);
        QTreeWidgetItem* const root = AddNode(nullptr, IDS(23), kStartupImage, TDummyObject::Startup());
        AddNode(root, IDS(2), kFirstPlayImage, editor.GetProject()->fFirstPlayFiles.Get());
    } else {
        // Tab 0 belongs to the startup view, so the title set at index 0 has tab 1.
        TsTitleSets->setCurrentIndex(editor.GetTitleSetList()->IndexOf(titleSet) + 1);
        QTreeWidgetItem* const root = AddNode(nullptr, titleSet->fName, kTitleSetImage, titleSet);
        AddNode(root, IDS(1), kVideosImage, titleSet->fMediaFiles.Get());
        // The node carries the page list itself, which is how FindPageListNode finds it later. The
        // pages are added below it by RefreshTitleSetPageNodes.
        AddNode(root, IDS(3), kMenuImage, titleSet->fPageList.Get());
    }
    TvTreeView->expandRecursively(TvTreeView->model()->index(0, 0));
}

void TFrmMain::RefreshPageTabs() {
    if (!fEditor->fRefresh.fPageListChanged) return;
    const TSuppressEvents suppress(fSuppressEvents);
    const TUpdatesOff tree(TvTreeView);
    const TUpdatesOff tabs(TsPages);
    // Read before the tabs are removed, because removing them changes the current index.
    const int remembered = TsPages->currentIndex();
    while (TsPages->count() > 0) TsPages->removeTab(TsPages->count() - 1);
    if (fEditor->IsMainMenuMode())
        RefreshMainMenuPageNodes();
    else
        RefreshTitleSetPageNodes();
    // The remembered index tells only whether a tab beyond the first was open; the new position
    // comes from the current page. The null check is needed here, since CurrentPageTab does not
    // make it for a title set.
    TsPages->setCurrentIndex(remembered > 0 && fEditor->GetCurrentPage() != nullptr ? CurrentPageTab() : 0);
    ClearRefreshFlag(fEditor->fRefresh.fPageListChanged);
}

// The main page's tab is the last one: after the scheme's unless in custom mode.
int32_t TFrmMain::CurrentPageTab() const {
    // With the scheme's tab at 0 and the main page's at 1 this gives 1; in custom mode the page's
    // tab is alone and this gives 0.
    if (fEditor->IsMainMenuMode()) return TsPages->count() - 1;
    return fEditor->GetCurrentPage()->GetIndex();
}

void TFrmMain::RefreshMainMenuPageNodes() {
    const TDVDProject& project = *fEditor->GetProject();
    QTreeWidgetItem* const root = TvTreeView->topLevelItem(0);
    if (!project.fCustomMode) {
        // RebuildTreeTop leaves one child under the root, so a second one means that the scheme's
        // node is already there and must not be added again.
        if (root != nullptr && root->childCount() <= 1)
            AddNode(root, IDS(25), kSchemeImage, TDummyObject::Scheme());
        TsPages->addTab(QString::fromStdString(IDS(25)));
    }
    TDVDPage* const page = project.fMainPage.Get();
    if (page == nullptr) return;
    const std::string text = PageText(*page);
    // A node found again keeps its children; RefreshLayerNodes brings its layers up to date.
    if (QTreeWidgetItem* const node = FindNodeByData(page, nullptr))
        node->setText(0, QString::fromStdString(text));
    else if (root != nullptr)
        AddPageChildren(AddNode(root, text, PageImage(*page), page), *page);
    TsPages->addTab(QString::fromStdString(text));
}

void TFrmMain::RefreshTitleSetPageNodes() {
    const TDVDPageList* const pages = fEditor->GetCurrentPageList();
    if (pages == nullptr) return;
    QTreeWidgetItem* const menu = FindPageListNode(pages);
    for (int32_t i = 0; i < pages->GetCount(); ++i) {
        TDVDPage* const page = pages->GetPage(i);
        const std::string text = PageText(*page);
        if (menu != nullptr) {
            // Nodes are matched by position, not by page: with 3 nodes and 5 pages, nodes 0 to 2
            // are reused and two are added. After a reorder a node simply takes over the page now
            // at its place.
            const bool reused = i < menu->childCount();
            QTreeWidgetItem* const node =
                reused ? menu->child(i) : AddNode(menu, text, PageImage(*page), page);
            SetNode(node, text, PageImage(*page), page);
            // The old children may belong to the page that held this place before, so they are
            // replaced as a whole.
            DeleteChildrenFrom(node, 0);
            AddPageChildren(node, *page);
        }
        TsPages->addTab(QString::fromStdString(text));
    }
    // Nodes beyond the last page are left over from a longer list.
    if (menu != nullptr) DeleteChildrenFrom(menu, pages->GetCount());
}

// The two group nodes carry the layer lists as their objects; RefreshLayerNodes finds them again
// by these addresses.
void TFrmMain::AddPageChildren(QTreeWidgetItem* node, TDVDPage& page) {
    AddNode(node, IDS(57), kMusicImage, page.fClipParams.Get());
    AddNode(node, IDS(26), kBackgroundImage, page.fBackground.Get());
    MirrorLayers(AddNode(node, IDS(5), kDrawingsImage, page.fLayers), page.fLayers, kDrawingImage);
    MirrorLayers(AddNode(node, IDS(6), kButtonsImage, page.fButtons), page.fButtons, kButtonImage);
}

// A null page means the current one, and then only if its objects are flagged as changed. A page
// passed in is mirrored whatever the flag says.
void TFrmMain::RefreshLayerNodes(TDVDPage* page) {
    TEditorRefreshFlags& flags = fEditor->fRefresh;
    if (page == nullptr) {
        if (!flags.fPageObjectsChanged) return;
        page = fEditor->GetCurrentPage();
    }
    if (QTreeWidgetItem* const node = page != nullptr ? FindPageNode(page) : nullptr) {
        const TSuppressEvents suppress(fSuppressEvents);
        const auto mirror = [this, node](const Evo::TEvoLayerList* layers, int32_t image) {
            // The search stays below this page's node; a group that is not in the tree is skipped.
            QTreeWidgetItem* const group = layers != nullptr ? FindNodeByData(layers, node) : nullptr;
            if (group != nullptr) MirrorLayers(group, layers, image);
        };
        mirror(page->fLayers, kDrawingImage);
        mirror(page->fButtons, kButtonImage);
    }
    // Mirroring another page leaves the flag set, since the current page still waits for its own
    // refresh.
    if (page == fEditor->GetCurrentPage()) ClearRefreshFlag(flags.fPageObjectsChanged);
}

// A null list counts as empty and removes all children. Reusing children by position means a
// renamed or moved layer only changes the content of existing nodes.
void TFrmMain::MirrorLayers(QTreeWidgetItem* node, const Evo::TEvoLayerList* layers, int32_t image) const {
    const int32_t count = layers != nullptr ? layers->GetCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        Evo::TEvoLayer* const layer = layers->GetItem(i);
        QTreeWidgetItem* const child = i < node->childCount() ? node->child(i) : new QTreeWidgetItem(node);
        SetNode(child, layer->fName, image, layer);
    }
    DeleteChildrenFrom(node, count);
}

// A null start searches the whole tree, root included, while a given start is itself left out. An
// empty tree gives null.
QTreeWidgetItem* TFrmMain::FindNodeByData(const Evo::IEvoShareObject* object, QTreeWidgetItem* start) const {
    if (start != nullptr) return FindBelow(object, start);
    QTreeWidgetItem* const root = TvTreeView->topLevelItem(0);
    if (root == nullptr || NodeData(root) == object) return root;
    return FindBelow(object, root);
}

QTreeWidgetItem* TFrmMain::FindTitleSetNode(const TDVDTitleSet* titleSet) const {
    return FindNodeByData(titleSet, nullptr);
}

QTreeWidgetItem* TFrmMain::FindPageListNode(const TDVDPageList* pageList) const {
    // If the title set has no node, the null start widens the search to the whole tree.
    return FindNodeByData(pageList, FindTitleSetNode(fEditor->GetCurrentTitleSet()));
}

QTreeWidgetItem* TFrmMain::FindPageNode(const TDVDPage* page) const {
    if (fEditor->IsMainMenuMode()) return FindNodeByData(page, nullptr);
    // In a title set the page is reached through its owner's list, so a page without an owner has
    // no node.
    QTreeWidgetItem* const list = page->fOwner != nullptr ? FindPageListNode(page->fOwner) : nullptr;
    return list != nullptr ? FindNodeByData(page, list) : nullptr;
}

QTreeWidgetItem* TFrmMain::FindCurrentPageChildNode(const Evo::IEvoShareObject* object) const {
    const TDVDPage* const page = fEditor->GetCurrentPage();
    QTreeWidgetItem* const node = page != nullptr ? FindPageNode(page) : nullptr;
    return node != nullptr ? FindNodeByData(object, node) : nullptr;
}

QTreeWidgetItem* TFrmMain::FindTitleSetChildNode(const Evo::IEvoShareObject* object) const {
    if (fEditor->IsMainMenuMode()) return FindNodeByData(object, nullptr);
    QTreeWidgetItem* const node = FindTitleSetNode(fEditor->GetCurrentTitleSet());
    return node != nullptr ? FindNodeByData(object, node) : nullptr;
}

TDVDPage* TFrmMain::GetNodePage(const QTreeWidgetItem* node) {
    // The walk begins with the node itself, so a page node gives its own page and a layer node the
    // page above it. A node outside any page gives null.
    for (; node != nullptr; node = node->parent())
        if (auto* const page = dynamic_cast<TDVDPage*>(NodeData(node))) return page;
    return nullptr;
}

void TFrmMain::CollapseSiblings(QTreeWidgetItem* parent, const QTreeWidgetItem* kept) const {
    // Top-level nodes have no parent item; the invisible root stands in, so one loop serves each
    // level. With a null kept node all the children collapse.
    QTreeWidgetItem* const top = parent != nullptr ? parent : TvTreeView->invisibleRootItem();
    for (int i = 0; i < top->childCount(); ++i)
        if (top->child(i) != kept) top->child(i)->setExpanded(false);
}
