// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QImage>

#include "platform/skin/SkinData.h"
#include "platform/skin/SkinRecordFactory.h"
#include "skinned/TimelineSkinRecords.h"
#include "support/TempFolder.h"

namespace {

using Skin::FindSkinRecord;

TEST(SkinLookup, FindsARecordOnlyOfTheExpectedClassOrOneDerivedFromIt) {
    const TestSupport::TempFolder folder;
    Skin::SkinData skin;
    EXPECT_EQ(FindSkinRecord<TORBSelectionSkinData>(&skin, "wave"), nullptr)
        << "an empty skin has no records";
    // A null skin is a valid argument and gives no record, like an empty one.
    EXPECT_EQ(FindSkinRecord<TORBSelectionSkinData>(nullptr, "wave"), nullptr);

    // Each entry reads index=name:class. The class word decides which record type is made, and the
    // name is what the lookup asks for.
    ASSERT_TRUE(skin.LoadFromFile(folder.WriteFile("skin.ini",
                                                   "[SKINCONTROLS]\ncount=4\n"
                                                   "0=ruler:scaleslider3\n1=wave:audioselection\n"
                                                   "2=twice:groupline\n3=twice:selection\n")));
    EXPECT_EQ(FindSkinRecord<TORBScaleSliderSkinData>(&skin, "ruler"), nullptr)
        << "the version-3 ruler is not the ruler's record";
    // The ruler record does exist; the lookup above returned null because of its class, not
    // because the name was unknown.
    EXPECT_NE(FindSkinRecord<TORBScaleSliderSkinData3>(&skin, "ruler"), nullptr);
    EXPECT_NE(FindSkinRecord<TORBSelectionSkinData>(&skin, "wave"), nullptr);
    EXPECT_EQ(FindSkinRecord<TORBLineSkinData>(&skin, "twice"), nullptr)
        << "the first record of a name decides, and it is of another class";
    // Of the two entries named "twice", the lookup yields the selection, which is listed after the
    // groupline.
    EXPECT_NE(FindSkinRecord<TORBSelectionSkinData>(&skin, "twice"), nullptr);
    EXPECT_EQ(FindSkinRecord<TORBSelectionSkinData>(&skin, "nosuchname"), nullptr);
}

// Records what the skin sends, and whether it is empty at each signal.
struct Heard {
    // The lambdas hold this object's address and are connected without a context object, so
    // nothing disconnects them when it goes. It must stay where it is, and the skin must send no
    // signal after its end.
    explicit Heard(const Skin::SkinData& skin) {
        QObject::connect(&skin, &Skin::SkinData::aboutToChange, [this, &skin] {
            events.push_back(skin.Empty() ? "aboutToChange, empty" : "aboutToChange, full");
        });
        QObject::connect(&skin, &Skin::SkinData::changed, [this, &skin] {
            events.push_back(skin.Empty() ? "changed, empty" : "changed, full");
        });
    }
    std::vector<std::string> events;
};

TEST(SkinLookup, ALoadAnnouncesItselfAndAFailedOneKeepsTheSkin) {
    const TestSupport::TempFolder folder;
    Skin::SkinData skin;
    ASSERT_TRUE(
        skin.LoadFromFile(folder.WriteFile("first.ini", "[SKINCONTROLS]\ncount=1\n0=ORBLine:line\n")));
    // Starts listening after the first load, so that load's signals are not in the list.
    const Heard heard(skin);
    // Runs inside the next LoadFromFile. The two skins give ORBLine different classes, line and
    // groupline, so the class found tells which skin is in place.
    QObject::connect(&skin, &Skin::SkinData::aboutToChange, [&] {
        EXPECT_NE(FindSkinRecord<TORBLineSkinData>(&skin, "ORBLine"), nullptr)
            << "the old records are there until the notice is out";
    });

    ASSERT_TRUE(
        skin.LoadFromFile(folder.WriteFile("second.ini", "[SKINCONTROLS]\ncount=1\n0=ORBLine:groupline\n")));
    // Both signals see a full skin: the notice goes out before the old records are cleared, and
    // the second signal after the new ones are in.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"aboutToChange, full", "changed, full"}));
    EXPECT_NE(FindSkinRecord<TORBGroupLineSkinData>(&skin, "ORBLine"), nullptr);

    // The folder "gone" was never made, so the file cannot be opened. The groupline record of the
    // second skin must survive this, and listeners hear nothing.
    EXPECT_FALSE(skin.LoadFromFile((folder.Path() / "gone" / "skin.ini").string()));
    EXPECT_EQ(heard.events.size(), 2u) << "a failed load sends nothing";
    EXPECT_FALSE(skin.Empty());
    EXPECT_NE(FindSkinRecord<TORBGroupLineSkinData>(&skin, "ORBLine"), nullptr);
}

// Makes records that note whether their skin is empty while they load.
class ProbeFactory final : public Skin::SkinRecordFactory {
public:
    class Probe : public Skin::SkinRecord {
    public:
        // Keeps a reference to the factory, so the factory has to be alive whenever a probe loads.
        Probe(std::string idName, const ProbeFactory& factory)
            : SkinRecord(std::move(idName)), fFactory(factory) {}
        std::string LoadFromFile(const Platform::IniFile&) override {
            // Runs while the skin is still inside LoadFromFile, a moment that a test could not
            // otherwise observe.
            fFactory.emptyAtLoad.push_back(fFactory.skin->Empty());
            return {};
        }

    private:
        const ProbeFactory& fFactory;
    };

    // Ignores the class word, so the made-up classes x and y in the test's skin file produce
    // probes as well.
    std::unique_ptr<Skin::SkinRecord> Create(std::string_view, std::string idName) const override {
        return std::make_unique<Probe>(std::move(idName), *this);
    }

    const Skin::SkinData* skin = nullptr;
    // Mutable because Create() is const and hands the probes a const factory, into which they
    // still write.
    mutable std::vector<bool> emptyAtLoad;
};

TEST(SkinLookup, IsEmptyFromTheClearUntilTheLoadEnds) {
    const TestSupport::TempFolder folder;
    Skin::SkinData skin;
    ProbeFactory probes;
    probes.skin = &skin;
    // The factory in use is shared by the whole program, so the current one is kept here and put
    // back afterwards.
    const Skin::SkinRecordFactory& before = Skin::CurrentRecordFactory();
    Skin::SetRecordFactory(&probes);
    const bool loaded =
        skin.LoadFromFile(folder.WriteFile("skin.ini", "[SKINCONTROLS]\ncount=2\n0=a:x\n1=b:y\n"));
    // Put back before the assertion on the result: a failed ASSERT returns from the test at once
    // and would leave later tests with a pointer to a destroyed factory.
    Skin::SetRecordFactory(&before);
    ASSERT_TRUE(loaded);
    // One entry per record. The second probe also finds the skin empty, so the first record does
    // not count as content while the load is still running.
    EXPECT_EQ(probes.emptyAtLoad, (std::vector<bool>{true, true}));
    EXPECT_FALSE(skin.Empty());

    skin.ClearAll();
    EXPECT_TRUE(skin.Empty());
    EXPECT_TRUE(skin.Controls().empty());
}

TEST(SkinLookup, ReadsThePicturesBesideTheSkin) {
    const TestSupport::TempFolder folder;
    // Width and height differ, so a picture read with swapped sides would show in the size check.
    QImage red(4, 3, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString((folder.Path() / "red.png").string())));
    folder.WriteFile("broken.png", "not a picture");
    Skin::SkinData skin;
    // The count says 4 but key 3 is absent. The four places are a file that does not exist, a
    // readable picture, a file that is no picture, and a place without a name. The unusable ones
    // give null pictures and do not fail the load.
    ASSERT_TRUE(skin.LoadFromFile(
        folder.WriteFile("skin.ini", "[PICTURES]\ncount=4\n0=missing.png\n1=red.png\n2=broken.png\n")));
    EXPECT_TRUE(skin.Picture(0).isNull());
    EXPECT_EQ(skin.Picture(1).size(), QSize(4, 3));
    EXPECT_EQ(skin.Picture(1).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(skin.Picture(2).isNull());
    EXPECT_TRUE(skin.Picture(3).isNull());
    // An index outside the list also gives a null picture.
    EXPECT_TRUE(skin.Picture(-1).isNull());

    Platform::IniFile saved;
    skin.SaveToCustomIniFile(saved);
    // The three named places are saved, so the count comes out as 3 and not as the 4 that was
    // read. Names stay at their index even without a picture, because closing the gaps would make
    // an index point to another picture.
    EXPECT_EQ(saved.ReadString("PICTURES", "count", ""), "3");
    EXPECT_EQ(saved.ReadString("PICTURES", "1", ""), "red.png");
    EXPECT_EQ(saved.ReadString("PICTURES", "2", ""), "broken.png")
        << "a picture that did not load keeps its place";
}

}  // namespace
