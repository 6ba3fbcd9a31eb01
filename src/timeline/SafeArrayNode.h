// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include "platform/Types.h"
#include "platform/XmlDom.h"

// An array in the timeline's XML is one element: attribute "Dim" holds the
// number of dimensions, attribute "Bounds" the Base64 of one pair of
// little-endian 32-bit integers per dimension, dimension 1 first (the element
// count, then the lower bound), and the element's text the Base64 of the
// array's bytes. The element type is not written; the reader is told it.

// The largest array and the most dimensions a reader accepts.
inline constexpr size_t kMaxSafeArrayNodeBytes = size_t{256} << 20;
inline constexpr int32_t kMaxSafeArrayNodeDimensions = 16;

// Writes the array into an element that has no text yet; nothing for no array.
void WriteSafeArrayNode(const Platform::SafeArray* array, Dom::Node node);

// How the text must fill the array: from the front, what it lacks staying
// zero, what it has more dropped, a text that is not Base64 filling nothing;
// or exactly, with as many bytes as the array has.
enum class SafeArrayText { FromTheFront, Exact };

// The array in the element, with elements of the type; null unless "Dim" is
// 1 to kMaxSafeArrayNodeDimensions, "Bounds" decodes to exactly one pair per
// dimension, no count is negative, the array fits kMaxSafeArrayNodeBytes,
// Platform::SafeArrayElementSize knows the type, and the text fills it as
// asked. With Exact, nothing is made for a text that does not fill it.
std::unique_ptr<Platform::SafeArray> ReadSafeArrayNode(const Dom::Node& node, Platform::VARTYPE elementType,
                                                       SafeArrayText text = SafeArrayText::FromTheFront);
