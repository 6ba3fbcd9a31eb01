// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoRect.h"

#include <algorithm>
#include <cmath>

#include "evo/EvoNumberText.h"
#include "evo/EvoPropertyActions.h"
#include "evo/EvoXMLText.h"

namespace Evo {
namespace {

// Undo property ids.
enum : int32_t { kX1 = 0, kY1 = 1, kX2 = 2, kY2 = 3, kSaveAspect = 4 };

}  // namespace

// Bounding box.

void TEvoBoundRect::SetLeft(float value) {
    fLeft = value;
    // Setting one edge leaves the other three as they are, 0 in a fresh box, so set all four
    // before the box is read or united. Nothing here orders the edges; keeping left at or below
    // right is up to the caller.
    fEmpty = false;
}

void TEvoBoundRect::SetRight(float value) {
    fRight = value;
    fEmpty = false;
}

void TEvoBoundRect::SetTop(float value) {
    fTop = value;
    fEmpty = false;
}

void TEvoBoundRect::SetBottom(float value) {
    fBottom = value;
    fEmpty = false;
}

double TEvoBoundRect::GetWidth() const {
    // Subtracting in double avoids float rounding of the difference, and fabs keeps the width
    // positive when the edges are reversed: left 10 and right 4 give 6.
    return std::fabs(static_cast<double>(fLeft) - fRight);
}

double TEvoBoundRect::GetHeight() const {
    return std::fabs(static_cast<double>(fTop) - fBottom);
}

void TEvoBoundRect::Clear() {
    fLeft = fRight = fTop = fBottom = 0;
    fEmpty = true;
}

void TEvoBoundRect::Assign(const TEvoBoundRect* other) {
    // An empty source leaves this box as it was; only Clear empties it.
    if (other->fEmpty) return;
    fLeft = other->fLeft;
    fRight = other->fRight;
    fTop = other->fTop;
    fBottom = other->fBottom;
    fEmpty = false;
}

void TEvoBoundRect::Union(const TEvoBoundRect* other) {
    if (other->fEmpty) return;
    // The zero edges of an empty box are no real position. Without this branch, uniting an empty
    // box with one from 10 to 20 would give 0 to 20.
    if (fEmpty) {
        Assign(other);
        return;
    }
    fLeft = std::min(fLeft, other->fLeft);
    fRight = std::max(fRight, other->fRight);
    fTop = std::min(fTop, other->fTop);
    fBottom = std::max(fBottom, other->fBottom);
}

// Rectangle.

long double TEvoBaseRect::GetLeft() const {
    // The corners may come in either order: x1 = 30 and x2 = 10 give left 10, right 30 and width
    // 20.
    return x2 >= x1 ? x1 : x2;
}

long double TEvoBaseRect::GetRight() const {
    return x1 >= x2 ? x1 : x2;
}

long double TEvoBaseRect::GetTop() const {
    return y2 >= y1 ? y1 : y2;
}

long double TEvoBaseRect::GetBottom() const {
    return y1 >= y2 ? y1 : y2;
}

long double TEvoBaseRect::GetWidth() const {
    return GetRight() - GetLeft();
}

long double TEvoBaseRect::GetHeight() const {
    return GetBottom() - GetTop();
}

long double TEvoBaseRect::GetCenterX() const {
    // Widening before the sum keeps two large floats from overflowing float. The midpoint is the
    // same in either corner order, so the raw corners serve.
    return (static_cast<long double>(x1) + x2) * 0.5L;
}

long double TEvoBaseRect::GetCenterY() const {
    return (static_cast<long double>(y1) + y2) * 0.5L;
}

template <class Change>
void TEvoBaseRect::ChangeWhole(const Change& change) {
    Ref<TEvoXMLAction> action;
    if (CanRecord()) {
        action = MakeRef<TEvoXMLAction>(this);
        // The old XML must be taken before change() runs, since undo feeds this text back through
        // SetXML.
        action->fOldXML = GetXML("");
    }
    change();
    if (action) action->fNewXML = GetXML("");
    OfferAction(action.Get());
}

void TEvoBaseRect::SetRect(float newX1, float newY1, float newX2, float newY2) {
    ChangeWhole([&] {
        x1 = newX1;
        y1 = newY1;
        x2 = newX2;
        y2 = newY2;
    });
}

void TEvoBaseRect::Assign(const TEvoBaseRect* other) {
    if (other == nullptr) return;
    ChangeWhole([&] {
        x1 = other->x1;
        y1 = other->y1;
        x2 = other->x2;
        y2 = other->y2;
        // The flag is part of the XML as well, so undoing an Assign brings it back with the
        // corners.
        save_aspect = other->save_aspect;
    });
}

void TEvoBaseRect::SetY1(float value) {
    // The id must be the one OnRestoreAction maps to this same field.
    SetValue(*this, kY1, y1, value);
}

void TEvoBaseRect::SetY2(float value) {
    SetValue(*this, kY2, y2, value);
}

void TEvoBaseRect::SetSaveAspect(bool value) {
    SetValue(*this, kSaveAspect, save_aspect, value);
}

void TEvoBaseRect::ApplyTransform(const TEvoTransform* transform) {
    if (CanRecord()) {
        const Ref<TEvoTransformAction> action = MakeRef<TEvoTransformAction>(this);
        // The action keeps the transform rather than the old corners, so undo works on the corners
        // as they then stand and relies on later changes having been undone first.
        action->SetTransform(transform);
        OfferAction(action.Get());
    }
    transform->Apply(x1, y1);
    transform->Apply(x2, y2);
}

bool TEvoBaseRect::Contains(float x, float y) const {
    return GetLeft() <= x && x <= GetRight() && GetTop() <= y && y <= GetBottom();
}

void TEvoBaseRect::GetBounds(TEvoBoundRect* bounds) const {
    // The setters overwrite edges, so a box of its own is filled and then united; setting them on
    // bounds directly would lose what earlier calls gathered. A rectangle without size still
    // counts, as the setters mark the box not empty.
    const Ref<TEvoBoundRect> own = MakeRef<TEvoBoundRect>();
    own->SetLeft(static_cast<float>(GetLeft()));
    own->SetRight(static_cast<float>(GetRight()));
    own->SetTop(static_cast<float>(GetTop()));
    own->SetBottom(static_cast<float>(GetBottom()));
    bounds->Union(own.Get());
}

void TEvoBaseRect::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    if (const TEvoValue* value = RestoredValue(action, backward, propID)) {
        switch (propID) {
            case kX1:
                // Replay writes the fields directly, not through the setters, so it records no new
                // actions.
                Restore(x1, *value);
                break;
            case kY1:
                Restore(y1, *value);
                break;
            case kX2:
                Restore(x2, *value);
                break;
            case kY2:
                Restore(y2, *value);
                break;
            case kSaveAspect:
                Restore(save_aspect, *value);
                break;
            default:
                break;
        }
    } else if (auto* transform = dynamic_cast<TEvoTransformAction*>(action)) {
        const TEvoTransform restored = transform->RestoreTransform(backward);
        restored.Apply(x1, y1);
        restored.Apply(x2, y2);
    } else if (auto* xml = dynamic_cast<TEvoXMLAction*>(action)) {
        SetXML(backward ? xml->fOldXML : xml->fNewXML);
    }
}

std::string TEvoBaseRect::GetXML(const std::string& nodeName) {
    return Element(nodeName.empty() ? "rect" : nodeName,
                   Leaf("save_aspect", Flag(save_aspect)) + Leaf("x1", FloatToStr(x1)) +
                       Leaf("y1", FloatToStr(y1)) + Leaf("x2", FloatToStr(x2)) + Leaf("y2", FloatToStr(y2)));
}

void TEvoBaseRect::SetXML(TEvoXMLParser& parser) {
    // The count and order match what GetXML writes; a new field has to be added to both and
    // counted here.
    parser.CheckChildNodeCount(5);
    ChildReader children(parser);
    save_aspect = children.Bool("save_aspect");
    x1 = children.Float("x1");
    y1 = children.Float("y1");
    x2 = children.Float("x2");
    y2 = children.Float("y2");
    children.Done();
}

}  // namespace Evo
