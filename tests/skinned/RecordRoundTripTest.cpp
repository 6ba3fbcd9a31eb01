// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/skin/SkinData.h"
#include "platform/skin/SkinRecordFactory.h"

namespace {

using Section = std::map<std::string, std::string>;

Section ReadSectionValues(const Platform::IniFile& ini, const std::string& section) {
    Section values;
    for (const std::string& name : ini.ReadSection(section)) values[name] = ini.ReadString(section, name, "");
    return values;
}

// Every record's section of a skin as its save writes it.
std::map<std::string, Section> SavedRecords(const Skin::SkinData& skin) {
    Platform::IniFile ini;
    skin.WriteCtrls(ini);
    std::map<std::string, Section> records;
    for (const auto& record : skin.Controls())
        records[record->IDName] = ReadSectionValues(ini, record->IDName);
    return records;
}

TEST(RecordRoundTrip, EveryKeyOfAFullSkinIsWrittenBackAsRead) {
    Skin::SkinData skin;
    const std::string path = TESSALY_SKINNED_TEST_DATA "/every-key.ini";
    ASSERT_TRUE(skin.LoadFromFile(path));
    ASSERT_EQ(skin.Controls().size(), 6u);
    Platform::IniFile fixture;
    ASSERT_TRUE(fixture.LoadFromFile(path));
    for (const auto& [idName, saved] : SavedRecords(skin))
        EXPECT_EQ(saved, ReadSectionValues(fixture, idName)) << idName;
}

// The keys whose values are booleans, and so read back as 0 or 1 only.
bool IsBooleanKey(const std::string& name) {
    static const std::vector<std::string> booleans = {"stretcheffect",    "leftstretch",   "topstretch",
                                                      "rightstretch",     "bottomstretch", "vertical",
                                                      "buttontransparent"};
    return std::find(booleans.begin(), booleans.end(), name) != booleans.end();
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Whether a key written as that text holds an integer that places, sizes or
// spaces something, and so lies within a picture: every integer key but
// those that are not pixels (booleans, colours, font heights, picture and
// cursor numbers, kinds and proportions), so that a new key is taken for a
// pixel key unless it is one of those.
bool IsPixelKey(const std::string& name, const std::string& written) {
    if (written.empty() || written.find_first_not_of("-0123456789") != std::string::npos ||
        IsBooleanKey(name))
        return false;
    const std::string lowered = Lowered(name);
    for (const char* notPixels : {"color", "fontheight", "index"})
        if (lowered.find(notPixels) != std::string::npos) return false;
    static const std::vector<std::string> others = {"transparent",     "aspectx",           "aspecty",
                                                    "orientationtype", "maskbuttonpicture", "stretchtype"};
    return std::find(others.begin(), others.end(), lowered) == others.end();
}

bool IsFontStyleKey(const std::string& name) {
    return Lowered(name).find("fontstyle") != std::string::npos;
}

// A value of the same kind as the default a save wrote, and different for
// each number: a rect, a point, a boolean, a font style, a pixel integer, an
// integer or a text.
std::string ValueLike(const std::string& name, const std::string& written, int number) {
    const auto commas = std::count(written.begin(), written.end(), ',');
    const std::string n = std::to_string(number);
    if (IsBooleanKey(name)) return number % 2 == 0 ? "1" : "0";
    if (IsFontStyleKey(name)) return number % 2 == 0 ? "fsbold,fsunderline" : "fsitalic";
    if (commas == 3) return n + ',' + std::to_string(number + 1) + ',' + std::to_string(number + 2) + ",7";
    if (commas == 1) return n + ",9";
    if (IsPixelKey(name, written)) return n;
    const bool integer = !written.empty() && written.find_first_not_of("-0123456789") == std::string::npos;
    return integer ? std::to_string(-number * 1000) : "text " + n;
}

// Keys that a record made in code does not write: any key of a pass-through
// record, and the named rects of an item view.
std::vector<std::pair<std::string, std::string>> ExtraKeys(const std::string& keyword) {
    if (keyword == "button") return {{"AnyKey", "kept as it is"}};
    if (keyword == "ucpitemview")
        return {{"RectNames", "play stop"},
                {"play", "1,2,3,4"},
                {"play.Client", "2,3,4,5"},
                {"stop", "6,7,8,9"},
                {"stop.Client", "7,8,9,10"}};
    return {};
}

const std::vector<std::string> kKeywords = {
    "timeline",        "envelope",     "maskspin",         "traffgraphic",  "storyboard",    "videodevice",
    "relationTV",      "diskinfoview", "thumbnailbrowser", "multytrim",     "diskinfo",      "scaleslider3",
    "scaleslider",     "selection",    "audioselection",   "groupline",     "formshadow",    "line",
    "boundlessslider", "exttreeview",  "orbslider",        "panellistview", "simplediagram", "ncttreeview",
    "treecombobox",    "ucpitemview",  "trackbar",         "edit",          "treeview",      "button",
};

TEST(RecordRoundTrip, EveryRecordClassKeepsEachKeyThroughALoadAndASave) {
    // Each record's keys, with the values of a record made in code, give the
    // kinds; the skin then gives every key a value of its own.
    Platform::IniFile written;
    written.WriteInteger("SKINCONTROLS", "count", static_cast<int32_t>(kKeywords.size()));
    int number = 1;
    for (size_t i = 0; i < kKeywords.size(); ++i) {
        const std::string idName = "record" + std::to_string(i);
        written.WriteString("SKINCONTROLS", std::to_string(i), idName + ':' + kKeywords[i]);
        const auto made = Skin::CurrentRecordFactory().Create(kKeywords[i], idName);
        ASSERT_NE(made, nullptr) << kKeywords[i];
        Platform::IniFile defaults;
        made->SaveToFile(defaults);
        for (const auto& [name, value] : ReadSectionValues(defaults, idName))
            written.WriteString(idName, name, ValueLike(name, value, ++number));
        for (const auto& [name, value] : ExtraKeys(kKeywords[i])) written.WriteString(idName, name, value);
    }

    Skin::SkinData first;
    first.ReadCtrls(written);
    ASSERT_EQ(first.Controls().size(), kKeywords.size());
    const auto savedOnce = SavedRecords(first);
    for (size_t i = 0; i < kKeywords.size(); ++i) {
        const std::string idName = "record" + std::to_string(i);
        EXPECT_EQ(savedOnce.at(idName), ReadSectionValues(written, idName)) << kKeywords[i];
        EXPECT_EQ(first.Controls()[i]->Keyword(), kKeywords[i]);
    }

    Platform::IniFile again;
    first.WriteCtrls(again);
    Skin::SkinData second;
    second.ReadCtrls(again);
    EXPECT_EQ(SavedRecords(second), savedOnce);
}

// Each pixel key of each record class refuses the skin with a number just
// past the largest picture, and takes the largest picture's side.
TEST(RecordRoundTrip, EveryPixelKeyLiesWithinAPicture) {
    int pixelKeys = 0;
    for (const std::string& keyword : kKeywords) {
        Platform::IniFile defaults;
        Skin::CurrentRecordFactory().Create(keyword, "r")->SaveToFile(defaults);
        for (const std::string& name : defaults.ReadSection("r")) {
            if (!IsPixelKey(name, defaults.ReadString("r", name, ""))) continue;
            ++pixelKeys;
            for (const auto& [value, valid] : {std::pair{"4096", true}, std::pair{"4097", false}}) {
                Platform::IniFile ini;
                ini.WriteString("SKINCONTROLS", "count", "1");
                ini.WriteString("SKINCONTROLS", "0", "r:" + keyword);
                ini.WriteString("r", name, value);
                Skin::SkinData skin;
                const std::optional<Skin::SkinData::InvalidEntry> invalid = skin.ReadCtrls(ini);
                EXPECT_EQ(!invalid.has_value(), valid) << keyword << ' ' << name << '=' << value;
                if (invalid) {
                    EXPECT_EQ(invalid->key, name) << keyword;
                }
            }
        }
    }
    EXPECT_GT(pixelKeys, 0);
}

}  // namespace
