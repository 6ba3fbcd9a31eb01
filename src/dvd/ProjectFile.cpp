// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/ProjectFile.h"

#include <filesystem>
#include <functional>
#include <utility>

#include "evo/EvoPathConverter.h"
#include "evo/EvoXMLParser.h"
#include "platform/ReplaceFile.h"

namespace {

// Paths relative to the project file's folder while it is read or written;
// afterwards paths are stored absolute again.
class BaseFolderScope {
public:
    // For "/discs/holiday.xml" the base folder becomes "/discs". The converter is shared state, so
    // it affects each path conversion made while the scope lives, not just those of one project.
    explicit BaseFolderScope(const std::string& filePath) {
        Evo::PathConverter->fBaseFolder = std::filesystem::path(filePath).parent_path().string();
    }
    // Runs on an exception too. It clears the folder instead of restoring an earlier one, so
    // scopes must not be nested.
    ~BaseFolderScope() { Evo::PathConverter->fBaseFolder.clear(); }
    BaseFolderScope(const BaseFolderScope&) = delete;
    BaseFolderScope& operator=(const BaseFolderScope&) = delete;
};

TProjectRead Read(Evo::Ref<TDVDProject> into, const std::function<void(Evo::TEvoXMLParser&)>& begin) {
    TProjectRead read;
    read.project = into ? std::move(into) : Evo::MakeRef<TDVDProject>();
    // Made current before the parser starts, so the project is already current when begin raises.
    read.project->MakeCurrent();
    const Evo::Ref<Evo::TEvoXMLParser> parser = Evo::MakeRef<Evo::TEvoXMLParser>();
    parser->LiftPictureBudget();
    // Starting the parser belongs inside the try: a file that cannot be opened is then reported in
    // the result, like a malformed one.
    try {
        begin(*parser);
        parser->SkipDeclaration();
        read.project->SetXML(*parser);
        parser->EndParse();
    } catch (const Evo::TEvoXMLError& error) {
        // The project stays in the result with whatever SetXML had read before the error.
        read.error = error.ErrorCode;
        read.message = error.Description;
    }
    return read;
}

}  // namespace

TProjectRead ReadProjectFile(const std::string& path, Evo::Ref<TDVDProject> into) {
    // Must outlive the call to Read, since paths are converted while the project's SetXML runs.
    const BaseFolderScope folder(path);
    return Read(std::move(into), [&path](Evo::TEvoXMLParser& parser) { parser.BeginParseFile(path); });
}

TProjectRead ReadProjectText(const std::string& text, Evo::Ref<TDVDProject> into) {
    return Read(std::move(into), [&text](Evo::TEvoXMLParser& parser) { parser.BeginParseStr(text); });
}

bool WriteProjectFile(TDVDProject& project, const std::string& path, bool relativePaths) {
    std::error_code ignored;
    return WriteProjectFile(project, path, relativePaths, ignored);
}

bool WriteProjectFile(TDVDProject& project, const std::string& path, bool relativePaths,
                      std::error_code& error) {
    std::string text;
    if (relativePaths) {
        // Covers only the making of the text, which is complete before the file is touched.
        const BaseFolderScope folder(path);
        text = project.GetXML("");
    } else {
        text = project.GetXML("");
    }
    return Platform::ReplaceFile(path, text, error);
}
