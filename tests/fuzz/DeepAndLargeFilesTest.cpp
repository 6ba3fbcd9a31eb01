// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildRun.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "evo/EvoLayers.h"
#include "evo/EvoXMLParser.h"
#include "platform/FileSizeLimit.h"
#include "platform/SpecialFolders.h"
#include "support/FakeClipboard.h"
#include "support/NestedXml.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;
using TestSupport::NestedXml;

// Far deeper than any document may be; the file stays near 420 KB.
constexpr int kHostileDepth = 60000;
// The exit code of a reader refused for another reason than the expected one.
constexpr int kOtherReason = 100;
// The exit code of a paste that changed the editor.
constexpr int kEditorChanged = 101;

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The text with the value after the first `open` wrapped in the nested elements.
std::string NestedIn(std::string text, const std::string& open, const std::string& value) {
    const size_t at = text.find(open + value + "<");
    EXPECT_NE(at, std::string::npos) << open;
    return text.replace(at + open.size(), value.size(), NestedXml("a", kHostileDepth, value));
}

// The unit repeated to about the given number of bytes.
std::string Repeated(const std::string& unit, size_t bytes) {
    std::string text;
    text.reserve(bytes);
    while (text.size() + unit.size() <= bytes) text += unit;
    return text;
}

// A project made current with the program's content allocator, as opening a file makes it.
Ref<TDVDProject> CurrentProject() {
    GlobalCA = new TEvoDCA();  // the child ends without tearing down
    Ref<TDVDProject> project = MakeRef<TDVDProject>();
    project->MakeCurrent();
    return project;
}

// What a file is read into, within the current project.
using Reader = std::function<void(TDVDProject&, TEvoXMLParser&)>;
const Reader kProject = [](TDVDProject& project, TEvoXMLParser& parser) { project.SetXML(parser); };
const Reader kPage = [](TDVDProject&, TEvoXMLParser& parser) { MakeRef<TEvoLayerList>()->SetXML(parser); };

// Opens the file as the program does: 0 when it reads, the error code when it
// is refused and the description names the reason, kOtherReason otherwise.
int ReadFile(const std::string& path, const std::string& reason, const Reader& read) {
    const Ref<TDVDProject> project = CurrentProject();
    const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
    try {
        parser->BeginParseFile(path);
        read(*project, *parser);
    } catch (const TEvoXMLError& error) {
        return error.Description.find(reason) != std::string::npos ? error.ErrorCode : kOtherReason;
    }
    return 0;
}

// Checks and pastes the payload into an editor on a project with a page: 0
// when nothing could be pasted and the project is as it was.
int Paste(const std::string& appData, const std::string& payload) {
    Platform::SetApplicationDataFolder(appData);
    const Ref<TDVDProject> project = CurrentProject();
    project->SetMainPage(MakeRef<TDVDPage>().Get());
    const Ref<TDVDEditor> editor = MakeRef<TDVDEditor>();
    editor->SetProject(project.Get());
    const std::string before = project->GetXML("");
    TestSupport::FakeClipboard clipboard;
    clipboard.Put(editor->fClipboardFormat, payload);
    editor->CheckClipboard();
    editor->PasteLayers();
    const bool unchanged =
        !editor->fCanPaste && editor->fClipboardContentId == 0 && project->GetXML("") == before;
    return unchanged ? 0 : kEditorChanged;
}

// One hostile input, made at test time, and the real reader it goes to.
struct HostileInput {
    const char* name;
    std::function<int()> read;
    int expected;
};

class DeepAndLargeFiles : public ::testing::Test {
protected:
    std::vector<HostileInput> Inputs() const {
        const std::string project = fFolder.WriteFile(
            "deep.dvdprj", NestedIn(ReadText(TESSALY_DVD_TEST_DATA "/golden.dvdprj"), "<page_width>", "720"));
        const std::string page = fFolder.WriteFile(
            "deep-page.xml", NestedIn(ReadText(TESSALY_EVO_TEST_DATA "/page.xml"), "<x1>", "0"));
        const std::string payload = "<orbcbdata\ttype=\"1\"><content_id>" +
                                    NestedXml("a", kHostileDepth, "2") +
                                    "</content_id><style></style></orbcbdata>";
        std::string head;
        while (head.size() < 65536) head += "<a>";
        const std::uintmax_t size = Platform::kMaxReadFileSize + (std::uintmax_t{44} << 20);
        const std::string large = fFolder.WriteSparseFile("large.dvdprj", head, size);
        const std::string appData = fFolder.Path().string();
        const std::string tooDeep = "nested too deeply";
        // Just under the size limit, with far more elements than any document has.
        const std::string nestedAll = fFolder.WriteFile("nested.dvdprj", Repeated("<a>", 255 << 20));
        const std::string flatPage =
            fFolder.WriteFile("flat-page.xml", "<a>" + Repeated("<a/>", 248 << 20) + "</a>");
        const std::string tooMany = "too many elements";
        // Under the size limit as it stands, twice over it once its quotes and
        // accents take three and two bytes each in UTF-8.
        const std::string accented =
            fFolder.WriteFile("accented.dvdprj",
                              "<DVDProject>" + Repeated("\x93\xE9t\xE9\x94 ", 250'000'000) + "</DVDProject>");
        // Within the tags allowed, with attributes or text that would take the
        // tree past its bound; written in the child, so the parent never holds them.
        const auto attributesOnOne = [this] {
            return fFolder.WriteFile("attributes.dvdprj",
                                     "<DVDProject" + Repeated(" b=\"\"", 5 * ((8 << 20) + 1)) + "/>");
        };
        const auto attributesOnEach = [this] {
            return fFolder.WriteFile("attributes-page.xml",
                                     "<a>" + Repeated("<a b=\"\"/>", 9 * (3 << 20)) + "</a>");
        };
        const auto textBeforeEach = [this] {
            return fFolder.WriteFile("text-page.xml",
                                     "<a>" + Repeated("x<a/>", 5 * ((4 << 20) + 1)) + "</a>");
        };
        return {
            {"project value nested deep", [=] { return ReadFile(project, tooDeep, kProject); },
             xeNotWellFormed},
            {"page value nested deep", [=] { return ReadFile(page, tooDeep, kPage); }, xeNotWellFormed},
            {"clipboard content id nested deep", [=] { return Paste(appData, payload); }, 0},
            {"project of 300 MiB", [=] { return ReadFile(large, std::to_string(size) + " bytes", kProject); },
             xeNotWellFormed},
            {"project of 255 MiB of nested elements", [=] { return ReadFile(nestedAll, tooMany, kProject); },
             xeNotWellFormed},
            {"page of 248 MiB of empty elements", [=] { return ReadFile(flatPage, tooMany, kPage); },
             xeNotWellFormed},
            {"project of 250 MB of Windows-1252 text",
             [=] { return ReadFile(accented, "Read as Windows-1252", kProject); }, xeNotWellFormed},
            {"project element of 8 Mi attributes",
             [=] { return ReadFile(attributesOnOne(), tooMany, kProject); }, xeNotWellFormed},
            {"page of 3 Mi elements with an attribute each",
             [=] { return ReadFile(attributesOnEach(), tooMany, kPage); }, xeNotWellFormed},
            {"page of 4 Mi elements each after text",
             [=] { return ReadFile(textBeforeEach(), tooMany, kPage); }, xeNotWellFormed},
        };
    }

    const TestSupport::TempFolder fFolder;
};

// Each is refused with its reason, or harmlessly ignored, in bounded time and memory.
TEST_F(DeepAndLargeFiles, AreRefusedWithoutCrashInSecondsAndBoundedMemory) {
    constexpr long kMemoryLimitKiB = 1L << 20;
    for (const HostileInput& input : Inputs()) {
        SCOPED_TRACE(input.name);
        const FuzzTest::ChildOutcome outcome = FuzzTest::RunInChild(input.read, std::chrono::seconds(30));
        std::cout << input.name << ": " << outcome.seconds << " s, peak " << outcome.peakKilobytes / 1024
                  << " MiB\n";
        EXPECT_TRUE(outcome.returned)
            << "signal " << outcome.signal << (outcome.timedOut ? ", timed out" : "");
        EXPECT_EQ(outcome.exitCode, input.expected);
        EXPECT_LT(outcome.peakKilobytes, kMemoryLimitKiB);
    }
}

}  // namespace
