// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLocale>

#include "app/MainWindowFixture.h"
#include "dvd/DVDConstants.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "media/MediaSources.h"
#include "skinned/DiskInfoView.h"

namespace {

using AppTest::MainWindow;

// The capacity the tests measure against. Sizes are written as fractions of it, so the expected
// percentages hold whatever its value is.
constexpr double kSingleLayer = TDVDOutputFormat[0].UsableBytes;

// The window over the shipped profiles; the user in Germany gets the first PAL profile.
class DiskUsage : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        // The base class has already made a form. It is closed and made again after the profiles
        // are in place, so the form under test starts with them. The empty project comes last
        // because it needs that form.
        CloseForm();
        ShipProfiles(1);
        MakeForm();
        EmptyProject();
    }

    // Asked of the editor on each call, so it follows the project if that is replaced.
    TDVDProject& Project() const { return *fForm->fEditor->GetProject(); }
    std::string Usage() const { return fForm->LblDiskUsageInfo->text().toStdString(); }
    std::vector<std::string> OfferedProfiles() const {
        std::vector<std::string> names;
        // Keeps the order of the box, so comparing with a list also checks the order in which
        // profiles are offered.
        for (int i = 0; i < fForm->CbxDVDFormat->count(); ++i)
            names.push_back(fForm->CbxDVDFormat->itemText(i).toStdString());
        return names;
    }
};

// The gauge stops at 100, and the warning follows the size, not the rounded text: 0.99996 of the
// disc reads "100.0% Used" without a warning, while a size equal to the disc has the same text and
// does warn.
TEST_F(DiskUsage, TheGaugeShowsTheShareOfTheDisc) {
    const struct {
        double size;
        double gauge;
        const char* text;
        bool exceeds;
    } rows[] = {
        {0, 0, "0.0% Used", false},
        {kSingleLayer * 0.375, 37.5, "37.5% Used", false},
        {kSingleLayer * 0.99996, 99.996, "100.0% Used", false},
        {kSingleLayer, 100, "100.0% Used", true},
        {kSingleLayer * 3, 100, "100.0% Used", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        fForm->ShowDiskUsage(row.size, kSingleLayer);
        // The tolerance is finer than the gap between 99.996 and 100, so the gauge is shown not to
        // be rounded as the text is.
        EXPECT_NEAR(fForm->PbDiskSizeInfo->Value(), row.gauge, 1e-3);
        EXPECT_EQ(Usage(), row.text);
        EXPECT_EQ(fForm->PbDiskSizeInfo->toolTip().toStdString(), row.text);
        EXPECT_EQ(fForm->fExceedsDisc, row.exceeds);
        // isHidden() is used because the window is not shown in this test: a child of an unshown
        // window is not visible even when nothing has hidden it.
        EXPECT_EQ(!fForm->ImgWarning->isHidden(), row.exceeds);
    }
}

// The shipped "DVD PAL High Quality" holds about 94 minutes of video on a
// single-layer disc. Each row adds a video: 47 minutes, then 100 in all.
TEST_F(DiskUsage, TheEstimateFollowsTheVideosAndTheProfile) {
    const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
    fForm->fEditor->AddTitleSet(titleSet.Get());
    fForm->fEditor->SetCurrentTitleSet(titleSet.Get());
    // 47 of about 94 minutes is close to one half, hence 49.8%. The second row brings the sum to
    // 47 + 53 = 100 minutes, more than fits, so the share stops at 100 and the warning appears.
    const struct {
        int minutes;
        const char* text;
        bool warning;
    } rows[] = {{47, "49.8% Used", false}, {53, "100.0% Used", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.minutes);
        const auto file = Evo::MakeRef<TMediaFile>();
        // The file is described in XML, so no real video is needed. The duration is in
        // milliseconds: 47 minutes become 2820000.
        ASSERT_TRUE(
            file->SetXML("<media_file><media_container><link_id>0</link_id></media_container><path "
                         "type=\"1\" encoded=\"1\"></path><duration>" +
                         std::to_string(row.minutes * 60000) +
                         "</duration><video_track>0</video_track><audio_track>0</audio_track><sp_track>-1"
                         "</sp_track><thumbnail/></media_file>"));
        // Files are not removed between the rows, which is what makes the second estimate a sum.
        fForm->fEditor->AddMediaFile(file.Get());
        Project().fProfileIndex = 0;
        fForm->RefreshDiskUsage();
        EXPECT_EQ(Usage(), row.text);
        EXPECT_EQ(!fForm->ImgWarning->isHidden(), row.warning);
        EXPECT_EQ(fForm->fExceedsDisc, row.warning);
    }
}

// The locale changes the whole process, so a child runs it.
TEST_F(DiskUsage, TheShareReadsTheSameUnderACommaLocale) {
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    // The child takes its C locale from LC_ALL set above, and Qt's default is set to German as
    // well, so either way of formatting would show a comma if it followed the locale. The child
    // reports by exit code, 0 for the expected text and 2 for another; the parent's locale stays
    // as it was.
    EXPECT_EXIT(
        {
            std::setlocale(LC_ALL, "");
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
            fForm->ShowDiskUsage(kSingleLayer * 0.375, kSingleLayer);
            std::_Exit(Usage() == "37.5% Used" ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv("LC_ALL");
}

// Choosing a profile also chooses the system, and the box then offers only that system's profiles.
TEST_F(DiskUsage, TheProjectsProfileChoosesTheTVSystemAndTheOfferedProfiles) {
    const struct {
        int profile;
        const char* system;
        std::vector<std::string> offered;
    } rows[] = {
        {0,
         "DVD PAL",
         {"DVD PAL High Quality", "DVD PAL Best Quality", "DVD PAL Standard Quality", "DVD PAL Long Play"}},
        {5,
         "DVD NTSC",
         {"DVD NTSC High Quality", "DVD NTSC Best Quality", "DVD NTSC Standard Quality",
          "DVD NTSC Long Play"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.system);
        Project().fProfileIndex = row.profile;
        // An index other than 0, so the check below would notice a box left at its first entry.
        Project().SetDiskFormatIndex(1);
        fForm->RefreshDiskUsage();
        EXPECT_EQ(fForm->CbxSystem->currentText().toStdString(), row.system);
        EXPECT_EQ(OfferedProfiles(), row.offered);
        // The project's index counts through the whole list, while the box holds four entries of
        // one system. Index 5 has no counterpart position there, so the two are compared by name.
        const QM3::MPEG2Profile& profile = *fForm->fProfiles.Profiles.Get(row.profile);
        EXPECT_EQ(fForm->CbxDVDFormat->currentText().toStdString(), profile.Name());
        EXPECT_EQ(fForm->CbxDVDFormat->toolTip().toStdString(), profile.Description());
        EXPECT_EQ(fForm->CbxDiskFormat->currentIndex(), 1);
        EXPECT_EQ(Usage(), "0.0% Used") << "an empty project";
        EXPECT_FALSE(fForm->fExceedsDisc);
    }
}

// A profile list other than the project's leaves profile, system and gauge
// alone; one outside the list shows no profile and keeps the gauge.
TEST_F(DiskUsage, AProfileOfAnotherListIsNotShown) {
    // Each list of four belongs to one system, so 7 is the last index and 8 the first one past the
    // end. The version in the first row differs from the 1 shipped in SetUp, though its index
    // would be in range.
    const struct {
        const char* name;
        int version;
        int index;
    } rows[] = {{"other version", 2, 0}, {"index past the list", 1, 8}, {"negative index", 1, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both boxes are emptied first, so a profile filled in by mistake would be seen.
        fForm->CbxSystem->setCurrentIndex(-1);
        fForm->CbxDVDFormat->clear();
        // A quarter of the disc as a mark: an estimate of this empty project would replace it with
        // 0.0%.
        fForm->ShowDiskUsage(kSingleLayer * 0.25, kSingleLayer);
        Project().fProfileVersion = row.version;
        Project().fProfileIndex = row.index;
        Project().SetDiskFormatIndex(1);
        // Marks just the disc usage as due and allows the refresh to clear flags. The check at the
        // end shows that the flag is cleared even though no new share was worked out, so the
        // refresh does not stay due.
        fForm->fEditor->fRefresh.Set({TEditorRefreshFlags::DiscUsage});
        fForm->fClearRefreshFlags = true;
        fForm->RefreshDiskUsage();
        EXPECT_EQ(fForm->CbxSystem->currentIndex(), -1);
        EXPECT_EQ(fForm->CbxDVDFormat->currentIndex(), -1);
        EXPECT_EQ(fForm->PbDiskSizeInfo->Value(), 25);
        EXPECT_EQ(Usage(), "25.0% Used");
        EXPECT_EQ(fForm->CbxDiskFormat->currentIndex(), 1) << "the disc is still shown";
        EXPECT_FALSE(fForm->fEditor->fRefresh.fDiscUsageChanged);
    }
}

// The skip holds for one refresh: the first call keeps the 25% and takes the flag back, the second
// works out the share of the empty project, 0.0%.
TEST_F(DiskUsage, ASkippedRefreshKeepsTheGaugeOnce) {
    fForm->ShowDiskUsage(kSingleLayer * 0.25, kSingleLayer);
    fForm->fSkipDiskUsage = true;
    fForm->RefreshDiskUsage();
    EXPECT_EQ(Usage(), "25.0% Used");
    EXPECT_FALSE(fForm->fSkipDiskUsage);
    EXPECT_EQ(fForm->CbxDVDFormat->currentText(), "DVD PAL High Quality") << "the profile is still shown";
    fForm->RefreshDiskUsage();
    EXPECT_EQ(Usage(), "0.0% Used");
}

// A project without a main page has no page image to draw yet: it stays due.
TEST_F(DiskUsage, TheFirstShowRefreshesEveryView) {
    // With everything marked as due, a flag left after show() names a view that was not refreshed.
    fForm->fEditor->fRefresh.SetAll();
    fForm->show();
    // A copy, so the one flag that may remain can be taken out and the rest tested together
    // without touching the editor.
    TEditorRefreshFlags left = fForm->fEditor->fRefresh;
    EXPECT_TRUE(left.fPageImageChanged);
    left.fPageImageChanged = false;
    EXPECT_TRUE(left.IsClear());
    EXPECT_EQ(fForm->CbxSystem->currentText(), "DVD PAL");
    EXPECT_EQ(fForm->CbxDVDFormat->currentText(), "DVD PAL High Quality");
    EXPECT_EQ(Usage(), "0.0% Used");
    EXPECT_EQ(fForm->fViewMode, 4) << "the project scheme";
    EXPECT_EQ(fForm->LblViewEditHead->text(), "View - Project scheme");
}

}  // namespace
