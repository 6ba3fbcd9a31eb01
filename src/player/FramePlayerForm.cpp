// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/QtColor.h"
#include "platform/skin/SkinPanel.h"
#include "player/FramePlayer.h"
#include "player/ImageView.h"
#include "player/JumpSlider.h"
#include "player/PlayerImages.h"
#include "player/VideoPanel.h"
#include "skinned/MultyTrim.h"

namespace {

// Builds the player's widgets: the picture area on top, then the position, status and controls
// panels below it. BuildForm makes the panels and layouts and ends with BuildActions, which makes
// the actions first and then the buttons bound to them. The controls start disabled or hidden, and
// UpdateControls sets them by the player's state. The right-hand buttons store their distance to
// the right edge, which AnchorRightButtons uses to move them when the width changes.
constexpr int kDesignWidth = 480;
constexpr int kDesignHeight = 393;
constexpr int kControlsHeight = 31;
constexpr int kPositionHeight = 26;
constexpr int kStatusHeight = 23;
constexpr int kButtonTop = 3;
constexpr int kButtonHeight = 26;
constexpr int kPositionTimerInterval = 100;
constexpr Platform::TColor kBackgroundColor = Platform::RGB(50, 50, 50);

// Returns the widget with its own type, so creating, naming and assigning fit in one expression.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The fixed height leaves all vertical stretch to the picture: at the design height of 393 the
// panels take 26, 23 and 31, and 313 remain.
Skin::SkinPanel* BottomPanel(QWidget* parent, const char* name, int height) {
    auto* panel = Named(new Skin::SkinPanel(parent), name);
    panel->SetCaptionMode(false);
    panel->setFixedHeight(height);
    return panel;
}

QLabel* Label(QWidget* parent, const char* name, const std::string& caption) {
    return Named(new QLabel(QString::fromStdString(caption), parent), name);
}

}  // namespace

// The key shared by BuildActions, which writes the distance, and AnchorRightButtons, which reads
// it. An unset property would read as 0 and put the button just outside the panel.
const char* const TFramePlayer::kRightDistance = "rightDistance";

// Needs the distances stored by BuildActions. btnVolume keeps 21, so in a panel 600 wide it goes
// to 579. The distance is measured from the button's left edge and so includes its width.
void TFramePlayer::AnchorRightButtons() {
    for (QToolButton* right : {btnVolume, btnMute, btnSnapshot, btnFullScreen}) {
        right->move(pnlControls->width() - right->property(kRightDistance).toInt(), right->y());
    }
}

void TFramePlayer::BuildForm() {
    setObjectName(QStringLiteral("FramePlayer"));
    resize(kDesignWidth, kDesignHeight);
    const QColor background = Platform::OpaqueQtColor(kBackgroundColor);

    pnlBackground = Named(new QWidget(this), "pnlBackground");
    pnlBackground->setAutoFillBackground(true);
    QPalette palette = pnlBackground->palette();
    palette.setColor(QPalette::Window, background);
    pnlBackground->setPalette(palette);
    // The leading :: is needed because the member ImageView hides the class of the same name here.
    ImageView = Named(new ::ImageView(pnlBackground), "ImageView");
    ImageView->SetBackgroundColor(background);
    ImageView->hide();
    // Made after ImageView and so stacked above it, as later siblings are in Qt.
    pnlPreview = Named(new VideoPanel(pnlBackground), "pnlPreview");
    pnlPreview->hide();

    pnlPosition = BottomPanel(this, "pnlPosition", kPositionHeight);
    trPosition = Named(new TNCTMultyTrim(pnlPosition), "trPosition");
    trPosition->setEnabled(false);
    trPosition->SetJumpWhenClick(true);
    trPosition->SetMouseSupport(true);
    trPosition->SetMoveZoomAreaByMouse(false);
    trPosition->SetMoveMarkerByMouse(false);
    // A starting range only; UpdatePositionRange replaces it.
    trPosition->SetMaxValue(9000);
    trPosition->SetEndView(9000);
    auto* positionLayout = new QHBoxLayout(pnlPosition);
    positionLayout->setContentsMargins(0, 0, 0, 0);
    positionLayout->addWidget(trPosition);

    pnlStatus = BottomPanel(this, "pnlStatus", kStatusHeight);
    lblStatus = Label(pnlStatus, "lblStatus", siLang.Text("lblStatus"));
    lblCurrentTime = Label(pnlStatus, "lblCurrentTime", siLang.Text("lblCurrentTime"));
    lblCurrentTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDelimiter = Label(pnlStatus, "lblDelimiter", siLang.Text("lblDelimiter"));
    lblDuration = Label(pnlStatus, "lblDuration", siLang.Text("lblDuration"));
    lblSpeed = Label(pnlStatus, "lblSpeed", siLang.Text("lblSpeed"));
    ssSpeed = Named(new JumpSlider(Qt::Horizontal, pnlStatus), "ssSpeed");
    // These are the indexes of the 14 speeds in kSpeedFactors, and 2 is normal speed. The range
    // and that table must change together, as an index outside the table counts as normal speed.
    ssSpeed->setRange(-7, 6);
    ssSpeed->setValue(2);
    ssSpeed->setSingleStep(1);
    ssSpeed->setPageStep(1);
    ssSpeed->setToolTip(QString::fromStdString(siLang.Text("ssSpeed.Hint")));
    auto* statusLayout = new QHBoxLayout(pnlStatus);
    statusLayout->setContentsMargins(6, 0, 6, 0);
    // The only item with stretch, so it takes the spare width and keeps the times and the speed at
    // the right.
    statusLayout->addWidget(lblStatus, 1);
    statusLayout->addWidget(lblCurrentTime);
    statusLayout->addWidget(lblDelimiter);
    statusLayout->addWidget(lblDuration);
    statusLayout->addSpacing(8);
    statusLayout->addWidget(lblSpeed);
    statusLayout->addWidget(ssSpeed);

    pnlControls = BottomPanel(this, "pnlControls", kControlsHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlBackground, 1);
    layout->addWidget(pnlPosition);
    layout->addWidget(pnlStatus);
    layout->addWidget(pnlControls);

    // Only set up here, not started. Once running, it ticks about ten times a second.
    PositionTimer = Named(new QTimer(this), "PositionTimer");
    PositionTimer->setInterval(kPositionTimerInterval);
    connect(PositionTimer, &QTimer::timeout, this, &TFramePlayer::PositionTimerTimer);
    // Connected after the first setValue, so building the form does not trigger a speed change.
    connect(ssSpeed, &QSlider::valueChanged, this, &TFramePlayer::ssSpeedChange);

    // A click anywhere in the frame, on the picture too, puts the keyboard
    // focus in it, so that its shortcuts work.
    setFocusPolicy(Qt::ClickFocus);
    // Must come after pnlControls is made, because the buttons are its children.
    BuildActions();
}

void TFramePlayer::BuildActions() {
    // The name serves three times: as the object name, as the key of the caption and, with ".Hint"
    // added, as the key of the tooltip. The shortcut works only while the focus is in the frame or
    // a child of it, so several frames in one window can use the same keys. addAction is what ties
    // the shortcut to the frame.
    const auto action = [this](const char* name, QKeySequence shortcut, void (TFramePlayer::*execute)()) {
        auto* made = Named(new QAction(this), name);
        made->setText(QString::fromStdString(siLang.Text(name)));
        made->setToolTip(QString::fromStdString(siLang.Text(std::string(name) + ".Hint")));
        made->setShortcut(shortcut);
        made->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        made->setEnabled(false);
        addAction(made);
        connect(made, &QAction::triggered, this, execute);
        return made;
    };
    aPlay = action("aPlay", QKeySequence(Qt::CTRL | Qt::Key_Space), &TFramePlayer::aPlayExecute);
    aStop = action("aStop", QKeySequence(Qt::ALT | Qt::Key_S), &TFramePlayer::aStopExecute);
    aPrevFrame = action("aPrevFrame", QKeySequence(Qt::ALT | Qt::Key_Left), &TFramePlayer::aPrevFrameExecute);
    aNextFrame =
        action("aNextFrame", QKeySequence(Qt::ALT | Qt::Key_Right), &TFramePlayer::aNextFrameExecute);
    aDecreaseSpeed =
        action("aDecreaseSpeed", QKeySequence(Qt::ALT | Qt::Key_Down), &TFramePlayer::aDecreaseSpeedExecute);
    aIncreaseSpeed =
        action("aIncreaseSpeed", QKeySequence(Qt::ALT | Qt::Key_Up), &TFramePlayer::aIncreaseSpeedExecute);
    aMute = action("aMute", QKeySequence(Qt::ALT | Qt::Key_M), &TFramePlayer::aMuteExecute);
    aSnapshot = action("aSnapshot", QKeySequence(), &TFramePlayer::aSnapshotExecute);
    aNextScene = action("aNextScene", QKeySequence(Qt::ALT | Qt::Key_N), &TFramePlayer::aNextSceneExecute);
    aFullScreen =
        action("aFullScreen", QKeySequence(Qt::ALT | Qt::Key_Return), &TFramePlayer::aFullScreenExecute);
    // Stays out of sight until UpdateControls finds a full-screen mode other than 0.
    aFullScreen->setVisible(false);
    // The data must match the icon, as ShowAction compares it to decide whether to load a picture.
    // The actions whose picture stays the same get no data.
    aPlay->setData(kImagePlay);
    aPlay->setIcon(PlayerImage(kImagePlay));
    aStop->setIcon(PlayerImage(kImageStop));
    aPrevFrame->setIcon(PlayerImage(kImagePreviousFrame));
    aNextFrame->setIcon(PlayerImage(kImageNextFrame));
    aNextScene->setData(kImageNextScene);
    aNextScene->setIcon(PlayerImage(kImageNextScene));
    aMute->setData(kImageSoundMax);
    aMute->setIcon(PlayerImage(kImageSoundMax));
    aSnapshot->setIcon(PlayerImage(kImageSnapshot));
    aFullScreen->setData(kImageFullScreen);
    aFullScreen->setIcon(PlayerImage(kImageFullScreen));

    // The left group as the form places it; the right group keeps its
    // distance to the right edge (anchored), see pnlControlsResize.
    const auto button = [this](const char* name, QAction* bound, int left, int width) {
        auto* made = Named(new QToolButton(pnlControls), name);
        // The button takes its text, icon, tooltip and enabled state from the action and follows
        // later changes, so UpdateControls need only change the action.
        if (bound != nullptr) made->setDefaultAction(bound);
        made->setGeometry(left, kButtonTop, width, kButtonHeight);
        made->setIconSize(QSize(20, 17));
        made->setAutoRaise(true);
        made->setProperty("skinName", QStringLiteral("button"));
        return made;
    };
    // Each left edge follows from the one before: 6 + 35 = 41, 41 + 27 + 2 = 70, 70 + 27 = 97, 97
    // + 27 + 2 = 126. LayoutControls arrives at the same places for layout 1.
    btnPlay = button("btnPlay", aPlay, 6, 35);
    btnStop = button("btnStop", aStop, 41, 27);
    btnPrevFrame = button("btnPrevFrame", aPrevFrame, 70, 27);
    btnNextFrame = button("btnNextFrame", aNextFrame, 97, 27);
    btnNextScene = button("btnNextScene", aNextScene, 126, 35);
    // Built from the right edge inwards, which gives 459, 429, 400 and 373 for the four buttons.
    btnVolume = button("btnVolume", nullptr, kDesignWidth - 14 - 7, 14);
    btnMute = button("btnMute", aMute, btnVolume->x() - 30, 30);
    btnSnapshot = button("btnSnapshot", aSnapshot, btnMute->x() - 27 - 2, 27);
    btnFullScreen = button("btnFullScreen", aFullScreen, btnSnapshot->x() - 27, 27);
    btnFullScreen->hide();
    for (QToolButton* right : {btnVolume, btnMute, btnSnapshot, btnFullScreen}) {
        // Taken at the design width: 21, 51, 80 and 107. The hidden full-screen button is
        // included, so it is in place when it is shown later.
        right->setProperty(kRightDistance, kDesignWidth - right->x());
    }
    // With no action bound, the icon, hint and enabled state are set on the button itself.
    btnVolume->setIcon(PlayerImage(kImageVolume));
    btnVolume->setCheckable(true);
    btnVolume->setToolTip(QString::fromStdString(siLang.Text("btnVolume.Hint")));
    btnVolume->setEnabled(false);
    connect(btnVolume, &QToolButton::clicked, this, &TFramePlayer::btnVolumeClick);
}
