// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace ZEZEVIVE {

// A view that shows a rich-text document over a background picture and rolls
// it upward on a timer, like film credits. The About box uses it through this
// interface; the skinned controls implement it. GUI thread.
class DocumentView {
public:
    virtual ~DocumentView() = default;

    // The view's window, a child of the parent given to the factory. It may be
    // the view itself, so the factory's pointer goes before the parent does.
    virtual QWidget* Widget() = 0;

    // The RTF document Execute loads.
    virtual const std::string& FileName() const = 0;
    virtual void SetFileName(const std::string& fileName) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The fastest speed either way, in steps.
    virtual int32_t MaxStep() const = 0;
    virtual void SetMaxStep(int32_t maxStep) = 0;
    // Pixels per second; positive rolls upward, negative downward.
    virtual int32_t ScrollSpeed() const = 0;
    virtual void SetScrollSpeed(int32_t speed) = 0;
    virtual void SetBackground(const QImage& picture) = 0;

    // Takes the focus when visible and asked to; then, unless it already runs,
    // loads FileName and starts rolling. A missing file gives an empty view.
    virtual void Execute() = 0;
    // Stops rolling.
    virtual void Stop() = 0;
    // Stops a rolling view and resumes a stopped one.
    virtual void Pause() = 0;
    // One step faster or slower in delta's direction while rolling; nothing for 0.
    virtual void UpdateScrollSpeedOnMouseWheel(int32_t delta) = 0;
};

// Makes the view inside parent; the application passes the real one.
using DocumentViewFactory = std::function<std::unique_ptr<DocumentView>(QWidget* parent)>;

}  // namespace ZEZEVIVE
