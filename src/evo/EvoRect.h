// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include "evo/EvoHistory.h"
#include "evo/EvoTransform.h"
#include "evo/EvoXMLObject.h"

namespace Evo {

// A floating bounding box that GetBounds calls widen. The caller makes an
// empty one, passes it on, reads it and releases it. Edges are kept with
// fLeft <= fRight and fTop <= fBottom. Main thread or the painting thread.
class TEvoBoundRect : public virtual IEvoShareObject {
public:
    // Each sets one edge and makes the box not empty.
    void SetLeft(float value);
    void SetRight(float value);
    void SetTop(float value);
    void SetBottom(float value);
    double GetWidth() const;
    double GetHeight() const;
    // Empty, all edges 0.
    void Clear();
    // Copies a box that is not empty.
    void Assign(const TEvoBoundRect* other);
    // Widens this box to hold the other, unless the other is empty.
    void Union(const TEvoBoundRect* other);

    float fLeft = 0;
    float fRight = 0;
    float fTop = 0;
    float fBottom = 0;
    bool fEmpty = true;
};

// The rectangle that places rectangular content on a page, in page pixels.
// The corners are kept as given; the Get accessors give the normalised
// rectangle. Its changes are recorded for undo: SetRect and Assign as one
// XML action each, the single-field setters as value actions. Owned by its
// content; main thread only.
class TEvoBaseRect : public TEvoHistoryObject, public IEvoXMLObject {
public:
    void OnRestoreAction(TEvoAction* action, bool backward) override;
    using IEvoXMLObject::SetXML;
    // Exactly save_aspect, x1, y1, x2, y2 in this order; the element's own
    // name is not checked.
    void SetXML(TEvoXMLParser& parser) override;
    // The element "rect" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;
    // Corners and save_aspect of the other; nothing for NULL.
    virtual void Assign(const TEvoBaseRect* other);
    // Moves both corners; recorded as the transform.
    virtual void ApplyTransform(const TEvoTransform* transform);
    // Edges count as inside.
    virtual bool Contains(float x, float y) const;
    virtual void GetBounds(TEvoBoundRect* bounds) const;

    void SetRect(float newX1, float newY1, float newX2, float newY2);
    void SetY1(float value);
    void SetY2(float value);
    void SetSaveAspect(bool value);

    long double GetLeft() const;
    long double GetRight() const;
    long double GetTop() const;
    long double GetBottom() const;
    long double GetWidth() const;
    long double GetHeight() const;
    long double GetCenterX() const;
    long double GetCenterY() const;

    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    // Resize keeping the width-to-height ratio.
    bool save_aspect = false;

private:
    // Runs change() recorded as this rectangle's XML before and after.
    template <class Change>
    void ChangeWhole(const Change& change);
};

}  // namespace Evo
