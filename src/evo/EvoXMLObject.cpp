// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoXMLObject.h"

#include "evo/EvoXMLParser.h"

namespace Evo {

// Runs a reader over one XML document held in a string, turning a TEvoXMLError from parsing or
// reading into false.
bool ReadXMLText(const std::string& text, const std::function<void(TEvoXMLParser&)>& read) {
    const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
    try {
        parser->BeginParseStr(text);
        parser->SkipDeclaration();
        read(*parser);
        parser->EndParse();
    } catch (const TEvoXMLError&) {
        return false;
    }
    return true;
}

bool IEvoXMLObject::SetXML(const std::string& text) {
    // The argument's type picks the parser overload, so the derived class does the reading.
    return ReadXMLText(text, [this](TEvoXMLParser& parser) { SetXML(parser); });
}

}  // namespace Evo
