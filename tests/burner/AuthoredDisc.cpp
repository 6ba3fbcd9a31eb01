// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "burner/AuthoredDisc.h"

#include <vector>

#include <QByteArray>

#include "support/Program.h"

namespace BurnerTest {

namespace fs = std::filesystem;

// Runs three programs in turn: ffmpeg encodes a test picture and a tone to clip.mpg beside the
// disc folder, dvdauthor makes a title set of the clip, and a second dvdauthor call adds the table
// of contents, which has to come last because it describes the title sets already there.
std::string AuthorFolder(const fs::path& folder) {
    const fs::path disc = folder / "disc";
    const std::string clip = (folder / "clip.mpg").string();
    fs::create_directories(disc / "AUDIO_TS");
    const std::vector<std::vector<std::string>> steps = {
        {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=720x576:r=25:d=2",
         "-f", "lavfi", "-i", "sine=f=440:r=48000:d=2", "-target", "pal-dvd", "-shortest", clip},
        {"dvdauthor", "-o", disc.string(), "-t", "-v", "pal", clip},
        {"dvdauthor", "-o", disc.string(), "-T"},
    };
    // The table of contents takes its TV system from the environment alone.
    qputenv("VIDEO_FORMAT", "PAL");
    bool made = true;
    // After a failure the && skips the programs left, as each needs the files of the one before.
    for (const auto& step : steps) made = made && TestSupport::RunProgram(step).exitCode == 0;
    qunsetenv("VIDEO_FORMAT");
    return made ? disc.string() : std::string();
}

}  // namespace BurnerTest
