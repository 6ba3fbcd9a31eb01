// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/AudioEditorCallback.h"

#include "platform/Types.h"
#include "platform/av/Result.h"

// Passes an audio editor's events to closures that the sink's owner sets. Invoke picks the closure
// by event number, and a known event counts as handled even when its closure is unset.
// ConnectEditor leaves the closures empty, so the caller sets them on the returned sink.
int32_t CSimpleAudioEditorCallback2::Invoke(int32_t dispId, int64_t value) {
    switch (dispId) {
        case AV::AudioEditorEvent::BlockOperation:
            if (OnBlockOperation) OnBlockOperation(Platform::Low32(value));
            return AV::S_OK;
        case AV::AudioEditorEvent::ChangePlayPosition:
            if (OnChangePlayPosition) OnChangePlayPosition();
            return AV::S_OK;
        case AV::AudioEditorEvent::EndOperation:
            if (OnEndOperation) OnEndOperation();
            return AV::S_OK;
        default:
            return AV::E_NOTIMPL;
    }
}

EditorConnection ConnectEditor(const std::shared_ptr<AV::AudioEditor>& editor) {
    EditorConnection connection{std::make_shared<CSimpleAudioEditorCallback2>()};
    connection.cookie = editor->advise(connection.sink);
    // Held weakly, so the sink does not keep the editor alive.
    connection.sink->Editor = editor;
    return connection;
}

void DisconnectEditor(AV::AudioEditor& editor, EditorConnection& connection) {
    editor.unadvise(connection.cookie);
    connection = EditorConnection{};
}
