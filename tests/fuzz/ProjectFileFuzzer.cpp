// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "evo/EvoXMLParser.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace Evo;

// Opens the text as a project file the way the program opens one: a new
// project made current, the parser on the file, the project's SetXML.
std::optional<std::string> OpenProject(const std::string& text) {
    const std::string path = Fuzz::WriteScratchFile("project.dvdprj", text);
    Fuzz::ModelScope model;
    const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
    try {
        parser->BeginParseFile(path);
        model.Project().SetXML(*parser);
    } catch (const TEvoXMLError&) {
        return std::nullopt;
    }
    return model.Project().GetXML("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::CheckRoundTrip(Fuzz::Text(data, size), OpenProject, "project file");
    return 0;
}
