// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Small value types that the stored formats and the media layer share.
namespace Platform {

// A colour as stored: 0x00BBGGRR, red in the low byte. A negative value names
// a system colour by its index in the low byte; the program makes them with
// the top byte 0xFF, as the stored formats write them (button face is
// -16777201).
using TColor = int32_t;

constexpr TColor RGB(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<TColor>(red | (green << 8) | (blue << 16));
}
constexpr uint8_t GetRValue(TColor color) {
    return static_cast<uint8_t>(color);
}
constexpr uint8_t GetGValue(TColor color) {
    return static_cast<uint8_t>(color >> 8);
}
constexpr uint8_t GetBValue(TColor color) {
    return static_cast<uint8_t>(color >> 16);
}

// The fixed system colours, by index. The program has no desktop theme to ask,
// so these are the classic defaults and never change at run time.
inline constexpr std::array<TColor, 31> kSystemColors = {
    RGB(200, 200, 200),  //  0 scroll bar
    RGB(0, 0, 0),        //  1 desktop background
    RGB(153, 180, 209),  //  2 active caption
    RGB(191, 205, 219),  //  3 inactive caption
    RGB(240, 240, 240),  //  4 menu
    RGB(255, 255, 255),  //  5 window
    RGB(100, 100, 100),  //  6 window frame
    RGB(0, 0, 0),        //  7 menu text
    RGB(0, 0, 0),        //  8 window text
    RGB(0, 0, 0),        //  9 caption text
    RGB(180, 180, 180),  // 10 active border
    RGB(244, 247, 252),  // 11 inactive border
    RGB(171, 171, 171),  // 12 application work space
    RGB(0, 120, 215),    // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(240, 240, 240),  // 15 button face
    RGB(160, 160, 160),  // 16 button shadow
    RGB(109, 109, 109),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(0, 0, 0),        // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(105, 105, 105),  // 21 3-D dark shadow
    RGB(227, 227, 227),  // 22 3-D light
    RGB(0, 0, 0),        // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
    RGB(0, 0, 0),        // 25 (unused)
    RGB(0, 102, 204),    // 26 hot-tracked item
    RGB(185, 209, 234),  // 27 active caption gradient
    RGB(215, 228, 242),  // 28 inactive caption gradient
    RGB(0, 120, 215),    // 29 menu highlight
    RGB(240, 240, 240),  // 30 menu bar
};

constexpr TColor SystemColor(uint8_t index) {
    return static_cast<TColor>(0xFF000000u | index);
}

// The colours the controls name.
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
// No colour at all: what a colour getter gives for nothing to colour.
constexpr TColor clNone = 0x1FFFFFFF;

// A system colour resolved through the table (black for an index outside it);
// any other value as it is.
TColor ColorToRGB(TColor color);

// A rectangle as the stored formats and the drawing code give it: left and
// top inside, right and bottom just outside.
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const RECT&) const = default;
};

constexpr int32_t RectWidth(const RECT& rect) {
    return rect.right - rect.left;
}
constexpr int32_t RectHeight(const RECT& rect) {
    return rect.bottom - rect.top;
}
// No pixel inside: no width or no height.
constexpr bool IsRectEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const POINT&) const = default;
};

// The styles of a font, each on or off.
struct TFontStyles {
    bool fsBold = false;
    bool fsItalic = false;
    bool fsUnderline = false;
    bool fsStrikeOut = false;
    bool operator==(const TFontStyles&) const = default;
};

// A file time as two 32-bit halves (100-ns ticks); zero means "not set".
struct FILETIME {
    uint32_t dwLowDateTime = 0;
    uint32_t dwHighDateTime = 0;
};

// The automation type code of a value; the codes keep their Windows numbers,
// as the stored formats write them.
using VARTYPE = uint16_t;
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_CY = 6;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_I1 = 16;
inline constexpr VARTYPE VT_UI1 = 17;
inline constexpr VARTYPE VT_UI2 = 18;
inline constexpr VARTYPE VT_UI4 = 19;
inline constexpr VARTYPE VT_I8 = 20;
inline constexpr VARTYPE VT_UI8 = 21;
inline constexpr VARTYPE VT_INT = 22;
inline constexpr VARTYPE VT_UINT = 23;
// A flag on the type of a value that is an array of elements of the rest.
inline constexpr VARTYPE VT_ARRAY = 0x2000;

// The bytes of one array element of the type. Only plain numbers, Booleans,
// dates, currency and error codes: an array of texts, interfaces or variants
// would hold pointers, which bytes cannot carry. Nothing for any other type.
std::optional<uint32_t> SafeArrayElementSize(VARTYPE type);

// A block of equal elements laid out over one or more dimensions, each with a
// count and a lower bound. Dimension 1 varies fastest. A picture travels as
// bytes with the dimensions (4, width, height): B, G, R, A of pixel 0 of a row,
// then pixel 1, ...; rows run bottom line first, with no padding.
class SafeArray {
public:
    struct Bound {
        uint32_t count;
        int32_t lowerBound;
    };

    // Elements of a type that SafeArrayElementSize knows, in bytes it owns,
    // which start zeroed; null for any other type. Throws as the constructor does.
    static std::unique_ptr<SafeArray> Create(VARTYPE elementType, std::vector<Bound> bounds);

    // Elements known only by their size: their type is the unsigned integer of
    // that size (VT_UI1 for the bytes of a picture), VT_EMPTY for other sizes.
    // Owns its bytes, which start zeroed. Throws std::length_error when the
    // bounds or the size do not fit their types.
    SafeArray(uint32_t elementSize, std::vector<Bound> bounds);
    // Lays the bounds over bytes that another object owns (a media frame's
    // buffer); that owner keeps at least Size() bytes alive for the array's life.
    SafeArray(uint32_t elementSize, std::vector<Bound> bounds, uint8_t* borrowed);
    // A copy owns its bytes, also when the original borrows them.
    SafeArray(const SafeArray& other);
    SafeArray& operator=(const SafeArray&) = delete;

    uint32_t Dimensions() const { return static_cast<uint32_t>(fBounds.size()); }
    VARTYPE ElementType() const { return fElementType; }
    uint32_t ElementSize() const { return fElementSize; }
    // Bounds of dimension dim, counted from 1; false when there is no such dimension.
    bool GetLBound(uint32_t dim, int32_t& bound) const;
    bool GetUBound(uint32_t dim, int32_t& bound) const;

    uint8_t* Data() { return fData; }
    const uint8_t* Data() const { return fData; }
    size_t Size() const { return fSize; }
    bool OwnsData() const { return fOwns; }

private:
    SafeArray(VARTYPE elementType, uint32_t elementSize, std::vector<Bound> bounds);

    VARTYPE fElementType;
    uint32_t fElementSize;
    std::vector<Bound> fBounds;
    size_t fSize;
    std::vector<uint8_t> fOwned;
    uint8_t* fData;
    bool fOwns;
};

// Width and height of a picture array (dimensions 2 and 3); false for no array,
// one without those dimensions, or one too large for 32 bits.
bool GetImageSize(const SafeArray* array, int32_t& width, int32_t& height);
// Like GetImageSize, and true only when the array is a whole picture of at
// least 1 × 1: 4 bytes per pixel and all width × height × 4 bytes there.
bool GetWholeImageSize(const SafeArray* array, int32_t& width, int32_t& height);
// A zeroed picture array of bounds (4, width, height); null below 1 × 1.
std::unique_ptr<SafeArray> CreateImageSafeArray(int32_t width, int32_t height);

// a × b / c with a 64-bit product, rounded to the nearest integer, halves away
// from zero; -1 when c is 0 or the result lies outside ±2147483647.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// The integer part of x as a 32-bit integer, held to that range; 0 for a
// value that is not a number, so no float from a file reaches an integer
// unchecked.
int32_t TruncToInt32(double x);

// The integer part of x held to the 64-bit range; 0 for a value that is not
// a number. Every floating result that becomes a position goes through here.
int64_t SaturateToInt64(long double x);

// The low 32 bits, as the platform's 32-bit calls take a 64-bit value.
constexpr int32_t Low32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace Platform
