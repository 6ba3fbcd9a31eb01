// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "evo/EvoException.h"

namespace Evo {

// Error codes of the XML reader; 7 is never raised.
enum TEvoXMLErrorCode : int32_t {
    xeCannotCreateDocument = 1,
    xeNotWellFormed = 2,
    xeNodeNotFound = 3,
    xeInvalidValue = 4,
    xeInvalidStructure = 5,
    xeGeneral = 6,
    xeUnknown = 8,
    xeCannotProcessNow = 9,
    xeCorruptValue = 10,
};

// Bad XML met while reading a model document. SetXML (text) turns it into
// false; loaders read ErrorCode to tell the user what went wrong. A reason,
// when there is one, follows the code's text in the description.
class TEvoXMLError : public TEvoException {
public:
    TEvoXMLError(int32_t code, const std::string& location, std::string_view reason = {});
    int32_t ErrorCode;
};

// The fixed text of a code, empty for a code without one.
std::string_view EvoXMLErrorText(int32_t code);

[[noreturn]] void RaiseXMLError(int32_t code, std::string_view file, std::string_view function, int32_t line,
                                std::string_view reason = {});

}  // namespace Evo

// Raises TEvoXMLError with the location of the call.
#define EvoXMLRaise(code, functionName) ::Evo::RaiseXMLError(code, __FILE__, functionName, __LINE__)
