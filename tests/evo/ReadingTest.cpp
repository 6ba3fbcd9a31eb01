// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>

#include <gtest/gtest.h>

#include "evo/ContentTestSupport.h"
#include "evo/EvoImage.h"
#include "evo/EvoText.h"
#include "evo/EvoUtils.h"

namespace {

using namespace Evo;
using EvoTest::NamedLayer;
using EvoTest::RectAt;
using EvoReading = EvoTest::ContentFixture;

// Removes the first match only. If the line is not there, find gives npos and erase throws
// std::out_of_range, so a changed data file fails the test instead of leaving the case without its
// damage.
std::string Without(std::string xml, const std::string& line) {
    xml.erase(xml.find(line), line.size());
    return xml;
}

// Like Without, this changes the first match only and throws when there is none.
std::string Replaced(std::string xml, const std::string& from, const std::string& to) {
    return xml.replace(xml.find(from), from.size(), to);
}

// The attributes are passed as raw text, so a case can reorder, drop or spoil them. The sub-layer
// list is always written, even when empty, because a layer without one is refused.
std::string Layer(const std::string& attributes, const std::string& content, const std::string& layers = "") {
    return "<layer " + attributes + ">" + content + "<layer_list>" + layers + "</layer_list></layer>";
}

// A tree of this many layers, each inside the one before.
std::string Nested(int levels) {
    // The first loop opens all levels and the second closes them in reverse, leaving the innermost
    // layer with an empty list.
    std::string xml = "<layer_list>";
    for (int level = 0; level < levels; ++level)
        xml += "<layer name=\"\" enabled=\"1\"><content content_id=\"0\"/><layer_list>";
    for (int level = 0; level < levels; ++level) xml += "</layer_list></layer>";
    return xml + "</layer_list>";
}

// Follows only the first layer of each list, which is enough for the single chain Nested builds.
// The innermost empty list counts 0, so Nested(100) gives 100.
int32_t Depth(TEvoLayerList& list) {
    return list.IsEmpty() ? 0 : 1 + Depth(*list.GetItem(0)->fLayerList);
}

// One object read from a text: the code it fails with (0 for none) and what
// must hold afterwards, whether it failed or not.
struct ReadCase {
    const char* name;
    // Builds a new object for each case, so nothing a failed reading leaves behind reaches the
    // next one.
    std::function<Ref<IEvoXMLObject>()> make;
    std::string xml;
    int32_t code;
    std::function<void(IEvoXMLObject&)> check;
};

// Wraps typed functions so that cases for different classes fit into one array. The template
// argument has to be named at the call, as in Read<TEvoText>. Either function may be empty: the
// wrappers test for that, so make and check of a ReadCase can be called without a test.
template <class T>
ReadCase Read(const char* name, std::function<void(T&)> prepare, std::string xml, int32_t code,
              std::function<void(T&)> check = {}) {
    return {name,
            [prepare] {
                Ref<T> object = MakeRef<T>();
                if (prepare) prepare(*object);
                return Ref<IEvoXMLObject>(std::move(object));
            },
            std::move(xml), code,
            [check](IEvoXMLObject& object) {
                // The cast is to a reference, so a wrong type throws std::bad_cast instead of
                // giving null.
                if (check) check(dynamic_cast<T&>(object));
            }};
}

TEST_F(EvoReading, RefusesBadElementsAndForgivesOldOnes) {
    // The five children a rectangle needs, in the order it needs them. Only save_aspect holds 0,
    // so replacing ">0<" spoils the flag and leaves the coordinates alone.
    const std::string five = "<save_aspect>0</save_aspect><x1>1</x1><y1>2</y1><x2>3</x2><y2>4</y2>";
    const std::string image = EvoTest::ReadData("image_new.xml");
    const std::string text = EvoTest::ReadData("text_new.xml");
    // The size attribute matches the 22 bytes of the text and the base64 is valid, so only the
    // decoded bytes are wrong.
    const std::string notPng = "<bitmap width=\"2\" height=\"2\" enc_sz=\"22\" >" +
                               EncodeBase64("these bytes are no PNG") + "</bitmap>";
    const std::string empty = "<content content_id=\"0\"/>";
    // A layer holding a rectangle from (0, 0) to (9, 9), and a check that it still does.
    const auto holding = [](TEvoLayer& layer) {
        // History is switched off before the content is set, because the test ends by checking
        // that no history was recorded.
        layer.fHistoryOn = false;
        layer.SetContent(RectAt(0, 0, 9, 9).Get());
    };
    // Content must be replaced only after the new content has been read completely. The owner is
    // checked as well, since a reading that detached the old content before failing would leave
    // the rectangle in place but without its layer.
    const auto stillHolding = [](TEvoLayer& layer) {
        ASSERT_TRUE(layer.fContent);
        EXPECT_EQ(layer.fContent->Owner, &layer);
        EXPECT_EQ(dynamic_cast<TEvoRect&>(*layer.fContent).GetRect()->x2, 9);
    };

    // In these cases 3 stands for an element or attribute that is missing or out of place, 4 for a
    // value that does not parse, and 5 for a wrong set of children or too many levels. Code 10
    // covers content ids that cannot be used and a layer name that is not base64, although bad
    // base64 in a text gives 4. Numbers too large for a byte are no error: alpha 300 wraps to 300
    // - 256 = 44, and -1 becomes 255.
    const ReadCase cases[] = {
        Read<TEvoBaseRect>("rect with a sixth child", {}, "<rect>" + five + "<x3>0</x3></rect>", 5),
        Read<TEvoBaseRect>(
            "x1 before save_aspect", {},
            "<rect><x1>0</x1><save_aspect>0</save_aspect><y1>0</y1><x2>0</x2><y2>0</y2></rect>", 3),
        Read<TEvoBaseRect>("flag true", {}, Replaced("<rect>" + five + "</rect>", ">0<", ">true<"), 4),
        Read<TEvoBaseRect>("any element name", {}, "<box>" + five + "</box>", 0,
                           [](TEvoBaseRect& r) { EXPECT_EQ(r.y2, 4); }),
        Read<TEvoLayer>("enabled before name", {}, Layer("enabled=\"1\" name=\"QQ==\"", empty), 3),
        Read<TEvoLayer>(
            "no options", [](TEvoLayer& l) { l.fOptions = 7; }, Layer("name=\"QQ==\" enabled=\"0\"", empty),
            0,
            [](TEvoLayer& l) {
                // Missing options leave the value the object had, here the 7 set beforehand. A
                // missing inscribe_type does the same, but a missing angle is reset to 0.
                EXPECT_EQ(l.fOptions, 7);
                EXPECT_EQ(l.fName, "A");
                EXPECT_FALSE(l.fEnabled);
            }),
        Read<TEvoLayer>("options after others", {},
                        Layer("name=\"QQ==\" enabled=\"1\" extra=\"x\" options=\"-3\"", empty), 0,
                        [](TEvoLayer& l) { EXPECT_EQ(l.fOptions, -3); }),
        Read<TEvoLayer>("name not base64", {}, Layer("name=\"abc\" enabled=\"1\"", empty), 10),
        Read<TEvoLayer>("enabled not a flag", {}, Layer("name=\"QQ==\" enabled=\"yes\"", empty), 4),
        Read<TEvoLayer>("no children", {}, "<layer name=\"QQ==\" enabled=\"1\"/>", 5),
        Read<TEvoLayer>("no sub-layer list", {}, "<layer name=\"QQ==\" enabled=\"1\">" + empty + "</layer>",
                        3),
        Read<TEvoLayer>("unknown content id", holding,
                        Layer("name=\"QQ==\" enabled=\"1\"", "<content content_id=\"7\"><x/></content>"), 10,
                        stillHolding),
        Read<TEvoLayer>("content of the fallback's range", holding,
                        Layer("name=\"QQ==\" enabled=\"1\"", "<content content_id=\"256\"><x/></content>"),
                        10, stillHolding),
        Read<TEvoLayer>("content id without content", holding,
                        Layer("name=\"QQ==\" enabled=\"1\"", "<content content_id=\"2\"/>"), 5, stillHolding),
        Read<TEvoLayer>(
            "damaged content", holding,
            Layer("name=\"QQ==\" enabled=\"1\"", "<content content_id=\"2\"><rect><rect/></rect></content>"),
            5, stillHolding),
        Read<TEvoLayer>("content id 0", holding, Layer("name=\"QQ==\" enabled=\"1\"", empty), 0,
                        [](TEvoLayer& l) { EXPECT_FALSE(l.fContent); }),
        Read<TEvoLayerList>("layers before a failure stay", {},
                            "<layer_list>" + Layer("name=\"QQ==\" enabled=\"1\"", empty) +
                                Layer("name=\"Qg==\" enabled=\"0\"", empty) +
                                Layer("name=\"Qw==\" enabled=\"x\"", empty) +
                                Layer("name=\"RA==\" enabled=\"1\"", empty) + "</layer_list>",
                            4,
                            [](TEvoLayerList& l) {
                                // The third layer fails on its enabled flag after its name was
                                // read, so it is in the list with the name "C". Reading stops
                                // there and the fourth layer is never added.
                                ASSERT_EQ(l.GetCount(), 3);
                                EXPECT_EQ(l.GetItem(2)->fName, "C") << "the failed layer stays, partly read";
                                EXPECT_EQ(l.GetItem(2)->fOwner, &l);
                            }),
        Read<TEvoLayerList>("100 levels", {}, Nested(100), 0,
                            [](TEvoLayerList& l) { EXPECT_EQ(Depth(l), 100); }),
        Read<TEvoLayerList>("101 levels", {}, Nested(101), 5),
        Read<TEvoText>(
            "no angle", [](TEvoText& t) { t.angle = 30; }, Without(text, "<angle>0</angle>\r\n"), 0,
            [](TEvoText& t) { EXPECT_EQ(t.angle, 0); }),
        Read<TEvoText>("text not base64", {}, Replaced(text, "<text></text>", "<text>abc</text>"), 4),
        Read<TEvoText>("angle not a number", {}, Replaced(text, "<angle>0</angle>", "<angle>x</angle>"), 4),
        Read<TEvoImage>(
            "no scale type", [](TEvoImage& i) { i.inscribe_type = 2; },
            Without(image, "<inscribe_type>0</inscribe_type>\r\n"), 0,
            [](TEvoImage& i) { EXPECT_EQ(i.inscribe_type, 2); }),
        Read<TEvoImage>("alpha 300", {}, Replaced(image, "<alpha>255", "<alpha>300"), 0,
                        [](TEvoImage& i) { EXPECT_EQ(i.alpha, 44); }),
        Read<TEvoImage>(
            "alpha -1", [](TEvoImage& i) { i.alpha = 3; }, Replaced(image, "<alpha>255", "<alpha>-1"), 0,
            [](TEvoImage& i) { EXPECT_EQ(i.alpha, 255); }),
        Read<TEvoImage>(
            "damaged picture", [](TEvoImage& i) { i.built_in_bitmap = MakeRef<TEvoBitmap>(3, 1); },
            Replaced(image, "<built_in_bitmap>\r\n", "<built_in_bitmap>" + notPng), 4,
            [](TEvoImage& i) {
                // The picture set beforehand, 3 pixels wide, has to survive the failed reading;
                // the damaged element declares a width of 2, so the two cannot be confused.
                ASSERT_TRUE(i.built_in_bitmap);
                EXPECT_EQ(i.built_in_bitmap->GetWidth(), 3u);
            }),
        Read<TEvoImage>("no picture element", {},
                        Without(image, "<built_in_bitmap>\r\n</built_in_bitmap>\r\n"), 3),
        Read<TEvoSector>("angle out of place", {},
                         Replaced(EvoTest::ReadData("sector_new.xml"), "<sweep_angle>270</sweep_angle>",
                                  "<sweep>270</sweep>"),
                         3),
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<IEvoXMLObject> object = c.make();
        // The check has to run before SetXML below, which reads the same text into the same object
        // a second time and would blur what the first reading left.
        EXPECT_EQ(EvoTest::ReadError(*object, c.xml), c.code);
        c.check(*object);
        // SetXML reports a failure as false instead of an error code, and must agree with the
        // first reading even on an object that already holds data.
        EXPECT_EQ(object->SetXML(c.xml), c.code == 0);
    }
    // Covers all cases at once: neither a successful nor a failed reading may leave an entry in
    // the history.
    EXPECT_TRUE(RecordedIDs().empty());
}

}  // namespace
