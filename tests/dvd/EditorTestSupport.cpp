// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/EditorTestSupport.h"

#include "evo/ContentTestSupport.h"
#include "platform/SpecialFolders.h"
#include "support/EditorStep.h"

namespace DvdTest {

using namespace Evo;

namespace {

// Keeps the order of the table, so a test can compare the result with a literal list: {"a", true},
// {"b", false}, {"c", true} gives "a", "c". With no flag set the result is empty.
std::vector<std::string> SetNames(std::initializer_list<std::pair<const char*, bool>> named) {
    std::vector<std::string> names;
    for (const auto& [name, set] : named)
        if (set) names.push_back(name);
    return names;
}

}  // namespace

// The labels are written by hand, so fDiscUsageChanged is reported as "disc usage". A flag without
// a row here stays out of every result, and the order of the rows is the order tests compare
// against.
std::vector<std::string> RefreshNames(const TEditorRefreshFlags& flags) {
    return SetNames({
        {"disc usage", flags.fDiscUsageChanged},
        {"title set list", flags.fTitleSetListChanged},
        {"current title set", flags.fCurrentTitleSetChanged},
        {"media list", flags.fMediaListChanged},
        {"page list", flags.fPageListChanged},
        {"current page", flags.fCurrentPageChanged},
        {"page objects", flags.fPageObjectsChanged},
        {"page image", flags.fPageImageChanged},
        {"selection", flags.fSelectionChanged},
    });
}

// The label and the field come from one token, so they cannot drift apart: COMMAND(CanCut) becomes
// { "CanCut", flags.fCanCut }. The macro uses the parameter by its name, flags, so both have to be
// renamed together.
std::vector<std::string> CommandNames(const TEditorCommandFlags& flags) {
// A command flag's name without its "f", and its value.
#define COMMAND(name) \
    { #name, flags.f##name }
    return SetNames({
        COMMAND(CanDelete),
        COMMAND(CanCopy),
        COMMAND(CanCut),
        COMMAND(CanPaste),
        COMMAND(CanCopyStyle),
        COMMAND(CanPasteStyle),
        COMMAND(CanUndo),
        COMMAND(CanRedo),
        COMMAND(CanRemoveMedia),
        COMMAND(CanRemovePage),
        COMMAND(CanAddPage),
        COMMAND(CanEditPage),
        COMMAND(CanBuild),
        COMMAND(CanAddTitleSet),
        COMMAND(CanRemoveTitleSet),
        COMMAND(CanAddButton),
        COMMAND(CanRemoveChapter),
        COMMAND(CanSendBackward),
        COMMAND(CanBringForward),
        COMMAND(CanMoveMediaUp),
        COMMAND(CanMoveMediaDown),
        COMMAND(CanPlayMedia),
        COMMAND(CanAlign),
        COMMAND(CanRenameLayer),
        COMMAND(CanToggleVisible),
        COMMAND(CanRenameItem),
        COMMAND(CanEditText),
        COMMAND(SelectedHasBrush),
        COMMAND(SelectedIsText),
        COMMAND(SelectedIsButton),
        COMMAND(SelectedIsImageButton),
        COMMAND(PageIsChapters),
        COMMAND(BackgroundSelected),
        COMMAND(BackgroundIsImage),
    });
#undef COMMAND
}

// The names are copied, so a list taken before a step can be compared with one taken after it.
std::vector<std::string> NamesOf(const TEvoLayerList& list) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetItem(i)->fName);
    return names;
}

void EditorFixture::SetUp() {
    ProjectFixture::SetUp();
    // The folder is set before the editor is made, so the editor never sees another one.
    Platform::SetApplicationDataFolder(fAppData.Path().string());
    fTitleSet = AddTitleSet("Titles");
    fPage = AddPage(*fTitleSet->fPageList, "Menu");
    fPage->fType = 2;
    // The temporary reference ends with this statement; from then on the project holds the page,
    // and the next line reaches it through fMainPage.
    fProject->SetMainPage(MakeRef<TDVDPage>().Get());
    fProject->fMainPage->fType = 1;
    // The current title set and page are chosen before SetProject, so the editor is handed a
    // project that already has both.
    fProject->fTitleSets->fCurrent = fTitleSet;
    fTitleSet->fPageList->fCurrent = fPage;
    fEditor = MakeRef<TDVDEditor>();
    fEditor->SetProject(fProject.Get());
}

void EditorFixture::TearDown() {
    // The editor goes first, while the project and the folder it was given are still in place.
    fEditor.Reset();
    ProjectFixture::TearDown();
    Platform::SetApplicationDataFolder("");
}

void EditorFixture::Step(const std::function<void()>& change) {
    TestSupport::RunUserStep(*fEditor, change);
}

TDVDTitleSet* EditorFixture::AddTitleSet(const std::string& name) {
    const Ref<TDVDTitleSet> titleSet = MakeRef<TDVDTitleSet>();
    titleSet->fName = name;
    TDVDTitleSetList& list = *fProject->fTitleSets;
    // With the list's history off, the title set is not a change that a test could undo. The
    // switch goes back to true, not to its earlier value, so callers start from a list whose
    // history is on.
    list.fHistoryOn = false;
    list.Add(titleSet.Get());
    list.fHistoryOn = true;
    return titleSet.Get();
}

TEvoLayer* EditorFixture::AddDrawing(TDVDPage& page, const std::string& name, TEvoContent* content) {
    const Ref<TEvoLayer> layer = EvoTest::NamedLayer(name, content);
    // Only this group's switch is turned off; the layer and its content are made outside the list.
    page.fLayers->fHistoryOn = false;
    page.fLayers->Add(layer.Get());
    page.fLayers->fHistoryOn = true;
    return layer.Get();
}

// Three drawings are L0 at (0,0)–(10,10), L1 at (1,1)–(11,11) and L2 at (2,2)–(12,12), so
// neighbours overlap. A count of 0 gives an empty list.
std::vector<TEvoLayer*> EditorFixture::Drawings(int32_t count) {
    std::vector<TEvoLayer*> layers;
    for (int32_t i = 0; i < count; ++i) {
        std::string name = "L";
        name += std::to_string(i);
        const auto offset = static_cast<float>(i);
        layers.push_back(
            AddDrawing(*fPage, name, EvoTest::RectAt(offset, offset, 10 + offset, 10 + offset).Get()));
    }
    return layers;
}

std::vector<std::string> EditorFixture::SelectedNames() {
    std::vector<std::string> names;
    TEvoSelection* const selection = fEditor->GetSelection();
    // A missing selection gives the same empty list as a selection with nothing in it.
    for (int32_t i = 0; selection != nullptr && i < selection->GetCount(); ++i)
        names.push_back(selection->GetItem(i)->fName);
    return names;
}

TMediaFile* EditorFixture::AddMediaFile(TMediaFileComposite& files) {
    const Ref<TMediaFile> file = MakeRef<TMediaFile>();
    // A refused element fails the test here but does not stop it, and the file is still added.
    EXPECT_TRUE(file->SetXML(
        "<media_file><media_container><link_id>0</link_id></media_container><path type=\"1\" "
        "encoded=\"1\"></path><duration>60000</duration><video_track>0</video_track><audio_track>0"
        "</audio_track><sp_track>-1</sp_track><thumbnail/></media_file>"));
    files.fHistoryOn = false;
    files.Add(file.Get());
    files.fHistoryOn = true;
    return file.Get();
}

}  // namespace DvdTest
