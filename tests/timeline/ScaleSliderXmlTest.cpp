// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/XmlDom.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/ScaleSliderTestSupport.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TimelineXml.h"

using TestSupport::Golden;
using TestSupport::LoggedRuler;

namespace {

// A ruler with its two marker lists.
struct RulerWithMarkers {
    LoggedRuler logged;
    // The lists are owned here; the ruler is handed only their raw pointers in the constructor, so
    // reading a file fills these very objects and the tests can inspect them directly.
    std::unique_ptr<TORBMarker2> markers = std::make_unique<TORBMarker2>();
    std::unique_ptr<TORBMarker2> fixed = std::make_unique<TORBMarker2>();

    RulerWithMarkers() {
        ruler().SetMarkers(markers.get());
        ruler().SetFixedMarker(fixed.get());
    }
    TORBScaleSlider2& ruler() { return *logged.ruler; }
};

// Hands the ruler the root of a fresh document and returns the whole text, so a comparison also
// catches a changed element order or an element that should not be there.
std::string Written(const TORBScaleSlider2& ruler) {
    Dom::Document document;
    ruler.GetXMLString(document.CreateRoot("ScaleSlider"), false);
    return TimelineXml::DocumentText(document);
}

// The parsed document lives only for this call. Errors from the parser or the ruler pass through
// to the test.
void Read(TORBScaleSlider2& ruler, const std::string& text) {
    Dom::Document document;
    ruler.SetXMLString(TimelineXml::ParseDocument(text, document));
}

// Each marker as "<position> <hint> <fixed> <style> <digit>".
std::vector<std::string> Described(const TORBMarker2& list) {
    std::vector<std::string> markers;
    for (int i = 0; i < list.GetCount(); ++i) {
        // An empty hint leaves two blanks in a row, as in "2500  0 3 0": position 2500, no hint,
        // not fixed, style 3, digit off.
        markers.push_back(std::to_string(list.GetMarker(i)) + " " + list.GetHint(i) + " " +
                          std::to_string(list.GetFixed(i)) + " " + std::to_string(list.GetStyle(i)) + " " +
                          std::to_string(list.GetDigit(i)));
    }
    return markers;
}

using Markers = std::vector<std::string>;

// The ruler of ScaleSlider.xml, built in code.
TEST(ScaleSliderXml, WritesTheGoldenElement) {
    RulerWithMarkers r;
    r.ruler().SetMaxPos(12000);
    r.ruler().SetMinPos(250);
    r.ruler().SetViewRange(1000, 5000);
    // The selection and the frame rate are not part of the written element. They are set so that
    // the comparison fails if either ever reaches the output.
    r.ruler().SelectionRange(2000, 2600);
    r.ruler().SetRecalcFramerate(29.97);
    const int first = static_cast<int>(r.markers->Add(1500));
    r.markers->SetHint(first, "Chapter 1");
    r.markers->SetStyle(first, 2);
    const int second = static_cast<int>(r.markers->Add(3000));
    r.markers->SetHint(second, "Chapter 2");
    r.markers->SetFixed(second, true);
    r.markers->SetStyle(second, -1);
    r.markers->SetDigit(second, false);
    const int fixed = static_cast<int>(r.fixed->Add(2500));
    r.fixed->SetStyle(fixed, 3);
    r.fixed->SetDigit(fixed, false);
    EXPECT_EQ(Written(r.ruler()), Golden("ScaleSlider.xml"));
}

TEST(ScaleSliderXml, ReadsAndWritesBackEqual) {
    RulerWithMarkers r;
    Read(r.ruler(), Golden("ScaleSlider.xml"));
    EXPECT_EQ(r.ruler().MaxPos(), 12000);
    EXPECT_EQ(r.ruler().MinPos(), 250);
    EXPECT_EQ(r.ruler().StartView(), 1000);
    EXPECT_EQ(r.ruler().EndView(), 5000);
    EXPECT_EQ(Described(*r.markers), (Markers{"1500 Chapter 1 0 2 1", "3000 Chapter 2 1 -1 0"}));
    EXPECT_EQ(Described(*r.fixed), (Markers{"2500  0 3 0"}));
    EXPECT_EQ(r.ruler().UpdateCount(), 0);
    EXPECT_EQ(Written(r.ruler()), Golden("ScaleSlider.xml"));
}

TEST(ScaleSliderXml, SelectionAndFramerateAreReadButNotWritten) {
    RulerWithMarkers r;
    Read(r.ruler(), Golden("ScaleSliderFull.xml"));
    EXPECT_EQ(r.ruler().StartSelect(), 2000);
    EXPECT_EQ(r.ruler().EndSelect(), 2600);
    EXPECT_DOUBLE_EQ(r.ruler().RecalcFramerate(), 29.97);
    EXPECT_EQ(r.ruler().ScaleType(), 1);
    EXPECT_EQ(Written(r.ruler()), Golden("ScaleSlider.xml"));
}

TEST(ScaleSliderXml, WithoutListsOnlyTheRangeIsKept) {
    // No lists are attached here, so the file's markers have nowhere to go and drop out of the
    // text written back, while the four range values remain.
    LoggedRuler logged;
    Read(*logged.ruler, Golden("ScaleSlider.xml"));
    EXPECT_EQ(Written(*logged.ruler),
              "<?xml version=\"1.0\"?><ScaleSlider><MaxPos>12000</MaxPos><MinPos>250</MinPos>"
              "<StartView>1000</StartView><EndView>5000</EndView></ScaleSlider>");
}

TEST(ScaleSliderXml, TheFramerateIsStoredWithoutNotifications) {
    LoggedRuler logged;
    Read(*logged.ruler, "<ScaleSlider><RecalcFramerate>30</RecalcFramerate></ScaleSlider>");
    EXPECT_EQ(logged.ruler->RecalcFramerate(), 30);
    // Only the update's bracket, and the lines its frozen picture asks for.
    EXPECT_EQ(logged.Log, (std::vector<std::string>{"param 0 0", "param 11 0", "param 11 1"}));
}

TEST(ScaleSliderXml, AnotherNodeChangesNothing) {
    // The element name must match in full and in case: one name differs only in case, one only by
    // a suffix, one entirely.
    for (const char* name : {"scaleslider", "ScaleSlider2", "Ruler"}) {
        RulerWithMarkers r;
        const std::string text =
            "<" + std::string(name) + "><MaxPos>500</MaxPos><Marker>100</Marker></" + name + ">";
        // Drops whatever attaching the lists logged, so the log checked below belongs to the
        // reading alone.
        r.logged.ClearLog();
        Read(r.ruler(), text);
        EXPECT_EQ(r.ruler().MaxPos(), 9000) << name;
        EXPECT_EQ(r.markers->GetCount(), 0) << name;
        EXPECT_TRUE(r.logged.Log.empty()) << name;
    }
}

// Attributes stay with the marker they follow, wherever the list puts it.
TEST(ScaleSliderXml, AttributesFollowTheirMarker) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<int64_t> markersBefore;
        std::vector<int64_t> fixedBefore;
        Markers expectedMarkers;
        Markers expectedFixed;
    };
    // The first case puts 1500 between the existing 100 and 2000, at index 1, and 3000 at index 3.
    // Attributes applied by the order of reading would land on 100 and 1500 instead. The markers
    // already there keep an empty hint, style 0 and digit 1.
    const Case cases[] = {
        {"into lists that hold markers",
         "ScaleSlider.xml",
         {2000, 100},
         {2600},
         {"100  0 0 1", "1500 Chapter 1 0 2 1", "2000  0 0 1", "3000 Chapter 2 1 -1 0"},
         {"2500  0 3 0", "2600  0 0 1"}},
        {"unsorted input",
         "ScaleSliderUnsorted.xml",
         {},
         {},
         {"1500 Earlier 0 2 1", "3000 Later 1 4 0"},
         {"500  0 5 1", "2500  0 3 0"}},
    };
    for (const Case& c : cases) {
        RulerWithMarkers r;
        for (const int64_t frame : c.markersBefore) r.markers->Add(frame);
        for (const int64_t frame : c.fixedBefore) r.fixed->Add(frame);
        Read(r.ruler(), Golden(c.file));
        EXPECT_EQ(Described(*r.markers), c.expectedMarkers) << c.name;
        EXPECT_EQ(Described(*r.fixed), c.expectedFixed) << c.name;
        EXPECT_TRUE(r.markers->CheckConsistency()) << c.name;
    }
}

TEST(ScaleSliderXml, UnusableFrameratesBecomeZero) {
    struct Case {
        const char* text;
        double expected;
    };
    // Not-a-number, infinities, negative rates and 1e999, which is too large for a double, end as
    // 0. A comma is accepted as decimal separator, so "12,5" gives 12.5.
    const Case cases[] = {{"nan", 0},   {"inf", 0}, {"-inf", 0},      {"infinity", 0}, {"-5", 0},
                          {"1e999", 0}, {"25", 25}, {"29.97", 29.97}, {"12,5", 12.5}};
    for (const Case& c : cases) {
        LoggedRuler logged;
        // Starting from 30 shows that an unusable text really stores 0 and does not just leave the
        // old rate.
        logged.ruler->SetRecalcFramerate(30);
        Read(*logged.ruler,
             std::string("<ScaleSlider><RecalcFramerate>") + c.text + "</RecalcFramerate></ScaleSlider>");
        EXPECT_DOUBLE_EQ(logged.ruler->RecalcFramerate(), c.expected) << c.text;
        // With rate 0 a frame number is returned unchanged, so 50 stays 50. Otherwise the result
        // is in milliseconds, cut to a whole number: 50000 / 25 = 2000, and 50000 / 29.97 gives
        // 1668.
        EXPECT_EQ(logged.ruler->FrameToTime(50),
                  c.expected == 0 ? 50 : static_cast<int64_t>(50000 / c.expected))
            << c.text;
    }
}

// Broken files end the reading with the codec's error, or read what they
// can; the ruler stays usable either way.
TEST(ScaleSliderXml, BadFilesGiveNoCrash) {
    for (const char* name :
         {"ScaleSliderBadFramerate.xml", "ScaleSliderBadValue.xml", "ScaleSliderExtremes.xml",
          "ScaleSliderOverflow.xml", "ScaleSliderUnclosed.xml"}) {
        RulerWithMarkers r;
        // Only these two error types are accepted; any other exception fails the test. The checks
        // below run whether or not the reading was cut short.
        try {
            Read(r.ruler(), TestSupport::ReadFile(TestSupport::DataFile(std::string("bad/") + name)));
        } catch (const TimelineXml::ConversionError&) {
        } catch (const TimelineXml::ParseError&) {
        }
        TORBScaleSlider2& ruler = r.ruler();
        // Must also hold after an exception, so the update opened for reading has to be closed on
        // that path as well.
        EXPECT_EQ(ruler.UpdateCount(), 0) << name;
        EXPECT_LE(ruler.StartView(), ruler.EndView()) << name;
        EXPECT_TRUE(r.markers->CheckConsistency()) << name;
        // Every conversion and view change works on what was read.
        ruler.PosToPixel(ruler.MaxPos(), false, true);
        ruler.PixelToPos(ruler.width(), true, false);
        ruler.dPosTodPixel(ruler.MaxPos());
        ruler.FrameToTime(ruler.MaxPos());
        ruler.TimeToFrame(ruler.MaxPos());
        // Zooming and scrolling move the view, which is why the order of its ends is checked again
        // afterwards.
        ruler.ZoomOut();
        ruler.ZoomIn();
        ruler.Scrolling(ruler.MaxPos(), true);
        ruler.DrawMoveCursor(ruler.EndView());
        EXPECT_LE(ruler.StartView(), ruler.EndView()) << name;
    }
}

TEST(ScaleSliderXml, ExtremesAreLimited) {
    RulerWithMarkers r;
    Read(r.ruler(), TestSupport::ReadFile(TestSupport::DataFile("bad/ScaleSliderExtremes.xml")));
    TORBScaleSlider2& ruler = r.ruler();
    EXPECT_EQ(ruler.MinPos(), 0);
    EXPECT_EQ(ruler.MaxPos(), INT64_MAX);
    EXPECT_EQ(ruler.StartView(), 0);
    EXPECT_EQ(ruler.EndView(), INT64_MAX);
    // The start's value was put in order to the end, which then went to 0.
    EXPECT_EQ(ruler.StartSelect(), 0);
    EXPECT_EQ(ruler.EndSelect(), 0);
    // 1e308 is huge but finite, so unlike "inf" it is kept.
    EXPECT_EQ(ruler.RecalcFramerate(), 1e308);
    // Marker positions are not limited to the ruler's range: the smallest and largest 64-bit
    // values stay, and so does -1 in the fixed list.
    EXPECT_EQ(Described(*r.markers),
              (Markers{"-9223372036854775808  0 2147483647 1", "9223372036854775807  0 0 1"}));
    EXPECT_EQ(Described(*r.fixed), (Markers{"-1  0 0 1"}));
}

}  // namespace
