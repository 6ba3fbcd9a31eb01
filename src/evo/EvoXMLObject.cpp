// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoXMLObject.h"

#include "evo/EvoXMLParser.h"

namespace Evo {

bool IEvoXMLObject::SetXML(const std::string& text) {
    const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
    try {
        parser->BeginParseStr(text);
        SetXML(*parser);
        parser->EndParse();
    } catch (const TEvoXMLError&) {
        return false;
    }
    return true;
}

}  // namespace Evo
