// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/ClipParams.h"

#include <cmath>

#include <gtest/gtest.h>

#include "evo/ModelTestSupport.h"

namespace {

using namespace Evo;
using EvoTest::ReadData;
using EvoTest::ReadError;

// Checks how TClipParams reads and writes XML, records its changes in the undo history and
// announces them through OnChange. Expected XML comes from data files and is compared as exact
// text. The tests of recording open an operation on the fixture's history, change or read a clip,
// and look at RecordedIDs before they end the operation. Counted supplies clips whose
// announcements go into fChanges, which is shared by the clips of one test.
class ClipParams : public EvoTest::HistoryFixture {
protected:
    // A clip that counts its announcements.
    Ref<TClipParams> Counted() {
        Ref<TClipParams> clip = MakeRef<TClipParams>();
        clip->OnChange = [this](TClipParams*) { ++fChanges; };
        return clip;
    }

    int32_t fChanges = 0;
};

TEST_F(ClipParams, NewClipWritesTheDefaults) {
    EXPECT_EQ(MakeRef<TClipParams>()->GetXML(""), ReadData("clip_params_default.xml"));

    const struct {
        double duration, fade, withoutFade;
    } cases[] = {{6000, 1000, 5000}, {500, 1000, 0}, {1000, 1000, 0}, {1000, 0, 1000}};
    // The result stops at zero: 6000 with a fade of 1000 leaves 5000, but 500 with the same fade
    // leaves 0 and not -500.
    for (const auto& c : cases) {
        TClipParams clip;
        clip.fClipDuration = c.duration;
        clip.fFadeSize = c.fade;
        EXPECT_EQ(clip.GetDurationWithoutFade(), c.withoutFade) << c.duration << " " << c.fade;
    }
}

TEST_F(ClipParams, ReadsEveryChildInOrderWithoutRecordingOrAnnouncing) {
    const std::string golden = ReadData("clip_params.xml");
    const Ref<TClipParams> clip = Counted();
    // An operation is open during the read, so the empty ID list shows that SetXML does not
    // record, and not merely that there was nowhere to record.
    history().BeginOperation("read");
    ASSERT_TRUE(clip->SetXML(golden));
    EXPECT_TRUE(RecordedIDs().empty());
    history().EndOperation();
    EXPECT_EQ(fChanges, 0);
    EXPECT_EQ(clip->fStartTime, 1500);
    // 6000.25 and the 0.5 below have exact binary forms, so they can be compared without a
    // tolerance.
    EXPECT_EQ(clip->fClipDuration, 6000.25);
    EXPECT_EQ(clip->fFadeStyle, 3);
    EXPECT_EQ(clip->fFilePath, "/videos/clip.mkv");
    EXPECT_EQ(clip->fVideoTrack, 0);
    EXPECT_EQ(clip->fAudioTrack, 2);
    EXPECT_EQ(clip->GetXML(""), golden);

    // Either separator is read.
    std::string comma = golden;
    // The 15 characters are the 11 of the tag and the 4 of "1000". If the data file held another
    // fade size, find would return npos and replace would throw.
    comma.replace(comma.find("<fade_size>1000"), 15, "<fade_size>0,5");
    ASSERT_TRUE(clip->SetXML(comma));
    EXPECT_EQ(clip->fFadeSize, 0.5);
}

TEST_F(ClipParams, ReadErrorsKeepWhatWasReadBefore) {
    const std::string golden = ReadData("clip_params.xml");
    // Cuts from the opening tag through the end of its line. The data file must keep its "\r\n"
    // line ends: with a bare "\n" find returns npos, the count wraps round and everything after
    // the tag is erased as well.
    const auto without = [&](const std::string& name) {
        std::string xml = golden;
        const size_t start = xml.find("<" + name + ">");
        xml.erase(start, xml.find("\r\n", start) + 2 - start);
        return xml;
    };
    std::string notANumber = golden;
    // Hits the first element whose whole value is 3, which has to stay the fade style in the data
    // file.
    notANumber.replace(notANumber.find(">3<"), 3, ">x<");
    const struct {
        const char* name;
        std::string xml;
        int32_t code;
    } cases[] = {
        {"no video track", without("video_track"), 3},
        {"no start time", without("start_time"), 3},
        {"no audio track at the end", without("audio_track"), 3},
        {"fade style not a number", notANumber, 4},
    };
    for (const auto& c : cases) {
        // Each text is read by two new clips, one for the error code and one for the result of
        // SetXML, so that nothing left by the first failed read affects the second.
        const Ref<TClipParams> clip = MakeRef<TClipParams>();
        EXPECT_EQ(ReadError(*clip, c.xml), c.code) << c.name;
        EXPECT_FALSE(MakeRef<TClipParams>()->SetXML(c.xml)) << c.name;
    }
    // A failed read is not rolled back. The start time and path come before the missing video
    // track and are kept, while the audio track comes after it and stays at its default of 1
    // instead of the file's 2.
    const Ref<TClipParams> clip = MakeRef<TClipParams>();
    EXPECT_FALSE(clip->SetXML(without("video_track")));
    EXPECT_EQ(clip->fStartTime, 1500);
    EXPECT_EQ(clip->fFilePath, "/videos/clip.mkv");
    EXPECT_EQ(clip->fAudioTrack, 1) << "not reached";
}

TEST_F(ClipParams, SettersRecordTheirPropertyAndAnnounceEachChange) {
    using EvoTest::Setter;
    // The number in each case is the ID the property is recorded under, and the same IDs appear in
    // the Assign test below. ID 1 belongs to none of these setters.
    const EvoTest::SetterCase setters[] = {
        Setter<TClipParams>("start time", 0, false, [](TClipParams& c) { c.SetStartTime(1500); }),
        Setter<TClipParams>("clip duration", 2, false, [](TClipParams& c) { c.SetClipDuration(6000); }),
        Setter<TClipParams>("fade size", 3, false, [](TClipParams& c) { c.SetFadeSize(0.5); }),
        Setter<TClipParams>("fade style", 4, false, [](TClipParams& c) { c.SetFadeStyle(2); }),
        Setter<TClipParams>("file path", 5, true, [](TClipParams& c) { c.SetFilePath("/a.mkv"); }),
        Setter<TClipParams>("video track", 6, false, [](TClipParams& c) { c.SetVideoTrack(-1); }),
        Setter<TClipParams>("audio track", 7, false, [](TClipParams& c) { c.SetAudioTrack(0); }),
    };
    for (const EvoTest::SetterCase& setter : setters) CheckSetter(setter);

    // Equal and not-a-number values change nothing; the same path is announced.
    const struct {
        const char* name;
        void (*set)(TClipParams&);
        // One number serves both checks below, since a setter that records must also announce, and
        // one that ignores its value must do neither. The "same" cases rely on the defaults of a
        // new clip: start 0, fade 100, style 0, both tracks 1 and an empty path.
        int32_t changes;
    } cases[] = {
        {"same start", [](TClipParams& c) { c.SetStartTime(0); }, 0},
        {"start not a number", [](TClipParams& c) { c.SetStartTime(std::nan("")); }, 0},
        {"duration not a number", [](TClipParams& c) { c.SetClipDuration(std::nan("")); }, 0},
        {"same fade", [](TClipParams& c) { c.SetFadeSize(100); }, 0},
        {"fade not a number", [](TClipParams& c) { c.SetFadeSize(std::nan("")); }, 0},
        {"same style", [](TClipParams& c) { c.SetFadeStyle(0); }, 0},
        {"same video track", [](TClipParams& c) { c.SetVideoTrack(1); }, 0},
        {"same audio track", [](TClipParams& c) { c.SetAudioTrack(1); }, 0},
        {"same empty path", [](TClipParams& c) { c.SetFilePath(""); }, 1},
        {"new start", [](TClipParams& c) { c.SetStartTime(1); }, 1},
    };
    for (const auto& c : cases) {
        const Ref<TClipParams> clip = Counted();
        // The count runs on across clips, so it is cleared for each case.
        fChanges = 0;
        history().BeginOperation(c.name);
        c.set(*clip);
        EXPECT_EQ(RecordedIDs().size(), static_cast<size_t>(c.changes)) << c.name;
        history().EndOperation();
        EXPECT_EQ(fChanges, c.changes) << c.name;
    }
}

TEST_F(ClipParams, UndoAndRedoAnnounceTheRestoredValue) {
    const Ref<TClipParams> clip = Counted();
    std::vector<double> seen;
    // Replaces the counter set by Counted. The start time is noted at the moment of the call, so
    // the 0 in the expected list shows that Undo restores the field before it announces.
    clip->OnChange = [&](TClipParams* changed) { seen.push_back(changed->fStartTime); };
    history().BeginOperation("move start");
    clip->SetStartTime(1500);
    history().EndOperation();
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(clip->fStartTime, 0);
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(clip->fStartTime, 1500);
    EXPECT_EQ(seen, (std::vector<double>{1500, 0, 1500})) << "announced after each change";
}

TEST_F(ClipParams, AssignCopiesThroughTheSettersInOneOperation) {
    const Ref<TClipParams> source = MakeRef<TClipParams>();
    ASSERT_TRUE(source->SetXML(ReadData("clip_params.xml")));
    const Ref<TClipParams> clip = Counted();
    history().BeginOperation("assign");
    clip->Assign(*source);
    // The IDs come in the order in which Assign sets the properties, with the path last. All seven
    // appear only because each value in the data file differs from the default, so keep it that
    // way when editing that file.
    EXPECT_EQ(RecordedIDs(), (std::vector<int32_t>{0, 2, 3, 4, 6, 7, 5}));
    history().EndOperation();
    EXPECT_EQ(fChanges, 7);
    EXPECT_EQ(clip->GetXML(""), source->GetXML(""));

    // Only the path records when everything else is equal.
    history().BeginOperation("assign again");
    clip->Assign(*source);
    // The path setter does not compare with the old value, so even an equal path is recorded.
    EXPECT_EQ(RecordedIDs(), std::vector<int32_t>{5});
    history().EndOperation();

    // The first Undo takes back "assign again", which holds only the equal path. The second takes
    // back all seven changes of "assign" in one step.
    ASSERT_TRUE(history().Undo());
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(clip->GetXML(""), ReadData("clip_params_default.xml"));
}

}  // namespace
