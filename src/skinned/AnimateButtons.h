// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ImageList.h"
#include "platform/skin/SkinCustomControl.h"
#include "skinned/AnimateButton.h"

class QPainter;

// A vertical column of image buttons drawn from three image lists indexed
// alike: a small image at rest, a select image while the mouse rests on the
// button, reached by a cross-fade or by growing, and a down image for the one
// pressed button. Rows have a fixed pitch of the small height plus
// BtnInterval; every image is centred on its row. Of the skin only the
// colours count. The lists are not owned; the bar drops a list that is
// destroyed. GUI thread only.
class TNCTAnimateButtons : public Skin::SkinCustomControl {
    Q_OBJECT

public:
    using TAnimateButtonsClickEvent = std::function<void(TNCTAnimateButtons* Sender, int ButtonIndex)>;

    explicit TNCTAnimateButtons(QWidget* parent = nullptr);
    ~TNCTAnimateButtons() override;

    TNCTTypeAnimation AnimationType() const { return fAnimationType; }
    void SetAnimationType(TNCTTypeAnimation type);
    int ButtonsCount() const { return static_cast<int>(fButtons.size()); }

    Platform::ImageList* SmallImage() const { return fSmallImage.list.data(); }
    void SetSmallImage(Platform::ImageList* list);
    Platform::ImageList* DownImage() const { return fDownImage.list.data(); }
    void SetDownImage(Platform::ImageList* list);
    Platform::ImageList* SelectImage() const { return fSelectImage.list.data(); }
    void SetSelectImage(Platform::ImageList* list);

    // Milliseconds for a whole animation; takes effect at the next change
    // of AnimationStep or when the animation timer is made.
    int AnimationTime() const { return fAnimationTime; }
    void SetAnimationTime(int time) { fAnimationTime = time; }
    // The number of steps of an animation; a value below 1 is refused.
    int AnimationStep() const { return fAnimationStep; }
    void SetAnimationStep(int step);
    int BtnInterval() const { return fBtnInterval; }
    void SetBtnInterval(int interval);
    // How far below its row's centre line a caption is centred.
    int TextOffset() const { return fTextOffset; }
    void SetTextOffset(int offset);

    // Null for an index outside 0..ButtonsCount-1.
    TNCTAnimateButton* GetButton(int i) const;
    // -1 for a button of another bar.
    int IndexOfButton(const TNCTAnimateButton* button) const;
    int HotIndex() const { return fHotIndex; }
    int DownIndex() const { return fDownIndex; }
    double StepFraction() const { return fStepFraction; }
    bool NeedRebuild() const { return fNeedRebuild; }

    // What the buttons report: kind 0 hot, 1 down, 2 no longer hot, 3 only
    // a new layout.
    void ButtonChanged(TNCTAnimateButton* button, int kind);
    // A list's pictures changed: the buttons follow at the next paint.
    void ImagesChanged();
    // As many buttons as all three lists have images; none without a list.
    void RebuildButtons();
    void SetButtonCount(int n);
    // The layout pass and the animation timer's tick: every call moves the
    // animating buttons by one step.
    void ArrangeButtons();
    // The button whose image or caption band holds the point; -1 for none.
    int ButtonAtPoint(int x, int y) const;
    void HintTimerTick();

    // Always -1: the bar draws no record, only the skin's colours count.
    int32_t GetSkinData() override;

    // Null until the first mouse move.
    const QTimer* AnimationTimer() const { return fAnimationTimer; }
    // The animation timer's interval in milliseconds, AnimationTime div
    // AnimationStep when it was made or AnimationStep last set.
    int AnimationTimerInterval() const { return fAnimationInterval; }
    const QTimer& HintTimer() const { return fHintTimer; }

    // The bar's own hint; while a button is hot it shows the button's hint.
    // Qt does not show it by itself, unlike a tool tip.
    std::string Hint;
    TAnimateButtonsClickEvent OnClick;

protected:
    void CreateControlDefaultImage(QImage& image) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // A list with the connections that tie it to this slot only: one list
    // may fill two slots.
    struct ListLink {
        QPointer<Platform::ImageList> list;
        QMetaObject::Connection changed;
        QMetaObject::Connection destroyed;
    };

    void SetImageList(ListLink& link, Platform::ImageList* list);
    static void Unlink(ListLink& link);
    void SetAnimationTimerOn(bool on);
    // Runs the animation timer while it is on and its interval is above 0:
    // a Qt timer of interval 0 would fire without pause.
    void ApplyAnimationTimer();
    bool HasSkin() const;

    void PaintButtons(QImage& image) const;
    void DrawButtonImage(QPainter& painter, int pass, int i) const;
    void DrawListImage(QPainter& painter, const Platform::ImageList& list, int i) const;
    void DrawFadingButton(QPainter& painter, int i) const;
    void DrawCaption(QPainter& painter, const TNCTAnimateButton& button, double c, int t) const;

    std::vector<std::unique_ptr<TNCTAnimateButton>> fButtons;
    TNCTTypeAnimation fAnimationType = abTransparent;
    ListLink fSmallImage;
    ListLink fDownImage;
    ListLink fSelectImage;
    int fAnimationTime = 500;
    int fAnimationStep = 20;
    int fBtnInterval = 20;
    int fTextOffset = 0;
    int fHotIndex = -1;
    int fDownIndex = -1;
    double fStepFraction = 0.05;
    bool fNeedRebuild = true;
    // Set for the paint that rebuilds: it shows only the background.
    bool fSkipButtons = false;
    std::string fSavedHint;
    QTimer* fAnimationTimer = nullptr;
    int fAnimationInterval = 0;
    bool fAnimationTimerOn = false;
    QTimer fHintTimer;
};
