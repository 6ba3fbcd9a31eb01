// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <string>

#include "evo/EvoShareObject.h"

namespace Evo {

class TEvoXMLParser;

// Parses a whole document and runs read with the cursor on its first node.
// False on bad XML, also when read finds a mismatch; any other exception
// passes through.
bool ReadXMLText(const std::string& text, const std::function<void(TEvoXMLParser&)>& read);

// Reading and writing a model object as XML. Classes that implement the
// parser form bring the text form into scope with `using IEvoXMLObject::SetXML`.
class IEvoXMLObject : public virtual IEvoShareObject {
public:
    // Parses a whole document and reads it with the cursor on its first node.
    // False on bad XML; fields read before the fault keep their new values.
    // Any other exception passes through.
    virtual bool SetXML(const std::string& text);
    // Reads the element under the cursor and leaves the cursor on it.
    // Raises TEvoXMLError on any mismatch.
    virtual void SetXML(TEvoXMLParser& parser) = 0;
    // The object's element named nodeName, or its own element name when empty.
    virtual std::string GetXML(const std::string& nodeName) = 0;
};

}  // namespace Evo
