// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/IniFile.h"

#include <QFile>

#include "platform/FileSizeLimit.h"
#include "platform/NumberText.h"
#include "platform/QtRegularFile.h"
#include "platform/ReplaceFile.h"
#include "platform/TextEncoding.h"

namespace Platform {
namespace {

// Turns ini text into a vector of sections, which holds their order, and an index from section
// name to position in that vector. Loading empties both, settles the encoding and parses; lookups
// go through FindSection and Find. Whatever adds or erases a section must keep the vector and the
// index in step. Within a section, order lists the names and values maps them, and Text relies on
// finding each listed name in the map. Saving hands the result of Text to ReplaceFile.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string_view Unquoted(std::string_view value) {
    // A lone quote is both front and back, so without the size test it would count as a pair and
    // the value would become empty.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// A value that would lose its blanks or its quotes when read back is written
// inside quotes.
std::string StoredValue(const std::string& value) {
    // Both tests mirror what Parse strips. A value of "a" with its quotes is stored as ""a"", and
    // Parse takes off only the outer pair.
    const bool quote = !value.empty() && (Trimmed(value).size() != value.size() || Unquoted(value) != value);
    return quote ? '"' + value + '"' : value;
}

}  // namespace

bool IniFile::LoadFromFile(const std::string& path) {
    // Done first, so that a file that cannot be opened or is too large leaves no earlier contents
    // behind.
    LoadFromText({});
    QFile file;
    if (!OpenRegularFileOrResource(file, QString::fromStdString(path)) ||
        OversizeRefusal(static_cast<std::uintmax_t>(file.size())))
        return false;
    const QByteArray bytes = file.readAll();
    return LoadFromText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool IniFile::LoadFromText(std::string_view text) {
    fSections.clear();
    fIndex.clear();
    // UTF-8 is read in place; anything else is counted before it is converted.
    if (IsValidUtf8(text)) {
        Parse(text);
    } else {
        if (ConvertedOversizeRefusal(text)) return false;
        Parse(Windows1252ToUtf8(text));
    }
    return true;
}

// What is kept is copied into strings, so the text need not outlive the call.
void IniFile::Parse(std::string_view utf8) {
    std::string_view rest = utf8;
    // A byte order mark left in place would hide the bracket of a section header on the first
    // line, and the header would be skipped.
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    Section* current = nullptr;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        // For a last line without a line feed, end is npos and end + 1 would wrap to 0, so the
        // loop would not finish.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        // A single bracket cannot pass both tests, so the line has at least two characters and
        // size() - 2 does not wrap.
        if (line.front() == '[' && line.back() == ']') {
            const std::string name(Trimmed(line.substr(1, line.size() - 2)));
            const auto [it, added] = fIndex.emplace(name, fSections.size());
            if (added) fSections.push_back({name, {}, {}});
            // Taken after push_back, which may move the sections in memory.
            current = &fSections[it->second];
            continue;
        }
        const size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos) continue;
        const std::string name(Trimmed(line.substr(0, equals)));
        // The split is at the first equals sign: a=b=c gives a the value b=c. Trimming comes
        // before unquoting, so blanks inside the quotes stay. A repeated name is not inserted and
        // so not listed twice.
        if (current->values.emplace(name, Unquoted(Trimmed(line.substr(equals + 1)))).second)
            current->order.push_back(name);
    }
}

std::string IniFile::Text() const {
    std::string text;
    for (const Section& section : fSections) {
        if (!text.empty()) text += '\n';
        text += '[' + section.name + "]\n";
        for (const std::string& name : section.order)
            text += name + '=' + StoredValue(section.values.find(name)->second) + '\n';
    }
    return text;
}

bool IniFile::SaveToFile(const std::string& path) const {
    return ReplaceFile(path, Text());
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> names;
    names.reserve(fSections.size());
    for (const Section& section : fSections) names.push_back(section.name);
    return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    const Section* found = FindSection(section);
    return found == nullptr ? std::vector<std::string>() : found->order;
}

bool IniFile::SectionExists(std::string_view section) const {
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view name) const {
    return Find(section, name) != nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view name,
                                const std::string& defaultValue) const {
    const std::string* value = Find(section, name);
    return value == nullptr ? defaultValue : *value;
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view name, int32_t defaultValue) const {
    const std::string* value = Find(section, name);
    if (value == nullptr) return defaultValue;
    std::string_view digits = Trimmed(*value);
    // ParseNumber takes a minus but no plus, so the plus is dropped here. A minus after it is
    // refused, as +-5 would otherwise read as -5.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) return defaultValue;
    }
    int32_t number = 0;
    // The whole text must be a number in range: 12x and 2147483648 both give the default.
    return ParseNumber(digits, number) ? number : defaultValue;
}

void IniFile::WriteString(std::string_view section, std::string_view name, std::string_view value) {
    auto found = fIndex.find(section);
    if (found == fIndex.end()) {
        // The size before the push is the position the new section is about to get.
        found = fIndex.emplace(std::string(section), fSections.size()).first;
        fSections.push_back({std::string(section), {}, {}});
    }
    Section& target = fSections[found->second];
    std::string line(value);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    // Assigning to an existing entry leaves its key as first spelled, and order is extended only
    // for a new one.
    const auto [it, added] = target.values.insert_or_assign(std::string(name), std::move(line));
    if (added) target.order.push_back(it->first);
}

void IniFile::WriteInteger(std::string_view section, std::string_view name, int32_t value) {
    WriteString(section, name, NumberText(value));
}

void IniFile::EraseSection(std::string_view section) {
    const auto found = fIndex.find(section);
    if (found == fIndex.end()) return;
    fSections.erase(fSections.begin() + static_cast<std::ptrdiff_t>(found->second));
    // The later sections have moved down: with A, B and C, erasing A puts B at 0 while the index
    // still says 1.
    Reindex();
}

void IniFile::Reindex() {
    fIndex.clear();
    for (size_t i = 0; i < fSections.size(); ++i) fIndex.emplace(fSections[i].name, i);
}

const std::string* IniFile::Find(std::string_view section, std::string_view name) const {
    const Section* found = FindSection(section);
    if (found == nullptr) return nullptr;
    const auto it = found->values.find(name);
    return it == found->values.end() ? nullptr : &it->second;
}

const IniFile::Section* IniFile::FindSection(std::string_view section) const {
    const auto it = fIndex.find(section);
    return it == fIndex.end() ? nullptr : &fSections[it->second];
}

}  // namespace Platform
