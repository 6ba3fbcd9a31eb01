// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/XmlDom.h"

// Reading and writing the manifests in the staging folder. Any thread.
namespace AV {

// Saves the document through Platform::ReplaceFile, so a manifest
// that exists is whole; false, with the reason in why, when it cannot.
bool SaveManifest(const Dom::Document& document, const std::string& path, std::string& why);

// Every child element of the name, in order.
std::vector<Dom::Node> ChildElements(const Dom::Node& parent, std::string_view name);

// The text of the element's attribute; empty when it has none.
std::string AttributeText(const Dom::Node& element, std::string_view name);

// The video form as dvdauthor words it, which the manifests share: format
// "pal" or "ntsc", aspect "4:3" or "16:9".
void WriteVideoForm(Dom::Node element, bool ntsc, bool wide);
// False when either attribute is missing or another word.
bool ReadVideoForm(const Dom::Node& element, bool& ntsc, bool& wide);

}  // namespace AV
