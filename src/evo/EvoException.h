// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace Evo {

// A broken internal rule of the model. Nothing in the model catches it; it
// travels up to the application, which reports the damaged structure.
class TEvoException : public std::exception {
public:
    explicit TEvoException(const std::string& text) : Description(text), fMessage(text) {}
    const char* what() const noexcept override { return fMessage.c_str(); }
    const std::string& Message() const { return fMessage; }

    // A second text; the XML error puts its long description here.
    std::string Description;

private:
    std::string fMessage;
};

// "\r\n\tFile:\t <file>\r\n\tFunction: <function>\r\n\tLine: \t<line>"
std::string EvoLocationText(std::string_view file, std::string_view function, int32_t line);

[[noreturn]] void EvoAssertFailed(std::string_view check, std::string_view file, std::string_view function,
                                  int32_t line);

}  // namespace Evo

// Checks an internal rule. The check text and the function name are given as
// the model states them, since neither can be taken from the expression.
#define EvoAssert(condition, checkText, functionName)                                          \
    do {                                                                                       \
        if (!(condition)) ::Evo::EvoAssertFailed(checkText, __FILE__, functionName, __LINE__); \
    } while (false)
