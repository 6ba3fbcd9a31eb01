// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "dvd/DVDEditor.h"
#include "evo/EvoText.h"
#include "fuzz/FuzzSupport.h"
#include "platform/SpecialFolders.h"
#include "support/EditorStep.h"
#include "support/FakeClipboard.h"

namespace {

using namespace Evo;

// The main window's editor on a new project: one title set with its menu
// page, current, whose only layer holds a text, selected. What another
// program put on the clipboard is the payload.
class EditorScene {
public:
    explicit EditorScene(const std::string& payload) {
        fEditor->SetProject(&fModel.Project());
        const Ref<TDVDTitleSet> titleSet = MakeRef<TDVDTitleSet>();
        const Ref<TDVDPage> page = MakeRef<TDVDPage>();
        page->fType = 2;
        const Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
        layer->fHistoryOn = false;
        layer->SetContent(MakeRef<TEvoText>().Get());
        layer->fHistoryOn = true;
        TestSupport::RunUserStep(*fEditor, [&] {
            fEditor->AddTitleSet(titleSet.Get());
            fEditor->AddPage(page.Get());
            fEditor->AddLayer(layer.Get(), false);
        });
        fClipboard.Put(fEditor->fClipboardFormat, payload);
        fEditor->CheckClipboard();
        fEditor->UpdateCommandStates();
    }

    TDVDEditor& Editor() { return *fEditor; }
    int32_t LayerCount() { return fEditor->GetCurrentLayers()->GetCount(); }

    // Runs the change as one user step, then undoes and redoes it.
    void Step(const std::function<void()>& change) {
        TestSupport::RunUserStep(*fEditor, change);
        History->Undo();
        History->Redo();
    }

    // What the copy puts on the clipboard, up to its zero byte.
    std::string Copied(const std::function<void()>& copy) {
        fClipboard.formats.clear();
        copy();
        const std::string bytes = fClipboard.Text(fEditor->fClipboardFormat);
        return bytes.substr(0, bytes.find('\0'));
    }

private:
    Fuzz::ModelScope fModel;
    TestSupport::FakeClipboard fClipboard;
    Ref<TDVDEditor> fEditor = MakeRef<TDVDEditor>();
};

// Pastes the payload as layers and copies the pasted layers.
std::optional<std::string> PasteLayers(const std::string& payload) {
    EditorScene scene(payload);
    TDVDEditor& editor = scene.Editor();
    if (!editor.fCanPaste) return std::nullopt;
    const int32_t before = scene.LayerCount();
    scene.Step([&] { editor.PasteLayers(); });
    if (scene.LayerCount() == before) return std::nullopt;
    return scene.Copied([&] { editor.CopyLayers(); });
}

// Pastes the payload as a style onto the text and copies the text's style.
std::optional<std::string> PasteStyle(const std::string& payload) {
    EditorScene scene(payload);
    TDVDEditor& editor = scene.Editor();
    if (!editor.fCanPasteStyle) return std::nullopt;
    scene.Step([&] { editor.PasteStyle(); });
    return scene.Copied([&] { editor.CopyStyle(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The editor's settings are no part of the input, and writing them syncs
    // the disk each time: their folder would lie below a file, so they are
    // never written.
    static const std::string notAFolder = Fuzz::WriteScratchFile("not-a-folder", "");
    Platform::SetApplicationDataFolder(notAFolder);
    const std::string payload = Fuzz::Text(data, size);
    Fuzz::CheckRoundTrip(payload, PasteLayers, "clipboard layers");
    Fuzz::CheckRoundTrip(payload, PasteStyle, "clipboard style");
    return 0;
}
