// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/SkinData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <algorithm>
#include <iterator>

#include "platform/NumberText.h"
#include "platform/PictureBudget.h"
#include "platform/QtRegularFile.h"
#include "platform/skin/SkinRecordFactory.h"

namespace Skin {
namespace {

// Loads a skin from an ini text, holds its colours, pictures and control records, and writes them
// back. A load first reads pictures and records into locals, where a failure can still leave the
// current skin alone, and then swaps them in between the signals aboutToChange and changed. Both
// numbered lists go through NumberedEntries, and the records are made by the factory from each
// entry's keyword. Controls find a record by name, keep its index and look up its picture by
// number.
Q_LOGGING_CATEGORY(skinLog, "tessaly.skin", QtWarningMsg)

// The entries "0" to "count - 1" of a list section, by number and in the
// order of their numbers. Only the entries the section has are looked at, so
// a stated count far beyond them costs nothing.
std::vector<std::pair<int32_t, std::string>> NumberedEntries(const Platform::IniFile& ini,
                                                             std::string_view section) {
    const int32_t count = ini.ReadInteger(section, "count", 0);
    std::vector<std::pair<int32_t, std::string>> numbered;
    for (const std::string& name : ini.ReadSection(section)) {
        int32_t number = 0;
        // With a count of 3 only "0", "1" and "2" pass. The name must also be the number's own
        // spelling, so "01" cannot stand beside "1" as a second entry of the same number.
        if (!Platform::ParseNumber(name, number) || number < 0 || number >= count ||
            Platform::NumberText(number) != name)
            continue;
        numbered.emplace_back(number, ini.ReadString(section, name, ""));
    }
    // The section may list its entries in any order; the numbers decide, so 2 comes before 10.
    std::sort(numbered.begin(), numbered.end());
    return numbered;
}

// The picture of the file, or a null picture (with a warning) when it cannot
// be read; nullopt when its size does not fit the skin's budget.
std::optional<QImage> ReadPicture(const QString& path, Platform::PictureBudget& budget) {
    QFile file;
    if (!Platform::OpenRegularFileOrResource(file, path)) {
        qCWarning(skinLog, "skin picture %s is not a file", qUtf8Printable(path));
        return QImage();
    }
    QImageReader reader;
    Platform::ReadImageFrom(reader, file, path);
    const QSize claimed = reader.size();
    // The size is charged before decoding, so a picture over the budget is refused without its
    // pixels being read. One that states no size beforehand is charged after decoding instead.
    if (claimed.isValid() && !budget.Take(claimed.width(), claimed.height())) return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        qCWarning(skinLog, "skin picture %s cannot be read: %s", qUtf8Printable(path),
                  qUtf8Printable(reader.errorString()));
    else if (!claimed.isValid() && !budget.Take(image.width(), image.height()))
        return std::nullopt;
    return image;
}

}  // namespace

SkinData::SkinData() {
    // The colour members have no initialisers, so they need their values here.
    ResetColors();
}

SkinData::~SkinData() = default;

bool SkinData::LoadFromFile(const std::string& path) {
    Platform::IniFile ini;
    if (!ini.LoadFromFile(path)) return false;
    // Everything that can refuse the skin runs before aboutToChange; past that point the load no
    // longer returns false.
    std::optional<std::map<int32_t, SkinPicture>> pictures =
        ReadPictures(ini, QFileInfo(QString::fromStdString(path)).path().toStdString());
    if (!pictures) {
        qCWarning(skinLog, "skin %s refused: its pictures decode to more than %lld pixels", path.c_str(),
                  static_cast<long long>(Platform::PictureBudget::kPixelsPerFile));
        return false;
    }
    std::vector<std::unique_ptr<SkinRecord>> controls;
    if (const std::optional<InvalidEntry> invalid = ReadRecords(ini, controls)) {
        qCWarning(skinLog,
                  "skin %s refused: [%s] %s is not a number, or numbers joined by commas, from 0 to %d",
                  path.c_str(), invalid->section.c_str(), invalid->key.c_str(), Platform::kMaxPictureSide);
        return false;
    }
    // Sent while the old records still exist, so that listeners can let go of them before ClearAll
    // destroys them.
    emit aboutToChange();
    ClearAll();
    // Must follow ClearAll: a key the ini lacks keeps the current value, which has to be the
    // system colour and not the former skin's.
    ReadColors(ini);
    fPictures = std::move(*pictures);
    fControls = std::move(controls);
    // Has to come before changed, whose listeners look their records up at once and find none
    // while the skin is empty.
    fEmpty = false;
    emit changed();
    return true;
}

void SkinData::ClearAll() {
    // Sends no signal and leaves the controls to find the skin empty when they next ask.
    fEmpty = true;
    fControls.clear();
    fPictures.clear();
    ResetColors();
}

std::optional<SkinData::InvalidEntry> SkinData::ReadCtrls(const Platform::IniFile& ini) {
    std::vector<std::unique_ptr<SkinRecord>> records;
    std::optional<InvalidEntry> invalid = ReadRecords(ini, records);
    // Appends to the records already there, so indexes that controls keep still name the same
    // records. A new record whose name is already taken is not found by name, as the first one
    // wins.
    if (!invalid) std::move(records.begin(), records.end(), std::back_inserter(fControls));
    return invalid;
}

std::optional<SkinData::InvalidEntry> SkinData::ReadRecords(
    const Platform::IniFile& ini, std::vector<std::unique_ptr<SkinRecord>>& records) {
    for (const auto& [number, entry] : NumberedEntries(ini, "SKINCONTROLS")) {
        auto [idName, keyword] = GetObjectTypeName(entry);
        std::unique_ptr<SkinRecord> record = CurrentRecordFactory().Create(keyword, std::move(idName));
        if (record == nullptr) {
            qCWarning(skinLog, "skin control entry %d \"%s\" has no known keyword; skipped", number,
                      entry.c_str());
            // Skipped entries leave no gap, so list indexes can differ from entry numbers: if
            // entry 1 is skipped, entry 2 becomes index 1.
            continue;
        }
        std::string key = record->LoadFromFile(ini);
        // An empty key means the section was accepted. On an invalid one, the records made so far
        // stay in the caller's list, and both callers discard it.
        if (!key.empty()) return InvalidEntry{record->IDName, std::move(key)};
        records.push_back(std::move(record));
    }
    return std::nullopt;
}

void SkinData::WriteCtrls(Platform::IniFile& ini) const {
    ini.EraseSection("SKINCONTROLS");
    // Entries are numbered anew from 0 by list position, so the count is the list's size.
    ini.WriteInteger("SKINCONTROLS", "count", static_cast<int32_t>(fControls.size()));
    for (size_t i = 0; i < fControls.size(); ++i) {
        const SkinRecord& record = *fControls[i];
        ini.WriteString("SKINCONTROLS", Platform::NumberText(i),
                        record.IDName + ':' + std::string(record.Keyword()));
        record.SaveToFile(ini);
    }
}

void SkinData::SaveToCustomIniFile(Platform::IniFile& ini) const {
    WriteColors(ini);
    WritePictures(ini);
    WriteCtrls(ini);
}

std::pair<std::string, std::string> SkinData::GetObjectTypeName(std::string_view entry) {
    const size_t colon = entry.find(':');
    if (colon == std::string_view::npos) return {};
    // "a:b:c" gives "a" and "b:c", since only the first colon splits.
    return {std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1))};
}

int32_t SkinData::GetControlIndex(std::string_view name) const {
    for (size_t i = 0; i < fControls.size(); ++i)
        if (fControls[i]->IDName == name) return static_cast<int32_t>(i);
    return -1;
}

QImage SkinData::Picture(int32_t index) const {
    // Looked up with find, as the numbers may have gaps and a lookup must not add an entry.
    const auto found = fPictures.find(index);
    return found == fPictures.end() ? QImage() : found->second.image;
}

void SkinData::ResetColors() {
    cBtnFace = Platform::SystemColor(15);
    cBtnShadow = Platform::SystemColor(16);
    cBtnText = Platform::SystemColor(18);
    cWindow = Platform::SystemColor(5);
    cHighLight = Platform::SystemColor(13);
}

void SkinData::ReadColors(const Platform::IniFile& ini) {
    // The current colour is passed as the default, so a missing key changes nothing.
    cBtnFace = ini.ReadInteger("SKINCOLORS", "cBtnFace", cBtnFace);
    cBtnShadow = ini.ReadInteger("SKINCOLORS", "cBtnShadow", cBtnShadow);
    cBtnText = ini.ReadInteger("SKINCOLORS", "cBtnText", cBtnText);
    cWindow = ini.ReadInteger("SKINCOLORS", "cWindow", cWindow);
    cHighLight = ini.ReadInteger("SKINCOLORS", "cHighLight", cHighLight);
}

void SkinData::WriteColors(Platform::IniFile& ini) const {
    ini.EraseSection("SKINCOLORS");
    ini.WriteInteger("SKINCOLORS", "cBtnFace", cBtnFace);
    ini.WriteInteger("SKINCOLORS", "cBtnShadow", cBtnShadow);
    ini.WriteInteger("SKINCOLORS", "cBtnText", cBtnText);
    ini.WriteInteger("SKINCOLORS", "cWindow", cWindow);
    ini.WriteInteger("SKINCOLORS", "cHighLight", cHighLight);
}

std::optional<std::map<int32_t, SkinData::SkinPicture>> SkinData::ReadPictures(const Platform::IniFile& ini,
                                                                               const std::string& folder) {
    const QDir dir(QString::fromStdString(folder));
    Platform::PictureBudget budget;
    std::map<int32_t, SkinPicture> pictures;
    for (auto& [number, file] : NumberedEntries(ini, "PICTURES")) {
        std::optional<QImage> image = ReadPicture(dir.filePath(QString::fromStdString(file)), budget);
        // One picture over the budget refuses the whole set, while an unreadable one arrives as a
        // null image and stays in the map, so its file name survives a save.
        if (!image) return std::nullopt;
        pictures[number] = {std::move(file), std::move(*image)};
    }
    return pictures;
}

void SkinData::WritePictures(Platform::IniFile& ini) const {
    ini.EraseSection("PICTURES");
    // The count is the highest number plus one, not the number of pictures: pictures 0, 1 and 5
    // give 6. Writing 3 would make the next load drop picture 5, and records refer to pictures by
    // these numbers.
    ini.WriteInteger("PICTURES", "count", fPictures.empty() ? 0 : fPictures.rbegin()->first + 1);
    for (const auto& [number, picture] : fPictures)
        ini.WriteString("PICTURES", Platform::NumberText(number), picture.file);
}

}  // namespace Skin
