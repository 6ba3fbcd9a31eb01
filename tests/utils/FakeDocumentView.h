// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "utils/DocumentView.h"

namespace TestSupport {

// A document view that records every call the box makes of it. Like the real
// view it takes the wheel events over its window, loads on Execute only while
// stopped, and shows its background until a document is loaded; it then
// writes the document's file name over it instead of the document.
class FakeDocumentView : public ZEZEVIVE::DocumentView {
public:
    explicit FakeDocumentView(QWidget* parent);

    // Makes fakes and points made at the last one.
    static ZEZEVIVE::DocumentViewFactory Factory(FakeDocumentView*& made);

    QWidget* Widget() override;
    const std::string& FileName() const override { return fFileName; }
    void SetFileName(const std::string& fileName) override;
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    int32_t MaxStep() const override { return fMaxStep; }
    void SetMaxStep(int32_t maxStep) override;
    int32_t ScrollSpeed() const override { return fScrollSpeed; }
    void SetScrollSpeed(int32_t speed) override;
    void SetBackground(const QImage& picture) override;
    void Execute() override;
    void Stop() override;
    void Pause() override;
    void UpdateScrollSpeedOnMouseWheel(int32_t delta) override;

    // The calls so far, as "Execute", "Stop", "Pause", "FileName <path>",
    // "Enabled 0", "MaxStep 30", "ScrollSpeed 16", "Background <w>x<h>",
    // "Wheel <delta>"; TakeCalls empties the list.
    std::vector<std::string> TakeCalls();
    bool Running() const { return fRunning; }
    // The document Execute loaded last; empty before.
    const std::string& Loaded() const { return fLoaded; }
    const QImage& Background() const { return fBackground; }

private:
    class Window;

    void Record(std::string call);

    Window* fWindow;
    std::vector<std::string> fCalls;
    std::string fFileName;
    std::string fLoaded;
    QImage fBackground;
    int32_t fMaxStep = 30;
    int32_t fScrollSpeed = 5;
    bool fRunning = false;
};

}  // namespace TestSupport
