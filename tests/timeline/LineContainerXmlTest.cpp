// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "timeline/LineContainerTestSupport.h"
#include "timeline/LineTestSupport.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TimelineXml.h"

using namespace TestSupport;

namespace {

// The container of LineContainer.xml: a group "Scenes" of "Video" (clip
// "Opening" with an envelope) and "Titles" (clips "Card" and "Credits", the
// second active), and the top-level line "Music".
void Fill(TORBLineContainer2& container) {
    // These values are the ones LineContainer.xml holds, so changing one here breaks the
    // comparisons with that file. ReadingRestoresTheRowsButNotTheChannelCount expects the first
    // three back from it.
    container.SetAudioRate(48000);
    container.SetAudioSampleSize(16);
    container.SetAudioMask(3);
    container.SetAudioChannelCount(2);
    // The shape gives rows 0 to 3: the group, its two lines and the top-level line. GetLine counts
    // lines and passes over groups, so GetLine(2) below is row 3, while GetGroup(0) is row 0.
    Build(container, "G L L T");
    container.GetGroup(0)->SetCaption("Scenes");
    TORBLine2* video = container.GetLine(0);
    video->SetCaption("Video");
    TORBSelection2* opening = AddClip(*video, 20, 120);
    opening->SetCaption("Opening");
    opening->AddEnvelope(etPolyline, 0.5f, 1.0f);
    TORBLine2* titles = container.GetLine(1);
    titles->SetCaption("Titles");
    // A height set by hand, which the reading test finds again as a DrawHeight of 40.
    titles->SetHeight(40);
    AddClip(*titles, 30, 50)->SetCaption("Card");
    TORBSelection2* credits = AddClip(*titles, 70, 90);
    credits->SetCaption("Credits");
    // The second clip is made active so that the index written is 1. A reader that lost it and
    // fell back on the first clip would then be noticed.
    titles->SetSelectedSelection(credits);
    container.GetLine(2)->SetCaption("Music");
}

// Each row element's name and its caption.
std::vector<std::string> WrittenRows(const Dom::Node& node) {
    // The walk takes the direct children of the node and does not go deeper. For the filled
    // container that gives "LineGroup Scenes" and "Line Music"; the lines "Video" and "Titles" are
    // nested in the group's element and do not appear.
    std::vector<std::string> rows;
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        // The audio elements that precede the rows have no such path, so the null test below drops
        // them and leaves the rows.
        const Dom::Node caption = child.SelectSingleNode("BaseLine/ORBRect/Caption");
        if (!caption.IsNull()) rows.push_back(child.Name() + " " + caption.Text());
    }
    return rows;
}

// Takes groups and lines alike in list order, so each entry stands at the same index as its letter
// in Shape().
std::vector<std::string> Captions(const TORBLineContainer2& container) {
    std::vector<std::string> captions;
    for (const auto& row : container.Rows()) captions.push_back(row->Caption());
    return captions;
}

}  // namespace

// The text is compared whole with the stored file; the parsed names then show the structure. The
// four audio elements come first, and four rows give just two elements, because the lines of the
// group are written inside LineGroup.
TEST(LineContainerXml, WritesTheAudioFormatThenEveryTopLevelRow) {
    TestContainer test;
    Fill(*test.container);
    EXPECT_EQ(test.container->GetXMLStrings(), Golden("LineContainer.xml"));
    Dom::Document document;
    const Dom::Node root = TimelineXml::ParseDocument(test.container->GetXMLStrings(), document);
    const std::vector<std::string> names{"AudioRate",         "AudioSample", "AudioMask",
                                         "AudioChannelCount", "LineGroup",   "Line"};
    EXPECT_EQ(ChildNames(root), names);
}

TEST(LineContainerXml, TheFullTextAddsTheSetColours) {
    TestContainer test;
    Fill(*test.container);
    // 0x0000FF is 255, the decimal number looked for in the full text. The ordinary text must stay
    // equal to the stored file although this colour is now set.
    test.container->GetLine(2)->SetHeaderColor(0x0000FF);
    EXPECT_EQ(test.container->GetXMLStrings(), Golden("LineContainer.xml"));
    EXPECT_NE(test.container->GetFullXMLStrings().find("<Line><HeaderColor>255</HeaderColor>"),
              std::string::npos);
}

// Reads the stored file into an empty container and writes it again. The channel count is the one
// audio value that reading leaves alone: it is 5 before and 5 after, although the file has an
// element for it.
TEST(LineContainerXml, ReadingRestoresTheRowsButNotTheChannelCount) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    container.SetAudioChannelCount(5);
    container.SetXMLStrings(Golden("LineContainer.xml"));
    EXPECT_EQ(test.Shape(), "G L L T");
    EXPECT_TRUE(container.CheckConsistency());
    // Zero means that each update bracket opened while reading was closed again.
    EXPECT_EQ(container.UpdateCount(), 0);
    EXPECT_EQ(Captions(container), (std::vector<std::string>{"Scenes", "Video", "Titles", "Music"}));
    EXPECT_EQ(container.AudioRate, 48000);
    EXPECT_EQ(container.AudioSampleSize, 16);
    EXPECT_EQ(container.AudioMask, 3);
    EXPECT_EQ(container.AudioChannelCount, 5);
    const TORBLine2* titles = container.GetLine(1);
    EXPECT_EQ(titles->DrawHeight(), 40);
    // Asserted, not just expected, because the next line takes the clip at index 1.
    ASSERT_EQ(titles->GetSelectionCount(), 2);
    EXPECT_EQ(titles->SelectedSelection(), titles->GetSelection(1));
    ASSERT_EQ(container.GetLine(0)->GetSelectionCount(), 1);
    EXPECT_EQ(container.GetLine(0)->GetSelection(0)->GetEnvelopeCount(), 1);
    // Rows lie one under another in the order read.
    EXPECT_EQ(container.GetRow(3)->DrawRect().top, container.GetRow(2)->DrawRect().bottom);

    // The file was written with a count of 2, so the 5 kept above has to be replaced before the
    // two texts can be equal.
    container.SetAudioChannelCount(2);
    EXPECT_EQ(container.GetXMLStrings(), Golden("LineContainer.xml"));
}

// Reading adds rows after those present and never clears or merges: the same file read twice gives
// its four rows twice. A caller that wants the file's rows alone has to clear first, as Load does
// when asked to.
TEST(LineContainerXml, ReadingAppendsToTheRowsThere) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Build(container, "T");
    // Kept across both readings to show that the existing row stays the same object at index 0 and
    // is not rebuilt.
    const TORBBaseLine2* first = container.GetRow(0);
    container.SetXMLStrings(Golden("LineContainer.xml"));
    EXPECT_EQ(test.Shape(), "T G L L T");
    container.SetXMLStrings(Golden("LineContainer.xml"));
    EXPECT_EQ(test.Shape(), "T G L L T G L L T");
    EXPECT_EQ(container.GetRow(0), first);
    EXPECT_EQ(container.GetGroupCount(), 2);
    EXPECT_TRUE(container.CheckConsistency());
}

// Well-formed text with a different root is passed over without an exception, unlike the malformed
// texts of ABadTextThrowsAndClosesTheUpdateBracket. No row is added, and the update count is back
// at zero.
TEST(LineContainerXml, AnotherRootIsNotRead) {
    TestContainer test;
    test.container->SetXMLStrings(Golden("Line.xml"));
    EXPECT_EQ(test.Shape(), "");
    EXPECT_EQ(test.container->UpdateCount(), 0);
}

// A null row means the whole container. Starting at row 2, a line inside the group, writes
// "Titles" as an element of its own directly under the root, without its group, and then goes on
// with "Music". A row that belongs to another container matches nothing, so no rows follow.
TEST(LineContainerXml, FromWritesThatRowAndEveryLaterOne) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Fill(container);
    TestContainer other;
    Build(*other.container, "T T T T");
    const struct {
        const char* what;
        const TORBBaseLine2* from;
        std::vector<std::string> rows;
    } cases[] = {
        {"none", nullptr, {"LineGroup Scenes", "Line Music"}},
        {"the group", container.GetRow(0), {"LineGroup Scenes", "Line Music"}},
        {"a line of the group", container.GetRow(2), {"Line Titles", "Line Music"}},
        {"the last row", container.GetRow(3), {"Line Music"}},
        {"a row of another container", other.container->GetRow(3), {}},
    };
    // A new document for each case, since GetXMLString adds its elements to the root it is given.
    for (const auto& c : cases) {
        Dom::Document document;
        const Dom::Node root = document.CreateRoot("LineContainer");
        container.GetXMLString(root, c.from, false);
        EXPECT_EQ(WrittenRows(root), c.rows) << c.what;
        // Children 0 to 3 are the audio elements. They are written whatever the starting row, even
        // when no row follows them.
        EXPECT_EQ(root.Child(3).Name(), "AudioChannelCount") << c.what;
    }
}

TEST(LineContainerXml, SaveWritesTheFileFromTheRowGiven) {
    const TempFolder folder;
    const std::string path = (folder.Path() / "rows.xml").string();
    TestContainer test;
    Fill(*test.container);
    ASSERT_TRUE(test.container->Save(path, nullptr));
    EXPECT_EQ(ReadFile(path), Golden("LineContainer.xml"));
    // The same path again: the second save must replace the first text, or the file would still
    // hold the group.
    ASSERT_TRUE(test.container->Save(path, test.container->GetRow(3)));
    Dom::Document document;
    const Dom::Node root = TimelineXml::ParseDocument(ReadFile(path), document);
    EXPECT_EQ(WrittenRows(root), std::vector<std::string>{"Line Music"});
    // The folder "missing" does not exist. Save does not create it and reports the failure by its
    // result, not by an exception.
    EXPECT_FALSE(test.container->Save((folder.Path() / "missing" / "rows.xml").string(), nullptr));
}

// A file that cannot be opened, is malformed or has another root is turned down before the clear,
// so "Here" survives even with clear set. A bad value is met only while the rows are being read,
// after the clear: "Here" is gone, while the line "Kept" and the rate 44100 have already been
// taken over.
TEST(LineContainerXml, LoadReadsAFileAndLeavesTheContainerAsItWasWhenItDoesNotParse) {
    const struct {
        const char* file;
        bool clear;
        bool loaded;
        const char* shape;
        std::vector<std::string> captions;
        int32_t audioRate;
    } cases[] = {
        {"LineContainer.xml", true, true, "G L L T", {"Scenes", "Video", "Titles", "Music"}, 48000},
        {"LineContainer.xml",
         false,
         true,
         "T G L L T",
         {"Here", "Scenes", "Video", "Titles", "Music"},
         48000},
        {"bad/LineContainerUnclosed.xml", true, false, "T", {"Here"}, 8000},
        {"missing.xml", true, false, "T", {"Here"}, 8000},
        // Well-formed, but no container: clearing for it would only lose the rows.
        {"Line.xml", true, false, "T", {"Here"}, 8000},
        // A bad audio mask after the first line: what came before it stays.
        {"bad/LineContainerBadValue.xml", true, false, "T", {"Kept"}, 44100},
        {"bad/LineContainerBadValue.xml", false, false, "T T", {"Here", "Kept"}, 44100},
    };
    for (const auto& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        // Neither 8000 nor the mask 1 occurs as a result of reading these files, so finding them
        // afterwards shows that the container kept its own values.
        container.SetAudioRate(8000);
        container.SetAudioMask(1);
        Build(container, "T");
        container.GetRow(0)->SetCaption("Here");
        EXPECT_EQ(container.Load(DataFile(c.file), c.clear), c.loaded) << c.file;
        EXPECT_EQ(test.Shape(), c.shape) << c.file;
        EXPECT_EQ(Captions(container), c.captions) << c.file;
        EXPECT_EQ(container.AudioRate, c.audioRate) << c.file;
        // The mask is the value that fails to convert in LineContainerBadValue.xml, so it keeps
        // its old 1 there although the rate before it was taken.
        EXPECT_EQ(container.AudioMask, c.loaded ? 3 : 1) << c.file;
        EXPECT_EQ(container.UpdateCount(), 0) << c.file;
        EXPECT_TRUE(container.CheckConsistency()) << c.file;
        // The rows have update brackets of their own, which must also be closed when reading
        // breaks off.
        for (const auto& row : container.Rows()) EXPECT_EQ(row->Updating, 0) << c.file;
    }
}

// SetXMLStrings passes the exception on where Load returns false. The unclosed text fails in
// parsing, before any row is made; the bad value fails midway, so the line read before it stays
// and "T" becomes "T T". Both ways out must leave the update count at zero.
TEST(LineContainerXml, ABadTextThrowsAndClosesTheUpdateBracket) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Build(container, "T");
    EXPECT_THROW(container.SetXMLStrings(ReadFile(DataFile("bad/LineContainerUnclosed.xml"))),
                 TimelineXml::ParseError);
    EXPECT_EQ(test.Shape(), "T");
    EXPECT_THROW(container.SetXMLStrings(ReadFile(DataFile("bad/LineContainerBadValue.xml"))),
                 TimelineXml::ConversionError);
    EXPECT_EQ(test.Shape(), "T T");
    EXPECT_EQ(container.UpdateCount(), 0);
    EXPECT_TRUE(container.CheckConsistency());
}

// Depth says how far down the writing goes: 0 gives the group's own data, 1 adds its lines without
// clips, and 2 adds the clips and the index of the active one.
TEST(LineContainerXml, AGroupWritesItsLinesAndTheirClipsByDepth) {
    TestContainer test;
    Fill(*test.container);
    const TORBLineGroup2* group = test.container->GetGroup(0);
    const struct {
        int depth;
        std::vector<std::string> children;
        std::vector<std::string> titles;
    } cases[] = {
        {0, {"Expand", "BaseLine"}, {}},
        {1, {"Expand", "BaseLine", "Line", "Line"}, {"ReindexSelection", "BaseLine"}},
        {2,
         {"Expand", "BaseLine", "Line", "Line"},
         {"ReindexSelection", "BaseLine", "SimpleSelection", "SimpleSelection", "ActivedSelectionIndex"}},
    };
    for (const auto& c : cases) {
        Dom::Document document;
        const Dom::Node root = document.CreateRoot("LineGroup");
        group->GetXMLString(root, c.depth, false);
        EXPECT_EQ(ChildNames(root), c.children) << c.depth;
        // Behind Expand, BaseLine and the line "Video", child 3 is "Titles". At depth 0 the group
        // has two children, so this node is null and stands for an empty list.
        const Dom::Node titles = root.Child(3);
        EXPECT_EQ(titles.IsNull() ? std::vector<std::string>{} : ChildNames(titles), c.titles) << c.depth;
    }
}

// Unlike the container, which appends, a group takes over the lines of the element: its three
// lines become two. The top-level line after it is untouched and keeps its empty caption.
TEST(LineContainerXml, AGroupReadAtDepthTwoHoldsExactlyTheElementsLines) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Build(container, "G L L L T");
    TORBLineGroup2* group = container.GetGroup(0);
    // 0x00FF00 differs from the 255 expected at the end, so that value must have come from the
    // element.
    group->SetImageSelectColor(0x00FF00);
    Dom::Document document;
    group->SetXMLString(TimelineXml::ParseDocument(Golden("LineGroup.xml"), document), 2);
    EXPECT_EQ(test.Shape(), "G L L T");
    EXPECT_TRUE(container.CheckConsistency());
    EXPECT_EQ(Captions(container), (std::vector<std::string>{"Sound", "Titles", "Music", ""}));
    EXPECT_EQ(container.GetLine(0)->GetSelectionCount(), 1);
    EXPECT_EQ(group->GetImageSelectColor(), 255);
}

// The index counts lines within the group when one is given, and top-level rows otherwise. In "G L
// T" the group is draw index 0 and "T" is 1, so both ways put the new line at place 2 of the list.
// Without its content the line still gets its caption, but no clips.
TEST(LineContainerXml, ALineElementBecomesANewLineWithOrWithoutItsClips) {
    const struct {
        bool inGroup;
        bool withContent;
        const char* shape;
        int clips;
    } cases[] = {
        {false, true, "G L T T", 2},
        {false, false, "G L T T", 0},
        {true, true, "G L L T", 2},
    };
    for (const auto& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, "G L T");
        TORBLineGroup2* group = c.inGroup ? container.GetGroup(0) : nullptr;
        // A null element gives no line and adds no row; one left behind would show in the shape
        // checked below.
        EXPECT_EQ(container.InsertLineFromNode(Dom::Node(), group, 0, true), nullptr);
        Dom::Document document;
        const Dom::Node element = TimelineXml::ParseDocument(Golden("Line.xml"), document);
        // Index 1 of the group and draw index 1 both lie before "T".
        const TORBLine2* line = container.InsertLineFromNode(element, group, 1, c.withContent);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(test.Shape(), c.shape) << c.withContent;
        EXPECT_EQ(line->GlobalIndex, 2) << c.withContent;
        EXPECT_EQ(line->Caption(), "Track") << c.withContent;
        EXPECT_EQ(line->GetSelectionCount(), c.clips) << c.withContent;
        EXPECT_TRUE(container.CheckConsistency()) << c.withContent;
    }
}
