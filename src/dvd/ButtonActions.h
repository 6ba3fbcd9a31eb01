// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "evo/EvoHistory.h"
#include "evo/EvoLinks.h"
#include "evo/EvoXMLObject.h"

class TDVDPage;
class TMediaContainer;

// What a DVD menu button does: play media from a time, or show another page.
// Targets are held by link id, so an action survives saving, loading and an
// undone deletion of its target; a deleted target reads as none. Changes are
// undoable. Held by one button; main thread, a build's worker reads it.
class TButtonAction : public Evo::IEvoXMLObject, public Evo::TEvoHistoryObject {
public:
    // The number stored for the action: 1 play, 2 go to page.
    virtual int32_t GetType() = 0;

    // Reads the "button_action" element under the cursor: none for type 0,
    // a new action for types 1 and 2. Any other type raises TEvoXMLError 10.
    static Evo::Ref<TButtonAction> XMLToAction(Evo::TEvoXMLParser& parser);
    // `<name type="T" >\r\n`, the action's own element, `</name>\r\n`; type 0
    // and nothing inside for none.
    static std::string ActionToXML(TButtonAction* action, const std::string& nodeName);
};

// Plays a media file or a whole title from a time in milliseconds; the
// chapter buttons' actions are the chapter points of their title set.
class TPlayAction : public TButtonAction {
public:
    int32_t GetType() override { return 1; }
    // Recorded also when unchanged.
    void SetTime(double time);
    // 0 while the source is missing or deleted.
    double GetTime();
    // Gives the container a link id first; NULL clears the source.
    void SetSource(TMediaContainer* source);
    // NULL while missing or deleted.
    TMediaContainer* GetSource();

    void OnRestoreAction(Evo::TEvoAction* action, bool backward) override;
    using IEvoXMLObject::SetXML;
    // The element's children time and source_link, in this order.
    void SetXML(Evo::TEvoXMLParser& parser) override;
    // The element "play_action" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;

    double fTime = 0.0;
    Evo::Ref<Evo::TEvoLink> fSourceLink = Evo::MakeRef<Evo::TEvoLink>();
};

// Shows another menu page.
class TGotoPageAction : public TButtonAction {
public:
    int32_t GetType() override { return 2; }
    // Gives the page a link id first; NULL clears the target.
    void SetPage(TDVDPage* page);
    // NULL while missing or deleted.
    TDVDPage* GetPage();

    void OnRestoreAction(Evo::TEvoAction* action, bool backward) override;
    using IEvoXMLObject::SetXML;
    // The element's child page_link.
    void SetXML(Evo::TEvoXMLParser& parser) override;
    // The element "goto_page_action" when nodeName is empty.
    std::string GetXML(const std::string& nodeName) override;

    Evo::Ref<Evo::TEvoLink> fPageLink = Evo::MakeRef<Evo::TEvoLink>();
};
