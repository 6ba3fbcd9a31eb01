// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/DVDButton.h"

#include "dvd/DVDLinkTargets.h"
#include "dvd/DVDProject.h"
#include "evo/EvoPainter.h"
#include "evo/EvoPropertyActions.h"
#include "evo/EvoXMLText.h"

using namespace Evo;
using DVDLinkTargets::ValidTarget;

namespace {

// Undo property ids of the button's objects.
enum : int32_t { kContent = 0, kAction = 1, kLeft = 2, kRight = 3, kUp = 4, kDown = 5 };
// The undo property id of the action key, a value.
constexpr int32_t kActionKey = 5;
// The notification of a button made unreachable by its link id.
constexpr int32_t kLinkInvalidated = 1;

// Buttons nest only in damaged files; reading them deeper would run out of stack.
constexpr int32_t kMaxNesting = 100;
// SetXML comes back to itself through TEvoContent::XMLToContent when a button's content is another
// button, so the depth is counted here. Each thread counts only its own reads.
thread_local int32_t gNesting = 0;

// One level of buttons being read inside each other on this thread.
class TNestedRead {
public:
    // The test comes before the increment because a constructor left by an exception runs no
    // destructor, and a count already raised would then stay raised. With 100 levels open, the
    // 101st is refused.
    TNestedRead() {
        if (gNesting >= kMaxNesting) EvoXMLRaise(xeInvalidStructure, "TDVDButton::SetXML");
        ++gNesting;
    }
    ~TNestedRead() { --gNesting; }
    TNestedRead(const TNestedRead&) = delete;
    TNestedRead& operator=(const TNestedRead&) = delete;
};

// A missing element reads as 0, which SetXML takes as no id for the button itself.
uint32_t ReadLinkID(TEvoXMLParser& parser, const char* name) {
    return static_cast<uint32_t>(parser.GetIntNodeValueDef(name, 0));
}

}  // namespace

// The target exists from the start, so the other methods use it without a null check. Its id comes
// later, from EnsureLinkID or SetXML.
TDVDButton::TDVDButton() : fLinkTarget(MakeRef<TEvoLinkTarget>(this)) {}

void TDVDButton::SetContent(TEvoContent* content) {
    if (content == fContent.Get()) return;
    if (content != nullptr)
        EvoAssert(content->Owner == nullptr, "Content->Owner==NULL", "TDVDButton::SetContent");
    // The lambda does the store, and kContent is the id by which OnRestoreAction later knows which
    // member to put back.
    ChangeObject(*this, kContent, fContent.Get(), content,
                 [&] { fContent = Ref<TEvoContent>::Share(content); });
}

TEvoBaseRect* TDVDButton::GetContentRect() const {
    return RectOf(fContent.Get());
}

void TDVDButton::SetAction(TButtonAction* action) {
    if (action == fAction.Get()) return;
    ChangeObject(*this, kAction, fAction.Get(), action, [&] { fAction = Ref<TButtonAction>::Share(action); });
}

TDVDButton* TDVDButton::GetLeftButton() const {
    return ValidTarget<TDVDButton>(*fLeftLink);
}

TDVDButton* TDVDButton::GetRightButton() const {
    return ValidTarget<TDVDButton>(*fRightLink);
}

TDVDButton* TDVDButton::GetUpButton() const {
    return ValidTarget<TDVDButton>(*fUpLink);
}

TDVDButton* TDVDButton::GetDownButton() const {
    return ValidTarget<TDVDButton>(*fDownLink);
}

void TDVDButton::SetLeftButton(TDVDButton* button) {
    SetNeighbour(kLeft, *fLeftLink, button);
}

void TDVDButton::SetRightButton(TDVDButton* button) {
    SetNeighbour(kRight, *fRightLink, button);
}

void TDVDButton::SetUpButton(TDVDButton* button) {
    SetNeighbour(kUp, *fUpLink, button);
}

void TDVDButton::SetDownButton(TDVDButton* button) {
    SetNeighbour(kDown, *fDownLink, button);
}

void TDVDButton::SetNeighbour(int32_t propID, TEvoLink& link, TDVDButton* button) {
    // An invalid link compares as NULL, so setting NULL over it returns here and leaves the link
    // as it is.
    if (ValidTarget<TDVDButton>(link) == button) return;
    // The neighbour needs its id before the link is made, since GetXML writes a neighbour as
    // nothing but that id.
    if (button != nullptr) button->EnsureLinkID();
    DVDLinkTargets::Relink(*this, propID, link, button);
}

TEvoLink* TDVDButton::NeighbourLink(int32_t propID) const {
    switch (propID) {
        case kLeft:
            return fLeftLink.Get();
        case kRight:
            return fRightLink.Get();
        case kUp:
            return fUpLink.Get();
        case kDown:
            return fDownLink.Get();
        default:
            return nullptr;
    }
}

void TDVDButton::SetActionKey(int32_t key) {
    // An unchanged key returns before SetValue, so no change is made or recorded for it.
    if (key == fActionKey) return;
    SetValue(*this, kActionKey, fActionKey, key);
}

uint32_t TDVDButton::EnsureLinkID() {
    return fLinkTarget->Create();
}

void TDVDButton::UnregisterLink() {
    // A second call finds the target invalid already and adds no further notification to the
    // history.
    if (!fLinkTarget->IsValid()) return;
    // The notification stands in the history for the SetValid call below. OnRestoreAction turns it
    // back into a validity change on Undo and Redo.
    Notify(*this, kLinkInvalidated);
    fLinkTarget->SetValid(false);
}

bool TDVDButton::HitTest(float x, float y) {
    return fContent && fContent->HitTest(x, y);
}

void TDVDButton::GetBounds(TEvoBoundRect* bounds) {
    if (fContent) fContent->GetBounds(bounds);
}

void TDVDButton::ApplyTransform(const TEvoTransform* transform) {
    if (fContent) fContent->ApplyTransform(transform);
}

void TDVDButton::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    // Values and objects are told apart by the kind of action before the property id is looked at.
    // That is why kActionKey and kDown can both be 5.
    if (const TEvoValue* value = RestoredValue(action, backward, propID)) {
        if (propID == kActionKey) Restore(fActionKey, *value);
    } else if (auto* change = dynamic_cast<TEvoShareObjectAction*>(action)) {
        // Undo puts back the old object, Redo the new one. Either may be NULL, and the casts below
        // then give NULL and empty the member.
        IEvoShareObject* const object = backward ? change->fOldObject.Get() : change->fNewObject.Get();
        if (change->fPropID == kContent) {
            fContent = Ref<TEvoContent>::Share(dynamic_cast<TEvoContent*>(object));
        } else if (change->fPropID == kAction) {
            fAction = Ref<TButtonAction>::Share(dynamic_cast<TButtonAction*>(object));
        } else if (TEvoLink* link = NeighbourLink(change->fPropID)) {
            // The link is set directly, not through SetNeighbour, which would take the replay for
            // a new change.
            link->SetObject(object);
        }
    } else if (const auto* notify = dynamic_cast<TEvoNotifyAction*>(action)) {
        // Undo passes true for backward and makes the id valid again; Redo passes false and
        // invalidates it once more.
        if (notify->fNotifyCode == kLinkInvalidated) fLinkTarget->SetValid(backward);
    }
}

void TDVDButton::Paint(TEvoPainter& painter) {
    const TEvoBaseRect* const rect = GetContentRect();
    // This also covers a button without content, so fContent can be used unchecked below.
    if (rect == nullptr) return;
    // The content is drawn first so that the outline lies on top of it.
    fContent->Draw();
    const TButtonMask& mask = CurrentProject != nullptr ? *CurrentProject->fButtonMask : DefaultButtonMask();
    // A pen of the drawing, not of the page: a redraw inside the user's open
    // operation must not record its settings.
    const Ref<TEvoPen> pen = MakeRef<TEvoPen>();
    // This has to come before the setters below, or their changes could still be recorded.
    pen->fHistoryOn = false;
    pen->SetWidth(static_cast<float>(mask.size));
    pen->SetColor(mask.color);
    // The cast keeps only the low eight bits, so the mask's alpha has to lie in 0 to 255.
    pen->SetAlpha(static_cast<uint8_t>(mask.alpha));
    painter.SetPen(pen.Get());
    painter.DrawRectangle(false, HeldTo<float>(rect->GetLeft()), HeldTo<float>(rect->GetTop()),
                          HeldTo<float>(rect->GetRight()), HeldTo<float>(rect->GetBottom()));
}

void TDVDButton::SetXML(TEvoXMLParser& parser) {
    const TNestedRead nested;
    // The old id goes first, so a button read from an element without link_id, or with 0, ends up
    // with none.
    fLinkTarget->Destroy();
    parser.Explode();
    const uint32_t id = ReadLinkID(parser, "link_id");
    if (id != 0) fLinkTarget->Create(id);
    // Only the ids are stored here. GetLeftButton and its siblings look up the button when they
    // are asked.
    fLeftLink->SetLinkID(ReadLinkID(parser, "action_left"));
    fRightLink->SetLinkID(ReadLinkID(parser, "action_right"));
    fUpLink->SetLinkID(ReadLinkID(parser, "action_up"));
    fDownLink->SetLinkID(ReadLinkID(parser, "action_down"));
    fActionKey = parser.GetIntNodeValueDef("action_key", -1);
    // GetXML writes the word as a signed number, so a chapter button's 0xC0000001 stands in the
    // file as -1073741823. This cast brings the same bits back.
    fType = static_cast<uint32_t>(parser.GetIntNodeValueDef("type", 0));
    // The old content is dropped before the read, so a read that fails here leaves the button
    // empty and not with its former content. The action below is handled the same way.
    fContent.Reset();
    parser.SelectNode("content");
    fContent = TEvoContent::XMLToContent(parser);
    fAction.Reset();
    parser.SelectNode("button_action");
    fAction = TButtonAction::XMLToAction(parser);
    parser.Raise();
}

// The content and action writers are called for NULL too, because SetXML selects both elements
// without a default.
std::string TDVDButton::GetXML(const std::string& nodeName) {
    return Element(nodeName.empty() ? "dvd_button" : nodeName,
                   Leaf("link_id", std::to_string(fLinkTarget->GetLinkID())) +
                       Leaf("action_left", std::to_string(fLeftLink->GetLinkID())) +
                       Leaf("action_right", std::to_string(fRightLink->GetLinkID())) +
                       Leaf("action_up", std::to_string(fUpLink->GetLinkID())) +
                       Leaf("action_down", std::to_string(fDownLink->GetLinkID())) +
                       Leaf("action_key", std::to_string(fActionKey)) +
                       Leaf("type", std::to_string(static_cast<int32_t>(fType))) +
                       TEvoContent::ContentToXML(fContent.Get(), "content") +
                       TButtonAction::ActionToXML(fAction.Get(), "button_action"));
}
