// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "dvd/FrameContent.h"
#include "dvd/ProjectTestSupport.h"
#include "evo/ModelTestSupport.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;
using DvdTest::AddButton;
using DvdTest::AddPage;
using DvdTest::Placeholder;
using DvdTest::TreeIsConsistent;
using EvoTest::FailsCheck;
using EvoTest::RefCount;

// Tests how a project keeps its title sets, pages and buttons through edits, Undo and Redo, and
// what it derives from them: list ownership, the model's globals, disc size and link ids. The
// fixture builds a small tree, and tests change it between BeginOperation and EndOperation before
// they call Undo or Redo. States are compared through the project's XML, while owners and indexes
// are checked on the objects themselves.
class ProjectTree : public DvdTest::ProjectFixture {
protected:
    // One title set "Titles" with the page "Menu", and a main page.
    void SetUp() override {
        // The base runs first, so the project is already current when the tree is filled.
        ProjectFixture::SetUp();
        fTitleSet->fName = "Titles";
        fProject->fTitleSets->Add(fTitleSet.Get());
        fPage = AddPage(*fTitleSet->fPageList, "Menu");
        fProject->SetMainPage(MakeRef<TDVDPage>().Get());
    }

    // Reads the operation that is open now, so ask before EndOperation; with no operation it gives
    // 0.
    int32_t RecordedCount() {
        TEvoOperation* operation = history().GetOperation();
        return operation != nullptr ? operation->GetCount() : 0;
    }

    // Adds a video of 60 s to the title set.
    void AddMinuteOfVideo() {
        const Ref<TMediaFile> file = MakeRef<TMediaFile>();
        // A failed ASSERT leaves only this helper, and the calling test would go on without the
        // video. The duration is in milliseconds: 60000 is read back as 60 s.
        ASSERT_TRUE(file->SetXML(
            "<media_file><media_container><link_id>0</link_id></media_container><path type=\"1\" "
            "encoded=\"1\"></path><duration>60000</duration><video_track>0</video_track><audio_track>0"
            "</audio_track><sp_track>-1</sp_track><thumbnail/></media_file>"));
        fTitleSet->fMediaFiles->Add(file.Get());
    }

    Ref<TDVDTitleSet> fTitleSet = MakeRef<TDVDTitleSet>();
    // Borrowed from the title set's page list, and assigned again whenever SetUp runs.
    TDVDPage* fPage = nullptr;
};

// Each change records its actions; Undo gives back the project as it was
// and Redo the project as changed, with every item in its list.
TEST_F(ProjectTree, ChangesAreUndoable) {
    const struct {
        const char* name;
        std::function<void()> change;
        // The number of actions the change must record. It is 0 for removing an item the list does
        // not hold, for setting a value already set, and for the page size, which changes the
        // project without being recorded.
        int32_t actions;
    } cases[] = {
        {"add a title set", [this] { fProject->fTitleSets->Add(MakeRef<TDVDTitleSet>().Get()); }, 1},
        {"remove a title set", [this] { fProject->fTitleSets->Remove(fTitleSet.Get()); }, 1},
        {"remove a title set of none",
         [this] { fProject->fTitleSets->Remove(MakeRef<TDVDTitleSet>().Get()); }, 0},
        {"rename a title set", [this] { fTitleSet->SetName("Märchen"); }, 1},
        {"add a page", [this] { fTitleSet->fPageList->Add(MakeRef<TDVDPage>().Get()); }, 1},
        {"remove a page", [this] { fTitleSet->fPageList->Remove(fPage); }, 1},
        {"remove a page of none", [this] { fTitleSet->fPageList->Remove(MakeRef<TDVDPage>().Get()); }, 0},
        {"rename a page", [this] { fPage->SetName("Menü"); }, 1},
        {"hide a page", [this] { fPage->SetVisible(false); }, 1},
        {"show a visible page", [this] { fPage->SetVisible(true); }, 0},
        {"redraw a page", [this] { fPage->Invalidate(); }, 1},
        {"fill a page", [this] { fPage->fBackground->SetContent(MakeRef<TFrameContent>().Get()); }, 1},
        {"resize the pages", [this] { fProject->SetPageSize(720, 480); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The XML text stands for the whole state, so Undo and Redo are judged by comparing it
        // with before and after.
        const std::string before = fProject->GetXML("");
        history().BeginOperation(c.name);
        c.change();
        EXPECT_EQ(RecordedCount(), c.actions);
        history().EndOperation();
        const std::string after = fProject->GetXML("");
        EXPECT_TRUE(TreeIsConsistent(*fProject));
        // This row recorded nothing, so it has no step of its own to take back. The page size
        // therefore stays changed, which affects no other row because it comes last.
        if (c.actions == 0) continue;
        ASSERT_TRUE(history().Undo());
        EXPECT_EQ(fProject->GetXML(""), before);
        EXPECT_TRUE(TreeIsConsistent(*fProject));
        ASSERT_TRUE(history().Redo());
        EXPECT_EQ(fProject->GetXML(""), after);
        EXPECT_TRUE(TreeIsConsistent(*fProject));
        // Takes the redone change back, so that the next row starts from the same tree with
        // fTitleSet and fPage in their lists.
        ASSERT_TRUE(history().Undo());
    }
}

TEST_F(ProjectTree, ItemsKnowTheirListOnlyWhileInIt) {
    const Ref<TDVDTitleSet> added = MakeRef<TDVDTitleSet>();
    history().BeginOperation("add");
    // Add returns the new item's index: "Titles" is at 0, so this set gets 1.
    EXPECT_EQ(fProject->fTitleSets->Add(added.Get()), 1);
    history().EndOperation();
    // The third reference is the test's own Ref.
    EXPECT_EQ(RefCount(added.Get()), 3) << "the list's and the action's";
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(fProject->fTitleSets->GetCount(), 1);
    // Undo must clear the owner as well as shorten the list, since a set that still had an owner
    // could not be inserted again by Redo.
    EXPECT_EQ(added->fOwner, nullptr);
    EXPECT_EQ(added->GetIndex(), -1);
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(added->fOwner, fProject->fTitleSets.Get());
    EXPECT_EQ(added->GetIndex(), 1);

    TDVDPageList& pages = *fTitleSet->fPageList;
    // A page belongs to one list at a time. Adding it to a second list fails the check, and the
    // lines below show that the second list stays empty and the owner stays the first.
    EXPECT_TRUE(
        FailsCheck([&] { added->fPageList->Add(fPage); }, "fOwner==NULL", "TDVDPage::OnInsertToList"));
    EXPECT_EQ(added->fPageList->GetCount(), 0);
    EXPECT_EQ(fPage->fOwner, &pages);
    EXPECT_EQ(added->fPageList->IndexOf(fPage), -1);
    EXPECT_TRUE(FailsCheck([&] { fProject->fTitleSets->Add(added.Get()); }, "fOwner==NULL",
                           "TDVDTitleSet::OnInsertToList"));
    EXPECT_EQ(fProject->fTitleSets->GetCount(), 2);

    // With one page, only index 0 is valid. Pages and title sets differ here: GetPage fails a
    // check when out of range, while GetTitleSet returns NULL, so its callers have to test the
    // result.
    EXPECT_TRUE(
        FailsCheck([&] { pages.GetPage(1); }, "Index>=0 && Index<fPages->Count", "TDVDPageList::GetPage"));
    EXPECT_TRUE(
        FailsCheck([&] { pages.GetPage(-1); }, "Index>=0 && Index<fPages->Count", "TDVDPageList::GetPage"));
    EXPECT_EQ(fProject->fTitleSets->GetTitleSet(-1), nullptr);
    EXPECT_EQ(fProject->fTitleSets->GetTitleSet(2), nullptr);

    // The test's own reference keeps the page alive after the list lets go. The history is emptied
    // first so that no recorded action can hold a reference, and the final count of 1 is this one
    // alone.
    const Ref<TDVDPage> kept = Ref<TDVDPage>::Share(fPage);
    history().Clear();
    pages.Clear();
    EXPECT_EQ(pages.GetCount(), 0);
    EXPECT_EQ(kept->fOwner, nullptr);
    EXPECT_EQ(RefCount(kept.Get()), 1);
}

TEST_F(ProjectTree, OutputSettingsAreHeldInRange) {
    // Both indexes are clamped to 0..1: -3 becomes 0 and 5 becomes 1.
    const struct { int32_t index, held; } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {5, 1}};
    history().BeginOperation("settings");
    for (const auto& c : cases) {
        fProject->SetAspectIndex(c.index);
        fProject->SetDiskFormatIndex(c.index);
        EXPECT_EQ(fProject->fAspectIndex, c.held) << c.index;
        EXPECT_EQ(fProject->fDiskFormatIndex, c.held) << c.index;
    }
    // Unlike names or visibility, these settings add no action even inside an open operation, so
    // Undo does not bring them back.
    EXPECT_EQ(RecordedCount(), 0);
    history().EndOperation();

    // The new size reaches pages in the title sets and also the main page, which is in no list. It
    // leaves the layer system invalid, so what was drawn at the old size is not taken as current.
    fProject->SetPageSize(720, 480);
    EXPECT_EQ(fPage->GetWidth(), 720);
    EXPECT_EQ(fPage->GetHeight(), 480);
    EXPECT_EQ(fProject->fMainPage->GetHeight(), 480);
    EXPECT_FALSE(fPage->fLayerSystem->IsValid());
}

// The project serves the model's globals only while current.
TEST_F(ProjectTree, GlobalsFollowTheCurrentProject) {
    ASSERT_EQ(CurrentProject, fProject.Get());
    EXPECT_EQ(History, fProject->fHistory.Get());
    EXPECT_EQ(LinkManager, fProject->fLinkManager.Get());
    // The current project supplies the classes for ids 256 to 258. The neighbours 255 and 259
    // yield an empty Ref, which marks both ends of the range.
    EXPECT_NE(dynamic_cast<TFrameContent*>(fAllocator->Create(256).Get()), nullptr);
    EXPECT_NE(dynamic_cast<TDVDButton*>(fAllocator->Create(257).Get()), nullptr);
    EXPECT_NE(dynamic_cast<TButtonDefaultRect*>(fAllocator->Create(258).Get()), nullptr);
    EXPECT_FALSE(fAllocator->Create(259));
    EXPECT_FALSE(fAllocator->Create(255));

    // This project is destroyed without having been made current, so it must not clear globals
    // that belong to another one.
    Ref<TDVDProject> other = MakeRef<TDVDProject>();
    other.Reset();
    EXPECT_EQ(CurrentProject, fProject.Get()) << "a project that is not current leaves them";
    EXPECT_EQ(History, fProject->fHistory.Get());
    EXPECT_EQ(LinkManager, fProject->fLinkManager.Get());
    EXPECT_TRUE(fAllocator->Create(257));

    // Destroying the current project clears the three globals and also withdraws its classes: id
    // 257, which worked just above, now yields nothing.
    fProject.Reset();
    EXPECT_EQ(CurrentProject, nullptr);
    EXPECT_EQ(History, nullptr);
    EXPECT_EQ(LinkManager, nullptr);
    EXPECT_FALSE(fAllocator->Create(257));
}

TEST_F(ProjectTree, DiscSizeFollowsDurationsAndBitrates) {
    QM3::MPEG2Profile profile;
    profile.SetVideoBitrate(4000000);
    profile.SetAudioBitrate(192000);
    const struct {
        const char* name;
        std::function<void()> arrange;
        // The first row gives the menu cost: 25013347.097 / 20 = 1250667.355 bytes per second. The
        // second adds 60 * ((4000000 + 192000) * 2048 / 2015 / 8 + 2048) = 32077778.26 for the
        // title. In the third, two visible pages with music count 30 s each and the hidden page
        // adds nothing.
        double titleSeconds, menuSeconds, bytes;
    } cases[] = {
        {"a visible main page alone", [this] { fProject->fTitleSets->Remove(fTitleSet.Get()); }, 0, 20,
         25013347.09677419},
        {"one title of 60 s",
         [this] {
             fProject->fMainPage->fVisible = false;
             AddMinuteOfVideo();
         },
         60, 20, 57091125.359801486},
        {"music on the pages",
         [this] {
             fPage->fClipParams->fFilePath = "/media/music.mp3";
             fProject->fMainPage->fClipParams->fFilePath = "/media/music.mp3";
             AddPage(*fTitleSet->fPageList, "hidden")->fVisible = false;
         },
         0, 60, 1250667.3548387096 * 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows hide pages, remove the set or add video outside the history, so each starts from a
        // new project and title set. The lambdas capture this and thus see the new members, but
        // only after SetUp has filled them.
        fProject.Reset();
        fProject = MakeRef<TDVDProject>();
        fTitleSet = MakeRef<TDVDTitleSet>();
        SetUp();
        c.arrange();
        // No real duration is negative, so a value GetDurations failed to write would show up.
        double titles = -1;
        double menus = -1;
        fProject->GetDurations(titles, menus);
        EXPECT_EQ(titles, c.titleSeconds);
        EXPECT_EQ(menus, c.menuSeconds);
        // EXPECT_EQ compares doubles exactly, so even reordering the arithmetic in the estimate
        // can fail this line through rounding.
        EXPECT_EQ(fProject->EstimateDiscSize(profile), c.bytes);
    }
}

// A profile that asks for more than a DVD player takes is estimated at the
// rates its titles are encoded at: the video held to the peak a player
// takes (8.2968 Mbit/s in PAL), the sound to the nearest AC-3 rate.
TEST_F(ProjectTree, DiscSizeCountsTheRatesReallyEncoded) {
    auto video = std::make_shared<AV::VideoFormat>();
    video->Codec = "mpeg2video";
    video->Width = 720;
    video->Height = 576;
    video->FrameRate = 25;
    video->AspectRatioX = 4;
    video->AspectRatioY = 3;
    video->Bitrate = 12000000;
    auto audio = std::make_shared<AV::AudioFormat>();
    audio->Codec = "ac3";
    audio->SampleRate = 48000;
    audio->Channels = 2;
    audio->Bitrate = 640000;
    QM3::MPEG2Profile profile;
    // The profile accepts both formats although they ask for too much; the limits show only in the
    // estimate.
    ASSERT_TRUE(profile.SetVideoFormat(video, true));
    ASSERT_TRUE(profile.SetAudioFormat(audio, true));
    AddMinuteOfVideo();
    double titles = 0;
    double menus = 0;
    fProject->GetDurations(titles, menus);
    ASSERT_EQ(titles, 60);
    // The title part is 60 s at 8296800 + 448000 = 8744800 bit/s, or about 1113050 bytes per
    // second after the overhead. The menus cost the same per second as with the 4 Mbit/s profile,
    // so their rate does not follow the profile.
    EXPECT_DOUBLE_EQ(fProject->EstimateDiscSize(profile),
                     60 * ((8296800.0 + 448000) * 2048 / 2015 / 8 + 2048) + 1250667.3548387096 * menus);
}

// Links name pages and buttons by id; a deleted target keeps its id for
// Undo, and links to it read 0 meanwhile.
TEST_F(ProjectTree, LinkIdsSurviveDeletionUndoAndReload) {
    TDVDPageList& pages = *fTitleSet->fPageList;
    TDVDPage* chapters = AddPage(pages, "Chapters");
    TDVDPage* extras = AddPage(pages, "Extras");
    TDVDButton* toChapters = AddButton(*fPage, "Button1", Placeholder(10, 10, 50, 30).Get());
    TDVDButton* toExtras = AddButton(*fPage, "Button2", Placeholder(60, 10, 100, 30).Get());
    TDVDButton* play = AddButton(*fPage, "Button3", Placeholder(110, 10, 150, 30).Get());

    // An id is given out on first request. Writing the XML does not request one, so an unlinked
    // page is written with 0; the first GetLinkID gives 1, and the second call must return the
    // same number.
    EXPECT_TRUE(fPage->GetXML("").starts_with("<menu_page>\r\n<link_id>0</link_id>\r\n"));
    EXPECT_EQ(fPage->GetLinkID(), 1u);
    EXPECT_EQ(fPage->GetLinkID(), 1u);

    const Ref<TGotoPageAction> goChapters = MakeRef<TGotoPageAction>();
    goChapters->SetPage(chapters);
    toChapters->SetAction(goChapters.Get());
    EXPECT_EQ(chapters->fLinkTarget->GetLinkID(), 2u);
    history().BeginOperation("delete the chapters page");
    // Unregistering and removing share one operation, so a single Undo restores both the page and
    // its link target.
    chapters->UnregisterLink();
    pages.Remove(chapters);
    history().EndOperation();
    EXPECT_EQ(goChapters->GetXML(""),
              "<goto_page_action>\r\n<page_link>0</page_link>\r\n</goto_page_action>\r\n");
    EXPECT_EQ(goChapters->GetPage(), nullptr);
    ASSERT_TRUE(history().Undo());
    // The same id 2 comes back, so the action finds its page again without being changed itself.
    EXPECT_EQ(goChapters->GetXML(""),
              "<goto_page_action>\r\n<page_link>2</page_link>\r\n</goto_page_action>\r\n");
    EXPECT_EQ(goChapters->GetPage(), chapters);
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(goChapters->GetPage(), nullptr);

    toExtras->SetRightButton(play);
    play->SetLeftButton(toExtras);
    // The id is read rather than assumed, because the expected XML below is built from it.
    const uint32_t playID = play->fLinkTarget->GetLinkID();
    history().BeginOperation("delete a button");
    play->UnregisterLink();
    // Index 2 is the layer of "Button3", the third one added. The history keeps it alive, so play
    // can still be used after the Undo.
    fPage->fButtons->ExtractAt(2);
    history().EndOperation();
    EXPECT_NE(toExtras->GetXML("").find("<action_right>0</action_right>"), std::string::npos);
    EXPECT_EQ(toExtras->GetRightButton(), nullptr);
    ASSERT_TRUE(history().Undo());
    EXPECT_NE(toExtras->GetXML("").find("<action_right>" + std::to_string(playID) + "</action_right>"),
              std::string::npos);
    EXPECT_EQ(toExtras->GetRightButton(), play);

    // The deleted chapters page still holds id 2 for its Undo.
    const Ref<TGotoPageAction> goExtras = MakeRef<TGotoPageAction>();
    goExtras->SetPage(extras);
    toExtras->SetAction(goExtras.Get());
    // Ids 1 and 2 went to the two pages and 3 and 4 to the linked buttons, so the next is 5; the
    // deleted page's 2 is not handed out again.
    EXPECT_EQ(extras->fLinkTarget->GetLinkID(), 5u);
    // The button's deletion was already undone, so the next step back is the chapters page's,
    // which returns to index 1 between "Menu" and "Extras".
    ASSERT_TRUE(history().Undo()) << "the chapters page comes back";

    const TestSupport::TempFolder folder;
    const DvdTest::ProjectRead read =
        DvdTest::ReadProjectFile(folder.WriteFile("links.dvdprj", fProject->GetXML("")));
    ASSERT_EQ(read.error, 0) << read.message;
    TDVDPageList& readPages = *read.project->fTitleSets->GetTitleSet(0)->fPageList;
    TEvoLayerList& readButtons = *readPages.GetPage(0)->fButtons;
    // Follows a button of the read project to the page its action opens. The cast to a reference
    // throws if the action is of another type.
    const auto target = [&](int32_t button) {
        auto* read = dynamic_cast<TDVDButton*>(readButtons.GetItem(button)->fContent.Get());
        return dynamic_cast<TGotoPageAction&>(*read->GetAction()).GetPage();
    };
    // Compares with pages of the read project, so the ids must have been resolved to the newly
    // read objects and not merely kept as numbers.
    EXPECT_EQ(target(0), readPages.GetPage(1));
    EXPECT_EQ(target(0)->fName, "Chapters");
    EXPECT_EQ(target(1), readPages.GetPage(2));
    EXPECT_EQ(target(1)->fName, "Extras");
    EXPECT_EQ(dynamic_cast<TDVDButton*>(readButtons.GetItem(1)->fContent.Get())->GetRightButton(),
              readButtons.GetItem(2)->fContent.Get());
}

}  // namespace
