// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/ButtonActions.h"

#include "dvd/DVDLinkTargets.h"
#include "dvd/DVDPages.h"
#include "evo/EvoNumberText.h"
#include "evo/EvoPropertyActions.h"
#include "evo/EvoXMLText.h"
#include "media/MediaSources.h"

using namespace Evo;
using DVDLinkTargets::Relink;
using DVDLinkTargets::ValidTarget;

namespace {

// Undo property ids.
enum : int32_t { kTime = 0, kSource = 1 };
// May share the number 0 with kTime: the ids belong to different classes, and each OnRestoreAction
// checks only those of its own class.
constexpr int32_t kPage = 0;

}  // namespace

// Any action.

Ref<TButtonAction> TButtonAction::XMLToAction(TEvoXMLParser& parser) {
    if (!parser.TrySelectAttribute("type")) EvoXMLRaise(xeNodeNotFound, "TButtonAction::XMLToAction");
    const int32_t type = parser.GetIntNodeValue();
    // The attribute was selected only to read the type; the cursor has to be back on the element
    // before its content is read.
    parser.DeselectAttribute();
    Ref<TButtonAction> action;
    if (type == 1) {
        action = MakeRef<TPlayAction>();
    } else if (type == 2) {
        action = MakeRef<TGotoPageAction>();
    } else if (type != 0) {
        EvoXMLRaise(xeCorruptValue, "TButtonAction::XMLToAction");
    }
    // Type 0 is a valid "no action" and returns here without reading any content.
    if (!action) return {};
    parser.Explode();
    action->SetXML(parser);
    parser.Raise();
    return action;
}

std::string TButtonAction::ActionToXML(TButtonAction* action, const std::string& nodeName) {
    const int32_t type = action != nullptr ? action->GetType() : 0;
    std::string xml = "<" + nodeName + " type=\"" + std::to_string(type) + "\" >\r\n";
    // The empty name lets each action write its own default element name.
    if (action != nullptr) xml += action->GetXML("");
    return xml + "</" + nodeName + ">\r\n";
}

// Play.

void TPlayAction::SetTime(double time) {
    // Recorded under kTime, the id by which OnRestoreAction recognises the change.
    SetValue(*this, kTime, fTime, time);
}

double TPlayAction::GetTime() {
    // Only the reading is masked: fTime keeps its value, so the old time shows again once an undo
    // brings the source back.
    return GetSource() != nullptr ? fTime : 0.0;
}

void TPlayAction::SetSource(TMediaContainer* source) {
    // The link holds its target by id, so the container must have one before it is linked.
    if (source != nullptr) source->RegisterLinkTarget();
    Relink(*this, kSource, *fSourceLink, source);
}

TMediaContainer* TPlayAction::GetSource() {
    return ValidTarget<TMediaContainer>(*fSourceLink);
}

void TPlayAction::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    // A time change is restored as a value and a source change as an object, so the second test
    // runs only when the action holds no value.
    if (const TEvoValue* value = RestoredValue(action, backward, propID)) {
        if (propID == kTime) Restore(fTime, *value);
    } else if (IEvoShareObject* source = nullptr; RestoredObject(action, backward, kSource, source)) {
        // The restored source may be null, which puts back the state without a source.
        fSourceLink->SetObject(source);
    }
}

void TPlayAction::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    fTime = children.Double("time");
    // Only the id is stored; GetSource looks at the target when it is asked for.
    fSourceLink->SetLinkID(static_cast<uint32_t>(children.Int("source_link")));
    children.Done();
}

std::string TPlayAction::GetXML(const std::string& nodeName) {
    const std::string name = nodeName.empty() ? "play_action" : nodeName;
    // Writes fTime and not GetTime(), so that a time of 5000 is saved as such even while the
    // source is deleted and GetTime() gives 0.
    return "<" + name + ">\r\n" + Leaf("time", FloatToStr(fTime)) + "<source_link>" +
           std::to_string(fSourceLink->GetLinkID()) + "</source_link></" + name + ">\r\n";
}

// Go to page.

void TGotoPageAction::SetPage(TDVDPage* page) {
    // Called for its side effect, giving the page an id before the link is made; the result is not
    // needed.
    if (page != nullptr) page->GetLinkID();
    Relink(*this, kPage, *fPageLink, page);
}

TDVDPage* TGotoPageAction::GetPage() {
    return ValidTarget<TDVDPage>(*fPageLink);
}

void TGotoPageAction::OnRestoreAction(TEvoAction* action, bool backward) {
    // A null page is restored too, so undoing the first SetPage leaves the action without a
    // target.
    if (TDVDPage* page = nullptr; RestoredObject(action, backward, kPage, page)) fPageLink->SetObject(page);
}

void TGotoPageAction::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    fPageLink->SetLinkID(static_cast<uint32_t>(children.Int("page_link")));
    children.Done();
}

std::string TGotoPageAction::GetXML(const std::string& nodeName) {
    return Element(nodeName.empty() ? "goto_page_action" : nodeName,
                   Leaf("page_link", std::to_string(fPageLink->GetLinkID())));
}
