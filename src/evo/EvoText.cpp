// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "evo/EvoNumberText.h"
#include "evo/EvoPainter.h"
#include "evo/EvoPropertyActions.h"
#include "evo/EvoUtils.h"
#include "evo/EvoXMLText.h"

namespace Evo {
namespace {

// Undo property ids.
enum : int32_t { kText = 0, kAngle = 1 };

}  // namespace

// Keeps a text block's string and angle, records edits of them for undo, and turns its rectangle
// for hit tests and bounds. The plain setters go through SetValue, typing goes through
// SetTextMerged, and undo comes back through OnRestoreAction, which relies on the same property
// ids. HitTest and GetBounds share Turn in opposite directions, while Paint hands the unturned
// rectangle and the angle to the painter. GetXML and SetXML have to agree on the order of the
// child elements.
void TEvoText::SetText(const std::string& value) {
    SetValue(*this, kText, text, value);
}

void TEvoText::SetAngle(double value) {
    SetValue(*this, kAngle, angle, value);
}

// While changes are recorded, this first tries to stretch the operation's last action and
// otherwise offers a new one. Typing a, ab, abc into an empty text within one operation leaves a
// single action from empty to abc.
void TEvoText::SetTextMerged(const std::string& value) {
    if (!CanRecord()) {
        text = value;
        return;
    }
    TEvoOperation* const operation = History->GetOperation();
    // Only an edit of this text may be extended: one of another text would
    // take this text's change and lose its own.
    auto* const last = dynamic_cast<TEvoAdvTextAction*>(operation->GetAction(operation->GetCount() - 1));
    if (last != nullptr && last->GetOwner() == this) {
        text = value;
        last->SetNewValue(text);
        return;
    }
    const Ref<TEvoAdvTextAction> action = MakeRef<TEvoAdvTextAction>(this);
    // The old value has to be captured before text is overwritten and the new one after, or undo
    // and redo would both restore the same string.
    action->BeginValueChange(kText, text);
    text = value;
    action->EndValueChange(text);
    OfferAction(action.Get());
}

// Restores the fields directly instead of through the setters, so a replay does not record new
// changes.
void TEvoText::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    const TEvoValue* value = RestoredValue(action, backward, propID);
    if (value == nullptr) return;
    if (propID == kText) Restore(text, *value);
    if (propID == kAngle) Restore(angle, *value);
}

// At 90 degrees about the centre (10, 10), the point (12, 10) becomes (10, 12), and inverse takes
// it back.
void TEvoText::Turn(float& x, float& y, bool inverse) const {
    const auto cx = static_cast<float>(fRect->GetCenterX());
    const auto cy = static_cast<float>(fRect->GetCenterY());
    float phi = HeldTo<float>(angle * std::numbers::pi * (1.0 / 180));
    if (inverse) phi = -phi;
    const float cosine = std::cos(phi);
    const float sine = std::sin(phi);
    const float rx = x - cx;
    const float ry = y - cy;
    x = cx + rx * cosine - ry * sine;
    y = cy + rx * sine + ry * cosine;
}

// Turning the point backwards lets the upright rectangle answer for the turned one.
bool TEvoText::HitTest(float x, float y) {
    Turn(x, y, true);
    return fRect->Contains(x, y);
}

void TEvoText::GetBounds(TEvoBoundRect* bounds) {
    const auto left = HeldTo<float>(fRect->GetLeft());
    const auto top = HeldTo<float>(fRect->GetTop());
    const auto right = HeldTo<float>(fRect->GetRight());
    const auto bottom = HeldTo<float>(fRect->GetBottom());
    float xs[4] = {left, right, right, left};
    float ys[4] = {top, top, bottom, bottom};
    // A rectangle 4 wide and 2 high turned by 90 degrees ends up bounded by one 2 wide and 4 high.
    for (int corner = 0; corner < 4; ++corner) Turn(xs[corner], ys[corner], false);
    const Ref<TEvoBoundRect> own = MakeRef<TEvoBoundRect>();
    own->SetLeft(*std::min_element(xs, xs + 4));
    own->SetTop(*std::min_element(ys, ys + 4));
    own->SetRight(*std::max_element(xs, xs + 4));
    own->SetBottom(*std::max_element(ys, ys + 4));
    bounds->Union(own.Get());
}

void TEvoText::ApplyTransform(const TEvoTransform* transform) {
    fPen->ApplyTransform(transform);
    fRect->ApplyTransform(transform);
    fTextSettings->ApplyTransform(transform);
}

void TEvoText::Paint(TEvoPainter& painter) {
    painter.SetPen(fPen.Get());
    painter.SetBrush(fBrush.Get());
    painter.SetTextSettings(fTextSettings.Get());
    painter.DrawText(text, HeldTo<float>(fRect->GetLeft()), HeldTo<float>(fRect->GetTop()),
                     HeldTo<float>(fRect->GetRight()), HeldTo<float>(fRect->GetBottom()),
                     HeldTo<float>(angle));
}

std::string TEvoText::GetXML(const std::string& nodeName) {
    return Element(nodeName.empty() ? "text" : nodeName,
                   fRect->GetXML("") + fPen->GetXML("") + fBrush->GetXML("") + fTextSettings->GetXML("") +
                       Leaf("text", EncodeBase64(text)) + Leaf("angle", FloatToStr(angle)));
}

void TEvoText::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    fRect->SetXML(children.Next());
    fPen->SetXML(children.Next());
    fBrush->SetXML(children.Next());
    fTextSettings->SetXML(children.Next());
    std::string decoded;
    if (!DecodeBase64(children.Next("text").GetStrNodeValue(), decoded))
        EvoXMLRaise(xeInvalidValue, "TEvoText::SetXML");
    // Assigned only once decoding has succeeded, so bad base64 keeps the old text, though the four
    // parts above have been read by then.
    text = std::move(decoded);
    angle = HeldTo<double>(parser.GetFloatNodeValueDef("angle", 0.0f));
    children.Done();
}

}  // namespace Evo
