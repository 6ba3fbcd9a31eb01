// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/ProfileSet.h"

namespace QM3 {

// Reads and writes profiles as XML nodes, and copies a profile by writing it to text and reading
// that text into another. Both directions ask the profile first whether it accepts the node.
bool ReadProfile(XMLProfile& profile, const XML::XMLNodeWrapper& node) {
    if (!profile.CanRead(node) || !profile.ReadXML(node)) return false;
    profile.AfterRead();
    return true;
}

bool WriteProfile(const XMLProfile& profile, const XML::XMLNodeWrapper& node) {
    return profile.CanWrite(node) && profile.WriteXML(node);
}

bool ProfileToText(const XMLProfile& profile, std::string& text) {
    XML::XMLDocumentWrapper document;
    // The root is called "profile" because XMLProfile::CanWrite accepts no other name.
    if (!WriteProfile(profile, document.CreateRoot("profile"))) return false;
    return document.GetXML(text);
}

bool ProfileFromText(XMLProfile& profile, const std::string& text) {
    XML::XMLDocumentWrapper document;
    document.LoadXML(text);
    return ReadProfile(profile, document.GetRoot());
}

// The destination is not touched until the source has been written successfully.
bool CopyProfile(XMLProfile& destination, const XMLProfile* source) {
    std::string text;
    return source != nullptr && ProfileToText(*source, text) && ProfileFromText(destination, text);
}

}  // namespace QM3
