// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class QToolButton;

namespace Skin {

// A vertical spinner: an up arrow button over a down arrow button that step
// a position kept within [Min, Max]. It never takes the focus, so the field
// it serves keeps it. It keeps the names of its skin records for its owner
// but draws in the Qt style. Owned by its parent widget; GUI thread only.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);
    ~UpDown() override;

    int32_t Min() const { return fMin; }
    // Max follows when it would lie below; the position is clamped anew.
    void SetMin(int32_t value);
    int32_t Max() const { return fMax; }
    // Min follows when it would lie above; the position is clamped anew.
    void SetMax(int32_t value);
    int32_t Position() const { return fPosition; }
    // Clamped into [Min, Max].
    void SetPosition(int64_t value);

    const std::string& SkinDataName() const { return fSkinDataName; }
    void SetSkinDataName(std::string name) { fSkinDataName = std::move(name); }
    const std::string& ButtonSkinDataName() const { return fButtonSkinDataName; }
    void SetButtonSkinDataName(std::string name) { fButtonSkinDataName = std::move(name); }

    QToolButton* UpButton() const { return fUp; }
    QToolButton* DownButton() const { return fDown; }

    // Whenever the position changes, by a click or by code.
    std::function<void()> OnChange;
    // After a click of the button has stepped the position (or found it at
    // its bound).
    std::function<void()> OnUpClick;
    std::function<void()> OnDownClick;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Click(int step, const std::function<void()>& clicked);

    QToolButton* fUp;
    QToolButton* fDown;
    int32_t fMin = 0;
    int32_t fMax = 100;
    int32_t fPosition = 0;
    std::string fSkinDataName;
    std::string fButtonSkinDataName;
};

}  // namespace Skin
