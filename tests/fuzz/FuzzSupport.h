// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "dvd/DVDProject.h"
#include "evo/EvoContent.h"
#include "platform/skin/SkinData.h"

// What the libFuzzer harnesses share: the input as text or as a file, the
// round-trip check and the model's globals. Each harness runs one input at a
// time on the main thread.
namespace Fuzz {

std::string Text(const uint8_t* data, size_t size);

// The application object that widgets and fonts need, made on the first
// call (scripts/fuzz runs on the offscreen platform).
void NeedApplication();

// A folder of this process's own under the temporary folder, removed when
// the process ends.
const std::filesystem::path& ScratchFolder();
// Writes the bytes to the named file of the scratch folder; its full path.
std::string WriteScratchFile(const std::string& name, const std::string& bytes);

// Loads the text into skin as the skin.ini of a scratch folder that holds
// the shipped skin's pictures, so that a skin naming them draws from real
// pictures; false when the skin refuses it.
bool LoadSkinBesideShippedPictures(Skin::SkinData& skin, const std::string& text);

// Reads a text and gives what the reader then writes; none when it refuses the text.
using ReadAndWrite = std::function<std::optional<std::string>(const std::string& text)>;

// When the text reads, the written text must read again and write the same;
// otherwise the process aborts with both texts on stderr, which libFuzzer
// reports as a crash with the input.
void CheckRoundTrip(const std::string& text, const ReadAndWrite& read, const char* reader);

// The globals as the program has them while a document is open: the
// content allocator, a new project made current, and relative paths read
// against the scratch folder. Empties them again when it goes.
class ModelScope {
public:
    ModelScope();
    ~ModelScope();
    ModelScope(const ModelScope&) = delete;
    ModelScope& operator=(const ModelScope&) = delete;

    TDVDProject& Project() { return *fProject; }

private:
    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
    Evo::Ref<TDVDProject> fProject = Evo::MakeRef<TDVDProject>();
};

}  // namespace Fuzz
