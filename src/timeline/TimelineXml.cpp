// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TimelineXml.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/FloatText.h"
#include "platform/NumberText.h"
#include "timeline/SafeArrayNode.h"

namespace TimelineXml {
namespace {

using Platform::Variant;
using Platform::VARTYPE;

// Writes values as elements whose text is the value, and reads them back, throwing ConversionError
// through Refuse when a text does not convert. The Add functions go through AddText and the To
// functions parse the node's text. Parameter lists store a type code beside each value; ReadParam
// uses that code to choose between an array, a scalar and an empty variant. ParseDocument reports
// a failed load by throwing, while ReadFile answers false for a failed load, a different root name
// or a standard exception from its reader.
Dom::Node AddText(Dom::Node parent, std::string_view name, std::string_view text) {
    Dom::Node node = parent.AppendElement(name);
    if (!text.empty()) node.AppendText(text);
    return node;
}

// The expected phrase completes the sentence, so it needs its own article: text abc in an element
// Width gives "abc" in <Width> is not an integer.
[[noreturn]] void Refuse(const Dom::Node& node, std::string_view expected) {
    throw ConversionError("\"" + node.Text() + "\" in <" + node.Name() + "> is not " + std::string(expected));
}

// Changes ASCII letters only (T, 84, becomes t, 116), so the result does not depend on the locale
// and the bytes of other UTF-8 characters stay as they are.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// The scalar types a parameter may have; anything else (pointers, interfaces,
// by-reference values, records) is read as an empty parameter.
constexpr std::array<VARTYPE, 16> kScalarTypes = {
    Platform::VT_EMPTY, Platform::VT_NULL, Platform::VT_I2,   Platform::VT_I4,
    Platform::VT_R4,    Platform::VT_R8,   Platform::VT_BSTR, Platform::VT_BOOL,
    Platform::VT_I1,    Platform::VT_UI1,  Platform::VT_UI2,  Platform::VT_UI4,
    Platform::VT_I8,    Platform::VT_UI8,  Platform::VT_INT,  Platform::VT_UINT,
};

// Compares the whole code, so a type with a flag such as VT_ARRAY added does not match; ReadParam
// strips that flag before it asks about the element type.
bool IsScalarType(VARTYPE type) {
    return std::find(kScalarTypes.begin(), kScalarTypes.end(), type) != kScalarTypes.end();
}

// Arrays carry the scalars of a fixed size: all but empty, null and texts.
bool IsArrayElementType(VARTYPE type) {
    return IsScalarType(type) && type != Platform::VT_EMPTY && type != Platform::VT_NULL &&
           type != Platform::VT_BSTR;
}

// The integer of an element whose type is one of the integer types, checked
// against the type's range.
Variant IntegerParam(const Dom::Node& node, VARTYPE type) {
    const std::string text = node.Text();
    // Parsed apart because the upper half of the unsigned range does not fit int64_t. The cast
    // keeps the bits: 18446744073709551615 is handed on as -1.
    if (type == Platform::VT_UI8) {
        uint64_t value = 0;
        if (!Platform::ParseNumber(text, value)) Refuse(node, "an unsigned 64-bit integer");
        return Variant::Integer(type, static_cast<int64_t>(value));
    }
    int64_t value = 0;
    if (!Platform::ParseNumber(text, value)) Refuse(node, "an integer");
    // The round trip is the range check: 300 cut to a VT_UI1 reads back as 44, which differs from
    // 300, so it is refused instead of being stored changed.
    const Variant cut = Variant::Integer(type, value);
    if (cut.AsInteger() != value) Refuse(node, "within the parameter's type");
    return cut;
}

Variant RealParam(const Dom::Node& node, VARTYPE type) {
    const double value = ToFloat(node);
    // ToFloat has already refused what is not finite as a double; 1e39 passes there but lies above
    // FLT_MAX, about 3.4e38.
    if (type == Platform::VT_R4 && std::fabs(value) > FLT_MAX) Refuse(node, "a single-precision float");
    return Variant::Real(type, value);
}

// The zero of the type, for a parameter element without text.
Variant ZeroParam(VARTYPE type) {
    switch (type) {
        case Platform::VT_EMPTY:
            return {};
        case Platform::VT_NULL:
            return Variant::Null();
        case Platform::VT_BSTR:
            return Variant(std::string());
        case Platform::VT_BOOL:
            return Variant::Boolean(false);
        case Platform::VT_R4:
        case Platform::VT_R8:
            return Variant::Real(type, 0);
        default:
            // The integer types are what remains here, because ReadParam lets only the types of
            // kScalarTypes through to ScalarParam.
            return Variant::Integer(type, 0);
    }
}

Variant ScalarParam(const Dom::Node& node, VARTYPE type) {
    // Tested before any conversion, since ToBool, ToFloat and the integer parsing refuse an empty
    // text. WriteParams leaves out the text node when a variant's text is empty, so such elements
    // are normal input.
    if (node.Text().empty()) return ZeroParam(type);
    switch (type) {
        case Platform::VT_EMPTY:
        case Platform::VT_NULL:
            // Text found under these two types is ignored, as neither can hold a value.
            return ZeroParam(type);
        case Platform::VT_BSTR:
            return Variant(node.Text());
        case Platform::VT_BOOL:
            return Variant::Boolean(ToBool(node));
        case Platform::VT_R4:
        case Platform::VT_R8:
            return RealParam(node, type);
        default:
            return IntegerParam(node, type);
    }
}

Variant ReadParam(const Dom::Node& node) {
    int32_t code = 0;
    const Dom::Node typeAttribute = node.Attributes().NamedItem("ParamType");
    // The code is parsed as 32 bits and range-checked before the cast; with a 16-bit VARTYPE,
    // 65539 would otherwise wrap to 3 and pass as VT_I4.
    if (typeAttribute.IsNull() || !Platform::ParseNumber(typeAttribute.Text(), code) || code < 0 ||
        code > std::numeric_limits<VARTYPE>::max())
        return {};
    const auto type = static_cast<VARTYPE>(code);
    if ((type & Platform::VT_ARRAY) != 0) {
        // An array's code is its element type plus the VT_ARRAY bit: 8195 is 8192 + 3, an array of
        // VT_I4, and leaves 3 here.
        const auto elementType = static_cast<VARTYPE>(type & ~Platform::VT_ARRAY);
        if (!IsArrayElementType(elementType)) return {};
        return Variant::Array(ReadSafeArrayNode(node, elementType));
    }
    return IsScalarType(type) ? ScalarParam(node, type) : Variant();
}

}  // namespace

Dom::Node AddBool(Dom::Node parent, std::string_view name, bool value) {
    return AddText(parent, name, value ? "true" : "false");
}

Dom::Node AddInt32(Dom::Node parent, std::string_view name, int32_t value) {
    return AddText(parent, name, Platform::NumberText(value));
}

Dom::Node AddInt64(Dom::Node parent, std::string_view name, int64_t value) {
    return AddText(parent, name, Platform::NumberText(value));
}

Dom::Node AddFloat(Dom::Node parent, std::string_view name, double value) {
    return AddText(parent, name, Platform::FloatToStr(value, '.'));
}

Dom::Node AddString(Dom::Node parent, std::string_view name, std::string_view value) {
    return AddText(parent, name, value);
}

bool ToBool(const Dom::Node& node) {
    const std::string text = Lowered(node.Text());
    // The two words are tried first and any other text must be an integer, so 2 and -1 are true, 0
    // is false and yes is refused.
    if (text == "true") return true;
    if (text == "false") return false;
    int64_t number = 0;
    if (!Platform::ParseNumber(text, number)) Refuse(node, "a Boolean");
    return number != 0;
}

int32_t ToInt32(const Dom::Node& node) {
    int32_t value = 0;
    if (!Platform::ParseNumber(node.Text(), value)) Refuse(node, "a 32-bit integer");
    return value;
}

int64_t ToInt64(const Dom::Node& node) {
    int64_t value = 0;
    if (!Platform::ParseNumber(node.Text(), value)) Refuse(node, "a 64-bit integer");
    return value;
}

double ToFloat(const Dom::Node& node) {
    const std::string text = node.Text();
    long double value = 0;
    // The decimal point is tried first, then the comma, so 1.5 and 1,5 give the same value
    // whatever the user's regional settings.
    if (!Platform::TryStrToFloat(text, '.', value) && !Platform::TryStrToFloat(text, ',', value))
        Refuse(node, "a number");
    const auto result = static_cast<double>(value);
    // Checked after narrowing, because a number such as 1e400 can fit a long double and still be
    // infinite as a double.
    if (!std::isfinite(result)) Refuse(node, "a finite number");
    return result;
}

std::optional<std::string> ToString(const Dom::Node& node) {
    std::string text = node.Text();
    // A string written empty by AddString therefore comes back as no value, not as an empty
    // string.
    if (text.empty()) return std::nullopt;
    return text;
}

void WriteParams(Dom::Node parent, const std::vector<Variant>& params) {
    Dom::Node list = parent.AppendElement("Params");
    // Information for other readers of the XML: ReadParams does not look at Count but goes by the
    // child elements.
    list.SetAttribute("Count", Platform::NumberText(params.size()));
    for (const Variant& param : params) {
        Dom::Node node = list.AppendElement("Param");
        node.SetAttribute("ParamType", Platform::NumberText(param.Type()));
        // An array has no single text; its content is written below the Param element, whose
        // ParamType already carries the VT_ARRAY bit.
        if (const Platform::SafeArray* array = param.AsArray()) {
            WriteSafeArrayNode(array, node);
            continue;
        }
        const std::string text = param.ToText();
        if (!text.empty()) node.AppendText(text);
    }
}

std::vector<Variant> ReadParams(const Dom::Node& params) {
    std::vector<Variant> read;
    Dom::NodeList children = params.ChildNodes();
    // Text and comments between the elements are passed over, so an indented file does not gain
    // extra parameters.
    for (Dom::Node child = children.NextNode(); child; child = children.NextNode())
        if (child.Type() == Dom::NodeType::Element) read.push_back(ReadParam(child));
    return read;
}

std::string DocumentText(const Dom::Document& document) {
    return document.RawText();
}

Dom::Node ParseDocument(std::string_view text, Dom::Document& document) {
    if (!document.LoadText(text)) {
        // The parser's own reason is preferred; the general wording stands in when it gives none.
        const std::string why = document.Refusal();
        throw ParseError(why.empty() ? "the text is not well-formed XML" : why);
    }
    Dom::Node root = document.Root();
    if (!root) throw ParseError("the text holds no element");
    return root;
}

bool ReadFile(const std::filesystem::path& fileName, std::string_view rootName,
              const std::function<void(const Dom::Node& root)>& read) {
    Dom::Document document;
    if (!document.LoadFile(fileName.string())) return false;
    // Another document would only clear what the reader holds.
    const Dom::Node root = document.Root();
    if (!root.NameIs(rootName)) return false;
    // ConversionError derives from std::exception, so a bad value met by a To function inside read
    // ends here. An exception of an unrelated type still reaches the caller.
    try {
        read(root);
    } catch (const std::exception&) {
        // What was read before the bad value stays.
        return false;
    }
    return true;
}

}  // namespace TimelineXml
