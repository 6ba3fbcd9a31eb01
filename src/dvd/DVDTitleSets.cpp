// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/DVDTitleSets.h"

#include "evo/EvoPropertyActions.h"
#include "evo/EvoXMLText.h"
#include "media/MediaUtilsEx.h"

using namespace Evo;

namespace {

// Undo property id of the title set.
constexpr int32_t kName = 0;

}  // namespace

// Title set.

TDVDTitleSet::TDVDTitleSet()
    : fPageList(MakeRef<TDVDPageList>()), fMediaFiles(MakeRef<TMediaFileComposite>()) {
    fMediaFiles->SetVideoFormat(MakeVideoFormat(720, 540, 720, 540, 25.0).get());
    fMediaFiles->SetAudioFormat(MakeAudioFormat(44100, 16, 2, 0).get());
}

// The index is not stored but asked of the owner, so it follows insertions and removals in the
// list.
int32_t TDVDTitleSet::GetIndex() const {
    return fOwner != nullptr ? fOwner->IndexOf(this) : -1;
}

void TDVDTitleSet::SetName(const std::string& name) {
    SetValue(*this, kName, fName, name);
}

void TDVDTitleSet::OnInsertToList(TDVDTitleSetList* list) {
    // A title set belongs to one list at a time and must be extracted before another can take it.
    EvoAssert(fOwner == nullptr, "fOwner==NULL", "TDVDTitleSet::OnInsertToList");
    fOwner = list;
}

void TDVDTitleSet::OnExtractFromList() {
    EvoAssert(fOwner != nullptr, "fOwner!=NULL", "TDVDTitleSet::OnExtractFromList");
    fOwner = nullptr;
}

void TDVDTitleSet::SetPageSize(int32_t width, int32_t height) {
    fPageList->SetPageSize(width, height);
}

void TDVDTitleSet::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    // The value is NULL for an action that carries none, so it is tested before use; such actions
    // leave the title set as it is.
    if (const TEvoValue* value = RestoredValue(action, backward, propID); value != nullptr && propID == kName)
        Restore(fName, *value);
}

void TDVDTitleSet::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    std::string name;
    // A name that cannot be decoded raises here, before the name, the pages or the media have
    // changed.
    if (!DecodeBase64(children.Next("name").GetStrNodeValue(), name))
        EvoXMLRaise(xeInvalidValue, "TDVDTitleSet::SetXML");
    fName = std::move(name);
    // Pages come before media, as in GetXML. The page list does not check the name of the element
    // it is given, so the order alone keeps the two apart.
    fPageList->SetXML(children.Next());
    fMediaFiles->SetXML(children.Next());
    children.Done();
}

std::string TDVDTitleSet::GetXML(const std::string& nodeName) {
    return Element(nodeName.empty() ? "title_set" : nodeName,
                   Leaf("name", EncodeBase64(fName)) + fPageList->GetXML("") + fMediaFiles->GetXML(""));
}

// Title-set list.

TDVDTitleSet* TDVDTitleSetList::GetTitleSet(int32_t index) const {
    // Unlike TDVDPageList::GetPage, a bad index is answered with NULL: in a list of two, -1 and 2
    // both give it.
    if (index < 0 || index >= GetCount()) return nullptr;
    return fItems[static_cast<size_t>(index)];
}

void TDVDTitleSetList::SetPageSize(int32_t width, int32_t height) {
    // Reaches only the title sets in the list now; one added later needs another call.
    for (TDVDTitleSet* titleSet : fItems) titleSet->SetPageSize(width, height);
}
