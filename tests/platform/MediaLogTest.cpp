// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/MediaLog.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/log.h>
}

#include "platform/av/FailureReport.h"
#include "platform/av/Result.h"
#include "platform/av/ffmpeg/Log.h"
#include "platform/av/ffmpeg/Probe.h"
#include "support/TempFolder.h"

namespace {

using AV::LogLevel;
using namespace std::string_literals;

// What the process writes to its standard error while the object captures it.
class CapturedStderr {
public:
    CapturedStderr() : fFile(std::tmpfile()), fSaved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(fileno(fFile), STDERR_FILENO);
    }
    ~CapturedStderr() {
        Restore();
        std::fclose(fFile);
    }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    // Ends the capture; what was written meanwhile.
    std::string Text() {
        Restore();
        std::string text;
        std::rewind(fFile);
        for (int c = std::fgetc(fFile); c != EOF; c = std::fgetc(fFile)) text += static_cast<char>(c);
        return text;
    }

private:
    void Restore() {
        if (fSaved < 0) return;
        std::fflush(stderr);
        dup2(fSaved, STDERR_FILENO);
        close(fSaved);
        fSaved = -1;
    }

    std::FILE* fFile;
    int fSaved;
};

struct Line {
    LogLevel level;
    std::string text;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out) {
    *out << static_cast<int>(line.level) << " " << line.text;
}

class MediaLog : public ::testing::Test {
protected:
    void SetUp() override { AV::FFmpeg::RouteLog(); }
    void TearDown() override { AV::SetLogHandler(nullptr); }

    void Collect() {
        AV::SetLogHandler([this](LogLevel level, const std::string& text) {
            fLines.push_back({level, text});
        });
    }

    std::vector<Line> fLines;
};

// FFmpeg's level maps to ours; what FFmpeg itself would not show is dropped,
// and so is a message of blanks.
TEST_F(MediaLog, FFmpegMessagesReachTheHandlerByTheirLevel) {
    Collect();
    av_log(nullptr, AV_LOG_FATAL, "no memory\n");
    av_log(nullptr, AV_LOG_ERROR, "broken %s\n", "input");
    av_log(nullptr, AV_LOG_WARNING, "  odd timestamps \n");
    av_log(nullptr, AV_LOG_INFO, "stream 0\n");
    av_log(nullptr, AV_LOG_VERBOSE, "details\n");
    av_log(nullptr, AV_LOG_DEBUG, "more details\n");
    av_log(nullptr, AV_LOG_ERROR, " \n");
    EXPECT_EQ(fLines, (std::vector<Line>{{LogLevel::Error, "no memory"},
                                         {LogLevel::Error, "broken input"},
                                         {LogLevel::Warning, "odd timestamps"},
                                         {LogLevel::Info, "stream 0"}}));
}

// FFmpeg's complaint about a damaged file, and a failed call, go to the
// handler when there is one and stay off the console when there is none.
TEST_F(MediaLog, NothingReachesTheConsole) {
    const TestSupport::TempFolder folder;
    // An MP4 that ends after its file type: FFmpeg finds no movie in it.
    const std::string cut = folder.WriteFile("cut.mp4", "\0\0\0\030ftypisom\0\0\002\0isommp41"s);
    int32_t failureLine = 0;
    for (const bool handler : {true, false}) {
        SCOPED_TRACE(handler ? "with a handler" : "without a handler");
        if (handler) Collect();
        CapturedStderr console;
        int32_t result = AV::S_OK;
        EXPECT_FALSE(AV::FFmpeg::OpenInput(cut, result));
        EXPECT_EQ(result, AV::E_FAIL);
        failureLine = __LINE__ + 1;
        EXPECT_FALSE(AVCheck(AV::E_FAIL, "component.Call()"));
        EXPECT_EQ(console.Text(), "");
        AV::SetLogHandler(nullptr);
    }
    ASSERT_GE(fLines.size(), 2u);
    EXPECT_EQ(fLines.front().level, LogLevel::Error);
    EXPECT_NE(fLines.front().text.find("moov atom not found"), std::string::npos) << fLines.front().text;
    EXPECT_EQ(fLines.back(), (Line{LogLevel::Error,
                                   "component.Call() failed: Unspecified error "
                                   "(tests/platform/MediaLogTest.cpp, line " +
                                       std::to_string(failureLine) + ")"}));
}

}  // namespace
