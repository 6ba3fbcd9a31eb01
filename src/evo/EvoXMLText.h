// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "evo/EvoUtils.h"
#include "evo/EvoXMLParser.h"

// Small pieces of the model's own XML: elements written one per line with
// CR LF, and children read one by one in their fixed order.
namespace Evo {

// "<name>value</name>\r\n".
inline std::string Leaf(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">\r\n";
}

// "<name>\r\n", the children, "</name>\r\n".
inline std::string Element(const std::string& name, const std::string& children) {
    return "<" + name + ">\r\n" + children + "</" + name + ">\r\n";
}

inline std::string Flag(bool on) {
    return on ? "1" : "0";
}

// Walks the children of the element under the cursor in their fixed order.
class ChildReader {
public:
    explicit ChildReader(TEvoXMLParser& parser) : fParser(parser) {}

    // The next child, whatever its name.
    TEvoXMLParser& Next() {
        if (fStarted) {
            fParser.SelectNextNode();
        } else {
            fParser.Explode();
            fStarted = true;
        }
        return fParser;
    }
    // The next child, checked to have this name.
    TEvoXMLParser& Next(const char* name) {
        Next().CheckNodeName(name);
        return fParser;
    }
    int32_t Int(const char* name) { return Next(name).GetIntNodeValue(); }
    uint8_t Byte(const char* name) { return static_cast<uint8_t>(Int(name)); }
    int32_t Color(const char* name) { return Next(name).GetColorNodeValue(); }
    bool Bool(const char* name) { return Next(name).GetBoolNodeValue(); }
    // Floats of the text, held to the type's range.
    float Float(const char* name) { return HeldTo<float>(Next(name).GetFloatNodeValue()); }
    double Double(const char* name) { return HeldTo<double>(Next(name).GetFloatNodeValue()); }
    // Back to the element.
    void Done() { fParser.Raise(); }

private:
    TEvoXMLParser& fParser;
    bool fStarted = false;
};

// A new T read from the first child of the element under the cursor, which
// stays the cursor; none when the element is empty. Callers swap it in only
// when it read well, so a damaged child leaves what they had.
template <class T>
Ref<T> ReadFirstChild(TEvoXMLParser& parser) {
    if (!parser.HasChildNodes()) return {};
    Ref<T> object = MakeRef<T>();
    parser.Explode();
    object->SetXML(parser);
    parser.Raise();
    return object;
}

}  // namespace Evo
