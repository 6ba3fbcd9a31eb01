// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Variant.h"
#include "platform/XmlDom.h"

// The values of the timeline's XML: each is one element whose text is the
// value. Booleans are "true"/"false" (read in any case, or as a number, 0
// false); integers, enumerations and colours decimal; floats the stored float
// text with "." (read with "." or ","); texts as they are, an empty element
// reading as none. Documents are built through the DOM and written as one
// line after the declaration <?xml version="1.0"?>. Any thread, one document
// at a time.
namespace TimelineXml {

// A text that does not convert to what the reader expects (also an empty
// element where a number or a Boolean is expected).
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a well-formed XML document.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each appends an element named name with the value as its text under parent
// and returns it.
Dom::Node AddBool(Dom::Node parent, std::string_view name, bool value);
Dom::Node AddInt32(Dom::Node parent, std::string_view name, int32_t value);
Dom::Node AddInt64(Dom::Node parent, std::string_view name, int64_t value);
Dom::Node AddFloat(Dom::Node parent, std::string_view name, double value);
Dom::Node AddString(Dom::Node parent, std::string_view name, std::string_view value);

// The element's text as a value; ConversionError when it does not convert.
bool ToBool(const Dom::Node& node);
int32_t ToInt32(const Dom::Node& node);
int64_t ToInt64(const Dom::Node& node);
double ToFloat(const Dom::Node& node);
// None for an empty element.
std::optional<std::string> ToString(const Dom::Node& node);

// Appends "Params" with its attribute "Count" and one "Param" per parameter.
void WriteParams(Dom::Node parent, const std::vector<Platform::Variant>& params);
// Every child of a "Params" element, whatever its name, as one parameter, in
// order. A "ParamType" the timeline does not carry reads as an empty
// parameter, so the later ones keep their indexes; a value that does not
// convert to its type throws ConversionError.
std::vector<Platform::Variant> ReadParams(const Dom::Node& params);

// The document as text: the declaration, then the tree without whitespace
// between elements.
std::string DocumentText(const Dom::Document& document);
// The root element of the text's document, loaded into document; ParseError
// when the text is not well-formed XML.
Dom::Node ParseDocument(std::string_view text, Dom::Document& document);
// Loads the file and hands its root to read when the root has the name
// given. True when read returned; false for a file that does not load, a
// root of another name (read is not called) or a read that threw, whose
// error is swallowed.
bool ReadFile(const std::filesystem::path& fileName, std::string_view rootName,
              const std::function<void(const Dom::Node& root)>& read);

}  // namespace TimelineXml
