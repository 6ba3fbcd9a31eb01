// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "platform/skin/SkinPanel.h"

class QScrollBar;
class TNCTRolloutHolder;

// A property panel that rolls up to its caption bar. Stacked in a holder, it
// tells the holder when its height or its visibility changes, so that the
// roll-outs below move at once. The holder's inner panel owns it while it is
// stacked; it leaves the holder when destroyed. GUI thread only.
class TNCTRollout : public Skin::SkinPanel {
    Q_OBJECT

public:
    explicit TNCTRollout(QWidget* parent = nullptr);
    ~TNCTRollout() override;

    TNCTRolloutHolder* Holder() const { return fHolder; }
    // Leaves the former holder and joins the new one at the end; null leaves.
    void SetRolloutHolder(TNCTRolloutHolder* holder);
    // The place in the holder's stack; -1 without a holder.
    int GetIndex() const;
    void SetIndex(int index);

    bool GetBoldHeader() const { return fBoldHeader; }
    void SetBoldHeader(bool bold);

    int32_t GetSkinData() override;
    void SetRollUpState(bool rolledUp) override;
    // Keeps WillBeVisible and tells the holder before the widget flips.
    void setVisible(bool visible) override;

    // The roll-out's own visibility, or the one it is about to get. Unlike
    // isVisible() it does not depend on the ancestors.
    bool WillBeVisible = true;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class TNCTRolloutHolder;

    // Gives the roll-out another parent and then its own visibility back,
    // which Qt drops on the way.
    void MoveTo(QWidget* parent);

    QPointer<TNCTRolloutHolder> fHolder;
    bool fBoldHeader = false;
    bool fMoving = false;
};

// Stacks its roll-outs one under the other, a pixel apart, on an inner panel
// that a vertical scroll bar at the right edge moves up and down. Re-stacks
// whenever a roll-out is shown, hidden, resized or moved in the order, unless
// inside BeginUpdate and EndUpdate. The roll-outs are not owned by the list
// but are children of the inner panel. GUI thread only.
class TNCTRolloutHolder : public QWidget {
    Q_OBJECT

public:
    static constexpr int kScrollBarWidth = 18;

    explicit TNCTRolloutHolder(QWidget* parent = nullptr);
    ~TNCTRolloutHolder() override;

    // Appends the roll-out, takes it onto the inner panel and re-stacks, also
    // inside an update bracket.
    void InsertRollout(TNCTRollout* rollout);
    // Gives a listed roll-out to the holder's own parent and re-stacks the rest.
    void ExtractRollout(TNCTRollout* rollout);
    // False, changing nothing, for a roll-out not listed or an index outside
    // the list; else moves it there and re-stacks, also inside a bracket.
    bool SetRolloutIndex(TNCTRollout* rollout, int index);
    int GetRolloutIndex(const TNCTRollout* rollout) const;
    // Null for an index outside the list.
    TNCTRollout* GetRollout(int index) const;
    int RolloutCount() const { return static_cast<int>(fRollouts.size()); }

    void BeginUpdate();
    // Re-stacks at every call that closes a bracket, nested or not.
    void EndUpdate();
    // Re-stacks unless stacking is under way or inside an update bracket.
    void OnRolloutChange(TNCTRollout* sender);

    void SetSkinData(Skin::SkinData* skinData);

    QScrollBar* ScrollBar() const { return fScrollBar; }
    QWidget* InnerPanel() const { return fPanel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class TNCTRollout;

    // Takes the roll-out off the list and re-stacks the rest; false when it
    // is not listed.
    bool ForgetRollout(TNCTRollout* rollout);
    void LayOut();
    void UpdateRollouts();
    void OnPanelResize();
    // The one place where the scroll bar's Max and PageSize become Qt's range.
    void ApplyScrollRange();

    Skin::SkinCustomControl* fPanel = nullptr;
    QScrollBar* fScrollBar = nullptr;
    std::vector<TNCTRollout*> fRollouts;
    int fUpdateCount = 0;
    bool fStacking = false;
    // Max and PageSize as the stacking gives them: Max is the content's
    // height, PageSize the holder's.
    int fScrollMax = 0;
    int fScrollPageSize = 0;
};
