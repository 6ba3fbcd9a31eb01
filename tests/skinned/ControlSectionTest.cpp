// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <typeinfo>

#include "platform/skin/SkinData.h"
#include "platform/skin/SkinRecordFactory.h"
#include "skinned/ControlSkinRecords.h"
#include "skinned/OwnSkinRecordFactory.h"
#include "skinned/TimelineSkinRecords.h"

namespace {

using Strings = std::vector<std::string>;

// Feeds the text straight to ReadCtrls, so the cases need no skin file on disk.
std::unique_ptr<Skin::SkinData> SkinFromText(const std::string& text) {
    Platform::IniFile ini;
    ini.LoadFromText(text);
    auto skin = std::make_unique<Skin::SkinData>();
    skin->ReadCtrls(ini);
    return skin;
}

// Each record as "IDName class", in list order.
Strings Records(const Skin::SkinData& skin) {
    Strings records;
    for (const auto& record : skin.Controls()) {
        // A reference to the record makes typeid look up its dynamic class rather than the static
        // SkinRecord. The names differ between compilers, which does no harm, as Entry takes them
        // from typeid too.
        const Skin::SkinRecord& shown = *record;
        records.push_back(record->IDName + ' ' + typeid(shown).name());
    }
    return records;
}

template <class Record>
std::string Entry(const std::string& idName) {
    return idName + ' ' + typeid(Record).name();
}

TEST(ControlSection, ReadsEachEntryIntoARecordOfItsKeyword) {
    // The count is an upper limit and not a promise: gaps are stepped over, a negative count reads
    // nothing, and two billion with three entries has to end after those three.
    const struct {
        const char* what;
        const char* section;
        Strings records;
    } cases[] = {
        {"a word not in the table is skipped between two records",
         "count=3\n0=ORBLine:line\n1=x:nosuchword\n2=ORBSelection:selection\n",
         {Entry<TORBLineSkinData>("ORBLine"), Entry<TORBSelectionSkinData>("ORBSelection")}},
        {"an unknown first entry leaves the list empty", "count=1\n0=x:nosuchword\n", {}},
        {"the keyword's case counts", "count=1\n0=a:Line\n", {}},
        {"an entry without a colon makes nothing", "count=1\n0=line\n", {}},
        {"everything after the first colon is the keyword", "count=1\n0=a:line:x\n", {}},
        {"blanks around the colon stay in the halves", "count=1\n0=ORBLine: line\n", {}},
        {"a missing entry is skipped", "count=2\n1=b:line\n", {Entry<TORBLineSkinData>("b")}},
        {"a negative count reads nothing", "count=-3\n0=a:line\n", {}},
        {"the two rulers make their own classes",
         "count=2\n0=a:scaleslider3\n1=b:scaleslider\n",
         {Entry<TORBScaleSliderSkinData3>("a"), Entry<TORBScaleSliderSkinData>("b")}},
        {"a count far beyond the entries reads the entries there are",
         "count=2000000000\n0=a:line\n1=b:diskinfoview\n2=c:formshadow\n",
         {Entry<TORBLineSkinData>("a"), Entry<TNCTDiskInfoViewSkinData>("b"),
          Entry<TNCTFormShadowSkinData>("c")}},
    };
    // The section name is in lower case here and in upper case in other tests; both are found.
    // Only the keyword is matched exactly, so "Line" makes no record.
    for (const auto& c : cases)
        EXPECT_EQ(Records(*SkinFromText(std::string("[skincontrols]\n") + c.section)), c.records) << c.what;
}

// Counts the loads of every line record it makes.
class CountingFactory final : public Skin::SkinRecordFactory {
public:
    class CountedLine : public TORBLineSkinData {
    public:
        // Each record keeps a reference to its factory's counter, so the factory has to outlive
        // the records that it makes.
        CountedLine(std::string idName, int& loads) : TORBLineSkinData(std::move(idName)), fLoads(loads) {}
        std::string LoadFromFile(const Platform::IniFile& ini) override {
            ++fLoads;
            return TORBLineSkinData::LoadFromFile(ini);
        }

    private:
        int& fLoads;
    };

    // Replaces only the line record and leaves the other keywords to the ordinary factory, so an
    // unknown word still yields no record.
    std::unique_ptr<Skin::SkinRecord> Create(std::string_view keyword, std::string idName) const override {
        if (keyword == "line") return std::make_unique<CountedLine>(std::move(idName), loads);
        return OwnSkinRecordFactory().Create(keyword, std::move(idName));
    }

    // Mutable because Create is const, yet hands out a reference through which the records count.
    mutable int loads = 0;
};

TEST(ControlSection, LoadsEachRecordOnce) {
    const Skin::SkinRecordFactory& before = Skin::CurrentRecordFactory();
    // Declared before the skin, so the counter still exists while the skin's records are
    // destroyed.
    CountingFactory counting;
    Skin::SetRecordFactory(&counting);
    const auto skin = SkinFromText("[SKINCONTROLS]\ncount=3\n0=a:line\n1=x:nosuchword\n2=b:selection\n");
    // The factory setting is shared by the whole process. It is put back as soon as the skin is
    // read, so that later tests do not use a factory that ended with this one.
    Skin::SetRecordFactory(&before);
    EXPECT_EQ(skin->Controls().size(), 2u);
    // Two records are made but only the one from the line entry counts; a second LoadFromFile call
    // on it would give 2.
    EXPECT_EQ(counting.loads, 1);
}

TEST(ControlSection, RecordsReadTheirSectionsWithoutRegardToCase) {
    const auto skin = SkinFromText(
        "[SKINCONTROLS]\ncount=2\n0=ORBLine:line\n1=ORBLine:selection\n"
        "[orbline]\nDRAWOFFSET=7\nactivedrect=1,2,3,4\n");
    ASSERT_EQ(skin->Controls().size(), 2u);
    EXPECT_EQ(skin->GetControlIndex("ORBLine"), 0) << "of two records with one name, the first is found";
    // Lookup by name minds the case, although the same name finds the section [orbline] when the
    // record reads its values.
    EXPECT_EQ(skin->GetControlIndex("orbline"), -1);
    const auto& line = dynamic_cast<const TORBLineSkinData&>(*skin->Controls()[0]);
    EXPECT_EQ(line.DrawOffset, 7);
    EXPECT_EQ(line.ActivedRect, (Platform::RECT{1, 2, 3, 4}));
}

// The control section as written: "count" and the entries, by name.
std::map<std::string, std::string> WrittenSection(const Skin::SkinData& skin) {
    Platform::IniFile ini;
    skin.WriteCtrls(ini);
    std::map<std::string, std::string> section;
    // Reads the section back through the ini itself. The map sorts by key, so the order of the
    // lines is not compared, but the index in each key still shows the order of the records.
    for (const std::string& name : ini.ReadSection("SKINCONTROLS"))
        section[name] = ini.ReadString("SKINCONTROLS", name, "");
    return section;
}

TEST(ControlSection, WritesEveryRecordUnderItsOwnKeyword) {
    using Section = std::map<std::string, std::string>;
    const struct {
        const char* what;
        const char* read;
        Section written;
    } cases[] = {
        {"records in list order", "count=2\n0=ORBLine:line\n1=ORBSelection:selection\n",
         Section{{"count", "2"}, {"0", "ORBLine:line"}, {"1", "ORBSelection:selection"}}},
        {"an empty list leaves only the count", "count=1\n0=a:nosuchword\n", Section{{"count", "0"}}},
        {"derived records keep their keywords",
         "count=5\n0=a:audioselection\n1=b:multytrim\n2=c:maskspin\n3=d:groupline\n4=e:trackbar\n",
         Section{{"count", "5"},
                 {"0", "a:audioselection"},
                 {"1", "b:multytrim"},
                 {"2", "c:maskspin"},
                 {"3", "d:groupline"},
                 {"4", "e:trackbar"}}},
        {"skipped entries are gone and the rest renumbered", "count=4\n0=a:nosuchword\n1=b\n3=d:line\n",
         Section{{"count", "1"}, {"0", "d:line"}}},
    };
    // Each case reads a section and writes it out again, so the keyword has to come back from the
    // record. In the last case only entry 3 survives of four, and it is written as entry 0.
    for (const auto& c : cases)
        EXPECT_EQ(WrittenSection(*SkinFromText(std::string("[SKINCONTROLS]\n") + c.read)), c.written)
            << c.what;
}

TEST(ControlSection, AWrittenRecordHoldsTheKeysOfItsBases) {
    const auto skin = SkinFromText(
        "[SKINCONTROLS]\ncount=2\n0=wave:audioselection\n1=trim:multytrim\n"
        "[wave]\nDisabledFadeColor=5\nWaveColor=6\n"
        "[trim]\ntrackarea=1,2,3,4\nYBetweenScale=9\n");
    Platform::IniFile ini;
    // A key that no record writes, placed there beforehand; it disappears only if the section is
    // cleared before the record is written.
    ini.WriteString("wave", "stale", "gone");
    skin->WriteCtrls(ini);
    EXPECT_FALSE(ini.ValueExists("wave", "stale")) << "a record's section is written anew";
    // Keys from the bases and from the derived class side by side. Most of them are not in the
    // text that was read, so a record has to write its unset values too.
    for (const char* key :
         {"skinrect", "lefttoppoint", "ActivedRect", "DisabledFadeColor", "LeftOpenRect", "WaveColor"})
        EXPECT_TRUE(ini.ValueExists("wave", key)) << key;
    EXPECT_EQ(ini.ReadString("wave", "DisabledFadeColor", ""), "5");
    for (const char* key :
         {"clientrect", "trackarea", "buttontransparentcolor", "SmallButtonRect", "YBetweenScale"})
        EXPECT_TRUE(ini.ValueExists("trim", key)) << key;
    EXPECT_EQ(ini.ReadString("trim", "trackarea", ""), "1,2,3,4");
}

}  // namespace
