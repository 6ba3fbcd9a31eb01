// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvd/DVDEditor.h"
#include "platform/FileSizeLimit.h"
#include "platform/SpecialFolders.h"
#include "support/FileSizeCap.h"
#include "support/FileText.h"
#include "support/NothingWritten.h"
#include "support/TempFolder.h"
#include "support/XmlDeclarations.h"

namespace {

using namespace Evo;
using TestSupport::ReadBytes;
using TestSupport::Replaced;

// Reads an expected file byte for byte, so line endings count in the comparisons. The folder comes
// from a macro set by the build.
std::string Golden(const std::string& name) {
    return ReadBytes(std::filesystem::path(TESSALY_TEST_DATA) / name);
}

// The settings live in a temporary folder in place of the user's
// application data, so no test writes under the home folder.
class EditorSettings : public ::testing::Test {
protected:
    // Runs before a test creates its settings object, because loading reads and may write the file
    // in this folder.
    void SetUp() override { Platform::SetApplicationDataFolder(fAppData.Path().string()); }
    // Both folders are state of the whole process and outlive the fixture, so they are set back
    // after each test instead of passing to the next one.
    void TearDown() override {
        Platform::SetApplicationDataFolder("");
        Platform::SetProgramFolder("");
    }

    std::filesystem::path File() const {
        return fAppData.Path() / "VELTRIX" / "ORBTessaly" / "EditorSettings.xml";
    }
    std::string Read() const { return ReadBytes(File()); }
    void Write(const std::string& text) const {
        // A test may place its file before any settings object has created the folders, so they
        // are made here.
        std::filesystem::create_directories(File().parent_path());
        // Binary mode keeps the line endings as given. The stream is a temporary that closes at
        // the end of the statement, so the text is complete before the next load.
        std::ofstream(File(), std::ios::binary) << text;
    }
    // A project file that exists, in the projects folder.
    std::string Project(const std::string& name) const { return fProjects.WriteFile(name, "project"); }

    TestSupport::TempFolder fAppData;
    TestSupport::TempFolder fProjects;
};

TEST_F(EditorSettings, TheFirstStartWritesEverySettingAtItsDefault) {
    const Ref<TDVDEditorSettings> settings = MakeRef<TDVDEditorSettings>();
    // With no file present Load creates one, so the defaults are on disk before anything calls
    // Save.
    settings->Load();
    EXPECT_TRUE(settings->fLoaded);
    EXPECT_EQ(Read(), Golden("EditorSettings-first.xml"));
}

TEST_F(EditorSettings, TheFirstEditorWritesTheDefaults) {
    // Constructing the editor is enough to load the settings; the file is checked while the editor
    // is still alive.
    const Ref<TDVDEditor> editor = MakeRef<TDVDEditor>();
    EXPECT_EQ(Read(), Golden("EditorSettings-first.xml"));
}

// What a file found at start reads as; fields not named keep their defaults.
struct Expected {
    // The initial values below are the defaults themselves, so a row names just what its file
    // changes, and a row with none expects a file to have no effect.
    std::vector<std::string> recent = {};  // oldest first, names in the projects folder
    bool showLinks = true;
    bool showWizard = true;
    bool showLCD43Crop = true;
    bool showLCD169Crop = false;
    bool showCRTCrop = false;
    std::string lastBuildPath = "";
    int32_t lastProfileIndex = -1;
    int32_t lastAspectIndex = 0;
    int32_t lastDiskIndex = 0;
    int32_t lastProfileVersion = -1;
    bool burnDiscAfterBuild = false;
    float pageViewZoom = -1.0f;
};

TEST_F(EditorSettings, FilesAreReadAsFarAsTheyAreValid) {
    struct Row {
        const char* file;
        Expected expected;
    };
    std::vector<std::string> newestTen;
    // Builds the names p03 to p12. Twelve entries are expected to shrink to ten, so the two
    // oldest, p01 and p02, fall out.
    for (int i = 3; i <= 12; ++i) newestTen.push_back((i < 10 ? "p0" : "p") + std::to_string(i) + ".dvdprj");
    // The zoom rows set out the limits. zoom_0 expects 0.4 and zoom_1e9 expects 3.0, so positive
    // values are clamped to that range. zoom_minus_3 keeps -3, zoom_nan expects -1, and a decimal
    // comma is accepted.
    const Row rows[] = {
        {"shuffled.xml",
         {.recent = {"p1.dvdprj"},
          .showWizard = false,
          .showCRTCrop = true,
          .lastBuildPath = "/out/dvd/",
          .lastDiskIndex = 1,
          .pageViewZoom = 1.5f}},
        // Read in the reader's order, not the file's: show_wizard stands first
        // in the file but comes after show_links.
        {"show_links_yes.xml", {.recent = {"p1.dvdprj"}}},
        {"burn_7.xml", {.burnDiscAfterBuild = true}},
        {"zoom_comma.xml", {.pageViewZoom = 1.5f}},
        {"zoom_nan.xml", {.pageViewZoom = -1.0f}},
        {"zoom_0.xml", {.pageViewZoom = 0.4f}},
        {"zoom_1e9.xml", {.pageViewZoom = 3.0f}},
        {"zoom_minus_3.xml", {.pageViewZoom = -3.0f}},
        {"recent_with_show_links.xml", {.recent = {"p1.dvdprj"}}},
        {"recent_12.xml", {.recent = newestTen}},
        {"recent_missing.xml", {.recent = {"p1.dvdprj", "p2.dvdprj"}}},
        {"empty_root.xml", {}},
        {"not_xml.txt", {}},
    };
    // The projects named in the recent lists are created before the loop. The recent_missing.xml
    // row expects p1 and p2, which exist, and nothing else.
    for (const char* name : {"p1.dvdprj", "p2.dvdprj"}) Project(name);
    for (int i = 1; i <= 12; ++i) Project((i < 10 ? "p0" : "p") + std::to_string(i) + ".dvdprj");
    const std::string folder = fProjects.Path().string();

    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // The stored files hold a placeholder for the folder, because the temporary folder has
        // another path in each run.
        const std::string found = Replaced(Golden(std::string("settings/") + row.file), "@DIR@", folder);
        Write(found);
        Ref<TDVDEditorSettings> settings = MakeRef<TDVDEditorSettings>();
        settings->Load();
        // A file that exists is left as it is by Load, even one that could be read in part or not
        // at all.
        EXPECT_EQ(Read(), found) << "loading leaves the file";

        const Expected& e = row.expected;
        std::vector<std::string> recent;
        // The list is stored oldest first, the opposite of GetRecentItem, where 0 is the newest.
        for (const std::string& path : e.recent) recent.push_back(folder + "/" + path);
        const TDVDEditorSettings& s = *settings;
        EXPECT_EQ(s.fRecentList, recent);
        EXPECT_EQ(s.fShowLinks, e.showLinks);
        EXPECT_EQ(s.fShowWizard, e.showWizard);
        EXPECT_EQ(s.fShowLCD43Crop, e.showLCD43Crop);
        EXPECT_EQ(s.fShowLCD169Crop, e.showLCD169Crop);
        EXPECT_EQ(s.fShowCRTCrop, e.showCRTCrop);
        EXPECT_EQ(s.fLastBuildPath, e.lastBuildPath);
        EXPECT_EQ(s.fLastProfileIndex, e.lastProfileIndex);
        EXPECT_EQ(s.fLastAspectIndex, e.lastAspectIndex);
        EXPECT_EQ(s.fLastDiskIndex, e.lastDiskIndex);
        EXPECT_EQ(s.fLastProfileVersion, e.lastProfileVersion);
        EXPECT_EQ(s.fBurnDiscAfterBuild, e.burnDiscAfterBuild);
        EXPECT_EQ(s.fPageViewZoom, e.pageViewZoom);

        // Taken before Reset, because afterwards there is no object left to ask.
        const std::string current = settings->GetXML("");
        // Releases the last reference. Destroying a loaded object saves it, which rewrites the
        // file with whatever values the reading arrived at.
        settings.Reset();
        EXPECT_EQ(Read(), current) << "rewritten with the current values at the end";
    }
}

TEST_F(EditorSettings, AFileThatIsNotXMLIsRewrittenAtTheNextSave) {
    // Nothing can be read from this text, so the object keeps its defaults, and Save then writes
    // the same file as a first start does.
    Write("these are not settings\r\n");
    Ref<TDVDEditorSettings> settings = MakeRef<TDVDEditorSettings>();
    settings->Load();
    settings->Save();
    EXPECT_EQ(Read(), Golden("EditorSettings-first.xml"));
}

// Refused unread like a damaged file, and written anew at the end.
TEST_F(EditorSettings, AFileTooLargeToReadIsRewrittenAtTheEnd) {
    std::filesystem::create_directories(File().parent_path());
    // One byte over the limit, the smallest size that has to be refused.
    const std::uintmax_t size = Platform::kMaxReadFileSize + 1;
    // WriteSparseFile takes a path relative to its folder, hence the conversion. A sparse file has
    // the full size without filling the disk, and the opening tag makes it look like settings.
    fAppData.WriteSparseFile(std::filesystem::relative(File(), fAppData.Path()).string(), "<editor_settings>",
                             size);
    {
        // The inner scope ends the editor's life before the last check: inside it the file keeps
        // its size, and leaving it saves the defaults.
        const Ref<TDVDEditor> editor = MakeRef<TDVDEditor>();
        EXPECT_EQ(std::filesystem::file_size(File()), size) << "left alone while the program runs";
    }
    EXPECT_EQ(Read(), Golden("EditorSettings-first.xml"));
}

// Every path written and read back, and one written under another root name.
TEST_F(EditorSettings, WrittenSettingsReadBack) {
    // Each field gets a value different from its default, such as 4 instead of -1 for the profile
    // index. A field that was skipped in writing or in reading would otherwise still appear to
    // match.
    const Ref<TDVDEditorSettings> written = MakeRef<TDVDEditorSettings>();
    written->AddRecentItem(Project("a.dvdprj"));
    written->AddRecentItem(Project("b c.dvdprj"));
    written->fShowLinks = false;
    written->fShowWizard = false;
    written->fShowLCD43Crop = false;
    written->fShowLCD169Crop = true;
    written->fShowCRTCrop = true;
    written->fLastBuildPath = "/home/u/DVD Builds/";
    written->fLastProfileIndex = 4;
    written->fLastAspectIndex = 1;
    written->fLastDiskIndex = 1;
    written->fLastProfileVersion = 7;
    written->fBurnDiscAfterBuild = true;
    written->fPageViewZoom = 0.6f;
    const std::string xml = written->GetXML("");

    const Ref<TDVDEditorSettings> read = MakeRef<TDVDEditorSettings>();
    ASSERT_TRUE(read->SetXML(xml));
    // Compares the complete text, which covers the fields that have no check of their own below.
    EXPECT_EQ(read->GetXML(""), xml);
    EXPECT_EQ(read->fRecentList, written->fRecentList);
    // Exact equality is intended: the digits written are enough to get the same float back.
    EXPECT_EQ(read->fPageViewZoom, 0.6f);

    // The argument names the root element and leaves the inner elements alone. The recent list
    // comes first and the zoom last, with CRLF line ends.
    const std::string other = written->GetXML("prefs");
    EXPECT_TRUE(other.starts_with("<prefs>\r\n<recent>\r\n")) << other;
    EXPECT_TRUE(other.ends_with("</page_view_zoom>\r\n</prefs>\r\n")) << other;
}

// A file another XML tool wrote opens with a declaration; one whose encoding
// cannot be honoured is refused as a damaged file is.
TEST_F(EditorSettings, DeclarationsAreReadOrRefusedByTheirEncoding) {
    const Ref<TDVDEditorSettings> written = MakeRef<TDVDEditorSettings>();
    written->AddRecentItem(Project("a.dvdprj"));
    written->fShowWizard = false;
    written->fLastProfileIndex = 4;
    const std::string xml = written->GetXML("");
    // What a refused file must yield: a fresh object's text, without the recent project, the
    // hidden wizard or the profile index 4 set above.
    const std::string defaults = MakeRef<TDVDEditorSettings>()->GetXML("");
    for (const TestSupport::XmlDeclaration& d : TestSupport::XmlDeclarations()) {
        SCOPED_TRACE(d.name);
        Write(d.text + xml);
        const Ref<TDVDEditorSettings> read = MakeRef<TDVDEditorSettings>();
        read->Load();
        // An empty refused field marks a declaration that can be honoured, so the settings behind
        // it must be read in full. For the others nothing of the file may get through.
        EXPECT_EQ(read->GetXML(""), d.refused.empty() ? xml : defaults);
        // Unloads without saving, so that the object does not write to the file again when it is
        // destroyed at the end of the round.
        read->Unload(true);
    }
}

// The texts written for a zoom that is not finite read as fit, and the
// reading goes on.
TEST_F(EditorSettings, AZoomThatIsNotFiniteReadsAsFit) {
    const Ref<TDVDEditorSettings> written = MakeRef<TDVDEditorSettings>();
    const Ref<TDVDEditorSettings> read = MakeRef<TDVDEditorSettings>();
    for (const float zoom : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(zoom);
        written->fPageViewZoom = zoom;
        // Starts from a zoom that is neither the default nor the expected value, so -1 must come
        // from reading the text and cannot be a leftover.
        read->fPageViewZoom = 2.0f;
        // A zoom that is not finite must not make the whole text invalid, so SetXML still reports
        // success.
        EXPECT_TRUE(read->SetXML(written->GetXML("")));
        EXPECT_EQ(read->fPageViewZoom, -1.0f);
    }
}

TEST_F(EditorSettings, TheZoomIsWrittenFromTheFloatWidened) {
    const Ref<TDVDEditorSettings> settings = MakeRef<TDVDEditorSettings>();
    settings->Load();
    settings->fPageViewZoom = 0.6f;
    settings->Save();
    // 0.6 has no exact float. The nearest one, widened to double, is about 0.60000002384185791,
    // and fifteen significant digits of that give the text expected here.
    EXPECT_NE(Read().find("<page_view_zoom>0.600000023841858</page_view_zoom>\r\n"), std::string::npos)
        << Read();
}

TEST_F(EditorSettings, RecentListKeepsTheTenNewestPaths) {
    TDVDEditorSettings settings;
    // Eleven additions to a list of ten: /a/1 falls out, /a/11 is at 0 and /a/2 at 9. The paths
    // need not exist, as adding does not check them.
    for (int i = 1; i <= 11; ++i) settings.AddRecentItem("/a/" + std::to_string(i));
    ASSERT_EQ(settings.GetRecentCount(), 10);
    EXPECT_EQ(settings.GetRecentItem(0), "/a/11") << "0 is the newest";
    EXPECT_EQ(settings.GetRecentItem(9), "/a/2") << "the oldest dropped";

    // The path is already in the list, so it moves to the front and the former newest shifts to 1.
    // The count stays at ten and no other path is lost.
    settings.AddRecentItem("/a/5");
    EXPECT_EQ(settings.GetRecentCount(), 10) << "moved, not repeated";
    EXPECT_EQ(settings.GetRecentItem(0), "/a/5");
    EXPECT_EQ(settings.GetRecentItem(1), "/a/11");

    TDVDEditorSettings cases;
    cases.AddRecentItem("/a/X");
    cases.AddRecentItem("/a/x");
    ASSERT_EQ(cases.GetRecentCount(), 2) << "paths differing in case are two files";
    EXPECT_EQ(cases.GetRecentItem(0), "/a/x");
    EXPECT_EQ(cases.GetRecentItem(1), "/a/X");
    // With two entries the valid indices are 0 and 1, and an index equal to the count throws.
    EXPECT_THROW(cases.GetRecentItem(2), std::out_of_range);
}

TEST_F(EditorSettings, UnloadWithoutSavingWritesNothing) {
    Ref<TDVDEditorSettings> settings = MakeRef<TDVDEditorSettings>();
    settings->Load();
    settings->AddRecentItem(Project("a.dvdprj"));
    settings->fPageViewZoom = 2.0f;
    // True discards the changes: the list is emptied and fLoaded goes off. The Reset below must
    // not save either, so the file still holds what Load wrote.
    settings->Unload(true);
    EXPECT_FALSE(settings->fLoaded);
    EXPECT_EQ(settings->GetRecentCount(), 0);
    settings.Reset();
    EXPECT_EQ(Read(), Golden("EditorSettings-first.xml"));
}

TEST_F(EditorSettings, UnloadSavesAndEmptiesTheRecentList) {
    Ref<TDVDEditorSettings> settings = MakeRef<TDVDEditorSettings>();
    settings->Load();
    const std::string project = Project("a.dvdprj");
    settings->AddRecentItem(project);
    // Unload empties the recent list, so the text it should save has to be taken beforehand.
    const std::string current = settings->GetXML("");
    settings->Unload(false);
    EXPECT_EQ(Read(), current);
    EXPECT_EQ(settings->GetRecentCount(), 0);
    // With the file gone, a second save on destruction would be visible as a new file.
    std::filesystem::remove(File());
    settings.Reset();
    EXPECT_FALSE(std::filesystem::exists(File())) << "an unloaded object saves no more";
}

// /proc takes no new folder, not even from root.
TEST_F(EditorSettings, AFolderThatCannotBeWrittenLosesTheSettingsQuietly) {
    Platform::SetApplicationDataFolder("/proc");
    {
        // The editor must come up although its settings folder cannot be created, with the
        // settings counted as loaded.
        const Ref<TDVDEditor> editor = MakeRef<TDVDEditor>();
        EXPECT_TRUE(editor->fSettings->fLoaded);
        // Changes a value so that there is something to save. The failed save at the end of the
        // scope must pass without an exception.
        editor->fSettings->fPageViewZoom = 2.0f;
    }
    EXPECT_FALSE(std::filesystem::exists("/proc/VELTRIX"));
}

// The caller tells the user whatever Save gives, so a failed write never
// comes back empty.
TEST_F(EditorSettings, AWriteThatFailsLeavesThePreviousFileWholeAndSaysWhy) {
    Ref<TDVDEditorSettings> settings = MakeRef<TDVDEditorSettings>();
    settings->Load();
    const std::string previous = Read();
    // Ten recent paths make the new text longer than the previous one, so a limit at the old size
    // is certain to stop the write.
    for (int i = 0; i < 10; ++i) settings->AddRecentItem(Project("project " + std::to_string(i) + ".dvdprj"));
    {
        // In force until the end of its block. The message expected is the system's text for a
        // file over the size limit.
        const TestSupport::FileSizeCap cap(previous.size());
        EXPECT_EQ(settings->Save(), "File too large");
    }
    {
        // A second kind of failure, reported as an input/output error; it must leave the old file
        // whole just as the first one does.
        const TestSupport::NothingWritten nothing(0);
        EXPECT_EQ(settings->Save(), "Input/output error");
    }
    EXPECT_EQ(Read(), previous);
    std::vector<std::filesystem::path> left;
    // A leftover from either failed save would be listed here beside the settings file.
    for (const auto& entry : std::filesystem::directory_iterator(File().parent_path()))
        left.push_back(entry.path());
    EXPECT_EQ(left, std::vector<std::filesystem::path>{File()}) << "no partial file stays behind";
    // With both limits gone the same object saves normally, and an empty text means success.
    EXPECT_EQ(settings->Save(), "");
}

TEST_F(EditorSettings, FoldersFollowTheProgramAndSettingsFolders) {
    // Set before the object is created and changed again below while it lives, which shows that
    // GetProgramFolder looks the folder up on each call and does not keep the first answer.
    Platform::SetProgramFolder("/opt/tessaly/");
    const TDVDEditorSettings settings;
    // The getters return folders with a trailing slash, so that names like Profiles.xml can be
    // appended directly.
    const std::string folder = fAppData.Path().string() + "/VELTRIX/ORBTessaly/";
    EXPECT_EQ(settings.GetSettingsFolder(), folder);
    EXPECT_EQ(settings.GetUserPresetFolder(), folder + "Presets/");
    EXPECT_EQ(settings.GetProgramFolder(), "/opt/tessaly/");
    EXPECT_EQ(settings.GetInstalledPresetFolder(), "/opt/tessaly/Presets/");
    EXPECT_EQ(settings.GetProfilesFileName(), "/opt/tessaly/Profiles.xml");
    Platform::SetProgramFolder("");
    // On Linux this link leads to the running executable, here the test program. parent_path drops
    // the slash, so it is added back to match the getters.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(settings.GetProgramFolder(), self) << "the running program's own";
}

}  // namespace
