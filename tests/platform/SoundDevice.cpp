// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "SoundDevice.h"

#include <fstream>
#include <thread>

#include <QByteArray>
#include <QString>

namespace SoundDevice {

namespace {

// Connects a test program to a private sound daemon through the folder named in the environment,
// and plays a tone to it piece by piece. Use must succeed before the rest is of use.
std::string Folder() {
    return qEnvironmentVariable("TESSALY_SOUND_DEVICE").toStdString();
}

}  // namespace

std::string Use() {
    const std::string folder = Folder();
    if (folder.empty()) return "no sound device folder (TESSALY_SOUND_DEVICE)";
    // The file's first line is the reason; without the file, or with an empty one, the setup goes
    // on.
    std::ifstream unavailable(folder + "/unavailable");
    if (std::string why; std::getline(unavailable, why)) return why;
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
    qputenv("PULSE_CLIENTCONFIG", QByteArray::fromStdString(folder + "/client.conf"));
    // A server named here would win over the client configuration just set.
    qunsetenv("PULSE_SERVER");
    return {};
}

int DaemonId() {
    std::ifstream file(Folder() + "/daemon.pid");
    int id = 0;
    file >> id;
    return id;
}

bool Play(AV::AudioOutput& output, const std::vector<uint8_t>& tone, const std::function<bool()>& done,
          std::chrono::milliseconds most) {
    const auto end = std::chrono::steady_clock::now() + most;
    size_t written = 0;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // The output may take only part, so the next round continues from there. Once everything
        // is written the loop goes on with nothing left, waiting for done.
        written += output.write(tone.data() + written, tone.size() - written);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace SoundDevice
