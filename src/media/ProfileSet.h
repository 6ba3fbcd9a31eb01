// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/ORBSafeList.h"
#include "media/Profiles.h"
#include "media/XMLDOMWrapper.h"

// The profile file and the profile sets read from it, and copies of profiles
// through their XML text. Work is done on copies, so a set's entries never
// change after loading. Main thread only.
namespace QM3 {

// Reads the node when the profile accepts it, then tells the profile.
bool ReadProfile(XMLProfile& profile, const XML::XMLNodeWrapper& node);
bool WriteProfile(const XMLProfile& profile, const XML::XMLNodeWrapper& node);
// The profile as the text of a "profile" document; false, text untouched,
// when it cannot be written.
bool ProfileToText(const XMLProfile& profile, std::string& text);
bool ProfileFromText(XMLProfile& profile, const std::string& text);
// The destination gets the source's texts and new format objects of its own;
// false for a missing source or one that does not write and read back.
bool CopyProfile(XMLProfile& destination, const XMLProfile* source);

// The profiles of one profile file, in file order, and the file's version.
// The version tells whether a profile index stored elsewhere was made
// against the same list.
template <class Profile>
class ProfileSet {
public:
    // True when at least one profile was read. A file that does not load or
    // whose root is not "profileset" leaves the list empty and the version
    // as it was; elements that do not read as profiles are skipped.
    bool Load(const std::string& path) {
        Profiles.Clear();
        XML::XMLDocumentWrapper document;
        document.LoadFile(path);
        const XML::XMLNodeWrapper root = document.GetRoot();
        std::string name;
        if (!root.GetName(name) || name != "profileset") return false;
        Version = XML::GetAttributeInt(root, "ver", 0);
        for (int i = 0; i < root.GetChildCount(); ++i) {
            auto profile = std::make_unique<Profile>();
            if (ReadProfile(*profile, root.GetChild(i))) Profiles.Add(std::move(profile));
        }
        return Profiles.Count() > 0;
    }

    ORBSafeList<Profile> Profiles;
    int32_t Version = 0;
};

}  // namespace QM3
