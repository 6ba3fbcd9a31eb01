// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/FileRegistryStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/FileSizeLimit.h"
#include "platform/RegularFile.h"
#include "platform/ReplaceFile.h"

namespace Platform {
namespace {

// Turns each registry root into lines of text and back, holding the parsed tree in memory between
// calls. Root compares the file's stamp with the remembered one and calls Load when they differ;
// Load parses through RegistryFromText, while Save writes RegistryToText's result and remembers
// the new stamp. The writable flag that Load sets decides whether a later Save does anything.
// Writer and reader share one set of escapes and value forms, so a change to the append functions
// needs its match in the read functions.
constexpr std::string_view kHeader = "tessaly-settings 1";
constexpr char kHexDigits[] = "0123456789abcdef";

// Control bytes become \x and two hex digits, a line feed for example \x0a, so a value can never
// break the one-line-per-value layout that RegistryFromText splits on. Bytes from 0x80 up pass
// through unchanged, which keeps UTF-8 text readable.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // Plain char may be signed: 0xC3 would then be negative, pass as a control byte and index
        // kHexDigits out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendValues(std::string& out, const RegistryNode& node) {
    for (const auto& [name, value] : node.Values()) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            out += "string ";
            AppendQuoted(out, name);
            out += ' ';
            AppendQuoted(out, *text);
        } else if (const auto* dword = std::get_if<uint32_t>(&value)) {
            out += "dword ";
            AppendQuoted(out, name);
            out += ' ' + std::to_string(*dword);
        } else {
            // Reached only for the byte vector; std::get would throw for another alternative.
            out += "binary ";
            AppendQuoted(out, name);
            const auto& bytes = std::get<std::vector<uint8_t>>(value);
            // Empty data leaves the line ending at the name, a form ReadLine accepts.
            if (!bytes.empty()) out += ' ';
            for (const uint8_t byte : bytes) {
                out += kHexDigits[byte >> 4];
                out += kHexDigits[byte & 15];
            }
        }
        out += '\n';
    }
}

// Writes a key line only for a key with values or without sub-keys: reading
// a deeper key makes the levels above it, so the file grows with the keys'
// paths, not with their squares. The walk keeps its own stack.
void AppendTree(std::string& out, const RegistryNode& root) {
    // The pointer and the view refer into the tree, so the tree must stay unchanged during the
    // walk. Depth 0 is the root, whose name is never written.
    struct Visit {
        const RegistryNode* node;
        size_t depth;
        std::string_view name;
    };
    std::vector<Visit> pending{{&root, 0, {}}};
    std::vector<std::string_view> levels;
    while (!pending.empty()) {
        // A copy, since popping and pushing would invalidate a reference into pending.
        const Visit visit = pending.back();
        pending.pop_back();
        if (visit.depth > 0) {
            // Drops the names left over from the branch visited before: after a, b, c at depth 3,
            // a key d at depth 1 cuts levels to nothing and leaves just d. Parents come before
            // their sub-keys, so the resize only ever shrinks.
            levels.resize(visit.depth - 1);
            levels.push_back(visit.name);
        }
        const RegistryNode& node = *visit.node;
        // An entirely empty tree still gives one bare "key" line, which reads back as the root.
        if (!node.Values().empty() || node.SubKeys().empty()) {
            out += "key";
            for (std::string_view level : levels) {
                out += ' ';
                AppendQuoted(out, level);
            }
            out += '\n';
            AppendValues(out, node);
        }
        // Pushed in reverse, so that the stack hands the sub-keys out in their forward order.
        for (auto it = node.SubKeys().rbegin(); it != node.SubKeys().rend(); ++it)
            pending.push_back({it->second.get(), visit.depth + 1, it->first});
    }
}

// Gives -1 for anything but a hex digit. Upper case is read too, though the writer uses lower
// case.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at the front of line, moving past it; false when there is none.
bool ReadQuoted(std::string_view& line, std::string& text) {
    text.clear();
    if (line.empty() || line.front() != '"') return false;
    size_t i = 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\') {
            text += line[i];
            continue;
        }
        if (++i >= line.size()) return false;
        if (line[i] == '"' || line[i] == '\\') {
            text += line[i];
        } else if (line[i] == 'x' && i + 2 < line.size() && HexValue(line[i + 1]) >= 0 &&
                   HexValue(line[i + 2]) >= 0) {
            // \x41 gives 4 * 16 + 1 = 65, the letter A. The index then rests on the last hex digit
            // and the loop's own step moves past it.
            text += static_cast<char>(HexValue(line[i + 1]) * 16 + HexValue(line[i + 2]));
            i += 2;
        } else {
            return false;
        }
    }
    // The line ended before a closing quote; line itself has not been moved.
    if (i >= line.size()) return false;
    line.remove_prefix(i + 1);
    return true;
}

// Moves past one blank; true when one was there.
bool SkipBlank(std::string_view& line) {
    if (line.empty() || line.front() != ' ') return false;
    line.remove_prefix(1);
    return true;
}

// The data must be used up to its last character; anything left over fails the line. The value is
// set only on success.
bool ReadValue(std::string_view type, std::string_view data, RegistryValue& value) {
    if (type == "string") {
        std::string text;
        if (!ReadQuoted(data, text) || !data.empty()) return false;
        value = std::move(text);
        return true;
    }
    if (type == "dword") {
        uint32_t dword = 0;
        const auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), dword);
        // from_chars refuses a minus sign and numbers above 4294967295; comparing end catches text
        // after the digits, as in "12x".
        if (error != std::errc() || end != data.data() + data.size() || data.empty()) return false;
        value = dword;
        return true;
    }
    if (type == "binary") {
        // An even count also keeps data[i + 1] below in range. No data at all gives an empty
        // vector.
        if (data.size() % 2 != 0) return false;
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < data.size(); i += 2) {
            const int high = HexValue(data[i]);
            const int low = HexValue(data[i + 1]);
            if (high < 0 || low < 0) return false;
            bytes.push_back(static_cast<uint8_t>(high * 16 + low));
        }
        value = std::move(bytes);
        return true;
    }
    return false;
}

// Handles one line, with key carrying the current key from call to call: a key line sets it and
// the value lines after it write into it. Empty lines and lines starting with # are skipped and
// leave no trace in the tree, so a later save drops them.
bool ReadLine(std::string_view line, RegistryNode& tree, RegistryNode*& key) {
    if (line.empty() || line.front() == '#') return true;
    const size_t blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    line.remove_prefix(word.size());
    std::string text;
    if (word == "key") {
        // Each key line gives the full path from the root, not one relative to the key before it.
        key = &tree;
        for (size_t depth = 1; SkipBlank(line); ++depth) {
            // Depth counts from 1, so exactly kMaxKeyDepth names are accepted. A name that is
            // empty or holds a backslash fails the line.
            if (depth > kMaxKeyDepth || !ReadQuoted(line, text) || text.empty() ||
                text.find('\\') != std::string::npos)
                return false;
            key = &key->Make(text);
        }
        return line.empty();
    }
    // The data follows the name after a blank; empty binary data has neither.
    RegistryValue value;
    // A value line before the first key line fails, as there is no key to hold it. In dword "n" 5
    // the steps take the blank, the name and the second blank, and leave "5" for ReadValue.
    if (key == nullptr || !SkipBlank(line) || !ReadQuoted(line, text) ||
        (!line.empty() && !SkipBlank(line)) || !ReadValue(word, line, value))
        return false;
    key->SetValue(text, std::move(value));
    return true;
}

}  // namespace

std::string RegistryToText(const RegistryNode& tree) {
    std::string out(kHeader);
    out += '\n';
    AppendTree(out, tree);
    return out;
}

bool RegistryFromText(std::string_view text, RegistryNode& tree) {
    const size_t firstEnd = text.find('\n');
    // The first line must match exactly, so even a carriage return before the line feed fails.
    if (text.substr(0, firstEnd) != kHeader) return false;
    RegistryNode* key = nullptr;
    size_t start = firstEnd == std::string_view::npos ? text.size() : firstEnd + 1;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line counts even without a line feed at its end.
        if (end == std::string_view::npos) end = text.size();
        if (!ReadLine(text.substr(start, end - start), tree, key)) return false;
        start = end + 1;
    }
    return true;
}

FileRegistryStore::FileRegistryStore(std::filesystem::path folder) : fFolder(std::move(folder)) {}

std::filesystem::path FileRegistryStore::DefaultFolder() {
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty variable fails this test as well and falls through to HOME.
    if (config != nullptr && config[0] == '/') return std::filesystem::path(config) / "tessaly";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".config" / "tessaly";
}

std::filesystem::path FileRegistryStore::FileOf(RegistryRoot root) const {
    return fFolder /
           (root == RegistryRoot::LocalMachine ? "local-machine.settings" : "current-user.settings");
}

// Empty on any failure of stat, not only for a missing file.
std::optional<FileRegistryStore::Stamp> FileRegistryStore::StampOf(const std::filesystem::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    return Stamp{static_cast<int64_t>(info.st_ino), info.st_size,
                 static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Two empty stamps compare equal, so a file that stays missing is not loaded again on each call.
// After a failed load of an existing file the stamp is empty too, but the file has one, so the
// next call tries again. A reload replaces the tree, which ends any reference into its sub-keys.
RegistryNode& FileRegistryStore::Root(RegistryRoot root) {
    RootFile& file = fRoots[static_cast<size_t>(root)];
    const std::optional<Stamp> now = StampOf(FileOf(root));
    if (!file.loaded || now != file.stamp) Load(root, file, now);
    return file.tree;
}

// A change between taking the stamp and reading leaves a stamp that no longer
// matches the file, so the next open reads it again.
void FileRegistryStore::Load(RegistryRoot root, RootFile& file, const std::optional<Stamp>& stamp) {
    const std::filesystem::path path = FileOf(root);
    // The state for failure is set first: every early return below leaves an empty tree without a
    // stamp that Save will not write, unless writable is set again.
    file.loaded = true;
    file.tree = RegistryNode();
    file.stamp.reset();
    file.writable = false;
    RegularFile regular(path);
    if (!regular.IsOpen()) {
        // Only a missing file may be written; a special file stays as it is.
        struct stat info {};
        // errno only has meaning once stat has failed, hence the order of the two tests.
        file.writable = stat(path.c_str(), &info) != 0 && errno == ENOENT;
        return;
    }
    if (OversizeRefusal(regular.Size())) return;
    const std::optional<std::string> text = regular.ReadAll();
    if (!text) return;

    // Parsed into a local tree, since a failed parse may leave half the keys behind.
    RegistryNode tree;
    if (RegistryFromText(*text, tree)) {
        file.tree = std::move(tree);
        file.stamp = stamp;
        file.writable = true;
        return;
    }
    std::filesystem::path aside = path;
    aside += ".bad";
    // Once the bad file is renamed, its old path is free and an empty tree may be saved there. If
    // the rename fails, the file stays and saving stays off.
    file.writable = std::rename(path.c_str(), aside.c_str()) == 0;
}

// Needs an earlier Root call for the same root, which loads the tree and settles writable.
// Failures are not reported to the caller; they leave the old stamp in place.
void FileRegistryStore::Save(RegistryRoot root) {
    RootFile& file = fRoots[static_cast<size_t>(root)];
    if (!file.writable) return;
    const std::filesystem::path path = FileOf(root);
    std::error_code error;
    std::filesystem::create_directories(fFolder, error);
    if (!ReplaceFile(path, RegistryToText(file.tree))) return;
    // Without the new stamp the next Root call would take this write for an outside change and
    // load the file again.
    file.stamp = StampOf(path);
}

}  // namespace Platform
