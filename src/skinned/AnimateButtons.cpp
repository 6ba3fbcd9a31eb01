// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/AnimateButtons.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "platform/GdiShapes.h"
#include "platform/QtColor.h"

namespace {

// The caption colour of a disabled button without a skin.
constexpr Platform::TColor kDisabledCaption = Platform::RGB(128, 128, 128);

}  // namespace

TNCTAnimateButtons::TNCTAnimateButtons(QWidget* parent) : SkinCustomControl(parent) {
    // Buttons turn hot under a mouse that presses nothing.
    setMouseTracking(true);
    // Only the interval is set; the timer starts when the mouse enters an enabled button. The
    // animation timer does not exist yet: mouseMoveEvent creates it.
    fHintTimer.setInterval(1000);
    connect(&fHintTimer, &QTimer::timeout, this, &TNCTAnimateButtons::HintTimerTick);
}

TNCTAnimateButtons::~TNCTAnimateButtons() {
    // A list that goes later, or with the bar as its child, must not call
    // back into a bar half destroyed.
    Unlink(fSmallImage);
    Unlink(fDownImage);
    Unlink(fSelectImage);
}

void TNCTAnimateButtons::SetAnimationType(TNCTTypeAnimation type) {
    if (type == fAnimationType) return;
    fAnimationType = type;
    ArrangeButtons();
}

void TNCTAnimateButtons::SetSmallImage(Platform::ImageList* list) {
    SetImageList(fSmallImage, list);
}

void TNCTAnimateButtons::SetDownImage(Platform::ImageList* list) {
    SetImageList(fDownImage, list);
}

void TNCTAnimateButtons::SetSelectImage(Platform::ImageList* list) {
    SetImageList(fSelectImage, list);
}

void TNCTAnimateButtons::SetImageList(ListLink& link, Platform::ImageList* list) {
    if (list == link.list) return;
    // The old list must be cut off before the link takes the new one, or its signals would go on
    // reaching the bar.
    Unlink(link);
    link.list = list;
    if (list != nullptr) {
        // A change only marks the buttons for the next paint, but the end of a list must remove
        // them at once: layout and painting dereference the lists without a check whenever there
        // are buttons.
        link.changed = connect(list, &Platform::ImageList::changed, this, &TNCTAnimateButtons::ImagesChanged);
        // The pointer is already null when the list says it goes.
        link.destroyed = connect(list, &QObject::destroyed, this, &TNCTAnimateButtons::RebuildButtons);
    }
    RebuildButtons();
}

void TNCTAnimateButtons::Unlink(ListLink& link) {
    QObject::disconnect(link.changed);
    QObject::disconnect(link.destroyed);
}

void TNCTAnimateButtons::SetAnimationStep(int step) {
    // The step divides the animation time and gives the step fraction.
    if (step < 1) return;
    fAnimationStep = step;
    // Before the first hover there is no timer, and mouseMoveEvent works out the interval when it
    // creates one. An animation time of 200 in 10 steps gives a tick every 20 ms, each moving the
    // animation by 0.1.
    if (fAnimationTimer != nullptr) {
        fAnimationInterval = fAnimationTime / fAnimationStep;
        ApplyAnimationTimer();
    }
    fStepFraction = 1.0 / fAnimationStep;
}

void TNCTAnimateButtons::SetBtnInterval(int interval) {
    if (interval == fBtnInterval) return;
    fBtnInterval = interval;
    ArrangeButtons();
}

void TNCTAnimateButtons::SetTextOffset(int offset) {
    // The offset moves only the captions, not the button rectangles, so a repaint is enough and no
    // new layout is needed.
    fTextOffset = offset;
    update();
}

TNCTAnimateButton* TNCTAnimateButtons::GetButton(int i) const {
    // Also turns the -1 of fHotIndex and fDownIndex into null, so callers can pass those without a
    // check.
    if (i < 0 || i >= ButtonsCount()) return nullptr;
    return fButtons[static_cast<size_t>(i)].get();
}

int TNCTAnimateButtons::IndexOfButton(const TNCTAnimateButton* button) const {
    const auto found = std::find_if(fButtons.begin(), fButtons.end(),
                                    [button](const auto& own) { return own.get() == button; });
    return found == fButtons.end() ? -1 : static_cast<int>(found - fButtons.begin());
}

// Called through OnButtonChange when a button's SetHot or SetDown changed something. It keeps the
// rule that at most one button is hot and one is down. The index is set to the sender even when
// its flag has just become false.
void TNCTAnimateButtons::ButtonChanged(TNCTAnimateButton* button, int kind) {
    const int index = IndexOfButton(button);
    TNCTAnimateButton* hot = GetButton(fHotIndex);
    TNCTAnimateButton* down = GetButton(fDownIndex);
    switch (kind) {
        case 0:
            // The flag is written directly, because SetHot on the other button would re-enter this
            // method.
            if (hot != nullptr && hot != button) hot->IsHot = false;
            fHotIndex = index;
            break;
        case 1:
            if (down != nullptr && down != button) down->IsDown = false;
            fDownIndex = index;
            break;
        case 2:
            if (hot != nullptr && hot != button) {
                hot->IsHot = false;
                fHotIndex = -1;
            }
            break;
        default:
            break;
    }
    ArrangeButtons();
}

void TNCTAnimateButtons::ImagesChanged() {
    // Putting the work off until the next paint makes several changes in a row cost one rebuild.
    fNeedRebuild = true;
    update();
}

void TNCTAnimateButtons::RebuildButtons() {
    // A button needs an image in each list, so the shortest list decides: 5 small, 4 down and 6
    // select images give 4 buttons. If one list is missing the count is 0 and the buttons go.
    int count = 0;
    if (fDownImage.list && fSelectImage.list)
        count = std::min(fDownImage.list->Count(), fSelectImage.list->Count());
    count = fSmallImage.list ? std::min(count, fSmallImage.list->Count()) : 0;
    SetButtonCount(count);
}

// Adds or removes buttons only at the end, so the ones that stay keep their caption, hint and
// state. Pointers to removed buttons, as handed out by GetButton, are dangling afterwards.
void TNCTAnimateButtons::SetButtonCount(int n) {
    while (ButtonsCount() < n) {
        auto button = std::make_unique<TNCTAnimateButton>();
        button->OnButtonChange = [this](TNCTAnimateButton* sender, int kind) { ButtonChanged(sender, kind); };
        fButtons.push_back(std::move(button));
    }
    while (ButtonsCount() > n) {
        const int last = ButtonsCount() - 1;
        fButtons.pop_back();
        // The indices must not point past the end, since the mouse handlers use fHotIndex on
        // fButtons without a range check.
        if (fHotIndex == last) fHotIndex = -1;
        if (fDownIndex == last) fDownIndex = -1;
    }
    for (int i = 0; i < ButtonsCount(); ++i) {
        TNCTAnimateButton& button = *fButtons[static_cast<size_t>(i)];
        // Kept buttons get their images anew as well, because the content of the lists may have
        // changed while the count did not.
        button.SmallBitmap = fSmallImage.list ? fSmallImage.list->Image(i) : QImage();
        button.SelectBitmap = fSelectImage.list ? fSelectImage.list->Image(i) : QImage();
    }
    ArrangeButtons();
}

// Buttons exist only while all three lists are set.
void TNCTAnimateButtons::ArrangeButtons() {
    // Serves as both the layout and the tick of the animation timer: it moves running animations
    // on, sets each size and rectangle from top to bottom, and stops the timer when nothing moves
    // any more.
    bool animated = false;
    if (!fButtons.empty()) {
        const Platform::ImageList& small = *fSmallImage.list;
        const Platform::ImageList& select = *fSelectImage.list;
        const Platform::ImageList& down = *fDownImage.list;
        const double pitch = static_cast<double>(small.Height()) + fBtnInterval;
        // The centres are fixed by the small images. With height 32 and interval 8 they lie at 20,
        // 60, 100, so a button growing to 48 spreads evenly over its neighbours' space and shifts
        // none of them.
        double a = pitch * 0.5;
        for (const auto& own : fButtons) {
            TNCTAnimateButton& button = *own;
            if (button.IsAnimating()) {
                // This happens at each call, so a layout for another reason, such as a resize,
                // also moves the animation one step.
                button.Advance(fStepFraction);
                const bool stretch = fAnimationType == abStretch;
                // A cross-fade keeps the small size throughout. When stretching from 32 to 48,
                // position 0.5 gives 40.
                const double pos = stretch ? button.AnimationPos : 0.0;
                button.CurHeight = (select.Height() - small.Height()) * pos + small.Height();
                button.CurWidth = pos * (select.Width() - small.Width()) + small.Width();
                animated = true;
            }
            // Tested again rather than with an else: a button whose animation ended just above
            // gets its resting size in the same pass. Down wins over hot.
            if (!button.IsAnimating()) {
                const Platform::ImageList& shown = button.IsDown ? down : !button.IsHot ? small : select;
                button.CurHeight = shown.Height();
                button.CurWidth = shown.Width();
            }
            Platform::RECT& rect = button.ButtonRect;
            rect.top = static_cast<int32_t>(a - button.CurHeight * 0.5);
            // Counted from the rounded top, so the height survives rounding: centre 20 and height
            // 33 give top 3 and bottom 36.
            rect.bottom = static_cast<int32_t>(rect.top + button.CurHeight);
            rect.left = static_cast<int32_t>((width() - button.CurWidth) * 0.5);
            rect.right = static_cast<int32_t>(rect.left + button.CurWidth);
            a += pitch;
        }
    }
    // SetAnimationTimerOn needs an existing timer, and layouts also happen before the first hover.
    // The pass that ends an animation still counts as animated, so the timer stops one tick later.
    if (!animated && fAnimationTimer != nullptr) SetAnimationTimerOn(false);
    update();
}

// The first match wins, so where a grown button overlaps the next one, the lower index gets the
// mouse.
int TNCTAnimateButtons::ButtonAtPoint(int x, int y) const {
    const int t = QFontMetrics(font()).height();
    for (int i = 0; i < ButtonsCount(); ++i) {
        const TNCTAnimateButton& button = *fButtons[static_cast<size_t>(i)];
        if (Platform::ToQRect(button.ButtonRect).contains(x, y)) return i;
        // The caption band reaches across the whole bar.
        const double band = button.ButtonRect.top + button.CurHeight * 0.5 + fTextOffset;
        // The band starts at the button's centre plus the offset. With top 4, height 32, offset 20
        // and a line of 16 it covers y from 40 up to but not including 56.
        const auto top = static_cast<int32_t>(band);
        const auto bottom = static_cast<int32_t>(band + t);
        if (x >= 0 && x < width() && y >= top && y < bottom) return i;
    }
    return -1;
}

void TNCTAnimateButtons::HintTimerTick() {
    // The timer repeats by itself; stopping it here shows the hint once per entry.
    fHintTimer.stop();
    QToolTip::showText(QCursor::pos(), QString::fromStdString(Hint), this);
}

int32_t TNCTAnimateButtons::GetSkinData() {
    return -1;
}

void TNCTAnimateButtons::SetAnimationTimerOn(bool on) {
    fAnimationTimerOn = on;
    ApplyAnimationTimer();
}

// Needs fAnimationTimer to exist. A running timer with the right interval is left alone, because
// starting it again would begin its period anew and delay the next tick.
void TNCTAnimateButtons::ApplyAnimationTimer() {
    if (!fAnimationTimerOn || fAnimationInterval <= 0) {
        fAnimationTimer->stop();
    } else if (!fAnimationTimer->isActive() || fAnimationTimer->interval() != fAnimationInterval) {
        fAnimationTimer->start(fAnimationInterval);
    }
}

bool TNCTAnimateButtons::HasSkin() const {
    // Must hold before the skin's colours are read, as SkinData may give null.
    return SkinData() != nullptr && !SkinData()->Empty();
}

void TNCTAnimateButtons::resizeEvent(QResizeEvent* event) {
    SkinCustomControl::resizeEvent(event);
    // The buttons are centred in the width, so their rectangles depend on it.
    ArrangeButtons();
}

void TNCTAnimateButtons::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int i = ButtonAtPoint(at.x(), at.y());
    // Moves within one button, or outside the buttons altogether, end here, so the hint timer is
    // not restarted by them.
    if (i == fHotIndex) return;
    if (fAnimationTimer == nullptr) {
        fAnimationTimer = new QTimer(this);
        fAnimationInterval = fAnimationTime / fAnimationStep;
        connect(fAnimationTimer, &QTimer::timeout, this, &TNCTAnimateButtons::ArrangeButtons);
    }
    QToolTip::hideText();
    fHintTimer.stop();

    // The bar's own hint is saved only when coming from no button. Between two buttons Hint holds
    // the text of the one being left, and saving that would lose the bar's.
    if (fHotIndex < 0) {
        fSavedHint = Hint;
    } else {
        // A half grown button shrinks from where it stands.
        TNCTAnimateButton& left = *fButtons[static_cast<size_t>(fHotIndex)];
        // The down button keeps its down image and takes no part in growing or shrinking.
        if (fHotIndex != fDownIndex) left.AnimState = TNCTAnimateButton::asShrink;
        // Written directly instead of through SetHot, which would run a layout in the middle of
        // the change.
        left.IsHot = false;
    }
    TNCTAnimateButton* entered = GetButton(i);
    if (entered != nullptr && entered->IsEnabled) {
        if (i != fDownIndex) entered->AnimState = TNCTAnimateButton::asGrow;
        entered->IsHot = true;
        Hint = entered->ButtonHint;
        fHintTimer.start();
    } else {
        Hint = fSavedHint;
    }
    // A disabled button is recorded here too, though it does not become hot, so moving on within
    // it does nothing further.
    fHotIndex = i;
    // Started even when nothing has to animate; the first tick then repaints the bar and turns the
    // timer off.
    SetAnimationTimerOn(true);
}

void TNCTAnimateButtons::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int i = ButtonAtPoint(at.x(), at.y());
    // A button that is already down stays down, and pressing it again does not reach OnClick.
    if (i == -1 || i == fDownIndex) return;
    TNCTAnimateButton& pressed = *fButtons[static_cast<size_t>(i)];
    if (pressed.IsEnabled) {
        // The old button must be released first. SetDown(true) moves fDownIndex to the new button,
        // so looking up the old one afterwards would find and release the one just pressed.
        if (TNCTAnimateButton* down = GetButton(fDownIndex)) down->SetDown(false);
        pressed.SetDown(true);
    }
    ArrangeButtons();
    // Comes last, when state and layout are up to date, and is called for a disabled button as
    // well.
    if (OnClick) OnClick(this, i);
}

void TNCTAnimateButtons::leaveEvent(QEvent* event) {
    SkinCustomControl::leaveEvent(event);
    if (fHotIndex >= 0) {
        TNCTAnimateButton& hot = *fButtons[static_cast<size_t>(fHotIndex)];
        hot.SetHot(false);
        // Straight back to the small image, without the animation.
        hot.AnimState = TNCTAnimateButton::asIdle;
        // Must follow SetHot, whose notification sets fHotIndex to this button again.
        fHotIndex = -1;
        Hint = fSavedHint;
    }
    update();
}

void TNCTAnimateButtons::paintEvent(QPaintEvent* event) {
    // The paint after a change of the lists only rebuilds; the layout's own
    // repaint brings the buttons.
    fSkipButtons = fNeedRebuild;
    if (fNeedRebuild) {
        fNeedRebuild = false;
        RebuildButtons();
        ArrangeButtons();
    }
    SkinCustomControl::paintEvent(event);
    fSkipButtons = false;
}

void TNCTAnimateButtons::CreateControlDefaultImage(QImage& image) const {
    {
        // The inner block ends this painter before PaintButtons opens its own; Qt allows only one
        // active painter on an image.
        QPainter painter(&image);
        const Platform::TColor face = HasSkin() ? SkinData()->cBtnFace : Platform::clBtnFace;
        Platform::FillRect(painter, {0, 0, image.width(), image.height()}, face);
    }
    if (!fSkipButtons) PaintButtons(image);
}

// Resting buttons first, the down button over them, hot and animating ones
// on top; the captions in every pass.
void TNCTAnimateButtons::PaintButtons(QImage& image) const {
    // Must come before the lists are used, which are certain to be set only while buttons exist.
    if (fButtons.empty()) return;
    // The caption band of the picture is as high as its default font's line.
    const int t = QFontMetrics(QGuiApplication::font()).height();
    const double smallHeight = fSmallImage.list->Height();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(QFont(font().family(), font().pointSize()));
    for (int pass = 0; pass < 3; ++pass) {
        // Walks the same centres as the layout: interval 8 and height 32 give 4 + 16 = 20, then
        // 60. Captions therefore stay put while their button grows.
        double c = fBtnInterval * 0.5;
        for (int i = 0; i < ButtonsCount(); ++i) {
            c += smallHeight * 0.5;
            DrawButtonImage(painter, pass, i);
            DrawCaption(painter, *fButtons[static_cast<size_t>(i)], c, t);
            c += smallHeight * 0.5 + fBtnInterval;
        }
    }
}

// Each button falls into exactly one pass: down buttons into the second whatever else they do,
// resting ones into the first, hot or animating ones into the last.
void TNCTAnimateButtons::DrawButtonImage(QPainter& painter, int pass, int i) const {
    const TNCTAnimateButton& button = *fButtons[static_cast<size_t>(i)];
    const bool animating = button.IsAnimating();
    switch (pass) {
        case 0:
            if (!animating && !button.IsDown && !button.IsHot) DrawListImage(painter, *fSmallImage.list, i);
            break;
        case 1:
            if (button.IsDown) DrawListImage(painter, *fDownImage.list, i);
            break;
        default:
            if (button.IsDown) break;
            if (animating && fAnimationType == abTransparent) {
                DrawFadingButton(painter, i);
            } else if (animating) {
                // The rectangle grows with the animation, so drawing into it scales the image.
                painter.drawImage(Platform::ToQRect(button.ButtonRect), button.SelectBitmap);
            } else if (button.IsHot) {
                DrawListImage(painter, *fSelectImage.list, i);
            }
            break;
    }
}

void TNCTAnimateButtons::DrawListImage(QPainter& painter, const Platform::ImageList& list, int i) const {
    const TNCTAnimateButton& button = *fButtons[static_cast<size_t>(i)];
    const QImage image = list.Image(i);
    if (image.isNull()) return;
    // Drawn unscaled: for a button at rest the rectangle was sized from the same list.
    const QPoint at(button.ButtonRect.left, button.ButtonRect.top);
    if (button.IsEnabled) {
        painter.drawImage(at, image);
        return;
    }
    QStyleOption option;
    // Gives the style this widget's palette and state to make the disabled picture from.
    option.initFrom(this);
    painter.drawPixmap(at, style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(image), &option));
}

// The select image comes in from half opacity while the small one fades out,
// each 1:1 and centred on the button.
void TNCTAnimateButtons::DrawFadingButton(QPainter& painter, int i) const {
    const TNCTAnimateButton& button = *fButtons[static_cast<size_t>(i)];
    const int height = button.ButtonRect.bottom - button.ButtonRect.top;
    const auto drawCentred = [&](const Platform::ImageList& list, const QImage& bitmap, double opacity) {
        painter.setOpacity(opacity);
        painter.drawImage(
            QPoint((width() - list.Width()) / 2, button.ButtonRect.top + (height - list.Height()) / 2),
            bitmap);
    };
    // Halfway, at 0.5, the select image has opacity 0.75 and the small one 0.5; at 1 only the
    // select image is left.
    drawCentred(*fSelectImage.list, button.SelectBitmap, 0.5 * button.AnimationPos + 0.5);
    drawCentred(*fSmallImage.list, button.SmallBitmap, 1.0 - button.AnimationPos);
    // The caption is drawn next with the same painter and would otherwise come out faded.
    painter.setOpacity(1.0);
}

void TNCTAnimateButtons::DrawCaption(QPainter& painter, const TNCTAnimateButton& button, double c,
                                     int t) const {
    Platform::TColor colour = button.IsEnabled ? Platform::clBlack : kDisabledCaption;
    if (HasSkin()) colour = button.IsEnabled ? SkinData()->cBtnText : SkinData()->cBtnShadow;
    painter.setPen(Platform::OpaqueQtColor(colour));
    // Here c is the button's centre line and t the line height. The text is centred over the whole
    // bar, not over the button, so it may be wider than the image.
    painter.drawText(QRect(0, static_cast<int>(fTextOffset + c), width(), t), Qt::AlignCenter,
                     QString::fromStdString(button.ButtonCaption));
}
