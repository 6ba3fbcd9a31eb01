// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "timeline/LineContainerTestSupport.h"
#include "timeline/Marker.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TimeLineTestSupport.h"
#include "timeline/TimelineXml.h"

using namespace TestSupport;

namespace {

// Checks how a timeline is read from XML text or from a file and written back. The tests read a
// document into a timeline whose ruler has marker lists, then compare the shape of the rows, the
// ruler's values and the update brackets. Reading adds rows to those already there unless they are
// cleared first. A faulty text throws and a faulty file makes Load return false; in both cases
// what was read before the fault stays, and the brackets that reading opened are closed. In a
// shape, G is a group, L a line inside one and T a line outside.
constexpr const char* kFixtureShape = "G L L T G L";
constexpr const char* kGoldenShape = "G L L T";

// The fixture's timeline with marker lists on its ruler; emptied unless the
// rows are wanted.
struct Document {
    explicit Document(bool keepRows = false) {
        t.ruler->SetMarkers(&markers);
        t.ruler->SetFixedMarker(&fixed);
        // Clears the rows but leaves the ruler's range, so a text that fails to parse still finds
        // MaxPos at 1000.
        if (!keepRows) t.timeline->Clear();
    }

    TORBTimeLine2& timeline() const { return *t.timeline; }
    TORBLineContainer2& container() const { return *t.timeline->Container(); }
    std::string Shape() const { return TestSupport::Shape(container()); }

    // Every bracket is closed: the ruler's, the container's and the rows'.
    bool Balanced() const {
        bool rowsClosed = true;
        for (const auto& row : container().Rows()) rowsClosed = rowsClosed && row->Updating == 0;
        return t.ruler->UpdateCount() == 0 && container().UpdateCount() == 0 && rowsClosed;
    }

    TestTimeLine t;
    TORBMarker2 markers;
    TORBMarker2 fixed;
};

std::vector<std::string> Captions(const TORBLineContainer2& container) {
    std::vector<std::string> captions;
    for (const auto& row : container.Rows()) captions.push_back(row->Caption());
    return captions;
}

TEST(TimeLineXml, TheGoldenDocumentReadsAndWritesBackUnchanged) {
    Document d;
    d.timeline().SetXMLStrings(Golden("TimeLine.xml"));
    EXPECT_EQ(d.timeline().GetXMLStrings(), Golden("TimeLine.xml"));
    EXPECT_EQ(d.timeline().GetFullXMLStrings(), Golden("TimeLine.xml"));
    EXPECT_EQ(d.Shape(), kGoldenShape);
    EXPECT_TRUE(d.container().CheckConsistency());
    EXPECT_TRUE(d.Balanced());
    EXPECT_EQ(Captions(d.container()), (std::vector<std::string>{"Scenes", "Video", "Titles", "Music"}));
    EXPECT_EQ(d.t.ruler->StartView(), 100);
    EXPECT_EQ(d.t.ruler->EndView(), 800);
    EXPECT_EQ(d.markers.GetCount(), 2);
    EXPECT_EQ(d.markers.GetHint(1), "Chapter 2");
    EXPECT_EQ(d.fixed.GetMarker(0), 900);
    EXPECT_EQ(d.container().AudioRate, 48000);
    EXPECT_EQ(d.timeline().AudioRate(), 48000);
    // The rate read from the document is the one used for converting: 96000 / 48000 = 2 seconds.
    EXPECT_EQ(d.timeline().SampleToTime(96000), 2);
    const TORBSelection2* opening = d.container().GetLine(0)->GetSelection(0);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->GetEnvelopeCount(), 1);
    const TORBLine2* titles = d.container().GetLine(1);
    EXPECT_EQ(titles->GetSelectionCount(), 2);
    EXPECT_EQ(titles->SelectedSelection(), titles->GetSelection(1));
}

TEST(TimeLineXml, TheDocumentHoldsTheRulerThenTheContainer) {
    Document d;
    d.timeline().SetXMLStrings(Golden("TimeLine.xml"));
    Dom::Document document;
    const Dom::Node root = TimelineXml::ParseDocument(d.timeline().GetXMLStrings(), document);
    EXPECT_EQ(root.Name(), "TimeLine");
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"ScaleSlider", "LineContainer"}));
    // Without a ruler only the container is written, and nothing under no node.
    d.timeline().SetScale(nullptr);
    EXPECT_EQ(ChildNames(TimelineXml::ParseDocument(d.timeline().GetXMLStrings(), document)),
              std::vector<std::string>{"LineContainer"});
    // Nothing is compared here: the call only has to return when it is given an empty node to
    // write under.
    d.timeline().GetXMLString(Dom::Node(), nullptr, true);
}

TEST(TimeLineXml, WithoutARulerTheRulersElementIsSkipped) {
    Document d;
    d.timeline().SetScale(nullptr);
    d.timeline().SetXMLStrings(Golden("TimeLine.xml"));
    EXPECT_EQ(d.Shape(), kGoldenShape);
    // The ruler widget still exists in the fixture, only detached, so it can show that nothing
    // reached it: the document would have set its view to start at 100 and added two markers.
    EXPECT_EQ(d.t.ruler->StartView(), 0);
    EXPECT_EQ(d.markers.GetCount(), 0);
    EXPECT_TRUE(d.Balanced());
}

TEST(TimeLineXml, ADocumentWithoutTheRulerLeavesTheRulerAsItWas) {
    Document d(true);
    d.t.ruler->SetViewRange(200, 600);
    d.markers.Add(300);
    d.timeline().SetXMLStrings(Golden("TimeLineWithoutRuler.xml"));
    EXPECT_EQ(d.Shape(), std::string(kFixtureShape) + " T");
    // The six rows of the fixture keep indexes 0 to 5, so the row that was read lands at 6.
    EXPECT_EQ(d.container().GetRow(6)->Caption(), "Voice");
    EXPECT_EQ(d.t.ruler->StartView(), 200);
    EXPECT_EQ(d.t.ruler->EndView(), 600);
    EXPECT_EQ(d.markers.GetCount(), 1);
    EXPECT_TRUE(d.Balanced());
}

// A well-formed document with a different root is passed over without an exception, and both the
// rows and the markers stay as they were.
TEST(TimeLineXml, AnotherRootIsNotRead) {
    for (const char* file : {"LineContainer.xml", "ScaleSlider.xml", "Line.xml"}) {
        Document d(true);
        d.timeline().SetXMLStrings(Golden(file));
        EXPECT_EQ(d.Shape(), kFixtureShape) << file;
        EXPECT_EQ(d.markers.GetCount(), 0) << file;
        EXPECT_TRUE(d.Balanced()) << file;
    }
}

TEST(TimeLineXml, ABadTextThrowsAndKeepsWhatWasRead) {
    const struct {
        const char* file;
        bool parses;
        const char* shape;
        // Shows how far reading got. An unclosed text fails before anything is applied, leaving
        // 1000. The bad value comes after the ruler and one line, so 2000 and T remain. The bad
        // ruler fails after its end was set to 3000 and before any row.
        int64_t maxPos;
    } cases[] = {
        {"bad/TimeLineUnclosed.xml", false, "", 1000},
        {"bad/TimeLineBadValue.xml", true, "T", 2000},
        {"bad/TimeLineBadRuler.xml", true, "", 3000},
    };
    for (const auto& c : cases) {
        Document d;
        const std::string text = ReadFile(DataFile(c.file));
        if (c.parses)
            EXPECT_THROW(d.timeline().SetXMLStrings(text), TimelineXml::ConversionError) << c.file;
        else
            EXPECT_THROW(d.timeline().SetXMLStrings(text), TimelineXml::ParseError) << c.file;
        EXPECT_EQ(d.Shape(), c.shape) << c.file;
        EXPECT_EQ(d.t.ruler->MaxPos(), c.maxPos) << c.file;
        EXPECT_TRUE(d.Balanced()) << c.file;
        EXPECT_TRUE(d.container().CheckConsistency()) << c.file;
    }
}

TEST(TimeLineXml, LoadReadsAFileWithOrWithoutClearing) {
    const std::string kept = kFixtureShape;
    const struct {
        const char* file;
        bool clear;
        bool loaded;
        // Clearing waits until the file has been parsed and its root accepted. A bad value further
        // in is met only after that, so with clear set the old rows are gone and just the T read
        // before it is left.
        std::string shape;
        int64_t maxPos;
    } cases[] = {
        {"TimeLine.xml", true, true, kGoldenShape, 1000},
        {"TimeLine.xml", false, true, kept + " " + kGoldenShape, 1000},
        {"TimeLineWithoutRuler.xml", true, true, "T", 5000},
        {"TimeLineWithoutRuler.xml", false, true, kept + " T", 5000},
        // A bad value: what was read before it stays.
        {"bad/TimeLineBadValue.xml", true, false, "T", 2000},
        {"bad/TimeLineBadValue.xml", false, false, kept + " T", 2000},
        {"bad/TimeLineBadRuler.xml", true, false, "", 3000},
        {"bad/TimeLineBadRuler.xml", false, false, kept, 3000},
        // Nothing to read: the rows are not cleared for it.
        {"bad/TimeLineUnclosed.xml", true, false, kept, 5000},
        {"missing.xml", true, false, kept, 5000},
        {"LineContainer.xml", true, false, kept, 5000},
    };
    for (const auto& c : cases) {
        Document d(true);
        // Differs from the 1000 in the golden document, so 5000 afterwards means that the file did
        // not touch the ruler's end.
        d.t.ruler->SetMaxPos(5000);
        EXPECT_EQ(d.timeline().Load(DataFile(c.file), c.clear), c.loaded) << c.file << " " << c.clear;
        EXPECT_EQ(d.Shape(), c.shape) << c.file << " " << c.clear;
        EXPECT_EQ(d.t.ruler->MaxPos(), c.maxPos) << c.file << " " << c.clear;
        EXPECT_TRUE(d.Balanced()) << c.file << " " << c.clear;
        EXPECT_TRUE(d.container().CheckConsistency()) << c.file << " " << c.clear;
    }
}

TEST(TimeLineXml, EveryBadFileFailsToLoadWithTheBracketsClosed) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataFile("bad"))) {
        ++files;
        for (const bool clear : {true, false}) {
            Document d(true);
            EXPECT_FALSE(d.timeline().Load(entry.path(), clear)) << entry.path();
            EXPECT_TRUE(d.Balanced()) << entry.path();
            EXPECT_TRUE(d.container().CheckConsistency()) << entry.path();
        }
    }
    // The loop would pass without checking anything if the folder were empty, so a least number of
    // files is required.
    EXPECT_GE(files, 3);
}

TEST(TimeLineXml, ReadingInsideAnApplicationsBracketLeavesItOpen) {
    enum class Read { Text, BadText, File, BadFile };
    const struct {
        const char* what;
        Read read;
        bool ruler;
        bool fullCursor;
        // The depths the application's own BeginUpdate leaves: the ruler's bracket, and the
        // container's as well when the full cursor is on or there is no ruler. Reading has to
        // return to exactly these, neither closing the outer bracket nor leaving one of its own.
        int rulerDepth;
        int containerDepth;
    } cases[] = {
        {"a text", Read::Text, true, true, 1, 1},
        {"a bad text", Read::BadText, true, true, 1, 1},
        {"a file", Read::File, true, true, 1, 1},
        {"a bad file", Read::BadFile, true, true, 1, 1},
        // The ruler keeps its bracket to itself.
        {"a bad file without the full cursor", Read::BadFile, true, false, 1, 0},
        {"a bad file without a ruler", Read::BadFile, false, true, 0, 1},
        {"a text without a ruler", Read::Text, false, true, 0, 1},
    };
    for (const auto& c : cases) {
        Document d;
        d.timeline().SetFullCursor(c.fullCursor);
        if (!c.ruler) d.timeline().SetScale(nullptr);
        // Comes after the full cursor and the ruler are settled, because they decide which
        // brackets it opens, and EndUpdate below has to close the same ones.
        d.timeline().BeginUpdate();
        switch (c.read) {
            case Read::Text:
                d.timeline().SetXMLStrings(Golden("TimeLine.xml"));
                break;
            case Read::BadText:
                EXPECT_ANY_THROW(d.timeline().SetXMLStrings(ReadFile(DataFile("bad/TimeLineBadValue.xml"))));
                break;
            case Read::File:
                EXPECT_TRUE(d.timeline().Load(DataFile("TimeLine.xml"), true)) << c.what;
                break;
            case Read::BadFile:
                EXPECT_FALSE(d.timeline().Load(DataFile("bad/TimeLineBadValue.xml"), true)) << c.what;
                break;
        }
        EXPECT_EQ(d.t.ruler->UpdateCount(), c.rulerDepth) << c.what;
        EXPECT_EQ(d.container().UpdateCount(), c.containerDepth) << c.what;
        d.timeline().EndUpdate();
        EXPECT_TRUE(d.Balanced()) << c.what;
    }
}

TEST(TimeLineXml, SaveWritesTheDocumentThatAFreshTimelineLoads) {
    const TempFolder folder;
    const std::filesystem::path path = folder.Path() / "timeline.xml";
    Document d;
    d.timeline().SetXMLStrings(Golden("TimeLine.xml"));
    // A null row means the whole document is written.
    ASSERT_TRUE(d.timeline().Save(path, nullptr));
    EXPECT_EQ(ReadFile(path.string()), Golden("TimeLine.xml"));

    Document fresh;
    EXPECT_TRUE(fresh.timeline().Load(path, true));
    EXPECT_EQ(fresh.timeline().GetXMLStrings(), Golden("TimeLine.xml"));
    EXPECT_TRUE(fresh.Balanced());

    // From a row: that row and every later one.
    ASSERT_TRUE(d.timeline().Save(path, d.container().GetRow(3)));
    Dom::Document document;
    // The ruler is still written first when saving starts at a row, so the container is the second
    // child. Row 3 is the last of the four rows, which leaves a single Line after the audio
    // settings.
    const Dom::Node container = TimelineXml::ParseDocument(ReadFile(path.string()), document).Child(1);
    EXPECT_EQ(ChildNames(container), (std::vector<std::string>{"AudioRate", "AudioSample", "AudioMask",
                                                               "AudioChannelCount", "Line"}));
    // Save does not create a missing folder; it returns false.
    EXPECT_FALSE(d.timeline().Save(folder.Path() / "missing" / "timeline.xml", nullptr));
}

}  // namespace
