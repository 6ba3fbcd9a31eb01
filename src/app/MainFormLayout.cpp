// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedLayout>
#include <QStyle>
#include <QTabBar>

#include "app/MainForm.h"
#include "skinned/DiskInfoView.h"
#include "skinned/Rollouts.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"
#include "utils/SkinModule.h"

// The window's areas as the commands expect them, sizes in pixels at the
// designed client size; the centre and the timeline take what the window
// grows by.
namespace {

constexpr int kToolBarHeight = 44;
constexpr int kTitleSetTabsHeight = 26;
constexpr int kNavigationWidth = 220;
constexpr int kPropertiesWidth = 260;
constexpr int kBottomHeight = 250;
constexpr int kDiskUsageWidth = 110;
// The skin's disc picture is 64 pixels square.
constexpr QRect kGaugeRect(23, 8, 64, 64);
constexpr int kWarningSize = 16;
constexpr int kTimelineActionsHeight = 28;
constexpr int kStatusBarHeight = 26;
constexpr int kStatusBarMargin = 4;
constexpr int kProfileBoxWidth = 240;
constexpr int kSystemBoxWidth = 120;
constexpr int kDiscBoxWidth = 180;
constexpr int kTimelineLineHeight = 50;
constexpr Platform::TColor kTimelineBack = Platform::RGB(96, 96, 104);

// An empty area with its name, for the commands to fill, set off from its
// neighbours by a raised edge.
QWidget* Area(const char* name, QWidget* parent) {
    auto* area = new QFrame(parent);
    area->setObjectName(name);
    area->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return area;
}

QWidget* FixedHeight(QWidget* area, int height) {
    area->setFixedHeight(height);
    return area;
}

QWidget* FixedWidth(QWidget* area, int width) {
    area->setFixedWidth(width);
    return area;
}

QBoxLayout* Tight(QBoxLayout* layout) {
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

Skin::SkinData* GlobalSkin() {
    return ::SkinData == nullptr ? nullptr : &::SkinData->GlobalSkinData;
}

TNCTRollout* Rollout(const char* name, const std::string& caption, TNCTRolloutHolder* holder) {
    auto* rollout = new TNCTRollout;
    rollout->setObjectName(name);
    rollout->SetCaption(QString::fromStdString(caption));
    rollout->SetRolloutHolder(holder);
    rollout->setVisible(false);
    return rollout;
}

}  // namespace

void TFrmMain::CreateMenus() {
    MainMenuBar = new QMenuBar(this);
    MainMenuBar->setObjectName("MainMenuBar");
    setMenuBar(MainMenuBar);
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

void TFrmMain::CreateAreas() {
    auto* client = Area("PnClient", this);
    setCentralWidget(client);
    PnGeneral = FixedHeight(Area("PnGeneral", client), kToolBarHeight);
    PnTitleSetSwitcher = FixedHeight(Area("PnTitleSetSwitcher", client), kTitleSetTabsHeight);
    SplNavigation = new QSplitter(Qt::Horizontal, client);
    SplNavigation->setObjectName("SplNavigation");
    SplNavigation->setChildrenCollapsible(false);
    PnNavigation = Area("PnNavigation", SplNavigation);
    PnViewEdit = Area("PnViewEdit", SplNavigation);
    SplNavigation->setStretchFactor(1, 1);
    SplNavigation->setSizes({kNavigationWidth, kClientSize.width() - kNavigationWidth - kPropertiesWidth});
    PnProps = FixedWidth(CreateProperties(), kPropertiesWidth);
    PnEdit = Area("PnEdit", PnViewEdit);
    Tight(new QVBoxLayout(PnViewEdit))->addWidget(PnEdit, 1);
    PnSystem = Area("PnSystem", PnViewEdit);
    PnSystem->setVisible(false);
    PnStatusBar = FixedHeight(CreateStatusBar(), kStatusBarHeight);

    auto* middle = Tight(new QHBoxLayout);
    middle->addWidget(SplNavigation, 1);
    middle->addWidget(PnProps);
    auto* column = Tight(new QVBoxLayout(client));
    column->addWidget(PnGeneral);
    column->addWidget(PnTitleSetSwitcher);
    column->addLayout(middle, 1);
    column->addWidget(FixedHeight(CreateBottom(), kBottomHeight));
    column->addWidget(PnStatusBar);
}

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
    row->addStretch(1);
    return bar;
}

QWidget* TFrmMain::CreateProperties() {
    auto* props = Area("PnProps", nullptr);
    PnPropMain = Area("PnPropMain", props);
    RhMainProp = new TNCTRolloutHolder(PnPropMain);
    RhMainProp->setObjectName("RhMainProp");
    RhMainProp->SetSkinData(GlobalSkin());
    RlMFInfo = Rollout("RlMFInfo", "File Information", RhMainProp);
    RlPosGen = Rollout("RlPosGen", "Position", RhMainProp);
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
    PnPropAdv->setVisible(false);
    RhPropAdv = new TNCTRolloutHolder(PnPropAdv);
    RhPropAdv->setObjectName("RhPropAdv");
    RhPropAdv->SetSkinData(GlobalSkin());
    RlBtnActions = Rollout("RlBtnActions", "Actions", RhPropAdv);
    RlBtnFunction = Rollout("RlBtnFunction", "Function", RhPropAdv);

    auto* column = Tight(new QVBoxLayout(props));
    column->addWidget(PnPropMain, 1);
    column->addWidget(PnPropAdv, 1);
    Tight(new QVBoxLayout(PnPropMain))->addWidget(RhMainProp);
    Tight(new QVBoxLayout(PnPropAdv))->addWidget(RhPropAdv);
    return props;
}

QWidget* TFrmMain::CreateBottom() {
    PnBottom = Area("PnBottom", nullptr);
    PnDiskUsageInfo = FixedWidth(Area("PnDiskUsageInfo", PnBottom), kDiskUsageWidth);
    PbDiskSizeInfo = new TNCTDiskInfoView(PnDiskUsageInfo);
    PbDiskSizeInfo->setObjectName("PbDiskSizeInfo");
    PbDiskSizeInfo->SetSkinData(GlobalSkin());
    PbDiskSizeInfo->setGeometry(kGaugeRect);
    ImgWarning = new QLabel(PnDiskUsageInfo);
    ImgWarning->setObjectName("ImgWarning");
    ImgWarning->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kWarningSize, kWarningSize));
    ImgWarning->setFixedSize(kWarningSize, kWarningSize);
    ImgWarning->setVisible(false);
    PnCollectionHolder = Area("PnCollectionHolder", PnBottom);

    PnTimeline = Area("PnTimeline", PnCollectionHolder);
    PnTimeLineActions = FixedHeight(Area("PnTimeLineActions", PnTimeline), kTimelineActionsHeight);
    SsMain = new TORBScaleSlider2(PnTimeline);
    SsMain->setObjectName("SsMain");
    TlMain = new TORBTimeLine2(PnTimeline);
    TlMain->setObjectName("TlMain");
    TlMain->SetLineHeight(kTimelineLineHeight);
    TlMain->SetColorBack(kTimelineBack);
    // The timeline places its ruler itself, above its lines.
    TlMain->SetScale(SsMain);
    auto* timeline = Tight(new QVBoxLayout(PnTimeline));
    timeline->addWidget(PnTimeLineActions);
    timeline->addWidget(TlMain, 1);
    PnCollection = Area("PnCollection", PnCollectionHolder);

    // The tabs along the bottom bring the timeline or the collection to the front.
    auto* shown = new QWidget(PnCollectionHolder);
    auto* pages = new QStackedLayout(shown);
    pages->addWidget(PnTimeline);
    pages->addWidget(PnCollection);
    TsCollectionMode = new QTabBar(PnCollectionHolder);
    TsCollectionMode->setObjectName("TsCollectionMode");
    TsCollectionMode->setShape(QTabBar::RoundedSouth);
    TsCollectionMode->setDrawBase(false);
    for (const char* tab :
         {"Timeline", "Menu Styles", "Page Layouts", "Brushes", "Text  Styles", "Buttons", "Backgrounds"})
        TsCollectionMode->addTab(QString::fromUtf8(tab));
    auto* holder = Tight(new QVBoxLayout(PnCollectionHolder));
    holder->addWidget(shown, 1);
    holder->addWidget(TsCollectionMode);

    auto* row = Tight(new QHBoxLayout(PnBottom));
    row->addWidget(PnDiskUsageInfo);
    row->addWidget(PnCollectionHolder, 1);
    return PnBottom;
}
