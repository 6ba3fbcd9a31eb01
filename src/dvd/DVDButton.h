// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "dvd/ButtonActions.h"
#include "evo/EvoContent.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLinks.h"

// A menu button on a DVD page: it wraps a visible content (text, picture,
// video frame, shape), carries what the button does, the neighbours the
// remote control's arrow keys move to, an action key and a type word that
// marks the buttons of the program's page templates. A link target once
// something links to it. Every change is undoable. Lives in a page's
// "Buttons" group; made by the project's content factory for id 257. Main
// thread; a build's worker reads and draws it.
class TDVDButton : public Evo::TEvoContent, public Evo::TEvoHistoryObject {
public:
    TDVDButton();
    TDVDButton(const TDVDButton&) = delete;
    TDVDButton& operator=(const TDVDButton&) = delete;

    Evo::TEvoContent* GetContent() const { return fContent.Get(); }
    // NULL allowed; a content that belongs to a layer fails the model check.
    void SetContent(Evo::TEvoContent* content);
    // The content's rectangle; NULL unless the content is rectangular.
    Evo::TEvoBaseRect* GetContentRect() const;
    TButtonAction* GetAction() const { return fAction.Get(); }
    void SetAction(TButtonAction* action);

    // NULL unless the link is valid and names a button.
    TDVDButton* GetLeftButton() const;
    TDVDButton* GetRightButton() const;
    TDVDButton* GetUpButton() const;
    TDVDButton* GetDownButton() const;
    // Give the neighbour a link id first; nothing when unchanged.
    void SetLeftButton(TDVDButton* button);
    void SetRightButton(TDVDButton* button);
    void SetUpButton(TDVDButton* button);
    void SetDownButton(TDVDButton* button);
    // The remote-control key number; -1 for none.
    void SetActionKey(int32_t key);

    // The button's link id, made on first need.
    uint32_t EnsureLinkID();
    // Makes the button unreachable by its link id, undoably; the id stays
    // reserved for Undo. Nothing for a button without a valid id.
    void UnregisterLink();

    // Forwarded to the content; false, nothing, nothing without one.
    bool HitTest(float x, float y) override;
    void GetBounds(Evo::TEvoBoundRect* bounds) override;
    void ApplyTransform(const Evo::TEvoTransform* transform) override;
    uint32_t GetContentID() override { return 257; }
    void OnRestoreAction(Evo::TEvoAction* action, bool backward) override;

    using IEvoXMLObject::SetXML;
    // Link ids, key and type (defaults where missing), then the required
    // content and action elements. Buttons nested in buttons deeper than 100
    // are refused.
    void SetXML(Evo::TEvoXMLParser& parser) override;
    // The element "dvd_button" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;

    Evo::Ref<Evo::TEvoContent> fContent;
    Evo::Ref<TButtonAction> fAction;
    Evo::Ref<Evo::TEvoLinkTarget> fLinkTarget;
    Evo::Ref<Evo::TEvoLink> fLeftLink = Evo::MakeRef<Evo::TEvoLink>();
    Evo::Ref<Evo::TEvoLink> fRightLink = Evo::MakeRef<Evo::TEvoLink>();
    Evo::Ref<Evo::TEvoLink> fUpLink = Evo::MakeRef<Evo::TEvoLink>();
    Evo::Ref<Evo::TEvoLink> fDownLink = Evo::MakeRef<Evo::TEvoLink>();
    int32_t fActionKey = -1;
    // 0 an ordinary button. Template buttons: bit 31 a system function,
    // bit 30 not deletable, bits 0–29 the function (1 play chapter … 8 go
    // to the title set's page). Other values are kept as read.
    uint32_t fType = 0;

protected:
    // Without a rectangular content, nothing. Otherwise the content and the
    // outline of its rectangle in the current project's button mask.
    void Paint(Evo::TEvoPainter& painter) override;

private:
    void SetNeighbour(int32_t propID, Evo::TEvoLink& link, TDVDButton* button);
    // The link of a neighbour property id; NULL for another id.
    Evo::TEvoLink* NeighbourLink(int32_t propID) const;
};
