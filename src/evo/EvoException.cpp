// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoException.h"

namespace Evo {

// Builds the text of a failed check and throws it as a TEvoException, with EvoLocationText giving
// the file, function and line part.
std::string EvoLocationText(std::string_view file, std::string_view function, int32_t line) {
    std::string text = "\r\n\tFile:\t ";
    text += file;
    text += "\r\n\tFunction: ";
    text += function;
    text += "\r\n\tLine: \t";
    text += std::to_string(line);
    return text;
}

// The same message fills both Message and Description of the exception.
void EvoAssertFailed(std::string_view check, std::string_view file, std::string_view function, int32_t line) {
    std::string message = "EVO Assertion faled:";
    message += check;
    message += "\r\nLocation:";
    message += EvoLocationText(file, function, line);
    throw TEvoException(std::move(message));
}

}  // namespace Evo
