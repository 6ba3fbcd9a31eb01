// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/SharedBlock.h"
#include "platform/TextEncoding.h"

namespace {

// As much room as the capture command gives its program.
constexpr size_t kRoom = 1024;

// The capture program's side: opens the block by its name, sets its size
// when told, and writes the text at its start.
void WriteAsTheCaptureProgram(const std::string& name, int64_t newSize, const std::string& text) {
    const int descriptor = shm_open(("/" + name).c_str(), O_RDWR, 0);
    if (descriptor < 0) std::abort();
    if (newSize >= 0 && ftruncate(descriptor, newSize) != 0) std::abort();
    if (!text.empty() && pwrite(descriptor, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        std::abort();
    close(descriptor);
}

}  // namespace

// The input's first byte says what the capture program does to the block's
// size (0: nothing, else cut or grow it to 8 bytes a step from 0), the rest is
// the list it leaves there. The program reads at most its room and up to the
// first zero byte, never past the object's end, and makes UTF-8 of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static int runs = 0;
    const std::string name = "TESSALY_FUZZ_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
    const std::unique_ptr<Platform::SharedBlock> block = Platform::SharedBlock::Create(name, kRoom);
    if (!block) std::abort();
    const int64_t newSize = data[0] == 0 ? -1 : 8 * (data[0] - 1);
    const std::string text = Fuzz::Text(data + 1, size - 1);
    WriteAsTheCaptureProgram(name, newSize, text);
    const std::string read = block->ReadText();
    // Writing past the end grows the object; the rest of it is zeros.
    const size_t objectSize = std::max(newSize < 0 ? kRoom : static_cast<size_t>(newSize), text.size());
    const size_t left = std::min(kRoom, objectSize);
    std::string expected = text.substr(0, left);
    expected.resize(left, '\0');
    if (read != expected.substr(0, expected.find('\0'))) std::abort();
    const std::string utf8 = Platform::StoredTextToUtf8(read);
    if (QString::fromUtf8(utf8).toUtf8().toStdString() != utf8) std::abort();
    return 0;
}
