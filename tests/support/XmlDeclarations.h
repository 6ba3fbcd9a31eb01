// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// A declaration that a document written by another XML tool may open with.
// The program writes none; it reads those whose encoding it can honour and
// refuses the others, naming the encoding.
struct XmlDeclaration {
    const char* name;
    std::string text;
    // The encoding a refusal names; empty when the document reads.
    std::string refused;
};

inline const std::vector<XmlDeclaration>& XmlDeclarations() {
    static const std::vector<XmlDeclaration> declarations = {
        {"none", "", ""},
        {"version alone", "<?xml version=\"1.0\"?>", ""},
        {"UTF-8 on a line of its own", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", ""},
        {"utf-8 in single quotes, standalone", "<?xml version='1.0' encoding='utf-8' standalone='yes'?>\n",
         ""},
        {"US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n", ""},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", ""},
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n", ""},
        {"Shift_JIS", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n", "Shift_JIS"},
        {"UTF-16 in single bytes", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n", "UTF-16"},
    };
    return declarations;
}

}  // namespace TestSupport
