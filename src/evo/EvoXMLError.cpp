// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoXMLError.h"

namespace Evo {

// Builds and throws the exception for bad XML. RaiseXMLError joins file, function and line into a
// location, and the constructor combines it with the fixed text of the code and an optional
// reason. The message given to the base class carries just the location, while Description holds
// the whole account.
std::string_view EvoXMLErrorText(int32_t code) {
    switch (code) {
        case xeCannotCreateDocument:
            return "Can not create instance of XMLDOMDocument";
        case xeNotWellFormed:
            return "Loaded data is not well-formed XML";
        case xeNodeNotFound:
            return "Requested node not found";
        case xeInvalidValue:
            return "One of values has an invalid format";
        case xeInvalidStructure:
            return "XML data has an invalid structure";
        case xeGeneral:
            return "General error";
        case xeUnknown:
            return "Unknown error";
        case xeCannotProcessNow:
            return "Object can not process XML data now";
        case xeCorruptValue:
            return "Value has an invalid format or corrupt";
        default:
            // The constructor still works with such a code: the quotes in Description stay empty.
            return {};
    }
}

TEvoXMLError::TEvoXMLError(int32_t code, const std::string& location, std::string_view reason)
    : TEvoException("EVO XML Error at:" + location), ErrorCode(code) {
    Description = "XML Error.\r\nDescription:\"";
    Description += EvoXMLErrorText(code);
    Description += '"';
    if (!reason.empty()) {
        Description += "\r\n";
        Description += reason;
    }
    Description += "\r\n Location:";
    Description += location;
}

// EvoXMLRaise fills in file and line from the place it is used; a caller with a reason to pass
// calls this directly.
void RaiseXMLError(int32_t code, std::string_view file, std::string_view function, int32_t line,
                   std::string_view reason) {
    throw TEvoXMLError(code, EvoLocationText(file, function, line), reason);
}

}  // namespace Evo
