// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include "app/MainForm.h"
#include "app/MediaListView.h"
#include "player/FramePlayer.h"
#include "skinned/DiskInfoView.h"
#include "skinned/Rollouts.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"
#include "utils/SkinModule.h"

// The window's areas as the commands expect them, sizes in pixels at the
// designed client size; the centre and the timeline take what the window
// grows by.
namespace {

// Holds a tool button of 40 pixels placed at 2 from the top, which leaves 2 below it: 2 + 40 + 2 =
// 44.
constexpr int kToolBarHeight = 44;
constexpr QSize kToolButtonSize(64, 40);
constexpr int kTitleSetTabsHeight = 26;
constexpr int kNavigationWidth = 215;
constexpr int kPropertiesWidth = 260;
constexpr int kViewEditMinWidth = 240;
constexpr int kBottomHeight = 250;
// The rectangles below are centred in this width: the gauge as 23 + 64 + 23 and the buttons as 5 +
// 100 + 5. A new width needs a new left edge for the gauge.
constexpr int kDiskUsageWidth = 110;
// The skin's disc picture is 64 pixels square.
constexpr QRect kGaugeRect(23, 8, 64, 64);
constexpr int kWarningSize = 16;
// The usage text under the gauge.
constexpr QRect kUsageTextRect(0, 76, kDiskUsageWidth, 18);
// The buttons under the disc usage, one a row.
constexpr QRect kDiskUsageButtonRect(5, 98, kDiskUsageWidth - 10, 26);
// A button's height of 26 and a gap of 4, so row 0 starts at 98 and row 1 at 128.
constexpr int kDiskUsageButtonStep = 30;
constexpr int kHeadingHeight = 22;
constexpr int kTimelineActionsHeight = 28;
constexpr int kTimelineToolTop = 2;
constexpr QSize kTimelineBevelSize(2, 22);
// The timeline and the six preset kinds.
constexpr int kCollectionTabCount = 7;
// The layout's margins of 1 above and below leave 24 pixels for the boxes.
constexpr int kStatusBarHeight = 26;
constexpr int kStatusBarMargin = 4;
constexpr int kProfileBoxWidth = 240;
constexpr int kSystemBoxWidth = 120;
constexpr int kDiscBoxWidth = 180;
constexpr int kTreeIndent = 27;
constexpr int kTreeImageSize = 16;
// Must match the numbered pictures in the resources, which LoadTreeImages reads as TreeView00 to
// TreeView14.
constexpr int kTreeImageCount = 15;

// An empty area with its name, for the commands to fill, set off from its
// neighbours by a raised edge.
QWidget* Area(const char* name, QWidget* parent) {
    // The parent may be null: the area then has no owner until a layout or a stack takes it in, as
    // happens with the views of CreateViewEdit and with the status bar.
    auto* area = new QFrame(parent);
    area->setObjectName(name);
    area->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return area;
}

// Hands the area back, so that it can be created, sized and stored or laid out in one expression.
QWidget* FixedHeight(QWidget* area, int height) {
    area->setFixedHeight(height);
    return area;
}

QWidget* FixedWidth(QWidget* area, int width) {
    area->setFixedWidth(width);
    return area;
}

// Clears the style's default margins and spacing, which would otherwise show as gaps between the
// areas, and returns the layout for chaining.
QBoxLayout* Tight(QBoxLayout* layout) {
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The views of the same place, one shown at a time; BringToFront chooses.
QWidget* Stack(QWidget* parent, std::initializer_list<QWidget*> views) {
    // The stacked layout takes over the views as direct children of the holder. BringToFront
    // relies on this, as it finds the stack through the view's parent. The first view listed is
    // the one shown at the start.
    auto* holder = new QWidget(parent);
    auto* stack = new QStackedLayout(holder);
    for (QWidget* view : views) stack->addWidget(view);
    return holder;
}

QLabel* Label(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QTabBar* Tabs(const char* name, QWidget* parent) {
    auto* tabs = new QTabBar(parent);
    tabs->setObjectName(name);
    tabs->setDrawBase(false);
    // Without this the tabs would stretch over the whole width of the bar instead of keeping the
    // width of their texts.
    tabs->setExpanding(false);
    return tabs;
}

// Null while no skin module exists, and the callers pass that on to SetSkinData. Otherwise the
// pointer leads into the module's own object, so it is not to be deleted and is valid only as long
// as that object.
Skin::SkinData* GlobalSkin() {
    return ::SkinData == nullptr ? nullptr : &::SkinData->GlobalSkinData;
}

// Made without a parent and hidden, so a new rollout does not appear until other code shows it.
TNCTRollout* Rollout(const char* name, const std::string& caption, TNCTRolloutHolder* holder) {
    auto* rollout = new TNCTRollout;
    rollout->setObjectName(name);
    rollout->SetCaption(QString::fromStdString(caption));
    rollout->SetRolloutHolder(holder);
    rollout->setVisible(false);
    return rollout;
}

}  // namespace

// Has to run before CreateImportCommands and CreateBuildCommands, which add their items to MiFile
// and MiProject. The menus appear in the bar in the order of the calls.
void TFrmMain::CreateMenus() {
    MainMenuBar = new QMenuBar(this);
    MainMenuBar->setObjectName("MainMenuBar");
    setMenuBar(MainMenuBar);
    // One name serves as both the key of the caption and the object name, so renaming a menu means
    // renaming its text as well.
    const auto menu = [this](const char* name) {
        QMenu* item = MainMenuBar->addMenu(QString::fromStdString(SiLang.Text(name)));
        item->setObjectName(name);
        return item;
    };
    MiFile = menu("MiFile");
    MiEdit = menu("MiEdit");
    MiProject = menu("MiProject");
    MiPage = menu("MiPage");
    MiTimeline = menu("MiTimeline");
    MiHelp = menu("MiHelp");
}

// The text is shown as given, not looked up as a key. The handler takes no argument; Qt drops the
// checked flag that the signal carries.
QAction* TFrmMain::AddMenuItem(QMenu* menu, const char* name, const char* text, void (TFrmMain::*handler)()) {
    QAction* item = menu->addAction(text);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, handler);
    return item;
}

// The place counts slots of 64 pixels from the left, so place 3 starts at 192 and place 4 at 256.
// A text that needs 80 pixels at place 3 reaches to 272 and covers part of the next slot until the
// row is packed. PnGeneral must exist already.
QToolButton* TFrmMain::AddToolButton(const char* name, int place) {
    auto* tool = new QToolButton(PnGeneral);
    tool->setObjectName(name);
    tool->setText(QString::fromStdString(SiLang.Text(name)));
    tool->setAutoRaise(true);
    // Wider than its slot when its text needs it; the first show packs the row.
    const QSize size(std::max(kToolButtonSize.width(), tool->sizeHint().width()), kToolButtonSize.height());
    tool->setGeometry(QRect(QPoint(place * kToolButtonSize.width(), 2), size));
    return tool;
}

// Joins the menu item and the tool button to one handler. It needs MiFile from CreateMenus and
// PnGeneral from CreateAreas, so both must have run.
void TFrmMain::CreateImportCommands() {
    QAction* item = MiFile->addAction(QString::fromStdString(SiLang.Text("MiImportVideo")));
    item->setObjectName("MiImportVideo");
    connect(item, &QAction::triggered, this, &TFrmMain::ImportVideoClick);
    connect(AddToolButton("BtnImportVideoGen", 3), &QToolButton::clicked, this, &TFrmMain::ImportVideoClick);
}

// Creates the areas first and lays them out at the end. The order counts: later calls use members
// that earlier ones set, and the splitter numbers its panes in the order they are created.
void TFrmMain::CreateAreas() {
    auto* client = Area("PnClient", this);
    setCentralWidget(client);
    PnGeneral = FixedHeight(Area("PnGeneral", client), kToolBarHeight);
    PnTitleSetSwitcher = FixedHeight(Area("PnTitleSetSwitcher", client), kTitleSetTabsHeight);
    TsTitleSets = Tabs("TsTitleSets", PnTitleSetSwitcher);
    Tight(new QHBoxLayout(PnTitleSetSwitcher))->addWidget(TsTitleSets, 1, Qt::AlignLeft | Qt::AlignBottom);
    SplNavigation = new QSplitter(Qt::Horizontal, client);
    SplNavigation->setObjectName("SplNavigation");
    // Dragging the handle stops at a pane's minimum width and cannot fold the pane away.
    SplNavigation->setChildrenCollapsible(false);
    // Creates PnNavigation as the splitter's first child, which makes it pane 0; PnViewEdit
    // follows as pane 1. The stretch factor and the sizes below go by these numbers.
    CreateNavigation();
    PnViewEdit = Area("PnViewEdit", SplNavigation);
    // The central views give way before the navigation panel does: their
    // tool strip may be cut at the right rather than the tree narrowed.
    PnViewEdit->setMinimumWidth(kViewEditMinWidth);
    // Pane 1, the central views, takes the extra width when the window grows, while the navigation
    // keeps its own.
    SplNavigation->setStretchFactor(1, 1);
    // The properties panel stands outside the splitter, so its width is taken off too. A client
    // 1000 wide would give the panes 215 and 1000 - 215 - 260 = 525.
    SplNavigation->setSizes({kNavigationWidth, kClientSize.width() - kNavigationWidth - kPropertiesWidth});
    PnProps = FixedWidth(CreateProperties(), kPropertiesWidth);
    CreateViewEdit();
    PnSystem = Area("PnSystem", PnViewEdit);
    PnSystem->setVisible(false);
    CreateChapterTools();
    PnStatusBar = FixedHeight(CreateStatusBar(), kStatusBarHeight);

    // Built without a parent; its widgets pass to the client area when the column takes this row
    // in.
    auto* middle = Tight(new QHBoxLayout);
    middle->addWidget(SplNavigation, 1);
    middle->addWidget(PnProps);
    auto* column = Tight(new QVBoxLayout(client));
    column->addWidget(PnGeneral);
    column->addWidget(PnTitleSetSwitcher);
    // The only row that stretches. The others are fixed at 44 + 26 + 250 + 26 = 346 pixels, and
    // the middle gets the rest of the height.
    column->addLayout(middle, 1);
    column->addWidget(FixedHeight(CreateBottom(), kBottomHeight));
    column->addWidget(PnStatusBar);
    // Comes last, when the tree, the tabs and the views have all been created.
    ConnectNavigation();
}

// Gives one handler four entrances: two menu items, a tool button and a button under the disc
// usage. The menus, the tool bar and the bottom area must exist before.
void TFrmMain::CreateBuildCommands() {
    for (auto [menu, name] : {std::pair{MiFile, "MiBuildDVD"}, std::pair{MiProject, "MiPrjBuildDVD"}}) {
        QAction* item = menu->addAction(QString::fromStdString(SiLang.Text(name)));
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, &TFrmMain::BuildClick);
    }
    connect(AddToolButton("BtnBuild", 4), &QToolButton::clicked, this, &TFrmMain::BuildClick);
    AddDiskUsageButton("BtnBuild2", 0, &TFrmMain::BuildClick);
}

// Rows count from 0 and are placed by hand, since PnDiskUsageInfo has no layout. Two buttons given
// the same row would cover each other.
void TFrmMain::AddDiskUsageButton(const char* name, int row, void (TFrmMain::*handler)()) {
    auto* button = new QPushButton(QString::fromStdString(SiLang.Text(name)), PnDiskUsageInfo);
    button->setObjectName(name);
    button->setGeometry(kDiskUsageButtonRect.translated(0, row * kDiskUsageButtonStep));
    connect(button, &QPushButton::clicked, this, handler);
}

// Appends one control to the right end of the row, so the order of the calls is the order on
// screen. A null handler makes a sunken line as a separator, and its picture is ignored.
void TFrmMain::AddTimelineTool(const char* name, void (TFrmMain::*handler)(), const QIcon& picture) {
    // Finds the first free pixel. QRect::right() is the last pixel inside, hence the 1: a control
    // at 0 with a width of 40 has its right at 39, and the next starts at 40. This is done before
    // the new control is created, which would otherwise be counted itself.
    int x = 0;
    for (const QWidget* control : PnTimeLineActions->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        x = std::max(x, control->geometry().right() + 1);
    QWidget* tool = nullptr;
    if (handler == nullptr) {
        auto* const bevel = new QFrame(PnTimeLineActions);
        bevel->setFrameShape(QFrame::VLine);
        bevel->setFrameShadow(QFrame::Sunken);
        bevel->setFixedSize(kTimelineBevelSize);
        tool = bevel;
    } else {
        auto* const button = new QToolButton(PnTimeLineActions);
        button->setText(QString::fromStdString(SiLang.Text(name)));
        // A tool button shows only its icon by default once it has one, so the text moves into the
        // tool tip. Without a picture the text stays visible.
        if (!picture.isNull()) {
            button->setIcon(picture);
            button->setToolTip(button->text());
        }
        button->setAutoRaise(true);
        // Must follow the text and the icon, from which the size is worked out; the next call
        // measures this button to find its own place.
        button->adjustSize();
        connect(button, &QToolButton::clicked, this, handler);
        tool = button;
    }
    tool->setObjectName(name);
    // In this order; the first show packs the row.
    tool->move(x, kTimelineToolTop);
}

// The heading over the navigation tabs and the structure tree.
void TFrmMain::CreateNavigation() {
    PnNavigation = Area("PnNavigation", SplNavigation);
    LblNavigationTitle = Label("LblNavigationTitle", PnNavigation);
    TsNavigationMode = Tabs("TsNavigationMode", PnNavigation);
    PnStructure = Area("PnStructure", PnNavigation);
    // Created with PnStructure as its parent, then given the whole of that area by the layout
    // below.
    TvTreeView = new TNavigationTree(PnStructure);
    TvTreeView->setObjectName("TvTreeView");
    TvTreeView->setColumnCount(1);
    TvTreeView->setHeaderHidden(true);
    TvTreeView->setIndentation(kTreeIndent);
    TvTreeView->setIconSize(QSize(kTreeImageSize, kTreeImageSize));
    // Neither a double click nor a key opens an editor on an item by itself; editing has to be
    // started by code.
    TvTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tight(new QVBoxLayout(PnStructure))->addWidget(TvTreeView);
    auto* navigation = Tight(new QVBoxLayout(PnNavigation));
    navigation->addWidget(FixedHeight(LblNavigationTitle, kHeadingHeight));
    navigation->addWidget(TsNavigationMode);
    navigation->addWidget(PnStructure, 1);
}

// The index in the list is the number in the file name, padded to two digits: 7 loads TreeView07
// and 12 loads TreeView12. The tree pictures are appended, so a second call would double them,
// whereas the title set pictures are replaced.
void TFrmMain::LoadTreeImages() {
    for (int image = 0; image < kTreeImageCount; ++image)
        IlTreeViewTmp.emplace_back(QString(":/icons/TreeView%1.png").arg(image, 2, 10, QChar('0')));
    IlTitleSets = {QIcon(":/icons/TitleSet0.png"), QIcon(":/icons/TitleSet1.png")};
}

// The heading with its close button over the central views: the scheme or
// the page canvas with the page tabs under it, the file list and the preview.
void TFrmMain::CreateViewEdit() {
    auto* heading = FixedHeight(Area("PnViewEditHead", PnViewEdit), kHeadingHeight);
    LblViewEditHead = Label("LblViewEditHead", heading);
    BtnClose = new QToolButton(heading);
    BtnClose->setObjectName("BtnClose");
    BtnClose->setAutoRaise(true);
    BtnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    BtnClose->setVisible(false);
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(kStatusBarMargin, 0, 0, 0);
    headingRow->addWidget(LblViewEditHead, 1);
    headingRow->addWidget(BtnClose);

    // Like the other views here it starts without a parent, because the stacks built further down
    // take them over.
    PnEdit = Area("PnEdit", nullptr);
    TsPages = Tabs("TsPages", PnEdit);
    TsPages->setShape(QTabBar::RoundedSouth);
    ConnectPageTabs();
    PnScheme = Area("PnScheme", nullptr);
    WbScheme = new QTextBrowser(PnScheme);
    WbScheme->setObjectName("WbScheme");
    // A click on a link does not make the browser load it; the click is only signalled, and code
    // decides what happens.
    WbScheme->setOpenLinks(false);
    Tight(new QVBoxLayout(PnScheme))->addWidget(WbScheme);
    PnEditPage = Area("PnEditPage", nullptr);
    auto* edit = Tight(new QVBoxLayout(PnEdit));
    // The inner of two stacks, with the scheme in front at first. To be sure that the page canvas
    // is seen, PnEditPage must be in front here and PnEdit in front in the outer stack.
    edit->addWidget(Stack(PnEdit, {PnScheme, PnEditPage}), 1);
    edit->addWidget(TsPages);

    PnListView = Area("PnListView", nullptr);
    LvListView = new TMediaListView(PnListView);
    LvListView->setObjectName("LvListView");
    Tight(new QVBoxLayout(PnListView))->addWidget(LvListView);
    PnPreviewVideo = Area("PnPreviewVideo", nullptr);
    FramePlayer = new TFramePlayer(PnPreviewVideo);
    FramePlayer->setObjectName("FramePlayer");
    // Snapshots are saved through the window's file dialogs.
    FramePlayer->SetFileDialog(fFileDialogs);
    Tight(new QVBoxLayout(PnPreviewVideo))->addWidget(FramePlayer);

    auto* column = Tight(new QVBoxLayout(PnViewEdit));
    column->addWidget(heading);
    // The outer stack: the editing area, the file list and the preview share the space under the
    // heading, starting with the editing area.
    column->addWidget(Stack(PnViewEdit, {PnEdit, PnListView, PnPreviewVideo}), 1);
}

// Works for the views put into Stack and for the pages of a QStackedWidget, whose layout is of the
// same kind. In a parent with another layout nothing changes. The view must have a parent. Only
// the nearest stack is switched, not one further out.
void TFrmMain::BringToFront(QWidget* view) {
    if (auto* stack = qobject_cast<QStackedLayout*>(view->parentWidget()->layout()))
        stack->setCurrentWidget(view);
}

// Returned without a parent; the column of CreateAreas takes it over. The boxes keep fixed widths.
QWidget* TFrmMain::CreateStatusBar() {
    auto* bar = Area("PnStatusBar", nullptr);
    const auto box = [bar](const char* name, int width) {
        auto* combo = new QComboBox(bar);
        combo->setObjectName(name);
        combo->setFixedWidth(width);
        return combo;
    };
    CbxDVDFormat = box("CbxDVDFormat", kProfileBoxWidth);
    CbxSystem = box("CbxSystem", kSystemBoxWidth);
    CbxDiskFormat = box("CbxDiskFormat", kDiscBoxWidth);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(kStatusBarMargin, 1, kStatusBarMargin, 1);
    row->addWidget(CbxDVDFormat);
    row->addWidget(CbxSystem);
    row->addWidget(CbxDiskFormat);
    // Takes up the width left over, so the boxes stay together at the left.
    row->addStretch(1);
    return bar;
}

// Builds two pages, each an area with a rollout holder that fills it, and puts them under one
// heading and one tab bar. The panel is returned without a parent, for CreateAreas to place.
QWidget* TFrmMain::CreateProperties() {
    auto* props = Area("PnProps", nullptr);
    PnPropMain = Area("PnPropMain", props);
    RhMainProp = new TNCTRolloutHolder(PnPropMain);
    RhMainProp->setObjectName("RhMainProp");
    RhMainProp->SetSkinData(GlobalSkin());
    RlMFInfo = Rollout("RlMFInfo", "File Information", RhMainProp);
    RlPosGen = Rollout("RlPosGen", "Position", RhMainProp);
    CreateBoundsPanel();
    CreatePositionFields();
    RlBtnStyle = Rollout("RlBtnStyle", "Button Style", RhMainProp);
    RlBgStyle = Rollout("RlBgStyle", "Background Style", RhMainProp);
    RlText = Rollout("RlText", "Text", RhMainProp);
    RlPen = Rollout("RlPen", "Pen", RhMainProp);
    RlBrush = Rollout("RlBrush", "Brush", RhMainProp);
    RlTextAdv = Rollout("RlTextAdv", "Advanced Text Settings", RhMainProp);
    RlTargetFile = Rollout("RlTargetFile", "File", RhMainProp);
    RlChunk = Rollout("RlChunk", "Fragment To Preview", RhMainProp);
    RlBitmap = Rollout("RlBitmap", "Image", RhMainProp);
    PnPropAdv = Area("PnPropAdv", props);
    // Only the main page is visible at first.
    PnPropAdv->setVisible(false);
    RhPropAdv = new TNCTRolloutHolder(PnPropAdv);
    RhPropAdv->setObjectName("RhPropAdv");
    RhPropAdv->SetSkinData(GlobalSkin());
    RlBtnActions = Rollout("RlBtnActions", "Actions", RhPropAdv);
    RlBtnFunction = Rollout("RlBtnFunction", "Function", RhPropAdv);
    CreateFunctionRollout();
    CreateActionsRollout();
    TsPropPages = Tabs("TsPropPages", props);
    LblPropHead = Label("LblPropHead", props);
    CreatePropertyRolloutControls();

    auto* column = Tight(new QVBoxLayout(props));
    column->addWidget(LblPropHead);
    column->addWidget(TsPropPages);
    // Both pages stretch equally, but a hidden widget takes no room, so the visible page gets the
    // full height. With both visible they would share it.
    column->addWidget(PnPropMain, 1);
    column->addWidget(PnPropAdv, 1);
    Tight(new QVBoxLayout(PnPropMain))->addWidget(RhMainProp);
    Tight(new QVBoxLayout(PnPropAdv))->addWidget(RhPropAdv);
    return props;
}

// Puts the disc usage, at a fixed width, beside a holder that takes the remaining width. In that
// holder the timeline and the collection share one place above the tabs.
QWidget* TFrmMain::CreateBottom() {
    PnBottom = Area("PnBottom", nullptr);
    PnDiskUsageInfo = FixedWidth(Area("PnDiskUsageInfo", PnBottom), kDiskUsageWidth);
    PbDiskSizeInfo = new TNCTDiskInfoView(PnDiskUsageInfo);
    PbDiskSizeInfo->setObjectName("PbDiskSizeInfo");
    PbDiskSizeInfo->SetSkinData(GlobalSkin());
    // Set by hand, like the text and the buttons below it, because PnDiskUsageInfo has no layout
    // to arrange them.
    PbDiskSizeInfo->setGeometry(kGaugeRect);
    ImgWarning = new QLabel(PnDiskUsageInfo);
    ImgWarning->setObjectName("ImgWarning");
    ImgWarning->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kWarningSize, kWarningSize));
    ImgWarning->setFixedSize(kWarningSize, kWarningSize);
    // Kept hidden at first. No position is given here, so it stays at the panel's top left corner
    // until it is moved.
    ImgWarning->setVisible(false);
    LblDiskUsageInfo = Label("LblDiskUsageInfo", PnDiskUsageInfo);
    LblDiskUsageInfo->setAlignment(Qt::AlignCenter);
    LblDiskUsageInfo->setGeometry(kUsageTextRect);
    PnCollectionHolder = Area("PnCollectionHolder", PnBottom);

    PnTimeline = Area("PnTimeline", PnCollectionHolder);
    PnTimeLineActions = FixedHeight(Area("PnTimeLineActions", PnTimeline), kTimelineActionsHeight);
    SsMain = new TORBScaleSlider2(PnTimeline);
    SsMain->setObjectName("SsMain");
    TlMain = new TORBTimeLine2(PnTimeline);
    TlMain->setObjectName("TlMain");
    // The timeline places its ruler itself, above its lines.
    SetTimelineProperties();
    auto* timeline = Tight(new QVBoxLayout(PnTimeline));
    timeline->addWidget(PnTimeLineActions);
    // The row of tools above keeps its 28 pixels and the timeline takes the remaining height.
    timeline->addWidget(TlMain, 1);
    PnCollection = Area("PnCollection", PnCollectionHolder);

    // The tabs along the bottom bring the timeline or the collection to the front.
    auto* shown = new QStackedWidget(PnCollectionHolder);
    // Page 0 is the timeline and page 1 the collection. There are seven tabs for these two pages,
    // so a tab's number cannot be used as the page's number.
    shown->addWidget(PnTimeline);
    shown->addWidget(PnCollection);
    TsCollectionMode = new QTabBar(PnCollectionHolder);
    TsCollectionMode->setObjectName("TsCollectionMode");
    TsCollectionMode->setShape(QTabBar::RoundedSouth);
    TsCollectionMode->setDrawBase(false);
    // The captions are looked up under TsCollectionMode.Tab0 to TsCollectionMode.Tab6, so a change
    // of the count needs matching texts.
    for (int tab = 0; tab < kCollectionTabCount; ++tab)
        TsCollectionMode->addTab(
            QString::fromStdString(SiLang.Text("TsCollectionMode.Tab" + std::to_string(tab))));
    CreatePresetPanel();
    auto* holder = Tight(new QVBoxLayout(PnCollectionHolder));
    holder->addWidget(shown, 1);
    holder->addWidget(TsCollectionMode);

    auto* row = Tight(new QHBoxLayout(PnBottom));
    row->addWidget(PnDiskUsageInfo);
    row->addWidget(PnCollectionHolder, 1);
    return PnBottom;
}
