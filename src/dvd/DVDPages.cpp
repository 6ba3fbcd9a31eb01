// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/DVDPages.h"

#include "evo/EvoPropertyActions.h"
#include "evo/EvoXMLText.h"

using namespace Evo;

namespace {

// Undo property ids of the page.
enum : int32_t { kName = 0, kVisible = 1 };

// Notifications of the page.
enum : int32_t { kLinkInvalidated = 0, kRedraw = 1 };

}  // namespace

// Page.

TDVDPage::TDVDPage()
    : fLayerSystem(MakeRef<TEvoLayerSystem>()),
      fLinkTarget(MakeRef<TEvoLinkTarget>(this)),
      fSelection(MakeRef<TEvoSelection>()),
      fClipParams(MakeRef<TClipParams>()) {
    // Turned off before the three layers are added, since an Undo of those additions would take
    // away layers that the page's own pointers lead into.
    fLayerSystem->fLayerList->fHistoryOn = false;
    // The order of these three calls fixes the indexes: 0 is the background, 1 the menu objects, 2
    // the buttons. SetXML fills the layers by these indexes.
    fBackground = Ref<TEvoLayer>::Share(AddTopLayer("Background", true));
    fLayers = AddTopLayer("Layers", false)->fLayerList.Get();
    fButtons = AddTopLayer("Buttons", false)->fLayerList.Get();
}

// The local reference ends on return. The plain pointer handed back stays usable because the layer
// system's list holds the layer.
TEvoLayer* TDVDPage::AddTopLayer(const char* name, bool historyOn) {
    const Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
    layer->fHistoryOn = historyOn;
    layer->fName = name;
    fLayerSystem->fLayerList->Add(layer.Get());
    return layer.Get();
}

int32_t TDVDPage::GetIndex() const {
    return fOwner != nullptr ? fOwner->IndexOf(this) : -1;
}

void TDVDPage::SetName(const std::string& name) {
    SetValue(*this, kName, fName, name);
}

void TDVDPage::SetVisible(bool visible) {
    if (visible == fVisible) return;
    SetValue(*this, kVisible, fVisible, visible);
}

int32_t TDVDPage::GetWidth() const {
    return fLayerSystem->GetWidth();
}

int32_t TDVDPage::GetHeight() const {
    return fLayerSystem->GetHeight();
}

void TDVDPage::SetSize(int32_t width, int32_t height) {
    fLayerSystem->SetSize(width, height);
}

// The layers are marked at once, and the kRedraw notification lets OnRestoreAction mark them again
// when the step is replayed.
void TDVDPage::Invalidate() {
    fLayerSystem->Invalidate();
    Notify(*this, kRedraw);
}

uint32_t TDVDPage::GetLinkID() {
    return fLinkTarget->Create();
}

void TDVDPage::UnregisterLink() {
    // After the first call the target is no longer valid, so a repeated call stops here and
    // records no second notification.
    if (!fLinkTarget->IsValid() || fLinkTarget->GetLinkID() == 0) return;
    Notify(*this, kLinkInvalidated);
    fLinkTarget->SetValid(false);
}

void TDVDPage::OnInsertToList(TDVDPageList* list) {
    // A page has to leave its list before another can take it. TDVDItemList::Add calls this before
    // it stores the page.
    EvoAssert(fOwner == nullptr, "fOwner==NULL", "TDVDPage::OnInsertToList");
    fOwner = list;
}

void TDVDPage::OnExtractFromList() {
    EvoAssert(fOwner != nullptr, "fOwner!=NULL", "TDVDPage::OnExtractFromList");
    fOwner = nullptr;
}

void TDVDPage::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    // The kind of action has to be settled before its number is compared, because the two enums
    // overlap: 0 is both kName and kLinkInvalidated, and 1 is both kVisible and kRedraw.
    if (const TEvoValue* value = RestoredValue(action, backward, propID)) {
        if (propID == kName) Restore(fName, *value);
        if (propID == kVisible) Restore(fVisible, *value);
    } else if (const auto* notify = dynamic_cast<TEvoNotifyAction*>(action)) {
        // Undo passes backward as true and makes the link id valid again; Redo passes false and
        // invalidates it once more.
        if (notify->fNotifyCode == kLinkInvalidated) fLinkTarget->SetValid(backward);
        if (notify->fNotifyCode == kRedraw) fLayerSystem->Invalidate();
    }
}

void TDVDPage::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    const auto id = static_cast<uint32_t>(children.Int("link_id"));
    // The page may be read into a second time, as the project does with its main page, so the old
    // id goes first. A stored 0 means the page had no id, and none is made.
    fLinkTarget->Destroy();
    if (id != 0) fLinkTarget->Create(id);
    std::string name;
    // Decoding goes into a local string, so a bad value raises while fName still holds the old
    // name.
    if (!DecodeBase64(children.Next("name").GetStrNodeValue(), name))
        EvoXMLRaise(xeInvalidValue, "TDVDPage::SetXML");
    fName = std::move(name);
    fType = children.Int("type");
    fVisible = children.Int("visible") != 0;
    fClipParams->SetXML(children.Next());
    TEvoLayerList& top = *fLayerSystem->fLayerList;
    // The existing layers are filled in place, so fBackground still refers to the page's own
    // background afterwards. Exactly three are read, while GetXML writes however many the top list
    // holds, so that count must stay at three.
    for (int32_t i = 0; i < 3; ++i) top.GetItem(i)->SetXML(children.Next());
    children.Done();
    fSelection->Clear();
}

std::string TDVDPage::GetXML(const std::string& nodeName) {
    std::string layers;
    TEvoLayerList& top = *fLayerSystem->fLayerList;
    for (int32_t i = 0; i < top.GetCount(); ++i) layers += top.GetItem(i)->GetXML("");
    return Element(nodeName.empty() ? "menu_page" : nodeName,
                   Leaf("link_id", std::to_string(fLinkTarget->GetLinkID())) +
                       Leaf("name", EncodeBase64(fName)) + Leaf("type", std::to_string(fType)) +
                       Leaf("visible", Flag(fVisible)) + fClipParams->GetXML("") + layers);
}

// Page list.

TDVDPage* TDVDPageList::GetPage(int32_t index) const {
    EvoAssert(index >= 0 && index < GetCount(), "Index>=0 && Index<fPages->Count", "TDVDPageList::GetPage");
    return fItems[static_cast<size_t>(index)];
}

int32_t TDVDPageList::IndexOf(const TDVDPage* page) const {
    // Comparing the owner first spares a search for a page held elsewhere.
    return page != nullptr && page->fOwner == this ? Find(page) : -1;
}

void TDVDPageList::SetPageSize(int32_t width, int32_t height) {
    for (TDVDPage* page : fItems) page->SetSize(width, height);
}
