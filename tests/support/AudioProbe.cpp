// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/AudioProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "support/Program.h"

namespace TestSupport {

// Runs ffprobe on a file, reads its JSON report on the first audio stream and checks it against an
// expected MP3. A failed run or a report without streams gives a default ProbedAudio, so ExpectMp3
// then shows failed comparisons, the first against an empty codec name.
ProbedAudio ProbeAudio(const std::string& path) {
    const ProgramOutput output = RunProgram({"ffprobe", "-v", "quiet", "-of", "json", "-select_streams",
                                             "a:0", "-show_streams", "-show_format", path});
    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray::fromStdString(output.standardOutput)).object();
    const QJsonArray streams = root["streams"].toArray();
    if (output.exitCode != 0 || streams.isEmpty()) return {};
    const QJsonObject stream = streams[0].toObject();
    // ffprobe writes the bit rate, sample rate and duration as JSON strings but the channel count
    // as a number, hence the two ways of reading. A missing field comes out as 0.
    return {stream["codec_name"].toString().toStdString(), stream["bit_rate"].toString().toLong(),
            stream["sample_rate"].toString().toInt(), stream["channels"].toInt(),
            root["format"].toObject()["duration"].toString().toDouble()};
}

void ExpectMp3(const std::string& path, int sampleRate, int channels, double seconds) {
    const ProbedAudio probed = ProbeAudio(path);
    EXPECT_EQ(probed.codec, "mp3") << path;
    EXPECT_EQ(probed.bitRate, 128000) << path;
    EXPECT_EQ(probed.sampleRate, sampleRate) << path;
    EXPECT_EQ(probed.channels, channels) << path;
    EXPECT_NEAR(probed.seconds, seconds, 0.1) << path;
}

}  // namespace TestSupport
