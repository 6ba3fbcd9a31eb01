// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace TestSupport {

// Gives a test its own folder and writes files into it, whole, sparse or repeated. mkdtemp
// replaces the X's of the pattern in place, so the string then holds the real path, to which the
// writers join their file names.
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    fPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // With an error code a failed removal doesn't throw, which in a destructor would end the
    // program.
    std::filesystem::remove_all(fPath, error);
}

std::string TempFolder::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = fPath / name;
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    if (!file) throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

std::string TempFolder::WriteSparseFile(const std::string& name, const std::string& head,
                                        std::uintmax_t size) const {
    const std::string path = WriteFile(name, head);
    // A size below head's length would cut head short.
    std::filesystem::resize_file(path, size);
    return path;
}

std::string TempFolder::WriteRepeatedFile(const std::string& name, const std::string& unit,
                                          std::uintmax_t count) const {
    constexpr size_t kPieceBytes = size_t{1} << 20;
    // An empty unit would never let the loop below end.
    if (unit.empty()) throw std::invalid_argument("an empty unit repeats to nothing");
    // Holds the whole units that fit in 1 MiB, or a single larger one: 3 bytes give 349525 units.
    std::string piece;
    while (piece.size() + unit.size() <= std::max(kPieceBytes, unit.size())) piece += unit;
    const std::uintmax_t unitsPerPiece = piece.size() / unit.size();
    const std::filesystem::path path = fPath / name;
    std::ofstream file(path, std::ios::binary);
    for (std::uintmax_t left = count; left > 0 && file;) {
        // The last piece may be partial: 400000 such units go out as 349525, then 50475.
        const std::uintmax_t units = std::min(left, unitsPerPiece);
        file.write(piece.data(), static_cast<std::streamsize>(units * unit.size()));
        left -= units;
    }
    if (!file) throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

}  // namespace TestSupport
