// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/MediaSources.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "evo/EvoActions.h"
#include "media/MediaTestSupport.h"
#include "platform/av/Result.h"

namespace {

using namespace Evo;
using EvoTest::FailsCheck;
using EvoTest::ReadData;
using EvoTest::ReadError;
using EvoTest::RefCount;

// The files here exist just as entries in the fake cache; a path without an entry behaves as a
// missing file. The helpers at the end cut and damage stored XML for the reading tests.
class MediaFiles : public MediaTest::FakeMediaFixture {
protected:
    // A media file of the duration, known to the cache.
    Ref<TMediaFile> File(const std::string& path, double duration) {
        // The entry has to be there before CreateFromFile asks for it. It has one video and one
        // audio track, and no thumbnail is made.
        cache().files[path] = TestSupport::FakeMediaInfo(1, 1, duration);
        return TMediaFile::CreateFromFile(path, false, nullptr);
    }

    // The paths of the list's files, in order.
    static std::vector<std::string> Paths(const TMediaFileComposite& list) {
        std::vector<std::string> paths;
        for (const TMediaFile* file : list.fFiles) paths.push_back(file->GetFilePath());
        return paths;
    }

    // The first media_file element of the list golden (link id 1).
    static std::string StoredFile() {
        const std::string list = ReadData("media_file_list.xml");
        // Runs from the opening tag to the end of the closing tag's line. The search gives where
        // that line starts, so its length is added.
        const size_t start = list.find("<media_file>");
        const std::string end = "</media_file>\r\n";
        return list.substr(start, list.find(end) + end.size() - start);
    }

    // The element with one child's value replaced.
    static std::string With(std::string xml, const std::string& child, const std::string& value) {
        // The value starts behind the tag: the name and its two brackets, so 10 characters for
        // duration. The child has to be present, and the first one found is changed. The text is
        // passed by value, so the caller's stays as it was.
        const size_t at = xml.find("<" + child + ">") + child.size() + 2;
        return xml.replace(at, xml.find("</" + child + ">") - at, value);
    }

    // The element without one child.
    static std::string Without(std::string xml, const std::string& child) {
        // Takes out one line with its line break. A child spread over several lines needs a call
        // for each, the closing one named with its slash, as for the thumbnail further down.
        const size_t start = xml.find("<" + child + ">");
        return xml.erase(start, xml.find("\r\n", start) + 2 - start);
    }
};

TEST_F(MediaFiles, CreateFromFileTakesTheFirstTracksAndTheDuration) {
    cache().files["/both.mkv"] = TestSupport::FakeMediaInfo(2, 2, 5000.4);
    cache().files["/silent.mkv"] = TestSupport::FakeMediaInfo(1, 0, 3000);
    cache().files["/sound.wav"] = TestSupport::FakeMediaInfo(0, 1, 3000.7);
    cache().files["/empty.mkv"] = TestSupport::FakeMediaInfo(0, 0, 3000);
    // A track that is there is 0 and a missing one -1. The duration keeps its fraction when there
    // is video, 5000.4, and loses it for sound alone, 3000.7 to 3000. The last three values are
    // not looked at for files that are not made.
    const struct {
        const char* path;
        int32_t result;
        double duration;
        int32_t videoTrack;
        int32_t audioTrack;
    } cases[] = {
        {"/both.mkv", AV::S_OK, 5000.4, 0, 0},
        {"/silent.mkv", AV::S_OK, 3000, 0, -1},
        // Made without video, so that an import can say why it refuses it.
        {"/sound.wav", AV::S_OK, 3000, -1, 0},
        {"/empty.mkv", AV::E_NO_VIDEO_TRACK, 0, 0, 0},
        {"/missing.mkv", AV::E_FAIL, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts at 1, so that a successful call which forgot to set the result would show.
        int32_t result = 1;
        const Ref<TMediaFile> file = TMediaFile::CreateFromFile(c.path, false, &result);
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(static_cast<bool>(file), c.result == AV::S_OK);
        if (!file) continue;
        EXPECT_EQ(file->GetFilePath(), c.path);
        EXPECT_EQ(file->fDuration, c.duration);
        EXPECT_EQ(file->GetDuration(), c.duration);
        EXPECT_EQ(file->GetSource()->GetVideoTrack(), c.videoTrack);
        EXPECT_EQ(file->GetSource()->GetAudioTrack(), c.audioTrack);
        EXPECT_EQ(file->HasVideo(), c.videoTrack == 0);
        EXPECT_EQ(file->HasAudio(), c.audioTrack == 0);
        EXPECT_EQ(file->GetThumbnail(), nullptr);
        EXPECT_EQ(file->GetIndex(), -1);
    }
    EXPECT_FALSE(TMediaFile::CreateFromFile("/missing.mkv", false, nullptr)) << "no result asked for";
    // A source is needed just for thumbnails, and none was asked for so far.
    EXPECT_EQ(std::count(fBackend->log->begin(), fBackend->log->end(), "source made"), 0) << "no thumbnails";

    // The thumbnail comes from the file's own description, through a source
    // that is closed and gone afterwards.
    fBackend->log->clear();
    // Asking for a thumbnail opens a source, seeks, reads one frame and closes it, in the order
    // the log shows.
    const Ref<TMediaFile> shown = TMediaFile::CreateFromFile("/both.mkv", true, nullptr);
    ASSERT_TRUE(shown->GetThumbnail());
    EXPECT_EQ(shown->GetThumbnail()->GetWidth(), 100u);
    EXPECT_EQ(shown->GetThumbnail()->GetHeight(), 75u);
    EXPECT_EQ(*fBackend->log, (std::vector<std::string>{"source made", "source open", "source seek 0",
                                                        "source read video 0", "source close"}));
    // A weak pointer, so an empty one here proves that nobody holds on to the source.
    EXPECT_EQ(fBackend->source.lock(), nullptr);
    fBackend->log->clear();
    // Without video there is nothing to show, and no source is made to find that out.
    EXPECT_EQ(TMediaFile::CreateFromFile("/sound.wav", true, nullptr)->GetThumbnail(), nullptr)
        << "no pictures";
    EXPECT_TRUE(fBackend->log->empty());
}

TEST_F(MediaFiles, ListsFindFilesByTime) {
    const Ref<TMediaFile> first = File("/first.mkv", 10000);
    const Ref<TMediaFile> second = File("/second.mkv", 5000);
    const Ref<TMediaFile> outside = File("/outside.mkv", 700);
    const Ref<TMediaFileComposite> list = MakeRef<TMediaFileComposite>();
    // Starts at -1, so that the 0 an empty list gives is seen to be written.
    double start = -1;
    EXPECT_EQ(list->GetFileAtTime(0, &start), nullptr);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(list->GetFileStartTime(first.Get()), 0);
    EXPECT_EQ(list->GetDuration(), 0);

    list->Add(first.Get());
    list->Add(second.Get());
    EXPECT_EQ(list->GetDuration(), 15000);
    EXPECT_EQ(list->GetFileStartTime(second.Get()), 10000);
    // The same answer as for the first file of the list, so 0 does not tell whether a file is in
    // it.
    EXPECT_EQ(list->GetFileStartTime(outside.Get()), 0);
    // A file's end still belongs to it: 10000 finds the first, 10001 the second. Past the end
    // there is no file, and the start given is the list's whole duration.
    const struct {
        double time;
        TMediaFile* file;
        double start;
    } cases[] = {{0, first.Get(), 0},
                 {10000, first.Get(), 0},
                 {10001, second.Get(), 10000},
                 {15000, second.Get(), 10000},
                 {15001, nullptr, 15000}};
    for (const auto& c : cases) {
        EXPECT_EQ(list->GetFileAtTime(c.time, &start), c.file) << c.time;
        EXPECT_EQ(start, c.start) << c.time;
    }
    EXPECT_EQ(list->GetFileAtTime(10001, nullptr), second.Get());

    // The total is kept until the list changes.
    first->fDuration = 1;
    EXPECT_EQ(list->GetDuration(), 15000);
    list->Move(0, 1);
    EXPECT_EQ(list->GetDuration(), 15000);
    list->Remove(second.Get());
    EXPECT_EQ(list->GetDuration(), 1);
}

TEST_F(MediaFiles, AddRemoveAndMoveAreUndoable) {
    const Ref<TMediaFile> a = File("/a.mkv", 1000);
    const Ref<TMediaFile> b = File("/b.mkv", 2000);
    const Ref<TMediaFileComposite> list = MakeRef<TMediaFileComposite>();
    history().BeginOperation("add");
    EXPECT_EQ(list->Add(a.Get()), 0);
    EXPECT_EQ(list->Add(b.Get()), 1);
    // Read while the operation is still open: one action for each file added.
    EXPECT_EQ(RecordedIDs(), (std::vector<int32_t>{kListAction, kListAction}));
    history().EndOperation();
    EXPECT_EQ(a->fOwner, list.Get());
    EXPECT_EQ(b->GetIndex(), 1);
    // The third reference is the one held by this test.
    EXPECT_EQ(RefCount(a.Get()), 3) << "the list's and the action's";
    EXPECT_EQ(list->GetDuration(), 3000);

    ASSERT_TRUE(history().Undo());
    // One undo takes back the whole operation, both files, and with them their owner and the
    // total.
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(a->fOwner, nullptr);
    EXPECT_EQ(list->GetDuration(), 0);
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(Paths(*list), (std::vector<std::string>{"/a.mkv", "/b.mkv"}));
    EXPECT_EQ(b->fOwner, list.Get());
    EXPECT_EQ(list->GetDuration(), 3000);

    history().BeginOperation("move");
    // With two files the places are 0 and 1, so neither of these moves does or records anything.
    // An undo later takes back the one real move.
    list->Move(0, 2);
    list->Move(-1, 0);
    EXPECT_TRUE(RecordedIDs().empty()) << "outside the list";
    list->Move(1, 0);
    history().EndOperation();
    EXPECT_EQ(Paths(*list), (std::vector<std::string>{"/b.mkv", "/a.mkv"}));
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(Paths(*list), (std::vector<std::string>{"/a.mkv", "/b.mkv"}));
    // Done again, so that the removal below starts with b first and a second.
    ASSERT_TRUE(history().Redo());

    history().BeginOperation("remove");
    list->Remove(a.Get());
    // The file is no longer in the list, so the second removal changes nothing, and undoing brings
    // it back once.
    list->Remove(a.Get());
    history().EndOperation();
    EXPECT_EQ(Paths(*list), std::vector<std::string>{"/b.mkv"});
    EXPECT_EQ(a->fOwner, nullptr);
    EXPECT_EQ(list->GetDuration(), 2000);
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(Paths(*list), (std::vector<std::string>{"/b.mkv", "/a.mkv"}));
    // Undo puts it back at its old place, not just anywhere in the list.
    EXPECT_EQ(a->GetIndex(), 1);
    EXPECT_EQ(list->GetDuration(), 3000);
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(list->GetCount(), 1);

    // The recorded actions hold references to the files, so the history has to go first for the
    // counts below to come down to this test's own.
    history().Clear();
    list->Clear();
    EXPECT_EQ(RefCount(a.Get()), 1);
    EXPECT_EQ(RefCount(b.Get()), 1);
    EXPECT_EQ(b->fOwner, nullptr);
    EXPECT_THROW(list->GetFile(0), std::out_of_range);
}

TEST_F(MediaFiles, ListsReadAndWriteTheirFiles) {
    const std::string golden = ReadData("media_file_list.xml");
    const Ref<TMediaFileComposite> list = MakeRef<TMediaFileComposite>();
    ASSERT_TRUE(list->SetXML(golden));
    // Writing gives back the very text that was read, line breaks included.
    EXPECT_EQ(list->GetXML(""), golden);
    ASSERT_EQ(list->GetCount(), 2);
    // The cast picks the base that links are stored by, so that the same address is compared.
    EXPECT_EQ(fLinks->FindValidObjectByID(3), static_cast<IEvoShareObject*>(list.Get()));
    EXPECT_EQ(fLinks->FindValidObjectByID(1), static_cast<IEvoShareObject*>(list->GetFile(0)));
    EXPECT_FALSE(fLinks->FindByObject(list->GetFile(1))) << "link id 0: not a target";

    // The stored duration is kept; the source ends on the whole millisecond.
    TMediaFile* gone = list->GetFile(1);
    EXPECT_EQ(gone->fOwner, list.Get());
    EXPECT_EQ(gone->GetDuration(), 1234.5);
    // The 1234.5 stored is cut to 1234 for the source, not rounded.
    EXPECT_EQ(gone->GetSource()->GetEndTime(), 1234);
    EXPECT_EQ(gone->GetSource()->GetAudioTrack(), 1);
    EXPECT_EQ(gone->GetSource()->GetSubpictureTrack(), 2);
    EXPECT_FALSE(gone->HasVideo()) << "the file is not opened";

    // Reading again replaces the files.
    TMediaFile* first = list->GetFile(0);
    // Held here, as the list lets go of its files when it reads again, and the object is still
    // looked at afterwards.
    first->AddRef();
    // The ids of the first reading are still taken, and reading the same ones again would be
    // refused.
    fLinks->Clear();
    ASSERT_TRUE(list->SetXML(golden));
    EXPECT_EQ(first->fOwner, nullptr);
    EXPECT_EQ(RefCount(first), 1);
    first->Release();

    // A file read without an id gets one when something links to it.
    TMediaFile* unlinked = list->GetFile(1);
    // The list has 3 and its first file 1, so this one is given 2, the number free between them.
    // From then on it is written with the file.
    unlinked->RegisterLinkTarget();
    EXPECT_EQ(fLinks->FindValidObjectByID(2), static_cast<IEvoShareObject*>(unlinked));
    EXPECT_NE(unlinked->GetXML("").find("<link_id>2</link_id>"), std::string::npos);
}

TEST_F(MediaFiles, ThumbnailsAreStoredWithTheFile) {
    cache().files["/shown.mkv"] = TestSupport::FakeMediaInfo(1, 1, 2000);
    const Ref<TMediaFile> file = TMediaFile::CreateFromFile("/shown.mkv", true, nullptr);
    ASSERT_TRUE(file->GetThumbnail());
    const std::string written = file->GetXML("");
    EXPECT_NE(written.find("<thumbnail>\r\n<bitmap width=\"100\" height=\"75\""), std::string::npos)
        << written;
    // Filled from the text alone. The file written was not a link target, so its id is 0 and the
    // two do not compete for one.
    const Ref<TMediaFile> read = MakeRef<TMediaFile>();
    ASSERT_TRUE(read->SetXML(written));
    ASSERT_TRUE(read->GetThumbnail());
    EXPECT_EQ(read->GetThumbnail()->GetWidth(), 100u);
    EXPECT_EQ(read->GetXML(""), written);
}

TEST_F(MediaFiles, DamagedFilesFailToRead) {
    // Without a link id, so that reading the same element many times cannot fail for an id in use,
    // which gives code 10 and would hide the reason meant.
    const std::string unlinked = With(StoredFile(), "link_id", "0");
    // In these cases 10 is a number that was read but is refused, one too large for a double
    // included; 4 is text not taken as a number; 3 is a child missing from its place.
    const struct {
        const char* name;
        std::string xml;
        int32_t code;
    } cases[] = {
        {"duration 0", With(unlinked, "duration", "0"), 10},
        {"duration below 0", With(unlinked, "duration", "-1"), 10},
        {"duration beyond any double", With(unlinked, "duration", "1e400"), 10},
        {"duration not a number", With(unlinked, "duration", "nan"), 4},
        {"duration endless", With(unlinked, "duration", "inf"), 4},
        {"no subpicture track", Without(unlinked, "sp_track"), 3},
        {"no thumbnail", Without(Without(unlinked, "thumbnail"), "/thumbnail"), 3},
        {"tracks out of order", Without(unlinked, "video_track"), 3},
    };
    for (const auto& c : cases) {
        // Read twice, each time into a new object: once for the code, once to see that SetXML
        // answers false and does not throw.
        EXPECT_EQ(ReadError(*MakeRef<TMediaFile>(), c.xml), c.code) << c.name;
        EXPECT_FALSE(MakeRef<TMediaFile>()->SetXML(c.xml)) << c.name;
    }

    // Two files of one project cannot share a link id.
    const Ref<TMediaFile> holder = MakeRef<TMediaFile>();
    ASSERT_TRUE(holder->SetXML(StoredFile()));
    EXPECT_EQ(ReadError(*MakeRef<TMediaFile>(), StoredFile()), 10);
}

TEST_F(MediaFiles, ADamagedFileEndsTheListsRead) {
    std::string list = ReadData("media_file_list.xml");
    // Damages the second of the two files, the one lasting 1234.5, so that the first is read
    // before the error.
    list.replace(list.find("1234.5"), 6, "0");
    const Ref<TMediaFileComposite> composite = MakeRef<TMediaFileComposite>();
    EXPECT_EQ(ReadError(*composite, list), 10);
    ASSERT_EQ(composite->GetCount(), 1) << "those read before it stay";
    EXPECT_EQ(composite->GetFile(0)->fOwner, composite.Get());
}

TEST_F(MediaFiles, ContainersAreLinkTargetsThatRemovalInvalidates) {
    const Ref<TMediaFile> file = File("/a.mkv", 1000);
    history().BeginOperation("nothing to invalidate");
    // Nothing links to the file yet, so there is no state to change and nothing to undo.
    file->InvalidateLinkTarget();
    EXPECT_TRUE(RecordedIDs().empty());
    history().EndOperation();
    EXPECT_NE(file->GetXML("").find("<link_id>0</link_id>"), std::string::npos);

    file->RegisterLinkTarget();
    const uint32_t id = fLinks->FindByObject(file.Get())->ID;
    // Registering again keeps the number, or links made with the first one would lose their
    // object.
    file->RegisterLinkTarget();
    EXPECT_EQ(fLinks->FindByObject(file.Get())->ID, id) << "kept";
    const Ref<TEvoLink> link = MakeRef<TEvoLink>();
    link->SetObject(file.Get());
    ASSERT_TRUE(link->IsValid());

    history().BeginOperation("remove from the project");
    // Within an operation, so that undoing the removal makes the links to the file valid again.
    file->InvalidateLinkTarget();
    history().EndOperation();
    EXPECT_FALSE(link->IsValid());
    // The link reports 0 while its object is invalid, although the file itself goes on writing its
    // number, as the last check shows.
    EXPECT_EQ(link->GetLinkID(), 0u);
    ASSERT_TRUE(history().Undo());
    EXPECT_TRUE(link->IsValid());
    EXPECT_EQ(link->GetLinkID(), id);
    ASSERT_TRUE(history().Redo());
    EXPECT_FALSE(link->IsValid());
    EXPECT_NE(file->GetXML("").find("<link_id>" + std::to_string(id) + "</link_id>"), std::string::npos)
        << "the id is kept for undo";
}

TEST_F(MediaFiles, AFileIsInOneListAtATime) {
    Ref<TMediaFile> file = File("/a.mkv", 1000);
    const Ref<TMediaFileComposite> first = MakeRef<TMediaFileComposite>();
    const Ref<TMediaFileComposite> second = MakeRef<TMediaFileComposite>();
    first->Add(file.Get());
    // The check stops the second list before it takes the file. The count of 2 further down is
    // this test's reference and the first list's.
    EXPECT_TRUE(FailsCheck([&] { second->Add(file.Get()); }, "fOwner == NULL", "TMediaFile::OnInsert"));
    EXPECT_EQ(second->GetCount(), 0) << "the other list is left as it was";
    EXPECT_EQ(RefCount(file.Get()), 2);
    EXPECT_TRUE(
        FailsCheck([&] { MakeRef<TMediaFile>()->OnExtract(); }, "fOwner != NULL", "TMediaFile::OnExtract"));

    // Its last reference may not go while the list still holds it.
    TMediaFile* const held = file.Detach();
    held->Release();
    EXPECT_TRUE(FailsCheck([&] { held->Release(); }, "fOwner == NULL", "TMediaFile::~TMediaFile"));
    EXPECT_EQ(first->GetFile(0), held) << "kept";
}

TEST_F(MediaFiles, ListFormatsAreDuplicatesOrTheDefaults) {
    const Ref<TMediaFileComposite> list = MakeRef<TMediaFileComposite>();
    AV::VideoFormat video;
    video.Width = 352;
    video.Height = 288;
    video.Codec = "mpeg2video";
    list->SetVideoFormat(&video);
    // The list holds a format of its own with equal values, so it does not depend on the local
    // one.
    EXPECT_NE(list->fVideoFormat.get(), &video);
    // Cast by reference, which throws if the format held is of another kind, instead of comparing
    // something else.
    EXPECT_EQ(dynamic_cast<AV::VideoFormat&>(*list->fVideoFormat), video);
    // No format given means the default one, not none: 720 × 540 at 25 frames, and further down
    // sound at 44100 with 16 bits and two channels.
    list->SetVideoFormat(nullptr);
    const auto& fallback = dynamic_cast<AV::VideoFormat&>(*list->fVideoFormat);
    EXPECT_EQ(fallback.Width, 720);
    EXPECT_EQ(fallback.Height, 540);
    EXPECT_EQ(fallback.FrameRate, 25);
    list->SetAudioFormat(nullptr);
    const auto& sound = dynamic_cast<AV::AudioFormat&>(*list->fAudioFormat);
    EXPECT_EQ(sound.SampleRate, 44100);
    EXPECT_EQ(sound.SampleSize, 16);
    EXPECT_EQ(sound.Channels, 2);
}

}  // namespace
