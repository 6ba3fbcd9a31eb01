// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <exception>
#include <vector>

#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "evo/EvoXMLText.h"
#include "platform/Clipboard.h"

using namespace Evo;
using Flag = TEditorRefreshFlags::TFlag;

// The clipboard holds outside input: any program may put data in our format.
// Reading a payload therefore catches every exception, and what does not
// read enables and pastes nothing.

namespace {

// Carries layers and content styles across the clipboard as XML text under an "orbcbdata" root,
// whose type attribute tells the two payloads apart. Copying builds the text and hands it to
// WriteClipboard, which also runs CheckClipboard, so what can be pasted is judged anew right after
// a write. CheckClipboard leaves its verdict in fCanPaste and fClipboardContentId. Pasting does
// not rely on that verdict for the data: it reads and parses the clipboard again, since another
// program may have replaced the contents in between.
enum : int32_t { kLayersPayload = 0, kStylePayload = 1 };

// Parses the payload and returns its type, leaving the cursor on the root.
int32_t ParsePayload(TEvoXMLParser& parser, const std::string& payload, const char* function) {
    // The root name is checked before the attribute is looked for. Deselecting the attribute at
    // the end puts the cursor back on the root, where callers count the children or step into
    // them. The function name is passed in so that the error names the caller.
    parser.BeginParseStr(payload);
    parser.SkipDeclaration();
    parser.CheckNodeName("orbcbdata");
    if (!parser.TrySelectAttribute("type")) EvoXMLRaise(xeNodeNotFound, function);
    const int32_t type = parser.GetIntNodeValue();
    parser.DeselectAttribute();
    return type;
}

// Moves to the content id that opens a style payload and returns it.
int32_t ReadStyleContentID(TEvoXMLParser& parser) {
    // The id must be the first child. The cursor stays on it, and PasteStyle steps from there to
    // the style that follows.
    parser.Explode();
    parser.CheckNodeName("content_id");
    return parser.GetIntNodeValue();
}

}  // namespace

std::optional<std::string> TDVDEditor::ReadClipboard() const {
    Platform::ClipboardPort* const clipboard = Platform::CurrentClipboard();
    if (clipboard == nullptr) return std::nullopt;
    const std::optional<std::vector<uint8_t>> data = clipboard->GetData(fClipboardFormat);
    if (!data) return std::nullopt;
    // The text ends at the first zero byte, so the bytes "ab", 0, "cd" give "ab". Data without a
    // zero byte is taken whole.
    return std::string(data->begin(), std::find(data->begin(), data->end(), uint8_t{0}));
}

void TDVDEditor::WriteClipboard(const std::string& payload) {
    if (Platform::ClipboardPort* clipboard = Platform::CurrentClipboard()) {
        std::vector<uint8_t> bytes(payload.begin(), payload.end());
        // The terminator ends the text for readers that expect a zero byte; ReadClipboard cuts it
        // off again.
        bytes.push_back(0);
        clipboard->SetData(fClipboardFormat, bytes);
    }
    // Runs without a clipboard too, and then simply leaves both paste results cleared.
    CheckClipboard();
}

void TDVDEditor::CheckClipboard() {
    // Both results are cleared first, so an early return or an exception leaves nothing to paste.
    // For layers just the root and its type are examined here; PasteLayers parses the children and
    // may still refuse them.
    fCanPaste = false;
    fClipboardContentId = 0;
    const std::optional<std::string> payload = ReadClipboard();
    if (!payload) return;
    const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
    try {
        const int32_t type = ParsePayload(*parser, *payload, "TDVDEditor::CheckClipboard");
        if (type == kLayersPayload)
            fCanPaste = GetCurrentPage() != nullptr;
        else if (type == kStylePayload)
            fClipboardContentId = ReadStyleContentID(*parser);
        else
            EvoXMLRaise(xeCorruptValue, "TDVDEditor::CheckClipboard");
    } catch (const std::exception&) {
        // Paste stays as far as the check got.
    }
}

void TDVDEditor::CopyLayers() {
    TEvoSelection* const selection = GetSelection();
    if (!fCanCopy || selection == nullptr || selection->IsEmpty()) return;
    std::vector<TEvoLayer*> layers;
    for (int32_t i = 0; i < selection->GetCount(); ++i) layers.push_back(selection->GetItem(i));
    // Back to front, so that the pasted layers stack as the copied ones did.
    std::stable_sort(layers.begin(), layers.end(),
                     [](TEvoLayer* a, TEvoLayer* b) { return a->GetIndex() < b->GetIndex(); });
    std::string payload = "<orbcbdata type=\"0\">";
    for (TEvoLayer* layer : layers) payload += layer->GetXML("");
    WriteClipboard(payload + "</orbcbdata>");
}

void TDVDEditor::CutLayers() {
    if (!fProject || !fCanCut) return;
    // The copy must come first, because RemoveSelection changes the selection that CopyLayers
    // reads.
    CopyLayers();
    RemoveSelection();
}

void TDVDEditor::PasteLayers() {
    TDVDPage* const page = GetCurrentPage();
    if (page == nullptr) return;
    const std::optional<std::string> payload = ReadClipboard();
    if (!payload) return;
    // Layers are gathered here and reach the page after the whole payload has been read. If the
    // third of three layers is faulty, the page and the selection stay as they were.
    std::vector<Ref<TEvoLayer>> layers;
    const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
    try {
        if (ParsePayload(*parser, *payload, "TDVDEditor::PasteLayers") != kLayersPayload)
            EvoXMLRaise(xeCorruptValue, "TDVDEditor::PasteLayers");
        const int32_t count = parser->GetChildNodeCount();
        if (count == 0) EvoXMLRaise(xeInvalidStructure, "TDVDEditor::PasteLayers");
        ChildReader children(*parser);
        for (int32_t i = 0; i < count; ++i) {
            Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
            layer->SetXML(children.Next());
            // Set after SetXML, so that no options from the payload survive.
            layer->fOptions = 0;
            layers.push_back(std::move(layer));
        }
    } catch (const std::exception&) {
        return;
    }
    // Clearing first makes the pasted layers the whole selection. It also matters for a selected
    // background, which would make SelectLayer replace the selection instead of adding to it.
    ClearSelection();
    for (const Ref<TEvoLayer>& layer : layers) {
        page->fLayers->Add(layer.Get());
        SelectObject(layer.Get(), true);
    }
    UpdateCommandStates();
    fRefresh.Set({Flag::PageObjects, Flag::PageImage});
    page->Invalidate();
}

void TDVDEditor::CopyStyle() {
    if (!fProject || !fCanCopyStyle) return;
    TEvoContent* source = GetSelectedContent();
    // A button stands for the content inside it, so the style and the id come from there.
    // PasteStyle looks through a button in the same way.
    if (auto* const button = dynamic_cast<TDVDButton*>(source)) source = button->GetContent();
    if (source == nullptr) return;
    // The id is written before the style because ReadStyleContentID expects it as the first child.
    // The tab is plain XML white space, so ParsePayload reads this root like the one CopyLayers
    // writes.
    WriteClipboard("<orbcbdata\ttype=\"1\"><content_id>" + std::to_string(source->GetContentID()) +
                   "</content_id>" + ContentStyleToXML(source) + "</orbcbdata>");
}

void TDVDEditor::PasteStyle() {
    if (!fProject || !fCanPasteStyle) return;
    TEvoContent* target = GetSelectedContent();
    int32_t flags = kStyleKeepFontSize;
    if (auto* const button = dynamic_cast<TDVDButton*>(target)) {
        target = button->GetContent();
        flags |= kStyleKeepAlignment;
    }
    if (target == nullptr) return;
    const std::optional<std::string> payload = ReadClipboard();
    if (!payload) return;
    const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
    try {
        if (ParsePayload(*parser, *payload, "TDVDEditor::PasteStyle") != kStylePayload)
            EvoXMLRaise(xeCorruptValue, "TDVDEditor::PasteStyle");
        // An id of 0 is refused, as 0 is also what CheckClipboard stores when there is no style to
        // paste.
        if (ReadStyleContentID(*parser) == 0) EvoXMLRaise(xeCorruptValue, "TDVDEditor::PasteStyle");
        // Moves from the id to its next sibling, the style that CopyStyle wrote after it.
        parser->SelectNextNode();
        ReadContentStyle(*parser, target, static_cast<uint8_t>(flags));
    } catch (const std::exception&) {
        return;
    }
    UpdateCommandStates();
    fRefresh.Set({Flag::PageImage, Flag::Selection});
    GetCurrentPage()->Invalidate();
}
