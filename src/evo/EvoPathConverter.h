// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <string>

#include "evo/EvoShareObject.h"

namespace Evo {

class TEvoXMLParser;

// Writes and reads every file path the model stores, as a path element that
// says whether the path is absolute or relative to fBaseFolder. Callers that
// want paths relative to a document's folder set fBaseFolder for the duration
// of the read or write and empty it afterwards. Main thread only.
class TEvoPathConverter : public virtual IEvoShareObject {
public:
    // (converter, toAbsolute, source path, path in and out): lets the main
    // window watch or replace each converted path.
    using ConvertHandler = std::function<void(TEvoPathConverter*, bool toAbsolute, const std::string& source,
                                              std::string& path)>;

    // `<name type ="T" encoded ="1" >base64</name>\r\n`; T is 1 without a base
    // folder (absolute), 0 with one.
    std::string PathToXML(const std::string& path, const std::string& name);
    // Reads the path element under the cursor; the cursor stays on it.
    std::string XMLToPath(TEvoXMLParser& parser);

    // Relative to the base folder when it is set, the path is absolute here
    // and its relative form reads back as the very same path.
    std::string MakeRelative(const std::string& path);
    // Joined to the base folder when it is set and the path is relative.
    std::string MakeAbsolute(const std::string& path);

    // The folder relative paths refer to, with or without a trailing "/";
    // empty: paths are stored absolute.
    std::string fBaseFolder;
    ConvertHandler OnConvert;

private:
    std::string Converted(bool toAbsolute, const std::string& source, std::string path);
};

// The process's one converter.
extern TEvoPathConverter* PathConverter;

}  // namespace Evo
