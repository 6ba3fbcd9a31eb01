// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/av/AudioEditor.h"

// The listener through which an audio editor tells the audio selection that
// owns it the progress and the end of its operations. Its closures run on
// the thread the editor sends its events on (the GUI thread).
class CSimpleAudioEditorCallback2 final : public AV::AudioEditorSink {
public:
    // The percent done.
    std::function<void(int32_t)> OnBlockOperation;
    std::function<void()> OnEndOperation;
    // Never set by the program: the event is accepted and ignored.
    std::function<void()> OnChangePlayPosition;
    // The editor it listens to; kept for reference only.
    std::weak_ptr<AV::AudioEditor> Editor;

    int32_t Invoke(int32_t dispId, int64_t value) override;
};

// A sink advised on an editor.
struct EditorConnection {
    std::shared_ptr<CSimpleAudioEditorCallback2> sink;
    uint32_t cookie = 0;
};

// Makes a sink and advises it on the editor.
EditorConnection ConnectEditor(const std::shared_ptr<AV::AudioEditor>& editor);
// Unadvises the sink and lets it go; the connection is empty afterwards.
void DisconnectEditor(AV::AudioEditor& editor, EditorConnection& connection);
