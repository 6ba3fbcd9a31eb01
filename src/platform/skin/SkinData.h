// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QObject>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Types.h"
#include "platform/skin/SkinRecord.h"

// The skin that the program's forms and controls take their colours and the
// looks of their controls from. A skin is an ini text: a skin.ini in a skin
// folder, next to its pictures, or the program's stored skin, compiled in as a
// Qt resource.
namespace Skin {

// Character sets of the skin's interface texts.
constexpr int32_t SHIFTJIS_CHARSET = 128;

// The skin's own interface texts; the program keeps only their character set.
struct ResourceStrings {
    int32_t Charset = SHIFTJIS_CHARSET;
};

// One skin: its colours ("SKINCOLORS"), its pictures ("PICTURES": "count",
// then "0", "1", ... naming files beside the skin.ini) and its control records
// ("SKINCONTROLS": "count", then "0", "1", ... each "IDName:keyword", every
// record in the section named by its IDName). Empty from construction, and
// from a clear, or from the moment a load replaces the skin, until that load
// has finished. Controls hear of every load through aboutToChange and
// changed. Owned by the skin module; GUI thread only.
class SkinData : public QObject {
    Q_OBJECT

public:
    SkinData();
    ~SkinData() override;

    // Reads the ini file at path (a Qt resource path too), then replaces the
    // skin: aboutToChange, the clear, the colours, the pictures, the records,
    // changed. False, with the skin and its records untouched and no signal,
    // when the file cannot be read, its pictures together would decode to
    // more than one file's picture budget, or a record has an invalid entry
    // (see SkinValues.h).
    bool LoadFromFile(const std::string& path);
    // Drops the records and the pictures and puts the colours back; the skin
    // is empty until the next load.
    void ClearAll();
    // An entry of a record's section that the skin cannot take.
    struct InvalidEntry {
        std::string section;
        std::string key;
    };
    // Fills the record list from the control section; each entry's record is
    // made by the factory in use and loads its section. The first invalid
    // entry, adding no record, when a record has one.
    std::optional<InvalidEntry> ReadCtrls(const Platform::IniFile& ini);
    // Writes the control section and every record's section, in list order.
    void WriteCtrls(Platform::IniFile& ini) const;
    // Writes the skin's sections: colours, pictures, then the records. The
    // picture files themselves are not written.
    void SaveToCustomIniFile(Platform::IniFile& ini) const;

    // An entry of the control section split at its first colon into IDName
    // and keyword; both empty for an entry without a colon.
    static std::pair<std::string, std::string> GetObjectTypeName(std::string_view entry);

    bool Empty() const { return fEmpty; }
    // The index of the first record whose IDName is name, case and all; -1 for none.
    int32_t GetControlIndex(std::string_view name) const;
    const std::vector<std::unique_ptr<SkinRecord>>& Controls() const { return fControls; }
    // The picture at index; a null image for an index the skin does not list,
    // or whose file is missing or cannot be read.
    QImage Picture(int32_t index) const;

    // Colours as stored; a key the skin lacks keeps the system colour.
    Platform::TColor cBtnFace;
    Platform::TColor cBtnShadow;
    Platform::TColor cBtnText;
    Platform::TColor cWindow;
    Platform::TColor cHighLight;

    // The skin's interface texts, when the language needs their character set; not owned.
    ResourceStrings* ResourceStrData = nullptr;

signals:
    void aboutToChange();
    void changed();

private:
    struct SkinPicture {
        std::string file;
        QImage image;
    };

    void ResetColors();
    void ReadColors(const Platform::IniFile& ini);
    void WriteColors(Platform::IniFile& ini) const;
    // The pictures the skin names; nullopt when together they would decode
    // to more than one file's picture budget.
    static std::optional<std::map<int32_t, SkinPicture>> ReadPictures(const Platform::IniFile& ini,
                                                                      const std::string& folder);
    void WritePictures(Platform::IniFile& ini) const;
    // The records of the control section, in list order, into records; the
    // first invalid entry when a record has one.
    static std::optional<InvalidEntry> ReadRecords(const Platform::IniFile& ini,
                                                   std::vector<std::unique_ptr<SkinRecord>>& records);

    bool fEmpty = true;
    std::vector<std::unique_ptr<SkinRecord>> fControls;
    std::map<int32_t, SkinPicture> fPictures;
};

// The record named name when it is a T or derives from one; null without skin
// data, while it is empty, for a name no record has, or when the first record
// of the name is of another class. Valid until the skin's next aboutToChange.
template <class T>
const T* FindSkinRecord(const SkinData* skin, std::string_view name) {
    if (skin == nullptr || skin->Empty()) return nullptr;
    const int32_t index = skin->GetControlIndex(name);
    if (index < 0) return nullptr;
    return dynamic_cast<const T*>(skin->Controls()[static_cast<size_t>(index)].get());
}

}  // namespace Skin
