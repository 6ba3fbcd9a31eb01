// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "media/TimeLineEditing.h"
#include "platform/ShellPorts.h"
#include "player/FrameFixture.h"
#include "player/PlayerFixture.h"
#include "player/SnapshotFormats.h"
#include "support/ClipDescription.h"
#include "support/FakeFileDialogs.h"
#include "support/FileSizeCap.h"
#include "support/ScriptedMessages.h"
#include "support/TempFolder.h"

namespace {

using PlayerTest::FrameFixture;
using TestSupport::FakeFileDialogs;
using Strings = std::vector<std::string>;

// The limited-range luma of the picture's middle pixel.
double MiddleLuma(const QImage& image) {
    // For a 64 × 48 picture this reads pixel (32, 24). A null image has no such pixel, so a caller
    // has to check first that the file was loaded.
    const QColor pixel = image.pixelColor(image.width() / 2, image.height() / 2);
    // The weights add up to 0.859, so black gives 16 and white about 16 + 219 = 235. A grey of 40
    // gives 50.4, which matches the 50 expected for frame 25.
    return 16 + 0.257 * pixel.red() + 0.504 * pixel.green() + 0.098 * pixel.blue();
}

// At the end the position lies past the last frame's slot, and the last
// frame is the one on screen.
TEST(FramePlayerSnapshot, SavesTheFrameOnScreen) {
    // Both rows fit 40 ms a frame and a luma of twice the frame number: 1000 / 40 is frame 25 with
    // luma 50, and the 4000 ms clip ends with frame 99 and luma 198.
    const struct {
        const char* name;
        double time;
        // The clip's frame, from its luma.
        double luma;
    } cases[] = {
        {"frame 25", 1000, 50},
        {"at the end, frame 99", 4000, 198},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TestSupport::TempFolder folder;
        PlayerTest::PlayerFixture player;
        // The engine is moved into the frame, while the rest of the fixture stays here. The
        // fixture is declared first and so outlives the frame.
        TFramePlayer frame(nullptr, std::move(player.engine));
        // The chosen name has no extension, so filter 4 has to supply it: the file is read back
        // below as shot1.png.
        FakeFileDialogs files({FakeFileDialogs::Chosen({(folder.Path() / "shot1").generic_string()}, 4)});
        frame.SetFileDialog(&files);
        // No answers are scripted, because a snapshot that succeeds shows no message.
        const TestSupport::ScriptedMessages messages;
        frame.SetSource(PlayerTest::OpenSource(TestSupport::ClipDescription("seek.mkv", 4000, false)));
        // No event loop runs in the test, so whatever was posted while the source was set is
        // delivered by hand before the source starts.
        QCoreApplication::sendPostedEvents();
        frame.StartSource();
        frame.Seek(c.time);
        // The luma expected below belongs to this position, so the test stops here if the seek
        // ended elsewhere.
        ASSERT_EQ(frame.GetCurrentTime(), c.time);
        frame.TakeSnapshot();

        // QImage does not throw for a missing or unreadable file but stays null, which the next
        // line turns into a failure.
        const QImage saved((folder.Path() / "shot1.png").c_str());
        ASSERT_FALSE(saved.isNull());
        EXPECT_EQ(saved.size(), QSize(64, 48));
        // The tolerance absorbs the rounding of a luma that was turned into RGB and is computed
        // back from it.
        EXPECT_NEAR(MiddleLuma(saved), c.luma, 2);
        // Taking the snapshot must leave the position where the seek put it, even at the end of
        // the clip.
        EXPECT_EQ(frame.GetCurrentTime(), c.time);
        EXPECT_TRUE(messages.shown.empty());
        ASSERT_EQ(files.asked.size(), 1U);
        EXPECT_EQ(files.asked[0].request.title, "Save Snapshot");
        EXPECT_EQ(files.asked[0].request.fileName, "snapshot");
    }
}

// Compares the recorded save call, whose first argument is the format code and whose second is the
// path. Filter numbers and codes are not the same: filter 2 is JPEG with code 3 and filter 3 is
// GIF with code 2, while 1, 4 and 5 keep their number.
TEST(FramePlayerSnapshot, TheNameOrElseTheFilterChoosesFormatAndExtension) {
    const struct {
        // Counts from 1 in the order of the dialog's list. The 9 lies past the five filters and
        // falls back to BMP, code 1.
        int filter;
        const char* name;
        // The % holds the place of the temporary folder, whose path is known only at run time.
        std::string saved;
    } cases[] = {
        {1, "a", "file.SaveImage2(1,%/a.bmp)"},
        {2, "b", "file.SaveImage2(3,%/b.jpg)"},
        {3, "c", "file.SaveImage2(2,%/c.gif)"},
        {4, "d", "file.SaveImage2(4,%/d.png)"},
        {5, "e", "file.SaveImage2(5,%/e.tif)"},
        {9, "f", "file.SaveImage2(1,%/f.bmp)"},
        // A known extension, in any case, says the format; another is the filter's.
        {4, "g.jpeg", "file.SaveImage2(3,%/g.jpeg)"},
        {1, "h.png", "file.SaveImage2(4,%/h.png)"},
        {1, "i.PNG", "file.SaveImage2(4,%/i.PNG)"},
        {4, "j.tiff", "file.SaveImage2(5,%/j.tiff)"},
        {3, "k.txt", "file.SaveImage2(2,%/k.txt)"},
    };
    const TestSupport::TempFolder folder;
    const std::string root = folder.Path().generic_string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture fixture;
        fixture.StartPaused();
        FakeFileDialogs files({FakeFileDialogs::Chosen({root + "/" + c.name}, c.filter)});
        fixture.frame->SetFileDialog(&files);
        // Marked after the setup, so that the calls compared below are those of the snapshot.
        fixture.Mark();
        fixture.frame->TakeSnapshot();
        std::string expected = c.saved;
        // Each row needs its one %: without it find returns npos and replace throws
        // std::out_of_range.
        expected.replace(expected.find('%'), 1, root);
        // The whole list is compared, so a second save would fail the test as well as a wrong one.
        EXPECT_EQ(fixture.Calls("file."), Strings{expected});
    }
}

TEST(FramePlayerSnapshot, TheDialogOffersFiveRasterFormats) {
    FrameFixture fixture;
    fixture.StartPaused();
    FakeFileDialogs files({FakeFileDialogs::Cancelled()});
    fixture.frame->SetFileDialog(&files);
    fixture.Mark();
    fixture.frame->TakeSnapshot();
    // A cancelled dialog ends the command before anything is saved.
    EXPECT_EQ(fixture.Calls("file."), Strings{});
    ASSERT_EQ(files.asked.size(), 1U);
    // The order is part of the contract, since the dialog answers with a number that counts into
    // this list. Moving an entry without the format table would save under the wrong format.
    EXPECT_EQ(Platform::NameFilters(files.asked[0].request.filter),
              (Strings{"BMP (standard Windows Bitmap file format) (*.bmp)",
                       "JPEG (Joint Photographic Expert Group file format) (*.jpg *.jpeg)",
                       "GIF (Graphics Interchange file Format) (*.gif)",
                       "PNG (Portable Network Graphics file format) (*.png)",
                       "TIFF (Tagged-Image File Format) (*.tif *.tiff)"}));
    EXPECT_EQ(SnapshotFormatOfFilter(3).code, AV::ImageFile::kGif);
}

TEST(FramePlayerSnapshot, TheNextDialogProposesTheLastName) {
    const TestSupport::TempFolder folder;
    const std::string shot = (folder.Path() / "shot1").generic_string();
    FrameFixture fixture;
    fixture.StartPaused();
    // One answer for each of the three dialogs: the first saves, the other two are cancelled.
    FakeFileDialogs files(
        {FakeFileDialogs::Chosen({shot}, 4), FakeFileDialogs::Cancelled(), FakeFileDialogs::Cancelled()});
    fixture.frame->SetFileDialog(&files);
    fixture.frame->TakeSnapshot();
    fixture.frame->TakeSnapshot();
    fixture.frame->TakeSnapshot();
    ASSERT_EQ(files.asked.size(), 3U);
    EXPECT_EQ(files.asked[0].request.fileName, "snapshot");
    // The name comes back as it was chosen, with its folder but without the extension that filter
    // 4 adds on saving.
    EXPECT_EQ(files.asked[1].request.fileName, shot);
    // Cancelling the second dialog must not clear the remembered name.
    EXPECT_EQ(files.asked[2].request.fileName, shot);
}

// Without a source the command is off; a picture that cannot be read is told.
TEST(FramePlayerSnapshot, NothingWithoutAPicture) {
    FrameFixture fixture;
    // No answers are scripted, as neither call gets as far as the dialog.
    FakeFileDialogs files;
    fixture.frame->SetFileDialog(&files);
    // The single mrOk is for the warning of the second call; the first one returns without a
    // message.
    const TestSupport::ScriptedMessages messages({mrOk});
    fixture.frame->TakeSnapshot();
    EXPECT_TRUE(messages.shown.empty());
    fixture.StartPaused();
    fixture.player->lendsSource = false;
    fixture.frame->TakeSnapshot();
    // The picture is read before the dialog opens, so the user is not asked for the name of a file
    // that cannot be made.
    EXPECT_TRUE(files.asked.empty());
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text,
              "The picture at this position could not be read, so no snapshot was taken.");
    EXPECT_EQ(messages.shown[0].type, mtWarning);
}

TEST(FramePlayerSnapshot, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    const TestSupport::TempFolder folder;
    // The name already ends in .png, so the path that is checked for an existing file is exactly
    // the one chosen.
    const std::string path = folder.WriteFile("old.png", "old");
    for (const int32_t answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        FrameFixture fixture;
        fixture.StartPaused();
        FakeFileDialogs files({FakeFileDialogs::Chosen({path}, 4)});
        fixture.frame->SetFileDialog(&files);
        const TestSupport::ScriptedMessages messages({answer});
        fixture.Mark();
        fixture.frame->TakeSnapshot();
        ASSERT_EQ(messages.shown.size(), 1U);
        EXPECT_EQ(messages.shown[0].text, "\"" + path + "\" already exists. Do you want to replace it?");
        // No leaves the file alone without a save call; Yes leads to exactly one.
        EXPECT_EQ(fixture.Calls("file.").size(), answer == mrYes ? 1U : 0U);
    }
}

TEST(FramePlayerSnapshot, AFailedWriteNamesTheFileAndWhy) {
    const struct {
        const char* name;
        int filter;
        // Simulated with a cap on the file size, which is why the reason reads "File too large"
        // and not that the disc has no space left.
        bool fullDisc;
        // The system's own texts for ENOENT and EFBIG, which the message has to pass on.
        const char* reason;
    } cases[] = {
        // A folder that is not there: no file can be written, not even by root.
        {"gone/shot.png", 4, false, "No such file or directory"},
        {"shot.png", 4, true, "File too large"},
        {"shot.gif", 3, true, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TestSupport::TempFolder folder;
        PlayerTest::PlayerFixture player;
        TFramePlayer frame(nullptr, std::move(player.engine));
        const std::string path = (folder.Path() / c.name).generic_string();
        FakeFileDialogs files({FakeFileDialogs::Chosen({path}, c.filter)});
        frame.SetFileDialog(&files);
        const TestSupport::ScriptedMessages messages({mrOk});
        frame.SetSource(PlayerTest::OpenSource(TestSupport::ClipDescription("seek.mkv", 4000, false)));
        QCoreApplication::sendPostedEvents();
        frame.StartSource();
        {
            // The block ends the cap before the checks, so it limits the snapshot alone. The
            // optional stays empty for the row whose folder is missing.
            std::optional<TestSupport::FileSizeCap> cap;
            // 16 bytes are too few for either format: a PNG needs 33 for its signature and header
            // chunk alone, so the write breaks off inside the file.
            if (c.fullDisc) cap.emplace(16);
            frame.TakeSnapshot();
        }
        ASSERT_EQ(messages.shown.size(), 1U);
        EXPECT_EQ(messages.shown[0].text,
                  "The snapshot could not be saved to \"" + path + "\": " + c.reason + ".");
        EXPECT_EQ(messages.shown[0].type, mtError);
        // In the capped rows the file may have been created and begun, so the failed save has to
        // remove what it left.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
